#pragma once
// What the three buffers share: the stream tag, the spare cells, and growing, inserting and
// deleting cell by cell through the buffer's own Set, Put and Get, so that a derived buffer that
// overrides them sees every move.

#include <climits>
#include <cstdint>

constexpr std::int32_t kVBufferStreamTag = 1000;
// Cells kept beyond the count at every allocation.
constexpr int kVBufferSpare = 5;

// The cells to allocate when count must reach newCount (at most INT_MAX - kVBufferSpare) beyond
// capacity: the spare beyond it, and at least half the old capacity again, so that a buffer grown
// a cell at a time (a reader handing over each parcel it finds) copies its cells a few times in
// all instead of once every few cells.
inline long long VBufferGrowTo(long long newCount, int capacity)
{
    const long long spare = newCount + kVBufferSpare;
    const long long grown = static_cast<long long>(capacity) + capacity / 2;
    return grown > spare ? (grown < INT_MAX ? grown : INT_MAX) : spare;
}

// A copy takes the cells the source counts through its own GetNum, never more than it holds.
template <class Buf, class State> void VBufferCopy(State& to, const Buf& from, const State& fromState)
{
    const int n = from.GetNum();
    to.CopyFrom(fromState, n < fromState.count ? n : fromState.count);
}

// An assignment clears through the buffer's own Clear before it lets go of the storage.
template <class Buf, class State> Buf& VBufferAssign(Buf& self, State& state, const Buf& from, const State& fromState)
{
    if (&self == &from) return self;
    self.Clear();
    state.Release();
    VBufferCopy(state, from, fromState);
    return self;
}

// Grows buf from its count so that cell i exists; 0 when a count cannot reach i.
template <class Buf> int VBufferReach(Buf& buf, int count, int i)
{
    if (i < count) return 1;
    const long long grow = static_cast<long long>(i) - count + 1;
    if (grow > INT_MAX) return 0;
    buf.Set(count, static_cast<int>(grow), nullptr);
    return 1;
}

// Moves the cells from i on one up and puts value at i, growing the buffer first when i lies
// beyond its count.
template <class Buf, class T> int VBufferInsert(Buf& buf, int count, int i, T value)
{
    if (i < 0) return 0;
    if (i >= count) {
        const long long grow = static_cast<long long>(i) - count + 1;
        if (grow > INT_MAX || !buf.Set(count, static_cast<int>(grow), nullptr)) return 0;
    }
    for (int k = count - 1; k >= i; --k) {
        if (!buf.Put(k + 1, buf.Get(k))) return 0;
    }
    return buf.Put(i, value);
}

// Moves the cells after i one down and leaves freed in the last one; the caller then drops it
// from the count. 0 when i is no cell.
template <class Buf, class T> int VBufferRemove(Buf& buf, int count, int i, T freed)
{
    if (i < 0 || i >= count) return 0;
    for (int k = i + 1; k < count; ++k) buf.Put(k - 1, buf.Get(k));
    buf.Put(count - 1, freed);
    return 1;
}
