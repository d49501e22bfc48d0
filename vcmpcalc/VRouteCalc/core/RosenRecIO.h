#pragma once
// The stored forms of the IP rows and the element rows, which the route by elements and the route
// by IP points both keep in their "計算DATA" blocks.

#include "RosenRec.h"
#include "VFileFields.h"
#include "VFileIO.h"

// The smallest stored IP row (a name of no bytes), for checking a count against what is left.
constexpr ULONGLONG ROSENIP_ROW_BYTES = 66;

// An IP row, stated once and walked by either walker of VFileFields.h (r const for writing).
template <class R, class Op> int RosenIPFields(R& r, Op& op)
{
    return op.Int(r.m_PtNo) && op.Str(r.m_Name) && op.Dbl(r.m_X) && op.Dbl(r.m_Y) && op.Byte(r.m_Type) &&
           op.Dbl(r.m_R1) && op.Dbl(r.m_R2) && op.Dbl(r.m_A1) && op.Dbl(r.m_A2) && op.Dbl(r.m_TL) && op.Byte(r.m_Flag);
}

// The smallest stored element row (both strings empty), with or without the input mode.
inline ULONGLONG RosenElmRowBytes(bool inMode) { return inMode ? 67 : 66; }

// An element row; the route by IP points and the route's blocks before version 3 keep no input
// mode.
template <class R, class Op> int RosenElmFields(R& r, Op& op, bool inMode)
{
    return op.Int(r.m_PtNo) && op.Str(r.m_Name) && op.Int(r.m_Rsv) && op.Str(r.m_Sta) && op.Byte(r.m_Kind) &&
           (!inMode || op.Byte(r.m_InMode)) && op.Dbl(r.m_Len) && op.Dbl(r.m_X) && op.Dbl(r.m_Y) && op.Dbl(r.m_Dir) &&
           op.Dbl(r.m_R) && op.Dbl(r.m_A) && op.Byte(r.m_Flag);
}

inline int RosenWriteIP(CFile* f, const RosenIPRec& r)
{
    VFileFieldWriter w{f};
    return RosenIPFields(r, w);
}

inline int RosenReadIP(CFile* f, RosenIPRec* r)
{
    VFileFieldReader w{f};
    return RosenIPFields(*r, w);
}
