#include "ShiftList.h"

#include "ShiftDlg.h"
#include "VCadZahyo.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>

namespace {

// The stored point of a number the name search found; null for a number the table no longer holds.
const VPoint* StoredPoint(VCadZahyo* table, UINT number)
{
    const int idx = number && table ? table->PtNoToIdx(number) : -1;
    return idx >= 0 ? table->GetPt(idx) : nullptr;
}

// A value typed or found puts the row in use, its results no longer computed.
void Used(BYTE& flags) { flags = static_cast<BYTE>((flags & ~VSHIFT_ROW_DONE) | VSHIFT_ROW_USED); }

} // namespace

// ---- the base points

VShiftBaseList::VShiftBaseList(VShiftDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

VShiftBaseData& VShiftBaseList::Elm() const { return *m_pDlg->BaseElm(); }

// The radius (and the division count) belong to base point 1: base point 2's cells are shaded.
void VShiftBaseList::InitList()
{
    VShiftBaseData& e = Elm();
    const auto base = [&e](int row) { return row == 0 || row == 1 ? &e.Base[static_cast<size_t>(row)] : nullptr; };
    const VCalcFields<VMoveBaseRec> t = VMoveBaseRec::Table();
    VCalcGridFieldRows<VMoveBaseRec> rows;
    rows.find = base;
    const auto firstOnly = [](int row) { return row == 0; };
    const auto shaded = [](int row) { return row == 1 ? 4 : 0; };
    VCalcGridCol label{"", 50};
    label.Fixed().Shows([](int row) { return CString(row == 0 ? "測点1" : "測点2"); });
    VCalcGridCol name = VCalcGridField(t, t.Nth(VCalcFieldKind::Name, 0), rows, m_pDlg);
    name.Takes([this, base](int row, const CString& t) { return base(row) ? NameInto(row, t) : 0; })
        .Clears([this, base](int row) {
            if (!base(row)) return 0;
            base(row)->ptNo = 0;
            base(row)->name.Empty();
            ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
            return 1;
        })
        .Stales([](int) {})
        .Proposes([&e](int row) { return row == 1 ? e.NextPtName(e.Base[0].name, 0) : CString(); });
    // The radius belongs to base point 1.
    VCalcGridFieldRows<VMoveBaseRec> first;
    first.find = [&e](int row) { return row == 0 ? &e.Base[0] : nullptr; };
    VCalcGridCol radius = VCalcGridField(t, t.Find(&VMoveBaseRec::radius), first, m_pDlg);
    radius.flags |= CCBLIST_COL_LOCK;
    radius.EditableIf(firstOnly).Back(shaded);
    std::vector<VCalcGridCol> cols = {label, name, VCalcGridField(t, t.Find(&VMoveBaseRec::x), rows, m_pDlg),
                                      VCalcGridField(t, t.Find(&VMoveBaseRec::y), rows, m_pDlg), radius};
    if (auto* div = dynamic_cast<DivPtData*>(&e)) {
        VCalcGridCol count{"分割数", 60, static_cast<BYTE>(CCBLIST_COL_NUMBER | CCBLIST_COL_INTEGER)};
        count
            .Shows([div](int row) {
                CString t;
                if (row == 0) t.Format("%d", div->DivNum[0]);
                return t;
            })
            .Takes([div](int, const CString& t) {
                const std::int32_t n = DivPtData::ReadCount(t);
                if (n < 2 || n > 10000) {
                    div->CalcMessageBox("分割数は２から10000までの整数を入力して下さい。", MB_OK | MB_ICONWARNING);
                    return 0;
                }
                div->DivNum[0] = n;
                return 1;
            })
            .EditableIf(firstOnly)
            .Back(shaded);
        cols.push_back(count);
    }
    SetChanged([this](int) { m_pDlg->BaseChanged(); });
    InitGrid(e.GetCalcName() + "1", std::move(cols), 2);
}

// At most two stored points: the first into this row, the second into the other.
int VShiftBaseList::NameInto(int row, const CString& text)
{
    VSurvCompGetPtName search;
    search.Init(Elm().GetZahyo());
    if (!VCalcGridSearchNames(*this, search, text, 1) || search.GetNum() <= 0) return 0;
    bool moved = false;
    for (int i = 0; i < std::min(search.GetNum(), 2); ++i) {
        const int r = i == 0 ? row : 1 - row;
        VMoveBaseRec& b = Elm().Base[static_cast<size_t>(r)];
        b.ptNo = static_cast<std::int32_t>(search.GetPtNo(i));
        b.name = search.GetName(i);
        if (const VPoint* pt = StoredPoint(Elm().GetZahyo(), search.GetPtNo(i))) {
            b.x = pt->pt.x;
            b.y = pt->pt.y;
            moved = true;
        }
        ReDrawRec(r);
    }
    if (moved)
        m_pDlg->BaseChanged();
    else
        m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// ---- the rows

VShiftRowList::VShiftRowList(VShiftDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

VShiftData& VShiftRowList::Elm() const { return m_pDlg->Elm(); }

// The cells are those of the row's fields (typed values shown while the row is in use, results
// while it is computed); a name cell steps on from the row above, new points to a name still free.
VCalcGridCol VShiftRowList::Column(int c)
{
    VShiftData& e = Elm();
    const VCalcFieldDesc& f = e.RowCol(c);
    VCalcGridFieldCells cells;
    cells.has = [&e](int row, bool make) {
        if (make && row >= e.RowNum()) e.InsertRows(e.RowNum(), row + 1 - e.RowNum());
        return row >= 0 && row < e.RowNum();
    };
    cells.flags = [&e](int row) { return &e.RowFlags(row); };
    cells.text = [&e, c](int row) { return e.RowText(row, c); };
    cells.dbl = [&e, c](int row) { return e.RowDbl(row, c); };
    cells.stale = [&e] { return !e.IsCalc(); };
    VCalcGridCol col = VCalcGridFieldCol(f, std::move(cells), m_pDlg);
    if (f.kind == VCalcFieldKind::Name) {
        int slot = 0;
        while (e.NameCol(slot) != c) ++slot;
        const bool given = slot == 0 && e.HasGivenSlot();
        col.Takes([this, given, slot](int row, const CString& t) {
               return given ? StationInto(row, slot, t) : NewNamesInto(row, slot, t);
           })
            .Clears([&e, slot](int row) {
                if (row >= e.RowNum()) return 0;
                e.RowPtNo(row, slot) = 0;
                e.RowName(row, slot).Empty();
                return 1;
            })
            .Proposes([&e, given, slot](int row) {
                return row > 0 && row - 1 < e.RowNum() ? e.NextPtName(e.RowName(row - 1, slot), given ? 0 : 1)
                                                       : CString();
            });
    } else if (f.input) {
        // A value typed beyond the grid's rows made the element's rows: the grid follows.
        col.Stales([this](int row) {
            FollowRows();
            ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
        });
    }
    return col;
}

// The division points come from 計算 only: their grid has their rows and no more.
void VShiftRowList::InitList()
{
    VShiftData& e = Elm();
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < e.RowColNum(); ++c) cols.push_back(Column(c));
    SetChanged([this](int row) {
        if (row >= 0) ReDrawRec(row);
        m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    if (!e.RowsGrow()) {
        InitGrid(e.GetCalcName(), std::move(cols), e.RowNum());
        return;
    }
    VCalcGridRows rows;
    rows.count = [&e] { return e.RowNum(); };
    rows.insert = [&e](int at, int n) { e.InsertRows(at, n); };
    rows.erase = [&e](int at, int n) { e.EraseRows(at, n); };
    InitGrid(e.GetCalcName(), std::move(cols), std::move(rows));
}

// Rows the element made (typed beyond the grid, new names of a range) get grid rows, which take
// the names the row above steps on to as new rows do.
void VShiftRowList::FollowRows()
{
    const int n = Elm().RowNum();
    if (!Elm().RowsGrow())
        SetMaxCnt(n, n);
    else if (n > GetCnt())
        VEditList::AddRec(n - GetCnt());
}

// Every stored point the text names (wildcards allowed) fills a row from this one on; a name no
// stored point bears only names the row.
int VShiftRowList::StationInto(int row, int slot, const CString& text)
{
    VShiftData& e = Elm();
    m_pDlg->HoldFigure();
    const int found = VCalcGridTakeNames(*this, text, 1, row, [&e, slot](int at, const VCalcGridName& p) {
        if (at >= e.RowNum()) e.InsertRows(e.RowNum(), at + 1 - e.RowNum());
        e.RowPtNo(at, slot) = p.number;
        e.RowName(at, slot) = p.name;
        if (!p.point) return;
        e.SetRowPt(at, slot, p.point->pt);
        Used(e.RowFlags(at));
    });
    m_pDlg->ReleaseFigure();
    return found;
}

// A name or a numbered range for the new points from this row on; a name another point bears is
// taken only when the user says so, else the next name is offered to the same row.
int VShiftRowList::NewNamesInto(int row, int slot, const CString& text)
{
    VShiftData& e = Elm();
    if (!e.RowsGrow() && row >= e.RowNum()) return 0;
    VSurvCompGetPtName search;
    search.Init(e.GetZahyo());
    if (!VCalcGridSearchNames(*this, search, text, 0)) return 0;
    int t = row, accepted = 0;
    for (int i = 0; i < search.GetNum(); ++i) {
        if (t >= e.RowNum()) e.InsertRows(e.RowNum(), t + 1 - e.RowNum());
        if (!IsCreatePtNo(search.GetName(i), e.RowPtNo(t, slot), 1)) continue;
        e.RowPtNo(t, slot) = static_cast<std::int32_t>(search.GetPtNo(i));
        e.RowName(t, slot) = search.GetName(i);
        ++accepted;
        ++t;
    }
    FollowRows();
    for (int r = row; r < t; ++r) ReDrawRec(r);
    return accepted ? 1 : 0;
}
