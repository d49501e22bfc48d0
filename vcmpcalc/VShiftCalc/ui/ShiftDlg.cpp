#include "ShiftDlg.h"

#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPickRow.h"
#include "VGeom.h"
#include "VMessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

constexpr VDlgItem kBaseOwn[] = {
    {VSHIFTDLG_ID_BASE, VDlgKind::Custom, 7, 41, 216, 41, nullptr, kGrid},
    {VSHIFTDLG_ID_ROWS, VDlgKind::Custom, 7, 85, 216, 251, nullptr, kGrid},
};
constexpr auto kBaseItems = VCmdCalcPanelItems(kBaseOwn);
constexpr VDlgItem kRowsOwn[] = {
    {VSHIFTDLG_ID_BASE, VDlgKind::Custom, 7, 41, 216, 291, nullptr, kGrid},
};
constexpr auto kRowsItems = VCmdCalcPanelItems(kRowsOwn);

const VDlgTemplate kVMove = VCmdCalcPanelTemplate(248, 345, kBaseItems);
const VDlgTemplate kPMove = VCmdCalcPanelTemplate(275, 345, kBaseItems);
const VDlgTemplate kVert = VCmdCalcPanelTemplate(260, 345, kBaseItems);
const VDlgTemplate kAtoD = VCmdCalcPanelTemplate(273, 345, kRowsItems);
const VDlgTemplate kDivPt = VCmdCalcPanelTemplate(298, 345, kBaseItems);

} // namespace

VShiftDlg::VShiftDlg(const VDlgTemplate& t, std::unique_ptr<VShiftData> elm) : VCmdCalcPanelDlg(t, std::move(elm)) {}
VShiftDlg::~VShiftDlg() = default;

CmdVMoveDlg::CmdVMoveDlg() : VShiftDlg(kVMove, std::make_unique<VMoveData>()) {}
CmdPMoveDlg::CmdPMoveDlg() : VShiftDlg(kPMove, std::make_unique<PMoveData>()) {}
CmdVertDlg::CmdVertDlg() : VShiftDlg(kVert, std::make_unique<VertData>()) {}
CmdAtoDDlg::CmdAtoDDlg() : VShiftDlg(kAtoD, std::make_unique<AtoDData>()) {}
CmdDivPtDlg::CmdDivPtDlg() : VShiftDlg(kDivPt, std::make_unique<DivPtData>()) {}

// Without base points the grid of control 3000 is the row grid. The rows come last in grid order,
// so that new point numbers and a plain click's row are theirs.
QWidget* VShiftDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const bool base = BaseElm() != nullptr;
    if (item.id == VSHIFTDLG_ID_BASE && base) return m_Base = AddGrid(new VShiftBaseList(this, parent), 0);
    if (item.id == (base ? VSHIFTDLG_ID_ROWS : VSHIFTDLG_ID_BASE))
        return m_Rows = AddGrid(new VShiftRowList(this, parent), 1);
    return nullptr;
}

// The base grid takes the keyboard first.
void VShiftDlg::InitGrids()
{
    m_Rows->InitList();
    m_Rows->SetCurPos(0, 1);
    if (m_Base) {
        m_Base->InitList();
        m_Base->SetCurPos(0, 1);
        SetActiveGrid(m_Base);
    }
}

void VShiftDlg::BaseChanged()
{
    Elm().Invalidate();
    RedrawGrids();
    UpdateCalcFigure(-1);
}

int VShiftDlg::OnCompute()
{
    const VShiftOutcome out = Elm().Compute();
    if (m_Rows) m_Rows->FollowRows();
    RedrawGrids();
    UpdateCalcFigure(-1);
    if (!out.message.IsEmpty()) Elm().CalcMessageBox(out.message, MB_OK | MB_ICONWARNING);
    return out.ran || out.message.IsEmpty() ? 1 : 0;
}

// The named base points and given points, and the named points each computed row places.
void VShiftDlg::CommitPoints()
{
    VShiftData& e = Elm();
    if (!e.IsCalc()) return;
    std::vector<PutRow> put;
    if (VShiftBaseData* b = BaseElm())
        for (VMoveBaseRec& p : b->Base)
            if (!p.name.IsEmpty()) put.push_back({&p.ptNo, p.name, p.x, p.y});
    for (int r = 0; r < e.RowNum(); ++r) {
        for (int k = 0; k < e.RowSlots(); ++k) {
            const bool given = k == 0 && e.HasGivenSlot();
            if (!(given ? e.RowUsed(r) : e.RowDone(r)) || e.RowName(r, k).IsEmpty()) continue;
            const VPt at = e.RowPt(r, k);
            put.push_back({&e.RowPtNo(r, k), e.RowName(r, k), at.x, at.y});
        }
    }
    if (!put.empty()) PutPoints(put);
}

// A pick fills the base point under the cursor (and moves on to the other), or, where rows hold
// given points, the row under the cursor (and moves on to the next).
void VShiftDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    CmdCalcBaseList* active = GetActiveGrid();
    if (m_Base && active == m_Base) {
        const int r = std::clamp(m_Base->GetCurRec(), 0, 1);
        const int column = m_Base->GetCurCol() >= 1 ? m_Base->GetCurCol() : 1;
        VMoveBaseRec& b = BaseElm()->Base[r];
        b.ptNo = pick.ptNo;
        b.name = pick.name;
        b.x = pick.pos.x;
        b.y = pick.pos.y;
        m_Base->ReDrawRec(r);
        m_Base->setFocus();
        m_Base->SetCurPos(1 - r, column);
        BaseChanged();
        return;
    }
    VShiftData& e = Elm();
    if (active != m_Rows || !e.HasGivenSlot()) return;
    const int r = std::max(m_Rows->GetCurRec(), 0);
    const int column = m_Rows->GetCurCol() >= 1 ? m_Rows->GetCurCol() : 1;
    if (r >= e.RowNum()) e.InsertRows(e.RowNum(), r + 1 - e.RowNum());
    e.RowPtNo(r, 0) = pick.ptNo;
    e.RowName(r, 0) = pick.name;
    e.SetRowPt(r, 0, pick.pos);
    BYTE& f = e.RowFlags(r);
    f = static_cast<BYTE>((f & ~VSHIFT_ROW_DONE) | VSHIFT_ROW_USED);
    m_Rows->FollowRows();
    VCmdCalcShowPickedRow(this, m_Rows, r, column);
}

// The computed row with a point nearest to the click; the first of equal ones.
int VShiftDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    VShiftData& e = Elm();
    if (grid) *grid = m_Rows;
    return VCmdCalcNearestRow(e.RowNum(), [&](int r) {
        const auto point = [&](int k) { return e.RowPt(r, k); };
        return e.RowDone(r) ? VCmdCalcNearestOf(e.RowSlots(), point, user) : kVCmdCalcNoPoint;
    });
}
