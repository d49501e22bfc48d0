#pragma once
// Small helpers the element records share: typed raw fields, counts checked against the bytes
// left, and the three ways a point is converted (matrix, user to paper, paper to user).

#include "VFileIO.h"
#include "VGMatrix.h"
#include "VMemSpan.h"
#include "VPt.h"

#include <cstdint>
#include <cstring>

// Inline like the field copies below them: a call per field would cost more than the field.
template <typename T> [[gnu::always_inline]] inline int VRecPut(CFile* f, const T& v)
{
    return VFileWrite(f, &v, sizeof v);
}

template <typename T> [[gnu::always_inline]] inline int VRecPut(VMemSpanOut* s, const T& v)
{
    return s->Put(&v, sizeof v);
}

template <typename T> [[gnu::always_inline]] inline int VRecGet(CFile* f, T* v) { return VFileRead(f, v, sizeof *v); }
template <typename T> [[gnu::always_inline]] inline int VRecGet(VMemSpan* s, T* v) { return s->Take(v, sizeof *v); }

// Reads an int32 count and refuses a negative one or one that the bytes left cannot hold,
// each item taking at least bytesEach bytes. F: a CFile or a VMemSpan.
template <class F> inline int VRecGetCount(F* f, std::int32_t* n, ULONGLONG bytesEach)
{
    if (!VRecGet(f, n) || *n < 0) return 0;
    return VFileCanRead(f, static_cast<ULONGLONG>(*n) * bytesEach);
}

// The point record is 17 bytes: marker, x, y.
constexpr ULONGLONG VPtRecordSize = 17;
// The record of one point into or out of its 17 bytes; reading refuses a marker other than 1.
void VPtToRecord(const VPt& p, BYTE* out);
int VPtFromRecord(const BYTE* in, VPt* p);
// One point record into or from a span, inline: a drawing's records hold millions of them.
[[gnu::always_inline]] inline int VFileWrite(VMemSpanOut* s, const VPt& p)
{
    BYTE* b = s->Claim(VPtRecordSize);
    if (!b) return 0;
    b[0] = 1;
    std::memcpy(b + 1, &p.x, 8);
    std::memcpy(b + 9, &p.y, 8);
    return 1;
}
[[gnu::always_inline]] inline int VFileRead(VMemSpan* s, VPt* p)
{
    const BYTE* b = s->Skip(VPtRecordSize);
    if (!b || b[0] != 1) return 0;
    std::memcpy(&p->x, b + 1, 8);
    std::memcpy(&p->y, b + 9, 8);
    return 1;
}

// Converts one point in place; the three kinds of transform every element supports.
struct VConvMatrix {
    const VMatrix& m;
    void operator()(VPt& p) const { m.ConvXY(&p.x, &p.y); }
};
struct VConvUP {
    const VGMatrix& g;
    void operator()(VPt& p) const { g.ConvXYUP(&p.x, &p.y); }
};
struct VConvPU {
    const VGMatrix& g;
    void operator()(VPt& p) const { g.ConvXYPU(&p.x, &p.y); }
};
