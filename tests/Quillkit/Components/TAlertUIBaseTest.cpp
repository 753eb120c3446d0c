/*
 * Feeds alert data to a bare TAlertUIBase and inspects the node tree it builds: one content node
 * with the image and message row first and the buttons after it. The fixture swaps the static text
 * measurer for one of fixed character width, so line breaks and sizes can be worked out by hand,
 * and it records what was measured. Tests pass data to setAlertData(), then find the parts by tag,
 * by place among the children or through their parents. The later tests turn to the background,
 * the display size, hit testing and the registration of input handlers.
 */
#include "Quillkit/Components/TAlertUIBase.h"

#include "Engine/Render/FontAliases.h"
#include "Engine/Render/Label.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertData.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Quillkit/Components/TMetricUtils.h"
#include "Quillkit/Components/TNodeUtils.h"
#include "Support/AlertTestRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::AlertTestRig;
using testing_support::LogCapture;
using testing_support::sizedButton;
using testing_support::sizedNode;
using vexlo::TAlertData;
using vexlo::TAlertSettings;
using vexlo::TAlertUIBase;
using vexlo::TArray;
using vexlo::TButton;
using vexlo::TString;

// The base view as it is: its content is the pane of image, message and buttons, unplaced.
class PlainAlertUI : public TAlertUIBase {
public:
    // The result of init() is not looked at, so a view comes back even for a null alert. It is
    // autoreleased: a caller that needs it for longer must retain it.
    static PlainAlertUI* create(vexlo::TAlert* alert) {
        auto* view = new PlainAlertUI();
        view->init(alert);
        view->autorelease();
        return view;
    }
};

// Every character of a measured text is 10 points wide and the text is as high as the font size; each
// measurement is written down as "<font> <size> <text>".
class TAlertUIBaseTest : public ::testing::Test {
protected:
    // The measurer is in place before any data reaches the view, so every text a test shows is
    // measured by it. The lambda captures this and must not stay installed after the fixture is
    // gone.
    TAlertUIBaseTest() {
        _previousMeasurer = vexlo::TMetricUtils::setStringMeasurer(
            [this](const std::string& text, const std::string& font, float size) {
                // The cast drops the fraction in the record, while the returned height keeps the
                // size as it was passed.
                _measured.push_back(font + " " + std::to_string(int(size)) + " " + text);
                return engine::Size(10.0f * float(text.size()), size);
            });
        _view = PlainAlertUI::create(_rig.mainAlert());
        // create() leaves only an autoreleased reference; this one keeps the view alive until the
        // destructor gives it back.
        _view->retain();
    }
    // Putting the old measurer back also covers the test that sets a null one. The rig is a member
    // and so still exists while the view is released here.
    ~TAlertUIBaseTest() override {
        _view->release();
        vexlo::TMetricUtils::setStringMeasurer(_previousMeasurer);
    }

    // Gives the data a settings object of its own, which a test can then change through
    // getSettings(), and returns the same data so that the call can wrap a create().
    static TAlertData* withSettings(TAlertData* data) {
        data->setSettings(TAlertSettings::create());
        return data;
    }
    // The ids run from 0 to count - 1. Each button is 60 × 30, so n of them in a row with gaps of
    // 20 are n × 60 + (n - 1) × 20 wide.
    static TArray* buttons(int count) {
        TArray* array = TArray::create();
        for (int id = 0; id < count; ++id) {
            array->addObject(sizedButton(id, 60, 30));
        }
        return array;
    }
    // Null before any content is built. A content node that exists must have a child, since
    // front() takes the first one unchecked.
    engine::Node* imageMsgPane() const {
        return _view->getContentNode() ? _view->getContentNode()->getChildren().front() : nullptr;
    }

    AlertTestRig _rig;
    std::vector<std::string> _measured;
    vexlo::TMetricUtils::StringMeasurer _previousMeasurer;
    PlainAlertUI* _view = nullptr;
};

TEST_F(TAlertUIBaseTest, AViewStartsAsAnInvisibleLayerOfTheRenderingSize) {
    EXPECT_EQ(_view->getContentSize(), engine::Size(720, 1280));
    EXPECT_FALSE(_view->isVisible());
    EXPECT_FALSE(_view->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(_view->getAlert(), _rig.mainAlert());
    EXPECT_EQ(_view->getAlertData(), nullptr);
    EXPECT_EQ(_view->getContentNode(), nullptr);
    // The point is the middle of the layer, yet without a content node there is no area that could
    // contain it.
    EXPECT_FALSE(_view->contentAreaContainsPoint(engine::Vec2(360, 640)));

    LogCapture log;
    // A null alert is logged but not fatal: the view still exists and can be asked about touches.
    PlainAlertUI* orphan = PlainAlertUI::create(nullptr);
    EXPECT_TRUE(log.contains("Assert failed: TAlertUIBase::init() - base alert is NULL."));
    EXPECT_FALSE(orphan->onTouchBegan(nullptr)) << "nothing to forward to";
}

// The room for the text is the available 800 points less the image and a gap of 10. An image of
// 100 leaves 690, so the seventh word wraps; one of 90 leaves 700, which the seven words fill
// exactly; one of 400 leaves 390, so the words go 3 + 3 + 1 on three lines. Without an image all
// 800 points are free.
TEST_F(TAlertUIBaseTest, ATextIsWrappedToTheRoomBesideTheImage) {
    struct Case {
        float imageWidth; // 0: no image
        int lines;
    };
    // Seven words of nine letters take 100 points each with their space: six fit 690 points, seven 700.
    const std::vector<Case> cases = {{100, 2}, {90, 1}, {0, 1}, {400, 3}};
    const std::string word = "abcdefghi";
    // Starts with one word and adds six, each with a space before it, so the text has seven words
    // and no space at its end.
    std::string text = word;
    for (int i = 1; i < 7; ++i) {
        text += " " + word;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageWidth);
        TAlertData* data = withSettings(TAlertData::create(TString::create(text), 1));
        data->getSettings()->setAvailableDisplaySize(engine::Size(800, 600));
        data->getSettings()->setFontSize(33.7f);
        data->getSettings()->setFontColor(engine::Color4B(10, 20, 30, 255));
        if (c.imageWidth > 0) {
            data->setImage(sizedNode(c.imageWidth, 30));
        }
        // Cleared for each case, so that the front entry below is the first measurement made for
        // this data.
        _measured.clear();
        _view->setAlertData(data);

        engine::Node* row = imageMsgPane();
        ASSERT_NE(row, nullptr);
        auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(TAlertUIBase::MESSAGE_TAG));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLocalZOrder(), 1);
        // Wrapping puts line breaks into the label's own string, so the number of lines is the
        // number of breaks plus one.
        EXPECT_EQ(int(std::count(label->getString().begin(), label->getString().end(), '\n')) + 1, c.lines);
        EXPECT_FLOAT_EQ(label->getFontSize(), 33.7f);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(10, 20, 30, 255));
        ASSERT_FALSE(_measured.empty());
        // The first thing measured is a single word, not the whole text. The label itself keeps
        // the fractional 33.7.
        EXPECT_EQ(_measured.front(), "SegoeUI 33 " + word) << "the whole font size measures";
        if (c.imageWidth > 0) {
            engine::Node* image = row->getChildByTag(TAlertUIBase::IMAGE_TAG);
            ASSERT_EQ(image, data->getImage());
            EXPECT_EQ(image->getLocalZOrder(), 0);
            // Side by side, 10 points apart, both at the top of the row.
            EXPECT_FLOAT_EQ(label->getBoundingBox().getMinX() - image->getBoundingBox().getMaxX(), 10.0f);
            EXPECT_FLOAT_EQ(label->getBoundingBox().getMaxY(), image->getBoundingBox().getMaxY());
        }
    }
}

// An empty string still gets a label under the message tag, but the measurer is not called for it.
TEST_F(TAlertUIBaseTest, AnEmptyTextStaysEmptyAndTheDefaultFontIsFound) {
    TAlertData* empty = withSettings(TAlertData::create(TString::create(""), 1));
    _view->setAlertData(empty);
    EXPECT_TRUE(_measured.empty());
    auto* label = dynamic_cast<engine::Label*>(imageMsgPane()->getChildByTag(TAlertUIBase::MESSAGE_TAG));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");

    // The default font name has no file extension; the engine's aliases know it.
    vexlo::TMetricUtils::setStringMeasurer(nullptr);
    // The capture starts before the data is set, since a failed font lookup would be logged while
    // the label is being built.
    LogCapture log;
    TAlertData* hello = TAlertData::create(TString::create("Hello"), 2); // settings of the defaults
    _view->setAlertData(hello);
    label = dynamic_cast<engine::Label*>(imageMsgPane()->getChildByTag(TAlertUIBase::MESSAGE_TAG));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "SegoeUI");
    EXPECT_EQ(engine::FontAliases::resolveFontPath("SegoeUI"), engine::FontAliases::REGULAR_FONT_PATH);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_FALSE(log.contains("not found")) << log.joined();
}

// The buttons are split into rows only when the count is above zero and below the number of
// buttons. In the other cases they all stand in one row.
TEST_F(TAlertUIBaseTest, ButtonsStandInOneRowOrInRowsOfTheSettingsCount) {
    struct Case {
        int inRow;
        std::vector<int> rowOf; // the row of each of the four buttons
        engine::Size paneSize;
    };
    const std::vector<Case> cases = {
        {2, {0, 0, 1, 1}, {140, 70}},  // 2 × 60 + 20 wide, 2 × 30 + 10 high
        {3, {0, 0, 0, 1}, {220, 70}},  // the last row takes the rest
        {-1, {0, 0, 0, 0}, {300, 30}}, // 4 × 60 + 3 × 20
        {4, {0, 0, 0, 0}, {300, 30}},  {5, {0, 0, 0, 0}, {300, 30}},
        {0, {0, 0, 0, 0}, {300, 30}}, // no count at all is one row too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inRow);
        TAlertData* data = withSettings(TAlertData::create(nullptr, 1));
        data->getSettings()->setNumButtonsInRow(c.inRow);
        data->setButtons(buttons(4));
        _view->setAlertData(data);

        // There is no message here, and the pane of the buttons is the last child of the content.
        engine::Node* pane = _view->getContentNode()->getChildren().back();
        EXPECT_EQ(pane->getContentSize(), c.paneSize);
        std::vector<engine::Node*> rows;
        for (int i = 0; i < 4; ++i) {
            auto* button = static_cast<TButton*>(data->getButtons()->getObjectAtIndex(i));
            engine::Node* row = button->getParent();
            // The buttons are visited in order, so rows are collected in the order of their first
            // button and an index into this list matches the numbers in rowOf.
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
                rows.push_back(row);
            }
            EXPECT_EQ(row, rows[std::size_t(c.rowOf[std::size_t(i)])]) << "button " << i;
            // The 20-point gap holds only between neighbours of the same row; with three in a row,
            // button 3 starts a new one and is not compared with button 2.
            if (i > 0 && c.rowOf[std::size_t(i)] == c.rowOf[std::size_t(i - 1)]) {
                auto* previous = static_cast<TButton*>(data->getButtons()->getObjectAtIndex(i - 1));
                EXPECT_FLOAT_EQ(button->getBoundingBox().getMinX() - previous->getBoundingBox().getMaxX(),
                                20.0f);
            }
        }
        if (rows.size() == 2) {
            EXPECT_FLOAT_EQ(rows[0]->getBoundingBox().getMinY() - rows[1]->getBoundingBox().getMaxY(), 10.0f)
                << "the first row on top";
        } else {
            // A single row is not wrapped in a further node: the pane is the direct parent of the
            // buttons.
            EXPECT_EQ(rows[0], pane);
        }
        _view->setAlertData(nullptr);
    }
}

TEST_F(TAlertUIBaseTest, TheImageAndMessageRowStands40PointsAboveTheButtons) {
    TAlertData* data = withSettings(TAlertData::create(sizedNode(200, 100), 1));
    data->setButtons(buttons(1));
    _view->setAlertData(data);
    engine::Node* content = _view->getContentNode();
    ASSERT_EQ(content->getChildrenCount(), 2u);
    // The width is that of the wider part, 200 against the button's 60; the height is the message,
    // the gap and the button, 170 in all.
    EXPECT_EQ(content->getContentSize(), engine::Size(200, 100 + 40 + 30));
    engine::Node* row = content->getChildren().front();
    EXPECT_EQ(row->getChildByTag(TAlertUIBase::MESSAGE_TAG), data->getMsg()) << "a node message as it is";
    EXPECT_EQ(content->getTag(), TAlertUIBase::CONTENT_TAG);
    EXPECT_EQ(content->getLocalZOrder(), 1);
    EXPECT_EQ(content->getParent(), _view);
}

TEST_F(TAlertUIBaseTest, AButtonThatHasAParentIsLeftOut) {
    TArray* four = buttons(4);
    TButton* placed = static_cast<TButton*>(four->getObjectAtIndex(1));
    // The button gets its parent before the data reaches the view, which must neither take it out
    // of the scene nor stop at it.
    _rig.scene()->addChild(placed);
    TAlertData* data = withSettings(TAlertData::create(nullptr, 1));
    data->setButtons(four);
    _view->setAlertData(data);
    for (int i : {0, 2, 3}) {
        auto* button = static_cast<TButton*>(four->getObjectAtIndex(i));
        EXPECT_TRUE(vexlo::TNodeUtils::checkIsAncestor(_view->getContentNode(), button));
    }
    EXPECT_EQ(placed->getParent(), _rig.scene());
    // A button is valid while it has no parent, judged at the time of the call. After the build
    // three buttons are in the content and one is in the scene, so none is left.
    TArray* valid = _view->getValidButtons();
    ASSERT_NE(valid, nullptr);
    EXPECT_EQ(valid->count(), 0) << "the others are placed now";

    data->setButtons(nullptr);
    // No button array gives null, unlike an array with no valid button, which gives an empty one.
    EXPECT_EQ(_view->getValidButtons(), nullptr);
}

// An array is neither a string nor a node. The message is logged and skipped, and the image and
// buttons are still placed.
TEST_F(TAlertUIBaseTest, AMessageOfAnotherKindIsLeftOutAndTheRestIsBuilt) {
    TAlertData* data = withSettings(TAlertData::create(TArray::create(), 1));
    data->setButtons(buttons(2));
    data->setImage(sizedNode(40, 40));
    LogCapture log;
    _view->setAlertData(data);
    EXPECT_TRUE(
        log.contains("Assert failed: TAlertUIBase::createMsgPane() - Message should be a string or a node."));
    engine::Node* row = imageMsgPane();
    EXPECT_EQ(row->getChildByTag(TAlertUIBase::MESSAGE_TAG), nullptr);
    EXPECT_NE(row->getChildByTag(TAlertUIBase::IMAGE_TAG), nullptr);
    EXPECT_EQ(_view->getContentNode()->getChildrenCount(), 2u) << "the buttons are there";
}

// Setting the same data again is not a rebuild; refresh() is what forces one. The message, image
// and button nodes are used again, so each has to leave the old content before it can join the new
// one.
TEST_F(TAlertUIBaseTest, TheSameDataKeepsTheContentAndARefreshRebuildsItWithEveryPart) {
    TButton* ok = sizedButton(1, 60, 30);
    engine::Node* message = sizedNode(100, 50);
    engine::Node* image = sizedNode(40, 40);
    TAlertData* data = withSettings(TAlertData::create(message, 1));
    data->setButtons(TArray::create(ok));
    data->setImage(image);
    _view->setAlertData(data);
    engine::Node* first = _view->getContentNode();
    // Keeps the first content alive through the refresh. Without it the pointer could dangle, and
    // both the comparison and getParent() below would mean nothing.
    first->retain();
    _view->setAlertData(data);
    EXPECT_EQ(_view->getContentNode(), first);

    _view->refresh();
    engine::Node* second = _view->getContentNode();
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    for (engine::Node* part : {static_cast<engine::Node*>(ok), message, image}) {
        EXPECT_TRUE(vexlo::TNodeUtils::checkIsAncestor(second, part)) << "moved to the new content";
    }
    // The width is image, gap and message, 40 + 10 + 100. The height is the taller message, 50,
    // then the gap of 40 and the button of 30.
    EXPECT_EQ(second->getContentSize(), engine::Size(150, 50 + 40 + 30));
    first->release();

    // Other data with the same button takes it from the content as well.
    TAlertData* other = withSettings(TAlertData::create(nullptr, 2));
    other->setButtons(TArray::create(ok));
    _view->setAlertData(other);
    EXPECT_TRUE(vexlo::TNodeUtils::checkIsAncestor(_view->getContentNode(), ok));
}

// The finaliser receives the finished content, and the node it returns is the one that goes into
// the view under the content tag.
TEST_F(TAlertUIBaseTest, AFinaliserHasTheLastWord) {
    TAlertData* data = withSettings(TAlertData::create(sizedNode(100, 50), 1));
    engine::Node* built = nullptr;
    engine::Node* shown = sizedNode(300, 300);
    data->setAlertUIFinalizer([&](engine::Node* content) {
        built = content;
        return shown;
    });
    _view->setAlertData(data);
    ASSERT_NE(built, nullptr);
    // With no buttons there is neither a second pane nor the 40-point gap, so the content is as
    // large as the message.
    EXPECT_EQ(built->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(_view->getContentNode(), shown);
    EXPECT_EQ(_view->getChildByTag(TAlertUIBase::CONTENT_TAG), shown);
}

TEST_F(TAlertUIBaseTest, TheBackgroundCoversTheLayerAndFollowsItsSize) {
    _view->setContentSize(engine::Size(300, 200));
    _view->setBgNodeWithColor(engine::Color4B(1, 2, 3, 4));
    engine::Node* background = _view->getBgNode();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTag(), TAlertUIBase::BG_TAG);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_EQ(background->getPosition(), engine::Vec2::ZERO);
    // The colour's first three parts become the node's colour and the alpha becomes its opacity.
    EXPECT_EQ(background->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(background->getOpacity(), 4);

    _view->setContentSize(engine::Size(120, 80));
    EXPECT_EQ(background->getContentSize(), engine::Size(120, 80));
    // Setting the node that is already the background must not remove it as if it were an old one.
    _view->setBgNode(background); // the background in place: kept
    EXPECT_EQ(_view->getBgNode(), background);
    _view->setBgNodeWithColor(engine::Color4B(9, 9, 9, 9));
    EXPECT_NE(_view->getBgNode(), background);
    EXPECT_EQ(_view->getChildrenCount(), 1u) << "each background replaces the last";
    _view->setBgNode(nullptr);
    EXPECT_EQ(_view->getBgNode(), nullptr);
}

TEST_F(TAlertUIBaseTest, TheAvailableSizeFallsBackToTheRenderingSize) {
    EXPECT_EQ(_view->getAvailableDisplaySize(), engine::Size(720, 1280)) << "no data";
    TAlertData* data = withSettings(TAlertData::create(nullptr, 1));
    _view->setAlertData(data);
    // Fresh settings name no size of their own, so data alone does not change the answer.
    EXPECT_EQ(_view->getAvailableDisplaySize(), engine::Size(720, 1280));
    // The settings are read at each call: a change made after setAlertData() shows at once.
    data->getSettings()->setAvailableDisplaySize(engine::Size(800, 600));
    EXPECT_EQ(_view->getAvailableDisplaySize(), engine::Size(800, 600));
    data->getSettings()->setAvailableDisplaySize(engine::Size(500, 0));
    // Each dimension falls back separately: the width of 500 is kept, and only the height of 0 is
    // replaced by 1280.
    EXPECT_EQ(_view->getAvailableDisplaySize(), engine::Size(500, 1280));
}

// The content is 100 × 50 around (100, 100), so it spans 50 to 150 by 75 to 125 inside the view.
// The view's offset of (10, 20) moves that to 60 to 160 by 95 to 145. (61, 96) is just inside the
// lower left corner, (59, 120) is left of the box and (110, 150) above it.
TEST_F(TAlertUIBaseTest, TheContentAreaIsTheContentNodesBox) {
    _view->setAlertData(withSettings(TAlertData::create(sizedNode(100, 50), 1)));
    // With the anchor at zero the position below is the view's lower left corner, so the offset is
    // simply added.
    _view->setAnchorPoint(engine::Vec2::ZERO);
    _view->setPosition(engine::Vec2(10, 20));
    _view->getContentNode()->setPosition(engine::Vec2(100, 100)); // anchored at its centre
    EXPECT_TRUE(_view->contentAreaContainsPoint(engine::Vec2(110, 120)));
    EXPECT_TRUE(_view->contentAreaContainsPoint(engine::Vec2(61, 96)));
    EXPECT_FALSE(_view->contentAreaContainsPoint(engine::Vec2(59, 120)));
    EXPECT_FALSE(_view->contentAreaContainsPoint(engine::Vec2(110, 150)));
}

TEST_F(TAlertUIBaseTest, TheViewIsAnInputHandlerOnlyWhileRunning) {
    // The manager may have handlers already, so the test compares with these counts and not with
    // zero.
    unsigned int touches = _rig.mgr()->touchHandlerCount();
    unsigned int gestures = _rig.mgr()->gestureHandlerCount();
    _view->onEnter();
    // A second onEnter() must not register the view twice, just as the second onExit() below must
    // not remove anything more.
    _view->onEnter();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), touches + 1);
    EXPECT_EQ(_rig.mgr()->gestureHandlerCount(), gestures + 1);
    // Being registered is not enough: the view also has to be visible to handle events.
    EXPECT_FALSE(_view->canHandleEvents()) << "invisible";
    _view->setVisible(true);
    EXPECT_TRUE(_view->canHandleEvents());
    _view->onExit();
    _view->onExit();
    EXPECT_EQ(_rig.mgr()->touchHandlerCount(), touches);
    EXPECT_EQ(_rig.mgr()->gestureHandlerCount(), gestures);
}

} // namespace
