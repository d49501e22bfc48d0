#include "MiscTri.h"

#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding can put a cosine a hair outside [-1, 1], where acos has no value.
double TriAcos(const double& c) { return std::acos(std::max(-1.0, std::min(1.0, c))); }

bool Positive(const double& v) { return std::isfinite(v) && v > 0.0; }

// The parts the row's mode takes as given that hold no length or angle, named as the grid titles
// them ("角C", "辺A・角C"): a mode switched on a row keeps the parts of the old mode only.
CString MissingParts(const TriRec& r)
{
    const VCalcFields<TriRec> t = VTriFields();
    CString out;
    for (int k = 0; k < 6; ++k) {
        if (!VTriGiven(r.mode, k) || Positive(*r.Part(k))) continue;
        if (!out.IsEmpty()) out += "・";
        out += t[t.Nth(k < 3 ? VCalcFieldKind::Dist : VCalcFieldKind::Angle, k % 3)].title;
    }
    return out;
}

// Why the row makes no triangle, and what to change, in the message.
void TellRow(VMiscOutcome* out, size_t i, const TriRec& r)
{
    const CString missing = MissingParts(r);
    if (missing.IsEmpty()) {
        VMiscTellRow(out, i, r.name, "三角形にならないため", "辺と角の値を確認して下さい。");
        return;
    }
    CString why;
    why.Format("%sの%sが未入力か０のため", kTriModeTexts[std::min<int>(r.mode, TRI_ASA)], missing.GetString());
    VMiscTellRow(out, i, r.name, why.GetString(), missing + "を入力して下さい。");
}

} // namespace

bool VTriGiven(BYTE mode, int k)
{
    static const bool given[4][6] = {
        {false, false, false, false, false, false},
        {true, true, true, false, false, false},
        {true, true, false, false, false, true},
        {true, false, false, false, true, true},
    };
    return mode <= TRI_ASA && k >= 0 && k < 6 && given[mode][k];
}

int VTriSolveRow(TriRec* r)
{
    const double pi = VGetPi(1.0);
    TriRec t = *r;
    const double a = t.sideA;
    if (t.mode == TRI_SSS) {
        const double b = t.sideB, c = t.sideC;
        if (!Positive(a) || !Positive(b) || !Positive(c)) return 0;
        const double s = (a + b + c) * 0.5;
        if ((s - a) * s * (s - b) * (s - c) < 0.0) return 0;
        t.angA = TriAcos((c * c + b * b - a * a) * 0.5 / b / c);
        t.angB = TriAcos((c * c + a * a - b * b) * 0.5 / a / c);
        t.angC = TriAcos((b * b + a * a - c * c) * 0.5 / a / b);
        t.area = std::sin(t.angC) * (a * b) * 0.5;
    } else if (t.mode == TRI_SAS) {
        const double b = t.sideB;
        if (!Positive(a) || !Positive(b) || !(t.angC > 0.0 && t.angC < pi)) return 0;
        const double c = std::sqrt(std::max(0.0, b * b + a * a - std::cos(t.angC) * (a * 2 * b)));
        if (!Positive(c)) return 0;
        t.sideC = c;
        t.angA = TriAcos((b * b + c * c - a * a) * 0.5 / b / c);
        t.angB = TriAcos((a * a + c * c - b * b) * 0.5 / a / c);
        t.area = std::sin(t.angC) * (a * b) * 0.5;
    } else if (t.mode == TRI_ASA) {
        // Two angles of π or more together leave no third angle.
        if (!Positive(a) || !(t.angB > 0.0) || !(t.angC > 0.0) || !(t.angB + t.angC < pi)) return 0;
        t.angA = pi - t.angB - t.angC;
        t.sideB = std::sin(t.angB) * a / std::sin(t.angA);
        t.sideC = std::sin(t.angC) * a / std::sin(t.angA);
        if (!Positive(t.sideB) || !Positive(t.sideC)) return 0;
        t.area = std::sin(t.angC) * (a * t.sideB) * 0.5;
    } else {
        return 0;
    }
    if (!std::isfinite(t.area)) return 0;
    *r = t;
    return 1;
}

VMiscOutcome VTriSolve(std::vector<TriRec>* rows, double* total)
{
    VMiscOutcome out;
    out.ran = 1;
    double sum = 0.0;
    bool open = false;
    *total = 0.0;
    for (size_t i = 0; i < rows->size(); ++i) {
        TriRec& r = (*rows)[i];
        r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        const bool closes = r.mode == TRI_SUBTOTAL || !r.IsUsed();
        if (!closes) {
            if (VTriSolveRow(&r)) {
                r.flags |= MISC_ROW_DONE;
                sum += r.area;
                open = true;
                continue;
            }
            TellRow(&out, i, r);
            continue;
        }
        // An empty row or a subtotal closes a group that holds a solved triangle.
        if (!open) continue;
        r.mode = TRI_SUBTOTAL;
        r.flags |= MISC_ROW_DONE | MISC_ROW_USED;
        r.area = sum;
        *total += sum;
        sum = 0.0;
        open = false;
    }
    *total += sum;
    return out;
}

void VTriGuessSubtotals(std::vector<TriRec>* rows)
{
    double sum = 0.0;
    int count = 0;
    for (TriRec& r : *rows) {
        if (count >= 1 && VIsZero(sum - r.area)) {
            r.mode = TRI_SUBTOTAL;
            sum = 0.0;
            count = 0;
            continue;
        }
        sum += r.area;
        ++count;
    }
}

int TriData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetFields(rec, 1, 2, static_cast<TriStored&>(*this), [](TriStored& s, std::int32_t version) {
        if (version < 2) VTriGuessSubtotals(&s.rows);
    });
}

VCalcFig TriData::Sketch()
{
    struct Label {
        const char* text;
        VPt p1, p2;
        int mode; // 5 top-centre, 1 bottom-centre
    };
    static const Label labels[] = {
        {"辺A", {0, 0}, {0, 100}, 5},       {"辺C", {60, 40}, {0, 100}, 1}, {"辺B", {0, 0}, {60, 40}, 1},
        {"角A", {50, 40.1}, {50, 40.2}, 1}, {"角C", {1, 10}, {1, 10.1}, 1}, {"角B", {1, 88}, {1, 88.1}, 1},
    };
    VCalcFig fig;
    for (const Label& l : labels) {
        VCalcFigPlace place;
        place.mode = l.mode;
        fig.SegText(l.text, l.p1, l.p2, VCMDCALCPRINT_OTHER, place);
    }
    fig.Polyline({{0, 0}, {0, 100}, {60, 40}, {0, 0}}, VCMDCALCPRINT_LINE1);
    return fig;
}

int TriData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetSketch(this, rec, Sketch()); }
