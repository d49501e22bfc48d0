#include "ModeDlg.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>

namespace {

const VDlgItem kItems[] = {
    {MODEDLG_BTN1, VDlgKind::Button, 7, 7, 60, 14, "用紙領域", VDS_TABSTOP},
    {MODEDLG_BTN2, VDlgKind::Button, 7, 24, 60, 14, "四角形領域", VDS_TABSTOP},
    {MODEDLG_BTN3, VDlgKind::Button, 7, 41, 60, 14, "画像指定", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 7, 62, 60, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(74, 82, "モード設定", "MS Shell Dlg", 8, 0, kItems);

} // namespace

namespace VRaster {

ModeDlg::ModeDlg(int form, int atCursor, CWnd* parent)
    : VCadDlgBase(kTemplate, parent), m_form(form), m_atCursor(atCursor)
{}

BOOL ModeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    struct Text {
        int id;
        const char* output[2];
        const char* filter[2];
    } const texts[] = {
        {MODEDLG_BTN1, {"用紙領域", "用紙領域を画像にします"}, {"四角形指定", "四角形の範囲を処理します"}},
        {MODEDLG_BTN2, {"四角形領域", "指定四角形領域を画像にします"}, {"多角形指定", "多角形の範囲を処理します"}},
        {MODEDLG_BTN3, {"画像指定", "指定画像を出力します"}, {"全体", "画像全体を処理します"}},
    };
    for (const Text& t : texts) {
        auto* b = GetDlgButton(t.id);
        if (!b) continue;
        const char* const* pair = m_form == MODEDLG_FORM_FILTER ? t.filter : t.output;
        b->setText(VToQString(CString(pair[0])));
        b->setToolTip(VToQString(CString(pair[1])));
    }
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

BOOL ModeDlg::OnCommand(UINT id)
{
    const int result = id == MODEDLG_BTN1 ? 0 : id == MODEDLG_BTN2 ? 1 : id == MODEDLG_BTN3 ? 2 : -1;
    if (result < 0) return VCadDlgBase::OnCommand(id);
    m_result = result;
    EndDialog(IDOK);
    return TRUE;
}

// Enter moves on rather than choosing.
void ModeDlg::OnOK() { focusNextChild(); }

void ModeDlg::OnCancel()
{
    m_result = -1;
    EndDialog(IDCANCEL);
}

} // namespace VRaster

int ShowModeDlg(int form, int atCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    VRaster::ModeDlg dlg(form, atCursor, parent);
    dlg.DoModal();
    return dlg.GetResult();
}
