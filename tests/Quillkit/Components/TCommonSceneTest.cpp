/*
 * Exercises scenes that hold one content layer: the plain scene, four derived kinds, and the
 * replacing, clearing and moving of that layer. Ownership is followed through reference counts, so
 * the tests retain what they inspect later and drain the autorelease pool to leave just the
 * references that matter. The fixture supplies an initialised application and a 720 × 1280
 * director, whose size a root layer is expected to take.
 */
#include "Quillkit/Components/TCommonScene.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Quillkit/Components/THelpScene.h"
#include "Quillkit/Components/THomeScene.h"
#include "Quillkit/Components/TLoadingScene.h"
#include "Quillkit/Components/TPlayScene.h"
#include "Quillkit/Model/TSettings.h"
#include "Support/HeadlessDirector.h"
#include "Support/LogCapture.h"
#include "Support/SharedInstanceScope.h"
#include "Support/TestAppDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;
using vexlo::TCommonScene;

class TCommonSceneTest : public ::testing::Test {
protected:
    // First, so that it ends last: the settings the delegate's init made go after everything else.
    testing_support::SharedInstanceScope<vexlo::TSettings> _settingsScope;

    // The application object comes from its member initialiser, which runs after the director's,
    // so both exist when this body starts.
    TCommonSceneTest() : _director(engine::Size(720.0f, 1280.0f)) {
        _application->init();
        _application->initRenderingConfig();
    }
    // Draining first destroys autoreleased scenes and layers while the application, the director
    // and the settings still exist.
    ~TCommonSceneTest() override {
        engine::AutoreleasePool::getCurrent().drain();
        _application->release();
    }

    // The layer comes back autoreleased: a test that drains the pool and still needs it must
    // retain it or give it to a scene first.
    static engine::Layer* newLayer() {
        engine::Layer* layer = engine::Layer::create();
        return layer;
    }

    testing_support::HeadlessDirector _director;
    testing_support::TestAppDelegate* _application = new testing_support::TestAppDelegate();
};

TEST_F(TCommonSceneTest, EachKindHoldsItsLayerAsARootLayerAndSaysGoodbye) {
    struct Kind {
        const char* name;
        std::function<TCommonScene*(engine::Node*)> create;
        const char* goodbye;
    };
    const Kind kinds[] = {
        {"common", [](engine::Node* layer) { return TCommonScene::create(layer); }, nullptr},
        {"loading", [](engine::Node* layer) { return vexlo::TLoadingScene::create(layer); },
         "TLoadingScene is being deallocated..."},
        {"home", [](engine::Node* layer) { return vexlo::THomeScene::create(layer); },
         "THomeScene is being deallocated..."},
        {"play", [](engine::Node* layer) { return vexlo::TPlayScene::create(layer); },
         "TPlayScene is being deallocated..."},
        {"help", [](engine::Node* layer) { return vexlo::THelpScene::create(layer); },
         "THelpScene is being deallocated..."},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        engine::Layer* layer = newLayer();
        // This reference outlives the scene, so the layer's count can still be read once the scene
        // is gone.
        layer->retain();
        TCommonScene* scene = kind.create(layer);
        ASSERT_NE(scene, nullptr);
        // The drain below drops the reference that create() left to the pool. This one is then the
        // last, and the release further down destroys the scene at exactly that point.
        scene->retain();
        engine::AutoreleasePool::getCurrent().drain();
        EXPECT_EQ(scene->getContentLayer(), layer);
        EXPECT_EQ(layer->getParent(), scene);
        EXPECT_EQ(layer->getContentSize(), engine::Size(720.0f, 1280.0f)); // placed as a root layer
        EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2::ZERO);
        EXPECT_EQ(scene->getPosition(), engine::Vec2::ZERO);

        LogCapture log;
        scene->release();
        // A derived destructor runs before its base, so a play scene logs its own line and then
        // TScene's. The plain kind has no goodbye and logs TScene's line alone.
        std::vector<std::string> expected;
        if (kind.goodbye) {
            expected.push_back(kind.goodbye);
        }
        expected.push_back("TScene is being deallocated...");
        EXPECT_EQ(log.lines(), expected);
        EXPECT_EQ(layer->getReferenceCount(), 1u); // the scene let it go
        layer->release();
    }
}

TEST_F(TCommonSceneTest, ANullLayerGivesASceneWithoutContent) {
    vexlo::TPlayScene* scene = vexlo::TPlayScene::create(nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getContentLayer(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TCommonSceneTest, ANewLayerTakesTheOldOnesPlace) {
    engine::Layer* first = newLayer();
    first->retain();
    TCommonScene* scene = TCommonScene::create(first);
    scene->retain();
    _director.director()->runWithScene(scene);
    _director.step(0.0f);
    bool ran = false;
    // The step of 2.0 after the swap goes past this delay of 1.0, so the flag would turn true if
    // the timer had survived the layer's removal.
    first->scheduleOnce([&](float) { ran = true; }, 1.0f, "later");

    engine::Layer* second = newLayer();
    scene->setContentLayer(second);
    EXPECT_EQ(scene->getContentLayer(), second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    _director.step(2.0f);
    EXPECT_FALSE(ran); // the old layer's timers were cleaned up
    engine::AutoreleasePool::getCurrent().drain();
    // The pool's reference and the scene's are both gone; what is left is the retain at the top of
    // the test.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();

    // The layer already held stays alive and in the scene.
    const unsigned references = second->getReferenceCount();
    // After the drain the scene alone keeps this layer alive. Letting go of the old layer before
    // taking hold of the new one would destroy it here, since they are the same object.
    scene->setContentLayer(second);
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_EQ(second->getReferenceCount(), references);

    scene->setContentLayer(nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    scene->release();
}

TEST_F(TCommonSceneTest, ALayerFromAnotherParentMovesIntoTheScene) {
    engine::Node* holder = engine::Node::create();
    engine::Layer* layer = newLayer();
    holder->addChild(layer);
    TCommonScene* scene = TCommonScene::create(layer);
    // The layer has to leave holder on its way into the scene, so that it ends with one parent and
    // holder's child list is empty.
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

} // namespace
