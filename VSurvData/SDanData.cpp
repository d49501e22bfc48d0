/*
 * Computes the two sides of a cross-section and stores them in the database record. Each row holds
 * two given quantities, selected by its Mode, from which ReCalc derives the others, reading the
 * running totals of the row before it. DMode and HMode decide whether a stored distance or height
 * is a total or a step, and the four helpers below convert between the two readings. One field
 * walk, SDanBlock, serves both saving and loading, and loading fills a scratch element before this
 * one changes.
 */
#include "SDanData.h"

#include "VFileFields.h"
#include "VGdbRec.h"

#include <cmath>

SDanData::~SDanData() { Clear(); }

void SDanData::Clear()
{
    LData.clear();
    RData.clear();
}

SDanRec* SDanData::RecL(int i) const
{
    return i >= 0 && i < static_cast<int>(LData.size()) ? LData[static_cast<size_t>(i)].get() : nullptr;
}

SDanRec* SDanData::RecR(int i) const
{
    return i >= 0 && i < static_cast<int>(RData.size()) ? RData[static_cast<size_t>(i)].get() : nullptr;
}

namespace {

// Index -1 gives null, which lets the helpers below ask for the row before the first.
const SDanRec* At(const std::vector<std::unique_ptr<SDanRec>>& s, int i)
{
    return i >= 0 && i < static_cast<int>(s.size()) ? s[static_cast<size_t>(i)].get() : nullptr;
}

} // namespace

// Distance from the centre line to row i; with section distances 2, 3 and 4, row 1 gives 5. Index
// -1 gives 0 in both modes.
double SDanData::TotalDist(const Side& s, int i) const
{
    if (DMode == 1) {
        const SDanRec* r = At(s, i);
        return r ? r->Dist : 0.0;
    }
    double sum = 0.0;
    for (int k = 0; k <= i && k < static_cast<int>(s.size()); ++k) sum += s[static_cast<size_t>(k)]->Dist;
    return sum;
}

// Elevation at row i. Index -1 gives BaseH, the height both sides start from; with BaseH 10 and
// differences 0.5 and -0.2, row 1 gives 10.3.
double SDanData::TotalHeight(const Side& s, int i) const
{
    if (HMode == 0) {
        const SDanRec* r = At(s, i);
        return r ? r->Height : BaseH;
    }
    double sum = BaseH;
    for (int k = 0; k <= i && k < static_cast<int>(s.size()); ++k) sum += s[static_cast<size_t>(k)]->Height;
    return sum;
}

double SDanData::Dist(const Side& s, int i) const
{
    const SDanRec* r = At(s, i);
    if (!r) return 0.0;
    if (DMode == 1 && i != 0) return r->Dist - TotalDist(s, i - 1);
    return r->Dist;
}

// Height step from the row before, whichever way heights are stored; for elevations, row 0 is
// measured from BaseH.
double SDanData::Height(const Side& s, int i) const
{
    const SDanRec* r = At(s, i);
    if (!r) return 0.0;
    if (HMode == 1) return r->Height;
    return r->Height - TotalHeight(s, i - 1);
}

// The quantities the user gave are never rewritten. Where the two given do not determine a
// finite result the derived ones are stored as 0 and the row is marked, never NaN or infinity.
void SDanData::ReCalc(Side& s, int i)
{
    if (i < 0 || i >= static_cast<int>(s.size())) return;
    SDanRec* r = s[static_cast<size_t>(i)].get();
    // Steps, not totals: the triangle of a row spans only from the point before it to its own.
    const double d = Dist(s, i);
    const double h = Height(s, i);
    const double sd = r->SlopeDist;
    const double t = r->Slope * 0.01;
    double dist = r->Dist, height = r->Height, slopeDist = r->SlopeDist, slope = r->Slope;
    // Mode names the given pair: 0 distance and height, 1 slope distance and height, 2 distance
    // and slope, 3 slope distance and slope. A distance step of 4 and a height step of 3 give
    // slope distance 5 and slope 75 in mode 0; mode 3 turns 5 and 75 back into 4 and 3.
    switch (r->Mode) {
    case 0:
        slopeDist = std::sqrt(h * h + d * d);
        slope = h * 100.0 / d;
        break;
    case 1: {
        // A height step longer than the slope distance makes the root NaN, and equal ones make f
        // zero; the finite check below catches both.
        const double f = std::sqrt(sd * sd - h * h);
        dist = DMode == 0 ? f : TotalDist(s, i - 1) + f;
        slope = h * 100.0 / f;
        break;
    }
    case 2: {
        const double e = d * t;
        height = HMode == 1 ? e : TotalHeight(s, i - 1) + e;
        slopeDist = std::sqrt(e * e + d * d);
        break;
    }
    case 3: {
        const double f = std::sqrt(sd * sd / (t * t + 1.0));
        dist = DMode == 0 ? f : TotalDist(s, i - 1) + f;
        height = HMode == 1 ? f * t : TotalHeight(s, i - 1) + f * t;
        break;
    }
    default: return;
    }
    if (std::isfinite(dist) && std::isfinite(height) && std::isfinite(slopeDist) && std::isfinite(slope)) {
        r->Dist = dist;
        r->Height = height;
        r->SlopeDist = slopeDist;
        r->Slope = slope;
        r->Flag &= static_cast<BYTE>(~SDANREC_NOCALC);
        return;
    }
    // Only the derived quantities of the mode are cleared.
    if (r->Mode == 0 || r->Mode == 2) r->SlopeDist = 0.0;
    if (r->Mode == 0 || r->Mode == 1) r->Slope = 0.0;
    // A stored total falls back to the previous row's, so the underived step counts as zero and
    // later rows still build on a sensible position.
    if (r->Mode == 1 || r->Mode == 3) r->Dist = DMode == 0 ? 0.0 : TotalDist(s, i - 1);
    if (r->Mode == 2 || r->Mode == 3) r->Height = HMode == 1 ? 0.0 : TotalHeight(s, i - 1);
    r->Flag |= SDANREC_NOCALC;
}

double SDanData::GetTotalDistL(int i) { return TotalDist(LData, i); }
double SDanData::GetTotalDistR(int i) { return TotalDist(RData, i); }
double SDanData::GetTotalHeightL(int i) { return TotalHeight(LData, i); }
double SDanData::GetTotalHeightR(int i) { return TotalHeight(RData, i); }
double SDanData::GetDistL(int i) { return Dist(LData, i); }
double SDanData::GetDistR(int i) { return Dist(RData, i); }
double SDanData::GetHeightL(int i) { return Height(LData, i); }
double SDanData::GetHeightR(int i) { return Height(RData, i); }
void SDanData::ReCalcDataL(int i) { ReCalc(LData, i); }
void SDanData::ReCalcDataR(int i) { ReCalc(RData, i); }

// Rows must go in ascending order, since a row stored as a total builds on the one before. After a
// change to row i, start at i or earlier.
void SDanData::ReCalcAllDataL(int start)
{
    for (int i = start < 0 ? 0 : start; i < static_cast<int>(LData.size()); ++i) ReCalcDataL(i);
}

void SDanData::ReCalcAllDataR(int start)
{
    for (int i = start < 0 ? 0 : start; i < static_cast<int>(RData.size()); ++i) ReCalcDataR(i);
}

namespace {

using SDanK = VCalcFieldKind;

constexpr SDanField kSDanRow[] = {
    SDanField::Flags(&SDanRec::Flag, 6),
    SDanField::Flags(&SDanRec::Mode, 0),
    SDanField::Name("測点名", &SDanRec::PtName, 1),
    SDanField::Value("距離", SDanK::Dist, &SDanRec::Dist, 2),
    SDanField::Value("高さ", SDanK::Height, &SDanRec::Height, 3),
    SDanField::Value("斜距離", SDanK::Dist, &SDanRec::SlopeDist, 4),
    SDanField::Value("勾配(％)", SDanK::Dist, &SDanRec::Slope, 5),
};

constexpr int kSDanNameAt = 1;

// Version 1 rows have no name, so that field becomes unstored and the places after it close up:
// the distance moves from 2 to 1, the flags from 6 to 5.
constexpr SDanField SDanFieldieldV1(const SDanField& f)
{
    if (f.at == kSDanNameAt) return f.Unstored();
    SDanField g = f;
    if (f.at > kSDanNameAt) g.at = f.at - 1;
    return g;
}

constexpr SDanField kSDanRowV1[] = {SDanFieldieldV1(kSDanRow[0]), SDanFieldieldV1(kSDanRow[1]), SDanFieldieldV1(kSDanRow[2]),
                                SDanFieldieldV1(kSDanRow[3]), SDanFieldieldV1(kSDanRow[4]), SDanFieldieldV1(kSDanRow[5]),
                                SDanFieldieldV1(kSDanRow[6])};
static_assert(sizeof(kSDanRowV1) == sizeof(kSDanRow), "each field has its version 1 form");

} // namespace

VCalcFields<SDanRec> SDanRecFields(std::int32_t version)
{
    return version < 2 ? VCalcFields<SDanRec>(kSDanRowV1) : VCalcFields<SDanRec>(kSDanRow);
}

namespace {

// The stored form, walked by either walker of VFileFields.h. Version 1 has no centre-line offset,
// placement mode, factors, switches or base height, and its rows no names; versions before 4 have
// no ranges.
template <class D, class Op> int SDanBlock(D& d, Op op, std::int32_t version)
{
    const VCalcFields<SDanRec> t = SDanRecFields(version);
    const ULONGLONG rowBytes = VCalcFieldsMinBytes(t);
    const auto rows = [&t](auto& r, Op& w) { return VCalcFieldsWalk(r, w, t); };
    // The order of this chain is the stored format, and the first failing step ends it. A new
    // field needs a version condition of its own, or older blocks would be read out of step.
    return op.Byte(d.Reserved) && op.Byte(d.DMode) && op.Byte(d.HMode) && op.Dbl(d.GH) && op.Dbl(d.DL) &&
           op.Dbl(d.DLDist) && op.Dbl(d.DLOff) && op.Dbl(d.TOff) && op.Dbl(d.CenDist) && op.Dbl(d.PosX) &&
           op.Dbl(d.PosY) && op.Byte(d.HFlag1) &&
           (version < 2 || (op.Dbl(d.CenOff) && op.Byte(d.PosMode) && op.Dbl(d.XScaleA) && op.Dbl(d.YScaleA) &&
                            op.Byte(d.HFlag2) && op.Dbl(d.BaseH))) &&
           (version < 4 || (op.Byte(d.LRangeFlag) && op.Dbl(d.LRange) && op.Byte(d.RRangeFlag) && op.Dbl(d.RRange))) &&
           op.Rows(d.LData, rowBytes, rows) && op.Rows(d.RData, rowBytes, rows);
}

constexpr std::int32_t kSDanVersion = SDANDATA_VERSION;

} // namespace

// Every field but the name and the rows.
void SDanData::CopyHeader(const SDanData& a, SDanData* b)
{
    // A header field left out here would be lost on every load, because loading copies the header
    // to the scratch element and back.
    b->Reserved = a.Reserved, b->DMode = a.DMode, b->HMode = a.HMode, b->GH = a.GH, b->DL = a.DL;
    b->DLDist = a.DLDist, b->DLOff = a.DLOff, b->TOff = a.TOff, b->CenDist = a.CenDist, b->PosX = a.PosX;
    b->PosY = a.PosY, b->HFlag1 = a.HFlag1, b->CenOff = a.CenOff, b->PosMode = a.PosMode;
    b->XScaleA = a.XScaleA, b->YScaleA = a.YScaleA, b->HFlag2 = a.HFlag2, b->BaseH = a.BaseH;
    b->LRangeFlag = a.LRangeFlag, b->LRange = a.LRange, b->RRangeFlag = a.RRangeFlag, b->RRange = a.RRange;
}

int SDanData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, kSDanVersion, [this](CFile* f) {
        return SDanBlock(static_cast<const SDanData&>(*this), VFileFieldWriter{f}, kSDanVersion);
    });
}

// Versions 1 to 4; fields an older version lacks keep the element's values. A block that is
// missing, short or announces more rows than it holds fails with the element as it was (but for
// its name).
int SDanData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    SDanData t;
    // Starting from the current header is what leaves fields absent from an older block at their
    // present values.
    CopyHeader(*this, &t);
    const int ok = GetCalcData(rec, 1, kSDanVersion, [&t](CFile* f, std::int32_t v) {
        if (!SDanBlock(t, VFileFieldReader{f}, v)) return 0;
        // Version 2 held 1000 divided by each factor; a zero there draws as 1, as a zero factor does.
        if (v == 2) {
            // A stored 500 becomes the factor 2; zero is kept as zero to avoid the division.
            t.XScaleA = t.XScaleA != 0.0 ? 1000.0 / t.XScaleA : 0.0;
            t.YScaleA = t.YScaleA != 0.0 ? 1000.0 / t.YScaleA : 0.0;
        }
        return 1;
    });
    if (!ok) return 0;
    // Reached only after a complete read. The old rows are destroyed here, so pointers obtained
    // earlier from RecL or RecR no longer hold.
    CopyHeader(t, this);
    Clear();
    LData = std::move(t.LData);
    RData = std::move(t.RData);
    return 1;
}
