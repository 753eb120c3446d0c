#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Ref.h"

#include <cstdint>
#include <vector>

namespace vexlo {

class TArray;
class TGameMgr;
class TString;

// How a set of buttons is sized: each on its own for a row, or all as wide as the widest for a column.
enum ButtonSetLayout : int32_t {
    ButtonSetLayoutHorizontal = 0,
    ButtonSetLayoutVertical = 1,
};

// Labelled button sets for alerts and dialogs. Each factory answers a new autoreleased array of TButton,
// one per label in label order, each with a label of its text as icon, a normal and a pressed background
// and the identifier by which an alert's action tells which one was pressed. Main thread only.
class Utils : public engine::Ref {
public:
    Utils() = default;
    ~Utils() override = default;
    virtual bool init() { return true; }

    static constexpr float kMarginFraction = 0.3f;
    static constexpr float kMinimumRatio = 2.5f;

    // `labels` holds TString; `identifiers` and `backgrounds` (nodes) follow the labels' order; without
    // `pressedBackgrounds` the buttons have no pressed background. Null without labels, and when an
    // identifier is missing.
    static TArray* createButtons(TArray* labels, const std::vector<int>& identifiers,
                                 const engine::Color4B& textColor, TArray* backgrounds,
                                 TArray* pressedBackgrounds, const TString* fontName, float fontSize,
                                 ButtonSetLayout layout, float marginFraction, float minimumRatio);
    // A row with the standard margins.
    static TArray* createButtons(TArray* labels, const std::vector<int>& identifiers,
                                 const engine::Color4B& textColor, TArray* backgrounds,
                                 TArray* pressedBackgrounds, const TString* fontName, float fontSize);
    // A row with the standard margins over plain colour backgrounds.
    static TArray* createButtons(TArray* labels, const std::vector<int>& identifiers,
                                 const engine::Color4B& textColor,
                                 const std::vector<engine::Color4B>& backgroundColors,
                                 const std::vector<engine::Color4B>& pressedBackgroundColors,
                                 const TString* fontName, float fontSize);
    // The standard look: white text on the two button images, in a row.
    static TArray* createButtons(TArray* labels, const std::vector<int>& identifiers);

    static TArray* createOKButton();
    static TArray* createYesNoButtons();
    static TArray* createGoAppStoreButton();
    static TArray* createUpdateContinueButtons();
    static TArray* createResumeNewPlayButtons();
    static TArray* createSubmitGoHomeButtons();
    static TArray* createGoHomeButton();
    static TArray* createSubmitButton();
    static TArray* createReplayGoHomeButtons();
    static TArray* createReplaySubmitGoHomeButtons();
    static TArray* createResumeQuitButtons();
    static TArray* createResumeSaveQuitButtons();
    static TArray* createResumeSkipQuitButtons();
    static TArray* createResumeSkipSaveQuitButtons();
    static TArray* createGoBackQuitButtons();
    static TArray* createGoBackSaveQuitButtons();
    static TArray* createContinueButton();
    static TArray* createStartButton();
    static TArray* createCustomizeStartButtons();
    static TArray* createChangeStartButtons();
    static TArray* createGoPlayStoreContinueButtons();
    static TArray* createExitCancelButtons();
    static TArray* createNextOKButtons();
    static TArray* createPrevOKButtons();

    // "back", "help" and "quit" for the classic game's manager; null, with an assertion, for any other.
    static TArray* createExtraActionsButtons(TGameMgr* gameMgr);

private:
    // Whether the manager runs the classic game, the only one with extra actions.
    static bool isClassicGameMgr(const TGameMgr* gameMgr);
};

} // namespace vexlo
