/*
 * Runs a table from column descriptions: each cell query of the base list looks up its column with
 * Col and answers from that column's functions, so the values stay with whatever those functions
 * reach. Typed, pasted, cleared and chosen input goes to the column's set, clear or choose, and
 * when that answers nonzero Edited marks the panel's results stale and reports the change.
 * InitGrid has to supply the columns before a cell has anything to show. A grid can also work
 * without a panel, on its own manager and points, which is why m_Dlg is tested before use.
 */
#include "VCalcGrid.h"

#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"
#include "VSurvCompElm.h"

VCalcGridCol VCalcGridRowNo(int width)
{
    VCalcGridCol c;
    c.width = width;
    c.fixed = true;
    c.text = [](int row) {
        CString t;
        t.Format("%d", row + 1);
        return t;
    };
    return c;
}

VCalcGridCol VCalcGridValue(const char* title, int width, BYTE flags, std::function<double*(int row)> field,
                            std::function<CString(const double&)> show, std::function<double(const CString&)> read)
{
    // A value is typed as a number whatever else its column says, so no table can leave the
    // number rule out.
    VCalcGridCol c{title, width, static_cast<BYTE>(flags | CCBLIST_COL_NUMBER)};
    // The field is looked up at each call instead of being kept, so a row may move in memory
    // between calls; null means the row has no value and shows empty.
    c.text = [field, show](int row) {
        const double* v = field(row);
        return v ? show(*v) : CString();
    };
    c.set = [field, read](int row, const CString& typed) {
        double* v = field(row);
        // A row without a value still counts as taken here, whereas clear answers 0 and so reports
        // no change.
        if (!v) return 1;
        *v = read(typed);
        return 1;
    };
    c.clear = [field](int row) {
        double* v = field(row);
        // Clearing stores 0.0 and the cell then shows what show makes of zero; an empty cell comes
        // only from a null field.
        if (!v) return 0;
        *v = 0.0;
        return 1;
    };
    return c;
}

CString VCalcGridNumText(VSurvCompElm& e, VCmdCalcNum kind, const double& v) { return e.NumText(kind, v); }

VCalcGridCol VCalcGridElmValue(const char* title, double* value, VCmdCalcNum kind, VCmdCalcPanelDlg* dlg, BYTE flags)
{
    // Each row gets the same address, so this suits a value that belongs to the calculation and
    // not to a row. The pointer is kept in the column, so the value must outlive it.
    return VCalcGridElmValue(
        title, [value](int) { return value; }, kind, dlg, flags);
}

VCalcGridCol VCalcGridElmValue(const char* title, std::function<double*(int row)> field, VCmdCalcNum kind,
                               VCmdCalcPanelDlg* dlg, BYTE flags)
{
    return VCalcGridValue(
        title, 100, flags, std::move(field),
        [dlg, kind](const double& v) { return VCalcGridNumText(dlg->CalcElm(), kind, v); },
        [dlg, kind](const CString& t) { return dlg->ReadNum(t, kind); });
}

VCalcGrid::VCalcGrid(VCmdCalcPanelDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_Dlg(dlg) {}

VCalcGrid::VCalcGrid(VDocMgr* manager, VCadZahyo* points, QWidget* parent)
    : CmdCalcBaseList(parent), m_pOwnMan(manager), m_pOwnPoints(points)
{}

VCalcGrid::~VCalcGrid() = default;

std::vector<CCBaseListColPrm> VCalcGrid::Table() const
{
    std::vector<CCBaseListColPrm> t;
    t.reserve(m_Cols.size());
    // Keeps the order of m_Cols, because Col takes the base list's column number as the index into
    // it.
    for (const VCalcGridCol& c : m_Cols) t.push_back({c.title, c.width, c.flags, c.kind});
    return t;
}

void VCalcGrid::InitTable(const CString& key)
{
    if (m_Dlg)
        Init(m_Dlg->GetDocMgr(), m_Dlg->CalcElm().GetZahyo(), key, Table());
    else
        Init(m_pOwnMan, m_pOwnPoints, key, Table());
}

void VCalcGrid::InitGrid(const CString& key, std::vector<VCalcGridCol> cols, int rowCount)
{
    // The columns must be in place before InitTable, which builds the base list's table from them.
    // Binding empty rows drops those of an earlier InitGrid.
    m_Cols = std::move(cols);
    BindRows(VCalcGridRows(), nullptr);
    m_RowEdit = false;
    InitTable(key);
    SetMaxCnt(rowCount, rowCount);
}

void VCalcGrid::InitGrid(const CString& key, std::vector<VCalcGridCol> cols, VCalcGridRows rows, int maxRows)
{
    m_Cols = std::move(cols);
    BindRows(std::move(rows), [this](int change) {
        // Without a row handler, Edited does both the stale marking and the general report, with
        // row -1 for no single row. With one, Edited is passed over, so the marking is done here.
        if (!m_RowChange) return Edited(-1, nullptr);
        if (m_Dlg) m_Dlg->MarkStale(m_EditParts);
        m_RowChange(change);
    });
    m_RowEdit = true;
    InitTable(key);
    m_Syncing = true;
    SetMaxCnt(RowCount(), maxRows);
    m_Syncing = false;
}

void VCalcGrid::DeleteSelected()
{
    // The grid's own setting is put back afterwards, so this command can delete rows in a grid
    // that otherwise does not let them be deleted.
    const bool own = m_RowDelete;
    m_RowDelete = true;
    DeleteRec();
    m_RowDelete = own;
}

void VCalcGrid::SetColumns(std::vector<VCalcGridCol> cols)
{
    // Just the changed titles are passed to the base list. Widths, flags and kinds stay as
    // InitTable gave them, so the new columns should match the old in number and order.
    const size_t n = std::min(cols.size(), m_Cols.size());
    for (size_t i = 0; i < n; ++i)
        if (cols[i].title != m_Cols[i].title) ChgItemTitle(static_cast<int>(i), cols[i].title);
    m_Cols = std::move(cols);
    viewport()->update();
}

const VCalcGridCol* VCalcGrid::Col(int column) const
{
    // Null for a column outside the table, so callers have to test the result before using it.
    return column >= 0 && column < static_cast<int>(m_Cols.size()) ? &m_Cols[static_cast<size_t>(column)] : nullptr;
}

void VCalcGrid::Edited(int row, const VCalcGridCol* c)
{
    // Stale marking comes first, so a handler that looks at the panel already finds it marked. A
    // column's own handler replaces the general one; the two are not both called.
    if (m_Dlg) m_Dlg->MarkStale(m_EditParts);
    if (c && c->changed)
        c->changed(row);
    else if (m_Changed)
        m_Changed(row);
}

// ---- cells

int VCalcGrid::GetItemDrawMode(int, int column)
{
    const VCalcGridCol* c = Col(column);
    return c && !c->fixed ? 1 : 0;
}

int VCalcGrid::GetItemEditMode(int row, int column)
{
    const VCalcGridCol* c = Col(column);
    // The base list can refuse a cell before its column is asked.
    if (!c || !CmdCalcBaseList::GetItemEditMode(row, column)) return 0;
    const bool takes = c->set || c->choose;
    // Answers 1 for typing, 3 for a drop-down, and for a cell that takes nothing 2 if its column
    // has stop, else 0. A column with both set and choose is a drop-down.
    if (!takes || (c->editable && !c->editable(row))) return c->stop ? 2 : 0;
    return c->choose ? 3 : 1;
}

int VCalcGrid::GetItemPosMode(int, int column)
{
    const VCalcGridCol* c = Col(column);
    return c ? c->align : VCALCGRID_LEFT;
}

int VCalcGrid::GetItemFontColor(int row, int column, COLORREF* colour)
{
    // The first rule that applies wins: the base list's colour, then the column's mark, then red.
    // A marked cell therefore keeps its mark colour even while its result is stale.
    if (CmdCalcBaseList::GetItemFontColor(row, column, colour)) return 1;
    const VCalcGridCol* c = Col(column);
    if (c && c->mark && c->mark(row)) {
        *colour = GetCCBListFontCol(1);
        return 1;
    }
    const bool red = c && c->red && c->red(row);
    if (!red && !(m_Dlg && m_Dlg->ShowsStale(m_ResultParts) && IsResult(row, column))) return 0;
    *colour = GetCCBListFontCol(0);
    return 1;
}

// A cell nobody types in now, of a column that can show a stale result or on the result
// background: the panel's stale marking covers it whatever its calculation's own rules say.
bool VCalcGrid::IsResult(int row, int column)
{
    const VCalcGridCol* c = Col(column);
    if (!c || c->fixed || !(c->red || (c->back && c->back(row) == 2))) return false;
    const int mode = GetItemEditMode(row, column);
    // GetItemEditMode depends on the row, so in one column an open cell is an entry and a closed
    // one a result.
    return mode != 1 && mode != 3;
}

int VCalcGrid::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    const VCalcGridCol* c = Col(column);
    const int kind = c && c->back ? c->back(row) : 0;
    // Kind 0 leaves the background to the caller; any other value is the index of the brush
    // colour.
    if (!kind) return 0;
    *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
    return 1;
}

void VCalcGrid::GetItemText(int row, int column, CString& text)
{
    const VCalcGridCol* c = Col(column);
    text = c && c->text ? c->text(row) : CString();
}

// A cell its column closes takes nothing, pasted, cut or picked, as it takes no typing.
bool VCalcGrid::Closed(const VCalcGridCol* c, int row) { return c->editable && !c->editable(row); }

namespace {

// The panel's figure made anew once, as the hold ends, however often it was asked for meanwhile.
class FigureHold {
public:
    // Hold and release are paired by scope, so an early return cannot leave the figure held;
    // without a panel both do nothing.
    explicit FigureHold(VCmdCalcPanelDlg* dlg) : m_Dlg(dlg)
    {
        if (m_Dlg) m_Dlg->HoldFigure();
    }
    ~FigureHold()
    {
        if (m_Dlg) m_Dlg->ReleaseFigure();
    }
    // A copy would release a hold it never took.
    FigureHold(const FigureHold&) = delete;
    FigureHold& operator=(const FigureHold&) = delete;

private:
    VCmdCalcPanelDlg* m_Dlg;
};

} // namespace

int VCalcGrid::SetItemText(int row, int column, const CString& text)
{
    const VCalcGridCol* c = Col(column);
    // A column that cannot be typed in answers 1, as if the text were taken, but a closed cell
    // answers 0; neither changes anything or reaches Edited.
    if (!c || !c->set || row < 0) return 1;
    if (Closed(c, row)) return 0;
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    // One entry may fill many rows (a range or a pattern of names, each row its own change): the
    // figure follows once, when the entry is in.
    const FigureHold hold(m_Dlg);
    // hold ends after Edited has run, so the figure is released with the change already stored and
    // reported.
    const int taken = c->set(row, typed);
    if (taken) Edited(row, c);
    return taken;
}

void VCalcGrid::InitCol(int row, int column)
{
    const VCalcGridCol* c = Col(column);
    // The order of the tests matters: clear comes last, so it never runs on a closed cell, and
    // Edited follows only if it answers nonzero.
    if (c && c->clear && row >= 0 && !Closed(c, row) && c->clear(row)) Edited(row, c);
}

// ---- drop-downs

int VCalcGrid::GetItemSelModeNum(int, int column)
{
    const VCalcGridCol* c = Col(column);
    return c ? static_cast<int>(c->choices.size()) : 0;
}

void VCalcGrid::GetItemSelModeString(int, int column, int entry, CString& text)
{
    const VCalcGridCol* c = Col(column);
    text = c && entry >= 0 && entry < static_cast<int>(c->choices.size()) ? c->choices[static_cast<size_t>(entry)]
                                                                          : CString();
}

void VCalcGrid::GetItemSelIdx(int row, int column, int& entry)
{
    const VCalcGridCol* c = Col(column);
    // A column that cannot tell its choice gives entry 0, the first in the list.
    entry = c && c->choice ? c->choice(row) : 0;
}

int VCalcGrid::SetItemSelIdx(int row, int column, int entry)
{
    const VCalcGridCol* c = Col(column);
    if (!c || !c->choose || row < 0) return 1;
    if (Closed(c, row)) return 0;
    const int taken = c->choose(row, entry);
    if (taken) {
        Edited(row, c);
        // The whole row is drawn again, since a choice can change what its other cells show.
        ReDrawRec(row);
    }
    return taken;
}

// A drop-down's cell takes the entry of the pasted text; an unknown text takes the first.
void VCalcGrid::SetClipboardItem(int row, int column, const CString& text)
{
    const VCalcGridCol* c = Col(column);
    if (!c || !c->choose) {
        SetItemText(row, column, text);
        return;
    }
    int entry = 0;
    // The search runs to the end, so among equal choices the last one is taken. With choices A, B,
    // B, the text B gives entry 2 and an unknown C gives 0.
    for (size_t i = 0; i < c->choices.size(); ++i)
        if (c->choices[i] == text) entry = static_cast<int>(i);
    SetItemSelIdx(row, column, entry);
}

void VCalcGrid::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    if (m_Dlg) m_Dlg->SetActiveGrid(this);
    if (m_Focus) m_Focus(row, column);
}

// Focus that comes back without moving the cursor (a click below the rows, Tab) calls no
// ChgItemFocus, yet the row and clipboard commands are meant for this grid again.
void VCalcGrid::focusInEvent(QFocusEvent* event)
{
    CmdCalcBaseList::focusInEvent(event);
    if (m_Dlg) m_Dlg->SetActiveGrid(this);
}

// A grid that offers copy only offers nothing else.
int VCalcGrid::RClickIsPupupMenu(int row, int column, int id)
{
    if (m_Clipboard == 2) return id == CCBLIST_ID_COPY ? 1 : 0;
    return CmdCalcBaseList::RClickIsPupupMenu(row, column, id);
}

void VCalcGrid::ReturnClick(int row, int column)
{
    const VCalcGridCol* c = Col(column);
    // Only an empty cell takes a proposal, so Return never overwrites an entry; a column without a
    // text function counts as empty.
    if (!c || !c->propose || row < 0 || (c->text && !c->text(row).IsEmpty())) return;
    const CString text = c->propose(row);
    if (!text.IsEmpty()) SetItemText(row, column, text);
}

// A new row's empty cells take what their columns propose.
void VCalcGrid::NewRow(int row)
{
    // Goes from left to right and stores each proposal before the next column is asked, so a later
    // propose can build on an earlier cell. SetItemText keeps closed cells closed and reports each
    // entry taken.
    for (size_t i = 0; i < m_Cols.size(); ++i) {
        const VCalcGridCol& c = m_Cols[i];
        if (!c.propose || (c.text && !c.text(row).IsEmpty())) continue;
        const CString text = c.propose(row);
        if (!text.IsEmpty()) SetItemText(row, static_cast<int>(i), text);
    }
}

void VCalcGrid::LDblClick(int row, int column)
{
    const VCalcGridCol* c = Col(column);
    // editable is not asked here, so toggle itself has to refuse a row it may not change, by
    // answering 0.
    if (c && c->toggle && row >= 0 && c->toggle(row)) Edited(row, c);
}
