#pragma once

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Quillkit/Components/TButton.h"
#include "Quillkit/Components/TButtonDelegate.h"
#include "Quillkit/Components/TNotificationNode.h"
#include "Support/InputTestRig.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Writes every button event into a log as "down 7", "up 7", "click 7" (the button's id); `during` runs
// inside every event.
class RecordingButtonDelegate : public vexlo::TButtonDelegate {
public:
    void onButtonDown(vexlo::TButton* button) override { note("down", button); }
    void onButtonUp(vexlo::TButton* button) override { note("up", button); }
    void onButtonClick(vexlo::TButton* button) override { note("click", button); }

    std::vector<std::string> log;
    std::function<void(vexlo::TButton*)> during;

private:
    void note(const std::string& what, vexlo::TButton* button) {
        log.push_back(what + " " + std::to_string(button->getID()));
        if (std::function<void(vexlo::TButton*)> call = during) {
            call(button);
        }
    }
};

// The input rig with the game's input configuration and a running scene, for views that register with
// the input manager when they enter it. The overlay is made on first use, for the rendering size of the
// test, and goes at the end with everything on it, so dialogs of one test never reach the next.
class ViewTestRig : public InputTestRig {
public:
    explicit ViewTestRig(const engine::Size& frameSize = engine::Size(720.0f, 1280.0f))
        : InputTestRig(frameSize) {
        mgr()->setInputConfig(gameConfig());
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        step(0.0f);
    }
    ~ViewTestRig() {
        // Views leave the input manager while it still exists.
        vexlo::TNotificationNode* shared = overlay();
        shared->removeAllChildrenWithCleanup(true);
        engine::Director::getInstance()->setNotificationNode(nullptr);
        shared->release(); // the singleton's own reference: the overlay goes now
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getCurrent().drain();
    }
    ViewTestRig(const ViewTestRig&) = delete;
    ViewTestRig& operator=(const ViewTestRig&) = delete;

    engine::Scene* scene() const { return _scene; }
    static vexlo::TNotificationNode* overlay() { return vexlo::TNotificationNode::sharedNotificationNode(); }

    // A touch that goes down and up at one point, in one frame.
    static void tap(int id, float x, float y) {
        down(id, x, y);
        up(id, x, y);
    }

private:
    engine::Scene* _scene = nullptr;
};

// A plain node of the size, autoreleased: an icon or a background stand-in.
inline engine::Node* sizedNode(float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    return node;
}

} // namespace testing_support
