// Frame cost of the scene graph, headless: a table of card-sized nodes (104, and 520 to show the growth),
// each with a face child, advanced and visited once per frame through the director; still, with running
// actions, and with running actions and a label on every card. The budget is one frame at the game's 30
// frames per second; the counters give the time per frame and its share of that budget.
#include "Engine/Render/Label.h"
#include "Engine/Render/Renderer.h"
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
#include <string>

namespace {

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 30.0;

enum class Table { Still, WithActions, WithActionsAndLabels };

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

engine::Scene* buildTable(int cardCount, Table kind) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* view = engine::GLView::createHeadless("bench", engine::Size(720.0f, 1280.0f));
    view->setDesignResolutionSize(720.0f, 1280.0f, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* table = engine::Layer::create();
    scene->addChild(table);
    for (int i = 0; i < cardCount; ++i) {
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
        if (kind == Table::WithActionsAndLabels) {
            engine::Label* rank =
                engine::Label::createWithTTF(std::to_string(i % 13 + 1), "CardCharacters.ttf", 18);
            rank->setPosition(12.0f, 84.0f);
            card->addChild(rank);
        }
        if (kind != Table::Still) {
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

// Runs frames and reports the wall time per frame and its share of the 30 Hz budget (in percent).
void runFrames(benchmark::State& state, Table kind) {
    engine::Renderer::installNull();
    buildTable(static_cast<int>(state.range(0)), kind);
    engine::Director* director = engine::Director::getInstance();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        director->mainLoop(1.0f / 30.0f);
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    double frameSeconds =
        elapsed.count() / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["frame_us"] = frameSeconds * 1e6;
    state.counters["budget_percent"] = frameSeconds / FRAME_BUDGET_SECONDS * 100.0;
    director->reset();
}

void BM_FrameWithRunningActions(benchmark::State& state) {
    runFrames(state, Table::WithActions);
}
BENCHMARK(BM_FrameWithRunningActions)->ArgName("cards")->Arg(104)->Arg(520);

void BM_FrameWithActionsAndLabels(benchmark::State& state) {
    runFrames(state, Table::WithActionsAndLabels);
}
BENCHMARK(BM_FrameWithActionsAndLabels)->ArgName("cards")->Arg(104)->Arg(520);

void BM_FrameStillTable(benchmark::State& state) {
    runFrames(state, Table::Still);
}
BENCHMARK(BM_FrameStillTable)->ArgName("cards")->Arg(104)->Arg(520);

} // namespace

BENCHMARK_MAIN();
