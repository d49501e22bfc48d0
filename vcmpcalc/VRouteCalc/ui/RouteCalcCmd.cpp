/*
 * Drives the route plug-in's commands from one constant table, whose rows are found by command
 * number. A row goes by reference into both the main dialog and the command, and each keeps that
 * reference instead of a copy. The dialog takes its buttons from its template and its print choice
 * from the row, while the command takes its layout key, pane and status text. Where the row or the
 * hint table has no text, the frame's own is used.
 */
#include "RouteCalcCmd.h"

#include "RosenDlg.h"
#include "RosenIPDlg.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VSurvCompElm.h"
#include "VSurvCompElmEntry.h"
#include "YousoADlg.h"
#include "YousoCDlg.h"

#include <QDockWidget>
#include <QMainWindow>

namespace {

// The six commands.
const RouteCalcCmdDef kDefs[] = {
    {1, "CmdYousoA1", "[要素計算(円)] ", VSURVCOMP_PRINT_MENU_LIST, VDOCMGR_PANEL_CMD1},
    {2, "CmdYousoC1", "[要素計算(クロソイド)] ", VSURVCOMP_PRINT_MENU_LIST, VDOCMGR_PANEL_CMD1},
    {3, "CmdJDan1", "[縦断曲線計算] ", VSURVCOMP_PRINT_MENU, VDOCMGR_PANEL_CMD1},
    {4, "CmdOffset1", nullptr, VSURVCOMP_PRINT_MENU, VDOCMGR_PANEL_CMD1},
    {5, "CmdRosen1", nullptr, VSURVCOMP_PRINT_MENU, VDOCMGR_PANEL_CMD2},
    {6, "CmdRosenIP1", nullptr, VSURVCOMP_PRINT_MENU, VDOCMGR_PANEL_CMD2},
};

// The hints of the buttons the plug-in's panels have beyond the frame's.
struct ButtonHint {
    UINT id;
    const char* text;
};
const ButtonHint kHints[] = {
    {YOUSOADLG_BTN_RADIUS, "設定します"},
    {YOUSOCDLG_BTN_INV, "逆計算をします"},
    {ROSENDLG_BTN_ONE, "選択された１路線を処理します"},
    {ROSENDLG_BTN_ALL, "すべての路線を処理します"},
    {ROSENIPDLG_BTN_TRANS, "路線座標計算へ転送します"},
};

// A main dialog below the top pane sits in a pane that a first run (no layout stored yet) opens
// collapsed: every input would be out of sight.
constexpr int kMainPaneHeight = 330;

// Only ever enlarges: a dock 120 high is asked to become 330, one of 400 keeps its height. A
// widget outside a dock, or a dock without a main window as parent, is left alone.
void OpenPane(QWidget* w)
{
    QWidget* p = w;
    while (p && !qobject_cast<QDockWidget*>(p)) p = p->parentWidget();
    auto* dock = qobject_cast<QDockWidget*>(p);
    auto* frame = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    if (frame && dock->height() < kMainPaneHeight) frame->resizeDocks({dock}, {kMainPaneHeight}, Qt::Vertical);
}

} // namespace

// The row has static storage, so references kept to it stay valid as long as the commands run.
const RouteCalcCmdDef* RouteCalcFindDef(UINT number)
{
    for (const RouteCalcCmdDef& d : kDefs)
        if (d.number == number) return &d;
    return nullptr;
}

// ---- main dialog

RouteCalcPanelDlg::RouteCalcPanelDlg(const RouteCalcCmdDef& def, const VDlgTemplate& t,
                                     std::unique_ptr<VSurvCompElm> elm)
    : VCmdCalcPanelDlg(t, std::move(elm)), m_Def(def)
{
    // The panel's buttons are its template's.
    int slot = 0;
    // Buttons take slots in template order; those beyond the last slot are dropped, and unused
    // slots are set to 0.
    for (int i = 0; i < t.count && slot < VCMDCALC_BTN_SLOTS; ++i)
        if (t.items[i].kind == VDlgKind::Button) m_BtnId[slot++] = static_cast<UINT>(t.items[i].id);
    while (slot < VCMDCALC_BTN_SLOTS) m_BtnId[slot++] = 0;
    SetPrintChoice(def.printChoice);
}

CString RouteCalcPanelDlg::GetBtnHintText(UINT id)
{
    for (const ButtonHint& h : kHints)
        if (h.id == id) return h.text;
    return VCmdCalcPanelDlg::GetBtnHintText(id);
}

// The result can serve directly as a success value: 0 only after a message was shown.
int RouteCalcPanelDlg::SayWhy(const CString& why, UINT icon)
{
    if (why.IsEmpty()) return 1;
    VMessageBox(this, why, CalcElm().GetCalcName(), MB_OK | icon);
    return 0;
}

// ---- command

RouteCalcCmd::RouteCalcCmd(const RouteCalcCmdDef& def, VDocMgr* manager, std::unique_ptr<RouteCalcPanelDlg> dlg,
                           VGdbRec* rec)
    : VCmdCalcSideCmd(manager, std::move(dlg), rec, def.layoutKey), m_Def(def)
{
    SetPanelPane(def.mainPane);
}

void RouteCalcCmd::Begin()
{
    VCmdCalcSideCmd::Begin();
    // The base call comes first, because the panel must exist before its dock can be looked up. By
    // the table, this applies to commands 5 and 6.
    if (GetPanel().IsCreated() && m_Def.mainPane != VDOCMGR_PANEL_CMD1) OpenPane(&GetPanel());
}

CString RouteCalcCmd::GetStatusText() { return m_Def.status ? CString(m_Def.status) : VCmdCalcCmd::GetStatusText(); }
