#include "ImgSizeDlg.h"

#include "VCadOps.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <algorithm>

namespace {

constexpr UINT kBorder = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;

const VDlgItem kSizeItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 24, 8, "倍率", 0},
    {IMGSIZEDLG_SCALE, VDlgKind::Custom, 34, 7, 70, 12, nullptr, kBorder},
    {IDOK, VDlgKind::Button, 112, 6, 56, 14, "実行", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 112, 22, 56, 14, "キャンセル", VDS_TABSTOP},
    {IMGSIZEDLG_TWOPOINTS, VDlgKind::Button, 7, 26, 48, 14, "２点と距離", VDS_TABSTOP},
    {IMGSIZEDLG_FOURPOINTS, VDlgKind::Button, 58, 26, 46, 14, "４点", VDS_TABSTOP},
    {IMGSIZEDLG_TRACKSCALE, VDlgKind::Button, 7, 44, 97, 14, "追尾倍率に設定", VDS_TABSTOP},
};
const VDlgTemplate kSizeTemplate = VMakeDlgTemplate(175, 64, "画像サイズ調整", "MS Shell Dlg", 8, 0, kSizeItems);

const VDlgItem kDistItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 24, 8, "距離", 0},
    {IMGDISTDLG_DIST, VDlgKind::Custom, 34, 7, 70, 12, nullptr, kBorder},
    {IDOK, VDlgKind::Button, 112, 6, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 112, 22, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kDistTemplate = VMakeDlgTemplate(169, 42, "画像サイズ調整", "MS Shell Dlg", 8, 0, kDistItems);

VEdit* NumberBox(const VCadDlgBase* dlg, int id) { return dynamic_cast<VEdit*>(dlg->GetDlgItem(id)); }

double Clamped(double v) { return std::clamp(v, IMGSIZE_MIN, IMGSIZE_MAX); }

} // namespace

ImgSizeDlg::ImgSizeDlg(ImgSizePrm* prm, CWnd* parent) : VCadDlgBase(kSizeTemplate, parent), m_prm(prm) {}

void ImgSizeDlg::Run(ImgSizePrm* prm, CWnd* parent)
{
    if (!prm) return;
    prm->mode = IMGSIZE_MODE_CANCEL;
    VSetInstance module(VCadOpsGetInstance());
    ImgSizeDlg dlg(prm, parent);
    dlg.DoModal();
}

QWidget* ImgSizeDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == IMGSIZEDLG_SCALE ? new VEdit(parent) : nullptr;
}

BOOL ImgSizeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (VEdit* e = NumberBox(this, IMGSIZEDLG_SCALE)) {
        e->SetInitDouble(IMGSIZE_MIN, IMGSIZE_MAX, 3, -1);
        e->SetDouble(Clamped(m_prm->scl));
    }
    const std::pair<int, const char*> tips[] = {
        {IDOK, "サイズ調整をします"},
        {IDCANCEL, "キャンセルをします"},
        {IMGSIZEDLG_TWOPOINTS, "２点を指定して距離を入力します"},
        {IMGSIZEDLG_FOURPOINTS, "元２点と先２点を指定して距離を計算します"},
        {IMGSIZEDLG_TRACKSCALE, "現在指定している縮尺を画像（追尾）の縮尺に設定します"},
    };
    for (const auto& [id, text] : tips)
        if (QWidget* w = GetDlgItem(id)) w->setToolTip(VToQString(CString(text)));
    return TRUE;
}

double ImgSizeDlg::Typed() const
{
    VEdit* e = NumberBox(this, IMGSIZEDLG_SCALE);
    return Clamped(e ? e->GetDouble() : m_prm->scl);
}

void ImgSizeDlg::Close(int mode)
{
    m_prm->mode = mode;
    if (mode != IMGSIZE_MODE_CANCEL) m_prm->scl = Typed();
    EndDialog(mode == IMGSIZE_MODE_CANCEL ? IDCANCEL : IDOK);
}

BOOL ImgSizeDlg::OnCommand(UINT id)
{
    switch (id) {
    case IMGSIZEDLG_TWOPOINTS: Close(IMGSIZE_MODE_TWOPOINTS); return TRUE;
    case IMGSIZEDLG_FOURPOINTS: Close(IMGSIZE_MODE_FOURPOINTS); return TRUE;
    case IMGSIZEDLG_TRACKSCALE:
        m_prm->scl = Typed();
        if (VMessageBox(this, "画像（追尾）の縮尺に設定しますよろしいですか。", "画像サイズ調整",
                        MB_ICONERROR | MB_OKCANCEL) == IDOK)
            VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "Scl", &m_prm->scl, sizeof(double));
        return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

// Enter in the factor moves on; only the button itself applies.
void ImgSizeDlg::OnOK()
{
    if (IsOkFocused())
        Close(IMGSIZE_MODE_APPLY);
    else
        focusNextChild();
}

void ImgSizeDlg::OnCancel() { Close(IMGSIZE_MODE_CANCEL); }

ImgDistDlg::ImgDistDlg(double* dist, CWnd* parent) : VCadDlgBase(kDistTemplate, parent), m_dist(dist) {}

int ImgDistDlg::Run(double* dist, CWnd* parent)
{
    if (!dist) return 0;
    VSetInstance module(VCadOpsGetInstance());
    ImgDistDlg dlg(dist, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

QWidget* ImgDistDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == IMGDISTDLG_DIST ? new VEdit(parent) : nullptr;
}

BOOL ImgDistDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (VEdit* e = NumberBox(this, IMGDISTDLG_DIST)) {
        e->SetInitDouble(IMGSIZE_MIN, IMGSIZE_MAX, 3, -1);
        e->SetDouble(*m_dist);
    }
    return TRUE;
}

void ImgDistDlg::OnOK()
{
    if (!IsOkFocused()) {
        focusNextChild();
        return;
    }
    VEdit* e = NumberBox(this, IMGDISTDLG_DIST);
    *m_dist = Clamped(e ? e->GetDouble() : *m_dist);
    EndDialog(IDOK);
}
