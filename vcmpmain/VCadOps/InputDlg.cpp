#include "InputDlg.h"

#include "CPoint.h"
#include "VCadOpsGetTextToPos.h"
#include "VInputRule.h"
#include "VMessageBox.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QCursor>
#include <QFont>
#include <QPlainTextEdit>

namespace {

constexpr int kEditId = 16000;
constexpr int kHelpId = 19000;

const char* const kHelp = "[ 入力方法 ]\r\nXY座標入力は\r\n999.999,999.999\r\n又は\r\nX999.999,Y999.999\r\n"
                          "縦横入力は\r\nDX999.999,DY999.999\r\n距離、方向角入力は\r\nD999.999,A999.999\r\n"
                          "距離、内角入力は\r\nD999.999,I999.999\r\n点名は\r\nP点名999\r\n組み合わせ・・・\r\n"
                          "X999.999,DY999.999\r\nなど";

const VDlgItem kItems[] = {
    {kEditId, VDlgKind::Edit, 1, 1, 162, 150, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_MULTILINE | VDS_VSCROLL | VDS_HSCROLL | VDS_AUTOHSCROLL},
    {IDOK, VDlgKind::Button, 166, 1, 46, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {kHelpId, VDlgKind::Static, 167, 20, 76, 131, kHelp, 0},
};

const VDlgTemplate kTemplate = VMakeDlgTemplate(245, 152, "点入力", "MS Shell Dlg", 9, VDS_RESIZABLE, kItems);

} // namespace

InputDlg::InputDlg(CWnd* parent, CString* text, int placeAtCursor)
    : VCadResizeDlgBase(kTemplate, parent), m_pText(text), m_PlaceAtCursor(placeAtCursor)
{}

InputDlg::~InputDlg() = default;

BOOL InputDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    if (auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, kEditId)) {
        QFont font(VToQString("ＭＳ　ゴシック"));
        font.setPixelSize(14);
        edit->setFont(font);
        if (m_pText) edit->setPlainText(VToQString(*m_pText));
    }
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kHelpId, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kEditId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement("VCadOpsInputDlg");
    if (m_PlaceAtCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

void InputDlg::OnOK()
{
    CString typed;
    auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, kEditId);
    if (edit && !VTypedText(edit->toPlainText(), &typed)) {
        // A character outside code page 932 would arrive as "?": the text stays for correcting.
        VTypedTextRefused(edit);
        return;
    }
    if (m_pText) *m_pText = edit ? typed : VGetDlgItemText(this, kEditId);
    EndDialog(IDOK);
}

int VCadOpsGetTextToPos(CWnd* parent, int placeAtCursor, const VPt* base, VPtBuff* out, VDocMgr* manager, CString* text)
{
    CString typed = text ? *text : CString();
    InputDlg dlg(parent, &typed, placeAtCursor);
    if (dlg.DoModal() != IDOK) return 0;
    if (text) *text = typed;
    return VCadOpsGetTextToPos(typed, base, out, manager);
}
