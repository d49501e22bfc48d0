#include "ZRS232CDlg.h"

#include "VMessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

constexpr DWORD kRadio = VDS_TABSTOP;
constexpr DWORD kFirst = VDS_TABSTOP | VDS_GROUP;

// The two-choice groups spread over the group's width, so that their longer labels show whole.
const VDlgItem kSettingItems[] = {
    {IDOK, VDlgKind::Button, 182, 7, 60, 22, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 182, 30, 60, 18, "キャンセル", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 7, 171, 55, " [ 通信ポート ] ", 0},
    {6000, VDlgKind::RadioButton, 20, 23, 38, 10, "ＣＯＭ１", kFirst},
    {6001, VDlgKind::RadioButton, 58, 23, 38, 10, "ＣＯＭ２", kRadio},
    {6009, VDlgKind::RadioButton, 96, 23, 38, 10, "ＣＯＭ３", kRadio},
    {6014, VDlgKind::RadioButton, 134, 23, 38, 10, "ＣＯＭ４", kRadio},
    {6019, VDlgKind::RadioButton, 20, 42, 38, 10, "ＣＯＭ５", kRadio},
    {6020, VDlgKind::RadioButton, 58, 42, 38, 10, "ＣＯＭ６", kRadio},
    {6021, VDlgKind::RadioButton, 96, 42, 38, 10, "ＣＯＭ７", kRadio},
    {6022, VDlgKind::RadioButton, 134, 42, 38, 10, "ＣＯＭ８", kRadio},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 65, 171, 35, " [ ボーレート(bps) ] ", 0},
    {6002, VDlgKind::RadioButton, 20, 81, 38, 10, "１２００", kFirst},
    {6003, VDlgKind::RadioButton, 58, 81, 38, 10, "２４００", kRadio},
    {6004, VDlgKind::RadioButton, 96, 81, 38, 10, "４８００", kRadio},
    {6005, VDlgKind::RadioButton, 134, 81, 38, 10, "９６００", kRadio},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 105, 171, 35, " [ データ長 ] ", 0},
    {6006, VDlgKind::RadioButton, 20, 120, 76, 10, "７　Ｂｉｔｓ", kFirst},
    {6007, VDlgKind::RadioButton, 96, 120, 76, 10, "８　Ｂｉｔｓ", kRadio},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 145, 171, 35, " [ パリティ ] ", 0},
    {6008, VDlgKind::RadioButton, 20, 161, 38, 10, "ＮONE", kFirst},
    {6010, VDlgKind::RadioButton, 58, 161, 38, 10, "ＥＶＥＮ", kRadio},
    {6011, VDlgKind::RadioButton, 96, 161, 38, 10, "ＯＤＤ", kRadio},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 185, 171, 35, " [ ストップビット ] ", 0},
    {6012, VDlgKind::RadioButton, 20, 201, 76, 10, "１　ｂｉｔ", kFirst},
    {6013, VDlgKind::RadioButton, 96, 201, 76, 10, "２　ｂｉｔ", kRadio},
    {RS232CDLG_ID_SOKKIA, VDlgKind::RadioButton, 182, 136, 60, 18, "SOKKIA", kFirst},
    {RS232CDLG_ID_TOPCON, VDlgKind::RadioButton, 182, 158, 60, 18, "TOPCON", kRadio},
    {RS232CDLG_ID_NIKKON, VDlgKind::RadioButton, 182, 180, 60, 18, "NIKKON", kRadio},
    {RS232CDLG_ID_PENTAX, VDlgKind::RadioButton, 182, 202, 60, 18, "PENTAX", kRadio},
};
const VDlgTemplate kSettings = VMakeDlgTemplate(249, 227, "", "MS UI Gothic", 9, 0, kSettingItems);

const VDlgItem kStopItems[] = {
    {IDOK, VDlgKind::Button, 26, 17, 115, 22, "強制終了", VDS_TABSTOP | VDS_DEFAULT},
};
const VDlgTemplate kStop = VMakeDlgTemplate(171, 56, "通信", "MS UI Gothic", 9, 0, kStopItems);

// One group of buttons and the record field it edits.
struct Choice {
    int id;
    std::int32_t value;
};
struct Group {
    std::int32_t RS232CPrm::*field;
    Choice choices[8];
    int count;
};
const Group kGroups[] = {
    {&RS232CPrm::m_Maker, {{6015, 1}, {6016, 2}, {6017, 3}, {6018, 4}}, 4},
    {&RS232CPrm::m_Port, {{6000, 1}, {6001, 2}, {6009, 3}, {6014, 4}, {6019, 5}, {6020, 6}, {6021, 7}, {6022, 8}}, 8},
    {&RS232CPrm::m_BaudRate, {{6002, 1200}, {6003, 2400}, {6004, 4800}, {6005, 9600}}, 4},
    {&RS232CPrm::m_ByteSize, {{6006, 7}, {6007, 8}}, 2},
    {&RS232CPrm::m_Parity, {{6008, 0}, {6011, 1}, {6010, 2}}, 3},
    {&RS232CPrm::m_StopBits, {{6012, 0}, {6013, 2}}, 2},
};

} // namespace

CString ZRS232CCaption(int direction)
{
    return direction == ZRS232C_SEND ? "座標リストから光波" : "光波から座標リスト";
}

RS232CDlg::RS232CDlg(int direction, const RS232CPrm& prm, CWnd* parent)
    : VCadDialog(kSettings, parent), m_Direction(direction), m_Prm(prm)
{}

BOOL RS232CDlg::OnInitDialog()
{
    VCadDialog::OnInitDialog();
    setWindowTitle(QString());
    VSetWindowText(this, ZRS232CCaption(m_Direction));
    VSetDlgItemText(this, IDOK, m_Direction == ZRS232C_SEND ? "座標転送" : "座標取得");
    SetButtons(m_Prm);
    // The full-width labels fill their cells; a narrow gap after the mark keeps "９６００" whole.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (VGetDlgCtrlID(b) < RS232CDLG_ID_SOKKIA || VGetDlgCtrlID(b) > RS232CDLG_ID_PENTAX)
            b->setStyleSheet(QStringLiteral("QRadioButton { spacing: 1px; }"));
    return TRUE;
}

void RS232CDlg::SetButtons(const RS232CPrm& prm)
{
    for (const Group& g : kGroups) {
        const std::int32_t value = prm.*g.field;
        for (int i = 0; i < g.count; ++i) {
            auto* b = GetDlgButton(g.choices[i].id);
            if (!b) continue;
            // An exclusive group keeps one button checked; for a value without a button every one
            // goes unchecked.
            QButtonGroup* group = b->group();
            const bool exclusive = group && group->exclusive();
            if (group) group->setExclusive(false);
            b->setChecked(g.choices[i].value == value);
            if (group) group->setExclusive(exclusive);
        }
    }
}

void RS232CDlg::GetButtons(RS232CPrm* prm) const
{
    for (const Group& g : kGroups)
        for (int i = 0; i < g.count; ++i) {
            const auto* b = dynamic_cast<const QAbstractButton*>(GetDlgItem(g.choices[i].id));
            if (b && b->isChecked()) prm->*g.field = g.choices[i].value;
        }
}

BOOL RS232CDlg::OnCommand(UINT id)
{
    const int maker = static_cast<int>(id) - RS232CDLG_ID_SOKKIA + RS232C_MAKER_SOKKIA;
    if (maker >= RS232C_MAKER_SOKKIA && maker <= RS232C_MAKER_PENTAX) {
        // The port keeps its choice; with none, the first port becomes the choice.
        RS232CPrm scratch = m_Prm;
        scratch.m_Port = 1;
        GetButtons(&scratch);
        RS232CApplyMaker(&scratch, maker);
        SetButtons(scratch);
        return TRUE;
    }
    return VCadDialog::OnCommand(id);
}

void RS232CDlg::OnOK()
{
    GetButtons(&m_Prm);
    EndDialog(IDOK);
}

// Enter takes the settings only on the OK button; on any other control it moves the focus on.
BOOL RS232CDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
        if (focusWidget() == GetDlgItem(IDOK))
            OnOK();
        else
            focusNextChild();
        return TRUE;
    }
    return VCadDialog::PreTranslateMessage(msg);
}

int RS232CEditPrm(int direction, RS232CPrm* prm, CWnd* parent)
{
    RS232CDlg dlg(direction, *prm, parent);
    if (dlg.DoModal() != IDOK) return 0;
    *prm = dlg.GetPrm();
    return 1;
}

R232CCanDlg::R232CCanDlg(const CString& caption, std::function<void()> onStop)
    : VCadDialog(kStop, nullptr), m_Caption(caption), m_OnStop(std::move(onStop))
{}

BOOL R232CCanDlg::OnInitDialog()
{
    VCadDialog::OnInitDialog();
    VSetWindowText(this, m_Caption);
    return TRUE;
}

void R232CCanDlg::OnOK()
{
    if (m_Stop) return;
    if (VMessageBox(this, "強制終了してよろしいですか？", m_Caption, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDOK)
        return;
    m_Stop = 1;
    if (m_OnStop) m_OnStop();
}
