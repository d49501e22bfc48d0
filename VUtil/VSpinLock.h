#pragma once
// A lock for the few instructions that a table shared by every thread needs to change under it,
// many millions of times (a block of the slab pools, an attribute set taken by a record): far
// cheaper than a mutex where nobody else holds it. A waiter yields rather than spins. It is
// never destroyed where it guards what may be freed after static destructors have run.

#include <atomic>
#include <thread>

class VSpinLock {
public:
    void lock()
    {
        if (m_busy.exchange(true, std::memory_order_acquire)) Wait();
    }
    void unlock() { m_busy.store(false, std::memory_order_release); }

private:
    // Out of line, so that the callers' fast paths keep no registers for the yield.
    [[gnu::noinline]] void Wait()
    {
        do
            while (m_busy.load(std::memory_order_relaxed)) std::this_thread::yield();
        while (m_busy.exchange(true, std::memory_order_acquire));
    }

    std::atomic<bool> m_busy{false};
};
