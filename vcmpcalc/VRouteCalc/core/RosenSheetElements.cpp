// The 諸元 sheet (element data): one block per element of the route in route order, with the
// IP it belongs to, its start and end and its quantities.

#include "RosenGeom.h"
#include "RosenSheetCell.h"

#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VGeom.h"

#include <algorithm>

using namespace rosensheet;

bool RosenData::FindSpecElm(int form, IPGroup* group, int* start) const
{
    bool found = false;
    ForIPGroups([&](const IPGroup& g) {
        for (int k = 0; k < g.count; ++k) {
            const int s = g.first + k;
            if (!Elm(s) || !Elm(s + 1)) return false;
            if (s == form + 1) {
                *group = g;
                *start = s;
                found = true;
                return false;
            }
        }
        return true;
    });
    return found;
}

namespace {

// The rows of an element's block by its kind.
int SpecBlockRows(const RosenElmRec* r)
{
    switch (r ? r->m_Kind : -1) {
    case ROSEN_KIND_LINE:
    case ROSEN_KIND_ARC:
    case ROSEN_KIND_END: return 7;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: return 9;
    default: return 0;
    }
}

// The quantities an element's block shows of its arc or clothoid, each under its head with its
// kind: the arc's lengths and centre; the clothoid's parameter, length, radius, tangent angle and
// end on one row, its lengths, shift, polar angle and centre on the next.
using SpecArcF = VCalcField<RosenArc>;
using SpecCloF = VCalcField<RosenClo>;
using SpecK = VCalcFieldKind;
constexpr int kSpecNotStored = VCALCFIELD_NOTSTORED;
const SpecArcF kSpecArc[] = {
    SpecArcF::Value("R", SpecK::Dist, &RosenArc::R, kSpecNotStored),
    SpecArcF::Value("TL", SpecK::Dist, &RosenArc::TL, kSpecNotStored),
    SpecArcF::Value("CL", SpecK::Dist, &RosenArc::CL, kSpecNotStored),
    SpecArcF::Value("SL", SpecK::Dist, &RosenArc::SL, kSpecNotStored),
    SpecArcF::Value("中心 X", SpecK::Coord, &RosenArc::cx, kSpecNotStored),
    SpecArcF::Value("中心 Y", SpecK::Coord, &RosenArc::cy, kSpecNotStored),
};
const SpecCloF kSpecClo1[] = {
    SpecCloF::Value("A", SpecK::Dist, &RosenClo::A, kSpecNotStored),
    SpecCloF::Value("L", SpecK::Dist, &RosenClo::L, kSpecNotStored),
    SpecCloF::Value("R", SpecK::Dist, &RosenClo::R, kSpecNotStored),
    SpecCloF::Value("τ", SpecK::Angle, &RosenClo::tau, kSpecNotStored),
    SpecCloF::Value("X", SpecK::Coord, &RosenClo::X, kSpecNotStored),
    SpecCloF::Value("Y", SpecK::Coord, &RosenClo::Y, kSpecNotStored),
};
const SpecCloF kSpecClo2[] = {
    SpecCloF::Value("S", SpecK::Dist, &RosenClo::S, kSpecNotStored),
    SpecCloF::Value("DR", SpecK::Dist, &RosenClo::dR, kSpecNotStored),
    SpecCloF::Value("TL", SpecK::Dist, &RosenClo::T, kSpecNotStored),
    SpecCloF::Value("σ", SpecK::Angle, &RosenClo::sigma, kSpecNotStored),
    SpecCloF::Value("XM", SpecK::Coord, &RosenClo::XM, kSpecNotStored),
    SpecCloF::Value("YM", SpecK::Coord, &RosenClo::YM, kSpecNotStored),
};

} // namespace

void RosenData::SpecBlockCells(const RosenIPRec* ip, int start, int angForm, std::vector<Cell>* cells)
{
    const RosenElmRec* s = Elm(start);
    const RosenElmRec* e = Elm(start + 1);
    if (!ip || !s || !e) return;
    const int f = start - 1;
    const double w = m_ListHeadW;
    const double c0 = GetListFormColSize(f, 0), c1 = GetListFormColSize(f, 1);
    // Every label of the block sits 0.2 rows along its line, the centred ones too.
    auto label = [&](Cell c) {
        c.label = true;
        c.shift = 0.2;
        cells->push_back(c);
    };
    auto value = [&](double row, int col, char align, const CString& t, int m = ROSENCELL_TEXT) {
        cells->push_back(At(*this, f, row, col, col, false, align, t, m));
    };
    const char* title = "??????";
    switch (s->m_Kind) {
    case ROSEN_KIND_LINE:
    case ROSEN_KIND_END: title = "<<  直　線  >>"; break;
    case ROSEN_KIND_ARC: title = "<<  単曲線  >>"; break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: title = "<<  ｸﾛｿｲﾄﾞ  >>"; break;
    default: break;
    }
    Cell t = Span(1.5, 0.0, c0, true, 'l', title);
    t.mode = VSURVCOMP_ANCHOR_LB;
    label(t);
    // Box rows are one row below the title.
    label(Span(2, w, w + c1, true, 'c', "点名"));
    int col = 2;
    for (const char* c : {"X", "Y", "接線方向角", "ｽﾃｰｼｮﾝ"}) {
        label(At(*this, f, 2, col, col, true, 'c', c));
        ++col;
    }
    // The IP's and the element rows' values as their tables show them.
    const VCalcFields<RosenIPRec> ipFields = RosenIPFields();
    const VCalcFields<RosenElmRec> elmFields = RosenElmFields();
    auto ipText = [&](double RosenIPRec::*m) { return VCalcFieldText(*this, ipFields[ipFields.Find(m)], *ip); };
    auto elmText = [&](const RosenElmRec& row, double RosenElmRec::*m) {
        return VCalcFieldText(*this, elmFields[elmFields.Find(m)], row, 10 + angForm);
    };
    struct P {
        const char* caption;
        CString name, x, y;
        const RosenElmRec* row;
    } pts[] = {{"IP点", ip->m_Name, ipText(&RosenIPRec::m_X), ipText(&RosenIPRec::m_Y), nullptr},
               {"始点", s->m_Name, elmText(*s, &RosenElmRec::m_X), elmText(*s, &RosenElmRec::m_Y), s},
               {"終点", e->m_Name, elmText(*e, &RosenElmRec::m_X), elmText(*e, &RosenElmRec::m_Y), e}};
    double r = 3;
    for (const P& p : pts) {
        cells->push_back(Span(r, 0.0, w, false, 'c', p.caption));
        cells->push_back(Span(r, w, w + c0 + c1, false, 'l', p.name, ROSENCELL_NAME));
        value(r, 2, 'r', p.x);
        value(r, 3, 'r', p.y);
        if (p.row) {
            value(r, 4, 'r', elmText(*p.row, &RosenElmRec::m_Dir));
            value(r, 5, 'l', p.row->m_Sta);
        }
        r += 1;
    }
    auto labels = [&](double row, std::initializer_list<const char*> ts) {
        int c = 0;
        for (const char* x : ts) {
            if (*x) label(At(*this, f, row, c, c, true, 'c', x));
            ++c;
        }
    };
    // A row of heads and the values of rec under them on the next row.
    auto fields = [&](double row, const auto& table, const auto& rec) {
        int c = 0;
        for (const auto& fd : table) {
            label(At(*this, f, row, c, c, true, 'c', fd.title));
            ++c;
        }
        c = 0;
        for (const auto& fd : table) value(row + 1, c++, 'r', VCalcFieldText(*this, fd, rec, 10 + angForm));
    };
    switch (s->m_Kind) {
    case ROSEN_KIND_ARC: fields(6, kSpecArc, RosenArcOf(*s, *e)); break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: {
        const RosenClo o = RosenCloOf(s->m_A, s->m_Len);
        fields(6, kSpecClo1, o);
        fields(8, kSpecClo2, o);
        break;
    }
    case ROSEN_KIND_LINE:
    case ROSEN_KIND_END:
        labels(6, {"", "", "", "", "", "距離"});
        value(7, 5, 'r', elmText(*s, &RosenElmRec::m_Len));
        break;
    default: break;
    }
}

// One block per element; the six widths stay equal in every block: a name fits between the
// caption and the end of column 1, any other text in one column.
void RosenData::SpecSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(static_cast<size_t>(std::max(static_cast<int>(m_ElmList.size()) - 1, 1)), VCalcSheetForm());
    for (size_t f = 0; f < sheet->forms.size(); ++f) {
        VCalcSheetForm& form = sheet->forms[f];
        form.baseWidths.assign(6, 40.0);
        form.block = true;
        form.headerRows = SpecBlockRows(Elm(static_cast<int>(f) + 1));
        if (f > 0) form.widthsFrom = 0;
    }
    // The head column's base width, which the widening scales.
    if (shapeOnly) {
        m_ListHeadW = 20.0;
        return;
    }
    sheet->widen = [this, angForm](const double& h, std::vector<std::vector<double>>* w) {
        m_ListHeadW = 20.0 * h * 0.125;
        std::vector<double>& w0 = w->front();
        std::vector<Cell> cells;
        for (int f = 0; f < static_cast<int>(w->size()); ++f) {
            IPGroup g;
            int start = 0;
            if (!FindSpecElm(f, &g, &start)) continue;
            cells.clear();
            SpecBlockCells(g.cur, start, angForm, &cells);
            for (const Cell& c : cells) {
                const double need = VCalcSheetTextWidth(c.text, h);
                double to = 0.0;
                if (c.measure == ROSENCELL_NAME && need > 2.0 * w0[0] - m_ListHeadW) to = (m_ListHeadW + need) / 2.0;
                if (c.measure == ROSENCELL_TEXT && need > w0[0]) to = need;
                if (to > 0.0) w0.assign(6, to);
            }
        }
    };
}

int RosenData::SpecBlockHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form)
{
    IPGroup g;
    int start = 0;
    if (!jkn || !FindSpecElm(form, &g, &start)) return 1;
    const RosenElmRec* s = Elm(start);
    const double h = jkn->rowHeight;
    const int kind = s->m_Kind;
    if (kind >= ROSEN_KIND_IPEND) return 1;
    const bool clo = kind == ROSEN_KIND_CLOIN || kind == ROSEN_KIND_CLOOUT;
    const bool line = kind == ROSEN_KIND_LINE || kind == ROSEN_KIND_END;
    if (Lines(jkn)) {
        const double y1 = y - h;
        const double W = GetListFormWidth(form, -1, -1);
        const double box = clo ? 8 * h : 6 * h;
        const double bottom = y1 - box;
        auto L = [&](int c) { return x + ColLeft(*this, form, c); };
        CreateVGdbRecPrintListFormWLine(page, this, x, y1, jkn, box, W, 0);
        Line(page, *jkn, true, x, y1 - h, x + W, y1 - h);
        Line(page, *jkn, false, x, y1 - 2 * h, x + W, y1 - 2 * h);
        Line(page, *jkn, false, x, y1 - 3 * h, x + W, y1 - 3 * h);
        Line(page, *jkn, true, x, y1 - 4 * h, x + W, y1 - 4 * h);
        if (line)
            Line(page, *jkn, true, L(5), y1 - 5 * h, L(5) + GetListFormColSize(form, 5), y1 - 5 * h);
        else
            Line(page, *jkn, true, x, y1 - 5 * h, x + W, y1 - 5 * h);
        if (clo) {
            Line(page, *jkn, true, x, y1 - 6 * h, x + W, y1 - 6 * h);
            Line(page, *jkn, true, x, y1 - 7 * h, x + W, y1 - 7 * h);
        }
        Line(page, *jkn, false, x + m_ListHeadW, y1, x + m_ListHeadW, y1 - 4 * h);
        if (!line) Line(page, *jkn, false, L(1), y1 - 4 * h, L(1), bottom);
        for (int c = 2; c <= 5; ++c) Line(page, *jkn, false, L(c), y1, L(c), line ? y1 - 4 * h : bottom);
        if (line) Line(page, *jkn, true, L(5), y1 - 4 * h, L(5), y1 - 6 * h);
    }
    std::vector<Cell> cells;
    SpecBlockCells(g.cur, start, jkn->angForm, &cells);
    PutCells(page, *jkn, x, y, cells);
    y -= (clo ? 9 : 7) * h;
    return 1;
}
