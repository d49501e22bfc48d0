/*
 * Runs the slope area panel, a grid of triangles whose three points each have X, Y and elevation.
 * The grid keeps no values of its own: it reads and edits the MenSZRec records of the panel's
 * element, so the record list and the grid's row count have to be kept in step by Need, Grow and
 * the row methods. Typing, picking or looking up a point sets the data flag and drops the
 * calculated flag, which blanks the results until OnCompute. Committing computes first and then
 * hands over the named points.
 */
#include "MenSZDlg.h"

#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "VWildCard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Items are found again by id: CreateCustomControl turns the Custom one into the grid, and
// ShowTotal writes the read-only edit.
constexpr VDlgItem kMenSZOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
constexpr auto kMenSZItems = VCmdCalcPanelItems(kMenSZOwn);

// A range typed as labels makes rows; one that would make more than anybody types is a label.
constexpr int kMaxRangeRows = 100000;

// The point (0 base 1, 1 base 2, 2 apex) and the field (0 name, 1 X, 2 Y, 3 elevation) of a
// column from 2 to 13.
int Slot(int column) { return (column - MENSZCOL_POINT0) / 4; }
// Column 12 gives (12 - 2) / 4 = 2 and (12 - 2) % 4 = 2, the apex's Y.
int Field(int column) { return (column - MENSZCOL_POINT0) % 4; }
bool IsPointColumn(int column) { return column >= MENSZCOL_POINT0 && column < MENSZCOL_SIDEA; }

// Stands in for the document's rounding when there is no document manager: always three decimals,
// 2.5 as 2.500.
CString Fixed(const double& v)
{
    CString s;
    s.Format("%.3f", v);
    return s;
}

// NaN and infinity become 0, so they do not get into the records and from there into the sums.
double Finite(const double& v) { return std::isfinite(v) ? v : 0.0; }

// An empty result means there is nothing to propose: no manager, no calculation conditions, or a
// name step of 0. Callers test for it before they write a cell.
CString NextName(MenSZData& e, VDocMgr* m, const CString& prev)
{
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return CString();
    return e.NextPtName(prev, 0);
}

} // namespace

const VDlgTemplate kAreaMenSZTemplate = VCmdCalcPanelTemplate(265, 316, kMenSZItems);

// ---- the grid

void CmdMenSZList::InitList()
{
    auto* cols = new CCBaseListColPrm[MENSZCOL_COUNT];
    const char* const names[] = {"点名(底辺1)", "点名(底辺2)", "点名(頂点)"};
    const char* const results[] = {"辺A", "辺B", "辺C", "高さ"};
    cols[0].width = 50;
    cols[MENSZCOL_LABEL].title = "区分";
    cols[MENSZCOL_LABEL].width = 100;
    for (int c = MENSZCOL_POINT0; c < MENSZCOL_COUNT; ++c) {
        cols[c].width = 100;
        // Result columns must leave the loop here: column 14 would give slot 3, past the end of
        // names.
        if (c >= MENSZCOL_SIDEA) {
            cols[c].title = results[c - MENSZCOL_SIDEA];
            continue;
        }
        const int f = Field(c);
        cols[c].title = f == 0 ? names[Slot(c)] : f == 1 ? "X座標" : f == 2 ? "Y座標" : "標高";
        cols[c].flags = f == 0 ? 0 : CCBLIST_COL_KETAKOTEI;
    }
    Init(m_pDlg->GetDocMgr(), m_pDlg->Elm().GetZahyo(), "法面面積計算", MENSZCOL_COUNT, cols);
    SetMaxCnt(m_pDlg->Elm().GetRecNum(), 2147483637);
}

// Appends records until the row exists: with 2 records, row 4 adds three. The grid is not told, so
// callers follow up with Grow. The records are held by pointer, so one already fetched stays valid
// while the list grows.
MenSZRec* CmdMenSZList::Need(int row)
{
    if (row < 0) return nullptr;
    MenSZData& e = m_pDlg->Elm();
    while (e.GetRecNum() <= row) e.AddRec();
    return e.Rec(row);
}

void CmdMenSZList::Grow()
{
    const int more = m_pDlg->Elm().GetRecNum() - GetCnt();
    // Calls the base class directly, since this class's own AddRec would append records a second
    // time for rows that already have them.
    if (more > 0) VEditList::AddRec(more);
}

int CmdMenSZList::GetItemEditMode(int row, int column)
{
    // The base class can refuse first. Row numbers are never editable, and the results get mode 2
    // where the inputs get 1.
    if (!CmdCalcBaseList::GetItemEditMode(row, column) || column < 1 || column >= MENSZCOL_COUNT) return 0;
    return column < MENSZCOL_SIDEA ? 1 : 2;
}

int CmdMenSZList::GetItemPosMode(int, int column)
{
    // Label and point names share one position mode, all numbers and the row number the other.
    return column == MENSZCOL_LABEL || (IsPointColumn(column) && Field(column) == 0) ? 1 : 3;
}

int CmdMenSZList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    // A colour chosen by the base class wins; only then do the result columns get their own.
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column < MENSZCOL_SIDEA) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

void CmdMenSZList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const MenSZRec* r = m_pDlg->Elm().Rec(row);
    // A grid row may have no record behind it yet; it shows its number and nothing else.
    if (!r) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    if (column == MENSZCOL_LABEL) {
        text = r->Name;
    } else if (IsPointColumn(column)) {
        const int j = Slot(column), f = Field(column);
        if (f == 0) {
            text = r->PtName[j];
        } else if (r->IsData()) {
            const double v = f == 1 ? r->X[j] : f == 2 ? r->Y[j] : r->H[j];
            text = m ? (f == 3 ? m->HRndText(v, 0) : m->ZRndText(v, 0)) : Fixed(v);
        }
    } else if (column < MENSZCOL_COUNT && r->IsCalc()) {
        // Columns 14 to 16 map to Side[0] to Side[2]. The height, column 17, is a member of its
        // own and must not be used as an index into Side.
        const double v = column == MENSZCOL_HEIGHT ? r->Height : r->Side[column - MENSZCOL_SIDEA];
        text = m ? m->DRndText(v, 0) : Fixed(v);
    }
}

void CmdMenSZList::SetLabel(int row, const CString& text)
{
    VWildCardNo range;
    // The tests run left to right, so DoTop moves to the first name only once the range is valid
    // and not too long. If any test fails, the text is kept as a plain label.
    if (!range.SetData(text) || !range.IsOK() || range.GetCnt() > kMaxRangeRows || !range.DoTop()) {
        MenSZRec* r = Need(row);
        r->Name = text;
        r->Flag |= MENSZREC_DATA;
        Grow();
        return;
    }
    const int n = range.GetCnt();
    // Five names typed at row 2 label rows 2 to 6, replacing labels already there and creating the
    // rows that are missing.
    for (int k = 0; k < n; ++k) {
        CString name;
        range.GetText(name);
        MenSZRec* r = Need(row + k);
        r->Name = name;
        r->Flag |= MENSZREC_DATA;
        if (!range.DoNext()) break;
    }
    Grow();
    viewport()->update();
}

// Looks the typed text up in the coordinate table and writes each point found into consecutive
// slots, running on into the following rows.
int CmdMenSZList::SetPointName(int row, int slot, const CString& text)
{
    MenSZData& e = m_pDlg->Elm();
    VCadZahyo* table = e.GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, 1);
    const int found = search.GetNum();
    // Nothing has been touched yet, so a text without a match leaves the rows as they were.
    if (found <= 0) return 0;
    int r0 = row, j = slot;
    for (int i = 0; i < found; ++i) {
        MenSZRec* r = Need(r0);
        r->PtNo[j] = static_cast<std::int32_t>(search.GetPtNo(i));
        r->PtName[j] = search.GetName(i);
        // Number 0 means no stored point. It gives -1, as does a missing table, and then only
        // number and name are taken over.
        const int idx = r->PtNo[j] != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(r->PtNo[j])) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->X[j] = pt->pt.x;
            r->Y[j] = pt->pt.y;
            const double* h = table->GetH(idx);
            r->H[j] = h ? Finite(*h) : 0.0;
            r->Flag |= MENSZREC_DATA;
            r->Flag &= static_cast<BYTE>(~MENSZREC_CALC);
        }
        // A name alone is enough for the row to count as data, even when no position came with it.
        if (!r->PtName[j].IsEmpty()) r->Flag |= MENSZREC_DATA;
        ReDrawRec(r0);
        // After the apex the next name goes to the next row's first base point.
        if (++j == 3) {
            j = 0;
            ++r0;
        }
    }
    Grow();
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// Single entry for changing a cell by text; InitRec and ReturnClick also use it, so proposed names
// are looked up just like typed ones.
int CmdMenSZList::SetItemText(int row, int column, const CString& typed)
{
    // The base class is given this copy, and everything after it reads the copy rather than the
    // typed text.
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || column < 1 || column >= MENSZCOL_SIDEA) return 1;
    if (column == MENSZCOL_LABEL) {
        SetLabel(row, text);
        return 1;
    }
    const int j = Slot(column), f = Field(column);
    if (f == 0) return SetPointName(row, j, text);
    MenSZRec* r = Need(row);
    Grow();
    VDocMgr* m = m_pDlg->GetDocMgr();
    // Elevations are rounded by HRnd, X and Y by ZRnd. Without a manager atof reads the text,
    // giving 0 for text that is no number.
    const double v = Finite(m ? (f == 3 ? m->HRnd(text, 0) : m->ZRnd(text, 0)) : std::atof(text.GetString()));
    (f == 1 ? r->X[j] : f == 2 ? r->Y[j] : r->H[j]) = v;
    r->Flag |= MENSZREC_DATA;
    r->Flag &= static_cast<BYTE>(~MENSZREC_CALC);
    ReDrawRec(row);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdMenSZList::ChgItemFocus(int row, int column)
{
    CmdCalcBaseList::ChgItemFocus(row, column);
    m_pDlg->SetActiveGrid(this);
    // Passes the focused row, where the edits pass -1.
    m_pDlg->UpdateCalcFigure(row);
}

// Proposes base 1 from the apex above and the label from the label above. Row 0 has no row above
// it and gets nothing.
void CmdMenSZList::InitRec(int row)
{
    MenSZData& e = m_pDlg->Elm();
    if (row <= 0 || row - 1 >= e.GetRecNum()) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    const CString base = NextName(e, m, e.Rec(row - 1)->PtName[2]);
    if (!base.IsEmpty()) SetItemText(row, MENSZCOL_POINT0, base);
    const CString label = NextName(e, m, e.Rec(row - 1)->Name);
    if (!label.IsEmpty()) SetItemText(row, MENSZCOL_LABEL, label);
}

void CmdMenSZList::ReturnClick(int row, int column)
{
    MenSZData& e = m_pDlg->Elm();
    const MenSZRec* r = e.Rec(row);
    if (!r) return;
    if (column == MENSZCOL_LABEL) {
        if (r->Name.IsEmpty()) InitRec(row);
        return;
    }
    // The column test has to come first, because Slot serves as an index into PtName and from. A
    // name that is already there is kept.
    if (!IsPointColumn(column) || Field(column) != 0 || row <= 0 || !r->PtName[Slot(column)].IsEmpty()) return;
    // Base 1 follows the apex above, base 2 the first base point above, the apex the second.
    const int from[] = {2, 0, 1};
    const CString next = NextName(e, m_pDlg->GetDocMgr(), e.Rec(row - 1)->PtName[from[Slot(column)]]);
    if (!next.IsEmpty()) SetItemText(row, column, next);
}

// Clearing a name leaves coordinates and results in place. Clearing a number stores 0.0 and drops
// the results; the data flag stays, so the cell then shows a zero, not a blank.
void CmdMenSZList::InitCol(int row, int column)
{
    MenSZRec* r = m_pDlg->Elm().Rec(row);
    if (!r || column < 1 || column >= MENSZCOL_SIDEA) return;
    if (column == MENSZCOL_LABEL) {
        r->Name.Empty();
        return;
    }
    const int j = Slot(column), f = Field(column);
    if (f == 0) {
        r->PtNo[j] = 0;
        r->PtName[j].Empty();
    } else {
        (f == 1 ? r->X[j] : f == 2 ? r->Y[j] : r->H[j]) = 0.0;
        r->Flag &= static_cast<BYTE>(~MENSZREC_CALC);
    }
    m_pDlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}

// Adds records and grid rows together; Grow is for the case where the records already exist.
int CmdMenSZList::AddRec(int count)
{
    for (int i = 0; i < count; ++i) m_pDlg->Elm().AddRec();
    return VEditList::AddRec(count);
}

int CmdMenSZList::InsRec(int row, int count)
{
    auto& buff = m_pDlg->Elm().RecBuff;
    // Inserting past the end would be undefined, so the position is limited to the list: row 5
    // with 3 records becomes 3.
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(row, 0, m_pDlg->Elm().GetRecNum()));
    // begin() is taken anew on each pass because an insertion can move the buffer and invalidate
    // iterators.
    for (int i = 0; i < count; ++i) buff.insert(buff.begin() + at, std::make_unique<MenSZRec>());
    return VEditList::InsRec(row, count);
}

int CmdMenSZList::DelRec(int row, int count)
{
    auto& buff = m_pDlg->Elm().RecBuff;
    // The same index is erased each time, as the later records move up. With 4 records, row 2 and
    // count 5, two are removed and the loop ends at the end of the list.
    for (int i = 0; i < count && row >= 0 && row < m_pDlg->Elm().GetRecNum(); ++i) buff.erase(buff.begin() + row);
    m_pDlg->UpdateCalcFigure(-1);
    return VEditList::DelRec(row, count);
}

// ---- the panel

CmdMenSZDlg::CmdMenSZDlg(const VAreaCmdDef& def)
    : VCmdCalcPanelDlg(*def.tmpl, std::make_unique<MenSZData>()), m_Def(def)
{
}

QWidget* CmdMenSZDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != AREADLG_ID_GRID) return nullptr;
    m_pList = AddGrid(new CmdMenSZList(this, parent));
    return m_pList;
}

void CmdMenSZDlg::InitGrids()
{
    // The columns must exist before the cursor can be put on the label cell, column 1.
    m_pList->InitList();
    m_pList->SetCurPos(0, 1);
    ShowTotal();
}

void CmdMenSZDlg::ShowTotal()
{
    VDocMgr* m = GetDocMgr();
    const double total = std::fabs(Elm().Menseki);
    VSetDlgItemText(this, AREADLG_ID_TOTAL, m ? m->MRndText(total, 0) : Fixed(total));
    // The list is tested because the total can be shown without a grid; the repaint brings in the
    // new results.
    if (m_pList) m_pList->viewport()->update();
}

void CmdMenSZDlg::OnRoundingChanged()
{
    // The total is recomputed under the new rounding before it is shown; the base class follows
    // last.
    Elm().ReCalcTotal();
    ShowTotal();
    VCmdCalcPanelDlg::OnRoundingChanged();
}

void CmdMenSZDlg::OnCompute()
{
    TakeName();
    const int failed = Elm().Compute();
    UpdateCalcFigure(-1);
    ShowTotal();
    // Message last, after the other rows' results are visible. The index counts from 0, so 0 is
    // reported as row 1.
    if (failed >= 0) {
        CString text;
        text.Format("%d 行目の三角形は底辺の2点が同じ位置にあるため（辺Aが0）、面積と高さを計算できません。",
                    failed + 1);
        Elm().CalcMessageBox(text, MB_OK | MB_ICONWARNING);
    }
}

int CmdMenSZDlg::CanCommit()
{
    // Computes again so that what is committed matches the current input. A triangle that failed
    // does not hold up the commit.
    OnCompute();
    return 1;
}

void CmdMenSZDlg::CommitPoints()
{
    std::vector<PutRow> rows;
    for (const auto& p : Elm().RecBuff) {
        MenSZRec& r = *p;
        if (!r.IsData()) continue;
        for (int j = 0; j < 3; ++j) {
            if (r.PtName[j].IsEmpty()) continue;
            // The entry points at the record's own number and elevation, so the records must stay
            // in place until PutPoints returns.
            PutRow put{&r.PtNo[j], r.PtName[j], r.X[j], r.Y[j]};
            put.height = &r.H[j];
            rows.push_back(put);
        }
    }
    if (!rows.empty()) PutPoints(rows);
}

int CmdMenSZDlg::HasInput() const { return Elm().GetRecNum() > 0 || !Elm().Name.IsEmpty() || GetRec(); }

void CmdMenSZDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    const int row = std::max(m_pList->GetCurRec(), 0);
    const int column = m_pList->GetCurCol();
    // Columns 6 to 8 are name, X and Y of base 2, 10 to 12 those of the apex. Everything else, the
    // elevations in 9 and 13 included, picks into base 1.
    const int slot = column >= 6 && column <= 8 ? 1 : column >= 10 && column <= 12 ? 2 : 0;
    MenSZRec* r = m_pList->Need(row);
    r->PtNo[slot] = pick.ptNo;
    r->PtName[slot] = pick.name;
    r->X[slot] = pick.pos.x;
    r->Y[slot] = pick.pos.y;
    // A stored point brings its elevation (0 without one); a clicked position keeps the slot's.
    if (pick.stored) {
        VCadZahyo* table = Elm().GetZahyo();
        const int idx = table ? table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo)) : -1;
        const double* h = idx >= 0 ? table->GetH(idx) : nullptr;
        r->H[slot] = h ? Finite(*h) : 0.0;
    }
    r->Flag |= MENSZREC_DATA;
    r->Flag &= static_cast<BYTE>(~MENSZREC_CALC);
    m_pList->ReDrawRec(row);
    // Base 1 leads to column 6 and base 2 to column 10, the next point's name; the apex leads to
    // the next row.
    int nextRow = row, nextCol = MENSZCOL_POINT0 + 4 * (slot + 1);
    if (slot == 2) {
        ++nextRow;
        nextCol = MENSZCOL_POINT0;
    }
    // Need has already made the record for row, so nextRow is at most one past the last and a
    // single new row is enough.
    if (nextRow >= Elm().GetRecNum()) m_pList->AddRec(1);
    UpdateCalcFigure(-1);
    m_pList->setFocus();
    m_pList->SetCurPos(nextRow, nextCol);
}

// Returns the row with the point closest to the given position in plan, or -1 when there are no
// rows.
int CmdMenSZDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_pList;
    int best = -1;
    double bestDist = 0.0;
    for (int i = 0; i < Elm().GetRecNum(); ++i) {
        const MenSZRec* r = Elm().Rec(i);
        for (int j = 0; j < 3; ++j) {
            const double d = VGetDist(r->X[j], r->Y[j], user.x, user.y);
            // The first point is taken whatever its distance; after that the strict comparison
            // keeps the earlier row on a tie.
            if (best < 0 || d < bestDist) {
                best = i;
                bestDist = d;
            }
        }
    }
    return best;
}
