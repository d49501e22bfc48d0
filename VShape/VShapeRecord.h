#pragma once
// Small helpers the element records share: typed raw fields, counts checked against the bytes
// left, and the three ways a point is converted (matrix, user to paper, paper to user).

#include "VFileIO.h"
#include "VGMatrix.h"
#include "VPt.h"

#include <cstdint>

// Inline like the field copies below them: a call per field would cost more than the field.
template <typename T> [[gnu::always_inline]] inline int VRecPut(CFile* f, const T& v)
{
    return VFileWrite(f, &v, sizeof v);
}

template <typename T> [[gnu::always_inline]] inline int VRecGet(CFile* f, T* v) { return VFileRead(f, v, sizeof *v); }

// Reads an int32 count and refuses a negative one or one that the bytes left cannot hold,
// each item taking at least bytesEach bytes.
inline int VRecGetCount(CFile* f, std::int32_t* n, ULONGLONG bytesEach)
{
    if (!VRecGet(f, n) || *n < 0) return 0;
    return VFileCanRead(f, static_cast<ULONGLONG>(*n) * bytesEach);
}

// The point record is 17 bytes: marker, x, y.
constexpr ULONGLONG VPtRecordSize = 17;
// The record of one point into or out of its 17 bytes; reading refuses a marker other than 1.
void VPtToRecord(const VPt& p, BYTE* out);
int VPtFromRecord(const BYTE* in, VPt* p);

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
