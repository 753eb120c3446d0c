/*
 * Checks the order in which a RenderQueue runs its commands: lower global z first, and equal z in
 * order of arrival. The commands append names to a vector, which is compared after execute.
 */
#include "Engine/Scene/RenderQueue.h"

#include "Engine/Scene/CustomCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RenderQueueTest, RunsByGlobalZThenInQueueOrder) {
    engine::RenderQueue queue;
    std::vector<std::string> ran;
    auto command = [&ran](const char* name) { return [&ran, name] { ran.push_back(name); }; };
    queue.addCommand(0.0f, command("a"));
    queue.addCommand(10.0f, command("top"));
    queue.addCommand(0.0f, command("b"));
    queue.addCommand(-1.0f, command("under"));
    engine::CustomCommand custom;
    custom.init(10.0f);
    custom.func = command("custom");
    queue.addCommand(custom);
    queue.addCommand(0.0f, {}); // an empty command is not queued
    // Four plain commands and the custom one; the empty one was dropped.
    EXPECT_EQ(queue.size(), 5u);
    queue.execute();
    EXPECT_EQ(ran, (std::vector<std::string>{"under", "a", "b", "top", "custom"}));
    EXPECT_TRUE(queue.empty());
}

TEST(RenderQueueTest, CommandsQueuedWhileRunningRunInTheSamePass) {
    engine::RenderQueue queue;
    std::vector<std::string> ran;
    queue.addCommand(5.0f, [&] {
        ran.push_back("first");
        queue.addCommand(0.0f, [&] { ran.push_back("queued by first"); });
    });
    queue.addCommand(6.0f, [&] { ran.push_back("second"); });
    queue.execute();
    // The added command has the lowest z but still runs last: those already waiting are finished
    // before it gets its turn.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
}

} // namespace
