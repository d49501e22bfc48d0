/*
 * Stores small extras of imported DXF entities as user data on drawing records, each under a key
 * of its own, and reads them back. A setter given the neutral value (no flags, factor 1, no width,
 * empty name) removes the entry instead of storing it. A getter checks size and content before it
 * believes the bytes and falls back to that neutral value. The spline is the one entry with a
 * layout of several parts, which VDxfSetKeptSpline writes and VDxfReadKeptSpline checks.
 */
#include "VDxfKept.h"

#include "VDxfSpline.h"
#include "VGdbRec.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kGeneration[] = "DXFTEXTGEN";
const char kHatchScale[] = "DXFHATCHSCALE";
const char kPolyWidth[] = "DXFPOLYWIDTH";
const char kSpline[] = "DXFSPLINE";
const char kHatchName[] = "DXFHATCHNAME";

// The kept spline: a version byte, flags, degree and the counts of knots and control points as
// int32, the knots, then x, y, z and weight of each control point, all little-endian.
constexpr unsigned char kSplineVersion = 1;
// One version byte and four int32 make 17: flags at 1, degree at 5, knot count at 9, point count
// at 13, and the reals from 17 on.
constexpr size_t kSplineHead = 1 + 4 * 4;

// Bytes are copied in the machine's own order, which is the kept order on a little-endian machine.
// memcpy is used because the values after the version byte are not aligned.
void PutInt(std::vector<unsigned char>& b, std::int32_t v)
{
    unsigned char c[4];
    std::memcpy(c, &v, 4);
    b.insert(b.end(), c, c + 4);
}

void PutReal(std::vector<unsigned char>& b, double v)
{
    unsigned char c[8];
    std::memcpy(c, &v, 8);
    b.insert(b.end(), c, c + 8);
}

std::int32_t IntAt(const unsigned char* p)
{
    std::int32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

double RealAt(const unsigned char* p)
{
    double v = 0;
    std::memcpy(&v, p, 8);
    return v;
}

} // namespace

void VDxfSetTextGeneration(VGdbRec* rec, int flags)
{
    if (!rec) return;
    // Bits other than 2 and 4 are dropped, so flags 7 are kept as 6 and flags 1 remove the entry.
    const unsigned char b = static_cast<unsigned char>(flags & 6);
    if (b)
        rec->SetUserData(kGeneration, &b, 1);
    else if (rec->IsUserData(kGeneration))
        rec->DelUserData(kGeneration);
}

int VDxfGetTextGeneration(const VGdbRec* rec)
{
    if (!rec || !rec->IsUserData(kGeneration) || rec->GetUserDataSize(kGeneration) != 1) return 0;
    const unsigned char* p = rec->GetUserDataPtr(kGeneration);
    return p ? (*p & 6) : 0;
}

void VDxfSetHatchScale(VGdbRec* rec, const double& factor)
{
    if (!rec) return;
    // A factor within 1e-12 of 1 is what the getter returns without an entry, so nothing is stored
    // and an older entry goes.
    if (std::isfinite(factor) && factor > 0 && std::fabs(factor - 1.0) > 1e-12)
        rec->SetUserData(kHatchScale, &factor, sizeof factor);
    else if (rec->IsUserData(kHatchScale))
        rec->DelUserData(kHatchScale);
}

double VDxfGetHatchScale(const VGdbRec* rec)
{
    if (!rec || !rec->IsUserData(kHatchScale) || rec->GetUserDataSize(kHatchScale) != sizeof(double)) return 1.0;
    double f = 1.0;
    std::memcpy(&f, rec->GetUserDataPtr(kHatchScale), sizeof f);
    return std::isfinite(f) && f > 0 ? f : 1.0;
}

void VDxfSetHatchName(VGdbRec* rec, int kind, const CString& name)
{
    if (!rec) return;
    if (name.IsEmpty() || kind < 0 || kind > 255) {
        if (rec->IsUserData(kHatchName)) rec->DelUserData(kHatchName);
        return;
    }
    // The first byte is the kind, the rest the name without a closing zero; hence the limit of 255
    // on the kind.
    std::string b(1, static_cast<char>(kind));
    b.append(name.GetString(), static_cast<size_t>(name.GetLength()));
    rec->SetUserData(kHatchName, b.data(), static_cast<DWORD>(b.size()));
}

CString VDxfGetHatchName(const VGdbRec* rec, int kind)
{
    if (!rec || !rec->IsUserData(kHatchName)) return CString();
    const DWORD n = rec->GetUserDataSize(kHatchName);
    const BYTE* p = rec->GetUserDataPtr(kHatchName);
    // An entry of one byte has no name. A kind that differs means the face was given another hatch
    // since, and the old name no longer fits it.
    if (!p || n < 2 || p[0] != kind) return CString();
    return CString(reinterpret_cast<const char*>(p + 1), static_cast<int>(n - 1));
}

void VDxfSetPolyWidth(VGdbRec* rec, const double& width)
{
    if (!rec) return;
    if (std::isfinite(width) && width > 0)
        rec->SetUserData(kPolyWidth, &width, sizeof width);
    else if (rec->IsUserData(kPolyWidth))
        rec->DelUserData(kPolyWidth);
}

double VDxfGetPolyWidth(const VGdbRec* rec)
{
    if (!rec || !rec->IsUserData(kPolyWidth) || rec->GetUserDataSize(kPolyWidth) != sizeof(double)) return 0.0;
    double w = 0.0;
    std::memcpy(&w, rec->GetUserDataPtr(kPolyWidth), sizeof w);
    return std::isfinite(w) && w > 0 ? w : 0.0;
}

void VDxfSetKeptSpline(VGdbRec* rec, const VDxfSpline& s)
{
    if (!rec) return;
    std::vector<unsigned char> b;
    // A cubic with 8 knots and 4 control points takes 17 + 64 + 128 = 209 bytes.
    b.reserve(kSplineHead + 8 * static_cast<size_t>(s.NotCnt()) + 32 * static_cast<size_t>(s.PtCnt()));
    b.push_back(kSplineVersion);
    PutInt(b, s.Flags);
    PutInt(b, s.Degree);
    PutInt(b, s.NotCnt());
    PutInt(b, s.PtCnt());
    for (int k = 0; k < s.NotCnt(); ++k) PutReal(b, s.Not(k));
    for (int i = 0; i < s.PtCnt(); ++i) {
        PutReal(b, s.X(i));
        PutReal(b, s.Y(i));
        PutReal(b, s.Z(i));
        PutReal(b, s.W(i));
    }
    rec->SetUserData(kSpline, b.data(), static_cast<DWORD>(b.size()));
}

bool VDxfReadKeptSpline(const unsigned char* p, size_t n, VDxfSpline* out)
{
    if (!p || n < kSplineHead || p[0] != kSplineVersion) return false;
    const std::int32_t knots = IntAt(p + 9), points = IntAt(p + 13);
    if (knots < 0 || points < 0) return false;
    // The counts must account for every byte that follows, before anything is taken.
    const size_t left = n - kSplineHead;
    // The counts come from the data, so each is held against the bytes left by division first; the
    // products in the exact test after that cannot overflow.
    if (static_cast<size_t>(knots) > left / 8) return false;
    if (static_cast<size_t>(points) > (left - 8 * static_cast<size_t>(knots)) / 32) return false;
    if (8 * static_cast<size_t>(knots) + 32 * static_cast<size_t>(points) != left) return false;
    // The spline is built aside and copied to out at the end, so a false return leaves out
    // untouched.
    VDxfSpline s;
    s.Flags = IntAt(p + 1);
    s.Degree = IntAt(p + 5);
    const unsigned char* q = p + kSplineHead;
    for (std::int32_t k = 0; k < knots; ++k, q += 8) s.AddNot(RealAt(q));
    for (std::int32_t i = 0; i < points; ++i, q += 32) {
        s.AddX(RealAt(q));
        s.AddY(RealAt(q + 8));
        s.AddZ(RealAt(q + 16));
        s.SetW(i, RealAt(q + 24));
    }
    *out = s;
    return true;
}

bool VDxfGetKeptSpline(const VGdbRec* rec, VDxfSpline* out)
{
    if (!rec || !rec->IsUserData(kSpline)) return false;
    return VDxfReadKeptSpline(rec->GetUserDataPtr(kSpline), rec->GetUserDataSize(kSpline), out);
}
