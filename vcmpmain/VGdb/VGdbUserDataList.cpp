#include "VGdbUserDataList.h"

#include "VSlabPool.h"

#include <new>
#include <utility>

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

void VGdbUserDataList::Release()
{
    const std::uint32_t room = Room();
    const size_t n = size();
    for (size_t i = 0; i < n; ++i) m_p[i].~VCUserData();
    VSlabDelete(m_p, room * sizeof(VCUserData));
    m_p = nullptr;
    m_n = 0;
}

void VGdbUserDataList::Relocate(size_t room, std::uint32_t had)
{
    const std::uint32_t n = m_n & kCount;
    auto* p = static_cast<VCUserData*>(VSlabNew(room * sizeof(VCUserData)));
    for (std::uint32_t i = 0; i < n; ++i) {
        new (p + i) VCUserData(std::move(m_p[i]));
        m_p[i].~VCUserData();
    }
    if (m_p) VSlabDelete(m_p, had * sizeof(VCUserData));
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

void VGdbUserDataList::Insert(size_t at, VCUserData&& entry)
{
    const std::uint32_t room = RoomForOne();
    const std::uint32_t n = m_n & kCount;
    if (at >= n) {
        new (m_p + n) VCUserData(std::move(entry));
    } else {
        new (m_p + n) VCUserData(std::move(m_p[n - 1]));
        for (size_t i = n - 1; i > at; --i) m_p[i] = std::move(m_p[i - 1]);
        m_p[at] = std::move(entry);
    }
    Mark(n + 1, room);
}

void VGdbUserDataList::Erase(size_t at)
{
    const std::uint32_t n = m_n & kCount;
    if (at >= n) return;
    const std::uint32_t room = Room();
    for (size_t i = at; i + 1 < n; ++i) m_p[i] = std::move(m_p[i + 1]);
    m_p[n - 1].~VCUserData();
    Mark(n - 1, room);
}
