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

// The block's six columns, named by what the box's upper rows hold: the point's name (over the
// first two, after the lead), X, Y, the direction and the station. The quantities below the
// points take the six in turn, and the straight's length stands under the station.
enum DataCol : int { kDataName = 0, kDataNameEnd = 1, kDataX = 2, kDataY = 3, kDataDir = 4, kDataSta = 5 };
constexpr int kDataCols = 6;

// Every label of the block sits 0.2 rows along its line, the centred ones too.
constexpr int kDataTitle = VCALCSHEET_BASE_IN;
constexpr int kDataLabel = VCALCSHEET_HEAD_ALONG;

} // namespace

void RosenData::SpecBlockCells(const RosenIPRec* ip, int start, int angForm, std::vector<Cell>* cells)
{
    const RosenElmRec* s = Elm(start);
    const RosenElmRec* e = Elm(start + 1);
    if (!ip || !s || !e) return;
    auto value = [&](int row, int col, int style, const CString& t, int m = ROSENCELL_TEXT) {
        cells->push_back(At(row, col, col, style, t, m));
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
    // The title stands on the box's top line; the box's rows follow from row 2.
    cells->push_back(At(1, kDataName, kDataName, kDataTitle, title));
    cells->push_back(AfterLead(2, kDataName, kDataName, kDataLabel, "点名"));
    cells->push_back(At(2, kDataX, kDataX, kDataLabel, "X"));
    cells->push_back(At(2, kDataY, kDataY, kDataLabel, "Y"));
    cells->push_back(At(2, kDataDir, kDataDir, kDataLabel, "接線方向角"));
    cells->push_back(At(2, kDataSta, kDataSta, kDataLabel, "ｽﾃｰｼｮﾝ"));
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
    int r = 3;
    for (const P& p : pts) {
        cells->push_back(InLead(r, VCALCSHEET_ROW, p.caption));
        cells->push_back(AfterLead(r, kDataName, kDataNameEnd, VCALCSHEET_NAME, p.name, ROSENCELL_NAME));
        value(r, kDataX, VCALCSHEET_NUMBER, p.x);
        value(r, kDataY, VCALCSHEET_NUMBER, p.y);
        if (p.row) {
            value(r, kDataDir, VCALCSHEET_NUMBER, elmText(*p.row, &RosenElmRec::m_Dir));
            value(r, kDataSta, VCALCSHEET_NAME, p.row->m_Sta);
        }
        ++r;
    }
    // A row of heads and the values of rec under them on the next row, from the first column.
    auto fields = [&](int row, const auto& table, const auto& rec) {
        int c = 0;
        for (const auto& fd : table) cells->push_back(At(row, c, c, kDataLabel, fd.title)), ++c;
        c = 0;
        for (const auto& fd : table)
            value(row + 1, c++, VCALCSHEET_NUMBER, VCalcFieldText(*this, fd, rec, 10 + angForm));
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
        cells->push_back(At(6, kDataSta, kDataSta, kDataLabel, "距離"));
        value(7, kDataSta, VCALCSHEET_NUMBER, elmText(*s, &RosenElmRec::m_Len));
        break;
    default: break;
    }
}

// One block per element; the six widths stay equal in every block: a name fits between the
// lead and the end of its second column, any other text in one column.
void RosenData::SpecSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    sheet->unit = 0.125;
    sheet->forms.assign(static_cast<size_t>(std::max(static_cast<int>(m_ElmList.size()) - 1, 1)), VCalcSheetForm());
    for (size_t f = 0; f < sheet->forms.size(); ++f) {
        VCalcSheetForm& form = sheet->forms[f];
        form.baseWidths.assign(kDataCols, 40.0);
        form.block = true;
        form.headerRows = SpecBlockRows(Elm(static_cast<int>(f) + 1));
        if (f > 0) form.widthsFrom = 0;
    }
    // The lead's base width, which the widening scales.
    if (shapeOnly) {
        m_ListHeadW = 20.0;
        return;
    }
    std::vector<VCalcSheetCol> six;
    for (int c = 0; c < kDataCols; ++c) six.push_back({0, c});
    std::vector<CString> names;
    std::vector<Cell> cells;
    for (int f = 0; f < sheet->FormNum(); ++f) {
        IPGroup g;
        int start = 0;
        if (!FindSpecElm(f, &g, &start)) continue;
        cells.clear();
        SpecBlockCells(g.cur, start, angForm, &cells);
        HeadCells(&sheet->forms[static_cast<size_t>(f)], cells);
        for (const Cell& c : cells) {
            if (c.measure == ROSENCELL_NAME) names.push_back(c.text);
            if (c.measure == ROSENCELL_TEXT) sheet->Need(six, {0, kDataName}, c.text);
        }
    }
    sheet->widen = [this, names](const double& h, std::vector<std::vector<double>>* w) {
        m_ListHeadW = 20.0 * h * 0.125;
        std::vector<double>& w0 = w->front();
        for (const CString& name : names) {
            const double need = VCalcSheetTextWidth(name, h);
            if (need > w0[kDataName] + w0[kDataNameEnd] - m_ListHeadW) w0.assign(kDataCols, (m_ListHeadW + need) / 2.0);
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
        auto L = [&](int c) { return x + (c > 0 ? GetListFormWidth(form, 0, c - 1) : 0.0); };
        CreateVGdbRecPrintListFormWLine(page, this, x, y1, jkn, box, W, 0);
        Line(page, *jkn, true, x, y1 - h, x + W, y1 - h);
        Line(page, *jkn, false, x, y1 - 2 * h, x + W, y1 - 2 * h);
        Line(page, *jkn, false, x, y1 - 3 * h, x + W, y1 - 3 * h);
        Line(page, *jkn, true, x, y1 - 4 * h, x + W, y1 - 4 * h);
        // A straight's quantity is its length alone, boxed under the station.
        if (line)
            Line(page, *jkn, true, L(kDataSta), y1 - 5 * h, L(kDataSta) + GetListFormColSize(form, kDataSta),
                 y1 - 5 * h);
        else
            Line(page, *jkn, true, x, y1 - 5 * h, x + W, y1 - 5 * h);
        if (clo) {
            Line(page, *jkn, true, x, y1 - 6 * h, x + W, y1 - 6 * h);
            Line(page, *jkn, true, x, y1 - 7 * h, x + W, y1 - 7 * h);
        }
        // The points' rows part the lead from the names and each value column from the next; the
        // quantities below take every column, the name's two parted too.
        Line(page, *jkn, false, x + m_ListHeadW, y1, x + m_ListHeadW, y1 - 4 * h);
        if (!line) Line(page, *jkn, false, L(kDataNameEnd), y1 - 4 * h, L(kDataNameEnd), bottom);
        for (int c : {kDataX, kDataY, kDataDir, kDataSta})
            Line(page, *jkn, false, L(c), y1, L(c), line ? y1 - 4 * h : bottom);
        if (line) Line(page, *jkn, true, L(kDataSta), y1 - 4 * h, L(kDataSta), y1 - 6 * h);
    }
    std::vector<Cell> cells;
    SpecBlockCells(g.cur, start, jkn->angForm, &cells);
    PutCells(this, page, *jkn, form, x, y, cells, m_ListHeadW);
    y -= (clo ? 9 : 7) * h;
    return 1;
}
