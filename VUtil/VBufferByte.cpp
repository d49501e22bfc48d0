/*
 * Holds bytes in one block whose cells past the count carry the default value. Growth goes through
 * Set, which only raises the count over those prefilled cells when it is given no values. Clear,
 * Del and SetDef therefore rewrite the cells they leave beyond the count. The stream form has a
 * single body for reading and one for writing, each a template used for files and for memory spans
 * alike.
 */
#include "VBuffer.h"
#include "VBufferCells.h"
#include "VFileIO.h"
#include "VMemSpan.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

struct VBufferByte::State {
    int capacity = 0;
    int count = 0;
    std::unique_ptr<BYTE[]> cells;
    BYTE def = 0;

    // Fills with the current default, so def must be set before this is called. A failed new
    // throws, so the result is never null.
    std::unique_ptr<BYTE[]> Allocate(long long n) const
    {
        std::unique_ptr<BYTE[]> p(new BYTE[static_cast<size_t>(n)]);
        std::memset(p.get(), def, static_cast<size_t>(n));
        return p;
    }

    // Takes over the default even when there are no cells to copy. The target must be empty,
    // because its capacity and count are left alone in that case.
    void CopyFrom(const State& other, int n)
    {
        def = other.def;
        if (n <= 0 || !other.cells) return;
        cells = Allocate(static_cast<long long>(n) + kVBufferSpare);
        capacity = n + kVBufferSpare;
        std::memcpy(cells.get(), other.cells.get(), static_cast<size_t>(n));
        count = n;
    }

    void Release()
    {
        cells.reset();
        capacity = 0;
        count = 0;
    }
};

VBufferByte::VBufferByte(int capacity, BYTE def) : m_p(std::make_unique<State>())
{
    m_p->def = def;
    // A size of zero, below zero or too large for the spare cells allocates nothing; the first Set
    // then does so.
    if (capacity > 0 && capacity <= INT_MAX - kVBufferSpare) {
        m_p->cells = m_p->Allocate(static_cast<long long>(capacity) + kVBufferSpare);
        m_p->capacity = capacity + kVBufferSpare;
    }
}

VBufferByte::VBufferByte(const VBufferByte& other) : m_p(std::make_unique<State>())
{
    VBufferCopy(*m_p, other, *other.m_p);
}

VBufferByte& VBufferByte::operator=(const VBufferByte& other) { return VBufferAssign(*this, *m_p, other, *other.m_p); }

VBufferByte::~VBufferByte() = default;

// The block and the default stay. The whole capacity is refilled, since old bytes would otherwise
// show up again at the next growth.
void VBufferByte::Clear()
{
    m_p->count = 0;
    if (m_p->cells) std::memset(m_p->cells.get(), m_p->def, static_cast<size_t>(m_p->capacity));
}

int VBufferByte::GetNum() const { return m_p->count; }

BYTE VBufferByte::Get(int i) const
{
    // Reading outside the count yields the default and does not grow the buffer, unlike Put and
    // operator[].
    if (i < 0 || i >= m_p->count) return m_p->def;
    return m_p->cells[static_cast<size_t>(i)];
}

int VBufferByte::Add(BYTE value) { return Set(m_p->count, 1, &value); }

// Writing past the end extends the buffer: Put(4, x) on 2 cells gives a count of 5, with cells 2
// and 3 at the default.
int VBufferByte::Put(int i, BYTE value)
{
    if (i < 0 || !VBufferReach(*this, m_p->count, i)) return 0;
    // VBufferReach answers 1 even when Set refused to grow, so this test guards the write.
    if (i >= m_p->count) return 0;
    m_p->cells[static_cast<size_t>(i)] = value;
    return 1;
}

// Within the count, the first move puts the last cell one further up and so grows the buffer by
// one; from the count on, Set extends it to i + 1 cells.
int VBufferByte::Ins(int i, BYTE value) { return VBufferInsert(*this, m_p->count, i, value); }

int VBufferByte::Del(int i)
{
    // VBufferRemove works on the full count and leaves the default in the last cell, which then
    // drops out of the count.
    if (!VBufferRemove(*this, m_p->count, i, m_p->def)) return 0;
    --m_p->count;
    return 1;
}

int VBufferByte::Set(int at, int n, const BYTE* values)
{
    if (at < 0 || n < 0) return 0;
    const long long newCount = static_cast<long long>(at) + n;
    if (newCount > m_p->count) {
        // Leaves room for the spare cells, so that the new capacity still fits an int.
        if (newCount > INT_MAX - kVBufferSpare) return 0;
        if (newCount > m_p->capacity) {
            const long long cap = VBufferGrowTo(newCount, m_p->capacity);
            // Allocated and filled before any member changes, so an exception leaves the buffer
            // intact.
            std::unique_ptr<BYTE[]> cells = m_p->Allocate(cap);
            if (m_p->count > 0) std::memcpy(cells.get(), m_p->cells.get(), static_cast<size_t>(m_p->count));
            m_p->cells = std::move(cells);
            m_p->capacity = static_cast<int>(cap);
        }
        m_p->count = static_cast<int>(newCount);
    }
    // This is memcpy, so values must not overlap the target cells, nor point into this buffer when
    // the call can grow it.
    if (values && n > 0) std::memcpy(m_p->cells.get() + at, values, static_cast<size_t>(n));
    return 1;
}

// Reads tag, default, count and bytes. Until the default has been read a failure changes nothing;
// after that the old cells are gone, and a failure leaves an empty buffer with the new default.
template <class F> int VBufferByte::ReadFrom(F* file)
{
    std::int32_t tag = 0;
    if (!VFileRead(file, &tag, sizeof tag) || tag != kVBufferStreamTag) return 0;
    BYTE def = 0;
    if (!VFileRead(file, &def, sizeof def)) return 0;
    m_p->def = def;
    // Called through the virtual table before Release, so an override can still see the old cells.
    Clear();
    m_p->Release();
    std::int32_t n = 0;
    if (!VFileRead(file, &n, sizeof n)) return 0;
    if (n < 0) return 0;
    if (n > 0) {
        std::vector<BYTE> data;
        // The bytes are read into a temporary first, so the count stays 0 unless all of them
        // arrive.
        if (n > INT_MAX - kVBufferSpare || !VFileReadBlock(file, &data, static_cast<ULONGLONG>(n))) return 0;
        m_p->cells = m_p->Allocate(static_cast<long long>(n) + kVBufferSpare);
        m_p->capacity = n + kVBufferSpare;
        std::memcpy(m_p->cells.get(), data.data(), data.size());
    }
    m_p->count = n;
    return 1;
}

int VBufferByte::Read(CFile* file) { return ReadFrom(file); }

int VBufferByte::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

// The order of the fields must match ReadFrom, and their sizes must match DataSize.
template <class F> int VBufferByte::WriteTo(F* file) const
{
    const std::int32_t n = m_p->count;
    if (!VFileWrite(file, &kVBufferStreamTag, sizeof kVBufferStreamTag)) return 0;
    if (!VFileWrite(file, &m_p->def, sizeof m_p->def)) return 0;
    if (!VFileWrite(file, &n, sizeof n)) return 0;
    if (n > 0 && !VFileWrite(file, m_p->cells.get(), static_cast<UINT>(n))) return 0;
    return 1;
}

int VBufferByte::Write(CFile* file) const { return WriteTo(file); }

int VBufferByte::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

// Tag 4, default 1 and count 4 make 9, plus one for each cell.
UINT VBufferByte::DataSize() const { return 9 + static_cast<UINT>(m_p->count); }

VBufferByte& VBufferByte::operator+=(const VBufferByte& other)
{
    const int n = other.GetNum();
    if (n <= 0 || !other.m_p->cells) return *this;
    if (&other == this) {
        // Growing frees the block that Set would be copying from, hence the separate copy.
        const std::vector<BYTE> copy(m_p->cells.get(), m_p->cells.get() + m_p->count);
        Set(m_p->count, static_cast<int>(copy.size()), copy.data());
    } else {
        // GetNum may be overridden, so the number is capped at the cells the source really holds.
        Set(m_p->count, n < other.m_p->count ? n : other.m_p->count, other.m_p->cells.get());
    }
    return *this;
}

// The returned pointer goes stale when a later growth, assignment or read replaces the block.
BYTE* VBufferByte::operator[](int i)
{
    if (i < 0 || !VBufferReach(*this, m_p->count, i)) return nullptr;
    if (i >= m_p->count) return nullptr;
    return &m_p->cells[static_cast<size_t>(i)];
}

void VBufferByte::SetDef(BYTE def)
{
    if (def == m_p->def) return;
    m_p->def = def;
    // Only cells past the count take the new default; counted ones keep their bytes, even if
    // nothing but the old default was ever put there.
    if (m_p->cells && m_p->capacity > m_p->count) {
        std::memset(m_p->cells.get() + m_p->count, def, static_cast<size_t>(m_p->capacity - m_p->count));
    }
}
