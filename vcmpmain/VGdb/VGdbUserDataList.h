#pragma once

#include "VGdbRec.h"

#include <cstddef>
#include <cstdint>
#include <new>

// A record's user-data entries in one block that holds exactly what a short list needs: most
// records carry one to three entries, and a growing vector's spare room and its own header would
// cost as much again.
class VGdbUserDataList {
public:
    VGdbUserDataList() = default;
    VGdbUserDataList(VGdbUserDataList&& other) noexcept;
    VGdbUserDataList& operator=(VGdbUserDataList&& other) noexcept;
    VGdbUserDataList(const VGdbUserDataList&) = delete;
    VGdbUserDataList& operator=(const VGdbUserDataList&) = delete;
    ~VGdbUserDataList() { Release(); }

    size_t size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    VCUserData& operator[](size_t i) { return m_p[i]; }
    const VCUserData& operator[](size_t i) const { return m_p[i]; }
    const VCUserData* begin() const { return m_p; }
    const VCUserData* end() const { return m_p + m_n; }

    // Room for n entries in all, exactly, when there is less.
    void reserve(size_t n);
    // Puts entry at position at (the end when at is past it), moving the later ones up.
    void Insert(size_t at, VCUserData&& entry);
    void Erase(size_t at);
    // A new empty entry at the end, to be filled in place. Inline: an import appends a height or
    // two to every record it makes, nearly always into room already reserved.
    VCUserData& Append()
    {
        if (m_n == m_cap) RoomForOne();
        VCUserData* e = new (m_p + m_n) VCUserData();
        ++m_n;
        return *e;
    }

private:
    void Release();
    void Relocate(size_t cap);
    void RoomForOne();

    VCUserData* m_p = nullptr;
    std::uint32_t m_n = 0;
    std::uint32_t m_cap = 0;
};
