#pragma once

#include <functional>
#include <memory>
#include <string>

namespace core {

// A queue of blocks. The main queue is drained by the application's run loop on the main thread;
// a private queue is serial and runs its blocks one at a time, in order, on a thread of its own.
class DispatchQueue {
public:
    using Block = std::function<void()>;

    virtual ~DispatchQueue() = default;

    // The queue drained by the run loop on the main thread.
    static DispatchQueue& main();

    // A new private serial queue with its own thread. The thread ends when the last reference goes,
    // after the blocks already queued have run.
    static std::shared_ptr<DispatchQueue> createSerial(std::string label);

    const std::string& label() const { return m_label; }

    // Queues the block and returns at once. Safe from any thread.
    virtual void async(Block block) = 0;

    // Main-queue side of the run loop, called on the main thread: runs every block queued so far,
    // in order, and returns how many ran.
    static int drainMain();

    // Whether the main queue holds blocks.
    static bool mainHasWork();

    // The run loop sleeps until woken; a block queued on the main queue from any thread calls this.
    static void setMainWakeup(std::function<void()> wakeup);

    // Blocks the caller until every private queue is idle (nothing queued, nothing running).
    // The headless host's `wait` uses this so that background work has finished before it drains the main queue.
    static void waitForPrivateQueuesIdle();

protected:
    explicit DispatchQueue(std::string label) : m_label(std::move(label)) { }

private:
    std::string m_label;
};

}
