/*
 * Lets the user enter two base points and a list of triangles, computes the apexes and areas, and
 * hands the named points over for storing. Both grids edit the one TRIPolyData in place through
 * column callbacks, so there is no second copy to keep in step. Bit 0 of its CalcFlag says that
 * the results match the inputs: a changed base coordinate lowers it through BaseChanged, and
 * OnCompute raises it again. Triangles are computed in row order, because one may stand on the
 * apex of an earlier one. CommitPoints then gathers the named base points and the named apexes
 * that were computed.
 */
#include "MenTPDlg.h"

#include "AreaCells.h"
#include "VCadZahyo.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr DWORD kGridStyle = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr VDlgItem kMenTPOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr,
     VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
    {MENTPDLG_ID_BASEGRID, VDlgKind::Custom, 7, 55, 173, 42, nullptr, kGridStyle},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 99, 173, 195, nullptr, kGridStyle},
};
constexpr auto kMenTPItems = VCmdCalcPanelItems(kMenTPOwn);

// The base point of a row of the base grid.
struct BasePt {
    // The pointers lead into the element itself, so writing through a BasePt changes the stored
    // data at once.
    std::int32_t* no;
    CString* name;
    double* x;
    double* y;
};
// Row 0 is the first base point and whatever else is passed is the second, so callers keep the row
// to 0 or 1.
BasePt Base(TRIPolyData& e, int row)
{
    if (row == 0) return {&e.PtNo1, &e.PtName1, &e.X1, &e.Y1};
    return {&e.PtNo2, &e.PtName2, &e.X2, &e.Y2};
}

} // namespace

const VDlgTemplate kAreaMenTPTemplate = VCmdCalcPanelTemplate(265, 316, kMenTPItems);

// ---- the base points

CmdMenTPList0::CmdMenTPList0(CmdMenTPDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

// The columns are the row number at 0, the name at 1, X at 2 and Y at 3. The callbacks tell X from
// Y by that column number, so the numbers given to coord must follow the order of the list in
// InitGrid.
void CmdMenTPList0::InitList()
{
    const auto coord = [this](const char* title, int column) {
        VCalcGridCol c{title, 100, CCBLIST_COL_KETAKOTEI};
        // The callbacks outlive this method, so the column is captured by value. They look the
        // base point up afresh at each call instead of holding on to a pointer.
        c.Shows([this, column](int row) {
             const BasePt b = Base(m_pDlg->Elm(), row);
             return m_pDlg->Elm().ZText(*(column == 2 ? b.x : b.y));
         })
            .Takes([this, column](int row, const CString& text) {
                const BasePt b = Base(m_pDlg->Elm(), row);
                *(column == 2 ? b.x : b.y) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
                m_pDlg->BaseChanged();
                m_pDlg->UpdateCalcFigure(-1);
                ReDrawRec(row);
                ReDrawRec(0);
                return 1;
            })
            .Clears([this, column](int row) {
                const BasePt b = Base(m_pDlg->Elm(), row);
                *(column == 2 ? b.x : b.y) = 0.0;
                m_pDlg->BaseChanged();
                m_pDlg->UpdateCalcFigure(-1);
                viewport()->update();
                return 1;
            });
        return c;
    };
    VCalcGridCol name{"測点名", 100};
    name.Left()
        .Shows([this](int row) { return *Base(m_pDlg->Elm(), row).name; })
        .Takes([this](int row, const CString& text) { return SetName(row, text); })
        // The second base point may follow the first.
        .Proposes([this](int row) {
            TRIPolyData& e = m_pDlg->Elm();
            return row == 1 ? VAreaNextName(e, m_pDlg->GetDocMgr(), e.PtName1) : CString();
        })
        .Clears([this](int row) {
            // Just the name goes. The coordinates stay, so the network's results still hold and
            // BaseChanged is not called.
            Base(m_pDlg->Elm(), row).name->Empty();
            m_pDlg->UpdateCalcFigure(-1);
            viewport()->update();
            return 1;
        });
    InitGrid("三角多角計算0", {VCalcGridRowNo(), name, coord("X座標", 2), coord("Y座標", 3)}, 2);
}

// The first point found into this row, a second into the other one.
int CmdMenTPList0::SetName(int row, const CString& text)
{
    // With two matches typed into row 1, the first goes to row 1 and the second to row 0. Matches
    // after the second are ignored, and no match at all returns 0 with nothing changed.
    TRIPolyData& e = m_pDlg->Elm();
    const std::vector<VAreaFoundPt> found = VAreaFindPts(*this, e.GetZahyo(), text);
    if (found.empty()) return 0;
    for (size_t i = 0; i < std::min<size_t>(found.size(), 2); ++i) {
        const int at = i == 0 ? row : 1 - row;
        const BasePt b = Base(e, at);
        *b.no = found[i].no;
        *b.name = found[i].name;
        // A name found without a stored point brings no position: the row keeps the coordinates it
        // had, and the results are not marked as outdated.
        if (const VPoint* pt = found[i].pt) {
            *b.x = pt->pt.x;
            *b.y = pt->pt.y;
            m_pDlg->BaseChanged();
        }
        ReDrawRec(at);
    }
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// ---- the triangles

CmdMenTPList::CmdMenTPList(CmdMenTPDlg* dlg, QWidget* parent) : VAreaRecList(dlg, parent), m_pDlg(dlg) {}

// Builds the columns in the order of the field table. The small lambdas below are factories, one
// per kind of column, and the loop at the end picks one for each field.
void CmdMenTPList::InitList()
{
    // Network points 1 and 2 are the base points: the triangles' apexes are 3 on.
    VCalcGridCol no = VCalcGridRowNo();
    no.Shows([](int row) {
        CString t;
        t.Format("%d", row + 3);
        return t;
    });
    // A cell of the row, empty beyond the rows.
    const auto cell = [this](const char* title, std::function<CString(const TRIPolyRec&)> show) {
        VCalcGridCol c{title, 100};
        c.Shows([this, show](int row) {
            const TRIPolyRec* r = At(row);
            return r ? show(*r) : CString();
        });
        return c;
    };
    // A typed cell: the row made, what was typed taken, the row's results gone until 計算.
    const auto typed = [this, cell](const char* title, std::function<CString(const TRIPolyRec&)> show,
                                    std::function<void(TRIPolyRec&, const CString&)> take,
                                    std::function<void(TRIPolyRec&)> clear) {
        // Wraps cell with the typing and clearing that the triangle's own columns share. Typing
        // may make the row, so Grow runs after Need; clearing makes no row and returns 0 where
        // there is none.
        VCalcGridCol c = cell(title, show);
        c.flags = CCBLIST_COL_NUMBER;
        c.Takes([this, take](int row, const CString& text) {
             TRIPolyRec* r = Need(row);
             Grow();
             take(*r, text);
             ReDrawRec(row);
             return 1;
         }).Clears([this, clear](int row) {
            TRIPolyRec* r = At(row);
            if (!r) return 0;
            clear(*r);
            ReDrawRec(row);
            return 1;
        });
        return c;
    };
    // The grid counts points from 1 and the record from 0, with -1 for none. Typing 3 stores 2,
    // which is the first triangle's apex, and it is shown as 3 again; typing 0 gives -1 and an
    // empty cell.
    const auto pno = [typed](const char* title, std::int32_t TRIPolyRec::*no) {
        VCalcGridCol c = typed(
            title,
            [no](const TRIPolyRec& r) {
                CString t;
                if (r.*no >= 0) t.Format("%d", r.*no + 1);
                return t;
            },
            [no](TRIPolyRec& r, const CString& text) {
                const std::int32_t n = VCmdCalcReadInt(text) - 1;
                r.*no = n < 0 ? -1 : n;
                // Another corner makes this row's result void at once, while the other rows keep
                // theirs until the next computation.
                r.Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
            },
            [no](TRIPolyRec& r) {
                r.*no = -1;
                r.Flag &= static_cast<BYTE>(~(TRIPOLYREC_INPUT | TRIPOLYREC_CALC));
            });
        c.flags |= CCBLIST_COL_INTEGER;
        return c;
    };
    // side and result capture this table by reference, which holds because both are called before
    // this method returns.
    const VCalcFields<TRIPolyRec> t = TRIPolyRecFields();
    VCalcGridFieldRows<TRIPolyRec> rows;
    rows.find = [this](int row) { return At(row); };
    rows.make = [this](int row) {
        TRIPolyRec* r = Need(row);
        Grow();
        return r;
    };
    // With bit 0 of CalcFlag down, the field columns treat the results they show as outdated.
    rows.stale = [this] { return !(Elm().CalcFlag & 0x01); };
    // A side from its field; an empty text takes the side away.
    const auto side = [this, &t, rows](int i) {
        VCalcGridCol c = VCalcGridField(t, i, rows, m_pDlg);
        // The field's own set and clear are copied into the new callbacks, which wrap them: they
        // do the storing, and the repaint of the row is added around them.
        c.Takes([this, take = c.set, clear = c.clear](int row, const CString& text) {
             take(row, text);
             if (text.IsEmpty()) clear(row);
             ReDrawRec(row);
             return 1;
         }).Clears([this, clear = c.clear](int row) {
            if (!clear(row)) return 0;
            ReDrawRec(row);
            return 1;
        });
        return c;
    };
    // The apex and the results: on the result colour, red while kept from inputs since changed.
    const auto result = [this, &t, rows](int i) { return VCalcGridField(t, i, rows, m_pDlg); };
    // The table has two name fields: the first is the triangle's label, the second its apex. The
    // label is shown when its flag is set, so the flag and the text have to change together.
    VCalcGridCol label = cell(t[t.Nth(VCalcFieldKind::Name, 0)].title,
                              [](const TRIPolyRec& r) { return r.Flag & TRIPOLYREC_LABEL ? r.Label : CString(); });
    label.Left()
        .Proposes(NextAfter(&TRIPolyRec::Label))
        .Takes([this](int row, const CString& text) {
            // A range that is too long is turned down before Need, so no rows are made for it.
            if (VCalcGridRangeTooLong(*this, text)) return 0;
            Need(row);
            Grow();
            SetLabel(row, text);
            return 1;
        })
        .Clears([this](int row) {
            TRIPolyRec* r = At(row);
            if (!r) return 0;
            r->Label.Empty();
            r->Flag &= static_cast<BYTE>(~TRIPOLYREC_LABEL);
            ReDrawRec(row);
            return 1;
        });
    VCalcGridCol apex = cell(t[t.Nth(VCalcFieldKind::Name, 1)].title, [](const TRIPolyRec& r) { return r.PtName; });
    // Clearing the apex name leaves its number, position and area alone. Without a name
    // CommitPoints passes the triangle over.
    apex.Left().Takes([this](int row, const CString& text) { return SetApexName(row, text); }).Clears([this](int row) {
        TRIPolyRec* r = At(row);
        if (!r) return 0;
        r->PtName.Empty();
        ReDrawRec(row);
        return 1;
    });
    std::vector<VCalcGridCol> cols;
    // The kind is tested before the input flag, so an Int field gets the point number column
    // whatever its flag says. What remains splits into typed sides and computed results.
    for (int k = 0; k < t.Columns(); ++k) {
        const int i = t.Column(k);
        const VCalcField<TRIPolyRec>& f = t[i];
        if (f.kind == VCalcFieldKind::Label)
            cols.push_back(no);
        else if (f.kind == VCalcFieldKind::Name)
            cols.push_back(i == t.Nth(VCalcFieldKind::Name, 0) ? label : apex);
        else if (f.kind == VCalcFieldKind::Int)
            cols.push_back(pno(f.title, f.num));
        else if (f.input)
            cols.push_back(side(i));
        else
            cols.push_back(result(i));
    }
    InitRows("三角多角計算", std::move(cols), [] {});
}

// Writes one label, or a run of labels from this row down when the text is a range. The flag
// follows the text, so an empty label also takes the flag away.
void CmdMenTPList::SetLabel(int row, const CString& text)
{
    const auto put = [this](int at, const CString& n) {
        TRIPolyRec* r = Need(at);
        r->Label = n;
        if (n.IsEmpty())
            r->Flag &= static_cast<BYTE>(~TRIPOLYREC_LABEL);
        else
            r->Flag |= TRIPOLYREC_LABEL;
    };
    // A count of 0 means that the text was no range, and it is then put into this row as it
    // stands.
    if (VCalcGridPutRange(*this, text, row, put) == 0) put(row, text);
    Grow();
    viewport()->update();
}

// Fills apex names downwards from this row and returns 1 if at least one was accepted. Number and
// name are taken but no coordinates, since the apex gets its position from the sides.
int CmdMenTPList::SetApexName(int row, const CString& text)
{
    TRIPolyData& e = m_pDlg->Elm();
    int at = row;
    bool any = false;
    for (const VAreaFoundPt& f : VAreaFindPts(*this, e.GetZahyo(), text, 0)) {
        // The row is made before the question because its present number is part of it. A refused
        // name does not move on to the next row: of three matches from row 4 with the second
        // refused, the first goes to row 4 and the third to row 5.
        TRIPolyRec* r = Need(at);
        // A stored point of that name moves to the apex on 確定: the user says whether it may.
        if (!IsCreatePtNo(f.name, r->PtNo, 1)) continue;
        r->PtNo = f.no;
        r->PtName = f.name;
        ReDrawRec(at);
        ++at;
        any = true;
    }
    // Runs even when no name was accepted, as Need may have added a row by then.
    Grow();
    if (!any) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// ---- the panel

QWidget* CmdMenTPDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != MENTPDLG_ID_BASEGRID) return VAreaGridDlg::CreateCustomControl(item, parent);
    m_pBase = AddGrid(new CmdMenTPList0(this, parent));
    return m_pBase;
}

// The base points take the first picks.
void CmdMenTPDlg::InitGrids()
{
    VAreaGridDlg::InitGrids();
    m_pBase->InitList();
    m_pBase->SetCurPos(0, 1);
    // FillPickedRow ignores picks unless this grid is the active one, so without this line the
    // first picks would be lost.
    SetActiveGrid(m_pBase);
}

void CmdMenTPDlg::ShowTotal()
{
    VSetDlgItemText(this, AREADLG_ID_TOTAL, Elm().MText(Elm().Menseki));
    // The triangle grid is tested because the total may be shown while there is no such grid.
    if (List()) List()->viewport()->update();
}

// Lowers the flag once: further edits find it down and return early. The values are not erased,
// they stay on show as outdated until the next computation.
void CmdMenTPDlg::BaseChanged()
{
    if (!(Elm().CalcFlag & 0x01)) return;
    Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    ShowTotal();
}

int CmdMenTPDlg::OnCompute()
{
    TakeName();
    TRIPolyData& e = Elm();
    VDocMgr* m = GetDocMgr();
    // The flag goes up before the loop, which uses it to mean that no triangle has failed so far.
    e.CalcFlag |= 0x01;
    double sum = 0.0;
    int failed = -1;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        TRIPolyRec* r = e.Rec(i);
        if (!r->HasInput()) continue;
        // The mark is taken from every row with input, including those after a failure. If row 2
        // of 0 to 4 fails, rows 3 and 4 are not tried and end up without results, and the total
        // covers rows 0 and 1.
        r->Flag &= static_cast<BYTE>(~TRIPOLYREC_CALC);
        // Later triangles may stand on a failed one: they wait for it.
        if ((e.CalcFlag & 0x01) && !e.ReCalcElm(i)) {
            e.CalcFlag &= static_cast<BYTE>(~0x01);
            failed = i;
        }
        // The areas are rounded one by one before adding, so the total agrees with the rounded
        // areas in the grid. With two decimals, 10.004 and 10.004 add up to 20.00, where rounding
        // the sum would give 20.01.
        if (r->IsCalc()) sum += m ? m->MRnd(r->Menseki) : r->Menseki;
    }
    e.Menseki = sum;
    List()->viewport()->update();
    UpdateCalcFigure(-1);
    ShowTotal();
    // A base of no length gives no triangle, and the user is told which.
    if (failed >= 0 && e.Rec(failed)->BaseLen == 0.0) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Both base points must have a position before they can be said to coincide. Row and point
        // numbers are raised by 1 in the text to match what the grids show.
        if (e.GetPNoXY(e.GetPNo1(failed), &x1, &y1) && e.GetPNoXY(e.GetPNo2(failed), &x2, &y2)) {
            CString text;
            text.Format("%d 行目の三角形は底辺の2点（点番 %d と %d）が同じ位置にあるため計算できません。", failed + 1,
                        e.GetPNo1(failed) + 1, e.GetPNo2(failed) + 1);
            e.CalcMessageBox(text, MB_OK | MB_ICONWARNING);
        }
    }
    // A failed triangle stays without values; the others are the inputs' results.
    return 1;
}

void CmdMenTPDlg::CommitPoints()
{
    TRIPolyData& e = Elm();
    // The rows carry addresses of the element's own point numbers, so no record may be added or
    // removed before PutPoints returns.
    std::vector<PutRow> rows;
    if (!e.PtName1.IsEmpty()) rows.push_back({&e.PtNo1, e.PtName1, e.X1, e.Y1});
    if (!e.PtName2.IsEmpty()) rows.push_back({&e.PtNo2, e.PtName2, e.X2, e.Y2});
    for (int i = 0; i < e.GetRecNum(); ++i) {
        TRIPolyRec* r = e.Rec(i);
        if (r->IsCalc() && !r->PtName.IsEmpty()) rows.push_back({&r->PtNo, r->PtName, r->X, r->Y});
    }
    if (!rows.empty()) PutPoints(rows);
}

int CmdMenTPDlg::HasInput() const
{
    const TRIPolyData& e = Elm();
    // Coordinates count as input when they differ from 0, so a nameless base point at the origin
    // is taken as not entered.
    return e.GetRecNum() > 0 || !e.Name.IsEmpty() || !e.PtName1.IsEmpty() || !e.PtName2.IsEmpty() || e.X1 != 0.0 ||
           e.Y1 != 0.0 || e.X2 != 0.0 || e.Y2 != 0.0 || GetRec();
}

void CmdMenTPDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    // Picks place base points; the triangles take only lengths.
    if (GetActiveGrid() != m_pBase) return;
    // The cursor may stand outside the two rows or on the row number, so the row is held to 0 or 1
    // and the column to the name or beyond.
    const int row = std::clamp(m_pBase->GetCurRec(), 0, 1);
    const int column = std::max(m_pBase->GetCurCol(), 1);
    const BasePt b = Base(Elm(), row);
    *b.no = pick.ptNo;
    *b.name = pick.name;
    *b.x = pick.pos.x;
    *b.y = pick.pos.y;
    m_pBase->ReDrawRec(row);
    m_pBase->setFocus();
    // A stored point moves the cursor on to the other base point.
    m_pBase->SetCurPos(pick.stored ? 1 - row : row, column);
    BaseChanged();
    UpdateCalcFigure(-1);
}

// Answers for the triangle grid alone. A triangle without a result has no usable apex and is given
// the value that stands for no point.
int CmdMenTPDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = List();
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        const TRIPolyRec* r = Elm().Rec(i);
        return r->IsCalc() ? VGetDist(r->X, r->Y, user.x, user.y) : kVCmdCalcNoPoint;
    });
}
