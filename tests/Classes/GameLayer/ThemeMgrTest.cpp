/*
 * Checks the theme manager from its stored settings through to the frames a card view receives.
 * Style setters write to the settings store and call the listeners; getCardUIData then picks
 * frames for a card out of the style tables, using the face and back styles in force. Rank glyphs
 * differ from the image files: they are drawn on demand and kept in the face style records, so the
 * tests count drawing calls as well as compare frames. The manager is a singleton, so a test that
 * builds another must drop the existing one first. The last tests cover the alert queues and the
 * destruction of the cache record.
 */
#include "Classes/GameLayer/ThemeMgr.h"

#include "Classes/GameLayer/BackDropStyleData.h"
#include "Classes/GameLayer/CardBackStyleData.h"
#include "Classes/GameLayer/CardFaceStyleData.h"
#include "Classes/GameLayer/CardUIData.h"
#include "Classes/GameLayer/StyleChangeListener.h"
#include "Classes/GameLayer/ThemeCacheData.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardDeck.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/TextureCache.h"
#include "Quillkit/Base/NullRef.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TDictionary.h"
#include "Quillkit/Base/TException.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TMainAlert.h"
#include "Quillkit/Components/TMainAlertUI.h"
#include "Quillkit/Components/TQuickAlert.h"
#include "Quillkit/Components/TQuickAlertUI.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/AlertTestRig.h"
#include "Support/LogCapture.h"
#include "Support/ThemeTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace vexlo;
using engine::Size;
using engine::SpriteFrame;
using testing_support::LogCapture;

// Expected once for each getCardUIData call that could not fill the whole record, however many
// frames are missing. That is why the tests count this text and don't just look for it.
constexpr const char* kCardUIDataError = "Error at CardStyleMgr::getCardUIData(Card* c)";

// Counts the glyphs it draws.
class CountingThemeMgr : public ThemeMgr {
public:
    // Notes the request before passing it on to the real drawing, so the returned frame is the
    // genuine one. A red queen is noted as "12r". The size is left out, so drawing the same glyph
    // again at another size shows up as a repeated entry.
    SpriteFrame* createRankFrame(_rank rank, bool red, const Size& size) override {
        drawn.push_back(std::to_string(rank) + (red ? "r" : "b"));
        return ThemeMgr::createRankFrame(rank, red, size);
    }
    // Holds entries in drawing order. Direct calls to createRankFrame land here too, so a test
    // that makes them has to clear the list before counting what getCardUIData draws.
    std::vector<std::string> drawn;
};

// Writes "<name> <callback> <old> <new>" (options: "<name> ux <key> <key>", with "same" when both
// arguments are one object); `during` runs inside every callback.
class RecordingListener : public StyleChangeListener {
public:
    // The log is held by reference so that several listeners can write into one vector and the
    // order between them can be compared. It must outlive the listener.
    RecordingListener(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}

    void onFaceStyleChange(_card_image_style from, _card_image_style to) override { note("face", from, to); }
    void onBackStyleChange(_card_back_style from, _card_back_style to) override { note("back", from, to); }
    void onLayoutStyleChange(_card_layout_style from, _card_layout_style to) override {
        note("layout", from, to);
    }
    void onBackDropStyleChange(_back_drop_style from, _back_drop_style to) override {
        note("backdrop", from, to);
    }
    void onUXChange(TString* option, TString* value) override {
        // The comparison is of addresses, not of text: two strings that both read "Ux.ShowTime"
        // get no suffix, while one object passed twice does.
        _log.push_back(_name + " ux " + option->getCString() + " " + value->getCString() +
                       (option == value ? " same" : ""));
        // Calling an empty std::function throws, so the hook runs only while a test has set one.
        // It runs after the log entry is written.
        if (during) {
            during();
        }
    }

    std::function<void()> during;

private:
    void note(const char* what, int from, int to) {
        _log.push_back(_name + " " + what + " " + std::to_string(from) + " " + std::to_string(to));
        if (during) {
            during();
        }
    }

    std::string _name;
    std::vector<std::string>& _log;
};

// A card view of the size showing the card, built by the caller.
UICard* cardView(_rank rank, _suit suit, const Size& size = Size(97, 145)) {
    UICard* view = UICard::create(Card::create(rank, suit, 1));
    // The size matters because a missing rank glyph is drawn at the size of the view that asks for
    // it.
    view->setContentSize(size);
    return view;
}

engine::Texture2D* textureOf(const char* image) {
    // Relies on the cache answering the same texture for the same image name. Comparing a frame's
    // texture pointer with this result then shows which image file the frame was made from.
    return engine::TextureCache::getInstance()->addImage(image);
}

CardFaceStyleData* faceRecord(ThemeMgr* themes, int style) {
    // The key is the style's number, 0 to 3 for the four records. An entry of another type comes
    // back as null and not as a wrongly typed pointer.
    return dynamic_cast<CardFaceStyleData*>(themes->getFaceStyleMap()->objectForKey(style));
}

int placeholderCount(const TArray* glyphs) {
    int count = 0;
    for (engine::Ref* entry : *glyphs) {
        // A rank that has not been drawn yet holds the shared NULL_REF object, so comparing
        // pointers is enough. Thirteen placeholders mean nothing is drawn; twelve mean one glyph
        // is.
        count += entry == NULL_REF ? 1 : 0;
    }
    return count;
}

// Goes through three managers in turn: the rig's on an empty store, one built after values were
// stored, and one of the framework's own type. Each has to be dropped before the next, because
// constructing a second one throws.
TEST(ThemeMgrTest, AnEmptyStoreGivesTheDefaultsAndStoredValuesAreRead) {
    testing_support::ThemeTestRig<> rig;
    ThemeMgr* themes = rig.themes();
    EXPECT_EQ(ThemeMgr::getInstance(), themes);
    EXPECT_EQ(TThemeMgr::getInstance(), themes) << "the framework's accessor answers the game's manager";
    // Face and back default to 3, the last of their four records, while layout and backdrop
    // default to 0.
    EXPECT_EQ(themes->getCardFaceStyle(), 3);
    EXPECT_EQ(themes->getCardBackStyle(), 3);
    EXPECT_EQ(themes->getCardLayoutStyle(), 0);
    EXPECT_EQ(themes->getBackDropStyle(), 0);
    EXPECT_TRUE(themes->isUXLeftHanded() && themes->isUXShowScore() && themes->isUXShowTime());
    EXPECT_EQ(themes->getFaceStyleMap()->count(), 4);
    EXPECT_EQ(themes->getBackStyleMap()->count(), 4);
    EXPECT_EQ(themes->getBackDropStyleMap()->count(), 4);
    ASSERT_NE(themes->getThemeCacheData(), nullptr);
    EXPECT_EQ(themes->getThemeCacheData()->getSharedCardBackFrame(), nullptr);

    Settings* settings = rig.settings();
    // Written straight to the settings, not through the running manager, so the next manager can
    // have these values from the store alone. Each differs from the default checked above, which
    // makes a value that was not read visible.
    settings->setGameUXLeftHanded(false);
    settings->setGameUXShowScore(false);
    settings->setGameUXShowTime(false);
    settings->setCardFaceStyle(CardImageStyle2);
    settings->setCardBackStyle(CardBackStyle1);
    settings->setCardLayoutStyle(static_cast<_card_layout_style>(5));
    settings->setBackDropStyle(BackDropStyle3);
    testing_support::dropThemeSingleton();
    ThemeMgr::initSharedInstance();
    ThemeMgr* next = ThemeMgr::getInstance();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isUXLeftHanded() || next->isUXShowScore() || next->isUXShowTime());
    // The enum names count from 1 and their values from 0: CardImageStyle2 reads back as 1,
    // CardBackStyle1 as 0 and BackDropStyle3 as 2.
    EXPECT_EQ(next->getCardFaceStyle(), 1);
    EXPECT_EQ(next->getCardBackStyle(), 0);
    EXPECT_EQ(next->getCardLayoutStyle(), 5);
    EXPECT_EQ(next->getBackDropStyle(), 2);
    EXPECT_EQ(next->getFaceStyleMap()->count(), 0) << "the tables wait for postInit";

    LogCapture log;
    // Stays null when the constructor throws, since the assignment is then not reached. The check
    // after the handler therefore also fails if no exception came.
    ThemeMgr* secondManager = nullptr;
    try {
        secondManager = new ThemeMgr();
    } catch (TException* error) {
        EXPECT_STREQ(error->getMessage()->getCString(), "TThemeMgr instance already exists");
        // The exception travels as a pointer to a reference-counted object, so the handler has to
        // give up the reference itself.
        error->release();
    }
    EXPECT_EQ(secondManager, nullptr);

    // Only the framework's manager: the game's accessor answers null, with the assertion.
    testing_support::dropThemeSingleton();
    TThemeMgr::initSharedInstance();
    // Drops everything logged so far, so the assertion text found below can come only from the
    // getInstance call.
    log.clear();
    EXPECT_EQ(ThemeMgr::getInstance(), nullptr);
    EXPECT_TRUE(
        log.contains("Assert failed: ThemeMgr::getInstance() - the theme singleton is not the game's."));
}

// The parts build on each other: the table leaves the face at 1 and the back at 2, and the later
// calls count on those values to be real changes. Moving or reordering a part changes the numbers
// in the expected log.
TEST(ThemeMgrTest, EverySetterStoresTellsInOrderAndIgnoresTheCurrentValue) {
    testing_support::ThemeTestRig<> rig;
    ThemeMgr* themes = rig.themes();
    Settings* settings = rig.settings();
    std::vector<std::string> log;
    RecordingListener first("A", log);
    RecordingListener second("B", log);
    themes->addStyleChangeListener(&first);
    themes->addStyleChangeListener(&second);
    themes->addStyleChangeListener(&first);

    struct Case {
        const char* name;
        // Has to equal the rig's starting value for that setting, since the first call in the loop
        // is expected to do nothing. The next value has to differ from it.
        int current;
        int next;
        // Taking an int lets three flags and four enum types share one table; the flags use 1 and
        // 0.
        std::function<void(int)> set;
        // Reads the settings and not the manager, so a setter that changed just its own field
        // would fail here.
        std::function<int()> stored;
        std::string told; // what each listener hears
    };
    const std::vector<Case> cases = {
        {"left-handed", 1, 0, [&](int v) { themes->setUXLeftHanded(v != 0); },
         [&] { return int(settings->isGameUXLeftHanded()); }, "ux Ux.LeftHanded Ux.LeftHanded"},
        {"show score", 1, 0, [&](int v) { themes->setUXShowScore(v != 0); },
         [&] { return int(settings->isGameUXShowScore()); }, "ux Ux.ShowScore Ux.ShowScore"},
        {"show time", 1, 0, [&](int v) { themes->setUXShowTime(v != 0); },
         [&] { return int(settings->isGameUXShowTime()); }, "ux Ux.ShowTime Ux.ShowTime"},
        {"face", 3, 1, [&](int v) { themes->setCardFaceStyle(_card_image_style(v)); },
         [&] { return int(settings->getCardFaceStyle()); }, "face 3 1"},
        {"back", 3, 2, [&](int v) { themes->setCardBackStyle(_card_back_style(v)); },
         [&] { return int(settings->getCardBackStyle()); }, "back 3 2"},
        {"layout", 0, 7, [&](int v) { themes->setCardLayoutStyle(_card_layout_style(v)); },
         [&] { return int(settings->getCardLayoutStyle()); }, "layout 0 7"},
        {"backdrop", 0, 9, [&](int v) { themes->setBackDropStyle(_back_drop_style(v)); },
         [&] { return int(settings->getBackDropStyle()); }, "backdrop 0 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.set(c.current);
        EXPECT_TRUE(log.empty()) << "the current value tells nobody";
        EXPECT_EQ(c.stored(), c.current);
        c.set(c.next);
        EXPECT_EQ(c.stored(), c.next) << "any value reaches the settings";
        EXPECT_EQ(log, (std::vector<std::string>{"A " + c.told, "B " + c.told, "A " + c.told}))
            << "in the order added, a listener added twice told twice, both arguments distinct objects";
    }
    EXPECT_EQ(themes->getCardBackStyle(), 2);
    // There are four backdrop records, so 9 has none. The setter keeps it all the same, and a
    // missing record shows up only when the data is asked for.
    EXPECT_EQ(themes->getBackDropStyle(), 9) << "setters store any value";

    // The back frame is gone before the first listener hears of a back change.
    themes->getThemeCacheData()->setSharedCardBackFrame(
        SpriteFrame::createWithTexture(textureOf("card-back-bg-1.png"), engine::Rect(0, 0, 10, 10)));
    std::vector<bool> emptyWhenTold;
    first.during = [&] {
        emptyWhenTold.push_back(themes->getThemeCacheData()->getSharedCardBackFrame() == nullptr);
    };
    themes->setCardBackStyle(CardBackStyle1);
    // One entry for each of the two registrations of the first listener. A false in front would
    // mean a listener could still fetch the old back during its callback.
    EXPECT_EQ(emptyWhenTold, (std::vector<bool>{true, true}));
    first.during = nullptr;

    // Removal takes the first occurrence; a listener never added is ignored.
    RecordingListener stranger("C", log);
    themes->removeStyleChangeListener(&stranger);
    // The list A, B, A loses its leading A and becomes B, A, which is why B is told first from
    // here on.
    themes->removeStyleChangeListener(&first);
    log.clear();
    themes->setCardFaceStyle(CardImageStyle1);
    EXPECT_EQ(log, (std::vector<std::string>{"B face 1 0", "A face 1 0"}));
    // Takes out the remaining registration of the first listener. Both listeners are locals that
    // are destroyed before the rig, so the manager should hold neither by the end of the test.
    themes->removeStyleChangeListener(&first);
    themes->removeStyleChangeListener(&second);
    log.clear();
    themes->setCardFaceStyle(CardImageStyle2);
    EXPECT_TRUE(log.empty());
}

TEST(ThemeMgrTest, ImageSetsComeFromTheStyleTables) {
    testing_support::ThemeTestRig<> rig;
    ThemeMgr* themes = rig.themes();
    themes->setCardFaceStyle(CardImageStyle3);
    themes->setCardBackStyle(CardBackStyle2);

    UICard* jack = cardView(RankJack, SuitDiamonds);
    CardUIData* images = themes->getCardUIData(jack);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->getReferenceCount(), 1u) << "the caller's one reference, not autoreleased";
    CardFaceStyleData* face = faceRecord(themes, 2);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(images->getSuitCenterFrame(), nullptr);
    // The twelve court entries run jacks, queens, kings with four suits each, so the index is
    // (rank - 11) * 4 + suit - 1. The jack of diamonds, rank 11 and suit 3, gives 0 + 2 = 2.
    EXPECT_EQ(images->getSuitCenterFrame(), face->getSuitsCenterJQKSpecific()->getObjectAtIndex(2));
    // The check above shows that the frame is the table's own object; this one shows that the
    // table was filled from the right image.
    EXPECT_EQ(images->getSuitCenterFrame()->getTexture(), textureOf("card-jack-red-3.png"));
    // Corner images go by suit alone, at suit - 1. That is 2 for diamonds, the same number as the
    // court index just because the jacks come first.
    EXPECT_EQ(images->getSuitCornerFrame(), face->getSuitsCorner()->getObjectAtIndex(2));
    EXPECT_EQ(images->getSuitCornerFrame()->getTexture(), textureOf("card-diamonds-corner.png"));
    EXPECT_EQ(images->getFrontBgFrame()->getTexture(), textureOf("card-front-bg.png"));
    EXPECT_EQ(images->getBackBgFrame()->getTexture(), textureOf("card-back-bg-2.png"));
    // Rank glyphs sit at rank - 1, so the jack is at 10. Diamonds take the red array.
    EXPECT_EQ(images->getRankFrame(), face->getRanksRed()->getObjectAtIndex(10));
    images->release();

    // Every court image fills the entries of its colour; number cards show the suit in every style.
    for (int style = 0; style < 4; ++style) {
        themes->setCardFaceStyle(_card_image_style(style));
        // Style values count from 0 and the image names from 1, so style 2 uses
        // "card-king-black-3.png".
        const std::string set = std::to_string(style + 1);
        CardFaceStyleData* record = faceRecord(themes, style);
        ASSERT_EQ(record->getSuitsCenterJQKSpecific()->count(), 12);
        // Index 9 is the king of clubs: (13 - 11) * 4 + 2 - 1.
        EXPECT_EQ(
            static_cast<SpriteFrame*>(record->getSuitsCenterJQKSpecific()->getObjectAtIndex(9))->getTexture(),
            textureOf(("card-king-black-" + set + ".png").c_str()));
        // Index 7 is the queen of hearts: (12 - 11) * 4 + 4 - 1.
        EXPECT_EQ(
            static_cast<SpriteFrame*>(record->getSuitsCenterJQKSpecific()->getObjectAtIndex(7))->getTexture(),
            textureOf(("card-queen-red-" + set + ".png").c_str()));
        CardUIData* nine = themes->getCardUIData(cardView(RankNine, SuitClubs));
        EXPECT_EQ(nine->getSuitCenterFrame()->getTexture(), textureOf("card-clubs.png")) << style;
        nine->release();
    }

    // Backdrops: the image of the style and the tableau placeholder only.
    themes->setBackDropStyle(BackDropStyle4);
    BackDropStyleData* backDrop = themes->getBackDropData();
    ASSERT_NE(backDrop, nullptr);
    EXPECT_EQ(backDrop->getBackDrop()->getTexture(), textureOf("backdrop-4.png"));
    EXPECT_EQ(backDrop->getPlaceholderTableAux()->getTexture(), textureOf("placeholder.png"));
    EXPECT_EQ(backDrop->getPlaceholderFoundation(), nullptr);
    EXPECT_EQ(backDrop->getPlaceholderStock(), nullptr);
    EXPECT_FALSE(backDrop->isPattern());
}

// A bad rank or suit leaves just its own frames null, while an unknown face or back style leaves
// the whole record empty, even frames that the other style could have given. In each case the
// caller gets a record that it must release.
TEST(ThemeMgrTest, StylesAndCardsOutsideTheTablesGiveWhatCanBeFound) {
    testing_support::ThemeTestRig<> rig;
    ThemeMgr* themes = rig.themes();
    struct Case {
        const char* name;
        int faceStyle;
        int backStyle;
        int rank;
        int suit;
        // Covers the centre and the corner frame together, as the last flag does for front and
        // back.
        bool suitFrames;
        bool rankFrame;
        bool backgrounds;
    };
    // The bad values lie directly beside the valid ranges: 0 to 3 for styles, 1 to 13 for ranks, 1
    // to 4 for suits. A king of suit 5 would give the court index (13 - 11) * 4 + 5 - 1 = 12, one
    // past the last entry. A bad suit still gets a rank glyph.
    const Case cases[] = {
        {"known card", 3, 3, 5, 1, true, true, true},
        {"face style 4", 4, 3, 5, 1, false, false, false},
        {"back style -1", 3, -1, 5, 1, false, false, false},
        {"rank 14", 3, 3, 14, 3, true, false, true},
        {"rank 0", 3, 3, 0, 3, true, false, true},
        {"suit 0", 3, 3, 5, 0, false, true, true},
        {"suit 5 of a king", 3, 3, 13, 5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        themes->setCardFaceStyle(_card_image_style(c.faceStyle));
        themes->setCardBackStyle(_card_back_style(c.backStyle));
        // A new capture for each case keeps the count to this one call.
        LogCapture log;
        CardUIData* images = themes->getCardUIData(cardView(_rank(c.rank), _suit(c.suit)));
        ASSERT_NE(images, nullptr);
        const bool known = c.suitFrames && c.rankFrame && c.backgrounds;
        EXPECT_EQ(log.count(kCardUIDataError), known ? 0 : 1);
        EXPECT_EQ(images->getSuitCenterFrame() != nullptr, c.suitFrames);
        EXPECT_EQ(images->getSuitCornerFrame() != nullptr, c.suitFrames);
        EXPECT_EQ(images->getRankFrame() != nullptr, c.rankFrame);
        EXPECT_EQ(images->getFrontBgFrame() != nullptr, c.backgrounds);
        EXPECT_EQ(images->getBackBgFrame() != nullptr, c.backgrounds);
        images->release();
    }
    // 4 is one past the last backdrop. Where getCardUIData returns an empty record, this lookup
    // returns null, so its callers have to check.
    themes->setBackDropStyle(static_cast<_back_drop_style>(4));
    EXPECT_EQ(themes->getBackDropData(), nullptr);

    LogCapture log;
    CardUIData* none = themes->getCardUIData(nullptr);
    EXPECT_EQ(log.count(kCardUIDataError), 1);
    EXPECT_EQ(none->getFrontBgFrame(), nullptr);
    none->release();
    // The test held the sole reference, so the release destroyed the record at once and the
    // message is already in the log.
    EXPECT_TRUE(log.contains("CardUIData is being deallocated..."));
}

TEST(ThemeMgrTest, RankGlyphsAreDrawnOncePerStyleColourAndRankUntilCleared) {
    testing_support::ThemeTestRig<CountingThemeMgr> rig;
    CountingThemeMgr* themes = rig.themes();

    const std::pair<int, const char*> texts[] = {{1, "A"},  {7, "7"},  {10, "="},
                                                 {11, "J"}, {12, "Q"}, {13, "K"}};
    for (const auto& [rank, text] : texts) {
        // Ten answers "=" and not its digits, so the text can't be taken as the printed rank
        // number. The ace and the court cards answer letters, and 7 answers itself.
        EXPECT_STREQ(themes->getRankStr(_rank(rank))->getCString(), text) << rank;
    }

    // A zero size falls back to 200 by 300, so a view that has no size yet still gets a usable
    // frame.
    SpriteFrame* zero = themes->createRankFrame(RankAce, false, Size::ZERO);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getRectInPixels().size, Size(200, 300));
    // Fractions are cut off, not rounded: 97.8 by 145.9 gives 97 by 145, where rounding would give
    // 98 by 146.
    SpriteFrame* truncated = themes->createRankFrame(RankAce, true, Size(97.8f, 145.9f));
    EXPECT_EQ(truncated->getRectInPixels().size, Size(97, 145));
    // The two direct calls above were counted as well and would spoil the comparison below.
    themes->drawn.clear();

    CardUIData* queen = themes->getCardUIData(cardView(RankQueen, SuitHearts));
    CardUIData* again = themes->getCardUIData(cardView(RankQueen, SuitDiamonds));
    EXPECT_EQ(themes->drawn, std::vector<std::string>{"12r"}) << "one glyph for both red queens";
    EXPECT_EQ(queen->getRankFrame(), again->getRankFrame());
    queen->release();
    again->release();

    // Clearing reaches all four styles, not just the one in force. It puts placeholders in place
    // of the glyphs and keeps each array at 13 entries, so rank - 1 stays a valid index.
    themes->clearCachedRankFrames();
    for (int style = 0; style < 4; ++style) {
        CardFaceStyleData* face = faceRecord(themes, style);
        EXPECT_EQ(face->getRanksBlack()->count(), 13);
        EXPECT_EQ(face->getRanksRed()->count(), 13);
        EXPECT_EQ(placeholderCount(face->getRanksBlack()), 13) << style;
        EXPECT_EQ(placeholderCount(face->getRanksRed()), 13) << style;
    }
    themes->drawn.clear();
    // The record is released straight away, as the call is made for the drawing it causes. The
    // glyph outlives it because the style table keeps it.
    themes->getCardUIData(cardView(RankQueen, SuitHearts, Size(134, 201)))->release();
    EXPECT_EQ(themes->drawn, std::vector<std::string>{"12r"});
    // Record 3 belongs to the style in force, the default of an empty store.
    CardFaceStyleData* face = faceRecord(themes, 3);
    EXPECT_EQ(placeholderCount(face->getRanksRed()), 12);
    // The queen has rank 12 and so sits at index 11.
    EXPECT_NE(face->getRanksRed()->getObjectAtIndex(11), NULL_REF);
    EXPECT_EQ(static_cast<SpriteFrame*>(face->getRanksRed()->getObjectAtIndex(11))->getRectInPixels().size,
              Size(134, 201))
        << "drawn at the size of the card that asked";
    EXPECT_EQ(placeholderCount(face->getRanksBlack()), 13);
}

// Thirteen ranks in two colours make 26 glyphs for 104 cards, so each glyph serves four of them.
TEST(ThemeMgrTest, ADealOfOneFaceStyleDrawsEachGlyphOnceAndOneBack) {
    testing_support::ThemeTestRig<CountingThemeMgr> rig;
    CountingThemeMgr* themes = rig.themes();
    CardDeck* deck = CardDeck::create(true, DifficultyLevelFourSuits);
    ASSERT_EQ(deck->count(), 104);
    std::vector<UICard*> views;
    for (int i = 0; i < deck->count(); ++i) {
        Card* card = deck->getCard(i);
        card->setFaceUp(i % 2 == 0);
        UICard* view = UICard::create(card);
        // Has to come before updateCard, which may draw a glyph at the size the view has at that
        // moment.
        view->setContentSize(Size(97, 145));
        view->updateCard(false, false);
        views.push_back(view);
    }
    EXPECT_EQ(themes->drawn.size(), 26u);
    // The set drops repeats. 26 entries in all and 26 different ones together show that no glyph
    // was drawn twice.
    EXPECT_EQ(std::set<std::string>(themes->drawn.begin(), themes->drawn.end()).size(), 26u);
    SpriteFrame* back = themes->getThemeCacheData()->getSharedCardBackFrame();
    ASSERT_NE(back, nullptr);
    for (UICard* view : views) {
        // Face-up views are expected to have a back sprite too, not just the half that lies face
        // down.
        ASSERT_NE(view->getBackSprite(), nullptr);
        EXPECT_EQ(view->getBackSprite()->getTexture(), back->getTexture());
    }
}

// Builds the manager by hand instead of using the theme rig, so that both queues can be fresh and
// without a view when setupForNewStart runs.
TEST(ThemeMgrTest, TheAlertQueuesAreSetUpAtStart) {
    testing_support::ViewTestRig views;
    testing_support::dropThemeSingleton();
    auto* themes = new ThemeMgr();
    TMainAlert* mainAlert = testing_support::freshSingleton<TMainAlert>();
    TQuickAlert* quickAlert = testing_support::freshSingleton<TQuickAlert>();
    // Setup keeps a view that a queue already has, so a leftover one would make the view checks
    // below say nothing about setup.
    ASSERT_EQ(mainAlert->getAlertUI(), nullptr);
    themes->setupForNewStart();

    struct Expected {
        const char* name;
        TAlert* alert;
        engine::Color3B background;
        int backgroundOpacity;
        TAlertAnimation animation;
        TAlertPosition position;
        TAlertCloseMode closeMode;
        bool dispatchOutside;
        float fontSize;
    };
    // Font sizes are scaled and then cut to whole numbers. With a factor of 1.5, 45 gives 67.5 and
    // so 67, while 30 gives 45.
    const float scale = getScaleFactor();
    // The main queue closes on a timeout or a tap outside and does not dispatch outside touches.
    // The quick queue closes on a timeout alone and does dispatch them. One animation value serves
    // both showing and hiding.
    const Expected queues[] = {
        {"main", mainAlert, engine::Color3B(0, 0, 0), 0, TAlertAnimationNone, TAlertPositionCenter,
         TAlertCloseModeTimeoutOrTapOutside, false, float(int(45 * scale))},
        {"quick", quickAlert, engine::Color3B(50, 50, 50), 150, TAlertAnimationVerticalStretch,
         TAlertPositionTop, TAlertCloseModeTimeout, true, float(int(30 * scale))},
    };
    for (const Expected& q : queues) {
        SCOPED_TRACE(q.name);
        TAlertUI* view = q.alert->getAlertUI();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->getBgNode(), nullptr);
        EXPECT_EQ(view->getBgNode()->getColor(), q.background);
        EXPECT_EQ(view->getBgNode()->getOpacity(), q.backgroundOpacity);
        EXPECT_EQ(q.alert->getAnimationIn(), q.animation);
        EXPECT_EQ(q.alert->getAnimationOut(), q.animation);
        TAlertSettings* settings = q.alert->getDefaultSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isDiscardSameTagAlerts());
        EXPECT_EQ(settings->getAnchorPosition(), q.position);
        EXPECT_EQ(settings->getCloseMode(), q.closeMode);
        EXPECT_EQ(settings->isDispatchOutsideTouches(), q.dispatchOutside);
        EXPECT_EQ(settings->getAvailableDisplaySize(), Size::ZERO);
        EXPECT_STREQ(settings->getFontName()->getCString(), "SegoeUI.ttf");
        EXPECT_EQ(settings->getFontSize(), q.fontSize);
        EXPECT_EQ(settings->getFontColor(), engine::Color4B(255, 255, 255, 255));
        // The framework's defaults stay where nothing else is set.
        EXPECT_FLOAT_EQ(settings->getShowingDuration(), 4.0f);
        EXPECT_EQ(settings->getPriority(), 5);
    }

    // A view a queue already has is kept; the settings record is new each time.
    TAlertUI* mainView = mainAlert->getAlertUI();
    TAlertSettings* mainSettings = mainAlert->getDefaultSettings();
    // Keeps the old record alive past its replacement. If it were freed, the new one could be
    // given the same address and the comparison below would fail for no reason.
    mainSettings->retain();
    themes->setupAlertUIForNewStart();
    EXPECT_EQ(mainAlert->getAlertUI(), mainView);
    EXPECT_NE(mainAlert->getDefaultSettings(), mainSettings);
    mainSettings->release();

    mainAlert->release();
    quickAlert->release();
    // Takes in whatever is logged while the manager and the pooled objects are destroyed.
    LogCapture quiet;
    themes->release();
    // Drains the pool while the capture and the view rig still exist, so pooled objects don't
    // outlive them.
    engine::AutoreleasePool::getCurrent().drain();
}

TEST(ThemeMgrTest, TheCacheRecordSaysGoodbyeWithItsTrailingBlank) {
    LogCapture log;
    ThemeCacheData* cache = ThemeCacheData::create();
    // This reference carries the record past the drain, which takes away the pool's own. The
    // release that follows is then the last one and destroys it while the log is capturing.
    cache->retain();
    engine::AutoreleasePool::getCurrent().drain();
    cache->release();
    // Searches for a whole equal line, so the message without its final blank would not match.
    EXPECT_TRUE(std::find(log.lines().begin(), log.lines().end(),
                          "ThemeCacheData is being deallocated... ") != log.lines().end());
}

} // namespace
