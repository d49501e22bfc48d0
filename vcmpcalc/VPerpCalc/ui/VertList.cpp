#include "VertList.h"

#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VertDlg.h"

#include <cstdint>

VVertList::VVertList(VVertDlg* dlg, int kind, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg), m_Kind(kind) {}

VVertList::~VVertList() = default;

VVertData& VVertList::Elm() const { return m_pDlg->Elm(); }

VVertFixCells VVertList::Cells() const
{
    VVertFixCells c = VVertFixCellsOf(m_pDlg, Elm().fix);
    c.endShown = Elm().IsEndShown();
    c.endAngle = Elm().HasEndAngle();
    return c;
}

void VVertList::InitList()
{
    const CString key = Elm().GetCalcName();
    SetChanged([this](int) { m_pDlg->Changed(); });
    switch (m_Kind) {
    case VERTLIST_PARAM: InitGrid(key + "0", ParamColumns(), 1); break;
    case VERTLIST_BASE: InitGrid(key + "1", BaseColumns(), static_cast<int>(Elm().fix.size())); break;
    default:
        SetChanged([this](int row) {
            if (row >= 0) ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
        });
        SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
        InitGrid(key, PointColumns(), VCalcGridBind(Elm().rows));
        break;
    }
}

std::vector<VCalcGridCol> VVertList::ParamColumns()
{
    std::vector<VCalcGridCol> cols = {VCalcGridElmValue("測点間隔", &Elm().interval, VCmdCalcNum::Dist, m_pDlg)};
    if (Elm().HasCurve())
        cols.push_back(VCalcGridElmValue(Elm().GetID() == VERT_ID_CIRCLE ? "半径" : "パラメータA", &Elm().param,
                                         VCmdCalcNum::Dist, m_pDlg));
    return cols;
}

std::vector<VCalcGridCol> VVertList::BaseColumns()
{
    std::vector<VCalcGridCol> cols = VVertFixColumns(VVertFixHooksOf(this, m_pDlg, [this] { return Cells(); }));
    // Return in an empty name cell names the point after the row above's (the end after the start).
    cols[VERTFIX_COL_NAME].Proposes([this](int row) {
        const VertFixPt* above = VCalcGridRow(Elm().fix, row - 1);
        return above ? Elm().NextPtName(above->name, 0) : CString();
    });
    // The end's direction is a result: red while it is the direction of older inputs.
    for (int c = VERTFIX_COL_X; c < static_cast<int>(cols.size()); ++c)
        cols[static_cast<size_t>(c)].RedIf(
            [this](int row) { return Elm().HasEndAngle() && row == VERT_FIX_END && !Elm().IsCalc(); });
    return cols;
}

std::vector<VCalcGridCol> VVertList::PointColumns()
{
    std::vector<VertPtRec>& rows = Elm().rows;
    const auto given = [this, &rows](int row, double VertPtRec::*v) {
        const VertPtRec* r = VCalcGridRow(rows, row);
        return r && r->IsGiven() ? Elm().ZText(r->*v) : CString();
    };
    const auto takeXY = [this, &rows](int row, double VertPtRec::*v, const CString& text) {
        VertPtRec& r = VCalcGridAt(rows, row);
        r.*v = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
        r.flags = static_cast<BYTE>((r.flags & ~VERT_ROW_DONE) | VERT_ROW_GIVEN);
        return 1;
    };
    const auto clearXY = [this, &rows](int row, double VertPtRec::*v) {
        VertPtRec* r = VCalcGridRow(rows, row);
        if (!r) return 0;
        r->*v = 0.0;
        r->flags &= static_cast<BYTE>(~VERT_ROW_DONE);
        m_pDlg->UpdateCalcFigure(row);
        return 1;
    };
    // A foot's cell: its text while the row is computed, red while the inputs changed since.
    const auto result = [this, &rows](const char* title, std::function<CString(const VertPtRec&)> show) {
        VCalcGridCol c{title, 100};
        c.Shows([&rows, show](int row) {
             const VertPtRec* r = VCalcGridRow(rows, row);
             return r && r->IsDone() ? show(*r) : CString();
         })
            .Back(2)
            .RedIf([this, &rows](int row) {
                const VertPtRec* r = VCalcGridRow(rows, row);
                return r && r->IsDone() && !Elm().IsCalc();
            });
        return c;
    };
    VCalcGridCol name{"測点名", 100};
    name.Left()
        .Shows([&rows](int row) {
            const VertPtRec* r = VCalcGridRow(rows, row);
            return r ? r->name : CString();
        })
        .Takes([this](int row, const CString& text) { return NameIntoPoints(row, text); })
        .Proposes([this, &rows](int row) {
            const VertPtRec* above = VCalcGridRow(rows, row - 1);
            return above ? Elm().NextPtName(above->name, 0) : CString();
        })
        .Clears([this, &rows](int row) {
            VertPtRec* r = VCalcGridRow(rows, row);
            if (!r) return 0;
            r->number = 0;
            r->name.Empty();
            m_pDlg->UpdateCalcFigure(row);
            return 1;
        });
    VCalcGridCol x{"X座標", 100, VCalcGridNumFlags(VCmdCalcNum::Coord)},
        y{"Y座標", 100, VCalcGridNumFlags(VCmdCalcNum::Coord)};
    x.Shows([given](int row) { return given(row, &VertPtRec::x); })
        .Takes([takeXY](int row, const CString& t) { return takeXY(row, &VertPtRec::x, t); })
        .Clears([clearXY](int row) { return clearXY(row, &VertPtRec::x); });
    y.Shows([given](int row) { return given(row, &VertPtRec::y); })
        .Takes([takeXY](int row, const CString& t) { return takeXY(row, &VertPtRec::y, t); })
        .Clears([clearXY](int row) { return clearXY(row, &VertPtRec::y); });
    VCalcGridCol station = result("測点", [](const VertPtRec& r) { return r.station; });
    station.Left();
    return {VCalcGridRowNo(),
            name,
            x,
            y,
            result("距離", [this](const VertPtRec& r) { return Elm().DText(r.dist); }),
            station,
            result("垂線", [this](const VertPtRec& r) { return Elm().DText(r.offset); }),
            result("先X座標", [this](const VertPtRec& r) { return Elm().ZText(r.fx); }),
            result("先Y座標", [this](const VertPtRec& r) { return Elm().ZText(r.fy); })};
}

// Every stored point the text names (wildcards allowed) fills a row from this one on, the grid
// growing as far as they go.
int VVertList::NameIntoPoints(int row, const CString& text)
{
    VVertData& e = Elm();
    m_pDlg->HoldFigure();
    const int found = VCalcGridTakeNames(*this, text, 1, row, [&e](int at, const VCalcGridName& p) {
        VertPtRec& r = VCalcGridAt(e.rows, at);
        r.number = p.number;
        r.name = p.name;
        if (p.point) {
            r.x = p.point->pt.x;
            r.y = p.point->pt.y;
            r.flags = static_cast<BYTE>((r.flags & ~VERT_ROW_DONE) | VERT_ROW_GIVEN);
        }
    });
    if (found) m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->ReleaseFigure();
    return found;
}
