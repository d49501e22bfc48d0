/*
 * Shows a small dialog of four area buttons and a cancel button, and leaves the choice in result
 * for the caller. The caller sets noToolTips and autoPos before opening it, since they are read
 * once, during initialisation.
 */
#include "ModeDlg.h"

#include "CPoint.h"
#include "VMessageBox.h"
#include "VWidgetMonitor.h"

#include <QCursor>

namespace {

const VDlgItem kItems[] = {
    {MODEDLG_PAPER, VDlgKind::Button, 4, 4, 58, 16, "用紙領域", VDS_TABSTOP},
    {MODEDLG_RECT, VDlgKind::Button, 4, 22, 58, 16, "四角形領域", VDS_TABSTOP},
    {MODEDLG_POLY, VDlgKind::Button, 4, 40, 58, 16, "多角形領域", VDS_TABSTOP},
    {MODEDLG_ALL, VDlgKind::Button, 4, 58, 58, 16, "全部", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 4, 80, 58, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(66, 98, "モード設定", "MS Shell Dlg", 8, 0, kItems);

} // namespace

namespace VDxf {

ModeDlg::ModeDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent) {}

BOOL ModeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (!noToolTips) {
        struct Tip {
            int id;
            const char* text;
        };
        for (const Tip& t : {Tip{MODEDLG_PAPER, "用紙領域で出力します"}, Tip{MODEDLG_RECT, "四角形領域で出力します"},
                             Tip{MODEDLG_POLY, "多角形領域で出力します"}, Tip{MODEDLG_ALL, "全データを出力します"}})
            if (QWidget* b = GetDlgItem(t.id)) m_ToolTip.AddTool(b, t.text);
    }
    if (autoPos) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

BOOL ModeDlg::OnCommand(UINT id)
{
    // The position in this array is the value stored in result, so the order must stay paper,
    // rectangle, polygon, all: the polygon button gives 2.
    const int modes[] = {MODEDLG_PAPER, MODEDLG_RECT, MODEDLG_POLY, MODEDLG_ALL};
    for (int i = 0; i < 4; ++i)
        if (static_cast<int>(id) == modes[i]) {
            result = i;
            EndDialog(IDOK);
            return TRUE;
        }
    // Cancel ends up here, so result keeps its initial -1.
    return VCadDlgBase::OnCommand(id);
}

// Enter moves on to the next button rather than closing without a choice.
void ModeDlg::OnOK() { focusNextChild(); }

} // namespace VDxf
