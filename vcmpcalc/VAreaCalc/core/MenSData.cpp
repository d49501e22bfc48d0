/*
 * Computes an area from triangles given by three points each: two ends of a base and an apex.
 * Compute drops a perpendicular from the apex to the base, multiplies the rounded base and height
 * into a doubled area, and ReCalcTotal halves the sum of these. The MENSROW_CALC flag marks rows
 * whose results match their points; totals and the base and height texts of the figures use only
 * such rows. One field table serves both saving and loading, and Figure builds the drawing for the
 * screen or, with shared parts drawn once, for print.
 */
#include "MenSData.h"

#include "AreaBlock.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VSurvDataHelper.h"
#include "_isLineCheckMan.h"

#include <cmath>

namespace {

using MenSF = VCalcField<MenSRow>;
using MenSK = VCalcFieldKind;
// A pointer to member cannot name a single array element, so the table reaches the three corners
// through these functions, one instance per corner.
template <int J> std::int32_t& MenSPtNoOf(MenSRow& r) { return r.ptNo[J]; }
template <int J> CString& MenSNameOf(MenSRow& r) { return r.name[J]; }
template <int J> double& MenSXOf(MenSRow& r) { return r.x[J]; }
template <int J> double& MenSYOf(MenSRow& r) { return r.y[J]; }

// The triangle's points as typed (a point cell edited: the row holds data and is no longer
// computed), then what the calculation gives; the doubled area is stored, not shown.
const MenSF kMenSRow[] = {
    MenSF::Label(),
    MenSF::PtNo(&MenSPtNoOf<0>, 0),
    MenSF::Name("点名(底辺1)", &MenSNameOf<0>, 1).Input(MENSROW_DATA).ShownIf(0),
    MenSF::Value("X座標", MenSK::Coord, &MenSXOf<0>, 2).Input(MENSROW_DATA, MENSROW_CALC),
    MenSF::Value("Y座標", MenSK::Coord, &MenSYOf<0>, 3).Input(MENSROW_DATA, MENSROW_CALC),
    MenSF::PtNo(&MenSPtNoOf<1>, 4),
    MenSF::Name("点名(底辺2)", &MenSNameOf<1>, 5).Input(MENSROW_DATA).ShownIf(0),
    MenSF::Value("X座標", MenSK::Coord, &MenSXOf<1>, 6).Input(MENSROW_DATA, MENSROW_CALC),
    MenSF::Value("Y座標", MenSK::Coord, &MenSYOf<1>, 7).Input(MENSROW_DATA, MENSROW_CALC),
    MenSF::PtNo(&MenSPtNoOf<2>, 8),
    MenSF::Name("点名(頂点)", &MenSNameOf<2>, 9).Input(MENSROW_DATA).ShownIf(0),
    MenSF::Value("X座標", MenSK::Coord, &MenSXOf<2>, 10).Input(MENSROW_DATA, MENSROW_CALC),
    MenSF::Value("Y座標", MenSK::Coord, &MenSYOf<2>, 11).Input(MENSROW_DATA, MENSROW_CALC),
    MenSF::Value("底辺", MenSK::Dist, &MenSRow::base, 12).Result(MENSROW_CALC),
    MenSF::Value("高さ", MenSK::Dist, &MenSRow::height, 13).Result(MENSROW_CALC),
    MenSF::Value("倍面積", MenSK::Area, &MenSRow::doubledArea, 14).Result(MENSROW_CALC).Hidden(),
    MenSF::Flags(&MenSRow::flags, 15),
};

const auto MenSRowWalk = [](auto& r, auto& op) { return VCalcFieldsWalk(r, op, VMenSFields()); };

CString Number(int n)
{
    CString s;
    s.Format("(%d)", n);
    return s;
}

// The mean of the corners lies inside the triangle, which keeps the row number within its own
// figure: (0,0), (6,0), (0,3) give (2,1).
VPt Centroid(const MenSRow& r) { return VPt{(r.x[0] + r.x[1] + r.x[2]) / 3.0, (r.y[0] + r.y[1] + r.y[2]) / 3.0}; }

} // namespace

// Where the apex meets the base line at a right angle: base (0,0) to (10,0) with apex (4,3) gives
// (4,0). A row without a base has no line to drop onto, so its first point is returned instead.
VPt MenSRow::Foot() const
{
    if (NoBase()) return Pt(0);
    VPt f;
    VGetVertS(x[0], y[0], x[1], y[1], x[2], y[2], &f.x, &f.y);
    return f;
}

VCalcFields<MenSRow> VMenSFields() { return kMenSRow; }

MenSData::~MenSData() = default;

// An index outside the list gives null, so callers with an unchecked index must test the result.
// The list keeps ownership of the row.
MenSRow* MenSData::Rec(int i) const { return i >= 0 && i < GetRecNum() ? rows[static_cast<size_t>(i)].get() : nullptr; }

// Each row is its own heap object, so the returned pointer stays valid while further rows are
// added, until the row itself is removed or the list is replaced by a load.
MenSRow* MenSData::AddRec()
{
    rows.push_back(std::make_unique<MenSRow>());
    return rows.back().get();
}

int MenSData::IsPtName(const CString& text)
{
    // Corners without a name hold an empty string, which must not count as a match.
    if (text.IsEmpty()) return 0;
    for (const auto& r : rows)
        for (const CString& n : r->name)
            if (n == text) return 1;
    return 0;
}

// ---- stored record

int MenSData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(name);
    return PutCalcData(rec, 1, [&](CFile* f) {
        // The two totals are told apart only by their order, area first and then the doubled sum,
        // so the read below has to list them the same way.
        return VAreaWriteBlock(f, {&area, &doubledSum}, rows, VCalcFieldsMinBytes(VMenSFields()), MenSRowWalk);
    });
}

int MenSData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    name = rec->GetName();
    const int ok = GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) {
        return VAreaReadBlock(f, {&area, &doubledSum}, rows, VCalcFieldsMinBytes(VMenSFields()), MenSRowWalk);
    });
    if (!ok) return 0;
    // The stored doubled areas are summed anew under the document's present rounding; without a
    // document the totals from the record stand.
    if (GetDocMgr()) ReCalcTotal();
    return 1;
}

// ---- the calculation

double MenSData::DRound(const double& v)
{
    // Without a document there is no rounding rule, and the value passes through unchanged.
    VDocMgr* m = GetDocMgr();
    return m ? m->DRnd(m->DRndText(v, 0), 0) : v;
}

// Returns the index of the first data row without a base, or -1 if there is none. Such a row does
// not stop the run: the other rows are still computed and totalled.
int MenSData::Compute()
{
    int failed = -1;
    for (const auto& p : rows) {
        MenSRow& r = *p;
        // Cleared before the checks, so that a row skipped below cannot bring old results into the
        // total.
        r.flags &= static_cast<BYTE>(~MENSROW_CALC);
        if (!r.IsData()) continue;
        if (r.NoBase()) {
            // p refers to the element inside the vector, so the difference of the addresses is the
            // row's index.
            if (failed < 0) failed = static_cast<int>(&p - &rows.front());
            continue;
        }
        const VPt f = r.Foot();
        r.base = VGetDist(r.x[0], r.y[0], r.x[1], r.y[1]);
        // Taken as a distance, the height has no sign, so the order in which the corners were
        // entered does not turn an area negative.
        r.height = VGetDist(r.x[2], r.y[2], f.x, f.y);
        // Both lengths are rounded before they are multiplied, while the row keeps them unrounded.
        // At two decimals, height 3.004 and base 10.006 give 3.00 * 10.01 = 30.03 rather than
        // 30.06.
        r.doubledArea = DRound(r.height) * DRound(r.base);
        r.flags |= MENSROW_CALC;
    }
    ReCalcTotal();
    return failed;
}

// Rounding is done per row and the halving once at the end: doubled areas 30.03 and 12.01 give a
// sum of 42.04 and an area of 21.02. The rows are not changed, so the call can be repeated.
void MenSData::ReCalcTotal()
{
    VDocMgr* m = GetDocMgr();
    double sum = 0.0;
    // A row edited since the calculation has no doubled area to count.
    for (const auto& r : rows)
        if (r->IsData() && r->IsCalc()) sum += m ? m->BMRnd(r->doubledArea, 0) : r->doubledArea;
    doubledSum = sum;
    area = sum * 0.5;
}

// ---- figures

VCalcFig MenSData::Figure(bool print)
{
    VCalcFig fig;
    // The printed figure draws a shared side, its length and a shared corner once.
    _isLineCheckMan lines;
    // Kept apart from the lines, because a side that is already drawn may still need its length
    // written.
    _isLineCheckMan texts;
    // Both branches gather their corners here; the calculation's name is placed by them at the
    // end, and without a data row no name is drawn.
    VPoly all;
    const VCalcFigPlace centred{8, 0.0};
    auto number = [&](const MenSRow& r, int i, int tag) {
        VCalcFigPart& t =
            fig.Text(Number(i + 1), Centroid(r), print ? VCMDCALCPRINT_OTHER : VCMDCALCPRINT_DIST, centred, tag);
        t.typeNo = VSURVDATA_FIG_LABEL;
        t.sizeItem = VCMDCALCPRINT_OTHER;
    };
    // On screen each row draws all its own parts, shared sides included, and tags them with its
    // index so that they can be traced to the row.
    if (!print) {
        for (int i = 0; i < GetRecNum(); ++i) {
            const MenSRow& r = *Rec(i);
            if (!r.IsData()) continue;
            const VPt p1 = r.Pt(0), p2 = r.Pt(1), a = r.Pt(2), f = r.Foot();
            const VPt edges[4][2] = {{p1, a}, {p2, a}, {p1, p2}, {a, f}};
            for (const auto& e : edges) fig.Line(e[0], e[1], VCMDCALCPRINT_LINE1, i).typeNo = VCALCFIG_NOTYPE;
            // The outline needs only the points, but base and height are out of date once a point
            // was edited, so their texts wait for the next Compute.
            if (r.IsCalc()) {
                fig.Dist(r.base, p1, p2, i);
                fig.Dist(r.height, a, f, i);
            }
            number(r, i, i);
        }
        for (int i = 0; i < GetRecNum(); ++i) {
            const MenSRow& r = *Rec(i);
            if (!r.IsData()) continue;
            for (int j = 0; j < 3; ++j) {
                all.AddPt(r.Pt(j));
                fig.Point(r.name[j], r.Pt(j), i);
            }
        }
    } else {
        // The print runs in passes over all rows: base lengths, then heights, then the other two
        // sides. If a side of one triangle is the base of another, the base pass writes its length
        // first and the later pass skips it.
        for (int i = 0; i < GetRecNum(); ++i) {
            const MenSRow& r = *Rec(i);
            if (!r.IsData()) continue;
            const VPt p1 = r.Pt(0), p2 = r.Pt(1), a = r.Pt(2);
            const VPt edges[3][2] = {{p1, a}, {p2, a}, {p1, p2}};
            for (const auto& e : edges)
                if (lines.CheckLine(e[0], e[1])) fig.Line(e[0], e[1], VCMDCALCPRINT_LINE1);
            if (r.IsCalc() && texts.CheckLine(p1, p2)) fig.Dist(r.base, p1, p2);
        }
        for (int i = 0; i < GetRecNum(); ++i) {
            const MenSRow& r = *Rec(i);
            if (!r.IsData()) continue;
            const VPt a = r.Pt(2), f = r.Foot();
            if (lines.CheckLine(a, f)) fig.Line(a, f, VCMDCALCPRINT_LINE1);
            if (r.IsCalc() && texts.CheckLine(a, f)) fig.Dist(r.height, a, f);
            number(r, i, VCALCFIG_NOTAG);
        }
        for (int i = 0; i < GetRecNum(); ++i) {
            const MenSRow& r = *Rec(i);
            if (!r.IsData()) continue;
            for (int j = 0; j < 2; ++j) {
                const VPt p = r.Pt(j), a = r.Pt(2);
                // The row stores no length for these two sides, so it is measured from the points
                // and needs no computed row.
                if (texts.CheckLine(p, a)) fig.Dist(VGetDist(p.x, p.y, a.x, a.y), p, a);
            }
        }
        for (int i = 0; i < GetRecNum(); ++i) {
            const MenSRow& r = *Rec(i);
            if (!r.IsData()) continue;
            for (int j = 0; j < 3; ++j) {
                all.AddPt(r.Pt(j));
                // A corner shared by several triangles is labelled with the name from the first
                // row that has it.
                if (texts.CheckPoint(r.Pt(j))) fig.Point(r.name[j], r.Pt(j));
            }
        }
    }
    if (!name.IsEmpty() && all.GetPtNum())
        fig.Text(name, VSurvDataCenter(all), VCMDCALCPRINT_OTHER, centred).typeNo = VSURVDATA_FIG_NAME;
    return fig;
}

int MenSData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Figure(false)); }

VGdbRec* MenSData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
}
