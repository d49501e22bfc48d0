#pragma once

#include "VGdbRec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

// A record's user-data entries in one block that holds exactly what a short list needs: most
// records carry one to three entries, and a growing vector's spare room and its own header would
// cost as much again. Beside the count the list keeps four bytes of its owner's (a record's type
// number), which would otherwise take a word of the owner's, half of it padding.
class VGdbUserDataList {
public:
    explicit VGdbUserDataList(std::int32_t word = 0) : m_word(word) {}
    // Moves take the entries; each list keeps its owner's word.
    VGdbUserDataList(VGdbUserDataList&& other) noexcept;
    VGdbUserDataList& operator=(VGdbUserDataList&& other) noexcept;
    VGdbUserDataList(const VGdbUserDataList&) = delete;
    VGdbUserDataList& operator=(const VGdbUserDataList&) = delete;
    ~VGdbUserDataList() { Release(); }

    size_t size() const { return m_n & kCount; }
    bool empty() const { return size() == 0; }
    VCUserData& operator[](size_t i) { return m_p[i]; }
    const VCUserData& operator[](size_t i) const { return m_p[i]; }
    const VCUserData* begin() const { return m_p; }
    const VCUserData* end() const { return m_p + size(); }
    // Room for entries, in all.
    size_t capacity() const { return Room(); }

    std::int32_t& Word() { return m_word; }
    const std::int32_t& Word() const { return m_word; }

    // Room for n entries in all, exactly, when there is less.
    void reserve(size_t n);
    // Puts entry at position at (the end when at is past it), moving the later ones up.
    void Insert(size_t at, VCUserData&& entry);
    void Erase(size_t at);
    // A new empty entry at the end, to be filled in place. Inline: an import appends a height or
    // two to every record it makes, nearly always into room already reserved.
    VCUserData& Append()
    {
        const std::uint32_t n = m_n & kCount;
        std::uint32_t room = Room();
        if (n == room) room = RoomForOne();
        VCUserData* e = new (m_p + n) VCUserData();
        Mark(n + 1, room);
        return *e;
    }

private:
    // The room is not kept beside the count: a list with room to spare says so by the count's top
    // bit and keeps the room's size in its first free slot, which holds no entry.
    static constexpr std::uint32_t kSpare = 0x80000000u;
    static constexpr std::uint32_t kCount = 0x7FFFFFFFu;
    std::uint32_t Room() const
    {
        if (!(m_n & kSpare)) return m_n;
        std::uint32_t room = 0;
        std::memcpy(&room, m_p + (m_n & kCount), sizeof room);
        return room;
    }
    // n entries in room for room of them.
    void Mark(std::uint32_t n, std::uint32_t room)
    {
        if (room > n) {
            std::memcpy(static_cast<void*>(m_p + n), &room, sizeof room);
            m_n = n | kSpare;
        } else {
            m_n = n;
        }
    }
    void Release();
    // Moves the entries to a block with room for room of them; had: the room they have now.
    void Relocate(size_t room, std::uint32_t had);
    // Grows the room for at least one entry more and gives its new size.
    std::uint32_t RoomForOne();

    VCUserData* m_p = nullptr;
    std::uint32_t m_n = 0;
    std::int32_t m_word = 0;
};
