/*
 * Checks the alert's data record: what a new one holds, how it keeps the objects given to it, and
 * how init() empties it for another use. Ownership is read from the image's reference count.
 * Creation leaves one reference with the autorelease pool, so the pool is drained before counting.
 * The last test covers the action function, which its getter hands out as a copy.
 */
#include "Quillkit/Components/TAlertData.h"

#include "Engine/Base/AutoreleasePool.h"
#include "Engine/Scene/Node.h"
#include "Quillkit/Base/TArray.h"
#include "Quillkit/Base/TString.h"
#include "Quillkit/Components/TAlertSettings.h"
#include "Support/PoolDrainingTest.h"

#include <gtest/gtest.h>

namespace {

using vexlo::TAlertData;
using vexlo::TString;

using TAlertDataTest = testing_support::PoolDrainingTest;

TEST_F(TAlertDataTest, ANewAlertHasItsTagAndMessageAndNothingElse) {
    TString* text = TString::create("Saved");
    TAlertData* data = TAlertData::create(text, 7);
    EXPECT_EQ(data->getTag(), 7);
    EXPECT_EQ(data->getMsg(), text);
    EXPECT_EQ(data->getImage(), nullptr);
    EXPECT_EQ(data->getButtons(), nullptr);
    EXPECT_EQ(data->getSettings(), nullptr);
    EXPECT_FALSE(data->getAlertUIFinalizer());
    EXPECT_FALSE(data->getAction());
    EXPECT_EQ(data->getUserObject(), nullptr);
}

TEST_F(TAlertDataTest, InitClearsWhatWasSetAndTheDataHoldsItsObjects) {
    engine::Node* image = engine::Node::create();
    vexlo::TArray* buttons = vexlo::TArray::create();
    vexlo::TAlertSettings* settings = vexlo::TAlertSettings::create();
    TString* user = TString::create("user");
    TAlertData* data = TAlertData::create(nullptr, 1);
    // The drain below would otherwise destroy the data, whose creation reference belongs to the
    // pool.
    data->retain();
    data->setImage(image);
    data->setButtons(buttons);
    data->setSettings(settings);
    data->setUserObject(user);
    data->setAlertUIFinalizer([](engine::Node* node) { return node; });
    data->setAction([](TAlertData*, vexlo::TButton*, vexlo::TAlertState) {});
    image->retain();
    engine::AutoreleasePool::getCurrent().drain();
    // One reference is the data's and one the test's; the creation reference went with the drain.
    EXPECT_EQ(image->getReferenceCount(), 2u);

    data->setImage(image); // the held object again: kept
    EXPECT_EQ(image->getReferenceCount(), 2u);
    EXPECT_EQ(data->getSettings(), settings);
    EXPECT_EQ(data->getUserObject(), user);

    TString* message = TString::create("again");
    // init() runs on a filled record, so it has to clear what the setters stored; the image drops
    // from 2 references to the test's own 1.
    EXPECT_TRUE(data->init(message, 2));
    EXPECT_EQ(data->getTag(), 2);
    EXPECT_EQ(data->getMsg(), message);
    EXPECT_EQ(data->getImage(), nullptr);
    EXPECT_EQ(data->getButtons(), nullptr);
    EXPECT_EQ(data->getSettings(), nullptr);
    EXPECT_EQ(data->getUserObject(), nullptr);
    EXPECT_FALSE(data->getAlertUIFinalizer());
    EXPECT_FALSE(data->getAction());
    EXPECT_EQ(image->getReferenceCount(), 1u) << "released";
    image->release();
    data->release();
}

TEST_F(TAlertDataTest, TheFunctionGettersAnswerCopies) {
    TAlertData* data = TAlertData::create(nullptr, 1);
    int calls = 0;
    // The lambda counts through a reference, so a call through a copy of the function still raises
    // this variable from 0 to 1.
    data->setAction([&calls](TAlertData*, vexlo::TButton*, vexlo::TAlertState) { ++calls; });
    TAlertData::ActionFunction action = data->getAction();
    data->setAction(nullptr);
    action(data, nullptr, vexlo::TAlertStateShown);
    EXPECT_EQ(calls, 1) << "the copy outlives the replaced function";
    EXPECT_FALSE(data->getAction());
}

} // namespace
