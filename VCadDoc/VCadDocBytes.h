/*
 * Converts integers, doubles and parameter structs to and from byte blocks of fixed size, so that
 * the stored layout does not hang on how a compiler lays out the structs. The caller supplies a
 * buffer of the matching size constant.
 */
#pragma once
// Little-endian packing of the raw blocks the drawing file and the settings keep as they are held
// in memory; padding bytes are written as 0 and ignored when read.

#include "VCalcKeiPrm.h"
#include "VTypes.h"

#include <cstdint>
#include <cstring>

namespace vcaddoc {

inline void PutD(BYTE* at, const double& v) { std::memcpy(at, &v, 8); }
inline double GetD(const BYTE* at)
{
    double v;
    std::memcpy(&v, at, 8);
    return v;
}
inline void PutI(BYTE* at, std::int32_t v)
{
    // Shifted as unsigned, lowest byte first: -2 becomes 0xFFFFFFFE and is stored as FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(u >> (8 * i));
}
inline std::int32_t GetI(const BYTE* at)
{
    std::uint32_t u = 0;
    // Each byte is widened before the shift, so that a top byte of 0x80 or more does not run into
    // the sign bit of an int.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

constexpr int kKeiPrmBytes = 48;

inline void KeiPrmToBytes(const VCalcKeiPrm& p, BYTE* b)
{
    // datum fills byte 0, bytes 1 to 7 stay 0, and the five doubles run from 8 to 47.
    std::memset(b, 0, kKeiPrmBytes);
    b[0] = p.datum;
    PutD(b + 8, p.B0);
    PutD(b + 16, p.L0);
    PutD(b + 24, p.m0);
    PutD(b + 32, p.reserved1);
    PutD(b + 40, p.reserved2);
}

inline void KeiPrmFromBytes(const BYTE* b, VCalcKeiPrm* p)
{
    p->datum = b[0];
    std::memset(p->padding, 0, sizeof p->padding);
    p->B0 = GetD(b + 8);
    p->L0 = GetD(b + 16);
    p->m0 = GetD(b + 24);
    p->reserved1 = GetD(b + 32);
    p->reserved2 = GetD(b + 40);
}

} // namespace vcaddoc

struct VStringPrm;
struct VCadGridPrm;
struct VCadGridColPrm;

namespace vcaddoc {

constexpr int kStrPrmBytes = 80;
constexpr int kGridPrmBytes = 64;
constexpr int kGridColPrmBytes = 184;

void StrPrmToBytes(const VStringPrm& p, BYTE* b);
void StrPrmFromBytes(const BYTE* b, VStringPrm* p);
void GridPrmToBytes(const VCadGridPrm& p, BYTE* b);
void GridPrmFromBytes(const BYTE* b, VCadGridPrm* p);
void GridColPrmToBytes(const VCadGridColPrm& p, BYTE* b);
void GridColPrmFromBytes(const BYTE* b, VCadGridColPrm* p);

} // namespace vcaddoc
