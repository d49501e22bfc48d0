#pragma once

#include "VGdbRec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// A record's user-data entries in one block that holds exactly what a short list needs: most
// records carry one to three entries, and a growing vector's spare room and its own header would
// cost as much again. Beside the count the list keeps four bytes of its owner's (a record's type
// number), which would otherwise take a word of the owner's, half of it padding.
//
// An entry is ten bytes, not an entry object's sixteen: the block holds the entries' 8-byte slots
// first, then a half-word each for the size and the name's number (a drawing's records repeat a
// handful of names). A slot keeps a block of up to 8 bytes (a point number, a height) itself, on
// an 8-byte boundary, so that a height is read through the pointer handed out; a larger block,
// one handed over, or one whose name's number the half-word cannot hold, is held apart with its
// size and name, and the slot keeps its address.
class VGdbUserDataList {
    // A block held apart, with what the head word has no room for.
    struct Held {
        BYTE* bytes = nullptr;
        DWORD size = 0;
        std::uint32_t name = 0;
    };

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
    // Room for entries, in all.
    size_t capacity() const { return Room(); }

    std::int32_t& Word() { return m_word; }
    const std::int32_t& Word() const { return m_word; }

    // Entry i's name, its size and its bytes (null when it was given none). The bytes stay where
    // they are until the list changes.
    VCUserDataName Name(size_t i) const;
    const CString& NameText(size_t i) const;
    DWORD Size(size_t i) const
    {
        const HeadWord h = Head(i);
        return (h & kCode) == kApart ? Apart(i)->size : static_cast<DWORD>(h & kCode);
    }
    const BYTE* Bytes(size_t i) const
    {
        const HeadWord h = Head(i);
        if ((h & kCode) == kApart) return Apart(i)->bytes;
        return (h & kCode) ? Slot(i) : nullptr;
    }
    BYTE* Bytes(size_t i) { return const_cast<BYTE*>(static_cast<const VGdbUserDataList*>(this)->Bytes(i)); }

    // Room for n entries in all, exactly, when there is less.
    void reserve(size_t n);
    // A new entry at the end, named name, holding n bytes copied from bytes (zeros when bytes is
    // null). Inline: an import appends a height or two to every record it makes, nearly always
    // into room already reserved.
    void Append(const VCUserDataName& name, const void* bytes, DWORD n)
    {
        const std::uint32_t count = m_n & kCount;
        std::uint32_t room = Room();
        if (count == room) room = RoomForOne();
        Fill(count, room, name.m_v & VCUserDataName::kId, bytes, n);
        Mark(count + 1, room);
    }
    // Entry i's bytes become n bytes copied from bytes (zeros when null); its name stays.
    void Assign(size_t i, const void* bytes, DWORD n);
    // Puts entry at position at (the end when at is past it), moving the later ones up.
    void Insert(size_t at, VCUserData&& entry);
    // Entry i's name and bytes, taken out: the entry is left with its name and no bytes.
    VCUserData Take(size_t i);
    // Entry i becomes entry.
    void Put(size_t i, VCUserData&& entry);
    void Erase(size_t at);

private:
    // The room is not kept beside the count: a list with room to spare says so by the count's top
    // bit and keeps the room's size in its first free slot, which holds no entry.
    static constexpr std::uint32_t kSpare = 0x80000000u;
    static constexpr std::uint32_t kCount = 0x7FFFFFFFu;
    // An entry's head: the size of a block kept in the slot (0 to 8) in the low four bits, or
    // kApart, and above them the name's number, for a block in the slot.
    using HeadWord = std::uint16_t;
    static constexpr HeadWord kCode = 0xF;
    static constexpr HeadWord kApart = 0xF;
    static constexpr unsigned kNameShift = 4;
    static constexpr std::uint32_t kSlotNames = 0xFFFFu >> kNameShift;
    static constexpr size_t kSlot = 8;
    static constexpr size_t kEntry = kSlot + sizeof(HeadWord);

    static size_t BlockBytes(size_t room) { return room * kEntry; }
    std::uint32_t Room() const
    {
        if (!(m_n & kSpare)) return m_n;
        std::uint32_t room = 0;
        std::memcpy(&room, m_p + (m_n & kCount) * kSlot, sizeof room);
        return room;
    }
    BYTE* Slot(size_t i) const { return m_p + i * kSlot; }
    HeadWord* Heads(std::uint32_t room) const { return reinterpret_cast<HeadWord*>(m_p + room * kSlot); }
    HeadWord Head(size_t i) const { return Heads(Room())[i]; }
    Held* Apart(size_t i) const
    {
        Held* h = nullptr;
        std::memcpy(&h, Slot(i), sizeof h);
        return h;
    }
    // n entries in room for room of them.
    void Mark(std::uint32_t n, std::uint32_t room)
    {
        if (room > n) {
            std::memcpy(m_p + n * kSlot, &room, sizeof room);
            m_n = n | kSpare;
        } else {
            m_n = n;
        }
    }
    // Writes entry i of a block with room for room, over whatever the slot held.
    void Fill(size_t i, std::uint32_t room, std::uint32_t name, const void* bytes, DWORD n)
    {
        if (n <= kSlot && name <= kSlotNames) {
            std::uint64_t v = 0;
            if (bytes) std::memcpy(&v, bytes, n);
            std::memcpy(Slot(i), &v, kSlot);
            Heads(room)[i] = static_cast<HeadWord>(name << kNameShift | n);
            return;
        }
        FillApart(i, room, name, bytes, n);
    }
    void FillApart(size_t i, std::uint32_t room, std::uint32_t name, const void* bytes, DWORD n);
    // Puts entry, taken over, at i of a block with room for room.
    void PutAt(size_t i, std::uint32_t room, VCUserData&& entry);
    // Frees what entry i holds apart.
    void FreeAt(size_t i, std::uint32_t room);
    // What entry i holds apart, null when its slot holds its bytes.
    Held* HeldAt(size_t i, std::uint32_t room) const;
    static void FreeHeldBlock(Held* held);
    void Release();
    // Moves the entries to a block with room for room of them; had: the room they have now.
    void Relocate(size_t room, std::uint32_t had);
    // Grows the room for at least one entry more and gives its new size.
    std::uint32_t RoomForOne();

    BYTE* m_p = nullptr;
    std::uint32_t m_n = 0;
    std::int32_t m_word = 0;
};
