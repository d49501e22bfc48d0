/*
 * Computes triangle areas on a slope from points with plane coordinates and elevations, saves and
 * reloads them, and draws their figures. Compute takes the rows that hold data and marks those it
 * could finish; the total, the side lengths in the figures and the printed row labels go by that
 * mark. After a coordinate or elevation changes, Compute has to run again before any of these
 * agree with the points. One field table drives both writing and reading of the rows, and one
 * routine builds both the stored and the printed figure.
 */
#include "MenSZData.h"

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

using MenSZF = VCalcField<MenSZRec>;
using MenSZK = VCalcFieldKind;
// A pointer to member cannot name a single array element, so these templates give the field table
// one function per point or side.
template <int J> std::int32_t& MenSZPtNoOf(MenSZRec& r) { return r.PtNo[J]; }
template <int J> CString& MenSZNameOf(MenSZRec& r) { return r.PtName[J]; }
template <int J> double& MenSZXOf(MenSZRec& r) { return r.X[J]; }
template <int J> double& MenSZYOf(MenSZRec& r) { return r.Y[J]; }
template <int J> double& MenSZHOf(MenSZRec& r) { return r.H[J]; }
template <int J> double& MenSZSideOf(MenSZRec& r) { return r.Side[J]; }

// The label, the triangle's points as typed, then what the calculation gives. Each point stores
// the side it opens after it; the reports show side A again as the base, and the area, which the
// grid leaves to the total.
const MenSZF kMenSZRow[] = {
    MenSZF::Label(),
    MenSZF::Name("区分", &MenSZRec::Name, 0).Input(MENSZREC_DATA).ShownIf(0),
    MenSZF::PtNo(&MenSZPtNoOf<0>, 1),
    MenSZF::Name("点名(底辺1)", &MenSZNameOf<0>, 2).Input(MENSZREC_DATA).ShownIf(0),
    MenSZF::Value("X座標", MenSZK::Coord, &MenSZXOf<0>, 3).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("Y座標", MenSZK::Coord, &MenSZYOf<0>, 4).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("標高", MenSZK::Height, &MenSZHOf<0>, 5).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::PtNo(&MenSZPtNoOf<1>, 7),
    MenSZF::Name("点名(底辺2)", &MenSZNameOf<1>, 8).Input(MENSZREC_DATA).ShownIf(0),
    MenSZF::Value("X座標", MenSZK::Coord, &MenSZXOf<1>, 9).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("Y座標", MenSZK::Coord, &MenSZYOf<1>, 10).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("標高", MenSZK::Height, &MenSZHOf<1>, 11).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::PtNo(&MenSZPtNoOf<2>, 13),
    MenSZF::Name("点名(頂点)", &MenSZNameOf<2>, 14).Input(MENSZREC_DATA).ShownIf(0),
    MenSZF::Value("X座標", MenSZK::Coord, &MenSZXOf<2>, 15).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("Y座標", MenSZK::Coord, &MenSZYOf<2>, 16).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("標高", MenSZK::Height, &MenSZHOf<2>, 17).Input(MENSZREC_DATA, MENSZREC_CALC),
    MenSZF::Value("辺A", MenSZK::Dist, &MenSZSideOf<0>, 6).Result(MENSZREC_CALC),
    MenSZF::Value("辺B", MenSZK::Dist, &MenSZSideOf<1>, 12).Result(MENSZREC_CALC),
    MenSZF::Value("辺C", MenSZK::Dist, &MenSZSideOf<2>, 18).Result(MENSZREC_CALC),
    MenSZF::Value("底辺", MenSZK::Dist, &MenSZSideOf<0>, 6).Result(MENSZREC_CALC).Unstored().Hidden(),
    MenSZF::Value("高さ", MenSZK::Dist, &MenSZRec::Height, 19).Result(MENSZREC_CALC),
    MenSZF::Value("面積", MenSZK::Area, &MenSZRec::Menseki, 20).Result(MENSZREC_CALC).Hidden(),
    MenSZF::Flags(&MenSZRec::Flag, 21),
};

// Writing and reading share this walk, so a change to the field table changes the stored layout in
// both directions at once.
const auto MenSZRowWalk = [](auto& r, auto& op) { return VCalcFieldsWalk(r, op, VMenSZFields()); };

// The mean of the corners in plan, elevations left out: (0,0), (3,0) and (0,6) give (1,2).
VPt Centroid(const MenSZRec& r) { return VPt{(r.X[0] + r.X[1] + r.X[2]) / 3.0, (r.Y[0] + r.Y[1] + r.Y[2]) / 3.0}; }

} // namespace

double VMenSZSlope(const double& x1, const double& y1, const double& h1, const double& x2, const double& y2,
                   const double& h2)
{
    // A level or vertical side comes back as its exact length without squaring and rooting;
    // otherwise a plane distance of 4 and a rise of 3 give 5.
    const double d = VGetDist(x1, y1, x2, y2);
    const double h = std::fabs(h1 - h2);
    if (h == 0.0) return d;
    if (d == 0.0) return h;
    return std::sqrt(d * d + h * h);
}

VCalcFields<MenSZRec> VMenSZFields() { return kMenSZRow; }

MenSZData::~MenSZData() = default;

MenSZRec* MenSZData::Rec(int i) const
{
    return i >= 0 && i < GetRecNum() ? RecBuff[static_cast<size_t>(i)].get() : nullptr;
}

MenSZRec* MenSZData::AddRec()
{
    // The list owns each row on the heap, so the returned pointer survives later growth of the
    // list and ends when the row is removed or the list cleared.
    RecBuff.push_back(std::make_unique<MenSZRec>());
    return RecBuff.back().get();
}

int MenSZData::IsPtName(const CString& name)
{
    // Unnamed points hold an empty name, so without this test an empty query would match them.
    if (name.IsEmpty()) return 0;
    for (const auto& r : RecBuff)
        for (const CString& n : r->PtName)
            if (n == name) return 1;
    return 0;
}

// ---- stored record

int MenSZData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, 1, [&](CFile* f) {
        return VAreaWriteBlock(f, {&Menseki}, RecBuff, VCalcFieldsMinBytes(VMenSZFields()), MenSZRowWalk);
    });
}

int MenSZData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    const int ok = GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) {
        return VAreaReadBlock(f, {&Menseki}, RecBuff, VCalcFieldsMinBytes(VMenSZFields()), MenSZRowWalk);
    });
    if (!ok) return 0;
    // The total is rebuilt under the current document's rounding; without a document the total
    // read with the rows stays.
    if (GetDocMgr()) ReCalcTotal();
    return 1;
}

// ---- the calculation

int MenSZData::Compute()
{
    int failed = -1;
    for (const auto& p : RecBuff) {
        MenSZRec& r = *p;
        // Cleared before any skip, so a row that drops out below cannot bring an old area into the
        // total.
        r.Flag &= static_cast<BYTE>(~MENSZREC_CALC);
        if (!r.IsData()) continue;
        const double a = VMenSZSlope(r.X[0], r.Y[0], r.H[0], r.X[1], r.Y[1], r.H[1]);
        const double b = VMenSZSlope(r.X[2], r.Y[2], r.H[2], r.X[0], r.Y[0], r.H[0]);
        const double c = VMenSZSlope(r.X[2], r.Y[2], r.H[2], r.X[1], r.Y[1], r.H[1]);
        r.Side[0] = a;
        r.Side[1] = b;
        r.Side[2] = c;
        // Heron's formula: base points (0,0) and (3,0) with apex (0,4), all level, give a=3, b=4,
        // c=5, s=6 and q=36, so the area is 6 and the height 12/3=4.
        const double s = (b + a + c) * 0.5;
        const double q = (s - a) * s * (s - b) * (s - c);
        // The negated comparison also catches NaN. Such a row keeps its new sides but stays
        // unmarked, and its index is not returned.
        if (!(q >= 0.0) || !std::isfinite(q)) continue;
        // With both base points on one spot b equals c, so s equals b and q is 0: the row passes
        // the test above and must stop here, before the division by a.
        if (a == 0.0) {
            if (failed < 0) failed = static_cast<int>(&p - &RecBuff.front());
            continue;
        }
        r.Menseki = std::sqrt(q);
        r.Height = r.Menseki * 2.0 / a;
        r.Flag |= MENSZREC_CALC;
    }
    ReCalcTotal();
    return failed;
}

void MenSZData::ReCalcTotal()
{
    VDocMgr* m = GetDocMgr();
    double sum = 0.0;
    for (const auto& r : RecBuff)
        if (r->IsCalc()) sum += m ? m->MRnd(r->Menseki) : r->Menseki;
    Menseki = sum;
}

// ---- figures

VCalcFig MenSZData::Figure(bool print)
{
    VCalcFig fig;
    // The printed figure draws a shared side, its length and a shared point once.
    _isLineCheckMan lines;
    // Kept apart from the drawn sides, because a side already noted as drawn would otherwise lose
    // its length text.
    _isLineCheckMan texts;
    _isLineCheckMan points;
    VPoly all;
    for (int i = 0; i < GetRecNum(); ++i) {
        const MenSZRec& r = *Rec(i);
        if (!r.IsData()) continue;
        // Printed parts carry no row index, since a side or point drawn once may belong to several
        // triangles.
        const int tag = print ? VCALCFIG_NOTAG : i;
        const VPt p1 = r.Pt(0), p2 = r.Pt(1), a = r.Pt(2);
        const VPt edges[3][2] = {{p1, a}, {p2, a}, {p1, p2}};
        // Must follow the order of the edges above: B, C, then A.
        const double lens[3] = {r.Side[1], r.Side[2], r.Side[0]};
        for (const auto& e : edges) {
            if (!print) {
                fig.Line(e[0], e[1], VCMDCALCPRINT_LINE1, tag).typeNo = VCALCFIG_NOTYPE;
            } else if (lines.CheckLine(e[0], e[1])) {
                fig.Line(e[0], e[1], VCMDCALCPRINT_LINE1);
            }
        }
        // Only computed rows reach the text check, so an uncomputed neighbour does not use up a
        // shared side's length.
        if (r.IsCalc())
            for (int k = 0; k < 3; ++k)
                if (!print || texts.CheckLine(edges[k][0], edges[k][1]))
                    fig.Dist(lens[k], edges[k][0], edges[k][1], tag);
        // The stored label stands with the lengths; the printed one, of a computed row, with the
        // other texts.
        if (!r.Name.IsEmpty() && (!print || r.IsCalc())) {
            VCalcFigPart& label =
                fig.Text(r.Name, Centroid(r), print ? VCMDCALCPRINT_OTHER : VCMDCALCPRINT_DIST, {8, 0.0}, tag);
            label.typeNo = VSURVDATA_FIG_LABEL;
            label.sizeItem = VCMDCALCPRINT_OTHER;
        }
    }
    for (int i = 0; i < GetRecNum(); ++i) {
        const MenSZRec& r = *Rec(i);
        if (!r.IsData()) continue;
        for (int j = 0; j < 3; ++j) {
            // Collected before the duplicate check, so the title's position rests on the same
            // points in both figures.
            all.AddPt(r.Pt(j));
            if (print && !points.CheckPoint(r.Pt(j))) continue;
            VCalcFigPart& pt = fig.Point(r.PtName[j], r.Pt(j), print ? VCALCFIG_NOTAG : i);
            pt.hasHeight = !print;
            pt.height = r.H[j];
        }
    }
    // Without a data row there is no centre to place the title at.
    if (!Name.IsEmpty() && all.GetPtNum())
        fig.Text(Name, VSurvDataCenter(all), VCMDCALCPRINT_OTHER, {8, 0.0}).typeNo = VSURVDATA_FIG_NAME;
    return fig;
}

int MenSZData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Figure(false)); }

VGdbRec* MenSZData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
}
