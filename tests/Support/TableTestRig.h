#pragma once

// A card table for the tests of piles, areas and the moving controller: a running scene at the portrait
// size 1080 × 1920 on a 5-inch screen, settings on a temporary store, the game's theme manager, the
// portrait layout record of that screen (card 97 × 145, close gap 21, open gap 62, arrow row 43.5) and a
// play view holding one test area of a chosen type. Header-only: the support library does not link the
// game.

#include "Classes/CommonScene/MainLayoutSettings.h"
#include "Classes/GameLayer/CardAreaView.h"
#include "Classes/GameLayer/GamePlayView.h"
#include "Classes/GameLayer/ThemeMgr.h"
#include "Classes/GameLayer/UICard.h"
#include "Classes/GameLayer/UIPile.h"
#include "Classes/GameModel/AreaCards.h"
#include "Classes/GameModel/Card.h"
#include "Classes/GameModel/CardList.h"
#include "Classes/GameModel/Settings.h"
#include "Engine/Platform/Bridge/JavaClassRegistry.h"
#include "Engine/Scene/UI/Layout.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TNativeService.h"
#include "Quillkit/Base/TSysUtils.h"
#include "Quillkit/Components/TButton.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryStore.h"
#include "Support/ThemeTestRig.h"
#include "Support/ViewTestRig.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// An area that only holds its piles and answers the type it was given.
class TestAreaView : public vexlo::CardAreaView {
public:
    static TestAreaView* create(int32_t areaType, const engine::Size& size) {
        auto* area = new TestAreaView(areaType);
        area->init();
        area->setContentSize(size);
        area->autorelease();
        return area;
    }
    int32_t getAreaType() const override { return _areaType; }
    // Nothing can be dropped on a test area.
    bool doesPileAcceptCards(vexlo::UIPile* /*pile*/, vexlo::TArray* /*cards*/) const override {
        return false;
    }
    // Piles read the type at their next relayout.
    void setAreaType(int32_t areaType) { _areaType = areaType; }

    // A new pile of the area, a child and in the pile list, with its arrow button attached as the tableau
    // attaches it.
    vexlo::UIPile* addPile(vexlo::_pile_layout_direction direction, vexlo::_pile_layout_alignment alignment) {
        vexlo::UIPile* pile = vexlo::UIPile::create(nullptr, direction, alignment);
        pile->setPileId(static_cast<uint16_t>(_uiPiles->count() + 1));
        _uiPiles->addObject(pile);
        addChild(pile);
        if (vexlo::TButton* button = pile->getNavButton(); button && !button->getParent()) {
            addChild(button);
        }
        return pile;
    }

    // Takes the pile out of the area; it goes when nothing else holds it.
    void removePile(vexlo::UIPile* pile) {
        pile->retain();
        removeChild(pile, true);
        _uiPiles->removeObject(pile);
        pile->release();
    }

private:
    explicit TestAreaView(int32_t areaType) : _areaType(areaType) {}

    int32_t _areaType;
};

// One card of a test column: rank, suit, face.
struct CardSpec {
    int rank;
    vexlo::_suit suit;
    bool faceUp;
};

inline CardSpec up(int rank, vexlo::_suit suit) {
    return CardSpec{rank, suit, true};
}
inline CardSpec down(int rank, vexlo::_suit suit = vexlo::SuitSpades) {
    return CardSpec{rank, suit, false};
}

// Appends the cards to the model pile, bottom first, numbered from `nextId` on; `nextId` ends past the
// last of them.
inline void addCards(vexlo::CardList* pile, const std::vector<CardSpec>& specs, uint16_t& nextId) {
    for (const CardSpec& spec : specs) {
        vexlo::Card* card = vexlo::Card::create(static_cast<vexlo::_rank>(spec.rank), spec.suit, nextId++);
        card->setFaceUp(spec.faceUp);
        pile->add(card);
    }
}

// A new model list of the cards, bottom first, numbered from `firstId`.
inline vexlo::CardList* cardList(const std::vector<CardSpec>& specs, uint16_t firstId = 1) {
    vexlo::CardList* list = vexlo::CardList::create(true);
    addCards(list, specs, firstId);
    return list;
}

// The area's piles, from its first, show new lists of the cards; the identifiers run on from 1 across the
// piles.
inline void showColumns(vexlo::CardAreaView* area, const std::vector<std::vector<CardSpec>>& columns) {
    uint16_t id = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        vexlo::CardList* cards = vexlo::CardList::create(true);
        addCards(cards, columns[i], id);
        area->getUIPile(static_cast<int>(i))->setCards(cards);
    }
}

// `closed` face-down cards under `open` face-up ones whose suits alternate, so that only the top card
// forms a run.
inline vexlo::CardList* brokenColumn(int closed, int open) {
    vexlo::CardList* list = vexlo::CardList::create(true);
    uint16_t id = 1;
    for (int i = 0; i < closed + open; ++i) {
        const vexlo::_suit suit = i % 2 == 0 ? vexlo::SuitSpades : vexlo::SuitHearts;
        vexlo::Card* card = vexlo::Card::create(static_cast<vexlo::_rank>(13 - i % 13), suit, id++);
        card->setFaceUp(i >= closed);
        list->add(card);
    }
    return list;
}

// "5H 6H 7H": rank and suit letter of the views' model cards, in array order.
inline std::string describe(const vexlo::TArray* views) {
    static const char* const suits = "?SCDH";
    std::string text;
    if (!views) {
        return "(null)";
    }
    for (engine::Ref* object : *views) {
        const vexlo::Card* card = static_cast<vexlo::UICard*>(object)->getCard();
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(card->getRank()) + suits[card->getSuit() <= 4 ? card->getSuit() : 0];
    }
    return text;
}

// Constructed before the view rig and gone after it, so that it hears the table's last lines too.
struct TableLog {
    LogCapture log;
};

class TableTestRig : private TableLog, public ViewTestRig {
public:
    static constexpr float kCardWidth = 97.0f;
    static constexpr float kCardHeight = 145.0f;
    static constexpr int kCloseGap = 21;
    static constexpr int kOpenGap = 62;
    static constexpr float kNavHeight = 43.5f;
    static constexpr float kColumnGap = 9.0f;
    // The tableau area of the portrait play screen.
    static constexpr float kTableauWidth = 10 * kCardWidth + 9 * kColumnGap;
    static constexpr float kTableauHeight = 1630.0f;

    // `makePlayView` makes the play view once the theme and the layout record are set up: the game's, or a
    // test's subclass of it.
    explicit TableTestRig(
        int32_t areaType = vexlo::AreaTypeTableau,
        const engine::Size& areaSize = engine::Size(kTableauWidth, kTableauHeight),
        const std::function<vexlo::GamePlayView*()>& makePlayView = vexlo::GamePlayView::create)
        : ViewTestRig(kScreen) {
        dropThemeSingleton();
        dropSettingsSingleton();
        vexlo::Settings::initSharedInstance();
        {
            LogCapture quiet; // the theme manager's start-up lines
            vexlo::ThemeMgr::initSharedInstance();
            vexlo::ThemeMgr::getInstance()->postInit();
        }
        installScreen();
        resetLayoutRecords();
        vexlo::layoutForSize(kScreen, vexlo::TSysUtils::getRectSizeInInches(kScreen), 1.0f, true);
        _playView = makePlayView();
        _playView->setContentSize(kScreen);
        // The play view is anchored at its centre: its box covers the screen.
        _playView->setPosition(engine::Vec2(kScreen.width / 2.0f, kScreen.height / 2.0f));
        scene()->addChild(_playView);
        _area = TestAreaView::create(areaType, areaSize);
        _area->setAnchorPoint(engine::Vec2::ZERO);
        _area->setPosition(engine::Vec2(14.0f, 100.0f));
        _playView->addChild(_area);
    }
    ~TableTestRig() {
        _playView->removeFromParentAndCleanup(true);
        _playView = nullptr;
        _area = nullptr;
        engine::AutoreleasePool::getCurrent().drain();
        dropThemeSingleton();
        dropSettingsSingleton();
        engine::AutoreleasePool::getCurrent().drain();
        resetLayoutRecords();
        removeScreen();
    }

    // Both records back to their constructor values, the portrait one current, as before any layout.
    static void resetLayoutRecords() {
        vexlo::portraitLayoutSettings = vexlo::_main_layout_settings();
        vexlo::landscapeLayoutSettings = vexlo::_main_layout_settings();
        vexlo::currentLayoutSettings = &vexlo::portraitLayoutSettings;
    }

    // Every line the table writes while the rig lives (card views log their builds and deallocations).
    LogCapture& log() { return TableLog::log; }
    vexlo::GamePlayView* playView() const { return _playView; }
    TestAreaView* area() const { return _area; }

    // Column `index` of the tableau as its area lays it out: hanging from the area's top, as wide as a
    // card, the arrow row left free, with the record's gaps; then the cards.
    vexlo::UIPile* addColumn(int index, vexlo::CardList* cards = nullptr) {
        vexlo::UIPile* pile =
            _area->addPile(vexlo::PileLayoutDirectionVertical, vexlo::PileLayoutAlignmentTop);
        const float height = _area->getContentSize().height;
        pile->setContentSize(engine::Size(kCardWidth, height - kNavHeight));
        pile->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        pile->setPosition(engine::Vec2((index + 0.5f) * kCardWidth + index * kColumnGap, height));
        pile->setOpenCardsGap(kOpenGap);
        pile->setCloseCardsGap(kCloseGap);
        pile->setFirstOpenCardGap(kOpenGap);
        pile->updatePile();
        if (cards) {
            pile->setCards(cards);
        }
        return pile;
    }

    // A horizontal pile of a card's size at the area's origin.
    vexlo::UIPile* addRowPile(vexlo::_pile_layout_alignment alignment, const engine::Size& size,
                              vexlo::CardList* cards = nullptr) {
        vexlo::UIPile* pile = _area->addPile(vexlo::PileLayoutDirectionHorizontal, alignment);
        pile->setContentSize(size);
        pile->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        if (cards) {
            pile->setCards(cards);
        }
        return pile;
    }

    // A container point of the pile in world space (the view is where the cards live).
    static engine::Vec2 worldOf(const vexlo::UIPile* pile, const engine::Vec2& containerPoint) {
        return pile->getInnerContainer()->convertToWorldSpace(containerPoint);
    }
    // The world point at the given height below the top edge of the card view, across its middle.
    static engine::Vec2 belowTopOf(const vexlo::UICard* view, float depth) {
        const engine::Size& size = view->getContentSize();
        return view->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height - depth));
    }

private:
    static constexpr const char* kSystemUtil = "com/quillkit/util/SystemUtil";
    static constexpr engine::Size kScreen = engine::Size(1080.0f, 1920.0f);

    // The device answers through the bridge: a 1080 × 1920 screen of 5 inches.
    static void installScreen() {
        engine::JavaClassRegistry& registry = engine::JavaClassRegistry::getInstance();
        registry.registerStaticMethod(kSystemUtil, "getScreenSize", "()[I", [](engine::JavaValues&) {
            return engine::JavaValue::ofIntArray({int(kScreen.width), int(kScreen.height)});
        });
        registry.registerStaticMethod(kSystemUtil, "getScreenSizeInInches", "()D",
                                      [](engine::JavaValues&) { return engine::JavaValue::ofDouble(5.0); });
        LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }
    static void removeScreen() {
        engine::JavaClassRegistry::getInstance().removeClass(kSystemUtil);
        LogCapture quiet;
        vexlo::TNativeService::getInstance()->init();
    }

    vexlo::GamePlayView* _playView = nullptr; // the scene holds it
    TestAreaView* _area = nullptr;            // the play view holds it
    TemporaryStore _store;
};

} // namespace testing_support
