#include "Engine/Scene/Application.h"

#include <gtest/gtest.h>

namespace {

struct TestApplication : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(ApplicationTest, CurrentApplicationIsTheLiveOne) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        TestApplication application;
        EXPECT_EQ(engine::Application::getInstance(), &application);
        EXPECT_TRUE(engine::Application::getInstance()->applicationDidFinishLaunching());
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

} // namespace
