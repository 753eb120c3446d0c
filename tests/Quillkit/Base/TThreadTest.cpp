/*
 * Follows TThread from start to destruction by letting every thread write what happens to it into
 * a shared journal. The fixture installs start and end hooks that add entries, and small
 * subclasses add one when an object is destroyed. Tests wait until the expected number of threads
 * has ended, then compare the order of the entries. Threads either release themselves on exit, or
 * belong to the test, which joins and then releases them. The conversions for sleep intervals and
 * priorities are tested as plain functions, without a journal.
 */
#include "Quillkit/Base/TThread.h"

#include "Engine/Base/Ref.h"
#include "Support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;

// What the threads of a test did, in order, as seen from their own threads.
struct ThreadJournal {
    // Guards the events and the counter, which are written by worker threads and read by the
    // test's thread.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    int ended = 0;

    void add(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
        if (event == "end") {
            ++ended;
        }
        changed.notify_all();
    }
    void waitForEnds(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before waiting, so an end that was recorded earlier is not
        // missed, and again after each wake-up, since every entry notifies.
        changed.wait(lock, [&] { return ended >= count; });
    }
    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> snapshot() {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
};

// The hooks are plain functions without a context argument, so they reach the current test's
// journal through this pointer. It must be set whenever a hook runs or a journalled object is
// destroyed.
ThreadJournal* journal = nullptr;

void recordStart() {
    journal->add("start");
}
void recordEnd() {
    journal->add("end");
}

struct JournalledThread : vexlo::TThread {
    using vexlo::TThread::TThread;
    ~JournalledThread() override { journal->add("thread destroyed"); }
};

struct JournalledObject : engine::Ref {
    ~JournalledObject() override { journal->add("autoreleased object destroyed"); }
};

class TThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &_journal;
        vexlo::TThread::setThreadHooks(&recordStart, &recordEnd);
    }
    void TearDown() override {
        // The hooks go first, because they would dereference the pointer cleared next.
        vexlo::TThread::setThreadHooks(nullptr, nullptr);
        journal = nullptr;
    }

    ThreadJournal _journal;
};

TEST_F(TThreadTest, EmptyWorkStartsReleasesItselfAndEnds) {
    auto* thread = new JournalledThread();
    EXPECT_EQ(thread->getPriority(), vexlo::ThreadPriorityNormal);
    EXPECT_TRUE(thread->isAutoreleaseOnExit());
    EXPECT_EQ(thread->start(), 0);
    _journal.waitForEnds(1);
    // The last reference may go on either thread (start() holds one while it stores the handle).
    EXPECT_THAT(_journal.snapshot(),
                ElementsAre("start", AnyOf("thread destroyed", "end"), AnyOf("thread destroyed", "end")));
    // The two matchers above would also accept "end" twice; exactly one destruction rules that
    // out.
    EXPECT_EQ(std::count(_journal.events.begin(), _journal.events.end(), "thread destroyed"), 1);
}

TEST_F(TThreadTest, WorkRunsAttachedAndItsPoolIsDrainedBeforeTheThreadReleasesItself) {
    auto* thread = new JournalledThread([] {
        journal->add("work");
        (new JournalledObject())->autorelease();
    });
    // A priority other than the default must not stop the thread from starting.
    thread->setPriority(vexlo::ThreadPriorityBelowNormal);
    EXPECT_EQ(thread->start(), 0);
    _journal.waitForEnds(1);
    EXPECT_THAT(_journal.snapshot(),
                ElementsAre("start", "work", "autoreleased object destroyed",
                            AnyOf("thread destroyed", "end"), AnyOf("thread destroyed", "end")));
    EXPECT_EQ(std::count(_journal.events.begin(), _journal.events.end(), "thread destroyed"), 1);
}

TEST_F(TThreadTest, OwnedThreadIsJoinedThenReleasedByItsOwner) {
    int runs = 0;
    auto* thread = new JournalledThread([&] { ++runs; });
    // From here on the test owns the thread and has to release it. With the default, the object
    // could be gone as soon as the work is done, and the later calls would use freed memory.
    thread->setAutoreleaseOnExit(false);
    // Nothing has been started yet, so there is no thread to join.
    EXPECT_EQ(thread->join(), ESRCH);
    EXPECT_EQ(thread->start(), 0);
    EXPECT_EQ(thread->join(), 0);
    // The plain int can be read here because join() has waited for the work to finish.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(thread->isRunning());
    // The handle is used up by the first join. Joining a POSIX thread twice is undefined, so the
    // object itself has to refuse.
    EXPECT_EQ(thread->join(), ESRCH);
    EXPECT_EQ(thread->detach(), ESRCH);
    // Ending did not destroy the object; only the release below does.
    EXPECT_EQ(_journal.snapshot(), (std::vector<std::string>{"start", "end"}));
    thread->release();
    EXPECT_EQ(_journal.snapshot().back(), "thread destroyed");
}

TEST_F(TThreadTest, StartingTwiceIsRefused) {
    testing_support::LogCapture capture;
    auto* thread = new vexlo::TThread();
    // Keeps the object alive for the second start(), whatever the thread has done by then.
    thread->setAutoreleaseOnExit(false);
    ASSERT_EQ(thread->start(), 0);
    EXPECT_EQ(thread->start(), EINVAL);
    EXPECT_TRUE(capture.contains("Assert failed: TThread can be started only once"));
    EXPECT_EQ(thread->join(), 0);
    thread->release();
    // The refused start ran no second thread.
    EXPECT_EQ(_journal.snapshot(), (std::vector<std::string>{"start", "end"}));
}

TEST_F(TThreadTest, CancellationIsNotSupported) {
    testing_support::LogCapture capture;
    auto* thread = new vexlo::TThread();
    EXPECT_EQ(thread->cancel(), -1);
    EXPECT_EQ(thread->testCancel(), -1);
    EXPECT_EQ(thread->setCancelType(vexlo::ThreadCancelAsynchronous), -1);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"TThread::cancel() is not supported",
                                                         "TThread::testCancel() is not supported",
                                                         "TThread::setCancelType() is not supported"}));
    // The thread was never started, so it cannot release itself on exit.
    thread->release();
}

TEST(TThreadSleepTest, IntervalIsWholeSecondsAndTruncatedNanoseconds) {
    struct Case {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    };
    // 1.25 splits into 1 second and 0.25 × 10^9 nanoseconds. Negative, NAN and infinite values
    // give an empty interval; converting the last two to an integer type would be undefined.
    const Case cases[] = {
        {1.25, 1, 250000000}, {0.5, 0, 500000000}, {2.0, 2, 0},      {0.0, 0, 0},
        {-1.0, 0, 0},         {NAN, 0, 0},         {INFINITY, 0, 0},
    };
    for (const Case& testCase : cases) {
        timespec interval = vexlo::TThread::sleepIntervalOf(testCase.seconds);
        EXPECT_EQ(interval.tv_sec, testCase.wholeSeconds) << testCase.seconds;
        EXPECT_EQ(interval.tv_nsec, testCase.nanoseconds) << testCase.seconds;
    }
    EXPECT_EQ(vexlo::TThread::sleep(0.0), 0);
}

TEST(TThreadPriorityTest, PrioritiesSpreadOverThePolicyRange) {
    using vexlo::ThreadPriority;
    struct Case {
        int priority;
        int expected;
    };
    // min 1, max 99: middle 50.
    const Case wide[] = {{0, 99}, {1, 74}, {2, 50}, {3, 25}, {4, 1}, {7, 50}};
    for (const Case& testCase : wide) {
        EXPECT_EQ(
            vexlo::TThread::schedulingPriorityFor(static_cast<ThreadPriority>(testCase.priority), 1, 99),
            testCase.expected)
            << testCase.priority;
    }
    // A policy whose range is a single value leaves no room to spread, so every step gets that
    // value.
    for (int priority = 0; priority <= 4; ++priority) {
        EXPECT_EQ(vexlo::TThread::schedulingPriorityFor(static_cast<ThreadPriority>(priority), 0, 0), 0);
    }
}

} // namespace
