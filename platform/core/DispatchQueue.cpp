#include "platform/core/DispatchQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace core {

namespace {

// Counts blocks queued or running on every private queue, so that a caller can wait until all of them
// are idle.
class PrivateQueueActivity {
public:
    void blockQueued()
    {
        std::lock_guard lock(m_mutex);
        ++m_outstanding;
    }
    void blockFinished()
    {
        std::lock_guard lock(m_mutex);
        if (--m_outstanding == 0)
            m_idle.notify_all();
    }
    void waitUntilIdle()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_outstanding == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    long m_outstanding { 0 };
};

PrivateQueueActivity& privateQueueActivity()
{
    static PrivateQueueActivity activity;
    return activity;
}

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue("main") { }

    void async(Block block) override
    {
        std::function<void()> wakeup;
        {
            std::lock_guard lock(m_mutex);
            m_blocks.push_back(std::move(block));
            wakeup = m_wakeup;
        }
        if (wakeup)
            wakeup();
    }

    int drain()
    {
        std::deque<Block> blocks;
        {
            std::lock_guard lock(m_mutex);
            blocks.swap(m_blocks);
        }
        for (auto& block : blocks)
            block();
        return static_cast<int>(blocks.size());
    }

    bool hasWork()
    {
        std::lock_guard lock(m_mutex);
        return !m_blocks.empty();
    }

    void setWakeup(std::function<void()> wakeup)
    {
        std::lock_guard lock(m_mutex);
        m_wakeup = std::move(wakeup);
    }

private:
    std::mutex m_mutex;
    std::deque<Block> m_blocks;
    std::function<void()> m_wakeup;
};

MainQueue& mainQueue()
{
    static MainQueue queue;
    return queue;
}

// What a serial queue's thread works on. Shared between the queue object and its thread, so that a
// queue whose last reference is dropped by one of its own blocks can let the thread finish on its own.
struct SerialQueueState {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DispatchQueue::Block> blocks;
    bool closing { false };
};

void runSerialQueue(std::shared_ptr<SerialQueueState> state)
{
    for (;;) {
        DispatchQueue::Block block;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->closing || !state->blocks.empty(); });
            if (state->blocks.empty())
                return;
            block = std::move(state->blocks.front());
            state->blocks.pop_front();
        }
        block();
        // The block's captures go before the queue counts as idle: a waiter may then inspect what they held.
        block = nullptr;
        privateQueueActivity().blockFinished();
    }
}

class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label)
        : DispatchQueue(std::move(label))
        , m_state(std::make_shared<SerialQueueState>())
        , m_thread(runSerialQueue, m_state)
    {
    }

    ~SerialQueue() override
    {
        {
            std::lock_guard lock(m_state->mutex);
            m_state->closing = true;
        }
        m_state->wake.notify_one();
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }

    void async(Block block) override
    {
        privateQueueActivity().blockQueued();
        // Once the block is queued it may run and drop the last reference to this queue, so nothing
        // after the push touches the queue object itself.
        std::shared_ptr<SerialQueueState> state = m_state;
        {
            std::lock_guard lock(state->mutex);
            state->blocks.push_back(std::move(block));
        }
        state->wake.notify_one();
    }

private:
    std::shared_ptr<SerialQueueState> m_state;
    std::thread m_thread;
};

}

DispatchQueue& DispatchQueue::main()
{
    return mainQueue();
}

std::shared_ptr<DispatchQueue> DispatchQueue::createSerial(std::string label)
{
    return std::make_shared<SerialQueue>(std::move(label));
}

int DispatchQueue::drainMain()
{
    return mainQueue().drain();
}

bool DispatchQueue::mainHasWork()
{
    return mainQueue().hasWork();
}

void DispatchQueue::setMainWakeup(std::function<void()> wakeup)
{
    mainQueue().setWakeup(std::move(wakeup));
}

void DispatchQueue::waitForPrivateQueuesIdle()
{
    privateQueueActivity().waitUntilIdle();
}

}
