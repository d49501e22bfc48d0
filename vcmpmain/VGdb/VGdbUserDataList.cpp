#include "VGdbUserDataList.h"

#include "VSlabPool.h"

#include <new>
#include <utility>

VGdbUserDataList::VGdbUserDataList(VGdbUserDataList&& other) noexcept
    : m_p(std::exchange(other.m_p, nullptr)), m_n(std::exchange(other.m_n, 0)), m_cap(std::exchange(other.m_cap, 0))
{}

VGdbUserDataList& VGdbUserDataList::operator=(VGdbUserDataList&& other) noexcept
{
    if (this != &other) {
        Release();
        m_p = std::exchange(other.m_p, nullptr);
        m_n = std::exchange(other.m_n, 0);
        m_cap = std::exchange(other.m_cap, 0);
    }
    return *this;
}

void VGdbUserDataList::Release()
{
    for (std::uint32_t i = 0; i < m_n; ++i) m_p[i].~VCUserData();
    VSlabDelete(m_p, m_cap * sizeof(VCUserData));
    m_p = nullptr;
    m_n = m_cap = 0;
}

void VGdbUserDataList::Relocate(size_t cap)
{
    auto* p = static_cast<VCUserData*>(VSlabNew(cap * sizeof(VCUserData)));
    for (std::uint32_t i = 0; i < m_n; ++i) {
        new (p + i) VCUserData(std::move(m_p[i]));
        m_p[i].~VCUserData();
    }
    if (m_p) VSlabDelete(m_p, m_cap * sizeof(VCUserData));
    m_p = p;
    m_cap = static_cast<std::uint32_t>(cap);
}

void VGdbUserDataList::reserve(size_t n)
{
    if (n > m_cap) Relocate(n);
}

void VGdbUserDataList::RoomForOne()
{
    if (m_n < m_cap) return;
    // Exactly one more while the list is short: a record never says how many entries are still to
    // come, and room kept for a third would cost every two-entry record (a line's end heights) a
    // slot. Past that, half again keeps long lists amortised constant.
    const size_t n = m_n;
    Relocate(n < 8 ? n + 1 : n + n / 2);
}

void VGdbUserDataList::Insert(size_t at, VCUserData&& entry)
{
    RoomForOne();
    if (at >= m_n) {
        new (m_p + m_n) VCUserData(std::move(entry));
    } else {
        new (m_p + m_n) VCUserData(std::move(m_p[m_n - 1]));
        for (size_t i = m_n - 1; i > at; --i) m_p[i] = std::move(m_p[i - 1]);
        m_p[at] = std::move(entry);
    }
    ++m_n;
}

void VGdbUserDataList::Erase(size_t at)
{
    if (at >= m_n) return;
    for (size_t i = at; i + 1 < m_n; ++i) m_p[i] = std::move(m_p[i + 1]);
    m_p[--m_n].~VCUserData();
}
