/*
 * Sets up one of the three grids by its kind, with columns that read and write the fields of the
 * dialog's element directly, so the grid holds no copy of the data. InitList chooses columns, row
 * count and hooks, and edits then reach the dialog through those hooks. Names typed into the
 * points grid go through NameIntoPoints, which can fill several rows at once.
 */
#include "VertList.h"

#include "VCadZahyo.h"
#include "VCalcGridField.h"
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
    SetStationInterval([this] { return Elm().interval; });
    SetChanged([this](int) { m_pDlg->Changed(); });
    // The suffixes give each grid of a calculation its own section. The points grid sets its own
    // change hook after the common one: an edit there redraws its row and the figure without
    // calling the dialog's Changed().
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
    // The same param field is the radius for the circle and parameter A for the other curve; only
    // the heading differs.
    if (Elm().HasCurve())
        cols.push_back(VCalcGridElmValue(Elm().GetID() == VERT_ID_CIRCLE ? "半径" : "パラメータA", &Elm().param,
                                         VCmdCalcNum::Dist, m_pDlg));
    return cols;
}

std::vector<VCalcGridCol> VVertList::BaseColumns()
{
    // Cells() is passed as a callback, so whether the end is shown or is a direction is read from
    // the element when asked, not fixed here.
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
    VCalcGridFieldRows<VertPtRec> at;
    // Rows are looked up by index on each call because growing the vector can move its elements.
    // find may give null, while make returns a row to write into.
    at.find = [&rows](int row) { return VCalcGridRow(rows, row); };
    at.make = [&rows](int row) { return &VCalcGridAt(rows, row); };
    at.stale = [this] { return !Elm().IsCalc(); };
    const VCalcFields<VertPtRec> t = VVertRowTable();
    std::vector<VCalcGridCol> cols;
    for (int i = 0; i < t.n; ++i) {
        if (!t[i].HasColumn()) continue;
        cols.push_back(VCalcGridField(t, i, at, m_pDlg));
        // Entries without a column are skipped, so i can run ahead of the column index;
        // cols.back() is the column just added for entry i.
        if (t[i].kind != VCalcFieldKind::Name) continue;
        cols.back()
            .Takes([this](int row, const CString& text) { return NameIntoPoints(row, text); })
            .Proposes([this, &rows](int row) {
                const VertPtRec* above = VCalcGridRow(rows, row - 1);
                return above ? Elm().NextPtName(above->name, 0) : CString();
            })
            .Clears([this, &rows](int row) {
                // Clearing a name also drops the point number, but the coordinates and flags stay,
                // so the row can still be projected.
                VertPtRec* r = VCalcGridRow(rows, row);
                if (!r) return 0;
                r->number = 0;
                r->name.Empty();
                m_pDlg->UpdateCalcFigure(row);
                return 1;
            });
    }
    return cols;
}

// Every stored point the text names (wildcards allowed) fills a row from this one on, the grid
// growing as far as they go.
int VVertList::NameIntoPoints(int row, const CString& text)
{
    VVertData& e = Elm();
    // The figure is held while rows fill and must be released on every path out, including when
    // nothing is found.
    m_pDlg->HoldFigure();
    const int found = VCalcGridTakeNames(*this, text, 1, row, [&e](int at, const VCalcGridName& p) {
        VertPtRec& r = VCalcGridAt(e.rows, at);
        r.number = p.number;
        r.name = p.name;
        // A match without a stored point changes only number and name. With one, the done flag is
        // dropped because the foot belonged to the old position.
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
