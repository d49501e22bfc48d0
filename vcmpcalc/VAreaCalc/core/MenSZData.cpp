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

// A row with empty texts: a name, three point names, each with its length.
constexpr ULONGLONG kMinRowBytes = 4 + 3 * (4 + 4 + 4 * 8) + 8 + 8 + 1;

// One row's fields in stored order, for the writer and the reader alike.
template <class Row, class Op> int Fields(Row& r, Op op)
{
    if (!op.Str(r.Name)) return 0;
    for (int j = 0; j < 3; ++j)
        if (!op.Int(r.PtNo[j]) || !op.Str(r.PtName[j]) || !op.Dbl(r.X[j]) || !op.Dbl(r.Y[j]) || !op.Dbl(r.H[j]) ||
            !op.Dbl(r.Side[j]))
            return 0;
    return op.Dbl(r.Height) && op.Dbl(r.Menseki) && op.Byte(r.Flag);
}
const auto RowFields = [](auto& r, auto& op) { return Fields(r, op); };

VPt Centroid(const MenSZRec& r) { return VPt{(r.X[0] + r.X[1] + r.X[2]) / 3.0, (r.Y[0] + r.Y[1] + r.Y[2]) / 3.0}; }

} // namespace

double VMenSZSlope(const double& x1, const double& y1, const double& h1, const double& x2, const double& y2,
                   const double& h2)
{
    const double d = VGetDist(x1, y1, x2, y2);
    const double h = std::fabs(h1 - h2);
    if (h == 0.0) return d;
    if (d == 0.0) return h;
    return std::sqrt(d * d + h * h);
}

MenSZData::~MenSZData() = default;

MenSZRec* MenSZData::Rec(int i) const
{
    return i >= 0 && i < GetRecNum() ? RecBuff[static_cast<size_t>(i)].get() : nullptr;
}

MenSZRec* MenSZData::AddRec()
{
    RecBuff.push_back(std::make_unique<MenSZRec>());
    return RecBuff.back().get();
}

int MenSZData::IsPtName(const CString& name)
{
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
    return PutCalcData(rec, 1,
                       [&](CFile* f) { return VAreaWriteBlock(f, {&Menseki}, RecBuff, kMinRowBytes, RowFields); });
}

int MenSZData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    const int ok = GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) {
        return VAreaReadBlock(f, {&Menseki}, RecBuff, kMinRowBytes, RowFields);
    });
    if (!ok) return 0;
    if (GetDocMgr()) ReCalcTotal();
    return 1;
}

// ---- the calculation

int MenSZData::Compute()
{
    int failed = -1;
    for (const auto& p : RecBuff) {
        MenSZRec& r = *p;
        r.Flag &= static_cast<BYTE>(~MENSZREC_CALC);
        if (!r.IsData()) continue;
        const double a = VMenSZSlope(r.X[0], r.Y[0], r.H[0], r.X[1], r.Y[1], r.H[1]);
        const double b = VMenSZSlope(r.X[2], r.Y[2], r.H[2], r.X[0], r.Y[0], r.H[0]);
        const double c = VMenSZSlope(r.X[2], r.Y[2], r.H[2], r.X[1], r.Y[1], r.H[1]);
        r.Side[0] = a;
        r.Side[1] = b;
        r.Side[2] = c;
        const double s = (b + a + c) * 0.5;
        const double q = (s - a) * s * (s - b) * (s - c);
        if (!(q >= 0.0) || !std::isfinite(q)) continue;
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
    _isLineCheckMan texts;
    _isLineCheckMan points;
    VPoly all;
    for (int i = 0; i < GetRecNum(); ++i) {
        const MenSZRec& r = *Rec(i);
        if (!r.IsData()) continue;
        const int tag = print ? VCALCFIG_NOTAG : i;
        const VPt p1 = r.Pt(0), p2 = r.Pt(1), a = r.Pt(2);
        const VPt edges[3][2] = {{p1, a}, {p2, a}, {p1, p2}};
        const double lens[3] = {r.Side[1], r.Side[2], r.Side[0]};
        for (const auto& e : edges) {
            if (!print) {
                fig.Line(e[0], e[1], VCMDCALCPRINT_LINE1, tag).typeNo = VCALCFIG_NOTYPE;
            } else if (lines.CheckLine(e[0], e[1])) {
                fig.Line(e[0], e[1], VCMDCALCPRINT_LINE1);
            }
        }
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
            all.AddPt(r.Pt(j));
            if (print && !points.CheckPoint(r.Pt(j))) continue;
            VCalcFigPart& pt = fig.Point(r.PtName[j], r.Pt(j), print ? VCALCFIG_NOTAG : i);
            pt.hasHeight = !print;
            pt.height = r.H[j];
        }
    }
    if (!Name.IsEmpty() && all.GetPtNum())
        fig.Text(Name, VSurvDataCenter(all), VCMDCALCPRINT_OTHER, {8, 0.0}).typeNo = VSURVDATA_FIG_NAME;
    return fig;
}

int MenSZData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Figure(false)); }

VGdbRec* MenSZData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
}
