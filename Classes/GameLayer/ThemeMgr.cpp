/*
 * Keeps the player's style and display choices, saves each change to the game settings and then
 * tells the listeners. Start-up runs in two steps: init creates empty tables and reads the saved
 * choices, and postInit fills the tables with image frames, so it must come second. Card views ask
 * for their image set, which is put together from the records of the current face and back styles.
 * Rank glyphs are the exception to loading up front: they are drawn on first request and kept in
 * the face record until the cache is cleared.
 */
#include "Classes/GameLayer/ThemeMgr.h"

#include "Classes/GameLayer/BackDropStyleData.h"
#include "Classes/GameLayer/CardBackStyleData.h"
#include "Classes/GameLayer/CardFaceStyleData.h"
#include "Classes/GameLayer/CardUIData.h"
#include "Classes/GameLayer/StyleChangeListener.h"
#include "Classes/GameLayer/ThemeCacheData.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SpriteFrame.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TMainAlertUI.h"
#include "Quillkit/Components/TMetricUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Quillkit/Components/TQuickAlert.h"
#include "Quillkit/Components/TQuickAlertUI.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Quillkit/Model/TRcMgr.h"

namespace vexlo {

namespace {

// The face, back and backdrop tables each get this many records, under the keys 0 to 3.
constexpr int kStyleCount = 4;
constexpr int kRankCount = 13;
constexpr int kSuitCount = 4;
constexpr const char* kRankFont = "CardCharacters.ttf";
constexpr const char* kAlertFont = "SegoeUI.ttf";
constexpr const char* kCardUIDataError = "Error at CardStyleMgr::getCardUIData(Card* c)";

// The order here and in the corner table follows the card's suit value less one: suit 1 takes the
// spades image and suit 4 the hearts image.
const char* const kSuitCentres[kSuitCount] = {"card-spades.png", "card-clubs.png", "card-diamonds.png",
                                              "card-hearts.png"};
const char* const kSuitCorners[kSuitCount] = {"card-spades-corner.png", "card-clubs-corner.png",
                                              "card-diamonds-corner.png", "card-hearts-corner.png"};
const char* const kCourtRanks[3] = {"jack", "queen", "king"};

// Answers null for a missing list, an index out of range and a NULL_REF entry alike, since the
// cast fails on a placeholder. Callers can therefore read null as "no image here yet".
engine::SpriteFrame* frameAt(const TArray* frames, int index) {
    if (!frames || index < 0 || index >= frames->count()) {
        return nullptr;
    }
    return dynamic_cast<engine::SpriteFrame*>(frames->getObjectAtIndex(index));
}

// Fills the list up front so that each rank has a slot from the start; a glyph drawn later
// replaces the entry at its index instead of being appended.
TArray* placeholders(int count) {
    TArray* array = TArray::createWithCapacity(count + 2);
    for (int i = 0; i < count; ++i) {
        array->addObject(NULL_REF);
    }
    return array;
}

void clearToPlaceholders(TArray* frames) {
    if (!frames) {
        return;
    }
    for (int i = 0; i < frames->count(); ++i) {
        // Entries are replaced, not removed: getCardUIData stores a new glyph only at an index
        // below the list's count, so a shortened list would no longer cache.
        frames->replaceObjectAtIndex(i, NULL_REF);
    }
}

engine::SpriteFrame* imageFrame(const std::string& name) {
    return TRcMgr::getSpriteFrame(name.c_str());
}

TAlertSettings* alertDefaults(TAlertPosition position, TAlertCloseMode closeMode, bool dispatchOutsideTouches,
                              float fontSize) {
    TAlertSettings* settings = TAlertSettings::create();
    settings->setDiscardSameTagAlerts(true);
    settings->setAnchorPosition(position);
    settings->setCloseMode(closeMode);
    settings->setDispatchOutsideTouches(dispatchOutsideTouches);
    settings->setAvailableDisplaySize(engine::Size::ZERO);
    settings->setFontName(TString::create(kAlertFont));
    // The size is cut to a whole number after scaling: 45 at a scale factor of 1.5 gives 67.5,
    // hence 67.
    settings->setFontSize(static_cast<float>(static_cast<int>(fontSize * getScaleFactor())));
    settings->setFontColor(engine::Color4B(255, 255, 255, 255));
    return settings;
}

} // namespace

bool ThemeMgr::initSharedInstance() {
    return initSharedInstanceOf<ThemeMgr>();
}

ThemeMgr* ThemeMgr::getInstance() {
    auto* mgr = dynamic_cast<ThemeMgr*>(TThemeMgr::getInstance());
    ENGINE_ASSERT(mgr, "ThemeMgr::getInstance() - the theme singleton is not the game's.");
    return mgr;
}

ThemeMgr::ThemeMgr() = default;

ThemeMgr::~ThemeMgr() {
    engine::releaseAndClear(_themeCacheData);
    engine::releaseAndClear(_faceStyleMap);
    engine::releaseAndClear(_backStyleMap);
    engine::releaseAndClear(_backDropStyleMap);
}

// The saved values go straight into the fields, not through the setters, so nothing is written
// back to the settings and no listener is told. Without settings the defaults from the declaration
// stay in force.
bool ThemeMgr::init() {
    if (!TThemeMgr::init()) {
        return false;
    }
    engine::assignRetained(_faceStyleMap, TDictionary::create());
    engine::assignRetained(_backStyleMap, TDictionary::create());
    engine::assignRetained(_backDropStyleMap, TDictionary::create());
    engine::assignRetained(_themeCacheData, ThemeCacheData::create());
    if (Settings* settings = Settings::getInstance()) {
        _uxLeftHanded = settings->isGameUXLeftHanded();
        _uxShowScore = settings->isGameUXShowScore();
        _uxShowTime = settings->isGameUXShowTime();
        _cardFaceStyle = settings->getCardFaceStyle();
        _cardBackStyle = settings->getCardBackStyle();
        _cardLayoutStyle = settings->getCardLayoutStyle();
        _backDropStyle = settings->getBackDropStyle();
    }
    return true;
}

// Needs the three tables that init creates, because the fill methods use them without a null
// check.
bool ThemeMgr::postInit() {
    initFaceStyleMap();
    initBackStyleMap();
    initBackDropStyleMap();
    return true;
}

void ThemeMgr::setupForNewStart() {
    TThemeMgr::setupForNewStart();
    setupAlertUIForNewStart();
}

void ThemeMgr::setupForNewGame() {
    TThemeMgr::setupForNewGame();
}

void ThemeMgr::setupForNewStage() {
    TThemeMgr::setupForNewStage();
}

template <typename Notify>
void ThemeMgr::notifyListeners(Notify&& notify) {
    // The size is read again after every call; listeners do not change the list while they are told.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        notify(_listeners[i]);
    }
}

// Both texts hold the option's key, so a listener learns which option changed but not its new
// state. It has to read that from the manager's getters, which is why the setters store the field
// before they call this.
void ThemeMgr::notifyUXChange(const char* key) {
    TString* option = TString::create(key);
    TString* value = TString::create(key);
    notifyListeners([option, value](StyleChangeListener* listener) { listener->onUXChange(option, value); });
}

// Setting the present value again does nothing: no save and no notification. Otherwise the order
// is field, settings, listeners, so a listener that asks the manager or the settings during the
// call finds the new value. The other setters keep the same order.
void ThemeMgr::setUXLeftHanded(bool on) {
    if (on == _uxLeftHanded) {
        return;
    }
    _uxLeftHanded = on;
    if (Settings* settings = Settings::getInstance()) {
        settings->setGameUXLeftHanded(on);
    }
    notifyUXChange("Ux.LeftHanded");
}

void ThemeMgr::setUXShowScore(bool on) {
    if (on == _uxShowScore) {
        return;
    }
    _uxShowScore = on;
    if (Settings* settings = Settings::getInstance()) {
        settings->setGameUXShowScore(on);
    }
    notifyUXChange("Ux.ShowScore");
}

void ThemeMgr::setUXShowTime(bool on) {
    if (on == _uxShowTime) {
        return;
    }
    _uxShowTime = on;
    if (Settings* settings = Settings::getInstance()) {
        settings->setGameUXShowTime(on);
    }
    notifyUXChange("Ux.ShowTime");
}

void ThemeMgr::setCardFaceStyle(_card_image_style style) {
    if (style == _cardFaceStyle) {
        return;
    }
    const _card_image_style old = _cardFaceStyle;
    _cardFaceStyle = style;
    if (Settings* settings = Settings::getInstance()) {
        settings->setCardFaceStyle(style);
    }
    notifyListeners([old, style](StyleChangeListener* listener) { listener->onFaceStyleChange(old, style); });
}

void ThemeMgr::setCardBackStyle(_card_back_style style) {
    if (style == _cardBackStyle) {
        return;
    }
    const _card_back_style old = _cardBackStyle;
    _cardBackStyle = style;
    if (Settings* settings = Settings::getInstance()) {
        settings->setCardBackStyle(style);
    }
    if (_themeCacheData) {
        // Done before the listeners are told, because a view that rebuilds its back during that
        // call would otherwise pick up the shared frame of the old style.
        _themeCacheData->resetSharedCardBackFrame();
    }
    notifyListeners([old, style](StyleChangeListener* listener) { listener->onBackStyleChange(old, style); });
}

void ThemeMgr::setCardLayoutStyle(_card_layout_style style) {
    if (style == _cardLayoutStyle) {
        return;
    }
    const _card_layout_style old = _cardLayoutStyle;
    _cardLayoutStyle = style;
    if (Settings* settings = Settings::getInstance()) {
        settings->setCardLayoutStyle(style);
    }
    notifyListeners(
        [old, style](StyleChangeListener* listener) { listener->onLayoutStyleChange(old, style); });
}

void ThemeMgr::setBackDropStyle(_back_drop_style style) {
    if (style == _backDropStyle) {
        return;
    }
    const _back_drop_style old = _backDropStyle;
    _backDropStyle = style;
    if (Settings* settings = Settings::getInstance()) {
        settings->setBackDropStyle(style);
    }
    notifyListeners(
        [old, style](StyleChangeListener* listener) { listener->onBackDropStyleChange(old, style); });
}

// Can run again on a later start: an alert that already has a view keeps it, while the animation
// and default settings are applied anew each time. If a view cannot be created, the alert still
// gets its settings, and the next call tries again.
void ThemeMgr::setupAlertUIForNewStart() {
    TMainAlert* mainAlert = TMainAlert::getInstance();
    if (!mainAlert->getAlertUI()) {
        TMainAlertUI* view = TMainAlertUI::create(mainAlert);
        if (view) {
            view->setBgNodeWithColor(engine::Color4B(0, 0, 0, 0));
            mainAlert->setAlertUI(view);
        }
    }
    mainAlert->setAnimation(TAlertAnimationNone);
    // The main alert sits in the centre, closes on timeout or a tap outside and keeps outside
    // touches to itself. The quick alert below sits at the top, closes on timeout alone and lets
    // touches through, so play can go on beneath it.
    mainAlert->setDefaultSettings(
        alertDefaults(TAlertPositionCenter, TAlertCloseModeTimeoutOrTapOutside, false, 45.0f));

    TQuickAlert* quickAlert = TQuickAlert::getInstance();
    if (!quickAlert->getAlertUI()) {
        TQuickAlertUI* view = TQuickAlertUI::create(quickAlert);
        if (view) {
            view->setBgNodeWithColor(engine::Color4B(50, 50, 50, 150));
            quickAlert->setAlertUI(view);
        }
    }
    quickAlert->setAnimation(TAlertAnimationVerticalStretch);
    quickAlert->setDefaultSettings(alertDefaults(TAlertPositionTop, TAlertCloseModeTimeout, true, 30.0f));
}

void ThemeMgr::addStyleChangeListener(StyleChangeListener* listener) {
    _listeners.push_back(listener);
}

void ThemeMgr::removeStyleChangeListener(StyleChangeListener* listener) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
        if (*it == listener) {
            _listeners.erase(it);
            // Returning at once matters, since the erase has made the iterator invalid.
            return;
        }
    }
}

// Always hands back a record, even when the card, the face record or the back record is missing;
// the error is then logged and the record stays as init left it. Callers must therefore expect
// unset frames, and must release the record themselves.
CardUIData* ThemeMgr::getCardUIData(UICard* cardView) {
    auto* data = new CardUIData();
    data->init();

    Card* card = cardView ? cardView->getCard() : nullptr;
    auto* face = _faceStyleMap ? dynamic_cast<CardFaceStyleData*>(_faceStyleMap->objectForKey(_cardFaceStyle))
                               : nullptr;
    auto* back = _backStyleMap ? dynamic_cast<CardBackStyleData*>(_backStyleMap->objectForKey(_cardBackStyle))
                               : nullptr;
    if (!card || !face || !back) {
        engine::logLine(kCardUIDataError);
        return data;
    }
    data->setFrontBgFrame(face->getFrontBg());
    data->setBackBgFrame(back->getBackBg());

    // A damaged saved match may hold a rank or suit outside the tables: only what can be indexed is set.
    const int suit = card->getSuit();
    const int rank = card->getRank();
    const bool suitKnown = suit >= 1 && suit <= kSuitCount;
    const bool rankKnown = rank >= 1 && rank <= kRankCount;
    if (!suitKnown || !rankKnown) {
        engine::logLine(kCardUIDataError);
    }
    // Suit and rank are handled apart, so a card with a bad rank still gets its suit images and
    // one with a bad suit still gets its rank glyph.
    if (suitKnown) {
        data->setSuitCenterFrame(frameAt(face->getSuitsCenter(), suit - 1));
        data->setSuitCornerFrame(frameAt(face->getSuitsCorner(), suit - 1));
        TArray* courts = face->getSuitsCenterJQKSpecific();
        if (rank > 10 && courts) {
            // The court list holds four suits for each rank, Jack first. The Queen (12) of suit 3
            // gives (12 - 11) * 4 + 2 = 6, the first red Queen entry. A rank of 14 would give at
            // least 12, past the end of a list of twelve, so the plain suit image set above stays.
            const int index = (rank - 11) * 4 + (suit - 1);
            if (index < courts->count()) {
                data->setSuitCenterFrame(frameAt(courts, index));
            }
        }
    }
    if (rankKnown) {
        // Glyphs are kept by colour, not by suit, so one drawing serves both suits of that colour.
        TArray* glyphs = card->isBlack() ? face->getRanksBlack() : face->getRanksRed();
        engine::SpriteFrame* glyph = frameAt(glyphs, rank - 1);
        if (!glyph) {
            // Drawn at the size of whichever view asks first and then shared by later views, so
            // clearCachedRankFrames must run when the card size changes. If drawing fails nothing
            // is stored, and the next request tries again.
            glyph = createRankFrame(static_cast<_rank>(rank), card->isRed(), cardView->getContentSize());
            if (glyph && glyphs && rank - 1 < glyphs->count()) {
                glyphs->replaceObjectAtIndex(rank - 1, glyph);
            }
        }
        data->setRankFrame(glyph);
    }
    return data;
}

BackDropStyleData* ThemeMgr::getBackDropData() const {
    if (!_backDropStyleMap) {
        return nullptr;
    }
    return dynamic_cast<BackDropStyleData*>(_backDropStyleMap->objectForKey(_backDropStyle));
}

void ThemeMgr::clearCachedRankFrames() {
    if (!_faceStyleMap) {
        return;
    }
    // Goes through all styles, not just the current one, because a style used earlier may still
    // hold glyphs of the old size.
    for (DictElement* element : *_faceStyleMap) {
        if (auto* face = dynamic_cast<CardFaceStyleData*>(element->getObject())) {
            clearToPlaceholders(face->getRanksBlack());
            clearToPlaceholders(face->getRanksRed());
        }
    }
}

void ThemeMgr::initFaceStyleMap() {
    for (int style = 0; style < kStyleCount; ++style) {
        CardFaceStyleData* face = CardFaceStyleData::create();
        // The background, suit centres and suit corners are the same images for each style; the
        // court images alone differ.
        face->setFrontBg(imageFrame("card-front-bg.png"));
        for (int suit = 0; suit < kSuitCount; ++suit) {
            if (engine::SpriteFrame* frame = imageFrame(kSuitCentres[suit])) {
                face->getSuitsCenter()->addObject(frame);
            } else {
                // A missing image still takes up its place, so the entries after it keep the index
                // that belongs to their suit.
                face->getSuitsCenter()->addObject(NULL_REF);
            }
            if (engine::SpriteFrame* frame = imageFrame(kSuitCorners[suit])) {
                face->getSuitsCorner()->addObject(frame);
            } else {
                face->getSuitsCorner()->addObject(NULL_REF);
            }
        }
        // Each court image fills two entries of its rank: black for Spades and Clubs, red for Diamonds
        // and Hearts.
        const std::string set = std::to_string(style + 1);
        for (const char* court : kCourtRanks) {
            engine::SpriteFrame* black = imageFrame(std::string("card-") + court + "-black-" + set + ".png");
            engine::SpriteFrame* red = imageFrame(std::string("card-") + court + "-red-" + set + ".png");
            for (engine::SpriteFrame* frame : {black, black, red, red}) {
                face->getSuitsCenterJQKSpecific()->addObject(frame ? static_cast<engine::Ref*>(frame)
                                                                   : NULL_REF);
            }
        }
        face->setRanksBlack(placeholders(kRankCount));
        face->setRanksRed(placeholders(kRankCount));
        _faceStyleMap->setObject(face, style);
    }
}

void ThemeMgr::initBackStyleMap() {
    for (int style = 0; style < kStyleCount; ++style) {
        CardBackStyleData* back = CardBackStyleData::create();
        back->setBackBg(imageFrame("card-back-bg-" + std::to_string(style + 1) + ".png"));
        _backStyleMap->setObject(back, style);
    }
}

void ThemeMgr::initBackDropStyleMap() {
    for (int style = 0; style < kStyleCount; ++style) {
        BackDropStyleData* backDrop = BackDropStyleData::create();
        backDrop->setBackDrop(imageFrame("backdrop-" + std::to_string(style + 1) + ".png"));
        backDrop->setPlaceholderTableAux(imageFrame("placeholder.png"));
        backDrop->setPattern(false);
        _backDropStyleMap->setObject(backDrop, style);
    }
}

// Draws the rank's text into an off-screen texture and turns that into a frame. Answers null when
// the texture cannot be created; when just the label fails, the frame comes out fully transparent.
engine::SpriteFrame* ThemeMgr::createRankFrame(_rank rank, bool red, const engine::Size& size) {
    const engine::Size box = size.equals(engine::Size::ZERO) ? engine::Size(200.0f, 300.0f) : size;
    const int width = static_cast<int>(box.width);
    const int height = static_cast<int>(box.height);
    engine::RenderTexture* target =
        engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888);
    if (!target) {
        return nullptr;
    }
    TString* text = getRankStr(rank);
    // The text must fit the full width and 35% of the height: for a 200 × 300 card that is a box
    // of 200 × 105.
    const float fontSize =
        TMetricUtils::getFontSizeToFit(text, kRankFont, engine::Size(box.width, box.height * 0.35f));
    const engine::Color4B color = red ? engine::Color4B(204, 0, 0, 255) : engine::Color4B(0, 0, 0, 255);
    engine::Label* label =
        TNodeUtils::createLabelWithTTF(text, kRankFont, fontSize, color, engine::Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // For a 200 × 300 card the offsets are x = 10 and y = -3. The texture's bottom edge becomes
    // the top of the finished frame, so the negative y pushes the text slightly over the card's
    // top edge.
    const int x = static_cast<int>(0.05f * box.width);
    const int y = static_cast<int>(-0.01f * box.height);

    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    if (label) {
        // Drawn upside down into the texture, so that it reads upright in the finished frame.
        label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        // The flip mirrors the label about its anchor at the bottom left, so it hangs down from
        // its position. Adding the label's height puts it back, covering y to y + height.
        label->setPosition(
            engine::Vec2(static_cast<float>(x), static_cast<float>(y) + label->getContentSize().height));
        label->setScaleY(-1.0f);
        target->visitNode(label);
    }
    target->end();
    return TNodeUtils::renderTextureToSpriteFrame(target);
}

TString* ThemeMgr::getRankStr(_rank rank) {
    switch (rank) {
    case RankAce:
        return TString::create("A");
    case RankTen:
        // What the player sees for ten depends on the shape that the rank font has for this
        // character, so another font needs this text checked.
        return TString::create("=");
    case RankJack:
        return TString::create("J");
    case RankQueen:
        return TString::create("Q");
    case RankKing:
        return TString::create("K");
    default:
        return TString::createWithFormat("%d", static_cast<int>(rank));
    }
}

} // namespace vexlo
