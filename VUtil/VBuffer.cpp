/*
 * Holds signed 64-bit cells in one heap block that grows on demand. Growth happens in Set: Add
 * calls it directly, while Put, Ins and operator[] get there through the templates of
 * VBufferCells.h. Cells between the count and the capacity are kept zero, because growing without
 * values only raises the count and lets those cells show. A block that cannot be allocated comes
 * back as null, and the growing call then changes nothing.
 */
#include "VBuffer.h"
#include "VBufferCells.h"
#include "VFileIO.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

struct VBuffer::State {
    int capacity = 0;
    int count = 0;
    // Null exactly while capacity is 0.
    std::unique_ptr<LONGLONG[]> cells;

    // Storage of n zeroed cells, or none when it cannot be obtained.
    static std::unique_ptr<LONGLONG[]> Allocate(long long n)
    {
        if (n <= 0 || n > INT_MAX) return nullptr;
        // The trailing parentheses zero the cells, which Set relies on when it grows without
        // values.
        return std::unique_ptr<LONGLONG[]>(new (std::nothrow) LONGLONG[static_cast<size_t>(n)]());
    }

    // Expects an empty state, either new or just released; if no block can be had, the copy stays
    // empty.
    void CopyFrom(const State& other, int n)
    {
        if (n <= 0 || !other.cells) return;
        cells = Allocate(static_cast<long long>(n) + kVBufferSpare);
        if (!cells) return;
        capacity = n + kVBufferSpare;
        std::memcpy(cells.get(), other.cells.get(), sizeof(LONGLONG) * static_cast<size_t>(n));
        count = n;
    }

    void Release()
    {
        cells.reset();
        capacity = 0;
        count = 0;
    }
};

VBuffer::VBuffer(int capacity) : m_p(std::make_unique<State>())
{
    if (capacity > 0 && capacity <= INT_MAX - kVBufferSpare) {
        m_p->cells = State::Allocate(static_cast<long long>(capacity) + kVBufferSpare);
        if (m_p->cells) m_p->capacity = capacity + kVBufferSpare;
    }
}

VBuffer::VBuffer(const VBuffer& other) : m_p(std::make_unique<State>()) { VBufferCopy(*m_p, other, *other.m_p); }

VBuffer& VBuffer::operator=(const VBuffer& other) { return VBufferAssign(*this, *m_p, other, *other.m_p); }

VBuffer::~VBuffer() = default;

// Keeps the block for reuse and zeroes it up to the capacity, so that later growth does not bring
// old values back.
void VBuffer::Clear()
{
    m_p->count = 0;
    if (m_p->cells) std::fill(m_p->cells.get(), m_p->cells.get() + m_p->capacity, 0);
}

int VBuffer::GetNum() const { return m_p->count; }

LONGLONG VBuffer::Get(int i) const
{
    if (i < 0 || i >= m_p->count) return 0;
    return m_p->cells[static_cast<size_t>(i)];
}

// The address is that of the parameter, so it stays good even when Set replaces the block.
int VBuffer::Add(LONGLONG value) { return Set(m_p->count, 1, &value); }

int VBuffer::Put(int i, LONGLONG value)
{
    if (i < 0 || !VBufferReach(*this, m_p->count, i)) return 0;
    // VBufferReach does not pass on a refusal by Set, so the count is tested again before the
    // write.
    if (i >= m_p->count || !m_p->cells) return 0;
    m_p->cells[static_cast<size_t>(i)] = value;
    return 1;
}

int VBuffer::Ins(int i, LONGLONG value) { return VBufferInsert(*this, m_p->count, i, value); }

int VBuffer::Del(int i)
{
    // The last cell is zeroed while it still counts; a Put after the count had dropped would grow
    // the buffer again.
    if (!VBufferRemove(*this, m_p->count, i, 0)) return 0;
    --m_p->count;
    return 1;
}

// Writes n values from at on and raises the count to at + n where needed, never lowering it. With
// null values the new cells read 0, as does a gap left between the old count and at. Adding one
// cell at a time to an empty buffer gives capacities 6, 12, 18, 27.
int VBuffer::Set(int at, int n, const LONGLONG* values)
{
    if (at < 0 || n < 0) return 0;
    const long long newCount = static_cast<long long>(at) + n;
    if (newCount > m_p->count) {
        if (newCount > INT_MAX - kVBufferSpare) return 0;
        if (newCount > m_p->capacity) {
            const long long cap = VBufferGrowTo(newCount, m_p->capacity);
            // The new block is obtained before the old one is let go, so a failure leaves cells
            // and count as they were.
            std::unique_ptr<LONGLONG[]> cells = State::Allocate(cap);
            if (!cells) return 0;
            if (m_p->count > 0) {
                std::memcpy(cells.get(), m_p->cells.get(), sizeof(LONGLONG) * static_cast<size_t>(m_p->count));
            }
            m_p->cells = std::move(cells);
            m_p->capacity = static_cast<int>(cap);
        }
        m_p->count = static_cast<int>(newCount);
    }
    if (values && n > 0) {
        std::memcpy(m_p->cells.get() + at, values, sizeof(LONGLONG) * static_cast<size_t>(n));
    }
    return 1;
}

// A wrong tag leaves the buffer as it was. Once the tag matches, the old contents go, and a later
// failure returns 0 with an empty buffer.
int VBuffer::Read(CFile* file)
{
    std::int32_t tag = 0;
    if (!VFileRead(file, &tag, sizeof tag) || tag != kVBufferStreamTag) return 0;
    // Clear is virtual and must come first: an override still finds the old cells there.
    Clear();
    m_p->Release();
    std::int32_t n = 0;
    if (!VFileRead(file, &n, sizeof n)) return 0;
    if (n < 0) return 0;
    if (n > 0) {
        const ULONGLONG bytes = sizeof(LONGLONG) * static_cast<ULONGLONG>(n);
        if (bytes > UINT_MAX || n > INT_MAX - kVBufferSpare) return 0;
        std::vector<BYTE> data;
        if (!VFileReadBlock(file, &data, bytes)) return 0;
        std::unique_ptr<LONGLONG[]> cells = State::Allocate(static_cast<long long>(n) + kVBufferSpare);
        if (!cells) return 0;
        std::memcpy(cells.get(), data.data(), data.size());
        m_p->cells = std::move(cells);
        m_p->capacity = n + kVBufferSpare;
    }
    m_p->count = n;
    return 1;
}

int VBuffer::Write(CFile* file) const
{
    const std::int32_t n = m_p->count;
    const ULONGLONG bytes = sizeof(LONGLONG) * static_cast<ULONGLONG>(n);
    if (bytes > UINT_MAX) return 0;
    if (!VFileWrite(file, &kVBufferStreamTag, sizeof kVBufferStreamTag)) return 0;
    if (!VFileWrite(file, &n, sizeof n)) return 0;
    if (n > 0 && !VFileWrite(file, m_p->cells.get(), static_cast<UINT>(bytes))) return 0;
    return 1;
}

// Four bytes of tag, four of count and eight per cell, as Write lays them out: 3 cells give 32.
UINT VBuffer::DataSize() const { return 8 + 8 * static_cast<UINT>(m_p->count); }

VBuffer& VBuffer::operator+=(const VBuffer& other)
{
    const int n = other.GetNum();
    if (n <= 0 || !other.m_p->cells) return *this;
    if (&other == this) {
        // Set may free the block its source points into, so appending a buffer to itself needs a
        // copy.
        const std::vector<LONGLONG> copy(m_p->cells.get(), m_p->cells.get() + m_p->count);
        Set(m_p->count, static_cast<int>(copy.size()), copy.data());
    } else {
        Set(m_p->count, n < other.m_p->count ? n : other.m_p->count, other.m_p->cells.get());
    }
    return *this;
}

// Grows as Put does: asking an empty buffer for cell 9 leaves a count of 10. The pointer holds
// only until the block is replaced or released.
LONGLONG* VBuffer::operator[](int i)
{
    if (i < 0 || !VBufferReach(*this, m_p->count, i)) return nullptr;
    if (i >= m_p->count || !m_p->cells) return nullptr;
    return &m_p->cells[static_cast<size_t>(i)];
}
