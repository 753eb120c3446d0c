/*
 * Checks which Java calls UtilityHelper makes, using a recording class registered under the
 * helper's own class path. Method names are collected in _journal and arguments in _java.calls, so
 * the tests can compare the order of calls as well as their content. Device queries must answer
 * with empty text and make no call, and an operation whose Java side is absent must do nothing.
 */
#include "Quillkit/App/UtilityHelper.h"

#include "Support/RecordingJavaClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JavaValue;
using testing_support::RecordingJavaClass;
using vexlo::UtilityHelper;

class UtilityHelperTest : public ::testing::Test {
protected:
    UtilityHelperTest() : _java(UtilityHelper::kJavaClassPath, _journal) {
        _java.add("sLaunchAnotherApp", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        _java.add("sRateUs", "()V");
        _java.add("sSendFeedback", "(Ljava/lang/String;Ljava/lang/String;)V");
    }

    // Must stay declared before _java: members are built in declaration order, and the recorder is
    // given this journal in its constructor.
    std::vector<std::string> _journal;
    RecordingJavaClass _java;
};

TEST_F(UtilityHelperTest, EachOperationCallsItsMethodWithItsTexts) {
    UtilityHelper* utility = UtilityHelper::getInstance();
    // Five texts go in but three reach Java: "Solitaire" and "12345" are not passed on.
    utility->launchAnotherApp("com.brenco.solitaire", "Solitaire", "12345",
                              "https://play.google.com/store/apps/details?id=com.brenco.solitaire",
                              "com.brenco.solitaire");
    utility->rateUs();
    utility->sendFeedback("support@example.com", "Tresko feedback");
    EXPECT_EQ(_journal, (std::vector<std::string>{"sLaunchAnotherApp", "sRateUs", "sSendFeedback"}));
    // A fatal check, because the lines below index into calls and would read past its end if a
    // call were missing.
    ASSERT_EQ(_java.calls.size(), 3u);
    EXPECT_EQ(_java.calls[0].arguments,
              (engine::JavaValues{
                  JavaValue::ofString("com.brenco.solitaire"),
                  JavaValue::ofString("https://play.google.com/store/apps/details?id=com.brenco.solitaire"),
                  JavaValue::ofString("com.brenco.solitaire")}));
    EXPECT_TRUE(_java.calls[1].arguments.empty());
    EXPECT_EQ(_java.calls[2].arguments, (engine::JavaValues{JavaValue::ofString("support@example.com"),
                                                            JavaValue::ofString("Tresko feedback")}));
}

TEST_F(UtilityHelperTest, DeviceTextsAreEmptyWithoutAJavaCall) {
    UtilityHelper* utility = UtilityHelper::getInstance();
    EXPECT_EQ(utility->getSystemVersion(), "");
    EXPECT_EQ(utility->getDeviceName(), "");
    EXPECT_EQ(utility->getDeviceModel(), "");
    EXPECT_TRUE(_journal.empty());
}

TEST_F(UtilityHelperTest, AMissingMethodIsSkipped) {
    _java.remove("sRateUs", "()V");
    UtilityHelper::getInstance()->rateUs();
    // The second case goes further: the whole class is gone from the registry, not just one
    // method.
    engine::JavaClassRegistry::getInstance().removeClass(UtilityHelper::kJavaClassPath);
    UtilityHelper::getInstance()->sendFeedback("a", "b");
    EXPECT_TRUE(_journal.empty());
}

} // namespace
