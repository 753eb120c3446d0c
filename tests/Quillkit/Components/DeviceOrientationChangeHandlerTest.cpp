#include "Quillkit/Components/DeviceOrientationChangeHandler.h"

#include "Engine/Scene/Node.h"
#include "Support/RenderingTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexlo;
using testing_support::RenderingTestRig;

// A plain node that records the orientation changes it is told of.
class RecordingNode : public engine::Node, public DeviceOrientationChangeHandler {
public:
    static RecordingNode* create(std::vector<std::string>* log, const char* name) {
        auto* node = new RecordingNode(log, name);
        node->init();
        node->autorelease();
        return node;
    }
    void onDeviceOrientationChange(_device_orientation previous, _device_orientation current) override {
        _log->push_back(_name + " " + std::to_string(previous) + "->" + std::to_string(current));
        if (onChange) {
            onChange();
        }
    }
    std::function<void()> onChange;

private:
    RecordingNode(std::vector<std::string>* log, const char* name) : _log(log), _name(name) {}
    std::vector<std::string>* _log; // not owned
    std::string _name;
};

TEST(DeviceOrientationChangeHandlerTest, IsRenderingPortraitOnlyWhenStrictlyTaller) {
    struct Case {
        engine::Size size;
        bool portrait;
    };
    const Case cases[] = {{{768, 768}, false}, {{768, 1024}, true}, {{1024, 768}, false}};
    RenderingTestRig rig;
    for (const Case& c : cases) {
        rig.setRendering(c.size, engine::Rect::ZERO);
        // The portrait window picks the portrait size; the landscape size is the same one turned.
        EXPECT_EQ(isRenderingPortrait(), c.portrait) << c.size.width << " x " << c.size.height;
    }
}

TEST(DeviceOrientationChangeHandlerTest, ForwardingFitsTheLayerAndTellsHandlersInChildOrder) {
    RenderingTestRig rig(engine::Size(600, 800));
    std::vector<std::string> log;
    engine::Node* layer = engine::Node::create();
    RecordingNode* first = RecordingNode::create(&log, "first");
    engine::Node* plain = engine::Node::create();
    plain->setContentSize(engine::Size(5, 5));
    RecordingNode* second = RecordingNode::create(&log, "second");
    layer->addChild(first);
    layer->addChild(plain);
    layer->addChild(second);
    // A handler that takes a later sibling away: the walk goes on without it.
    first->onChange = [&] { second->removeFromParent(); };

    forwardOrientationChange(layer, DeviceOrientationNone, DeviceOrientationLandscapeLeft);

    EXPECT_EQ(layer->getContentSize(), engine::Size(600, 800));
    EXPECT_EQ(plain->getContentSize(), engine::Size(5, 5));
    EXPECT_EQ(log, std::vector<std::string>{"first 0->4"});
}

} // namespace
