/*
 * Stores bits seven to a byte, with the count in bits and the capacity in bytes. Bits beyond the
 * count, up to the end of the block, hold the default, so growing needs no extra fill and new bits
 * read as the default. Set does the growing for Add, Put, Ins and operator+=, while SetBit and
 * GetBit expect an index that the block already covers. Whatever changes the default or copies
 * whole bytes in must restore the tail with FillTail.
 */
#include "VBuffer.h"
#include "VBufferCells.h"
#include "VFileIO.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
constexpr int BitsPerByte = 7;

// Bytes that hold bits 0 .. n-1.
long long UsedBytes(long long n) { return n > 0 ? (n - 1) / BitsPerByte + 1 : 0; }
} // namespace

struct VBufferBit::State {
    int capacity = 0; // bytes
    int count = 0;    // bits
    std::unique_ptr<BYTE[]> cells;
    int def = 1;

    // 0xFF also sets the eighth bit of each byte, which no index reaches because i % 7 is at most
    // 6.
    BYTE Fill() const { return def ? 0xFF : 0x00; }

    // A plain new throws when memory runs out, so callers do not test the pointer. The block
    // starts out filled with the default.
    std::unique_ptr<BYTE[]> Allocate(long long bytes) const
    {
        std::unique_ptr<BYTE[]> p(new BYTE[static_cast<size_t>(bytes)]);
        std::memset(p.get(), Fill(), static_cast<size_t>(bytes));
        return p;
    }

    // Any nonzero value counts as on. Bit 10 lies in byte 10 / 7 = 1 under the mask 1 << 3 = 8.
    void SetBit(int i, int on)
    {
        BYTE& b = cells[static_cast<size_t>(i / BitsPerByte)];
        const BYTE mask = static_cast<BYTE>(1u << (i % BitsPerByte));
        if (on)
            b = static_cast<BYTE>(b | mask);
        else
            b = static_cast<BYTE>(b & ~mask);
    }

    int GetBit(int i) const { return (cells[static_cast<size_t>(i / BitsPerByte)] >> (i % BitsPerByte)) & 1; }

    // Every bit from the count to the end of the storage takes the default.
    void FillTail()
    {
        if (!cells) return;
        const long long used = UsedBytes(count);
        // The partly used byte goes bit by bit, since its lower bits are live; whole bytes follow
        // at once. With a count of 10, bits 10 to 13 are set singly and the bytes from 2 on are
        // filled.
        for (long long i = count; i < used * BitsPerByte; ++i) SetBit(static_cast<int>(i), def);
        if (capacity > used) std::memset(cells.get() + used, Fill(), static_cast<size_t>(capacity - used));
    }

    void CopyFrom(const State& other, int n)
    {
        def = other.def;
        if (n <= 0 || !other.cells) return;
        const long long bytes = (static_cast<long long>(n) - 1) / BitsPerByte + 1 + kVBufferSpare;
        cells = Allocate(bytes);
        capacity = static_cast<int>(bytes);
        // The last byte may bring along source bits from n on; FillTail below resets them.
        std::memcpy(cells.get(), other.cells.get(), static_cast<size_t>(UsedBytes(n)));
        count = n;
        FillTail();
    }

    void Release()
    {
        cells.reset();
        capacity = 0;
        count = 0;
    }
};

VBufferBit::VBufferBit(int capacity, int def) : m_p(std::make_unique<State>())
{
    // The default has to be in place before Allocate, which fills the block with it.
    m_p->def = def;
    if (capacity > 0) {
        const long long bytes = (static_cast<long long>(capacity) - 1) / BitsPerByte + 1 + kVBufferSpare;
        m_p->cells = m_p->Allocate(bytes);
        m_p->capacity = static_cast<int>(bytes);
    }
}

VBufferBit::VBufferBit(const VBufferBit& other) : m_p(std::make_unique<State>())
{
    VBufferCopy(*m_p, other, *other.m_p);
}

VBufferBit& VBufferBit::operator=(const VBufferBit& other) { return VBufferAssign(*this, *m_p, other, *other.m_p); }

VBufferBit::~VBufferBit() = default;

void VBufferBit::Clear()
{
    m_p->count = 0;
    if (m_p->cells) std::memset(m_p->cells.get(), m_p->Fill(), static_cast<size_t>(m_p->capacity));
}

int VBufferBit::GetNum() const { return m_p->count; }

int VBufferBit::Get(int i) const
{
    // Outside the count the default comes back as it was given, while stored bits come back as 0
    // or 1.
    if (i < 0 || i >= m_p->count) return m_p->def;
    return m_p->GetBit(i);
}

int VBufferBit::Add(int value)
{
    if (!Set(m_p->count, 1, nullptr)) return 0;
    // The count is read again here because Set has just raised it; the new bit is the last one.
    m_p->SetBit(m_p->count - 1, value);
    return 1;
}

int VBufferBit::Put(int i, int value)
{
    if (i < 0 || !VBufferReach(*this, m_p->count, i)) return 0;
    // Growth may have been refused inside VBufferReach, so the index is checked once more.
    if (i >= m_p->count) return 0;
    m_p->SetBit(i, value);
    return 1;
}

int VBufferBit::Ins(int i, int value) { return VBufferInsert(*this, m_p->count, i, value); }

int VBufferBit::Del(int i)
{
    // The vacated last bit takes the default before the count drops, which keeps the tail uniform.
    if (!VBufferRemove(*this, m_p->count, i, m_p->def)) return 0;
    --m_p->count;
    return 1;
}

// Null values only extend the buffer, and the new bits read as the default. Values hold one int
// per bit.
int VBufferBit::Set(int at, int n, const int* values)
{
    if (at < 0 || n < 0) return 0;
    const long long newCount = static_cast<long long>(at) + n;
    if (newCount > m_p->count) {
        if (newCount > INT_MAX) return 0;
        // Compared in bytes: the first bit allocates 1 + 5 = 6 bytes, enough for 42 bits, and bit
        // 43 needs a seventh byte and raises the capacity to 12.
        if (UsedBytes(newCount) > m_p->capacity) {
            const long long bytes = VBufferGrowTo((newCount - 1) / BitsPerByte + 1, m_p->capacity);
            std::unique_ptr<BYTE[]> cells = m_p->Allocate(bytes);
            // Copies the partly used last byte whole; its bits past the count already hold the
            // default.
            if (m_p->count > 0) std::memcpy(cells.get(), m_p->cells.get(), static_cast<size_t>(UsedBytes(m_p->count)));
            m_p->cells = std::move(cells);
            m_p->capacity = static_cast<int>(bytes);
        }
        m_p->count = static_cast<int>(newCount);
    }
    if (values) {
        for (int k = 0; k < n; ++k) m_p->SetBit(at + k, values[k]);
    }
    return 1;
}

int VBufferBit::Read(CFile* file)
{
    std::int32_t tag = 0;
    if (!VFileRead(file, &tag, sizeof tag) || tag != kVBufferStreamTag) return 0;
    std::int32_t def = 0;
    if (!VFileRead(file, &def, sizeof def)) return 0;
    // Set before Clear, so that Clear fills with the new default. From here on a failure leaves
    // the buffer empty but with the default from the stream.
    m_p->def = def;
    Clear();
    m_p->Release();
    std::int32_t n = 0;
    if (!VFileRead(file, &n, sizeof n)) return 0;
    if (n < 0) return 0;
    if (n > 0) {
        const long long used = UsedBytes(n);
        std::vector<BYTE> data;
        if (!VFileReadBlock(file, &data, static_cast<ULONGLONG>(used))) return 0;
        m_p->cells = m_p->Allocate(used + kVBufferSpare);
        m_p->capacity = static_cast<int>(used + kVBufferSpare);
        std::memcpy(m_p->cells.get(), data.data(), data.size());
    }
    m_p->count = n;
    // Bits past the count in the last byte mean nothing in the stream; here they hold the default.
    m_p->FillTail();
    return 1;
}

int VBufferBit::Write(CFile* file) const
{
    const std::int32_t n = m_p->count;
    const std::int32_t def = m_p->def;
    if (!VFileWrite(file, &kVBufferStreamTag, sizeof kVBufferStreamTag)) return 0;
    if (!VFileWrite(file, &def, sizeof def)) return 0;
    if (!VFileWrite(file, &n, sizeof n)) return 0;
    if (n > 0 && !VFileWrite(file, m_p->cells.get(), static_cast<UINT>(UsedBytes(n)))) return 0;
    return 1;
}

// Tag, default and count take four bytes each, then come the used bytes: 10 bits need 2, giving
// 14.
UINT VBufferBit::DataSize() const { return 12 + static_cast<UINT>(UsedBytes(m_p->count)); }

VBufferBit& VBufferBit::operator+=(const VBufferBit& other)
{
    const int n = other.GetNum() < other.m_p->count ? other.GetNum() : other.m_p->count;
    if (n <= 0) return *this;
    // Bits are unpacked first because the two buffers seldom line up: appended to 10 bits, source
    // bit 0 lands in byte 1 at position 3. The copy also lets a buffer be appended to itself.
    std::vector<int> bits(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) bits[static_cast<size_t>(k)] = other.m_p->GetBit(k);
    Set(m_p->count, n, bits.data());
    return *this;
}

// Bits below the count keep their values, including those that only ever received the old default.
void VBufferBit::SetDef(int def)
{
    if (def == m_p->def) return;
    m_p->def = def;
    m_p->FillTail();
}
