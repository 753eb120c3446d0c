/*
 * Checks how JavaVirtualMachine ties an environment to a thread: attaching, fetching, detaching
 * and the cleanup when a thread ends. Attachment belongs to the calling thread, so each test does
 * its work on a fresh thread and leaves the test runner's own thread alone. The machine itself is
 * one shared instance, which is why totals are compared with a baseline and forced failures are
 * reset.
 */
#include "Engine/Platform/Bridge/JavaVirtualMachine.h"

#include <thread>

#include "Engine/Platform/Bridge/JavaEnv.h"

#include <gtest/gtest.h>

namespace {

using engine::JavaEnv;
using engine::JavaVirtualMachine;

class JavaVirtualMachineTest : public ::testing::Test {
protected:
    // Runs also when an assertion left a test early, so a forced failure cannot leak into the next
    // test.
    void TearDown() override { machine->setFailureForTesting(JavaVirtualMachine::Failure::None); }

    JavaVirtualMachine* machine = JavaVirtualMachine::getInstance();
};

// Runs the body on a fresh thread, which starts unattached.
template <typename Body>
void onNewThread(Body body) {
    // Joining at once lets the body capture locals of the caller by reference, and makes what it
    // wrote visible afterwards.
    std::thread thread(body);
    thread.join();
}

TEST_F(JavaVirtualMachineTest, AThreadIsAttachedOnceAndKeepsItsEnvironment) {
    onNewThread([this] {
        // A marker that is not null proves that getEnv clears the pointer when it fails. It is
        // never dereferenced.
        JavaEnv* env = reinterpret_cast<JavaEnv*>(0x1);
        EXPECT_EQ(machine->getEnv(&env, JavaVirtualMachine::kVersion1_4), JavaVirtualMachine::Detached);
        EXPECT_EQ(env, nullptr);
        EXPECT_FALSE(machine->isCurrentThreadAttached());

        const auto attachesBefore = machine->getAttachCount();
        JavaEnv* attached = nullptr;
        ASSERT_EQ(machine->attachCurrentThread(&attached), JavaVirtualMachine::Ok);
        ASSERT_NE(attached, nullptr);
        JavaEnv* again = nullptr;
        EXPECT_EQ(machine->attachCurrentThread(&again), JavaVirtualMachine::Ok);
        EXPECT_EQ(again, attached);
        // The second attach succeeded but handed back the existing environment, so only one attach
        // is counted.
        EXPECT_EQ(machine->getAttachCount(), attachesBefore + 1);

        JavaEnv* fetched = nullptr;
        EXPECT_EQ(machine->getEnv(&fetched, JavaVirtualMachine::kVersion1_4), JavaVirtualMachine::Ok);
        EXPECT_EQ(fetched, attached);
        // The thread is attached at this point, so the refusal is due to the version alone.
        EXPECT_EQ(machine->getEnv(&fetched, 0x00010009), JavaVirtualMachine::BadVersion);

        EXPECT_EQ(machine->detachCurrentThread(), JavaVirtualMachine::Ok);
        EXPECT_EQ(machine->detachCurrentThread(), JavaVirtualMachine::Detached);
        EXPECT_EQ(machine->getEnv(&fetched, JavaVirtualMachine::kVersion1_4), JavaVirtualMachine::Detached);
    });
}

TEST_F(JavaVirtualMachineTest, ThreadsAttachedAtTheSameTimeHaveTheirOwnEnvironments) {
    onNewThread([this] {
        JavaEnv* outer = nullptr;
        machine->attachCurrentThread(&outer);
        JavaEnv* inner = nullptr;
        // The outer thread stays attached while the inner one runs, so both environments exist at
        // the same time and must differ. Afterwards inner is only compared as an address, since
        // its thread has detached.
        onNewThread([&] {
            machine->attachCurrentThread(&inner);
            machine->detachCurrentThread();
        });
        EXPECT_NE(inner, nullptr);
        EXPECT_NE(inner, outer);
        machine->detachCurrentThread();
    });
}

TEST_F(JavaVirtualMachineTest, AThreadThatEndsAttachedIsDetachedOnItsWayOut) {
    const std::size_t before = machine->getAttachedThreadCount();
    onNewThread([this, before] {
        JavaEnv* env = nullptr;
        machine->attachCurrentThread(&env);
        // The thread ends on purpose without detaching and with a live local reference.
        env->newStringUTF("kept until the thread ends");
        EXPECT_EQ(machine->getAttachedThreadCount(), before + 1);
    });
    // The join inside onNewThread waits for the thread's exit, so its cleanup has run by the time
    // the count is read.
    EXPECT_EQ(machine->getAttachedThreadCount(), before);
}

TEST_F(JavaVirtualMachineTest, FailuresCanBeForcedForTests) {
    onNewThread([this] {
        JavaEnv* env = nullptr;
        machine->setFailureForTesting(JavaVirtualMachine::Failure::Attach);
        EXPECT_EQ(machine->attachCurrentThread(&env), JavaVirtualMachine::Error);
        EXPECT_EQ(env, nullptr);
        EXPECT_FALSE(machine->isCurrentThreadAttached());

        machine->setFailureForTesting(JavaVirtualMachine::Failure::None);
        ASSERT_EQ(machine->attachCurrentThread(&env), JavaVirtualMachine::Ok);
        // Here env still holds the environment from the attach, so the null expected below shows
        // that a forced error clears it even for an attached thread.
        machine->setFailureForTesting(JavaVirtualMachine::Failure::GetEnv);
        EXPECT_EQ(machine->getEnv(&env, JavaVirtualMachine::kVersion1_4), JavaVirtualMachine::Error);
        EXPECT_EQ(env, nullptr);
        machine->setFailureForTesting(JavaVirtualMachine::Failure::None);
        machine->detachCurrentThread();
    });
}

TEST_F(JavaVirtualMachineTest, DetachingDeletesTheThreadsLocalReferences) {
    onNewThread([this] {
        JavaEnv* env = nullptr;
        machine->attachCurrentThread(&env);
        env->newStringUTF("one");
        env->newByteArray("ab", 2);
        EXPECT_EQ(env->getLocalReferenceCount(), 2u);
        machine->detachCurrentThread();
        // Attaching the same thread again starts with no references, which shows that the two made
        // above went with the detach.
        machine->attachCurrentThread(&env);
        EXPECT_EQ(env->getLocalReferenceCount(), 0u);
        machine->detachCurrentThread();
    });
}

} // namespace
