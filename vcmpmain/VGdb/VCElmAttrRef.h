#pragma once
// An element record's hold on its attributes: a block of its own, or one set that every record
// with equal attributes shares. A drawing holds a million records and a few hundred distinct sets,
// so records read, copied or made new share; whoever writes takes a block of its own first.

#include "VCElmAttr.h"

#include <cstdint>

class VCElmAttrRef {
public:
    VCElmAttrRef() = default;
    VCElmAttrRef(const VCElmAttrRef&) = delete;
    VCElmAttrRef& operator=(const VCElmAttrRef&) = delete;
    ~VCElmAttrRef() { Reset(); }

    const VCElmAttr* Get() const { return reinterpret_cast<const VCElmAttr*>(m_p & ~kShared); }
    bool IsShared() const { return (m_p & kShared) != 0; }
    // A block of the record's own, free to be written through: a shared set is copied into one.
    VCElmAttr* Own();
    // Takes the heap block over (null: no attributes).
    void Reset(VCElmAttr* own = nullptr);
    // Holds the shared set equal to a.
    void Share(const VCElmAttr& a);
    // Holds the shared set equal to what other holds (none when it holds none).
    void ShareFrom(const VCElmAttrRef& other);
    // Hands the attributes over as a heap block (a copy of a shared set); the hold is empty after.
    VCElmAttr* Release();

private:
    static constexpr std::uintptr_t kShared = 1;
    std::uintptr_t m_p = 0;
};

// Equal in every stored field, the scales bit for bit, so that a shared set writes the same bytes.
bool VCElmAttrSame(const VCElmAttr& a, const VCElmAttr& b);
// Distinct attribute sets shared at present.
int VCElmAttrSharedNum();
