/*
 * Converts between a page matrix and the paper's scale, origin and angle, and lets the user edit
 * these, with buttons that compute a fitting scale or a centred origin. The dialog works on
 * m_work, and Accept is the place where it is copied to the caller's block. Fit and Centre both
 * start with DrawExtent, which takes the boxes' present contents, builds the matrix they describe
 * and measures the drawing with it.
 */
#include "SetPaperDlg.h"

#include "VCCdb.h"
#include "VCMat.h"
#include "VCadDocRect.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGeom.h"
#include "VPaper.h"
#include "VPt.h"
#include "VRect.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 8, 28, 8, "用紙", 0},
    {SETPAPER_NAME, VDlgKind::ComboEdit, 38, 6, 50, 120, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 7, 24, 28, 8, "縮尺 1/", 0},
    {SETPAPER_SCALE, VDlgKind::Custom, 38, 22, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 7, 40, 28, 8, "原点X", 0},
    {SETPAPER_ORGX, VDlgKind::Custom, 38, 38, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 92, 40, 8, 8, "Y", 0},
    {SETPAPER_ORGY, VDlgKind::Custom, 101, 38, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 7, 56, 28, 8, "回転角", 0},
    {SETPAPER_ANGLE, VDlgKind::Custom, 38, 54, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {IDOK, VDlgKind::Button, 160, 5, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 160, 21, 50, 14, "キャンセル", VDS_TABSTOP},
    {SETPAPER_FIT, VDlgKind::Button, 92, 21, 59, 14, "自動縮尺", VDS_TABSTOP},
    {SETPAPER_CENTRE, VDlgKind::Button, 160, 37, 50, 14, "自動中央", VDS_TABSTOP},
    {SETPAPER_ALIGN, VDlgKind::Button, 160, 53, 50, 14, "位置合せ", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(217, 76, "用紙設定", "MS Shell Dlg", 8, 0, kItems);

} // namespace

void VSetupPaperFromMatrix(const VGMatrix& m, SetPaperPrm* prm)
{
    const double sx = m.GetScaleX();
    // The scale is a denominator to 1000: a matrix factor of 2 gives 1/500. A zero factor cannot
    // be divided by and counts as 1/1000.
    prm->scale = VIsZero(sx) ? 1000.0 : 1000.0 / sx;
    // The paper's zero point taken back through the inverse matrix is the origin in user
    // coordinates.
    VPt o{0.0, 0.0};
    VMatrixPU(o, ~m);
    prm->originX = o.x;
    prm->originY = o.y;
    prm->angle = m.GetAngle();
}

VGMatrix VSetupPaperMatrix(const VGMatrix& base, const SetPaperPrm& prm)
{
    VGMatrix m = base;
    m.Init();
    // The origin goes to the paper's corner in the matrix's own user order, swapped or not.
    if (m.swapXY)
        m.Move(-prm.originY, -prm.originX);
    else
        m.Move(-prm.originX, -prm.originY);
    // The move comes first because the origin is in user units; scaling and turning then leave
    // that point at zero. Unswapped, with origin 10,20 and scale 500, the point 13,20 moves to 3,0
    // and scales to 6,0. The scale must not be zero.
    m.Scale(1000.0 / prm.scale);
    m.Turn(prm.angle);
    return m;
}

SetPaperDlg::SetPaperDlg(VDocMgr* manager, VCMat* mat, SetPaperPrm* prm, int autoPos, CWnd* parent)
    : VSetupDlg(kTemplate, parent, autoPos), m_man(manager), m_mat(mat), m_prm(prm), m_work(*prm)
{}

BOOL SetPaperDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{IDOK, "用紙設定をします"},
          {IDCANCEL, "キャンセルをします"},
          {SETPAPER_FIT, "用紙に収まるサイズを計算します"},
          {SETPAPER_CENTRE, "用紙の中央に配置される原点を計算します"},
          {SETPAPER_ALIGN, "カーソル処理にて位置合せをします"}});
    if (QComboBox* c = Combo(SETPAPER_NAME)) {
        for (int i = 0; i < GetVPaperNameCnt(); ++i) c->addItem(VToQString(GetVPaperName(i)));
        // A choice just fills the edit text. TakeControls reads that text and not the index, so a
        // typed name outside the list is taken too.
        QObject::connect(c, QOverload<int>::of(&QComboBox::activated), this, [c](int i) {
            if (i >= 0) c->setEditText(VToQString(GetVPaperName(i)));
        });
    }
    Edit(SETPAPER_SCALE)->SetInitDouble(0.001, 10000000.0, 3, -1);
    Edit(SETPAPER_ORGX)->SetInitDouble(-10000000000.0, 10000000000.0, 3, -1);
    Edit(SETPAPER_ORGY)->SetInitDouble(-10000000000.0, 10000000000.0, 3, -1);
    Edit(SETPAPER_ANGLE)->SetInitAngle(4, -1);
    ShowValues();
    return TRUE;
}

void SetPaperDlg::ShowValues()
{
    if (QComboBox* c = Combo(SETPAPER_NAME)) c->setEditText(VToQString(m_work.name));
    Edit(SETPAPER_SCALE)->SetDouble(m_work.scale);
    Edit(SETPAPER_ORGX)->SetDouble(m_work.originX);
    Edit(SETPAPER_ORGY)->SetDouble(m_work.originY);
    Edit(SETPAPER_ANGLE)->SetAngle(m_work.angle);
}

void SetPaperDlg::TakeControls()
{
    if (QComboBox* c = Combo(SETPAPER_NAME)) m_work.name = VFromQString(c->currentText());
    m_work.scale = Edit(SETPAPER_SCALE)->GetDouble();
    m_work.originX = Edit(SETPAPER_ORGX)->GetDouble();
    m_work.originY = Edit(SETPAPER_ORGY)->GetDouble();
    m_work.angle = Edit(SETPAPER_ANGLE)->GetAngle();
}

bool SetPaperDlg::Accept()
{
    TakeControls();
    *m_prm = m_work;
    return true;
}

bool SetPaperDlg::DrawExtent(VGMatrix* m, VRect* extent, VRect* paper)
{
    // Values typed but not yet confirmed count for the measurement. They go into m_work, not into
    // the caller's block.
    TakeControls();
    *m = VSetupPaperMatrix(m_mat->GetVGMat(), m_work);
    *paper = VPaper(m_work.name, 0, 0, 0, 0).GetPaperRect(0);
    // On false both callers return without changing a box.
    return VCadDocGetRectPDraw(m_man->GetCdb(-1), m, nullptr, extent, m_man->GetAttr(-1), m_man->GetCadSw(-1), 0) != 0;
}

void SetPaperDlg::Fit()
{
    VGMatrix m;
    VRect d, p;
    if (!DrawExtent(&m, &d, &p)) return;
    // Takes the width ratio, then the height ratio if the height would still be too large. An
    // extent of 400 by 300 on paper of 200 by 100 gives 0.5, but 150 exceeds 100, so f becomes
    // 1/3. With neither width nor height f stays 1 and the scale is kept.
    double f = 1.0;
    if (!VIsZero(d.GetDx())) f = p.GetDx() / d.GetDx();
    if (!VIsZero(d.GetDy()) && d.GetDy() * f > p.GetDy()) f = p.GetDy() / d.GetDy();
    // The measured matrix already holds the old scale, so f multiplies it: from 1/1000, a third
    // gives 1/3000.
    m.Scale(f);
    m_work.scale = 1000.0 / m.GetScaleX();
    Edit(SETPAPER_SCALE)->SetDouble(m_work.scale);
}

void SetPaperDlg::Centre()
{
    VGMatrix m;
    VRect d, p;
    if (!DrawExtent(&m, &d, &p)) return;
    const VPt dc = d.GetCenter(), pc = p.GetCenter();
    // Brings the extent's centre to zero and from there to the paper's centre. The scale is kept,
    // so Centre belongs after Fit; a new scale with the old origin would shift the drawing off
    // centre again.
    m.Move(-dc.x, -dc.y);
    m.Move(pc.x, pc.y);
    // The origin is found as in VSetupPaperFromMatrix. At scale 1000 and origin 0,0, unturned and
    // unswapped, a shift of 50,30 gives origin -50,-30.
    VPt o{0.0, 0.0};
    VMatrixPU(o, ~m);
    m_work.originX = o.x;
    m_work.originY = o.y;
    Edit(SETPAPER_ORGX)->SetDouble(m_work.originX);
    Edit(SETPAPER_ORGY)->SetDouble(m_work.originY);
}

BOOL SetPaperDlg::OnCommand(UINT id)
{
    switch (id) {
    case SETPAPER_ALIGN: EndWith(SETPAPER_ALIGNMENT); return TRUE;
    case SETPAPER_FIT: Fit(); return TRUE;
    case SETPAPER_CENTRE: Centre(); return TRUE;
    default: return VSetupDlg::OnCommand(id);
    }
}

int RunSetPaperDlg(VDocMgr* manager, VCMat* mat, SetPaperPrm* prm, int autoPos, CWnd* parent)
{
    SetPaperDlg dlg(manager, mat, prm, autoPos, parent);
    // Lets the caller tell OK from the request to align with the cursor; a close other than IDOK
    // gives SETPAPER_CANCEL.
    return dlg.DoModal() == IDOK ? dlg.GetResult() : SETPAPER_CANCEL;
}
