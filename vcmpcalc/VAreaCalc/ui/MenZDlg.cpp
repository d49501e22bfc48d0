/*
 * Runs the coordinate area panel for both commands, with one dialog class and one grid class told
 * apart by a flag for arcs. The grid builds its columns from the element's field table and edits
 * the records in place. A blank row becomes a corner when a number or name is entered or a point
 * is picked, and the corner flag decides what is drawn as a point, stored and found by a click.
 * OnCompute takes the remark, recomputes the area, refreshes the display and then reports a
 * boundary that crosses itself.
 */
#include "MenZDlg.h"

#include "VMessageBox.h"

#include "AreaCells.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcNearestRow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD kMenZTotal = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr VDlgItem kMenZOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr, kMenZTotal},
    {VDLG_NOID, VDlgKind::Static, 9, 58, 16, 8, "情報", 0},
    {MENZDLG_ID_INFO, VDlgKind::Edit, 27, 55, 213, 45, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_MULTILINE | VDS_VSCROLL},
    {AREADLG_ID_GRID, VDlgKind::Custom, 5, 102, 173, 230, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
constexpr auto kMenZItems = VCmdCalcPanelItems(kMenZOwn);

// A blank row keeps its ring's area in X after 計算; as a corner it starts from 0 instead.
void MakePoint(MenZRRec* r)
{
    // The test has to come before the flag is set. Without the reset, a closing row holding the
    // area 120.5 would turn into a corner with X = 120.5.
    if (!r->IsPoint()) r->X = 0.0;
    r->Flag |= MENZREC_POINT;
}

} // namespace

// Both commands use the same controls and size; the difference lies in the grid's columns, which
// come from the element.
const VDlgTemplate kAreaMenZTemplate = VCmdCalcPanelTemplate(265, 355, kMenZItems);
const VDlgTemplate kAreaMenZRTemplate = VCmdCalcPanelTemplate(265, 355, kMenZItems);

// ---- the grid

CmdMenZList::CmdMenZList(CmdMenZDlg* dlg, QWidget* parent) : VAreaRecList(dlg, parent), m_pDlg(dlg) {}
bool CmdMenZList::Arcs() const { return m_pDlg->Arcs(); }

// A cleared cell changes the figure, which then marks the row.
int CmdMenZList::Cleared(int row, int column)
{
    m_pDlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
    return 1;
}

// A number cell of the row's corner from its field; typing into a blank row makes it a corner.
VCalcGridCol CmdMenZList::Number(const VCalcFields<MenZRRec>& t, int field, int column)
{
    VCalcGridFieldRows<MenZRRec> rows;
    rows.find = [this](int row) { return At(row); };
    rows.make = [this](int row) { return Need(row); };
    VCalcGridCol c = VCalcGridField(t, field, rows, m_pDlg);
    // MakePoint comes before take, because it may set X to 0 and would otherwise wipe out an X
    // that was just typed. The field's own set is captured so that the new callback can still call
    // it.
    c.Takes([this, take = c.set](int row, const CString& text) {
         MakePoint(Need(row));
         take(row, text);
         m_pDlg->UpdateCalcFigure(-1);
         return 1;
     }).Clears([this, clear = c.clear, column](int row) { return clear(row) ? Cleared(row, column) : 0; });
    return c;
}

void CmdMenZList::InitList()
{
    const VCalcFields<MenZRRec> t = Elm().Fields();
    std::vector<VCalcGridCol> cols;
    for (int k = 0; k < t.Columns(); ++k) {
        const int i = t.Column(k);
        const VCalcField<MenZRRec>& f = t[i];
        // The position is the count of columns so far, not k, because the radius field produces
        // two columns and shifts those after it by one.
        const int column = static_cast<int>(cols.size());
        if (f.kind == VCalcFieldKind::Label)
            cols.push_back(VCalcGridRowNo(f.width));
        else if (f.kind == VCalcFieldKind::Name)
            cols.push_back(NameCol(t, i, column));
        else if (f.dbl == &MenZRRec::R) {
            // The arc's side comes before its radius.
            cols.push_back(ModeCol(column));
            // MODE has just taken the position in column, so the radius stands one further to the
            // right.
            cols.push_back(Number(t, i, column + 1));
            // Shown and typed as the coordinates, but neither completed from the row above nor
            // bounded as a coordinate.
            cols.back().flags = CCBLIST_COL_NUMBER;
        } else
            cols.push_back(Number(t, i, column));
    }
    InitRows(Elm().GetCalcName(), std::move(cols), [this] { m_pDlg->UpdateCalcFigure(-1); });
}

VCalcGridCol CmdMenZList::NameCol(const VCalcFields<MenZRRec>& t, int field, int column)
{
    VCalcGridFieldRows<MenZRRec> rows;
    // There is no make callback here, as SetName makes the rows it needs.
    rows.find = [this](int row) { return At(row); };
    VCalcGridCol name = VCalcGridField(t, field, rows, m_pDlg);
    name.Takes([this](int row, const CString& text) { return SetName(row, text); })
        .Proposes(NextAfter(&MenZRRec::PtName))
        .Clears([this, column](int row) {
            MenZRRec* r = At(row);
            if (!r) return 0;
            // The number and name go while the coordinates and the corner flag stay, so the row
            // remains part of its ring.
            r->PtNo = 0;
            r->PtName.Empty();
            return Cleared(row, column);
        });
    return name;
}

// MODE: the arc of the side to the next corner, small or large.
VCalcGridCol CmdMenZList::ModeCol(int column)
{
    VCalcGridCol mode{"MODE", 100};
    mode.Center()
        .Stops()
        .Shows([this](int row) {
            // A blank row has no side to the next corner and shows nothing. Clearing the cell puts
            // the arc back to 小円, the state without the flag.
            const MenZRRec* r = At(row);
            return !r || !r->IsPoint() ? CString() : CString(r->Flag & MENZREC_LARGE ? "大円" : "小円");
        })
        .Clears([this, column](int row) {
            MenZRRec* r = At(row);
            if (!r) return 0;
            r->Flag &= static_cast<BYTE>(~MENZREC_LARGE);
            return Cleared(row, column);
        });
    return mode;
}

// A name, or a pattern filling the rows from here with every point it matches.
int CmdMenZList::SetName(int row, const CString& text)
{
    const int found = VCalcGridTakeNames(*this, text, 1, row, [this](int at, const VCalcGridName& f) {
        MenZRRec* r = Need(at);
        r->PtNo = f.number;
        r->PtName = f.name;
        // A stored point overwrites X and Y, so setting the flag is enough. A name without a point
        // goes through MakePoint and keeps the corner's position, or starts at X = 0 in a blank
        // row; an empty name leaves a blank row blank.
        if (f.point) {
            r->Flag |= MENZREC_POINT;
            r->X = f.point->pt.x;
            r->Y = f.point->pt.y;
        } else if (!r->PtName.IsEmpty()) {
            MakePoint(r);
        }
    });
    if (found) m_pDlg->UpdateCalcFigure(-1);
    return found;
}

int CmdMenZList::SetLarge(const std::vector<int>& rows, bool large)
{
    int changed = 0;
    for (int row : rows) {
        MenZRRec* r = At(row);
        // Rows already in the wanted state are passed over, which is what lets the flag be flipped
        // with an exclusive or below. Missing and blank rows are skipped as well.
        if (!r || !r->IsPoint() || ((r->Flag & MENZREC_LARGE) != 0) == large) continue;
        r->Flag ^= MENZREC_LARGE;
        ReDraw(row, 4);
        changed = 1;
    }
    // The figure is redrawn once after the loop, however many rows have changed.
    if (changed) m_pDlg->UpdateCalcFigure(-1);
    return changed;
}

void CmdMenZList::LDblClick(int row, int column)
{
    const MenZRRec* r = At(row);
    // Column 4 is MODE, here as in RClick and in the redraw in SetLarge. A new field ahead of the
    // radius would shift it, and all three places would have to follow.
    if (!Arcs() || column != 4 || !r || !r->IsPoint()) return;
    SetLarge({row}, (r->Flag & MENZREC_LARGE) == 0);
}

void CmdMenZList::RClick(int row, int column)
{
    if (!Arcs() || column != 4) {
        CmdCalcBaseList::RClick(row, column);
        return;
    }
    const int id = VAreaTwoChoiceMenu(this, row, column, "小円", "大円");
    // An id of 0 means that nothing was chosen. 大円 is the second entry of the menu, so the second
    // choice stands for the large arc.
    if (id) SetLarge(VAreaChosenRows(this, row), id == AREACELL_MENU_SECOND);
}

// ---- the panel

namespace {
std::unique_ptr<VSurvCompElm> MakeMenZ(bool arcs)
{
    if (arcs) return std::make_unique<MenZRData>();
    return std::make_unique<MenZData>();
}
} // namespace

// The element's class and m_Arcs come from the same argument, so the grid offers arcs just when
// the data is a MenZRData.
CmdMenZDlg::CmdMenZDlg(const VAreaCmdDef& def, bool arcs) : VAreaGridDlg(def, MakeMenZ(arcs)), m_Arcs(arcs) {}

void CmdMenZDlg::InitGrids()
{
    VAreaGridDlg::InitGrids();
    VSetDlgItemText(this, MENZDLG_ID_INFO, Elm().Info);
}

// The sign depends on the direction in which the corners run: a sum of -250 is shown as 250.
// Menseki itself keeps its sign.
void CmdMenZDlg::ShowTotal() { VSetDlgItemText(this, AREADLG_ID_TOTAL, Elm().MText(std::fabs(Elm().Menseki))); }

void CmdMenZDlg::TakeInfo() { Elm().Info = VGetDlgItemText(this, MENZDLG_ID_INFO); }

int CmdMenZDlg::OnCompute()
{
    TakeInfo();
    // A result of 0 means that the boundary crosses itself. Grid, total and figure are refreshed
    // before the message, so the user sees the state it speaks of, and 0 is returned to the
    // caller.
    const int simple = Elm().ReCalcMen();
    List()->viewport()->update();
    ShowTotal();
    UpdateCalcFigure(-1);
    if (!simple) {
        VMessageBox(this, Elm().CrossText(), Elm().GetCalcName(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

void CmdMenZDlg::CommitPoints()
{
    std::vector<PutRow> rows;
    for (int i = 0; i < Elm().GetRecNum(); ++i) {
        MenZRRec* r = Elm().Rec(i);
        // The corner test matters beyond the name: a blank row may hold its ring's area in X,
        // which must not be stored as a coordinate.
        if (r->IsPoint() && !r->PtName.IsEmpty()) rows.push_back({&r->PtNo, r->PtName, r->X, r->Y});
    }
    if (!rows.empty()) PutPoints(rows);
}

int CmdMenZDlg::HasInput() const
{
    return Elm().GetRecNum() > 0 || !Elm().Name.IsEmpty() || !Elm().Info.IsEmpty() || GetRec();
}

void CmdMenZDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    List()->PickIntoRow([&](MenZRRec& r) {
        // X is overwritten, so a blank row can take the corner flag directly, without MakePoint.
        r.PtNo = pick.ptNo;
        r.PtName = pick.name;
        r.X = pick.pos.x;
        r.Y = pick.pos.y;
        r.Flag |= MENZREC_POINT;
    });
}

int CmdMenZDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = List();
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        const MenZRRec* r = Elm().Rec(i);
        // Blank rows are left out, since their X may be an area and would give a meaningless
        // distance.
        return r->IsPoint() ? std::hypot(r->X - user.x, r->Y - user.y) : kVCmdCalcNoPoint;
    });
}
