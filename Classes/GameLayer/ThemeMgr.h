#pragma once

#include "Classes/GameLayer/ThemeStyles.h"
#include "Classes/GameModel/Card.h"
#include "Engine/Base/Size.h"
#include "Quillkit/Model/TThemeMgr.h"

#include <vector>

namespace engine {
class SpriteFrame;
} // namespace engine

namespace vexlo {

class BackDropStyleData;
class CardUIData;
class StyleChangeListener;
class TDictionary;
class TString;
class ThemeCacheData;
class UICard;

// The game's theme manager: the player's card face, card back, card layout and backdrop styles and the
// three display options, kept in step with the game settings; the image tables of every style; the image
// set of each card view with its rank glyphs drawn at run time and cached per style, colour and rank; and
// the look of the two alert queues at start. Every change is told to the registered listeners.
//
// Created once by the application delegate after the settings; main thread only.
class ThemeMgr : public TThemeMgr {
public:
    // Constructs the game's manager, which becomes the theme singleton, and runs its init.
    static bool initSharedInstance();
    // The game's manager; null (with an assertion) when the theme singleton is not the game's.
    static ThemeMgr* getInstance();

    ThemeMgr();
    ~ThemeMgr() override;

    // Reads the seven values from the game settings.
    bool init() override;
    // Fills the three style tables.
    bool postInit() override;
    void setupForNewStart() override;
    void setupForNewGame() override;
    void setupForNewStage() override;

    virtual bool isUXLeftHanded() const { return _uxLeftHanded; }
    virtual void setUXLeftHanded(bool on);
    virtual bool isUXShowScore() const { return _uxShowScore; }
    virtual void setUXShowScore(bool on);
    virtual bool isUXShowTime() const { return _uxShowTime; }
    virtual void setUXShowTime(bool on);
    virtual _card_image_style getCardFaceStyle() const { return _cardFaceStyle; }
    virtual void setCardFaceStyle(_card_image_style style);
    virtual _card_back_style getCardBackStyle() const { return _cardBackStyle; }
    // Also drops the shared back frame, before any listener hears of the change.
    virtual void setCardBackStyle(_card_back_style style);
    virtual _card_layout_style getCardLayoutStyle() const { return _cardLayoutStyle; }
    virtual void setCardLayoutStyle(_card_layout_style style);
    virtual _back_drop_style getBackDropStyle() const { return _backDropStyle; }
    virtual void setBackDropStyle(_back_drop_style style);
    // Borrowed.
    virtual ThemeCacheData* getThemeCacheData() const { return _themeCacheData; }

    // Gives the main and the quick alert their views (when they have none) and their default settings.
    virtual void setupAlertUIForNewStart();

    // The same listener may be added twice and is then told twice; removal takes the first occurrence.
    virtual void addStyleChangeListener(StyleChangeListener* listener);
    virtual void removeStyleChangeListener(StyleChangeListener* listener);

    // The image set of the card view for the current styles, with one reference for the caller (not
    // autoreleased). Draws the card's rank glyph at the view's content size when it is not cached yet.
    virtual CardUIData* getCardUIData(UICard* cardView);
    // Borrowed; null when the current backdrop style has no record.
    virtual BackDropStyleData* getBackDropData() const;
    // Every cached rank glyph becomes NULL_REF again; the card size has changed.
    virtual void clearCachedRankFrames();

    virtual void initFaceStyleMap();
    virtual void initBackStyleMap();
    virtual void initBackDropStyleMap();
    // A card-sized transparent frame (200 × 300 for a zero size) with the rank's text in the top-left.
    virtual engine::SpriteFrame* createRankFrame(_rank rank, bool red, const engine::Size& size);
    // A new autoreleased text: "A", "J", "Q", "K", "=" for ten, the number otherwise.
    virtual TString* getRankStr(_rank rank);

    // The tables, borrowed; keyed by style value.
    TDictionary* getFaceStyleMap() const { return _faceStyleMap; }
    TDictionary* getBackStyleMap() const { return _backStyleMap; }
    TDictionary* getBackDropStyleMap() const { return _backDropStyleMap; }

private:
    template <typename Notify>
    void notifyListeners(Notify&& notify);
    void notifyUXChange(const char* key);

    bool _uxLeftHanded = true;
    bool _uxShowScore = true;
    bool _uxShowTime = true;
    _card_image_style _cardFaceStyle = CardImageStyleDefault;
    _card_back_style _cardBackStyle = CardBackStyleDefault;
    _card_layout_style _cardLayoutStyle = CardLayoutStyleDefault;
    _back_drop_style _backDropStyle = BackDropStyleDefault;
    ThemeCacheData* _themeCacheData = nullptr; // retained
    // Not retained: listeners leave in their destructors.
    std::vector<StyleChangeListener*> _listeners;
    TDictionary* _faceStyleMap = nullptr;     // retained
    TDictionary* _backStyleMap = nullptr;     // retained
    TDictionary* _backDropStyleMap = nullptr; // retained
};

} // namespace vexlo
