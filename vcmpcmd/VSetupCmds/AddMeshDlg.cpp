/*
 * Shows a modal dialog that edits a VCadMeshPrm and hands back which of two areas, paper or
 * rectangle, the user picked. SetMeshPrm copies a parameter set into the controls and GetMeshPrm
 * reads the controls back, so the controls and m_layers hold the working state while the dialog is
 * up. The caller's structure is read once at start and written only in Accept. Saving and opening
 * files go through a scratch structure and the same two methods. The two file functions at the end
 * need no dialog object and share one remembered folder.
 */
#include "AddMeshDlg.h"

#include "VCadAttrButtonTheme.h"
#include "VCmdCalcJknDlgUtil.h"
#include "VEdit.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

namespace {

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT;
constexpr DWORD kText = VDS_TABSTOP | VDS_BORDER;
// The position in this array is the layer slot: the same index selects the entry in m_layers,
// m_themes and the five-element layer lists of SetMeshPrm and GetMeshPrm. Reordering one of them
// alone would swap layers between buttons.
constexpr int kLayerIds[5] = {15012, 15013, 15014, 15015, 15016};
const char* const kFolderEntry = "ElmJknDlg";
const char* const kFolderName = "folder1";
const char* const kFilter = "メッシュパラメータ (*.msp)|*.msp||";

// Some ids are computed elsewhere and must stay consecutive: 19031 to 19033 and 19051 to 19053 are
// radio button base plus type value, and 19034 to 19044 are enabled as one range. Labels with
// VDLG_NOID are never enabled or disabled by this code; labels that follow a setting carry an id
// of their own.
const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::GroupBox, 4, 2, 150, 42, " 枠線 ", 0},
    {19026, VDlgKind::CheckBox, 10, 13, 40, 10, "内枠", VDS_TABSTOP},
    {19027, VDlgKind::CheckBox, 60, 13, 40, 10, "外枠", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 10, 28, 80, 8, "内枠と外枠の間の長さ", 0},
    {19029, VDlgKind::Custom, 92, 26, 40, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 135, 28, 15, 8, "ｍｍ", 0},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 46, 150, 100, " トンボ | 方眼 ", 0},
    {19031, VDlgKind::RadioButton, 10, 57, 35, 10, "なし", VDS_TABSTOP | VDS_GROUP},
    {19032, VDlgKind::RadioButton, 50, 57, 40, 10, "トンボ", 0},
    {19033, VDlgKind::RadioButton, 95, 57, 40, 10, "方眼", 0},
    {19034, VDlgKind::Static, 10, 72, 60, 8, "Ｘ方向の間隔", 0},
    {19036, VDlgKind::Custom, 80, 70, 50, 12, nullptr, kBox | VDS_GROUP},
    {19035, VDlgKind::Static, 10, 86, 60, 8, "Ｙ方向の間隔", 0},
    {19037, VDlgKind::Custom, 80, 84, 50, 12, nullptr, kBox},
    {19038, VDlgKind::Static, 10, 100, 60, 8, "Ｘ方向の分割数", 0},
    {19039, VDlgKind::Custom, 80, 98, 50, 12, nullptr, kBox},
    {19040, VDlgKind::Static, 10, 114, 60, 8, "Ｙ方向の分割数", 0},
    {19041, VDlgKind::Custom, 80, 112, 50, 12, nullptr, kBox},
    {19042, VDlgKind::Static, 10, 128, 60, 8, "トンボのサイズ", 0},
    {19043, VDlgKind::Custom, 80, 126, 50, 12, nullptr, kBox},
    {19044, VDlgKind::Static, 133, 128, 15, 8, "ｍｍ", 0},
    {VDLG_NOID, VDlgKind::GroupBox, 160, 2, 190, 210, " 座標値 ", 0},
    {19045, VDlgKind::CheckBox, 166, 13, 40, 10, "線分", VDS_TABSTOP},
    {19046, VDlgKind::CheckBox, 210, 13, 40, 10, "文字", VDS_TABSTOP},
    {19070, VDlgKind::CheckBox, 255, 13, 90, 10, "原点を基準に配置", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 166, 26, 178, 24, " 配置場所 ", 0},
    {19047, VDlgKind::CheckBox, 172, 36, 38, 10, "左側", VDS_TABSTOP},
    {19048, VDlgKind::CheckBox, 214, 36, 38, 10, "上側", VDS_TABSTOP},
    {19049, VDlgKind::CheckBox, 256, 36, 38, 10, "右側", VDS_TABSTOP},
    {19050, VDlgKind::CheckBox, 298, 36, 38, 10, "下側", VDS_TABSTOP},
    {19051, VDlgKind::RadioButton, 166, 55, 60, 10, "内枠から外枠", VDS_TABSTOP | VDS_GROUP},
    {19052, VDlgKind::RadioButton, 230, 55, 50, 10, "ひげ外側", 0},
    {19053, VDlgKind::RadioButton, 285, 55, 50, 10, "ひげ内側", 0},
    {19054, VDlgKind::Static, 166, 72, 60, 8, "ひげの長さ", 0},
    {19056, VDlgKind::Custom, 240, 70, 50, 12, nullptr, kBox | VDS_GROUP},
    {19055, VDlgKind::Static, 293, 72, 15, 8, "ｍｍ", 0},
    {VDLG_NOID, VDlgKind::Static, 166, 88, 60, 8, "文字の高さ", 0},
    {19059, VDlgKind::Custom, 240, 86, 50, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 293, 88, 15, 8, "ｍｍ", 0},
    {VDLG_NOID, VDlgKind::Static, 166, 104, 60, 8, "桁数", 0},
    {19060, VDlgKind::ComboBox, 240, 102, 50, 80, nullptr, VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 166, 120, 60, 8, "Ｘ先頭文字", 0},
    {19063, VDlgKind::Edit, 240, 118, 50, 12, nullptr, kText},
    {VDLG_NOID, VDlgKind::Static, 166, 136, 60, 8, "Ｙ先頭文字", 0},
    {19065, VDlgKind::Edit, 240, 134, 50, 12, nullptr, kText},
    {VDLG_NOID, VDlgKind::Static, 166, 152, 60, 8, "接続文字", 0},
    {19067, VDlgKind::Edit, 240, 150, 50, 12, nullptr, kText},
    {VDLG_NOID, VDlgKind::Static, 166, 168, 60, 8, "縮尺 1/", 0},
    {19069, VDlgKind::Custom, 240, 166, 50, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 166, 184, 70, 8, "文字配置モード", 0},
    {19077, VDlgKind::ComboBox, 240, 182, 60, 80, nullptr, VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 148, 150, 92, " レイヤ ", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 160, 99, 8, "内枠", 0},
    {15012, VDlgKind::Button, 110, 158, 40, 12, "", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 10, 176, 99, 8, "外枠", 0},
    {15013, VDlgKind::Button, 110, 174, 40, 12, "", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 10, 192, 99, 8, "その他", 0},
    {15014, VDlgKind::Button, 110, 190, 40, 12, "", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 10, 208, 99, 8, "基準トンボ｜基準方眼｜ひげ", 0},
    {15015, VDlgKind::Button, 110, 206, 40, 12, "", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 10, 224, 99, 8, "分割トンボ｜分割方眼", 0},
    {15016, VDlgKind::Button, 110, 222, 40, 12, "", VDS_TABSTOP},
    {ADDMESH_BTN_PAPER, VDlgKind::Button, 160, 222, 50, 14, "用紙領域", VDS_TABSTOP},
    {ADDMESH_BTN_RECT, VDlgKind::Button, 214, 222, 50, 14, "四角形領域", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 268, 222, 50, 14, "キャンセル", VDS_TABSTOP},
    {ADDMESH_BTN_OPEN, VDlgKind::Button, 300, 190, 22, 14, "開く", VDS_TABSTOP},
    {ADDMESH_BTN_SAVE, VDlgKind::Button, 324, 190, 22, 14, "保存", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(354, 242, "メッシュ設定", "MS Shell Dlg", 8, 0, kItems);

// Ties a check box to the flag bit it shows, so that loading and storing run over the same table
// and cannot disagree.
struct Bit {
    int id;
    BYTE bit;
};
const Bit kWakuBits[] = {{19026, 0x01}, {19027, 0x02}};
// Bit 0x08 has no check box here, which is why GetMeshPrm carries it over separately. A new entry
// using that bit would need the mask there changed too.
const Bit kZahyoBits[] = {{19045, 0x01}, {19046, 0x02}, {19070, 0x04}, {19047, 0x10},
                          {19048, 0x20}, {19049, 0x40}, {19050, 0x80}};

} // namespace

// Both pointers are kept, not copied, so the attributes and the parameter set must outlive the
// dialog. The controls are filled later, in OnInitDialog.
AddMeshDlg::AddMeshDlg(const VGdbAttr* attr, VCadMeshPrm* prm, CWnd* parent)
    : VSetupDlg(kTemplate, parent, 0), m_attr(attr), m_prm(prm)
{}

// Defined here, where the header of VCadAttrButtonTheme is included, so that the themes owned by
// m_themes are destroyed with their complete type.
AddMeshDlg::~AddMeshDlg() = default;

BOOL AddMeshDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{ADDMESH_BTN_PAPER, "用紙領域を処理します"},
          {ADDMESH_BTN_RECT, "四角形領域を処理します"},
          {ADDMESH_BTN_SAVE, "パラメータを保存します"},
          {ADDMESH_BTN_OPEN, "パラメータを読み込みます"}});
    const double big = 10000000000.0;
    Edit(19029)->SetInitDouble(-big, big, 3, -1);
    Edit(19036)->SetInitDouble(-big, big, 3, -1);
    Edit(19037)->SetInitDouble(-big, big, 3, -1);
    Edit(19039)->SetInitInt(0, 10000);
    Edit(19041)->SetInitInt(0, 10000);
    Edit(19043)->SetInitDouble(0.0, big, 2, -1);
    Edit(19056)->SetInitDouble(0.0, big, 2, -1);
    // Text height and scale start at 0.01 and 0.001, not at zero like the lengths above.
    Edit(19059)->SetInitDouble(0.01, big, 2, -1);
    Edit(19069)->SetInitDouble(0.001, big, 3, -1);
    // The lists must be filled before SetMeshPrm runs, because choosing an index in an empty
    // QComboBox selects nothing. The entry index is itself the stored value, so the order of the
    // strings matters.
    if (QComboBox* c = Combo(19060))
        for (const char* s : {"0桁", "1桁", "2桁", "3桁", "4桁"}) c->addItem(VToQString(s));
    if (QComboBox* c = Combo(19077))
        for (const char* s : {"タイプＡ", "タイプＢ"}) c->addItem(VToQString(s));
    for (int i = 0; i < 5; ++i) {
        // Each theme gets the address of its slot in m_layers, not a value. SetMeshPrm can
        // therefore change the slot afterwards and only has to repaint the button.
        m_themes[i] = std::make_unique<VCadAttrButtonTheme>(m_attr, 4, &m_layers[i]);
        if (QAbstractButton* b = Check(kLayerIds[i])) m_themes[i]->Attach(b);
    }
    SetMeshPrm(*m_prm);
    return TRUE;
}

// Changes only the controls and m_layers, never m_prm, so a loaded file can still be dropped by
// cancelling.
void AddMeshDlg::SetMeshPrm(const VCadMeshPrm& p)
{
    for (const Bit& b : kWakuBits) SetChecked(b.id, (p.Waku_Flag & b.bit) ? 1 : 0);
    for (const Bit& b : kZahyoBits) SetChecked(b.id, (p.Zahyo_Flag & b.bit) ? 1 : 0);
    Edit(19029)->SetDouble(p.Waku_D);
    // The type is the offset from the first radio button: type 2 checks 19033 and clears 19031 and
    // 19032. A value above 2 leaves all three clear.
    for (int i = 0; i < 3; ++i) SetChecked(19031 + i, p.TBHG_Type == i ? 1 : 0);
    Edit(19036)->SetDouble(p.TBHG_Dx);
    Edit(19037)->SetDouble(p.TBHG_Dy);
    Edit(19039)->SetInt(p.TBHG_DxBNum);
    Edit(19041)->SetInt(p.TBHG_DyBNum);
    Edit(19043)->SetDouble(p.TBHG_TonboS);
    for (int i = 0; i < 3; ++i) SetChecked(19051 + i, p.Zahyo_LType == i ? 1 : 0);
    Edit(19056)->SetDouble(p.Zahyo_HigeS);
    Edit(19059)->SetDouble(p.Zahyo_StrS);
    // A digit count outside 0 to 4 falls back to the first entry, so 7 is shown as 0.
    if (QComboBox* c = Combo(19060)) c->setCurrentIndex(p.Zahyo_Keta >= 0 && p.Zahyo_Keta <= 4 ? p.Zahyo_Keta : 0);
    if (QComboBox* c = Combo(19077)) c->setCurrentIndex(p.Zahyo_HType == 1 ? 1 : 0);
    const std::pair<int, const CString*> texts[] = {
        {19063, &p.Zahyo_DxTStr}, {19065, &p.Zahyo_DyTStr}, {19067, &p.Zahyo_BStr}};
    for (const auto& [id, s] : texts)
        if (auto* e = dynamic_cast<QLineEdit*>(GetDlgItem(id))) e->setText(VToQString(*s));
    Edit(19069)->SetDouble(p.Zahyo_Scale);
    const BYTE layers[5] = {p.Layer_InWaku, p.Layer_OutWaku, p.Layer_Other, p.Layer_Tonbo1, p.Layer_Tonbo2};
    for (int i = 0; i < 5; ++i) {
        m_layers[i] = layers[i];
        if (QWidget* b = GetDlgItem(kLayerIds[i])) b->update();
    }
    // These two read the radio buttons, so they must come after the checks set above.
    EnableTonboCtrls();
    EnableHige();
}

// Updates p in place. What the dialog cannot show keeps the value p had on entry, so the result
// depends on what the caller passes in.
void AddMeshDlg::GetMeshPrm(VCadMeshPrm* p)
{
    // Only the two frame bits are rebuilt. With 0x85 on entry and just the outer frame checked,
    // 0x84 is kept and 0x02 added, giving 0x86.
    BYTE waku = p->Waku_Flag & static_cast<BYTE>(~0x03);
    for (const Bit& b : kWakuBits)
        if (IsChecked(b.id)) waku |= b.bit;
    p->Waku_Flag = waku;
    BYTE zahyo = p->Zahyo_Flag & 0x08;
    for (const Bit& b : kZahyoBits)
        if (IsChecked(b.id)) zahyo |= b.bit;
    p->Zahyo_Flag = zahyo;
    p->Waku_D = Edit(19029)->GetDouble();
    // With no button checked the loop assigns nothing and the earlier type stays.
    for (int i = 0; i < 3; ++i)
        if (IsChecked(19031 + i)) p->TBHG_Type = static_cast<BYTE>(i);
    p->TBHG_Dx = Edit(19036)->GetDouble();
    p->TBHG_Dy = Edit(19037)->GetDouble();
    p->TBHG_DxBNum = Edit(19039)->GetInt();
    p->TBHG_DyBNum = Edit(19041)->GetInt();
    p->TBHG_TonboS = Edit(19043)->GetDouble();
    for (int i = 0; i < 3; ++i)
        if (IsChecked(19051 + i)) p->Zahyo_LType = static_cast<BYTE>(i);
    p->Zahyo_HigeS = Edit(19056)->GetDouble();
    p->Zahyo_StrS = Edit(19059)->GetDouble();
    // QComboBox reports -1 when nothing is selected; that is stored as 0.
    if (QComboBox* c = Combo(19060)) p->Zahyo_Keta = c->currentIndex() < 0 ? 0 : c->currentIndex();
    if (QComboBox* c = Combo(19077)) p->Zahyo_HType = c->currentIndex() == 1 ? 1 : 0;
    CString* texts[3] = {&p->Zahyo_DxTStr, &p->Zahyo_DyTStr, &p->Zahyo_BStr};
    const int ids[3] = {19063, 19065, 19067};
    for (int i = 0; i < 3; ++i)
        if (auto* e = dynamic_cast<QLineEdit*>(GetDlgItem(ids[i]))) *texts[i] = VFromQString(e->text());
    p->Zahyo_Scale = Edit(19069)->GetDouble();
    BYTE* layers[5] = {&p->Layer_InWaku, &p->Layer_OutWaku, &p->Layer_Other, &p->Layer_Tonbo1, &p->Layer_Tonbo2};
    for (int i = 0; i < 5; ++i) *layers[i] = static_cast<BYTE>(m_layers[i]);
}

void AddMeshDlg::EnableTonboCtrls()
{
    const bool none = IsChecked(19031) != 0;
    const bool grid = IsChecked(19033) != 0;
    // With no marks chosen the whole range is disabled. With the grid chosen only 19042 to 19044,
    // the mark size with its label and unit, are disabled: 19041 stays enabled, 19042 does not.
    for (int id = 19034; id <= 19044; ++id) Enable(id, !none && !(grid && id >= 19042));
}

void AddMeshDlg::EnableHige()
{
    // The whisker length has no use for the first line type, so its label, field and unit follow
    // the other two.
    const bool on = !IsChecked(19051);
    for (int id : {19054, 19056, 19055}) Enable(id, on);
}

// The one place where the caller's parameters are written. It returns true without checking
// anything.
bool AddMeshDlg::Accept()
{
    GetMeshPrm(m_prm);
    return true;
}

BOOL AddMeshDlg::OnCommand(UINT id)
{
    switch (id) {
    // Each area button ends the dialog with its own code, which RunAddMeshDlg passes on as the
    // result.
    case ADDMESH_BTN_PAPER: EndWith(ADDMESH_PAPER); return TRUE;
    case ADDMESH_BTN_RECT: EndWith(ADDMESH_RECT); return TRUE;
    case ADDMESH_BTN_SAVE: {
        // The current input is collected in a scratch structure, so saving to a file does not
        // commit it to m_prm.
        VCadMeshPrm scratch;
        GetMeshPrm(&scratch);
        SaveMeshPrmFile(&scratch, this);
        return TRUE;
    }
    case ADDMESH_BTN_OPEN: {
        VCadMeshPrm scratch;
        // A cancelled or failed load skips SetMeshPrm, so the user's input stays as it was.
        if (LoadMeshPrmFile(&scratch, this)) SetMeshPrm(scratch);
        return TRUE;
    }
    case 19031:
    case 19032:
    case 19033: EnableTonboCtrls(); return TRUE;
    case 19051:
    case 19052:
    case 19053: EnableHige(); return TRUE;
    default: break;
    }
    // The layer buttons are found by search because their index is needed to pick the matching
    // m_layers slot. Ids that match none go on to the base class.
    for (int i = 0; i < 5; ++i)
        if (static_cast<int>(id) == kLayerIds[i]) {
            VCmdCalcJknPickAttr(Check(kLayerIds[i]), 4, m_attr, &m_layers[i]);
            return TRUE;
        }
    return VSetupDlg::OnCommand(id);
}

int RunAddMeshDlg(const VGdbAttr* attr, VCadMeshPrm* prm, CWnd* parent)
{
    AddMeshDlg dlg(attr, prm, parent);
    // Every way out other than IDOK gives ADDMESH_CANCEL, so the caller has a single value to test
    // for it.
    return dlg.DoModal() == IDOK ? dlg.GetResult() : ADDMESH_CANCEL;
}

// Returns 1 only after the file is written. Cancelling the file choice and a failed write both
// give 0, but only the failure shows a message.
int SaveMeshPrmFile(const VCadMeshPrm* prm, CWnd* parent)
{
    CString path;
    if (!VCmdCalcJknChooseFile(parent, 0, VCmdCalcJknGetFolder(kFolderEntry, kFolderName), "msp", kFilter, &path))
        return 0;
    path = VCadMeshPrmFileName(path);
    VCmdCalcJknClearError();
    if (!VCadMeshPrmWritePath(path, prm)) {
        VCmdCalcJknFileError(parent, "メッシュパラメータを保存", "書き込みに失敗しました。");
        return 0;
    }
    // The folder is remembered only after success, so a path that could not be written does not
    // become the next starting folder.
    VCmdCalcJknSetFolder(kFolderEntry, kFolderName, path);
    return 1;
}

// Mirrors SaveMeshPrmFile with the same folder entry, so a save also sets where the next open
// starts. Use prm only when the result is 1.
int LoadMeshPrmFile(VCadMeshPrm* prm, CWnd* parent)
{
    CString path;
    if (!VCmdCalcJknChooseFile(parent, 1, VCmdCalcJknGetFolder(kFolderEntry, kFolderName), "msp", kFilter, &path))
        return 0;
    path = VCadMeshPrmFileName(path);
    VCmdCalcJknClearError();
    if (!VCadMeshPrmReadPath(path, prm)) {
        VCmdCalcJknFileError(parent, "メッシュパラメータを開く", "読み込みに失敗しました。");
        return 0;
    }
    VCmdCalcJknSetFolder(kFolderEntry, kFolderName, path);
    return 1;
}
