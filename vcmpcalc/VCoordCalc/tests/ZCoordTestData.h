#pragma once
// Small builders shared by the coordinate calculation tests: the little-endian bytes of a stored
// block as the record form lays them out, a calc work holding given bytes, and rows.

#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "ZAffineData.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zcoordtest {

using Bytes = std::vector<unsigned char>;

template <class T> void Put(Bytes& b, T v)
{
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    b.insert(b.end(), raw, raw + sizeof(T));
}
inline void PutI32(Bytes& b, std::int32_t v) { Put(b, v); }
inline void PutF64(Bytes& b, double v) { Put(b, v); }
inline void PutU8(Bytes& b, unsigned char v) { b.push_back(v); }
inline void PutStr(Bytes& b, const std::string& s)
{
    PutI32(b, static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

inline Bytes DataOf(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    const DWORD n = rec->GetUserDataSize(VCALC_KEY_DATA);
    return p ? Bytes(p, p + n) : Bytes();
}

// A calc work of type with the given block as its "計算DATA" and name.
inline std::unique_ptr<VCParts> WorkWith(unsigned int type, const Bytes& b, const char* name = "")
{
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(type));
    w->SetName(name);
    w->SetUserData(VCALC_KEY_DATA, b.data(), static_cast<DWORD>(b.size()));
    return w;
}

inline ZPtPairRec* AddPair(ZPtPairList& list, const char* src, double x, double y, const char* dst, double x2,
                           double y2, BYTE flags = ZPTPAIR_GIVEN)
{
    ZPtPairRec* r = list.Add();
    r->name[0] = src;
    r->X[0] = x;
    r->Y[0] = y;
    r->name[1] = dst;
    r->X[1] = x2;
    r->Y[1] = y2;
    r->flags = flags;
    return r;
}

inline ZPtPairRec* AddPt(ZPtPairList& list, const char* src, double x, double y, const char* dst = "",
                         BYTE flags = ZPTPAIR_GIVEN)
{
    return AddPair(list, src, x, y, dst, 0, 0, flags);
}

// The two control rows of a two-point transform: each row's source and target name, then its
// source and target position (x, y, x2, y2).
inline void SetBases(ZMat3Data& e, const char* const (&names)[2][2], const double (&base)[2][4])
{
    for (int k = 0; k < 2; ++k) {
        ZPtPairRec* b = e.Base(k);
        b->name[0] = names[k][0];
        b->name[1] = names[k][1];
        b->X[0] = base[k][0], b->Y[0] = base[k][1], b->X[1] = base[k][2], b->Y[1] = base[k][3];
    }
}

// The affine example: three common points and one point to transform.
inline void AffineExample(ZAffineData& e)
{
    AddPair(e.m_PairList, "A1", 0, 0, "B1", 10, 20);
    AddPair(e.m_PairList, "A2", 100, 0, "B2", 110, 30);
    AddPair(e.m_PairList, "A3", 0, 100, "B3", 0, 120);
    AddPt(e.m_PtList, "P1", 50, 50, "Q1");
}

// The Helmert example: a square turned by atan(3/4) and shifted, weights 1.
inline void HelmertExample(ZHelmertData& e)
{
    AddPair(e.m_PairList, "A1", 0, 0, "B1", 1000, 2000);
    AddPair(e.m_PairList, "A2", 100, 0, "B2", 1080, 2060);
    AddPair(e.m_PairList, "A3", 100, 100, "B3", 1020, 2140);
    AddPair(e.m_PairList, "A4", 0, 100, "B4", 940, 2080);
    AddPt(e.m_PtList, "P1", 50, 0, "Q1");
}

} // namespace zcoordtest
