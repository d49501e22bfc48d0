#include "VertDlg.h"

#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPickRow.h"
#include "VDocMgr.h"
#include "VMessageBox.h"

#include <algorithm>
#include <utility>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

constexpr VDlgItem kLineOwn[] = {
    {VERTDLG_ID_PARAM, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {VERTDLG_ID_BASE, VDlgKind::Custom, 7, 73, 216, 41, nullptr, kGrid},
    {VERTDLG_ID_POINTS, VDlgKind::Custom, 7, 116, 216, 216, nullptr, kGrid},
};
constexpr auto kLineItems = VCmdCalcPanelItems(kLineOwn);

constexpr VDlgItem kCurveOwn[] = {
    kVertAlignSideCaption,
    kVertAlignRight,
    kVertAlignLeft,
    {VERTDLG_ID_PARAM, VDlgKind::Custom, 7, 55, 216, 30, nullptr, kGrid | VDS_GROUP},
    {VERTDLG_ID_BASE, VDlgKind::Custom, 7, 87, 216, 54, nullptr, kGrid},
    {VERTDLG_ID_POINTS, VDlgKind::Custom, 7, 143, 216, 189, nullptr, kGrid},
};
constexpr auto kCurveItems = VCmdCalcPanelItems(kCurveOwn);

const VDlgTemplate kLine = VCmdCalcPanelTemplate(271, 345, kLineItems);
const VDlgTemplate kCircle = VCmdCalcPanelTemplate(288, 345, kCurveItems);
const VDlgTemplate kClothoid = VCmdCalcPanelTemplate(285, 345, kCurveItems);

const std::pair<unsigned, VVertKind> kKinds[] = {
    {VERT_ID_LINE, {&kLine, "CmdVertL1"}},
    {VERT_ID_CIRCLE, {&kCircle, "CmdVertA1"}},
    {VERT_ID_CLOTHOID, {&kClothoid, "CmdVertC1"}},
};

} // namespace

VVertDlg::VVertDlg(const VDlgTemplate& t, std::unique_ptr<VVertData> elm) : VVertAlignDlg(t, std::move(elm)) {}

VVertDlg::~VVertDlg() = default;

const VVertKind& VVertKindOf(unsigned id)
{
    for (const auto& k : kKinds)
        if (k.first == id) return k.second;
    return kKinds[0].second;
}

VVertList* VVertDlg::List(int kind) const { return kind >= 0 && kind < 3 ? m_Lists[kind] : nullptr; }

QWidget* VVertDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const int kind = item.id - VERTDLG_ID_PARAM;
    if (kind < 0 || kind > 2) return nullptr;
    // The grids in the frame's order by kind: the points last, so that new point numbers and a
    // plain click's row are theirs.
    m_Lists[kind] = AddGrid(new VVertList(this, kind, parent), kind);
    return m_Lists[kind];
}

// The fixed points take the keyboard first.
void VVertDlg::InitGrids()
{
    for (VVertList* l : m_Lists) l->InitList();
    m_Lists[VERTLIST_PARAM]->SetCurPos(0, 0);
    m_Lists[VERTLIST_BASE]->SetCurPos(0, 1);
    m_Lists[VERTLIST_POINTS]->SetCurPos(0, 1);
    SetActiveGrid(m_Lists[VERTLIST_BASE]);
    SetButtonChecked(Elm().IsLeft() ? VERTDLG_ID_LEFT : VERTDLG_ID_RIGHT, true);
}

int VVertDlg::OnCompute()
{
    const VVertOutcome out = Elm().Compute();
    RedrawGrids();
    UpdateCalcFigure(-1);
    if (!out.message.IsEmpty())
        Elm().CalcMessageBox(out.message, MB_OK | (out.ran ? MB_ICONINFORMATION : MB_ICONWARNING));
    return out.ran ? 1 : 0;
}

// Only results that match the inputs become points: the fixed points (the IP unless the direction
// is typed; the start and end by their station label when they have one), the given points and
// their feet named by their stations. A foot's new number stays out of the row, which keeps the
// number of the point projected.
void VVertDlg::CommitPoints()
{
    VVertData& e = Elm();
    if (!e.IsCalc()) return;
    std::vector<PutRow> put;
    std::vector<std::int32_t> footNo(e.rows.size(), 0);
    for (size_t k = 0; k < e.fix.size(); ++k) {
        VertFixPt& p = e.fix[k];
        if (k == VERT_FIX_IP && e.IsAngle()) continue;
        const CString name = k != VERT_FIX_IP && !p.station.IsEmpty() ? VVertStationLabel(p.station) : p.name;
        put.push_back({&p.number, name, p.x, p.y});
    }
    for (size_t i = 0; i < e.rows.size(); ++i) {
        VertPtRec& r = e.rows[i];
        if (!r.IsGiven()) continue;
        put.push_back({&r.number, r.name, r.x, r.y});
        if (r.IsDone()) put.push_back({&footNo[i], VVertStationLabel(r.station), r.fx, r.fy});
    }
    PutPoints(put);
}

void VVertDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    VVertData& e = Elm();
    VVertList* active = dynamic_cast<VVertList*>(GetActiveGrid());
    if (!active || active->Kind() == VERTLIST_PARAM) return;
    if (active->Kind() == VERTLIST_BASE) {
        VVertPickIntoFix(active, e.fix, pick);
        Changed();
        return;
    }
    const int column = active->GetCurCol() >= 0 ? active->GetCurCol() : 1;
    const int r = std::max(active->GetCurRec(), 0);
    if (r >= static_cast<int>(e.rows.size())) e.rows.resize(static_cast<size_t>(r) + 1);
    VertPtRec& row = e.rows[static_cast<size_t>(r)];
    row.number = pick.ptNo;
    row.name = pick.name;
    row.x = pick.pos.x;
    row.y = pick.pos.y;
    row.flags = static_cast<BYTE>((row.flags & ~VERT_ROW_DONE) | VERT_ROW_GIVEN);
    active->SyncRows();
    VCmdCalcShowPickedRow(this, active, r, column);
}

// The computed row whose point lies nearest; the first of equal ones.
int VVertDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_Lists[VERTLIST_POINTS];
    return VCmdCalcNearestDone(Elm().rows, user);
}
