/*
 * Runs the vertical-curve panel, whose three grids work directly on one JDanData, so nothing has
 * to be copied back before a calculation. A change the computed rows depend on ends in
 * InputChanged, which clears JDAN_CALCED: the old rows stay but turn red, and the end point's
 * height is withheld. OnCompute calls Calc on the element and then fits the result grid to the
 * rows it finds there. The grids reach the data and the figure through their pointer to the
 * dialog.
 */
#include "JDanDlg.h"

#include "RouteCalcListUtil.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VGeom.h"
#include "VMessageBox.h"

#include <algorithm>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

// The grids are stacked with a gap of 2 units: 41 + 30 = 71 and the next starts at 73, 73 + 41 =
// 114 and the last starts at 116, ending at 332 within the panel's 345.
constexpr VDlgItem kOwn[] = {
    {JDANDLG_ID_LIST0, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {JDANDLG_ID_LIST1, VDlgKind::Custom, 7, 73, 216, 41, nullptr, kGrid},
    {JDANDLG_ID_LIST, VDlgKind::Custom, 7, 116, 216, 216, nullptr, kGrid},
};
constexpr auto kItems = VCmdCalcPanelItems(kOwn);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(274, 345, kItems);

} // namespace

// ======================================================================== dialog

CmdJDanDlg::CmdJDanDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(3), kTemplate, std::make_unique<JDanData>()) {}
CmdJDanDlg::~CmdJDanDlg() = default;

// MakeGrid is handed the member through which the dialog later reaches the grid. The members are
// QPointers, so they turn null once Qt has destroyed the widget.
QWidget* CmdJDanDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    switch (item.id) {
    case JDANDLG_ID_LIST0: return MakeGrid(this, m_List0, parent);
    case JDANDLG_ID_LIST1: return MakeGrid(this, m_List1, parent);
    case JDANDLG_ID_LIST: return MakeGrid(this, m_List, parent);
    default: return nullptr;
    }
}

void CmdJDanDlg::InitGrids()
{
    StartGrid(m_List, 0, 1);
    StartGrid(m_List0, 0, 0);
    StartGrid(m_List1, 0, 1, true);
}

// The repaint comes first and without a condition, because a changed JDAN_CALCED alters colours
// even when the number of rows stays the same. Going from 12 rows to 15 also calls SetMaxCnt; from
// 12 to 12 the repaint is enough.
void CmdJDanDlg::RefreshResultList()
{
    RedrawGrids();
    if (!m_List) return;
    const int n = static_cast<int>(Data().m_Rows.size());
    if (m_List->GetCnt() != n) m_List->SetMaxCnt(n, n);
}

void CmdJDanDlg::InputChanged()
{
    // Clears just this one bit and keeps m_Rows, so the user can still read the earlier results
    // while they are marked as out of date.
    Data().m_Flag &= static_cast<BYTE>(~JDAN_CALCED);
    RefreshResultList();
    UpdateCalcFigure(-1);
}

int CmdJDanDlg::OnCompute()
{
    // Grid and figure are refreshed whatever SayWhy returns, so the panel also shows the state
    // that an unsuccessful Calc leaves behind.
    const int found = SayWhy(Data().Calc(), MB_ICONERROR);
    RefreshResultList();
    UpdateCalcFigure(-1);
    return found;
}

int CmdJDanDlg::HasInput() const
{
    // A height or grade typed as 0 looks the same as an untouched one, so JDANPT_TYPED decides
    // instead of the value. Computed rows count as input even when both points are blank.
    const JDanData& d = Data();
    for (const JDanPtRec* p : {&d.m_Start, &d.m_End})
        if (!p->m_Name.IsEmpty() || !p->m_Sta.IsEmpty() || (p->m_Flag & JDANPT_TYPED)) return 1;
    return d.m_Rows.empty() ? 0 : 1;
}

int CmdJDanDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_List;
    const JDanData& d = Data();
    // The arguments are swapped to match the figure: a stake at distance 40 with height 12.5 is
    // compared as x = 12.5, y = 40. Squared distances give the same order as real ones. Rows
    // without JDANROW_VALID still take part under kVCmdCalcNoPoint, which keeps the index equal to
    // the grid row.
    return VCmdCalcNearestRow(static_cast<int>(d.m_Rows.size()), [&](int i) {
        const JDanStakeRec& r = *d.m_Rows[static_cast<size_t>(i)];
        // The figure stands the profile as (height, distance).
        return (r.m_Flag & JDANROW_VALID) ? VGetDistSQ(r.m_H, r.m_Dist, user.x, user.y) : kVCmdCalcNoPoint;
    });
}

// ======================================================================== parameters

CmdJDanList0::CmdJDanList0(CmdJDanDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

void CmdJDanList0::InitList()
{
    std::vector<VCalcGridCol> cols =
        RouteCalcFieldCols(JDanPrmFields(), static_cast<JDanStored*>(&m_Dlg->Data()), m_Dlg);
    // The row argument is ignored: a change in whichever parameter makes all computed rows out of
    // date.
    SetChanged([this](int) { m_Dlg->InputChanged(); });
    InitGrid("縦断曲線計算0", std::move(cols), 1);
}

// ======================================================================== start and end

CmdJDanList1::CmdJDanList1(CmdJDanDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

// Gives null for a row other than 0 and 1; the height and grade cells below test for that before
// taking a member's address.
JDanPtRec* CmdJDanList1::Row(int row) const
{
    if (row == 0) return &m_Dlg->Data().m_Start;
    if (row == 1) return &m_Dlg->Data().m_End;
    return nullptr;
}

void CmdJDanList1::InitList()
{
    // The pitch is read at each call, so a new value in the parameter grid applies without setting
    // up this grid again.
    SetStationInterval([this] { return m_Dlg->Data().m_StaPitch; });
    // The columns of the points' fields; the end's height is a result, the start's typed.
    const VCalcFields<JDanPtRec> pf = JDanPtFields();
    const auto field = [&pf](int c) -> const VCalcFieldDesc& { return pf[pf.Column(c)]; };
    VCalcGridCol label{field(0).title, field(0).width}, name{field(1).title, 100}, station{field(2).title, 100};
    label.Fixed().Shows([](int row) { return CString(row == 0 ? "始点" : "終点"); });
    const auto row = [this](int r) { return Row(r); };
    // The handler for a changed name leaves JDAN_CALCED alone, unlike InputChanged. It repaints
    // the whole viewport because SetName may have written the other row too.
    RouteCalcTextCells(name, row, &JDanPtRec::m_Name)
        .Takes([this](int r, const CString& t) { return SetName(r, t); })
        .Stales([this](int) {
            viewport()->update();
            m_Dlg->UpdateCalcFigure(-1);
        })
        .Proposes([this](int r) {
            JDanData& d = m_Dlg->Data();
            // Just the end point gets a proposal, continued from the start point's name; the start
            // has nothing to continue from.
            return r == 1 ? d.NextPtName(d.m_Start.m_Name, 0) : CString();
        });
    RouteCalcTextCells(station, row, &JDanPtRec::m_Sta).Station();
    // A height or grade typed is the user's; the end's height is a result.
    const auto typed = [this](int r, bool given) {
        if (given) Row(r)->m_Flag |= JDANPT_TYPED;
    };
    // The end height is a result, so its address is given out while JDAN_CALCED is set and
    // withheld after an edit; the start height is available at all times.
    const auto h = [this](int r) {
        JDanPtRec* p = Row(r);
        return p && (r == 0 || (m_Dlg->Data().m_Flag & JDAN_CALCED)) ? &p->m_H : nullptr;
    };
    const auto g = [this](int r) {
        JDanPtRec* p = Row(r);
        return p ? &p->m_Grade : nullptr;
    };
    VCalcGridCol height = RouteCalcMarked(VCalcGridElmValue(field(3).title, h, VCmdCalcNum::Height, m_Dlg, 0), typed);
    // The end height takes background 2, the same as the computed rows in the result grid, and
    // refuses typing.
    height.EditableIf([](int r) { return r == 0; }).Back([](int r) { return r == 1 ? 2 : 0; });
    const VCalcGridCol grade =
        RouteCalcMarked(VCalcGridElmValue(field(4).title, g, VCmdCalcNum::Coord, m_Dlg, 0), typed);
    SetChanged([this](int) { m_Dlg->InputChanged(); });
    InitGrid("縦断曲線計算1", {label, name, station, height, grade}, 2);
}

// A numbered range names both rows: the edited one first, then the other.
int CmdJDanList1::SetName(int row, const CString& text)
{
    JDanPtRec* p = Row(row);
    if (!p) return 0;
    // Names are collected here first, so a negative count leaves both records untouched. With a
    // range of three names entered on row 1, the first goes to the end point, the second to the
    // start point and the third is dropped.
    CString names[2];
    const int n = VCalcGridPutRange(*this, text, 0, [&names](int at, const CString& name) {
        if (at < 2) names[at] = name;
    });
    if (n < 0) return 0;
    p->m_Name = n > 1 ? names[0] : text;
    if (n > 1) Row(1 - row)->m_Name = names[1];
    return 1;
}

// ======================================================================== computed rows

CmdJDanList::CmdJDanList(CmdJDanDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

void CmdJDanList::InitList()
{
    // Rows are looked up anew for each cell, so a Calc that rebuilds m_Rows leaves no old pointer
    // behind. An index outside the list gives null and thus a blank cell.
    const auto data = [this]() -> JDanData& { return m_Dlg->Data(); };
    const auto rec = [data](int row) {
        const auto& rows = data().m_Rows;
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].get() : nullptr;
    };
    // Computed cells, red while the rows are older than the inputs; a width only on a stake's row.
    const VCalcFields<JDanStakeRec> t = JDanRowFields();
    std::vector<VCalcGridCol> cols = {VCalcGridRowNo(t[t.Column(0)].width)};
    // Starts at 1 because column 0 is the row number made above.
    for (int c = 1; c < t.Columns(); ++c) {
        const VCalcField<JDanStakeRec>* f = &t[t.Column(c)];
        VCalcGridCol col{f->title, f->width};
        col.align = VCalcFieldIsText(f->kind) ? VCALCGRID_LEFT : VCALCGRID_RIGHT;
        col.Shows([data, rec, f](int row) {
               const JDanStakeRec* r = rec(row);
               // The width column is recognised by its member pointer, not by a column number, so
               // the test still holds if the field table is reordered.
               if (!r || (f->dbl == &JDanStakeRec::m_Width && r->m_Kind != JDAN_RIGHT && r->m_Kind != JDAN_LEFT))
                   return CString();
               return VCalcFieldText(data(), *f, *r);
           })
            .Back(2)
            .RedIf([data, rec](int row) {
                const JDanStakeRec* r = rec(row);
                // Both conditions are needed: a row without JDANROW_VALID is not coloured, and
                // valid rows lose the red as soon as JDAN_CALCED is set again.
                return r && (r->m_Flag & JDANROW_VALID) && !(data().m_Flag & JDAN_CALCED);
            });
        cols.push_back(std::move(col));
    }
    SetClipboard(2);
    SetFocusHook([this](int row, int) { m_Dlg->UpdateCalcFigure(row); });
    InitGrid("縦断曲線計算", std::move(cols), static_cast<int>(data().m_Rows.size()));
}
