/*
 * Builds rows or columns of labelled buttons for dialogs. The createButtons overloads differ in
 * where the backgrounds come from, and each ends in buildButtons, which makes one button per
 * label, pairs it with the identifier at the same position and then lays out the set. The named
 * factories pass fixed texts and identifiers through standardSet to the overload with the standard
 * look. The identifier, not the text, tells buttons apart: "back" carries 215 in one set and 205
 * in another, while "quit" and "exit app" share 208.
 */
#include "Classes/Utils/Utils.h"

#include "Classes/GameMgr/ClassicGameMgr.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TGameMgr.h"
#include "Quillkit/Model/TRcMgr.h"

#include <functional>
#include <initializer_list>

namespace vexlo {

namespace {

// Serves the standard look and also stands in when a caller passes a null font name.
constexpr const char* kFont = "SegoeUI.ttf";
// Size before scaling; the standard look multiplies it by the scale factor, while the other
// overloads take the caller's size as it is.
constexpr float kFontSize = 35.0f;
constexpr const char* kBackground = "button-bg-1.png";
constexpr const char* kPressedBackground = "button-bg-2.png";
const engine::Color4B kWhite(255, 255, 255, 255);

using BackgroundSetter = std::function<void(TButton* button, int index)>;

// The node at the index, or null past the end and for an empty slot.
engine::Node* nodeAt(TArray* nodes, int index) {
    if (!nodes || index >= nodes->count()) {
        return nullptr;
    }
    return dynamic_cast<engine::Node*>(nodes->getObjectAtIndex(index));
}

// Shared core of the overloads. The background step is a callback so that sprites and plain
// colours can use the same loop; it runs once per button, before the layout, and is not kept after
// the call.
TArray* buildButtons(TArray* labels, const std::vector<int>& identifiers, const engine::Color4B& textColor,
                     const TString* fontName, float fontSize, ButtonSetLayout layout, float marginFraction,
                     float minimumRatio, const BackgroundSetter& setBackgrounds) {
    if (!labels) {
        return nullptr;
    }
    const int count = labels->count();
    // Surplus identifiers are ignored: two labels with three identifiers work, three labels with
    // two give null. Checking before the loop means no half-built set is returned and the indexing
    // below stays in range.
    if (identifiers.size() < static_cast<std::size_t>(count)) {
        ENGINE_ASSERT(false, "Utils::createButtons() - One identifier per label.");
        return nullptr;
    }
    TArray* buttons = TArray::createWithCapacity(count);
    for (int index = 0; index < count; ++index) {
        // An entry that is not a TString becomes a null text here, yet still gets a button, so
        // later labels keep their identifiers.
        auto* text = dynamic_cast<TString*>(labels->getObjectAtIndex(index));
        engine::Label* label = TNodeUtils::createLabelWithTTF(
            text, fontName ? fontName->getCString() : kFont, fontSize, textColor, engine::Size::ZERO,
            engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        TButton* button = TButton::create();
        button->setID(identifiers[static_cast<std::size_t>(index)]);
        button->setIcon(label);
        setBackgrounds(button, index);
        buttons->addObject(button);
    }
    // Layout needs the finished set, because the width of a column depends on its widest button. A
    // value other than horizontal is treated as vertical.
    if (layout == ButtonSetLayoutHorizontal) {
        TButton::layoutHorizontally(buttons, marginFraction, minimumRatio);
    } else {
        TButton::layoutVertically(buttons, marginFraction, minimumRatio);
    }
    return buttons;
}

// Texts and identifiers pair up by position, so both lists must be edited together: {"yes", "no"}
// with {101, 102} gives "yes" 101 and "no" 102.
TArray* standardSet(std::initializer_list<const char*> texts, const std::vector<int>& identifiers) {
    TArray* labels = TArray::createWithCapacity(static_cast<int>(texts.size()));
    for (const char* text : texts) {
        labels->addObject(TString::create(text));
    }
    return Utils::createButtons(labels, identifiers);
}

// A sprite of the image, or the empty slot when the image is missing.
engine::Ref* spriteOrEmpty(const char* name) {
    engine::Sprite* sprite = TRcMgr::createSprite(name);
    // A placeholder rather than a skipped entry keeps slot i belonging to button i, since nodeAt
    // looks backgrounds up by the button's index.
    return sprite ? static_cast<engine::Ref*>(sprite) : NULL_REF;
}

} // namespace

TArray* Utils::createButtons(TArray* labels, const std::vector<int>& identifiers,
                             const engine::Color4B& textColor, TArray* backgrounds,
                             TArray* pressedBackgrounds, const TString* fontName, float fontSize,
                             ButtonSetLayout layout, float marginFraction, float minimumRatio) {
    return buildButtons(labels, identifiers, textColor, fontName, fontSize, layout, marginFraction,
                        minimumRatio, [backgrounds, pressedBackgrounds](TButton* button, int index) {
                            // A null array, a short array and an empty slot look the same here:
                            // nodeAt turns each into a null background.
                            button->setBgs(nodeAt(backgrounds, index), nodeAt(pressedBackgrounds, index));
                        });
}

TArray* Utils::createButtons(TArray* labels, const std::vector<int>& identifiers,
                             const engine::Color4B& textColor, TArray* backgrounds,
                             TArray* pressedBackgrounds, const TString* fontName, float fontSize) {
    return createButtons(labels, identifiers, textColor, backgrounds, pressedBackgrounds, fontName, fontSize,
                         ButtonSetLayoutHorizontal, kMarginFraction, kMinimumRatio);
}

TArray* Utils::createButtons(TArray* labels, const std::vector<int>& identifiers,
                             const engine::Color4B& textColor,
                             const std::vector<engine::Color4B>& backgroundColors,
                             const std::vector<engine::Color4B>& pressedBackgroundColors,
                             const TString* fontName, float fontSize) {
    return buildButtons(labels, identifiers, textColor, fontName, fontSize, ButtonSetLayoutHorizontal,
                        kMarginFraction, kMinimumRatio,
                        [&backgroundColors, &pressedBackgroundColors](TButton* button, int index) {
                            // Captured by reference without copying, which works because the
                            // callback is used only while buildButtons runs and the caller's
                            // vectors last that long.
                            const auto at = static_cast<std::size_t>(index);
                            // A button needs both colours to get either. With three normal and two
                            // pressed colours, the third button is left without a background.
                            if (at < backgroundColors.size() && at < pressedBackgroundColors.size()) {
                                button->setBgsWithColors(backgroundColors[at], pressedBackgroundColors[at]);
                            }
                        });
}

TArray* Utils::createButtons(TArray* labels, const std::vector<int>& identifiers) {
    // Tested here as well as in buildButtons, because the count is read before that call.
    if (!labels) {
        return nullptr;
    }
    const int count = labels->count();
    TArray* backgrounds = TArray::createWithCapacity(count);
    TArray* pressedBackgrounds = TArray::createWithCapacity(count);
    // Each button gets its own pair of sprites instead of sharing one pair across the row.
    for (int index = 0; index < count; ++index) {
        backgrounds->addObject(spriteOrEmpty(kBackground));
        pressedBackgrounds->addObject(spriteOrEmpty(kPressedBackground));
    }
    // The cast to int drops the fraction to give a whole font size: a scale of 1.5 gives 52.5,
    // which becomes 52.
    const float fontSize = static_cast<float>(static_cast<int>(getScaleFactor() * kFontSize));
    return createButtons(labels, identifiers, kWhite, backgrounds, pressedBackgrounds, TString::create(kFont),
                         fontSize);
}

TArray* Utils::createOKButton() {
    return standardSet({"ok"}, {100});
}

TArray* Utils::createYesNoButtons() {
    return standardSet({"yes", "no"}, {101, 102});
}

// Uses 402, distinct from the 401 of "go playstore" and the 400 of "update app", so an action
// handler can tell the three apart.
TArray* Utils::createGoAppStoreButton() {
    return standardSet({"go to store"}, {402});
}

TArray* Utils::createUpdateContinueButtons() {
    return standardSet({"update app", "continue"}, {400, 200});
}

TArray* Utils::createResumeNewPlayButtons() {
    return standardSet({"resume", "new play"}, {205, 301});
}

TArray* Utils::createSubmitGoHomeButtons() {
    return standardSet({"submit score", "go home"}, {212, 207});
}

TArray* Utils::createGoHomeButton() {
    return standardSet({"go home"}, {207});
}

TArray* Utils::createSubmitButton() {
    return standardSet({"submit score"}, {212});
}

TArray* Utils::createReplayGoHomeButtons() {
    return standardSet({"replay", "go home"}, {300, 207});
}

TArray* Utils::createReplaySubmitGoHomeButtons() {
    return standardSet({"replay", "submit score", "go home"}, {300, 212, 207});
}

TArray* Utils::createResumeQuitButtons() {
    return standardSet({"resume", "quit"}, {205, 208});
}

TArray* Utils::createResumeSaveQuitButtons() {
    return standardSet({"resume", "save", "quit"}, {205, 209, 208});
}

// "skip" is 211 and "save" is 209; the other two identifiers match the plain resume and quit set,
// so one handler can serve these variants.
TArray* Utils::createResumeSkipQuitButtons() {
    return standardSet({"resume", "skip", "quit"}, {205, 211, 208});
}

TArray* Utils::createResumeSkipSaveQuitButtons() {
    return standardSet({"resume", "skip", "save", "quit"}, {205, 211, 209, 208});
}

TArray* Utils::createGoBackQuitButtons() {
    return standardSet({"go back", "quit"}, {206, 208});
}

TArray* Utils::createGoBackSaveQuitButtons() {
    return standardSet({"go back", "save", "quit"}, {206, 209, 208});
}

TArray* Utils::createContinueButton() {
    return standardSet({"continue"}, {200});
}

TArray* Utils::createStartButton() {
    return standardSet({"start now"}, {202});
}

// "start" here and "start now" in the neighbouring sets share 202, so they reach a handler as the
// same action.
TArray* Utils::createCustomizeStartButtons() {
    return standardSet({"customize shapes", "start"}, {305, 202});
}

TArray* Utils::createChangeStartButtons() {
    return standardSet({"random", "start now"}, {306, 202});
}

TArray* Utils::createGoPlayStoreContinueButtons() {
    return standardSet({"go playstore", "continue"}, {401, 200});
}

// "exit app" reports the same 208 as "quit", whereas "cancel" has its own 103 rather than the 102
// of "no".
TArray* Utils::createExitCancelButtons() {
    return standardSet({"exit app", "cancel"}, {208, 103});
}

TArray* Utils::createNextOKButtons() {
    return standardSet({"next", "ok"}, {214, 100});
}

TArray* Utils::createPrevOKButtons() {
    return standardSet({"back", "ok"}, {215, 100});
}

// "back" reports 205, the identifier of "resume" elsewhere, not the 215 used beside "ok". A null
// manager fails the type check and takes the assertion path too.
TArray* Utils::createExtraActionsButtons(TGameMgr* gameMgr) {
    if (!isClassicGameMgr(gameMgr)) {
        ENGINE_ASSERT(false, "Utils::createExtraActionsButtons(gameMgr) - Unexpected game manager.");
        return nullptr;
    }
    TArray* buttons = standardSet({"back", "help", "quit"}, {205, 213, 208});
    TButton::layoutHorizontally(buttons, kMarginFraction, kMinimumRatio);
    return buttons;
}

bool Utils::isClassicGameMgr(const TGameMgr* gameMgr) {
    // The cast also accepts classes derived from ClassicGameMgr, and a null manager gives false.
    return dynamic_cast<const ClassicGameMgr*>(gameMgr) != nullptr;
}

} // namespace vexlo
