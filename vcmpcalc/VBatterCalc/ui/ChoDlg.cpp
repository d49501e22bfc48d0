#include "ChoDlg.h"

#include "ChoList.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcCmd.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;

const VDlgItem kCho1Items[] = {
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit},
    {3000, VDlgKind::Custom, 7, 60, 216, 50, nullptr, kGrid},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 6, 42, 96, 16, "引伸し点の座標計算", kBtn},
    {3001, VDlgKind::Custom, 7, 130, 216, 30, nullptr, kGrid},
    {3002, VDlgKind::Custom, 7, 162, 216, 50, nullptr, kGrid},
    {CHODLG_ID_RIGHT, VDlgKind::RadioButton, 116, 214, 23, 10, "右", VDS_GROUP | VDS_TABSTOP},
    {CHODLG_ID_LEFT, VDlgKind::RadioButton, 141, 214, 23, 10, "左", 0},
    {VDLG_NOID, VDlgKind::Static, 9, 215, 99, 8, "A点からみたB点の機械点の位置", 0},
    {3003, VDlgKind::Custom, 7, 227, 216, 30, nullptr, kGrid},
    {CHODLG_BTN_DIRECTION, VDlgKind::Button, 6, 112, 96, 16, "引伸し点の方向計算", kBtn},
    {3004, VDlgKind::Custom, 7, 277, 216, 30, nullptr, kGrid},
    {3005, VDlgKind::Custom, 7, 309, 216, 30, nullptr, kGrid},
    {CHODLG_BTN_TARGET, VDlgKind::Button, 6, 259, 96, 16, "ターゲット計算", kBtn},
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 85, 3, 38, 22, "CSV", kBtn},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 163, 3, 38, 22, "印刷", kBtn},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 124, 3, 38, 22, "HTML", kBtn},
};

// The top row of calculations 2 and 3: the frame's without 計算, a button of the panel's own.
constexpr VCmdCalcButton kLaidOffButtons[] = {{VCMDCALC_BTN_OK, "確定"},
                                              {VCMDCALC_BTN_CANCEL, "取消"},
                                              {VCMDCALC_BTN_CSV, "CSV"},
                                              {VCMDCALC_BTN_HTML, "HTML"},
                                              {VCMDCALC_BTN_PRINT, "印刷"}};

// Calculations 2 and 3 share their layout; 2's point grid is one row taller and all below it
// lower by as much.
template <int Extra> struct ChoLaidOffItems {
    static constexpr int d = Extra;
    static constexpr VDlgItem own[] = {
        {VCMDCALC_BTN_CALC, VDlgKind::Button, 6, 41, 96, 16, "引伸し点の座標計算", kBtn},
        {3000, VDlgKind::Custom, 7, 59, 216, 50 + d, nullptr, kGrid},
        {3006, VDlgKind::Custom, 7, 110 + d, 216, 30, nullptr, kGrid},
        {CHODLG_BTN_DIRECTION, VDlgKind::Button, 6, 142 + d, 96, 16, "引伸し点の方向計算", kBtn},
        {3001, VDlgKind::Custom, 7, 160 + d, 216, 30, nullptr, kGrid},
        {3002, VDlgKind::Custom, 7, 192 + d, 216, 50, nullptr, kGrid},
        {VDLG_NOID, VDlgKind::Static, 9, 245 + d, 99, 8, "A点からみたB点の機械点の位置", 0},
        {CHODLG_ID_RIGHT, VDlgKind::RadioButton, 116, 244 + d, 23, 10, "右", VDS_GROUP | VDS_TABSTOP},
        {CHODLG_ID_LEFT, VDlgKind::RadioButton, 141, 244 + d, 23, 10, "左", 0},
        {3003, VDlgKind::Custom, 7, 257 + d - (d ? 1 : 0), 216, 30, nullptr, kGrid},
        {CHODLG_BTN_TARGET, VDlgKind::Button, 6, 289 + d - (d ? 1 : 0), 96, 16, "ターゲット計算", kBtn},
        {3004, VDlgKind::Custom, 7, 307 + d - (d ? 2 : 0), 216, 30, nullptr, kGrid},
        {3005, VDlgKind::Custom, 7, 339 + d - (d ? 2 : 0), 216, 30, nullptr, kGrid},
    };
    static constexpr auto items =
        VCmdCalcPanelItemsAt<std::size(kLaidOffButtons), std::size(own)>(kLaidOffButtons, own);
};

// The buttons the base themes, in the panel's order.
const UINT kButtons[] = {VCMDCALC_BTN_OK,      VCMDCALC_BTN_CANCEL, VCMDCALC_BTN_CSV,   VCMDCALC_BTN_CALC,
                         CHODLG_BTN_DIRECTION, CHODLG_BTN_TARGET,   VCMDCALC_BTN_PRINT, VCMDCALC_BTN_HTML};

// The panel templates of calculations 1 to 3.
const VDlgTemplate kChoTemplates[] = {
    VMakeDlgTemplate(230, 387, nullptr, "MS UI Gothic", 10, 0, kCho1Items),
    VCmdCalcPanelTemplate(230, 388, ChoLaidOffItems<11>::items),
    VCmdCalcPanelTemplate(230, 418, ChoLaidOffItems<0>::items),
};

} // namespace

CmdChoDlg::CmdChoDlg(UINT command)
    : VCmdCalcPanelDlg(kChoTemplates[command - 1], std::make_unique<ChoData>(kChoPlans[command - 1])),
      m_Command(command)
{
    for (int i = 0; i < VCMDCALC_BTN_SLOTS; ++i) m_BtnId[i] = i < 8 ? kButtons[i] : 0;
    KeepGridHeights();
}

CmdChoDlg::~CmdChoDlg() = default;

CmdChoList* CmdChoDlg::List(int index) const { return static_cast<CmdChoList*>(GetGrid(index)); }

VGdbRec* CmdChoDlg::Judan() const { return m_pJudan.get(); }
VGdbRec* CmdChoDlg::Hosei() const { return m_pHosei.get(); }

QWidget* CmdChoDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const int index = static_cast<int>(item.id) - 3000;
    // The direction grid where the plan points are laid off.
    if (index < 0 || index > (Elm().Plan1Idx() > 0 ? CHOLIST_DIR : CHOLIST_HOSEI)) return nullptr;
    // The grids go into the frame's list in their own order, whatever the template's.
    return AddGrid(new CmdChoList(this, index, parent), index);
}

void CmdChoDlg::InitGrids()
{
    for (int i = 0; i < GetGridNum(); ++i) List(i)->InitList();
    // Cursors as the panel opens: on the name where a grid has names.
    for (int i = GetGridNum() - 1; i >= 0; --i)
        List(i)->SetCurPos(0, i == CHOLIST_POINTS || i == CHOLIST_SETUP ? CHOCOL_NAME : 0);
    SetActiveGrid(List(CHOLIST_LEVEL));
    // A click on the side already chosen changes nothing: SetSide says what a change makes stale.
    SetControlParts(CHODLG_ID_RIGHT, 0);
    SetControlParts(CHODLG_ID_LEFT, 0);
    m_Ran = Elm().Computed();
    const bool left = (Elm().m_InFlag & CHO_LEFT) != 0;
    SetButtonChecked(CHODLG_ID_RIGHT, !left);
    SetButtonChecked(CHODLG_ID_LEFT, left);
}

void CmdChoDlg::UpdateMoniFigures()
{
    ChoData& e = Elm();
    if (!m_pJudan) m_pJudan.reset(VCadCreateCalcWork(e.GetID()));
    if (!m_pHosei) m_pHosei.reset(VCadCreateCalcWork(e.GetID()));
    if (m_pJudan) m_pJudan->InitRect(1);
    if (m_pHosei) m_pHosei->InitRect(1);
    e.SetVGdbRecCalcJudan(m_pJudan.get());
    e.SetVGdbRecCalcHosei(m_pHosei.get());
    if (VCmdCalcCmd* cmd = GetCmd()) {
        cmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD2);
        cmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD3);
    }
}

namespace {

// The buttons of the three computations, in the element's order.
const UINT kRunButtons[] = {VCMDCALC_BTN_CALC, CHODLG_BTN_DIRECTION, CHODLG_BTN_TARGET};

} // namespace

int CmdChoDlg::RunCalc(UINT id)
{
    for (int k = 0; k < 3; ++k)
        if (kRunButtons[k] == id) return Run(1 << k, 1 << k);
    return 0;
}

// The computations of the bits of which; a bit of ran is the user's from then on once its
// computation succeeds.
int CmdChoDlg::Run(int which, int ran)
{
    ChoData& e = Elm();
    CString why;
    const int ok = e.Run(which, &why);
    RedrawGrids();
    UpdateCalcFigure(-1);
    if (!ok) e.CalcMessageBox(why, MB_OK | MB_ICONWARNING);
    if (ok) m_Ran |= ran;
    return ok;
}

// Each button makes current what it computed; a result computed from one still shown stale is
// no more current than that one.
void CmdChoDlg::OnVCCDBaseCommand(UINT id)
{
    for (int k = 0; k < 3; ++k) {
        if (kRunButtons[k] != id) continue;
        const VCmdCalcParts part = 1u << k;
        if (RunComputation(part, [this, id] { return RunCalc(id); }) && ShowsStale(part - 1)) MarkStale(part);
        return;
    }
    VCmdCalcPanelDlg::OnVCCDBaseCommand(id);
}

BOOL CmdChoDlg::OnCommand(UINT id)
{
    if (id == static_cast<UINT>(CHODLG_ID_RIGHT) || id == static_cast<UINT>(CHODLG_ID_LEFT)) {
        SetSide(id == static_cast<UINT>(CHODLG_ID_LEFT));
        return TRUE;
    }
    return VCmdCalcPanelDlg::OnCommand(id);
}

void CmdChoDlg::SetSide(bool left)
{
    ChoData& e = Elm();
    const bool was = (e.m_InFlag & CHO_LEFT) != 0;
    if (was != left) {
        e.m_InFlag = static_cast<BYTE>(left ? (e.m_InFlag | CHO_LEFT) : (e.m_InFlag & ~CHO_LEFT));
        ChoRefPt& in = e.m_RefPt[CHO_REF_I];
        if (in.IsCalc()) {
            in.Flag &= static_cast<BYTE>(~CHO_CALC);
            RedrawGrids();
        }
        MarkStale(ChoPartsFrom(CHO_PART_DIR));
    }
    SetButtonChecked(left ? CHODLG_ID_LEFT : CHODLG_ID_RIGHT, true);
    UpdateCalcFigure(-1);
}

// The extension, the direction and the target, each as far as the user has run it.
int CmdChoDlg::OnRecompute() { return Run(m_Ran, 0); }

// The named points into the point table: a computed position only once computed, a typed one once
// entered; the slope line's points with their heights.
void CmdChoDlg::CommitPoints()
{
    ChoData& e = Elm();
    std::vector<PutRow> put;
    for (int i = 0; i < static_cast<int>(e.m_Pt.size()); ++i) {
        ChoPt& p = e.m_Pt[static_cast<size_t>(i)];
        if (p.Name.IsEmpty() || !(e.Computes(i) ? p.IsCalc() : p.IsPresent())) continue;
        put.push_back({&p.PtNo, p.Name, p.X, p.Y, nullptr, e.HasHeight(i) ? &p.H : nullptr});
    }
    for (ChoRefPt& p : e.m_RefPt)
        if (!p.Name.IsEmpty() && p.IsPresent()) put.push_back({&p.PtNo, p.Name, p.X, p.Y});
    PutPoints(put);
}
