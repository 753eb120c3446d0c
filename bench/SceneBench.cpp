// Frame cost of the scene graph: a table of 104 card-sized nodes, each with a face child and a running
// action, advanced and visited once per frame through the director. The budget is one frame at 60 Hz;
// the counters give the time per frame and its share of that budget.
#include "Engine/Scene/Actions/EaseOut.h"
#include "Engine/Scene/Actions/MoveBy.h"
#include "Engine/Scene/Actions/OrbitCamera.h"
#include "Engine/Scene/Actions/RepeatForever.h"
#include "Engine/Scene/Actions/Sequence.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/GLView.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

constexpr int CARD_COUNT = 104;
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

// Stands for a sprite: queues one draw command per visit, as the renderer's drawables do.
class CardNode : public engine::Node {
public:
    static CardNode* create() {
        auto* node = new CardNode();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(engine::RenderQueue& queue, const engine::AffineTransform& transform, std::uint32_t) override {
        queue.addCommand(getGlobalZOrder(), [this, transform] {
            benchmark::DoNotOptimize(transform);
            ++_drawn;
        });
    }

private:
    int _drawn = 0;
};

engine::Scene* buildTable(bool withActions) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::createHeadless("bench", engine::Size(720.0f, 1280.0f));
    view->setDesignResolutionSize(720.0f, 1280.0f, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* table = engine::Layer::create();
    scene->addChild(table);
    for (int i = 0; i < CARD_COUNT; ++i) {
        CardNode* card = CardNode::create();
        card->setContentSize(engine::Size(68.0f, 96.0f));
        card->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        card->setPosition(40.0f + static_cast<float>(i % 10) * 70.0f,
                          1200.0f - static_cast<float>(i / 10) * 30.0f);
        card->setLocalZOrder(i);
        CardNode* face = CardNode::create();
        face->setContentSize(card->getContentSize());
        card->addChild(face);
        table->addChild(card);
        if (withActions) {
            auto* move = engine::MoveBy::create(0.5f, engine::Vec2(0.0f, -20.0f));
            auto* sequence = engine::Sequence::create(
                engine::EaseOut::create(move, 5.0f), move->reverse(),
                engine::OrbitCamera::create(0.2f, 1.0f, 0.0f, 0.0f, 180.0f, 0.0f, 0.0f), nullptr);
            card->runAction(engine::RepeatForever::create(sequence));
        }
    }
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    return scene;
}

// Runs frames and reports the wall time per frame and its share of the 60 Hz budget (in percent).
void runFrames(benchmark::State& state, bool withActions) {
    buildTable(withActions);
    engine::Director* director = engine::Director::getInstance();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    double frameSeconds =
        elapsed.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["frame_us"] = frameSeconds * 1e6;
    state.counters["budget_percent"] = frameSeconds / FRAME_BUDGET_SECONDS * 100.0;
    director->reset();
}

void BM_FrameWithRunningActions(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_FrameWithRunningActions);

void BM_FrameStillTable(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_FrameStillTable);

} // namespace

BENCHMARK_MAIN();
