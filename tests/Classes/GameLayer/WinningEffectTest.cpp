/*
 * Drives the end-of-match effect through its public calls and checks numbers, log lines and layer
 * contents. Two stages are covered: the fade that leads to the continuation, reached from the
 * table or the manager, and the card-jump show, in which foundation cards fly off along parabolas
 * and stamp a trail. The fixtures build on one another: the first starts a match in the rig, the
 * second fills the foundation and holds its own effect. Chance is pinned by scoped sources, so a
 * test can ask for a given direction, rise or speed and then compute the flight itself. Many tests
 * freeze the current card, put it at a chosen point, call initJump() and read the resulting curve,
 * so that order matters throughout.
 */
#include "Classes/GameLayer/WinningEffect.h"

#include "Classes/CommonScene/HUDLayer.h"
#include "Classes/CommonScene/MainLayer.h"
#include "Classes/Dialogs/GameCompleteDialog.h"
#include "Classes/GameLayer/CardJumpAction.h"
#include "Engine/Base/Random.h"
#include "Engine/Base/RetainedPtr.h"
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Sprite.h"
#include "Quillkit/Model/RenderingMetrics.h"
#include "Support/FixedRandomSequence.h"
#include "Support/GLTestContext.h"
#include "Support/MatchTestRig.h"
#include "Support/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using testing_support::MatchTestRig;

TEST(SolveParabolaEquationTest, PassesThroughTheVertexThePointAndItsMirror) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // The vertex comes first, then the point. The drop of 4 over a distance of 2 gives a = −4 / 2²
    // = −1; with the vertex at x = 0, b vanishes and c is the vertex height.
    vexlo::SolveParabolaEquation(engine::Vec2(0.0f, 10.0f), engine::Vec2(2.0f, 6.0f), a, b, c);
    EXPECT_FLOAT_EQ(a, -1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c, 10.0f);

    // Off the origin: y = 2(x − 3)² + 1 through (3, 1) and (5, 9), and its mirror (1, 9).
    vexlo::SolveParabolaEquation(engine::Vec2(3.0f, 1.0f), engine::Vec2(5.0f, 9.0f), a, b, c);
    // Expanding 2(x − 3)² + 1 gives 2x² − 12x + 19, so the three coefficients can be read off; at
    // the mirror x = 1 that is 2 − 12 + 19 = 9.
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, -12.0f);
    EXPECT_FLOAT_EQ(c, 19.0f);
    EXPECT_NEAR(a * 1.0f + b * 1.0f + c, 9.0f, 1e-4f);
}

class WinningEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        _rig.startMatch();
        ASSERT_NE(_rig.table(), nullptr);
        ASSERT_NE(_rig.root()->getHUDLayer(), nullptr);
    }

    // The cast yields null both for no dialog and for a dialog of another type, so a null here
    // means just that the game-complete dialog is not the current one.
    vexlo::GameCompleteDialog* completeDialog() {
        return dynamic_cast<vexlo::GameCompleteDialog*>(_rig.manager()->getCurrentDialog());
    }

    MatchTestRig _rig;
};

TEST_F(WinningEffectTest, AWinFadesTheOverlayHidesTheTableAndThenRunsTheContinuationOnce) {
    // The continuation counts its runs and also notes whether the button bar was already animating
    // when it was called. That order can't be read afterwards, so it has to be sampled inside the
    // callback.
    int continued = 0;
    bool barBackFirst = false;
    vexlo::MainLayer* mainLayer = _rig.root()->getMainLayer();
    ASSERT_NE(mainLayer, nullptr);
    vexlo::GamePlayView* table = _rig.table();
    table->startGameWinningEffect([&]() {
        ++continued;
        barBackFirst =
            mainLayer->getButtonBar() && mainLayer->getButtonBar()->getNumberOfRunningActions() > 0;
    });

    // No frame has run yet: the effect reports itself ended and done within the start call, while
    // the fade still lies ahead. isDone() therefore does not mean that the continuation has run.
    EXPECT_TRUE(_rig.log().contains("Winning effect ended (auto)!"));
    EXPECT_EQ(_rig.log().count("Finish winning effect"), 1);
    vexlo::WinningEffect* effect = table->getWinningEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isDone());
    engine::Sprite* trail = effect->getTrailSprite();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), _rig.root()->getHUDLayer());
    // The render target's rows run bottom-up in GL, so the sprite that shows it has to be flipped
    // to appear upright.
    EXPECT_TRUE(trail->isFlippedY());
    EXPECT_EQ(trail->getContentSize().width, _rig.root()->getContentSize().width);

    // A second start while the effect exists is ignored.
    table->startGameWinningEffect([&]() { continued += 100; });
    // The rejected continuation would add 100, so if it were kept the checks for 0 and 1 further
    // down would fail with a telling number.
    EXPECT_EQ(table->getWinningEffect(), effect);

    _rig.run(0.1f, 5);
    // Half a second in, the overlay is part way through its fade and the table still shows beneath
    // it.
    EXPECT_LT(trail->getOpacity(), 255);
    EXPECT_GT(trail->getOpacity(), 0);
    EXPECT_TRUE(table->isVisible());
    // A tap during the fade drops the effect, yet neither shortens the fade nor runs the continuation.
    trail->retain();
    EXPECT_TRUE(table->processUserTap(engine::Vec2(500.0f, 500.0f)));
    EXPECT_EQ(table->getWinningEffect(), nullptr);
    EXPECT_EQ(continued, 0);
    // This brings the fade to 0.9 s, still short of its end; the next two steps reach 1.1 s. The
    // continuation must fall between those two moments, tap or no tap.
    _rig.run(0.1f, 4);
    EXPECT_EQ(continued, 0);
    EXPECT_NE(trail->getParent(), nullptr);

    _rig.run(0.1f, 2);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(barBackFirst);
    // The reference retained before the tap keeps this pointer readable after the layer has let
    // the sprite go; the release below balances it.
    EXPECT_EQ(trail->getParent(), nullptr);
    EXPECT_FALSE(table->isVisible());
    trail->release();
    // Two more seconds give a late or repeated continuation the time to show itself.
    _rig.run(0.5f, 4);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(_rig.log().count("Finish winning effect"), 1);
}

// The table holds its effect; an effect that has ended must hold nothing of the table back, or a won
// match's whole play screen outlives it.
TEST_F(WinningEffectTest, AnEndedEffectLetsGoOfTheTableAndTheRootLayer) {
    vexlo::GamePlayView* table = _rig.table();
    vexlo::RootLayer* root = _rig.root();
    // Both counts are taken before the start, so a reference still held by the effect or by one of
    // its actions shows up as a surplus at the end.
    const unsigned tableReferences = table->getReferenceCount();
    const unsigned rootReferences = root->getReferenceCount();
    int continued = 0;
    table->startGameWinningEffect([&]() { ++continued; });
    vexlo::WinningEffect* effect = table->getWinningEffect();
    ASSERT_NE(effect, nullptr);
    _rig.run(0.1f, 12);
    EXPECT_EQ(continued, 1);
    // The effect must still be alive here. Were it already destroyed, equal counts would prove
    // nothing about what an ended effect holds on to.
    EXPECT_EQ(table->getWinningEffect(), effect);
    EXPECT_EQ(table->getReferenceCount(), tableReferences);
    EXPECT_EQ(root->getReferenceCount(), rootReferences);
}

TEST_F(WinningEffectTest, AWonMatchReachesTheGameCompleteDialogAfterTheEffect) {
    _rig.manager()->setDifficultyLevel(vexlo::DifficultyLevelTwoSuits);
    _rig.manager()->onGameComplete();
    EXPECT_TRUE(_rig.log().contains("Winning effect ended (auto)!"));
    EXPECT_FALSE(_rig.log().contains("show game complete dialog"));
    EXPECT_EQ(completeDialog(), nullptr);
    // The dialog is absent at 0.9 s and present at 1.1 s, the same window in which the
    // continuation of a directly started effect runs.
    _rig.run(0.1f, 9);
    EXPECT_EQ(completeDialog(), nullptr);
    _rig.run(0.1f, 2);
    EXPECT_TRUE(_rig.log().contains("show game complete dialog"));
    EXPECT_NE(completeDialog(), nullptr);
    EXPECT_FALSE(_rig.table()->isVisible());
}

// While in scope, engine::random01 answers one value (or a seeded sequence) instead of chance.
class Random01Scope {
public:
    // The float overload pins one value: 0.5 is the middle of a range, and a value just below one
    // its upper end. An int argument would be ambiguous between the two constructors, hence the f
    // and u suffixes and the uint32_t seeds.
    explicit Random01Scope(float value) {
        _previous = engine::setRandom01Source([value] { return value; });
    }
    // The source steps a 32-bit state that wraps on overflow. Its top 24 bits are divided by 2²⁴,
    // which a float holds exactly, so the largest result is 16777215 / 16777216 and one itself is
    // never returned.
    explicit Random01Scope(uint32_t seed) : _state(seed) {
        _previous = engine::setRandom01Source([this] {
            _state = _state * 1664525u + 1013904223u;
            return static_cast<float>(_state >> 8) / 16777216.0f;
        });
    }
    // Puts back whatever source was active before, so nested scopes unwind correctly as long as
    // they end in reverse order.
    ~Random01Scope() { engine::setRandom01Source(std::move(_previous)); }
    // The seeded source captures this, and a copy would also restore the previous source a second
    // time; the scope therefore stays where it was built.
    Random01Scope(const Random01Scope&) = delete;
    Random01Scope& operator=(const Random01Scope&) = delete;

private:
    uint32_t _state = 0;
    engine::Random01Source _previous;
};

// A 32-bit sequence of a seed, for TRandom.
std::vector<uint32_t> seededDraws(uint32_t seed, int count) {
    // The state is stepped before it is stored, so the seed itself is not among the draws: seed 0
    // with a count of 2 gives 1 and then 22695478. Unsigned overflow wraps, which keeps the
    // sequence the same on each platform.
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        seed = seed * 22695477u + 1u;
        draws.push_back(seed);
    }
    return draws;
}

int recoilSounds(const testing_support::RecordingAudioEngine& audio) {
    return static_cast<int>(
        std::count_if(audio.calls().begin(), audio.calls().end(), [](const std::string& call) {
            // rfind with position 0 can match at the very start alone, which makes it a prefix
            // test. The trailing space keeps longer file names from counting.
            return call.rfind("playEffect CardRecoil.mp3 ", 0) == 0;
        }));
}

bool finite(const engine::Vec2& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The card-jump show on a table whose foundation holds all eight runs.
class CardJumpShowTest : public WinningEffectTest {
protected:
    // The foundation is filled before the effect is created, and the effect is made directly
    // instead of through the table's start call, so each test decides when the show begins. Its
    // continuation merely counts into _finished.
    void SetUp() override {
        WinningEffectTest::SetUp();
        _rig.table()->completeToFullFoundation();
        _effect = vexlo::WinningEffect::create(_rig.table(), [this] { ++_finished; });
        _effect->retain();
    }
    // Stopping comes before the release, as a test may leave a card in flight. Stopping an effect
    // that has already ended is harmless: it neither finishes nor continues again.
    void TearDown() override {
        _effect->stop();
        _effect->release();
    }

    // The show started with fixed chance, its first card then placed at a point of the root layer for
    // the next flight.
    vexlo::UICard* startShowWithCardAt(const engine::Vec2& point) {
        {
            // The fixed chance covers the start alone. The block ends before the card is handed
            // back, so the caller's own scopes govern the next initJump().
            testing_support::FixedRandomSequence draws({0, 8, 2});
            Random01Scope middle(0.5f);
            _effect->startCardJumpShow();
        }
        vexlo::UICard* card = _effect->getCurrentCard();
        if (card) {
            // The start has already launched a flight, which would carry the card away from the
            // chosen point on the next step.
            card->stopAllActions();
            card->setPosition(point);
        }
        // Null when the show found no card to fly; callers assert on it before they use the card.
        return card;
    }
    engine::Size rootSize() const { return _rig.root()->getContentSize(); }

    vexlo::WinningEffect* _effect = nullptr; // retained
    int _finished = 0;
};

TEST_F(CardJumpShowTest, TheFirstCardLeavesTheFoundationForTheHeadsUpLayerStampedOnce) {
    // Counted before the start, because the show takes the card out of the foundation instead of
    // flying a copy.
    const int before = _rig.table()->getFoundationAreaView()->getNumCards();
    {
        testing_support::FixedRandomSequence draws({0, 8, 2});
        Random01Scope middle(0.5f);
        _effect->startCardJumpShow();
    }
    vexlo::UICard* card = _effect->getCurrentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), _rig.root()->getHUDLayer());
    EXPECT_EQ(_rig.table()->getFoundationAreaView()->getNumCards(), before - 1);
    EXPECT_EQ(card->getCard()->getRank(), vexlo::RankKing) << "a top card";
    EXPECT_EQ(_effect->getJumpedCards()->count(), 1);
    EXPECT_GT(card->getNumberOfRunningActions(), 0) << "in flight";
    EXPECT_FALSE(_effect->isDone());
    ASSERT_NE(_effect->getTrailSprite(), nullptr);
    EXPECT_EQ(_effect->getTrailSprite()->getParent(), _rig.root()->getHUDLayer());
}

TEST_F(CardJumpShowTest, TheDirectionAndTheFirstRiseFollowTheDraws) {
    const engine::Size root = rootSize();
    struct Case {
        bool leftHanded;
        float xFraction;
        std::vector<uint32_t> draws;
        bool right;
        bool rises;
        size_t drawn;
    };
    // Read the second row as: right-handed, mid-screen, draw 8 sends the card right and draw 2
    // starts it at its apex. In the third, 17 and 13 act like 7 and 3, in line with draws taken
    // modulo ten. Left-handed play mirrors the direction. Rows that expect one draw have the card
    // near a side, where its position settles the direction and the single draw decides the rise.
    const Case cases[] = {
        {false, 0.5f, {7, 3}, false, true, 2},   {false, 0.5f, {8, 2}, true, false, 2},
        {false, 0.5f, {17, 13}, false, true, 2}, {false, 0.2f, {2}, true, false, 1},
        {false, 0.2f, {3}, true, true, 1},       {true, 0.5f, {7, 3}, true, true, 2},
        {true, 0.5f, {8, 3}, false, true, 2},    {true, 0.8f, {2}, false, false, 1},
        {true, 0.8f, {7}, false, true, 1},
    };
    vexlo::UICard* card = startShowWithCardAt(engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(card, nullptr);
    const float h = card->getContentSize().height;
    // No variation at the middle draw: the hop is H / 20 × the scale, stretched 1.25 on a tall screen.
    const float hop = root.height / 20.0f * vexlo::getScaleFactor();
    // The middle draw gives a width of 1.25 times the height. A hop of 40 thus reaches 50 to the
    // side.
    const float across = hop * 1.25f;
    const engine::Size rendering = vexlo::getRenderingSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "left " << c.leftHanded << " x " << c.xFraction << " draw " << c.draws[0]);
        _rig.root()->setUXLeftHanded(c.leftHanded);
        const engine::Vec2 p(root.width * c.xFraction, root.height / 2.0f + h);
        card->setPosition(p);
        testing_support::FixedRandomSequence draws(c.draws);
        Random01Scope middle(0.5f);
        _effect->initJump();
        // The number of draws used is part of the contract: an extra one would shift every later
        // decision in a seeded show.
        EXPECT_EQ(draws.drawn(), c.drawn);
        EXPECT_EQ(_effect->isJumpToRight(), c.right);
        const float sign = c.right ? 1.0f : -1.0f;
        const engine::Vec2 vertex = _effect->getVertex();
        if (c.rises) {
            EXPECT_NEAR(vertex.x, p.x + sign * across, 1e-2f);
            EXPECT_NEAR(vertex.y, p.y + hop, 1e-2f);
            // The base is 0.6 on a portrait rendering size and 0.7 otherwise. A rise multiplies it
            // by 1.1 and a start at the apex by 0.9, so landscape gives 0.77 or 0.63.
            EXPECT_NEAR(_effect->getDamping(), (rendering.width < rendering.height ? 0.6f : 0.7f) * 1.1f,
                        1e-5f);
        } else {
            EXPECT_EQ(vertex, p);
            EXPECT_NEAR(_effect->getDamping(), (rendering.width < rendering.height ? 0.6f : 0.7f) * 0.9f,
                        1e-5f);
            // The card starts at the apex and falls through (x ± d·f, y − d).
            const float x = p.x + sign * across;
            // With the apex on the card, a hop of 40 and a reach of 50 give a = −40 / 50² =
            // −0.016, and 50 to the side the curve lies 40 lower. The tolerance is wide because
            // large terms of opposite sign cancel in float arithmetic.
            EXPECT_NEAR(_effect->getA() * x * x + _effect->getB() * x + _effect->getC(), p.y - hop, 0.5f);
        }
        EXPECT_LT(_effect->getA(), 0.0f);
        EXPECT_NEAR(_effect->getA() * p.x * p.x + _effect->getB() * p.x + _effect->getC(), p.y, 0.5f)
            << "through the card";
        EXPECT_FLOAT_EQ(_effect->getSpeed(), 3.5f * rendering.height);
    }

    // Chance at its ends moves each value by its full share.
    _rig.root()->setUXLeftHanded(false);
    card->setPosition(engine::Vec2(root.width * 0.1f, root.height / 2.0f));
    {
        testing_support::FixedRandomSequence draws({3});
        Random01Scope top(0.999999f);
        _effect->initJump();
    }
    // Compared with the middle draw, the speed factor goes from 1 to 1.1, the height factor from 1
    // to 1.2 and the width ratio from 1.25 to 1.5.
    EXPECT_NEAR(_effect->getSpeed(), 3.5f * rendering.height * 1.1f, 1.0f);
    EXPECT_NEAR(_effect->getVertex().y - root.height / 2.0f, hop * 1.2f, 0.01f);
    EXPECT_NEAR(_effect->getVertex().x - root.width * 0.1f, hop * 1.2f * 1.5f, 0.01f);
}

TEST_F(CardJumpShowTest, AFlightHasOneOrTwoLegsAtTheCurrentSpeed) {
    const engine::Size root = rootSize();
    vexlo::UICard* card = startShowWithCardAt(engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(card, nullptr);
    const engine::Size cardSize = card->getContentSize();
    _rig.root()->setUXLeftHanded(false);
    // Places the card, plans a jump with the given draws and returns the legs. The position has to
    // be set first, since initJump() builds the parabola from it.
    auto legs = [&](const engine::Vec2& p, std::vector<uint32_t> draws) {
        card->setPosition(p);
        testing_support::FixedRandomSequence sequence(std::move(draws));
        Random01Scope middle(0.5f);
        _effect->initJump();
        struct Legs {
            engine::Vec2 first, second;
            int count;
            float firstSeconds, secondSeconds;
        } result{};
        _effect->calcJumpTargetPts(result.first, result.second, result.count, result.firstSeconds,
                                   result.secondSeconds);
        return result;
    };
    // The card's position is its centre, so its lower edge touches the bottom of the layer at half
    // its height.
    const float landing = cardSize.height / 2.0f;
    const engine::Vec2 start(root.width * 0.2f, root.height * 0.6f);

    // A rise: to the apex, then down to the bottom beyond it.
    auto rise = legs(start, {3});
    ASSERT_EQ(rise.count, 2);
    EXPECT_EQ(rise.first, _effect->getVertex());
    EXPECT_FLOAT_EQ(rise.second.y, landing);
    EXPECT_GT(rise.second.x, rise.first.x);
    // A leg's time is the straight distance between its ends divided by the speed, not the length
    // of the arc: 300 units at a speed of 1500 take 0.2 s.
    EXPECT_FLOAT_EQ(rise.firstSeconds, start.distance(rise.first) / _effect->getSpeed());
    EXPECT_FLOAT_EQ(rise.secondSeconds, rise.first.distance(rise.second) / _effect->getSpeed());
    const float a = _effect->getA();
    const float b = _effect->getB();
    const float c = _effect->getC();
    EXPECT_NEAR(a * rise.second.x * rise.second.x + b * rise.second.x + c, landing, 0.5f);

    // From the apex: one leg down, on the right-hand root.
    auto fall = legs(start, {2});
    ASSERT_EQ(fall.count, 1);
    EXPECT_FLOAT_EQ(fall.first.y, landing);
    EXPECT_GT(fall.first.x, start.x);
    // With a single leg the second duration stays zero, so the count tells whether the second
    // target means anything.
    EXPECT_FLOAT_EQ(fall.secondSeconds, 0.0f);

    // Flying left from the apex itself: an empty first leg, then down on the left-hand root.
    const engine::Vec2 leftStart(root.width * 0.6f, root.height * 0.6f);
    auto left = legs(leftStart, {0, 2});
    ASSERT_FALSE(_effect->isJumpToRight());
    ASSERT_EQ(left.count, 2);
    EXPECT_EQ(left.first, leftStart);
    // Here the apex is the starting point, so the first leg has no length and no time. Flights
    // must accept a duration of zero, which the stamping test below covers.
    EXPECT_FLOAT_EQ(left.firstSeconds, 0.0f);
    EXPECT_LT(left.second.x, leftStart.x);
    EXPECT_FLOAT_EQ(left.second.y, landing);

    // An apex wholly beyond the right edge: the flight ends there.
    auto beyond = legs(engine::Vec2(root.width - 2.0f, root.height * 0.6f), {9, 3});
    ASSERT_TRUE(_effect->isJumpToRight());
    // Guards the setup: even the left edge of the card must be past the side at the apex,
    // otherwise a second leg would be right.
    ASSERT_GT(_effect->getVertex().x - cardSize.width / 2.0f, root.width);
    ASSERT_EQ(beyond.count, 1);
    EXPECT_EQ(beyond.first, _effect->getVertex());

    // A flat line runs off the side at the card's height above the bottom.
    card->setPosition(engine::Vec2(root.width * 0.5f, landing));
    {
        // The card already lies at the bottom with its apex on itself, which makes the following
        // recoil turn into a flat slide.
        testing_support::FixedRandomSequence sequence({9, 2});
        Random01Scope middle(0.5f);
        _effect->initJump();
    }
    _effect->setupCardBeginRecoil();
    engine::Vec2 first;
    engine::Vec2 second;
    int count = 0;
    float firstSeconds = 0.0f;
    float secondSeconds = 0.0f;
    // The recoil has set the card moving; it is stopped and put back so that the legs are computed
    // from the known point.
    card->stopAllActions();
    card->setPosition(engine::Vec2(root.width * 0.5f, landing));
    _effect->calcJumpTargetPts(first, second, count, firstSeconds, secondSeconds);
    EXPECT_EQ(count, 1);
    // The target lies a full card width past the edge, so the card is entirely out of sight when
    // the slide ends.
    EXPECT_EQ(first, engine::Vec2(root.width + cardSize.width, landing));
}

TEST_F(CardJumpShowTest, ANarrowBounceSlidesFlatAtHalfSpeedWithTheRecoilSound) {
    testing_support::RecordingAudioEngine* audio = testing_support::RecordingAudioEngine::install();
    const engine::Size root = rootSize();
    vexlo::UICard* card = startShowWithCardAt(engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(card, nullptr);
    const float h = card->getContentSize().height;
    _rig.root()->setUXLeftHanded(false);

    // The card fell from its own apex: nothing is left between it and the apex to bounce over.
    const engine::Vec2 bottom(root.width * 0.1f, h / 2.0f);
    card->setPosition(bottom);
    {
        // A draw of 2 puts the apex on the card, so the distance from the apex, which sets the
        // width of the next hop, is zero.
        testing_support::FixedRandomSequence sequence({2});
        Random01Scope middle(0.5f);
        _effect->initJump();
    }
    EXPECT_TRUE(_effect->cardShouldRecoil());
    EXPECT_FALSE(_effect->cardJumpOutOfScreen());
    // Saved before the recoil, which halves it for the slide.
    const float speed = _effect->getSpeed();
    audio->clear();
    _effect->setupCardBeginRecoil();
    // A slide is expressed as a parabola too: with a and b at zero, y stays at c, the height of
    // the card.
    EXPECT_EQ(_effect->getA(), 0.0f);
    EXPECT_EQ(_effect->getB(), 0.0f);
    EXPECT_FLOAT_EQ(_effect->getC(), bottom.y);
    EXPECT_FLOAT_EQ(_effect->getSpeed(), speed / 2.0f);
    EXPECT_EQ(recoilSounds(*audio), 1);
    // It slides along the bottom and off the right edge, and the next card takes off.
    const engine::Vec2 halfway = bottom + engine::Vec2(root.width * 0.4f, 0.0f);
    // The frame limits here and below turn a card that gets stuck into a failed check instead of
    // an endless loop.
    for (int frame = 0; frame < 200 && card->getPosition().x < halfway.x; ++frame) {
        _rig.step(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(card->getPosition().y, bottom.y);
    // The current card changes once this one has left the screen, so the loop watches for the
    // change instead of computing the time.
    for (int frame = 0; frame < 400 && _effect->getCurrentCard() == card; ++frame) {
        _rig.step(1.0f / 60.0f);
    }
    EXPECT_NE(_effect->getCurrentCard(), card);
    EXPECT_EQ(card->getParent(), nullptr) << "the card that left is gone";
    EXPECT_EQ(_effect->getJumpedCards()->count(), 2);

    // A wide bounce hops on: lower, narrower, with its apex ahead of the card.
    vexlo::UICard* next = _effect->getCurrentCard();
    ASSERT_NE(next, nullptr);
    next->stopAllActions();
    next->setPosition(engine::Vec2(root.width * 0.2f, root.height * 0.6f));
    {
        testing_support::FixedRandomSequence sequence({3});
        Random01Scope middle(0.5f);
        _effect->initJump();
    }
    const engine::Vec2 apex = _effect->getVertex();
    const float damping = _effect->getDamping();
    // Landing mirrors the start about the apex: with the apex 50 ahead of the start, the card
    // comes down 100 ahead, and the old apex lies 50 behind it.
    const engine::Vec2 landed(root.width * 0.2f + 2.0f * (apex.x - root.width * 0.2f), h / 2.0f);
    next->setPosition(landed);
    audio->clear();
    _effect->setupCardBeginRecoil();
    EXPECT_LT(_effect->getA(), 0.0f);
    // The next apex keeps that distance times the damping, now ahead of the card. For 50 and a
    // damping of 0.77 it lies 38.5 further on, and the height shrinks by the same factor.
    EXPECT_NEAR(_effect->getVertex().x, landed.x + std::fabs(apex.x - landed.x) * damping, 0.01f);
    EXPECT_NEAR(_effect->getVertex().y, apex.y * damping, 0.01f);
    EXPECT_GT(_effect->getVertex().x, landed.x);
    EXPECT_EQ(recoilSounds(*audio), 1);
    engine::AudioEngine::setInstance(nullptr);
}

TEST_F(CardJumpShowTest, AnEmptyFoundationEndsTheShow) {
    _rig.table()->getFoundationAreaView()->clear();
    // With nothing to fly, the start call itself finishes the effect; no frame is needed for the
    // log line or for isDone().
    _effect->startCardJumpShow();
    EXPECT_TRUE(_rig.log().contains("No more card to jump. Finish()"));
    EXPECT_EQ(_rig.log().count("Finish winning effect"), 1);
    EXPECT_TRUE(_effect->isDone());
    EXPECT_EQ(_effect->getCurrentCard(), nullptr);
    // A tap's stop after the show has finished by itself neither fades again nor finishes twice.
    _effect->stop();
    // The first stop falls within the fade and the second after the continuation. Each is followed
    // by 1.1 s, long enough for a whole fade, so a second one would show in the count.
    _rig.run(0.1f, 11);
    EXPECT_EQ(_finished, 1);
    _effect->stop();
    _rig.run(0.1f, 11);
    EXPECT_EQ(_finished, 1);
    EXPECT_EQ(_rig.log().count("Finish winning effect"), 1);
}

TEST_F(CardJumpShowTest, EveryTargetAndDurationIsFiniteOverManySeeds) {
    const engine::Size root = rootSize();
    vexlo::UICard* card = startShowWithCardAt(engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(card, nullptr);
    const float h = card->getContentSize().height;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // Even seeds play left-handed, so both mirrored paths through the planning are exercised.
        _rig.root()->setUXLeftHanded(seed % 2 == 0);
        testing_support::FixedRandomSequence sequence(seededDraws(seed, 8));
        Random01Scope chance(seed);
        // The remainder runs from 0 to 999, so dividing by 999 includes both ends and the card can
        // sit exactly on a side edge. Vertically it stays wholly inside the layer.
        const float fx = static_cast<float>(seededDraws(seed + 7, 1)[0] % 1000) / 999.0f;
        const float fy = static_cast<float>(seededDraws(seed + 9, 1)[0] % 1000) / 999.0f;
        card->setPosition(engine::Vec2(fx * root.width, h / 2.0f + fy * (root.height - h)));
        _effect->initJump();
        // Bounce through the flights of this card: each landing makes the next hop.
        for (int hop = 0; hop < 8; ++hop) {
            engine::Vec2 first;
            engine::Vec2 second;
            int count = 0;
            float firstSeconds = 0.0f;
            float secondSeconds = 0.0f;
            _effect->calcJumpTargetPts(first, second, count, firstSeconds, secondSeconds);
            // The targets and times feed straight into actions, where a NaN or a negative duration
            // would spread into the card's position; the count must name one leg or two.
            ASSERT_TRUE(count == 1 || count == 2);
            ASSERT_TRUE(finite(first));
            ASSERT_TRUE(finite(second));
            ASSERT_TRUE(std::isfinite(firstSeconds) && firstSeconds >= 0.0f);
            ASSERT_TRUE(std::isfinite(secondSeconds) && secondSeconds >= 0.0f);
            card->stopAllActions();
            // The last leg's target is where the flight ends: the second point if there are two,
            // the first otherwise.
            card->setPosition(count == 2 ? second : first);
            // A card that is not at the bottom, or has gone off the side, makes no further hop, so
            // this card's chain ends here.
            if (!_effect->cardShouldRecoil() || _effect->cardJumpOutOfScreen()) {
                break;
            }
            _effect->setupCardBeginRecoil();
            // No parabola fits a vertex and another point with the same x; a hop of no width must
            // become a flat slide instead of yielding infinite coefficients.
            ASSERT_TRUE(std::isfinite(_effect->getA()) && std::isfinite(_effect->getB()) &&
                        std::isfinite(_effect->getC()));
        }
    }
}

TEST_F(CardJumpShowTest, TheWholeShowRunsEveryCardOffTheScreen) {
    // One odd and one even seed, hence one right-handed and one left-handed show.
    for (uint32_t seed : {5u, 6u}) {
        SCOPED_TRACE(seed);
        // The previous pass has emptied the foundation, and an effect that is done can't serve
        // again, so both are renewed. The old effect is stopped before its reference is dropped
        // and before the counter is reset.
        _rig.table()->completeToFullFoundation();
        _effect->stop();
        _effect->release();
        _finished = 0;
        _effect = vexlo::WinningEffect::create(_rig.table(), [this] { ++_finished; });
        _effect->retain();
        _rig.root()->setUXLeftHanded(seed % 2 == 0);
        testing_support::FixedRandomSequence sequence(seededDraws(seed, 997));
        Random01Scope chance(seed);
        _effect->startCardJumpShow();
        int frames = 0;
        // The limit is 36000 steps of 1/60 s, ten minutes of simulated time, so a show that stalls
        // ends in a failure.
        while (!_effect->isDone() && frames < 60 * 600) {
            _rig.step(1.0f / 60.0f);
            ++frames;
            // The current card may be null once the show has ended, so the position is checked
            // just while there is one.
            if (vexlo::UICard* flying = _effect->getCurrentCard()) {
                ASSERT_TRUE(finite(flying->getPosition()));
            }
        }
        EXPECT_TRUE(_effect->isDone());
        // Eight runs of thirteen cards make 104, and none may remain in the foundation.
        EXPECT_EQ(_effect->getJumpedCards()->count(), 104);
        EXPECT_EQ(_rig.table()->getFoundationAreaView()->getNumCards(), 0);
        EXPECT_TRUE(_rig.log().contains("No more card to jump. Finish()"));
        _rig.run(0.1f, 11);
        EXPECT_EQ(_finished, 1);
    }
}

// Stamps of a flight written down instead of drawn.
class RecordingJumpAction : public vexlo::CardJumpAction {
public:
    // The last argument is null because the overridden stamp() draws nothing. The action is
    // returned autoreleased, so a test that reads the stamps after the flight must retain it.
    static RecordingJumpAction* create(float duration, const engine::Vec2& end, float a, float b, float c) {
        auto* action = new RecordingJumpAction();
        action->initWithDuration(duration, end, a, b, c, nullptr);
        action->autorelease();
        return action;
    }
    std::vector<engine::Vec2> stamps;

protected:
    // Points arrive in batches and are appended in order, so the vector holds the whole flight
    // from start to end.
    void stamp(const std::vector<engine::Vec2>& points) override {
        stamps.insert(stamps.end(), points.begin(), points.end());
    }
};

TEST_F(WinningEffectTest, AFlightStampsTheCardBehindItAndEndsOnItsEndPoint) {
    vexlo::UICard* card = vexlo::UICard::create(nullptr);
    _rig.root()->getHUDLayer()->addChild(card);
    // The spacing depends on the curve's coefficients: a flat line is stamped four times as
    // sparsely as this one.
    const float step = vexlo::CardJumpAction::stampStep(-1.0f, 0.0f);
    ASSERT_GT(step, 0.0f);
    EXPECT_FLOAT_EQ(vexlo::CardJumpAction::stampStep(0.0f, 0.0f), 4.0f * step) << "flat lines";

    // One frame: straight onto the end point, one stamp there.
    card->setPosition(engine::Vec2(100.0f, 500.0f));
    // The end point is deliberately off the curve: at x = 400 the parabola gives −160 + 80 + 490 =
    // 410, while the target is 300. The checks below show that the end point wins.
    RecordingJumpAction* once =
        RecordingJumpAction::create(0.0f, engine::Vec2(400.0f, 300.0f), -0.001f, 0.2f, 490.0f);
    once->retain();
    card->runAction(once);
    _rig.step(1.0f / 60.0f);
    EXPECT_EQ(card->getPosition(), engine::Vec2(400.0f, 300.0f));
    ASSERT_EQ(once->stamps.size(), 1u);
    EXPECT_EQ(once->stamps[0], engine::Vec2(400.0f, 300.0f));
    once->release();

    // Over a second, both ways: every stamp on the parabola, a step apart, never beyond the card.
    for (float direction : {1.0f, -1.0f}) {
        const float a = -0.0005f;
        const float b = 0.4f;
        const float c = 400.0f;
        // The apex is at x = 400, where y is 480. Flying right from 500 the card just falls, to
        // 400 at x = 800; flying left it passes over the apex and ends at 460 at x = 200.
        const float startX = 500.0f;
        const float endX = startX + direction * 300.0f;
        auto y = [&](float x) { return a * x * x + b * x + c; };
        card->setPosition(engine::Vec2(startX, y(startX)));
        RecordingJumpAction* flight = RecordingJumpAction::create(1.0f, engine::Vec2(endX, y(endX)), a, b, c);
        flight->retain();
        card->runAction(flight);
        // Kept across frames, so each stamp is compared with the card's position in the very step
        // that laid it.
        size_t seen = 0;
        float previousX = startX;
        for (int frame = 0; frame < 70 && !flight->isDone(); ++frame) {
            _rig.step(1.0f / 30.0f);
            const float x = card->getPosition().x;
            for (; seen < flight->stamps.size(); ++seen) {
                const engine::Vec2 point = flight->stamps[seen];
                // Multiplying by the direction lets one comparison serve both ways: a positive
                // result is a stamp in front of the card.
                EXPECT_LE(direction * (point.x - x), 1e-3f) << "a stamp ahead of the card";
                EXPECT_NEAR(point.y, y(point.x), 1e-2f);
                // The closing stamp goes on the end point however short the remaining distance is,
                // so it is exempt from the spacing check.
                if (!flight->isDone() || seen + 1 < flight->stamps.size()) {
                    EXPECT_NEAR(direction * (point.x - previousX), step, 1e-2f);
                }
                previousX = point.x;
            }
            if (!flight->isDone()) {
                // Skipped for the finished flight, whose card is set on the end point and compared
                // with it exactly below.
                EXPECT_NEAR(card->getPosition().y, y(x), 1e-2f);
            }
        }
        EXPECT_TRUE(flight->isDone());
        EXPECT_EQ(card->getPosition(), engine::Vec2(endX, y(endX)));
        ASSERT_FALSE(flight->stamps.empty());
        EXPECT_EQ(flight->stamps.back(), engine::Vec2(endX, y(endX)));
        // With a step of 4, 300 units would call for at least 73 stamps, two fewer than 75. Adding
        // the two on the left keeps the unsigned arithmetic from wrapping below zero.
        EXPECT_GE(flight->stamps.size() + 2, static_cast<size_t>(300.0f / step));
        flight->release();
    }
}

TEST_F(CardJumpShowTest, AFlatSlideLeavesCardPixelsAlongItsLineOnScreen) {
    REQUIRE_GL_CONTEXT();
    const engine::Size root = rootSize();
    // The faces are rendered with the context in place.
    _rig.table()->completeToFullFoundation();
    vexlo::UICard* card = startShowWithCardAt(engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(card, nullptr);
    const engine::Size cardSize = card->getContentSize();
    engine::RenderTexture* trail = _effect->getTrailTexture();
    ASSERT_NE(trail, nullptr);
    _rig.root()->setUXLeftHanded(false);
    const engine::Vec2 bottom(root.width * 0.25f, cardSize.height / 2.0f);
    card->setPosition(bottom);
    {
        testing_support::FixedRandomSequence sequence({2});
        Random01Scope middle(0.5f);
        _effect->initJump();
    }
    // Starting the show has already stamped the card elsewhere; clearing leaves just the slide in
    // the texture.
    trail->clear(0.0f, 0.0f, 0.0f, 0.0f);
    // As in the narrow bounce above, an apex on the card itself turns the recoil into a flat
    // slide.
    _effect->setupCardBeginRecoil();
    ASSERT_EQ(_effect->getA(), 0.0f);
    for (int frame = 0; frame < 400 && _effect->getCurrentCard() == card; ++frame) {
        _rig.step(1.0f / 60.0f);
    }
    // Stopped as soon as the next card takes over, so that card's flight is not stepped into the
    // picture.
    _effect->stop();

    engine::RetainedPtr<engine::Image> image(trail->newImage(true));
    ASSERT_NE(image.get(), nullptr);
    image->release(); // the holder keeps the one reference newImage gave
    // One texture column per unit of the layer is what lets the loops below use layer x values as
    // pixel columns.
    ASSERT_EQ(image->getWidth(), static_cast<int>(root.width));
    // Image rows count from the top while layer heights count from the bottom: in an image 1000
    // high, y = 60 is row 939.
    const int lineRow = image->getHeight() - 1 - static_cast<int>(bottom.y);
    int inked = 0;
    int checked = 0;
    // Samples every tenth column from the starting centre to the right edge. A gap between
    // neighbouring stamps would leave a sampled pixel transparent and make the two counts differ.
    for (int x = static_cast<int>(bottom.x); x < static_cast<int>(root.width); x += 10) {
        ++checked;
        inked += image->getPixel(x, lineRow).a > 0;
    }
    EXPECT_EQ(inked, checked) << "card pixels all along the line";
    // A full card width left of the starting centre is half a card clear of the first stamp's
    // edge.
    EXPECT_EQ(image->getPixel(static_cast<int>(bottom.x - cardSize.width), lineRow).a, 0)
        << "nothing behind the start";
    int above = 0;
    // A card 120 high fills rows 880 to 999 of an image 1000 high; with two rows to spare, rows 0
    // to 877 must be empty. They are sampled on a grid of seven pixels.
    const int topOfCards = image->getHeight() - static_cast<int>(cardSize.height) - 2;
    for (int y = 0; y < topOfCards; y += 7) {
        for (int x = 0; x < image->getWidth(); x += 7) {
            above += image->getPixel(x, y).a > 0;
        }
    }
    EXPECT_EQ(above, 0) << "no card pixels above the slide";
}

} // namespace
