/*
 * Edits the settings of a red-ink annotation in one modal dialog. The constructor reads three
 * histories and copies the colour and the layer into members, OnInitDialog fills the controls from
 * the caller's settings, and OnOK checks the three texts before it writes anything back. Pick
 * changes the copied colour or layer while the dialog is open, and the button themes are given the
 * addresses of the same members. Cancel therefore leaves the caller's settings alone, although the
 * destructor still writes the histories.
 */
#include "SyugakiDlg.h"

#include "CPoint.h"
#include "CRect.h"
#include "StrTextDlg.h"
#include "VCAttrSel.h"
#include "VCadAttrButtonTheme.h"
#include "VCadOps.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QPlainTextEdit>
#include <QToolButton>

#include <initializer_list>

namespace {

// The entry names below also occur in the conversion and text dialogs, but under another section,
// so the histories stay separate.
const char* const kSection = "VCMDSyugaki";
const char* const kPlacement = "SyugakiDlg";
// This label has an id of its own, unlike the other static texts, because SetResize needs one to
// keep it beside the distance field.
constexpr int kLabelDist = 16017;

// The four side buttons must have consecutive ids, because the code adds the position to
// SYUGAKIDLG_ABOVE: 16018 is above (0), 16019 right (1), 16020 below (2) and 16021 left (3).
// VDS_GROUP on the first one and on the check box after them marks where the radio group starts
// and ends.
const VDlgItem kItems[] = {
    {SYUGAKIDLG_EDIT, VDlgKind::Edit, 4, 4, 150, 50, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_MULTILINE | VDS_VSCROLL | VDS_HSCROLL | VDS_AUTOHSCROLL},
    {SYUGAKIDLG_HISTORY, VDlgKind::Custom, 156, 4, 12, 14, nullptr, VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 4, 60, 30, 9, "先頭に", 0},
    {SYUGAKIDLG_FRONT, VDlgKind::ComboEdit, 36, 58, 118, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 4, 76, 30, 9, "最後尾に", 0},
    {SYUGAKIDLG_END, VDlgKind::ComboEdit, 36, 74, 118, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {SYUGAKIDLG_ABOVE, VDlgKind::RadioButton, 196, 4, 24, 10, "上", VDS_TABSTOP | VDS_GROUP},
    {SYUGAKIDLG_ABOVE + 1, VDlgKind::RadioButton, 222, 16, 24, 10, "右", 0},
    {SYUGAKIDLG_ABOVE + 2, VDlgKind::RadioButton, 196, 28, 24, 10, "下", 0},
    {SYUGAKIDLG_ABOVE + 3, VDlgKind::RadioButton, 172, 16, 24, 10, "左", 0},
    {VDLG_NOID, VDlgKind::Static, 196, 16, 22, 9, "文字", VDS_CENTER},
    {SYUGAKIDLG_STRIKE, VDlgKind::CheckBox, 172, 42, 70, 10, "取り消し線", VDS_TABSTOP | VDS_GROUP},
    {SYUGAKIDLG_COLOR, VDlgKind::Button, 172, 56, 34, 14, nullptr, VDS_TABSTOP},
    {SYUGAKIDLG_LAYER, VDlgKind::Button, 208, 56, 40, 14, nullptr, VDS_TABSTOP},
    {kLabelDist, VDlgKind::Static, 172, 76, 20, 9, "離れ", 0},
    {SYUGAKIDLG_DIST, VDlgKind::Custom, 194, 74, 54, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {IDOK, VDlgKind::Button, 144, 92, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 198, 92, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(252, 110, "朱書き", "MS Shell Dlg", 9, VDS_RESIZABLE, kItems);

} // namespace

SyugakiDlg::SyugakiDlg(VCadStrSyugakiPrm* prm, VDocMgr* manager, CWnd* parent)
    : VCadResizeDlgBase(kTemplate, parent), m_prm(prm), m_manager(manager)
{
    m_text.Read(kSection, "TEXTREC");
    m_front.Read(kSection, "CHGTEXTREC0");
    m_end.Read(kSection, "CHGTEXTREC2");
    // Working copies, which the selection lists change at once; the caller's values follow in
    // OnOK.
    m_color = prm ? prm->color : 0;
    m_layer = prm ? prm->layer : 0;
    const VGdbAttr* attr = prm ? prm->attr : nullptr;
    // The themes receive the addresses of m_color and m_layer. Those members are declared before
    // the themes and so are destroyed after them; keep that order.
    m_colorTheme = std::make_unique<VCadAttrButtonTheme>(attr, 1, &m_color);
    m_layerTheme = std::make_unique<VCadAttrButtonTheme>(attr, 4, &m_layer);
}

SyugakiDlg::~SyugakiDlg()
{
    m_text.Write(kSection, "TEXTREC");
    m_front.Write(kSection, "CHGTEXTREC0");
    m_end.Write(kSection, "CHGTEXTREC2");
}

bool SyugakiDlg::Show(VCadStrSyugakiPrm* prm, VDocMgr* manager, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    SyugakiDlg dlg(prm, manager, parent);
    return dlg.DoModal() == IDOK;
}

QWidget* SyugakiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == SYUGAKIDLG_DIST) return new VEdit(parent);
    if (item.id == SYUGAKIDLG_HISTORY) {
        QWidget* b = VTextMakeHistoryButton(parent);
        // As in StrTextDlg, the click of the custom button is passed to OnCommand, which opens the
        // history there.
        QObject::connect(static_cast<QToolButton*>(b), &QToolButton::clicked, this,
                         [this] { OnCommand(SYUGAKIDLG_HISTORY); });
        return b;
    }
    return nullptr;
}

BOOL SyugakiDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    const VCadStrSyugakiPrm& p = *m_prm;
    if (auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, SYUGAKIDLG_EDIT)) {
        QFont font(VToQString(VTextCurrentFace(m_manager)));
        font.setPixelSize(14);
        edit->setFont(font);
        QString t = VToQString(p.text);
        // The field works with a single LF as line break; VTextTakeTyped puts the CR back in OnOK.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        edit->setPlainText(t);
        // Enter here presses OK by click(), which leaves the focus in the field. OnOK then finds
        // the focus away from OK and moves it on, so Enter in the wording does not close the
        // dialog.
        VTextEnterIsOk(edit, this);
    }
    for (int id :
         std::initializer_list<int>{IDOK, IDCANCEL, kLabelDist, SYUGAKIDLG_DIST, SYUGAKIDLG_ABOVE, SYUGAKIDLG_ABOVE + 1,
                                    SYUGAKIDLG_ABOVE + 2, SYUGAKIDLG_ABOVE + 3, SYUGAKIDLG_COLOR, SYUGAKIDLG_LAYER,
                                    SYUGAKIDLG_STRIKE, SYUGAKIDLG_HISTORY, SYUGAKIDLG_FRONT, SYUGAKIDLG_END})
        SetResize(id, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(SYUGAKIDLG_EDIT, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    if (auto* b = GetDlgButton(SYUGAKIDLG_COLOR)) m_colorTheme->Attach(b);
    if (auto* b = GetDlgButton(SYUGAKIDLG_LAYER)) m_layerTheme->Attach(b);
    // A position outside 0 to 3 checks no button, and OnOK stores 0 if the user chooses none.
    if (p.pos >= 0 && p.pos <= 3) SetButtonChecked(SYUGAKIDLG_ABOVE + p.pos, true);
    SetButtonChecked(SYUGAKIDLG_STRIKE, p.strike != 0);
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(SYUGAKIDLG_DIST))) {
        e->SetInitDouble(-1000.0, 1000.0, 2, -1);
        e->SetDouble(p.dist);
    }
    const std::pair<int, const VCadTextRec*> combos[] = {{SYUGAKIDLG_FRONT, &m_front}, {SYUGAKIDLG_END, &m_end}};
    for (const auto& [id, rec] : combos)
        if (auto* c = VGetDlgItemAs<QComboBox>(this, id)) {
            // The list is filled before the current text is set, since the first item added to an
            // empty drop-down becomes current.
            for (int k = 0; k < rec->GetNum(); ++k) c->addItem(VToQString(rec->GetText(k)));
            c->setCurrentText(VToQString(id == SYUGAKIDLG_FRONT ? p.front : p.end));
        }
    AutoLoadPlacement(kPlacement);
    const QPoint at = QCursor::pos();
    // The saved placement has been loaded by now, so this call decides where the dialog appears.
    VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    return TRUE;
}

void SyugakiDlg::Pick(int id)
{
    auto* b = GetDlgButton(id);
    if (!b || !m_prm) return;
    // The selection list needs the button's rectangle in screen coordinates. A button 60 wide and
    // 24 high at (500, 300) gives (500, 300, 560, 324).
    const QPoint tl = b->mapToGlobal(QPoint(0, 0));
    const CRect r(tl.x(), tl.y(), tl.x() + b->width(), tl.y() + b->height());
    const int chosen = id == SYUGAKIDLG_COLOR ? VCAttrSelColor(m_prm->attr, &m_color, r, this, 18, 40)
                                              : VCAttrSelLayer(m_prm->attr, &m_layer, r, this, 18, 100);
    // The button shows the copied value through its theme, so it has to be repainted after a
    // choice.
    if (chosen) b->update();
}

BOOL SyugakiDlg::OnCommand(UINT id)
{
    switch (id) {
    case SYUGAKIDLG_COLOR:
    case SYUGAKIDLG_LAYER: Pick(static_cast<int>(id)); return TRUE;
    case SYUGAKIDLG_HISTORY:
        VTextHistoryPopup(m_text, GetDlgItem(SYUGAKIDLG_EDIT), VGetDlgItemAs<QPlainTextEdit>(this, SYUGAKIDLG_EDIT),
                          m_manager);
        return TRUE;
    default: return VCadResizeDlgBase::OnCommand(id);
    }
}

void SyugakiDlg::OnOK()
{
    // Enter typed in a field moves the focus to the next control; the rest runs when OK itself has
    // the focus.
    if (!VTextFocusOnOk(this, GetDlgItem(IDOK))) return;
    CString text;
    CString front;
    CString end;
    auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, SYUGAKIDLG_EDIT);
    auto* frontBox = VGetDlgItemAs<QComboBox>(this, SYUGAKIDLG_FRONT);
    auto* endBox = VGetDlgItemAs<QComboBox>(this, SYUGAKIDLG_END);
    // The checks stop at the first refused text, so the user sees one message at a time. Histories
    // and settings are still unchanged at this point.
    if ((edit && !VTextTakeTyped(edit->toPlainText(), &text, this)) ||
        (frontBox && !VTextTakeTyped(frontBox->currentText(), &front, this)) ||
        (endBox && !VTextTakeTyped(endBox->currentText(), &end, this)))
        return;
    m_front.AddText(front);
    m_end.AddText(end);
    VCadStrSyugakiPrm& p = *m_prm;
    p.text = text;
    p.front = front;
    p.end = end;
    // The value that remains when none of the four buttons is checked; the loop replaces it with
    // the index of the checked one, for example 2 for id 16020.
    p.pos = 0;
    for (int i = 0; i < 4; ++i)
        if (IsButtonChecked(SYUGAKIDLG_ABOVE + i)) {
            p.pos = i;
            break;
        }
    p.strike = IsButtonChecked(SYUGAKIDLG_STRIKE) ? 1 : 0;
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(SYUGAKIDLG_DIST))) p.dist = e->GetDouble();
    p.color = m_color;
    p.layer = m_layer;
    m_text.AddText(text);
    EndDialog(IDOK);
}
