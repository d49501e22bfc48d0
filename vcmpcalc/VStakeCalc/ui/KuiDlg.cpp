/*
 * Builds the stake dialogs from a table per calculation type and drives their calculation. The
 * table gives the panel template, the grid order and the layout key; CreateCustomControl turns
 * control ids into grids by that order and files them in m_Lists by kind, where the other methods
 * look them up. OnCompute runs the element's calculation and then brings grids and figure up to
 * date. CommitPoints, NearestRow and TransferTo work on the element's computed rows.
 */
#include "KuiDlg.h"

#include "VCmdCalcNearestRow.h"
#include "VCmdCalcTransfer.h"
#include "VMessageBox.h"

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

constexpr VDlgItem kTrans = {KUIDLG_BTN_TRANS, VDlgKind::Button, 241, 3, 38, 22, "転送", VDS_TABSTOP};

// The panel's grid number at, across the panel from top down height; the first starts a group.
constexpr VDlgItem Grid(int at, int top, int height)
{
    return {KUIDLG_ID_PARAM + at, VDlgKind::Custom, 7, top, 283, height, nullptr, at == 0 ? kGrid | VDS_GROUP : kGrid};
}

// The grids are stacked 2 units apart: 55 + 30 = 85 puts the next top at 87, and 87 + 50 = 137 the
// last at 139. A changed height must therefore move the grids below it.
constexpr VDlgItem kOwn[] = {kTrans,          kVertAlignSideCaption, kVertAlignRight,  kVertAlignLeft,
                             Grid(0, 55, 30), Grid(1, 87, 50),       Grid(2, 139, 194)};
constexpr auto kItems = VCmdCalcPanelItems(kOwn);
const VDlgTemplate kCircle = VCmdCalcPanelTemplate(297, 345, kItems);

// The clothoid adds its curve grid under the intervals.
constexpr VDlgItem kClothoidOwn[] = {kTrans,          kVertAlignSideCaption, kVertAlignRight,  kVertAlignLeft,
                                     Grid(0, 54, 30), Grid(1, 86, 30),       Grid(2, 118, 71), Grid(3, 191, 141)};
constexpr auto kClothoidItems = VCmdCalcPanelItems(kClothoidOwn);
const VDlgTemplate kClothoid = VCmdCalcPanelTemplate(297, 345, kClothoidItems);

// The line has no turn side: its grids move up into that place.
constexpr VDlgItem kLineOwn[] = {kTrans, Grid(0, 41, 30), Grid(1, 73, 50), Grid(2, 125, 207)};
constexpr auto kLineItems = VCmdCalcPanelItems(kLineOwn);
const VDlgTemplate kLine = VCmdCalcPanelTemplate(297, 345, kLineItems);

// The order of kinds must match the Grid numbers in tpl, as the number is the index into kinds.
// Control 3001 is number 1: the fixed points for the line and the circle, but the curve grid for
// the clothoid.
struct KindDef {
    unsigned id;
    const VDlgTemplate* tpl;
    std::vector<int> kinds;
    const char* layout;
};
// Each dialog keeps a reference to its entry's kinds, so this table has to outlive the dialogs.
const KindDef kKinds[] = {
    {KUI_ID_LINE, &kLine, {KUILIST_PARAM, KUILIST_BASE, KUILIST_STAKES}, "CmdKuiL1"},
    {KUI_ID_CIRCLE, &kCircle, {KUILIST_PARAM, KUILIST_BASE, KUILIST_STAKES}, "CmdKuiA1"},
    {KUI_ID_CLOTHOID, &kClothoid, {KUILIST_PARAM, KUILIST_CURVE, KUILIST_BASE, KUILIST_STAKES}, "CmdKuiC1"},
};
const KindDef& Kind(unsigned id)
{
    for (const KindDef& k : kKinds)
        if (k.id == id) return k;
    // An unknown id gets the line's entry, so callers never have to handle a missing one.
    return kKinds[0];
}

const UINT kButtons[] = {VCMDCALC_BTN_OK,    VCMDCALC_BTN_CANCEL, VCMDCALC_BTN_CALC, VCMDCALC_BTN_CSV,
                         VCMDCALC_BTN_PRINT, KUIDLG_BTN_TRANS,    VCMDCALC_BTN_HTML};

} // namespace

VKuiDlg::VKuiDlg(unsigned id, std::unique_ptr<VKuiData> elm)
    : VVertAlignDlg(*Kind(id).tpl, std::move(elm)), m_Kinds(Kind(id).kinds)
{
    int i = 0;
    // This id hides the constructor's parameter; here it is a button id, no longer the calculation
    // type.
    for (UINT id : kButtons) m_BtnId[i++] = id;
}

VKuiDlg::~VKuiDlg() = default;

const char* VKuiDlg::LayoutKey(unsigned id) { return Kind(id).layout; }

// Null both for a kind outside the array and for one this panel has no grid for, such as the curve
// on a line or the extra stations, which live in the side window.
VKuiList* VKuiDlg::List(int kind) const { return kind >= 0 && kind < 5 ? m_Lists[kind] : nullptr; }

CString VKuiDlg::GetBtnHintText(UINT id)
{
    if (id == KUIDLG_BTN_TRANS) return "転送";
    return VCmdCalcPanelDlg::GetBtnHintText(id);
}

QWidget* VKuiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // The distance from the first grid id is the position on the panel, so 3002 gives 2. Ids
    // outside the type's grids are left without a control from here.
    const int at = item.id - KUIDLG_ID_PARAM;
    if (at < 0 || at >= static_cast<int>(m_Kinds.size())) return nullptr;
    const int kind = m_Kinds[static_cast<size_t>(at)];
    // The kinds stand in the frame's grid order: the stakes last, so that a plain click's row and
    // the figure's marked stake are theirs.
    m_Lists[kind] = AddGrid(new VKuiList(this, kind, parent), at);
    return m_Lists[kind];
}

// The fixed points take the keyboard first.
void VKuiDlg::InitGrids()
{
    // Grids are initialised before any cursor is set, since InitList gives them their columns and
    // rows. Slots the type does not use are null.
    for (VKuiList* l : m_Lists)
        if (l) l->InitList();
    m_Lists[KUILIST_PARAM]->SetCurPos(0, 0);
    if (m_Lists[KUILIST_CURVE]) m_Lists[KUILIST_CURVE]->SetCurPos(0, 0);
    m_Lists[KUILIST_STAKES]->SetCurPos(0, 1);
    m_Lists[KUILIST_BASE]->SetCurPos(KUI_FIX_START, 1);
    SetActiveGrid(m_Lists[KUILIST_BASE]);
    SetButtonChecked(Kui().IsLeft() ? KUIDLG_ID_LEFT : KUIDLG_ID_RIGHT, true);
}

void VKuiDlg::OnVCCDBaseCommand(UINT id)
{
    if (id == KUIDLG_BTN_TRANS) {
        // Zero from the menu means no target was chosen, and nothing is transferred.
        if (const UINT to = VCmdCalcTransferMenu(this, KUIDLG_BTN_TRANS)) TransferTo(to);
        return;
    }
    VCmdCalcPanelDlg::OnVCCDBaseCommand(id);
}

void VKuiDlg::RefreshGrids()
{
    VKuiList* stakes = m_Lists[KUILIST_STAKES];
    const int n = static_cast<int>(Kui().rows.size());
    // The row count is corrected before the repaint, so that no row is drawn for a stake that is
    // gone. An unchanged count skips the reset.
    if (stakes && stakes->GetCnt() != n) stakes->SetMaxCnt(n, n);
    RedrawGrids();
    // m_Extra is null until the command has made the side window, and again from the start of the
    // command's destructor.
    if (m_Extra && m_Extra->GetList()) m_Extra->GetList()->viewport()->update();
}

int VKuiDlg::OnCompute()
{
    const int status = Kui().Compute();
    // Grids and figure are refreshed after a failed calculation too, and before the message is
    // shown.
    RefreshGrids();
    UpdateCalcFigure(-1);
    if (status != KUI_OK) Kui().CalcMessageBox(VKuiErrorText(status), MB_OK | MB_ICONWARNING);
    return status == KUI_OK ? 1 : 0;
}

// Only stakes that match the inputs become points: the IP unless the direction is typed, the
// start, the computed end, then every computed stake.
void VKuiDlg::CommitPoints()
{
    VKuiData& e = Kui();
    if (!e.IsCalc()) return;
    std::vector<PutRow> put;
    // The loop runs past the end point, so a clothoid's further key points are entered as well,
    // each only when its own flag says it was computed.
    for (int k = KUI_FIX_IP; k < static_cast<int>(e.fix.size()); ++k) {
        KuiFixPt& p = e.fix[static_cast<size_t>(k)];
        if (k == KUI_FIX_IP && e.IsAngle()) continue;
        if (k >= KUI_FIX_END && !(p.flags & VERT_FIX_DONE)) continue;
        // The entry holds the address of the number inside the element, so fix and rows must not
        // grow or shrink until PutPoints has returned.
        put.push_back({&p.number, p.name, p.x, p.y});
    }
    for (KuiStakeRow& r : e.rows)
        if (r.IsDone()) put.push_back({&r.number, r.name, r.x, r.y});
    PutPoints(put);
}

void VKuiDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    VKuiList* active = dynamic_cast<VKuiList*>(GetActiveGrid());
    // Only the fixed points accept a pick; with another grid active the pick is dropped and the
    // element stays as it was.
    if (!active || active->Kind() != KUILIST_BASE) return;
    VVertPickIntoFix(active, Kui().fix, pick);
    Changed();
}

// The computed stake nearest the click; the first of equal ones.
int VKuiDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_Lists[KUILIST_STAKES];
    return VCmdCalcNearestDone(Kui().rows, user);
}

void VKuiDlg::TransferTo(UINT id)
{
    // The rows are read when the lambda is called, not when it is made, so stakes recomputed in
    // between are the ones handed over.
    VCmdCalcTransfer(this, id, [this](const VCmdCalcTransferPut& put) {
        for (const KuiStakeRow& r : Kui().rows)
            if (r.IsDone()) put(r.name, r.x, r.y);
    });
}
