#pragma once
// The stored form of the IP rows, which the route by elements and the route by IP points both
// keep in their "計算DATA" blocks.

#include "RosenRec.h"
#include "VFileIO.h"

// The smallest stored IP row (a name of no bytes), for checking a count against what is left.
constexpr ULONGLONG ROSENIP_ROW_BYTES = 66;

template <class T> int RosenW(CFile* f, const T& v) { return VFileWrite(f, &v, sizeof(T)); }
template <class T> int RosenR(CFile* f, T* v) { return VFileRead(f, v, sizeof(T)); }

inline int RosenWriteIP(CFile* f, const RosenIPRec& r)
{
    return RosenW(f, r.m_PtNo) && VFileWriteCString(f, r.m_Name) && RosenW(f, r.m_X) && RosenW(f, r.m_Y) &&
           RosenW(f, r.m_Type) && RosenW(f, r.m_R1) && RosenW(f, r.m_R2) && RosenW(f, r.m_A1) && RosenW(f, r.m_A2) &&
           RosenW(f, r.m_TL) && RosenW(f, r.m_Flag);
}

inline int RosenReadIP(CFile* f, RosenIPRec* r)
{
    return RosenR(f, &r->m_PtNo) && VFileReadCString(f, &r->m_Name) && RosenR(f, &r->m_X) && RosenR(f, &r->m_Y) &&
           RosenR(f, &r->m_Type) && RosenR(f, &r->m_R1) && RosenR(f, &r->m_R2) && RosenR(f, &r->m_A1) &&
           RosenR(f, &r->m_A2) && RosenR(f, &r->m_TL) && RosenR(f, &r->m_Flag);
}
