/*
 * Edits distortion, enlargement and rotation as doubles directly in the command's HHoseiPrm.
 * CreateCustomControl makes the bars and boxes, and OnInitDialog binds each pair to its value
 * through a getter, a setter and a call to Changed. The preview switch is handed to the base class
 * as a pointer into the same block.
 */
#include "HHoseiDlg.h"

#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QScrollBar>

namespace {

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;

const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 44, 8, "歪曲収差", 0},
    {HHOSEIDLG_DIST_BAR, VDlgKind::Custom, 52, 8, 110, 10, nullptr, VDS_TABSTOP},
    {HHOSEIDLG_DIST_EDIT, VDlgKind::Custom, 166, 7, 40, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 7, 25, 44, 8, "拡大", 0},
    {HHOSEIDLG_SCALE_BAR, VDlgKind::Custom, 52, 24, 110, 10, nullptr, VDS_TABSTOP},
    {HHOSEIDLG_SCALE_EDIT, VDlgKind::Custom, 166, 23, 40, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 7, 41, 44, 8, "回転(度)", 0},
    {HHOSEIDLG_ROTATE_BAR, VDlgKind::Custom, 52, 40, 110, 10, nullptr, VDS_TABSTOP},
    {HHOSEIDLG_ROTATE_EDIT, VDlgKind::Custom, 166, 39, 40, 12, nullptr, kBox},
    {HHOSEIDLG_PREVIEW, VDlgKind::CheckBox, 7, 58, 110, 10, "確認表示を有効にする", VDS_TABSTOP},
    {HHOSEIDLG_RESET, VDlgKind::Button, 156, 56, 50, 14, "初期化", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 100, 76, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 156, 76, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(213, 96, "画像レンズ歪補正", "MS Shell Dlg", 8, 0, kItems);

} // namespace

// prm is used before the body runs and kept afterwards, so it must not be null and must outlive
// the dialog.
HHoseiDlg::HHoseiDlg(HHoseiPrm* prm, CWnd* parent)
    : VImgValueDlg(kTemplate, parent, prm->man, &prm->isDispSw), m_prm(prm)
{}

QWidget* HHoseiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == HHOSEIDLG_DIST_BAR || item.id == HHOSEIDLG_SCALE_BAR || item.id == HHOSEIDLG_ROTATE_BAR)
        return new QScrollBar(Qt::Horizontal, parent);
    if (item.id == HHOSEIDLG_DIST_EDIT || item.id == HHOSEIDLG_SCALE_EDIT || item.id == HHOSEIDLG_ROTATE_EDIT)
        return new VEdit(parent);
    return nullptr;
}

BOOL HHoseiDlg::OnInitDialog()
{
    VImgValueDlg::OnInitDialog();
    // The title in the block replaces the one in the template.
    setWindowTitle(VToQString(m_prm->title));
    // These three arrays are matched by index; an entry added or moved in one must be added or
    // moved in the others.
    double* const values[3] = {&m_prm->hHosei, &m_prm->scale, &m_prm->rotate};
    const int bars[3] = {HHOSEIDLG_DIST_BAR, HHOSEIDLG_SCALE_BAR, HHOSEIDLG_ROTATE_BAR};
    const int edits[3] = {HHOSEIDLG_DIST_EDIT, HHOSEIDLG_SCALE_EDIT, HHOSEIDLG_ROTATE_EDIT};
    for (int i = 0; i < 3; ++i) {
        double* v = values[i];
        // The ranges are read here, so a caller that changes scrollRange or rotateRange must do so
        // before the dialog is initialised. Only index 2, the rotation, takes rotateRange. The
        // lambdas copy v, which points into the block and not into the local array.
        m_bars[i].Init(
            dynamic_cast<QScrollBar*>(GetDlgItem(bars[i])), dynamic_cast<VEdit*>(GetDlgItem(edits[i])),
            i == 2 ? rotateRange : scrollRange, 2, [v] { return *v; }, [v](double d) { *v = d; },
            [this] { Changed(); });
    }
    return TRUE;
}

void HHoseiDlg::Reset()
{
    // The values are zeroed first so that Show has the new ones to display.
    m_prm->hHosei = m_prm->scale = m_prm->rotate = 0.0;
    for (VImgValueBar& b : m_bars) b.Show();
}
