/*
 * Gives the intersection dialogs their shared grid behaviour: columns bound to element rows, names
 * looked up in the point table, picked points, stale results and commit. A derived dialog
 * describes its rows through RowRef, IsInputRow, NextInputRow, NextResultRow and TakesPart, and
 * builds its columns in InitLists; the code here works through those hooks alone. Cells hold
 * pointers into the element, so there is no second copy to keep in step. Rows may be made by
 * merely asking for them, which is why SyncRows follows wherever that can happen.
 */
#include "CrossDlg.h"

#include "CrossData.h"
#include "VCadZahyo.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>
#include <utility>
#include <vector>

VCrossDlg::VCrossDlg(const VDlgTemplate& t, std::unique_ptr<VCrossData> elm) : VCmdCalcPanelDlg(t, std::move(elm)) {}

VCrossDlg::~VCrossDlg() = default;

// The cast holds because the constructor accepts nothing but a VCrossData element.
VCrossData& VCrossDlg::Data() const { return static_cast<VCrossData&>(CalcElm()); }

VCrossList* VCrossDlg::List(int g) const
{
    return g >= 0 && g < static_cast<int>(m_Lists.size()) ? m_Lists[static_cast<size_t>(g)] : nullptr;
}

QWidget* VCrossDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != CROSSDLG_ID_GRID1 && item.id != CROSSDLG_ID_GRID2) return nullptr;
    // A grid's group number is the count of grids made before it, so creation order decides it:
    // the first is group 0, the second group 1. The number is taken before the push_back below.
    auto* list = AddGrid(new VCrossList(this, static_cast<int>(m_Lists.size()), parent));
    m_Lists.push_back(list);
    return list;
}

// The cursor can be placed only after InitLists has given the grids their columns and rows. Column
// 1 is the name column.
void VCrossDlg::InitGrids()
{
    InitLists();
    for (VCrossList* l : m_Lists) l->SetCurPos(0, 1);
}

void VCrossDlg::FocusHook(int g)
{
    // The preview marks the row of the last grid, the one the figure's items are counted in.
    List(g)->SetFocusHook([this, g](int row, int) {
        if (g == static_cast<int>(m_Lists.size()) - 1) UpdateCalcFigure(row);
    });
}

void VCrossDlg::InitList(int g, const CString& key, std::vector<VCalcGridCol> cols, int rows)
{
    if (!List(g)) return;
    FocusHook(g);
    List(g)->InitGrid(key, std::move(cols), rows);
}

void VCrossDlg::InitList(int g, const CString& key, std::vector<VCalcGridCol> cols, VCalcGridRows rows)
{
    VCrossList* list = List(g);
    if (!list) return;
    FocusHook(g);
    // Any row added, inserted or deleted leaves the results behind, so 確定 computes again first.
    list->SetRowsChanged([this](int change) {
        Data().Invalidate();
        if (change == VCALCGRID_ROWS_DELETED) Refresh();
    });
    list->InitGrid(key, std::move(cols), std::move(rows));
}

// Tells whether a row exists without making it. On a growing grid RowRef may add the row, so the
// count is compared instead; otherwise just painting the blank line below the list would lengthen
// it.
bool VCrossDlg::HasRow(int g, int row)
{
    const VCrossList* list = List(g);
    if (!list || row < 0) return false;
    return list->HasBoundRows() ? row < list->RowCount() : RowRef(g, row).IsValid();
}

// Builds the fixed label column and the name column beside it, taking titles and widths from the
// point table. Typing may make the row, while showing and clearing first ask HasRow and so never
// do.
std::vector<VCalcGridCol> VCrossDlg::NameColumns(int g, std::function<CString(int)> label, bool right)
{
    const VCalcFields<CrossPtRec> t = VCrossPtTable();
    const VCalcField<CrossPtRec>& l = t[t.Nth(VCalcFieldKind::Label, 0)];
    VCalcGridCol first{l.title, l.width};
    first.Fixed().Shows(std::move(label));
    if (!right) first.Left();
    const VCalcField<CrossPtRec>& n = t[t.Nth(VCalcFieldKind::Name, 0)];
    VCalcGridCol name{n.title, n.width};
    name.Left()
        .Shows([this, g](int row) { return HasRow(g, row) ? *RowRef(g, row).name : CString(); })
        .Takes(
            [this, g](int row, const CString& text) { return RowRef(g, row).IsValid() ? TakeName(g, row, text) : 1; })
        .Clears([this, g](int row) {
            // Clearing drops the number together with the name, so the row no longer refers to a
            // stored point; its coordinates stay.
            if (!HasRow(g, row)) return 0;
            const VCrossPtRef ref = RowRef(g, row);
            *ref.number = 0;
            ref.name->Empty();
            NameCleared(g, row);
            return 1;
        });
    return {first, name};
}

std::vector<VCalcGridCol> VCrossDlg::NameColumns(int g, std::vector<const char*> labels, bool right)
{
    return NameColumns(
        g,
        [labels](int row) {
            return row >= 0 && row < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(row)] : "";
        },
        right);
}

// Builds a numeric column whose cells read and write through the pointer that field returns for a
// row. A null pointer shows as blank and takes no value. The last argument of changed tells a
// cleared cell, true, from a typed one, false.
VCalcGridCol VCrossDlg::NumberCell(int g, const VCalcFieldDesc& f, std::function<double*(int)> field,
                                   std::function<bool(int)> shown, std::function<bool(int)> editable,
                                   std::function<void(int, bool)> changed)
{
    // The kind is copied because the callbacks outlive this call and must not hold on to the
    // reference f.
    const VCalcFieldKind kind = f.kind;
    VCalcGridCol c{f.title, f.width, VCalcGridFieldFlags(f)};
    c.Shows([this, kind, field, shown](int row) {
         const double* v = shown(row) ? field(row) : nullptr;
         return v ? VCalcFieldNumText(Data(), kind, *v) : CString();
     })
        .EditableIf(editable)
        .Takes([this, g, kind, field, editable, changed](int row, const CString& text) {
            // A typed value makes its row of a growing grid.
            if (!RowRef(g, row).IsValid() || !editable(row)) return 1;
            if (double* v = field(row)) {
                *v = VCmdCalcReadNum(GetDocMgr(), text, VCalcFieldNum(kind));
                changed(row, false);
            }
            return 1;
        })
        .Clears([this, g, field, editable, changed](int row) {
            // HasRow comes first, so clearing a cell below the list does not make a row there.
            double* v = HasRow(g, row) && editable(row) ? field(row) : nullptr;
            if (!v) return 0;
            *v = 0.0;
            changed(row, true);
            return 1;
        });
    return c;
}

// The element is invalidated before the redraws, so that grids and preview are drawn from the
// stale state.
void VCrossDlg::Changed()
{
    // Also when a control was set from code, without the key or click the frame watches for.
    MarkStale();
    Data().Invalidate();
    SyncRows();
    RedrawGrids();
    Refresh();
}

// Everything is redrawn before the message appears, so the user reads it beside the new state. The
// result is 1 when something was found and otherwise 0, whether or not a text was given.
int VCrossDlg::Computed(int found, const char* none)
{
    SyncRows();
    RedrawGrids();
    Refresh();
    if (!found && none) Tell(none);
    return found ? 1 : 0;
}

void VCrossDlg::SyncRows()
{
    for (VCrossList* l : m_Lists) l->SyncRows();
}

void VCrossDlg::Refresh()
{
    UpdateCalcFigure(-1);
    // The preview marks a row's figure by the figure item of the row, which a chained command
    // counts in groups.
    if (CmdCalcBaseList* last = GetGrid(GetGridNum() - 1)) {
        const int row = last->GetCurRec();
        // The first call has already redrawn the figure, so a second is made only when item and
        // row number differ. In a chained grid row 0 is item 0 and needs none.
        if (row >= 0 && FigureItem(row) != row) UpdateCalcFigure(row);
    }
}

void VCrossDlg::RedrawGrids()
{
    for (VCrossList* l : m_Lists) l->viewport()->update();
}

// Empty when the naming step is zero; callers take that as no proposal and leave the cell alone.
CString VCrossDlg::ProposedName(const CString& above, int mode)
{
    return VCmdCalcPtNameStep(GetDocMgr()) ? Data().NextPtName(above, mode) : CString();
}

// Fills an empty name cell from the name in the row above. Row 0 has nothing above it, and a name
// already present is never replaced.
void VCrossDlg::ReturnCell(int g, int row, int column)
{
    if (column != 1 || row <= 0) return;
    const VCrossPtRef r = RowRef(g, row);
    const VCrossPtRef above = RowRef(g, row - 1);
    if (!r.IsValid() || !above.IsValid() || !r.name->IsEmpty()) return;
    const CString name = ProposedName(*above.name);
    if (!name.IsEmpty() && List(g)) List(g)->SetItemText(row, column, name);
}

void VCrossDlg::NewRow(int g, int row)
{
    // The row above is tested with HasRow before its name is read, as RowRef alone might make that
    // row.
    if (row <= 0 || !List(g) || !List(g)->HasBoundRows() || !HasRow(g, row - 1)) return;
    // A result row's name must not be in use; an input row's may be a stored point.
    const CString name = ProposedName(*RowRef(g, row - 1).name, IsInputRow(g, row) ? 0 : 1);
    if (!name.IsEmpty()) List(g)->SetItemText(row, 1, name);
}

void VCrossDlg::Tell(const CString& text) { Data().CalcMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Input rows look up existing points, result rows take names for new ones. A growing grid gets 0
// back whether or not a name was taken; only a fixed grid gets the real outcome.
int VCrossDlg::TakeName(int g, int row, const CString& text)
{
    const bool input = IsInputRow(g, row);
    const int count = NameCount(g, input);
    const int done = input ? NameIntoInputs(g, row, text, count) : NameIntoResults(g, row, text, count);
    SyncRows();
    return List(g)->HasBoundRows() ? 0 : done;
}

// Spreads the points found over successive input rows, at most count of them. With the two
// circles, count is 2: the first point goes to the typed row, the second to the other circle, and
// a third is dropped.
int VCrossDlg::NameIntoInputs(int g, int row, const CString& text, int count)
{
    VCadZahyo* table = Data().GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    if (!List(g) || !VCalcGridSearchNames(*List(g), search, text, 1)) return 0;
    const int found = search.GetNum();
    if (found <= 0) return 0;
    int r = row;
    // The count is what ends this loop in the two-circle dialog, where NextInputRow swaps between
    // the two rows and never gives -1.
    for (int i = 0; i < found && i < count && r >= 0; ++i) {
        const VCrossPtRef ref = RowRef(g, r);
        if (!ref.IsValid()) break;
        *ref.number = static_cast<std::int32_t>(search.GetPtNo(i));
        *ref.name = search.GetName(i);
        // A number of 0 or a missing table gives -1: the row then takes the name and keeps its
        // coordinates, and InputChanged is not called.
        const int idx = *ref.number && table ? table->PtNoToIdx(static_cast<unsigned int>(*ref.number)) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            *ref.x = pt->pt.x;
            *ref.y = pt->pt.y;
            InputChanged(g, r);
        }
        if (List(g)) List(g)->ReDrawRec(r);
        r = NextInputRow(g, r);
    }
    RedrawGrids();
    Refresh();
    return 1;
}

// Gives names to result rows. The coordinates are computed ones, so InputChanged is not called and
// the results stay valid.
int VCrossDlg::NameIntoResults(int g, int row, const CString& text, int count)
{
    VCrossList* list = List(g);
    VSurvCompGetPtName search;
    search.Init(Data().GetZahyo());
    if (!list || !VCalcGridSearchNames(*list, search, text, 0)) return 0;
    int r = row, taken = 0;
    for (int i = 0; i < search.GetNum() && r >= 0 && taken < count; ++i) {
        const VCrossPtRef ref = RowRef(g, r);
        if (!ref.IsValid()) break;
        const CString name = search.GetName(i);
        // A refused name is skipped without leaving the row. If the first of three names is
        // refused and count is 2, the second goes to this row and the third to the next.
        if (list && !list->IsCreatePtNo(name, *ref.number, 1)) continue;
        *ref.number = static_cast<std::int32_t>(search.GetPtNo(i));
        *ref.name = name;
        if (list) list->ReDrawRec(r);
        ++taken;
        r = NextResultRow(g, r);
    }
    if (!taken) return 0;
    Refresh();
    return 1;
}

// Writes a picked point into the active grid's input row and moves the cursor on, so that
// successive picks fill successive rows. Without an active grid of this dialog, group 0 is used.
void VCrossDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    int g = 0;
    for (size_t i = 0; i < m_Lists.size(); ++i)
        if (m_Lists[i] == GetActiveGrid()) g = static_cast<int>(i);
    VCrossList* list = List(g);
    if (!list) return;
    // With no current row the record is negative, so the search starts at row 0.
    const int target = PickTarget(g, std::max(list->GetCurRec(), 0));
    const VCrossPtRef ref = target >= 0 ? RowRef(g, target) : VCrossPtRef();
    if (!ref.IsValid()) return;
    *ref.number = pick.ptNo;
    *ref.name = pick.name;
    *ref.x = pick.pos.x;
    *ref.y = pick.pos.y;
    if (pick.stored && list->HasBoundRows()) *ref.flags |= CROSS2_FLAG_ZAHYO;
    InputChanged(g, target);
    RedrawGrids();
    Refresh();
    // The cursor stays in its column, or goes to the name column when it has none.
    const int column = list->GetCurCol() >= 0 ? list->GetCurCol() : 1;
    const int next = NextPickRow(g, target);
    list->setFocus();
    if (next >= 0) list->SetCurPos(next, column);
}

// A fixed grid accepts a pick only on an input row. A growing one looks for the next input row,
// trying 64 rows from the cursor: from row 5 it tries 5 to 68, then gives -1.
int VCrossDlg::PickTarget(int g, int row)
{
    if (!List(g)->HasBoundRows()) return IsInputRow(g, row) ? row : -1;
    for (int target = row; target < row + 64; ++target)
        if (IsInputRow(g, target)) {
            // Called only to make the row, so that SyncRows can bring it into the grid before the
            // cursor goes there.
            RowRef(g, target);
            SyncRows();
            return target;
        }
    return -1;
}

// In a growing grid the next row may be a result row; that is fine, as PickTarget moves on from it
// at the next pick.
int VCrossDlg::NextPickRow(int g, int row)
{
    if (!List(g)->HasBoundRows()) return NextInputRow(g, row);
    RowRef(g, row + 1);
    SyncRows();
    return row + 1;
}

// Lists the group and row of each row taking part, grid by grid from the top. Commit and the
// nearest-row search share this order.
std::vector<std::pair<int, int>> VCrossDlg::Taking()
{
    std::vector<std::pair<int, int>> rows;
    for (size_t g = 0; g < m_Lists.size(); ++g)
        for (int r = 0; r < m_Lists[g]->GetCnt(); ++r)
            if (TakesPart(static_cast<int>(g), r)) rows.emplace_back(static_cast<int>(g), r);
    return rows;
}

std::vector<VCrossPtRef> VCrossDlg::CommitRows()
{
    std::vector<VCrossPtRef> out;
    for (const auto& [g, r] : Taking()) out.push_back(RowRef(g, r));
    return out;
}

// The index found counts through all groups and is turned back into a grid and a row. If grid 0
// gives one row and grid 1 gives two, index 2 is the second of grid 1. With nothing found the
// result is -1 and grid is left as it was.
int VCrossDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    // Every grid's rows in one run, so the nearest is found over all groups.
    const std::vector<std::pair<int, int>> rows = Taking();
    const int i = VCmdCalcNearestRow(static_cast<int>(rows.size()), [&](int k) {
        const auto [g, r] = rows[static_cast<size_t>(k)];
        const VCrossPtRef ref = RowRef(g, r);
        return ref.IsValid() ? VGetDist(user.x, user.y, *ref.x, *ref.y) : kVCmdCalcNoPoint;
    });
    if (i < 0) return -1;
    const auto [g, r] = rows[static_cast<size_t>(i)];
    if (grid) *grid = m_Lists[static_cast<size_t>(g)];
    return r;
}

// Rows without a name are passed over. The number is handed on as a pointer into the element, so
// the rows must not move while this runs.
void VCrossDlg::CommitPoints()
{
    for (const VCrossPtRef& r : CommitRows())
        if (r.IsValid() && !r.name->IsEmpty()) PutPoint(r.number, *r.name, *r.x, *r.y);
}
