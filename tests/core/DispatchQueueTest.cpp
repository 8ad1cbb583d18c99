/*
 * Checks that serial queues run their blocks one at a time, in order and off the calling thread,
 * and that main-queue blocks wait until the test's own thread drains them. The main queue is
 * shared by the whole process, so each test that posts to it also drains it before ending. Tests
 * on private queues wait for them to go idle before reading the final results, except the one that
 * drops its queue, where the drop itself has to do the waiting.
 */
#include "platform/core/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(DispatchQueue, SerialQueueRunsBlocksInOrderOffTheMainThreadAndHandsBackToTheMainQueue)
{
    auto queue = core::DispatchQueue::createSerial("test.serial");
    EXPECT_EQ(queue->label(), "test.serial");
    const auto mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<int> order;
    std::vector<int> backOnMain;
    std::atomic<bool> offMain { true };
    std::atomic<int> running { 0 };
    std::atomic<bool> overlapped { false };
    for (int i = 0; i < 200; ++i) {
        queue->async([&, i] {
            // fetch_add gives the count before this block: 0 when it runs alone, 1 if another
            // block is still short of its fetch_sub.
            if (running.fetch_add(1) != 0)
                overlapped = true;
            if (std::this_thread::get_id() == mainThread)
                offMain = false;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            // The index is captured by value because the loop is over when this runs. No lock
            // guards backOnMain, as only the main thread touches it.
            core::DispatchQueue::main().async([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                backOnMain.push_back(i);
            });
            running.fetch_sub(1);
        });
    }
    // Each post to the main queue happens inside a private block, so after this wait all 200 are
    // queued there.
    core::DispatchQueue::waitForPrivateQueuesIdle();
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(order.size(), 200u);
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(order[i], i);
    }
    EXPECT_TRUE(offMain);
    EXPECT_FALSE(overlapped) << "one block at a time";
    EXPECT_TRUE(backOnMain.empty()) << "main-queue blocks wait for the run loop";
    EXPECT_TRUE(core::DispatchQueue::mainHasWork());
    EXPECT_EQ(core::DispatchQueue::drainMain(), 200);
    ASSERT_EQ(backOnMain.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(backOnMain[i], i);
    EXPECT_FALSE(core::DispatchQueue::mainHasWork());
}

TEST(DispatchQueue, AsyncReturnsAtOnceAndTheIdleWaitCoversRunningBlocks)
{
    auto queue = core::DispatchQueue::createSerial("test.slow");
    std::atomic<bool> released { false };
    std::atomic<bool> done { false };
    queue->async([&] {
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The delay keeps the block running after its release, so a wait that counted only queued
        // blocks would return with done still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = true;
    });
    // The block cannot have finished: it waits for this thread.
    EXPECT_FALSE(done);
    released = true;
    core::DispatchQueue::waitForPrivateQueuesIdle();
    EXPECT_TRUE(done);
}

TEST(DispatchQueue, WorkQueuedFromOneQueueOnAnotherCountsUntilItRuns)
{
    auto first = core::DispatchQueue::createSerial("test.first");
    auto second = core::DispatchQueue::createSerial("test.second");
    std::atomic<bool> secondRan { false };
    first->async([&] {
        second->async([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            secondRan = true;
        });
    });
    core::DispatchQueue::waitForPrivateQueuesIdle();
    EXPECT_TRUE(secondRan);
}

TEST(DispatchQueue, DroppingTheQueueLetsQueuedBlocksFinish)
{
    std::atomic<int> ran { 0 };
    {
        auto queue = core::DispatchQueue::createSerial("test.dropped");
        for (int i = 0; i < 10; ++i)
            queue->async([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++ran;
            });
    }
    // There is no idle wait here: leaving the scope must itself block until all ten blocks have
    // run.
    EXPECT_EQ(ran, 10);
}

TEST(DispatchQueue, AQueueReleasedByItsOwnBlockEndsCleanly)
{
    auto queue = core::DispatchQueue::createSerial("test.self");
    std::atomic<bool> ran { false };
    auto* raw = queue.get();
    // The block now owns the test's reference and drops it on the queue's own thread, where
    // waiting for that thread to end would deadlock.
    raw->async([queue = std::move(queue), &ran]() mutable {
        ran = true;
        queue.reset();
    });
    core::DispatchQueue::waitForPrivateQueuesIdle();
    EXPECT_TRUE(ran);
}

TEST(DispatchQueue, MainQueueWakesTheRunLoopFromAnyThread)
{
    std::atomic<int> wakeups { 0 };
    core::DispatchQueue::setMainWakeup([&] { ++wakeups; });
    std::thread other([] { core::DispatchQueue::main().async([] { }); });
    other.join();
    core::DispatchQueue::main().async([] { });
    EXPECT_EQ(wakeups, 2);
    // The callback refers to the local counter, so it is removed before that goes out of scope.
    // The two blocks stay queued for the drain.
    core::DispatchQueue::setMainWakeup(nullptr);
    EXPECT_EQ(core::DispatchQueue::drainMain(), 2);
}

TEST(DispatchQueue, BlocksQueuedWhileDrainingWaitForTheNextDrain)
{
    int ran = 0;
    core::DispatchQueue::main().async([&] {
        ++ran;
        core::DispatchQueue::main().async([&] { ++ran; });
    });
    EXPECT_EQ(core::DispatchQueue::drainMain(), 1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(core::DispatchQueue::drainMain(), 1);
    EXPECT_EQ(ran, 2);
}

}
