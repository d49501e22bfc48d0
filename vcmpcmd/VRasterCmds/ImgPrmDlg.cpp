/*
 * Edits an image's size, angle and colour treatment on a private copy of the caller's block. Run
 * builds the dialog, which copies the block into m_work; the handlers change only m_work, and OnOK
 * copies it back whole. The flags byte in m_work decides which radio button is set and which
 * colour buttons are enabled, so handlers update it first and refresh the controls after.
 * Cancelling therefore leaves the caller's block as it was.
 */
#include "ImgPrmDlg.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>

namespace {

constexpr UINT kBorder = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;

// The labels of the size and rotation rows have ids of their own, unlike the other labels, so that
// kSizeRows can hide them.
const VDlgItem kItems[] = {
    {21030, VDlgKind::Static, 7, 9, 16, 8, "横", 0},
    {IMGPRMDLG_WIDTH, VDlgKind::Custom, 24, 7, 60, 12, nullptr, kBorder},
    {21031, VDlgKind::Static, 88, 9, 14, 8, "mm", 0},
    {21032, VDlgKind::Static, 7, 25, 16, 8, "縦", 0},
    {IMGPRMDLG_HEIGHT, VDlgKind::Custom, 24, 23, 60, 12, nullptr, kBorder},
    {21033, VDlgKind::Static, 88, 25, 14, 8, "mm", 0},
    {IMGPRMDLG_FIXASPECT, VDlgKind::CheckBox, 7, 39, 100, 10, "縦横サイズを固定する", VDS_TABSTOP},
    {21034, VDlgKind::Static, 7, 55, 16, 8, "回転", 0},
    {IMGPRMDLG_ANGLE, VDlgKind::Custom, 24, 53, 60, 12, nullptr, kBorder},
    {IMGPRMDLG_FRAME, VDlgKind::CheckBox, 7, 71, 80, 10, "枠線表示", VDS_TABSTOP},
    {IMGPRMDLG_ALPHA, VDlgKind::CheckBox, 7, 85, 60, 10, "透過モード", VDS_TABSTOP},
    {IMGPRMDLG_ALPHA_LOW, VDlgKind::Button, 70, 84, 30, 12, "", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 103, 86, 10, 8, "～", 0},
    {IMGPRMDLG_ALPHA_HIGH, VDlgKind::Button, 114, 84, 30, 12, "", VDS_TABSTOP},
    {IMGPRMDLG_NORMAL, VDlgKind::RadioButton, 7, 101, 40, 10, "通常", VDS_TABSTOP | VDS_GROUP},
    {IMGPRMDLG_INVERT, VDlgKind::RadioButton, 50, 101, 40, 10, "色反転", 0},
    {IMGPRMDLG_CHG, VDlgKind::RadioButton, 93, 101, 40, 10, "色設定", 0},
    {IMGPRMDLG_CHGA_FROM, VDlgKind::Button, 24, 115, 30, 12, "", VDS_TABSTOP | VDS_GROUP},
    {VDLG_NOID, VDlgKind::Static, 58, 117, 10, 8, "→", 0},
    {IMGPRMDLG_CHGA_TO, VDlgKind::Button, 70, 115, 30, 12, "", VDS_TABSTOP},
    {IMGPRMDLG_CHGB_FROM, VDlgKind::Button, 24, 131, 30, 12, "", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 58, 133, 10, 8, "→", 0},
    {IMGPRMDLG_CHGB_TO, VDlgKind::Button, 70, 131, 30, 12, "", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 150, 6, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 150, 22, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(206, 150, "画像パラメータ", "MS Shell Dlg", 8, 0, kItems);

// The size and rotation rows that the display-only form hides, labels included.
const int kSizeRows[] = {
    IMGPRMDLG_WIDTH, IMGPRMDLG_HEIGHT, IMGPRMDLG_FIXASPECT, IMGPRMDLG_ANGLE, 21030, 21031, 21032, 21033, 21034};

} // namespace

// block is copied here and written again on OK, so it must stay valid while the dialog is open.
ImgPrmDlg::ImgPrmDlg(VImgPrmBlock* block, int atCursor, UINT templateNo, CWnd* parent)
    : VCadDlgBase(kTemplate, parent), m_block(block), m_work(*block), m_atCursor(atCursor), m_templateNo(templateNo)
{}

// Gives 1 only when OK was confirmed; 0 means cancelled or a null block, and nothing was changed.
int ImgPrmDlg::Run(VImgPrmBlock* block, int atCursor, UINT templateNo, CWnd* parent)
{
    if (!block) return 0;
    // Stands before the dialog so that it is destroyed after it.
    VSetInstance module(VCadOpsGetInstance());
    ImgPrmDlg dlg(block, atCursor, templateNo, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

QWidget* ImgPrmDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // Null for other ids: only these three rows of the table are Custom.
    if (item.id != IMGPRMDLG_WIDTH && item.id != IMGPRMDLG_HEIGHT && item.id != IMGPRMDLG_ANGLE) return nullptr;
    auto* e = new VEdit(parent);
    if (item.id == IMGPRMDLG_WIDTH) connect(e, &QLineEdit::editingFinished, this, [this] { WidthLeft(); });
    if (item.id == IMGPRMDLG_HEIGHT) connect(e, &QLineEdit::editingFinished, this, [this] { HeightLeft(); });
    if (item.id == IMGPRMDLG_ANGLE)
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // The angle affects no other field, so it is stored right here instead of in a method
            // of its own.
            if (VEdit* a = Edit(IMGPRMDLG_ANGLE)) m_work.angle = a->GetAngle();
        });
    return e;
}

VEdit* ImgPrmDlg::Edit(int id) const { return dynamic_cast<VEdit*>(GetDlgItem(id)); }

void ImgPrmDlg::Enable(int id, bool on)
{
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(on);
}

// Maps a colour button to its field in m_work. Null means the id is no colour button, which
// OnCommand uses to tell these clicks from the rest.
COLORREF* ImgPrmDlg::ColourOf(int id)
{
    switch (id) {
    case IMGPRMDLG_ALPHA_LOW: return &m_work.prm.alphaLow;
    case IMGPRMDLG_ALPHA_HIGH: return &m_work.prm.alphaHigh;
    case IMGPRMDLG_CHGA_FROM: return &m_work.prm.chgAFrom;
    case IMGPRMDLG_CHGA_TO: return &m_work.prm.chgATo;
    case IMGPRMDLG_CHGB_FROM: return &m_work.prm.chgBFrom;
    case IMGPRMDLG_CHGB_TO: return &m_work.prm.chgBTo;
    default: return nullptr;
    }
}

void ImgPrmDlg::PaintColour(int id)
{
    QWidget* w = GetDlgItem(id);
    const COLORREF* c = ColourOf(id);
    if (!w || !c) return;
    // A COLORREF holds red in its lowest byte, then green, then blue: 0x00804020 gives
    // rgb(32,64,128).
    w->setStyleSheet(
        QString("background-color: rgb(%1,%2,%3)").arg(*c & 0xFF).arg((*c >> 8) & 0xFF).arg((*c >> 16) & 0xFF));
}

void ImgPrmDlg::ShowSize()
{
    if (VEdit* e = Edit(IMGPRMDLG_WIDTH)) e->SetDouble(m_work.width);
    if (VEdit* e = Edit(IMGPRMDLG_HEIGHT)) e->SetDouble(m_work.height);
}

// Has to be called after each change of the alpha, inversion or colour change flags.
void ImgPrmDlg::EnableColours()
{
    // Inversion wins over colour change: with both bits set the four buttons stay disabled.
    // Testing CHGA alone is enough for the handlers here, as they set and clear CHGB together with
    // it.
    const bool chg = (m_work.prm.flags & VCIMAGEPRM_CHGA) != 0 && (m_work.prm.flags & VCIMAGEPRM_MONOINV) == 0;
    for (int id : {IMGPRMDLG_CHGA_FROM, IMGPRMDLG_CHGA_TO, IMGPRMDLG_CHGB_FROM, IMGPRMDLG_CHGB_TO}) Enable(id, chg);
    const bool alpha = (m_work.prm.flags & VCIMAGEPRM_ALPHA) != 0;
    Enable(IMGPRMDLG_ALPHA_LOW, alpha);
    Enable(IMGPRMDLG_ALPHA_HIGH, alpha);
}

BOOL ImgPrmDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    SetButtonChecked(IMGPRMDLG_FIXASPECT, m_work.fixAspect != 0);
    SetButtonChecked(IMGPRMDLG_FRAME, (m_work.prm.flags & VCIMAGEPRM_FRAME) != 0);
    SetButtonChecked(IMGPRMDLG_ALPHA, (m_work.prm.flags & VCIMAGEPRM_ALPHA) != 0);
    // The same precedence as in EnableColours, so a block that arrives with both bits shows as
    // inverted and its colour buttons are grey.
    if (m_work.prm.flags & VCIMAGEPRM_MONOINV)
        SetButtonChecked(IMGPRMDLG_INVERT, true);
    else if (m_work.prm.flags & VCIMAGEPRM_CHGA)
        SetButtonChecked(IMGPRMDLG_CHG, true);
    else
        SetButtonChecked(IMGPRMDLG_NORMAL, true);
    EnableColours();
    for (int id : {IMGPRMDLG_ALPHA_LOW, IMGPRMDLG_ALPHA_HIGH, IMGPRMDLG_CHGA_FROM, IMGPRMDLG_CHGA_TO,
                   IMGPRMDLG_CHGB_FROM, IMGPRMDLG_CHGB_TO})
        PaintColour(id);
    // The limits and the three decimals are set before ShowSize fills the boxes.
    for (int id : {IMGPRMDLG_WIDTH, IMGPRMDLG_HEIGHT})
        if (VEdit* e = Edit(id)) e->SetInitDouble(0.001, 10000000.0, 3, -1);
    if (VEdit* e = Edit(IMGPRMDLG_ANGLE)) {
        e->SetInitAngle(4, -1);
        e->SetAngle(m_work.angle);
    }
    ShowSize();
    // The display-only form uses the same template and hides these rows. Their values stay in
    // m_work and go back unchanged on OK.
    if (m_templateNo == IMGPRMDLG_DISPLAY) {
        for (int id : kSizeRows)
            if (QWidget* w = GetDlgItem(id)) {
                w->setEnabled(false);
                w->hide();
            }
    }
    const std::pair<int, const char*> tips[] = {
        {IDOK, "画像設定をします"},
        {IDCANCEL, "キャンセルをします"},
        {IMGPRMDLG_CHGA_FROM, "変換する元の色"},
        {IMGPRMDLG_CHGB_FROM, "変換する元の色"},
        {IMGPRMDLG_CHGA_TO, "変換する色"},
        {IMGPRMDLG_CHGB_TO, "変換する色"},
        {IMGPRMDLG_ALPHA_LOW, "透過する色の範囲"},
        {IMGPRMDLG_ALPHA_HIGH, "透過する色の範囲"},
    };
    for (const auto& [id, text] : tips)
        if (QWidget* w = GetDlgItem(id)) w->setToolTip(VToQString(CString(text)));
    // Placed last, once the rows have been hidden.
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

// With the aspect fixed, the height follows from the natural proportions: for a natural 200 by
// 100, a width of 50 gives 50 / 200 * 100 = 25.
void ImgPrmDlg::WidthLeft()
{
    VEdit* e = Edit(IMGPRMDLG_WIDTH);
    if (!e) return;
    m_work.width = e->GetDouble();
    // A natural width of zero would divide by zero; the new width is then kept and the height left
    // alone.
    if (m_work.fixAspect && m_work.naturalWidth > 0) {
        m_work.height = m_work.width / m_work.naturalWidth * m_work.naturalHeight;
        if (VEdit* h = Edit(IMGPRMDLG_HEIGHT)) h->SetDouble(m_work.height);
    }
}

// The counterpart of WidthLeft: for a natural 200 by 100, a height of 25 gives a width of 25 / 100
// * 200 = 50.
void ImgPrmDlg::HeightLeft()
{
    VEdit* e = Edit(IMGPRMDLG_HEIGHT);
    if (!e) return;
    m_work.height = e->GetDouble();
    if (m_work.fixAspect && m_work.naturalHeight > 0) {
        m_work.width = m_work.height / m_work.naturalHeight * m_work.naturalWidth;
        if (VEdit* w = Edit(IMGPRMDLG_WIDTH)) w->SetDouble(m_work.width);
    }
}

BOOL ImgPrmDlg::OnCommand(UINT id)
{
    // A reference, so the assignments below change m_work directly.
    BYTE& flags = m_work.prm.flags;
    switch (id) {
    case IMGPRMDLG_FIXASPECT:
        m_work.fixAspect = IsButtonChecked(id) ? 1 : 0;
        // Ticking the box returns to the natural size and drops what was typed; unticking keeps
        // the current size.
        if (m_work.fixAspect) {
            m_work.width = m_work.naturalWidth;
            m_work.height = m_work.naturalHeight;
            ShowSize();
        }
        return TRUE;
    case IMGPRMDLG_FRAME:
        flags = IsButtonChecked(id) ? (flags | VCIMAGEPRM_FRAME) : (flags & ~VCIMAGEPRM_FRAME);
        return TRUE;
    case IMGPRMDLG_ALPHA:
        flags = IsButtonChecked(id) ? (flags | VCIMAGEPRM_ALPHA) : (flags & ~VCIMAGEPRM_ALPHA);
        EnableColours();
        return TRUE;
    case IMGPRMDLG_NORMAL:
        // The three radio buttons exclude one another, so each clears the bits of the others.
        // Frame and alpha share the byte and must survive, hence masks instead of plain
        // assignment.
        flags &= ~(VCIMAGEPRM_MONOINV | VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB);
        EnableColours();
        return TRUE;
    case IMGPRMDLG_INVERT:
        flags = (flags & ~(VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB)) | VCIMAGEPRM_MONOINV;
        EnableColours();
        return TRUE;
    case IMGPRMDLG_CHG:
        // Both colour pairs are switched on together; the dialog offers no way to use just one.
        flags = (flags & ~VCIMAGEPRM_MONOINV) | VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB;
        EnableColours();
        return TRUE;
    default: break;
    }
    if (COLORREF* c = ColourOf(static_cast<int>(id))) {
        // The chooser works on a copy, so a cancelled choice leaves the colour alone. An accepted
        // one is cut to its low 24 bits, the three colour bytes, and the button repainted.
        COLORREF chosen = *c;
        if (VColorChooser(this, *c, &chosen)) {
            *c = chosen & 0xFFFFFF;
            PaintColour(static_cast<int>(id));
        }
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Enter steps through the fields; only the OK button takes the values.
void ImgPrmDlg::OnOK()
{
    // Moving the focus on also makes the box being left report editingFinished, which brings its
    // value into m_work.
    if (!IsOkFocused()) {
        focusNextChild();
        return;
    }
    *m_block = m_work;
    // Comes after the copy, so the caller's block is already filled when DoModal returns.
    EndDialog(IDOK);
}
