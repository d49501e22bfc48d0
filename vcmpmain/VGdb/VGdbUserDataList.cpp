#include "VGdbUserDataList.h"

#include "VSlabPool.h"

#include <new>
#include <utility>

static_assert(sizeof(void*) <= 8, "a slot holds a held block's address");

namespace {

template <class T> void FreeHeld(T* held) { VSlabDelete(held, sizeof(T)); }

} // namespace

VGdbUserDataList::VGdbUserDataList(VGdbUserDataList&& other) noexcept
    : m_p(std::exchange(other.m_p, nullptr)), m_n(std::exchange(other.m_n, 0))
{}

VGdbUserDataList& VGdbUserDataList::operator=(VGdbUserDataList&& other) noexcept
{
    if (this != &other) {
        Release();
        m_p = std::exchange(other.m_p, nullptr);
        m_n = std::exchange(other.m_n, 0);
    }
    return *this;
}

VCUserDataName VGdbUserDataList::Name(size_t i) const
{
    const HeadWord h = Head(i);
    VCUserDataName name;
    name.m_v = (h & kCode) == kApart ? Apart(i)->name : h >> kNameShift;
    return name;
}

const CString& VGdbUserDataList::NameText(size_t i) const
{
    const HeadWord h = Head(i);
    return VCUserDataName::TextOf((h & kCode) == kApart ? Apart(i)->name : h >> kNameShift);
}

void VGdbUserDataList::FillApart(size_t i, std::uint32_t room, std::uint32_t name, const void* bytes, DWORD n)
{
    auto* held = new (VSlabNew(sizeof(Held))) Held;
    held->name = name;
    held->size = n;
    if (n > 0) {
        try {
            held->bytes = new BYTE[n];
        } catch (...) {
            FreeHeld(held);
            throw;
        }
        if (bytes)
            std::memcpy(held->bytes, bytes, n);
        else
            std::memset(held->bytes, 0, n);
    }
    std::memcpy(Slot(i), &held, sizeof held);
    Heads(room)[i] = kApart;
}

void VGdbUserDataList::PutAt(size_t i, std::uint32_t room, VCUserData&& entry)
{
    const std::uint32_t name = entry.name.m_v & VCUserDataName::kId;
    if (!entry.OnHeap()) {
        Fill(i, room, name, entry.Bytes(), entry.size);
        entry.Free();
        return;
    }
    // A block handed over stays where it is: its owner may still hold its address.
    auto* held = new (VSlabNew(sizeof(Held))) Held;
    held->name = name;
    held->size = entry.size;
    held->bytes = entry.m_b.heap;
    entry.SetOnHeap(false);
    entry.m_b.heap = nullptr;
    std::memcpy(Slot(i), &held, sizeof held);
    Heads(room)[i] = kApart;
}

void VGdbUserDataList::FreeAt(size_t i, std::uint32_t room) { FreeHeldBlock(HeldAt(i, room)); }

VGdbUserDataList::Held* VGdbUserDataList::HeldAt(size_t i, std::uint32_t room) const
{
    return (Heads(room)[i] & kCode) == kApart ? Apart(i) : nullptr;
}

void VGdbUserDataList::FreeHeldBlock(Held* held)
{
    if (!held) return;
    delete[] held->bytes;
    FreeHeld(held);
}

void VGdbUserDataList::Release()
{
    if (!m_p) return;
    const std::uint32_t room = Room();
    const size_t n = size();
    for (size_t i = 0; i < n; ++i) FreeAt(i, room);
    VSlabDelete(m_p, BlockBytes(room));
    m_p = nullptr;
    m_n = 0;
}

void VGdbUserDataList::Relocate(size_t room, std::uint32_t had)
{
    const std::uint32_t n = m_n & kCount;
    auto* p = static_cast<BYTE*>(VSlabNew(BlockBytes(room)));
    if (m_p) {
        std::memcpy(p, m_p, n * kSlot);
        std::memcpy(p + room * kSlot, Heads(had), n * sizeof(HeadWord));
        VSlabDelete(m_p, BlockBytes(had));
    }
    m_p = p;
    Mark(n, static_cast<std::uint32_t>(room));
}

void VGdbUserDataList::reserve(size_t n)
{
    const std::uint32_t room = Room();
    if (n > room) Relocate(n, room);
}

std::uint32_t VGdbUserDataList::RoomForOne()
{
    const std::uint32_t room = Room();
    const std::uint32_t n = m_n & kCount;
    if (n < room) return room;
    // Exactly one more while the list is short: a record never says how many entries are still to
    // come, and room kept for a third would cost every two-entry record (a line's end heights) a
    // slot. Past that, half again keeps long lists amortised constant.
    const std::uint32_t grown = n < 8 ? n + 1 : n + n / 2;
    Relocate(grown, room);
    return grown;
}

void VGdbUserDataList::Assign(size_t i, const void* bytes, DWORD n)
{
    const std::uint32_t room = Room();
    const std::uint32_t name = Name(i).m_v;
    // What the entry held goes once the new bytes are in: they may be copied from it.
    Held* old = HeldAt(i, room);
    Fill(i, room, name, bytes, n);
    FreeHeldBlock(old);
}

void VGdbUserDataList::Insert(size_t at, VCUserData&& entry)
{
    const std::uint32_t room = RoomForOne();
    const std::uint32_t n = m_n & kCount;
    if (at > n) at = n;
    // Made at the end first, so that nothing has moved should making it fail.
    PutAt(n, room, std::move(entry));
    if (at < n) {
        BYTE slot[kSlot];
        std::memcpy(slot, Slot(n), kSlot);
        HeadWord* heads = Heads(room);
        const HeadWord head = heads[n];
        std::memmove(Slot(at + 1), Slot(at), (n - at) * kSlot);
        std::memmove(heads + at + 1, heads + at, (n - at) * sizeof(HeadWord));
        std::memcpy(Slot(at), slot, kSlot);
        heads[at] = head;
    }
    Mark(n + 1, room);
}

VCUserData VGdbUserDataList::Take(size_t i)
{
    const std::uint32_t room = Room();
    VCUserData out;
    out.name.m_v = Name(i).m_v;
    HeadWord& head = Heads(room)[i];
    // The name stays where it is held, so that nothing is made here.
    if ((head & kCode) == kApart) {
        Held* held = Apart(i);
        if (held->bytes) {
            out.m_b.heap = held->bytes;
            out.SetOnHeap(true);
        }
        out.size = held->size;
        held->bytes = nullptr;
        held->size = 0;
    } else {
        out.Assign(Bytes(i), static_cast<DWORD>(head & kCode));
        head = static_cast<HeadWord>(head & ~kCode);
    }
    return out;
}

void VGdbUserDataList::Put(size_t i, VCUserData&& entry)
{
    const std::uint32_t room = Room();
    Held* old = HeldAt(i, room);
    PutAt(i, room, std::move(entry));
    FreeHeldBlock(old);
}

void VGdbUserDataList::Erase(size_t at)
{
    const std::uint32_t n = m_n & kCount;
    if (at >= n) return;
    const std::uint32_t room = Room();
    FreeAt(at, room);
    std::memmove(Slot(at), Slot(at + 1), (n - at - 1) * kSlot);
    HeadWord* heads = Heads(room);
    std::memmove(heads + at, heads + at + 1, (n - at - 1) * sizeof(HeadWord));
    Mark(n - 1, room);
}
