#pragma once
// An element record's hold on its attributes: a block of its own, or one set that every record
// with equal attributes shares. A drawing holds a million records and a few hundred distinct sets,
// so records read, copied or made new share; whoever writes takes a block of its own first.
// A hold is a number of 31 bits (0: no attributes) naming an entry of the process's table of
// blocks, so that it fits in the spare bits of a record's undo flag rather than a word of its own.

#include "VCElmAttr.h"

#include <cstdint>

class VCElmAttrRef {
public:
    static constexpr std::uint32_t kMaxNo = 0x7FFFFFFF;

    static const VCElmAttr* Get(std::uint32_t no)
    {
        if (!no) return nullptr;
        return reinterpret_cast<const VCElmAttr*>(s_chunks[no >> kChunkBits][no & kChunkMask] & ~kShared);
    }
    static bool IsShared(std::uint32_t no) { return no && (s_chunks[no >> kChunkBits][no & kChunkMask] & kShared); }
    // A block of the hold's own, free to be written through: a shared set is copied into one.
    static VCElmAttr* Own(std::uint32_t* no);
    // Takes the heap block over (null: no attributes) and lets the old one go.
    static void Reset(std::uint32_t* no, VCElmAttr* own = nullptr);
    // Holds the shared set equal to a.
    static void Share(std::uint32_t* no, const VCElmAttr& a);
    // Holds the shared set equal to what other holds (none when it holds none).
    static void ShareFrom(std::uint32_t* no, std::uint32_t other);
    // Hands the attributes over as a heap block (a copy of a shared set); the hold is empty after.
    static VCElmAttr* Release(std::uint32_t* no);

private:
    static constexpr unsigned kChunkBits = 16;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;
    static constexpr std::uintptr_t kShared = 1;
    // Entries by number: the block's address, with kShared for a shared set. A chunk is made, under
    // the table's lock, before any of its numbers is handed out, and is never moved or freed, so
    // that a holder reads its entry without the lock.
    static std::uintptr_t* s_chunks[(kMaxNo >> kChunkBits) + 1];
    friend struct VCElmAttrPool;
};

// Equal in every stored field, the scales bit for bit, so that a shared set writes the same bytes.
bool VCElmAttrSame(const VCElmAttr& a, const VCElmAttr& b);
// Distinct attribute sets shared at present.
int VCElmAttrSharedNum();
