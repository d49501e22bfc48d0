/*
 * Runs the offset panel, where a two-row baseline grid and a point grid work directly on one
 * OffsetData. A baseline change clears OFFSET_CALCED, which marks the points' results as out of
 * date without removing them; replacing one point's coordinates by name or pick drops
 * OFFSETPT_VALID on that point alone. The baseline is given either by the IP's position or by a
 * direction angle: entering the former clears OFFSETPT_DIRFORM on the origin record, typing the
 * latter sets it. CommitPoints passes named points on while OFFSET_CALCED is set, so it belongs
 * after a calculation.
 */
#include "OffsetDlg.h"

#include "RouteCalcListUtil.h"

#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPickRow.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

// The check box spans 29 to 39, just above the first grid at 41, and ends at 190 + 90 = 280, flush
// with the grids' right edge at 7 + 273.
constexpr VDlgItem kOwn[] = {
    {OFFSETDLG_ID_UNSIGNED, VDlgKind::CheckBox, 190, 29, 90, 10, "支距をマイナス表示しない", VDS_TABSTOP},
    {OFFSETDLG_ID_LIST0, VDlgKind::Custom, 7, 41, 273, 39, nullptr, kGrid},
    {OFFSETDLG_ID_LIST, VDlgKind::Custom, 7, 82, 273, 250, nullptr, kGrid},
};
constexpr auto kItems = VCmdCalcPanelItems(kOwn);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(287, 345, kItems);

} // namespace

// ======================================================================== dialog

CmdOffsetDlg::CmdOffsetDlg() : RouteCalcPanelDlg(*RouteCalcFindDef(4), kTemplate, std::make_unique<OffsetData>()) {}
CmdOffsetDlg::~CmdOffsetDlg() = default;

QWidget* CmdOffsetDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == OFFSETDLG_ID_LIST0) return MakeGrid(this, m_List0, parent);
    if (item.id == OFFSETDLG_ID_LIST) return MakeGrid(this, m_List, parent);
    return nullptr;
}

void CmdOffsetDlg::InitGrids()
{
    StartGrid(m_List, 0, 1);
    StartGrid(m_List0, 1, 1, true);
    // The box is set from the element's option bit, so an element that already carries
    // OFFSET_UNSIGNED does not open with the box cleared.
    SetButtonChecked(OFFSETDLG_ID_UNSIGNED, (Data().m_Opt & OFFSET_UNSIGNED) != 0);
}

BOOL CmdOffsetDlg::OnCommand(UINT id)
{
    if (id == OFFSETDLG_ID_UNSIGNED) {
        if (IsButtonChecked(OFFSETDLG_ID_UNSIGNED))
            Data().m_Opt |= OFFSET_UNSIGNED;
        else
            Data().m_Opt &= static_cast<BYTE>(~OFFSET_UNSIGNED);
        // OFFSET_CALCED is not touched: the offset column asks PtText for its text whenever it is
        // drawn, so a repaint is enough and no new calculation is needed.
        RedrawGrids();
        UpdateCalcFigure(-1);
        return TRUE;
    }
    return RouteCalcPanelDlg::OnCommand(id);
}

void CmdOffsetDlg::BaselineChanged()
{
    // The points keep their own OFFSETPT_VALID, so their old results remain readable in red until
    // the next calculation.
    Data().m_Opt &= static_cast<BYTE>(~OFFSET_CALCED);
    RedrawGrids();
    UpdateCalcFigure(-1);
}

int CmdOffsetDlg::OnCompute()
{
    // The repaint and the figure update do not depend on the result, so a refused calculation also
    // shows the element's present state.
    const int found = SayWhy(Data().Calc(), MB_ICONERROR);
    RedrawGrids();
    UpdateCalcFigure(-1);
    return found;
}

int CmdOffsetDlg::HasInput() const
{
    const OffsetData& d = Data();
    // The baseline records are judged by name and by coordinates other than 0. Point rows carry
    // OFFSETPT_HASXY, so a point lying exactly at 0, 0 still counts.
    if (!d.m_IP.m_Name.IsEmpty() || !d.m_Org.m_Name.IsEmpty() || d.m_IP.m_X != 0 || d.m_IP.m_Y != 0 ||
        d.m_Org.m_X != 0 || d.m_Org.m_Y != 0)
        return 1;
    for (const auto& r : d.m_PtList)
        if ((r->m_Flag & OFFSETPT_HASXY) || !r->m_Name.IsEmpty()) return 1;
    return 0;
}

// Only a calculated element puts its points into the point table: the baseline's named points
// and every named point row.
void CmdOffsetDlg::CommitPoints()
{
    OffsetData& d = Data();
    if (!(d.m_Opt & OFFSET_CALCED)) return;
    std::vector<PutRow> rows;
    // In the direction-angle form the IP is no position of its own, so it is left out even if it
    // still has a name. Each entry holds the address of a record's m_PtNo, so the records must
    // stay in place until PutPoints returns.
    if (d.Form() != OffsetForm::DirAngle && !d.m_IP.m_Name.IsEmpty())
        rows.push_back({&d.m_IP.m_PtNo, d.m_IP.m_Name, d.m_IP.m_X, d.m_IP.m_Y});
    if (!d.m_Org.m_Name.IsEmpty()) rows.push_back({&d.m_Org.m_PtNo, d.m_Org.m_Name, d.m_Org.m_X, d.m_Org.m_Y});
    for (auto& r : d.m_PtList)
        if ((r->m_Flag & OFFSETPT_HASXY) && !r->m_Name.IsEmpty())
            rows.push_back({&r->m_PtNo, r->m_Name, r->m_X, r->m_Y});
    PutPoints(rows);
}

// A picked point goes into the current row of the grid used last. On the baseline grid the IP
// row leaves the direction-angle form; the origin row keeps the form the user set.
void CmdOffsetDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    OffsetData& d = Data();
    if (m_List0 && GetActiveGrid() == m_List0.data()) {
        // A negative current row is taken as the IP and a row above 0 as the origin. The column is
        // at least 1 because column 0 is the fixed label.
        const int row = std::max(m_List0->GetCurRec(), 0) == 0 ? 0 : 1;
        const int col = std::max(m_List0->GetCurCol(), 1);
        OffsetPtRec& r = row == 0 ? d.m_IP : d.m_Org;
        RouteCalcTakePick(r, pick);
        if (row == 0) d.m_Org.m_Flag &= static_cast<BYTE>(~OFFSETPT_DIRFORM);
        m_List0->ReDrawRec(row);
        m_List0->setFocus();
        // The cursor jumps to the other row, so two picks in a row fill the whole baseline: after
        // row 0 it stands on 1 - 0 = 1, after row 1 it is back on 0.
        m_List0->SetCurPos(1 - row, col);
        BaselineChanged();
        return;
    }
    if (!m_List) return;
    const int row = std::max(m_List->GetCurRec(), 0);
    const int col = std::max(m_List->GetCurCol(), 1);
    OffsetPtRec* r = d.PtAt(row);
    RouteCalcTakePick(*r, pick);
    // The old result belonged to the old coordinates, so OFFSETPT_VALID goes and this row's offset
    // is blank until the next calculation. OFFSET_CALCED stays, as the other rows are not
    // affected.
    r->m_Flag = static_cast<BYTE>((r->m_Flag & ~OFFSETPT_VALID) | OFFSETPT_HASXY);
    VCmdCalcShowPickedRow(this, m_List, row, col);
}

int CmdOffsetDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_List;
    return RouteCalcNearest(Data().m_PtList, OFFSETPT_VALID, user);
}

// ======================================================================== baseline grid

CmdOffsetList0::CmdOffsetList0(CmdOffsetDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

OffsetPtRec* CmdOffsetList0::Row(int row) const
{
    if (row == 0) return &m_Dlg->Data().m_IP;
    if (row == 1) return &m_Dlg->Data().m_Org;
    return nullptr;
}

void CmdOffsetList0::InitList()
{
    // Asked again at each use, so colours and editable positions follow a change of form without
    // the columns being rebuilt.
    const auto dir = [this] { return m_Dlg->Data().Form() == OffsetForm::DirAngle; };
    // The columns of the baseline's fields; what a row's cell means is its own.
    const VCalcFields<OffsetPtRec> bf = OffsetBaseFields();
    const auto title = [&bf](int c) { return bf[bf.Column(c)].title; };
    VCalcGridCol label{title(0), bf[bf.Column(0)].width}, name{title(1), 100};
    label.Fixed().Left().Shows([](int row) { return CString(row == 0 ? "IP" : "基線の原点"); });
    const auto row = [this](int r) { return Row(r); };
    RouteCalcNameCells(name, row)
        .Takes([this](int r, const CString& t) { return SetName(r, t); })
        .Stales([this](int) { m_Dlg->UpdateCalcFigure(-1); })
        .Proposes([this](int r) {
            OffsetData& d = m_Dlg->Data();
            // The origin's proposal continues the IP's name; the IP itself gets none.
            return r == 1 ? d.NextPtName(d.m_IP.m_Name, 0) : CString();
        });
    // The IP of the direction-angle form is no position of its own.
    std::vector<VCalcGridCol> xy = RouteCalcXYCols(
        bf, m_Dlg, [this, dir](int r) { return r == 1 || !dir() ? Row(r) : nullptr; }, row, row,
        [this](OffsetPtRec&, int r, bool typed) {
            // A typed IP coordinate switches to the form given by two positions. Typing the
            // origin's coordinates leaves the form alone, since the origin is needed in both.
            if (typed && r == 0) m_Dlg->Data().m_Org.m_Flag &= static_cast<BYTE>(~OFFSETPT_DIRFORM);
        });
    // Background 1 marks cells the current form does not use: the IP's coordinates in the
    // direction-angle form, the angle and radius cells in the other one.
    for (VCalcGridCol& c : xy) c.Back([dir](int r) { return r == 0 && dir() ? 1 : 0; });
    // An angle typed puts the origin in the direction-angle form.
    OffsetData& d = m_Dlg->Data();
    // The cell functions keep the reference d, so the element must remain the same object for as
    // long as these columns are in use.
    VCalcGridCol angle = RouteCalcMarked(
        VCalcGridElmValue(
            title(4), [&d](int row) { return row == 1 ? &d.m_Org.m_A : nullptr; }, VCmdCalcNum::Angle, m_Dlg, 0),
        [&d](int, bool typed) {
            if (typed) d.m_Org.m_Flag |= OFFSETPT_DIRFORM;
        });
    // The origin's angle stays editable even while it is shown as unused, because typing there is
    // the way into the direction-angle form. Background 4 marks the cell that has no value in this
    // column.
    angle.EditableIf([](int row) { return row == 1; }).Back([dir](int row) { return row == 0 ? 4 : !dir() ? 1 : 0; });
    VCalcGridCol radius = VCalcGridElmValue(
        title(5), [&d](int row) { return row == 0 ? &d.m_IP.m_B : nullptr; }, VCmdCalcNum::Dist, m_Dlg, 0);
    radius.EditableIf([](int row) { return row == 0; }).Back([dir](int row) { return row == 1 ? 4 : !dir() ? 1 : 0; });
    SetChanged([this](int) { m_Dlg->BaselineChanged(); });
    InitGrid("オフセット0b", {label, name, xy[0], xy[1], angle, radius}, 2);
}

// The first point found goes to the edited row, a second to the other one.
int CmdOffsetList0::SetName(int row, const CString& text)
{
    OffsetData& d = m_Dlg->Data();
    VSurvCompGetPtName search;
    search.Init(d.GetZahyo());
    if (!VCalcGridSearchNames(*this, search, text, 1)) return 0;
    // Further hits are ignored, as the baseline has two rows.
    const int found = std::min(search.GetNum(), 2);
    if (found <= 0) return 0;
    VCadZahyo* table = d.GetZahyo();
    bool moved = false;
    for (int k = 0; k < found; ++k) {
        // With row 1 edited and two points found, the first goes to row 1 and the second to 1 - 1
        // = 0.
        const int at = k == 0 ? row : 1 - row;
        OffsetPtRec* r = Row(at);
        const auto no = static_cast<std::int32_t>(search.GetPtNo(k));
        r->m_PtNo = no;
        r->m_Name = search.GetName(k);
        // A point number of 0 or a missing table gives -1: the name is still taken, but the
        // coordinates and the form stay as they were.
        const int idx = no != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(no)) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            r->m_X = pt->pt.x;
            r->m_Y = pt->pt.y;
            if (at == 0) d.m_Org.m_Flag &= static_cast<BYTE>(~OFFSETPT_DIRFORM);
            moved = true;
        }
        ReDrawRec(at);
    }
    // Called once after the loop, when both records are filled. If names changed but no
    // coordinates were found, the results still fit the baseline and keep their state.
    if (moved) m_Dlg->BaselineChanged();
    return 1;
}

// ======================================================================== point grid

CmdOffsetList::CmdOffsetList(CmdOffsetDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_Dlg(dlg) {}

OffsetData& CmdOffsetList::Data() const { return m_Dlg->Data(); }

void CmdOffsetList::InitList()
{
    auto& list = Data().m_PtList;
    const auto pt = [&list](int row) {
        return VCalcGridRow(list, row) ? list[static_cast<size_t>(row)].get() : nullptr;
    };
    // Results of an earlier baseline show red until the next 計算.
    VCalcGridFieldRows<OffsetPtRec> rows;
    // Drawing uses find, which gives null for a row beyond the list; make goes through PtAt to
    // supply the record for input.
    rows.find = pt;
    rows.make = [this](int row) { return Data().PtAt(row); };
    rows.stale = [this] { return !(Data().m_Opt & OFFSET_CALCED); };
    const VCalcFields<OffsetPtRec> t = OffsetPtFields();
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < t.Columns(); ++c) cols.push_back(VCalcGridField(t, t.Column(c), rows, m_Dlg));
    // Indices 1 and 5 rely on the column order of OffsetPtFields: a column inserted before them
    // would give the name and offset handling to the wrong cells.
    RouteCalcNameCells(cols[1], pt)
        .Takes([this](int row, const CString& text) { return SetName(row, text); })
        .Proposes([this, pt](int row) {
            // The proposal continues the name in the row above, so the first row and a row below a
            // gap in the list get an empty one.
            const OffsetPtRec* above = pt(row - 1);
            return above ? Data().NextPtName(above->m_Name, 0) : CString();
        });
    const VCalcField<OffsetPtRec>* offset = &t[t.Column(5)];
    cols[5].Shows([this, pt, offset](int row) {
        const OffsetPtRec* r = pt(row);
        // An offset is shown for rows with OFFSETPT_VALID, so a freshly picked point has a blank
        // cell instead of a stale or zero number.
        return r && (r->m_Flag & OFFSETPT_VALID) ? Data().PtText(*offset, *r) : CString();
    });
    SetChanged([this](int row) {
        // A negative row names no single record, so the figure alone is updated.
        if (row >= 0) ReDrawRec(row);
        m_Dlg->UpdateCalcFigure(-1);
    });
    SetRowsChanged([this](int change) {
        // Deleting rows takes points out of the figure, so it is redrawn here; other row changes
        // are not acted on.
        if (change == VCALCGRID_ROWS_DELETED) m_Dlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_Dlg->UpdateCalcFigure(row); });
    InitGrid("オフセット", std::move(cols), VCalcGridBind(list));
}

int CmdOffsetList::SetName(int row, const CString& text)
{
    OffsetData& d = Data();
    // Called with the row each name belongs to, so one entry can fill several rows. A name without
    // a point replaces name and number but keeps the row's coordinates and result; one with a
    // point sets OFFSETPT_HASXY and drops OFFSETPT_VALID, because the old offset was measured from
    // other coordinates.
    const auto take = [&](int at, const VCalcGridName& p) {
        OffsetPtRec* r = d.PtAt(at);
        r->m_PtNo = p.number;
        r->m_Name = p.name;
        if (p.point) {
            r->m_X = p.point->pt.x;
            r->m_Y = p.point->pt.y;
            r->m_Flag = static_cast<BYTE>((r->m_Flag & ~OFFSETPT_VALID) | OFFSETPT_HASXY);
        }
    };
    return VCalcGridTakeNames(*this, text, 1, row, take);
}
