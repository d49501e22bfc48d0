/*
 * Stores the settings of two photograph-placing commands and runs the dialogs that edit them. A
 * RunDialog call copies the settings, hands the dialog pointers into that copy, and assigns it
 * back when the dialog ends with a choice. The correction switch and file path are written to the
 * copy as the user changes them, while the other controls are read by Take just before the dialog
 * closes. The choice itself travels through the file-wide g_choice, because folder and files both
 * end with IDOK. RunDialog neither loads nor saves, so callers do that around it.
 */
#include "AutoPosDlg.h"

#include "VCadOps.h"
#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kBorder = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;
const char* const kNoFile = "選択されていません！";

// The reference height row and the scale row occupy the same position; the hidden style on the
// first leaves the scale visible. The folder button's id is 1, the value of IDOK, so it is the
// dialog's OK button.
const VDlgItem kTrackItems[] = {
    {AUTOPOSDLG_HOSEI, VDlgKind::CheckBox, 7, 7, 70, 10, "歪補正をする", VDS_TABSTOP},
    {AUTOPOSDLG_FILE, VDlgKind::Button, 80, 5, 110, 14, "補正ファイル選択", VDS_TABSTOP},
    {AUTOPOSDLG_ANGSW, VDlgKind::CheckBox, 7, 25, 90, 10, "方向角を指定する", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 100, 26, 30, 8, "方向角", 0},
    {AUTOPOSDLG_ANG, VDlgKind::Custom, 130, 24, 60, 12, nullptr, kBorder},
    {AUTOPOSDLG_MODE, VDlgKind::ComboBox, 7, 42, 183, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 7, 62, 40, 8, "基準標高", VDS_HIDDEN},
    {AUTOPOSDLG_REFHEIGHT, VDlgKind::Custom, 50, 60, 60, 12, nullptr, kBorder | VDS_HIDDEN | VDS_DISABLED},
    {VDLG_NOID, VDlgKind::Static, 7, 62, 40, 8, "倍率", 0},
    {AUTOPOSDLG_SCL, VDlgKind::Custom, 50, 60, 60, 12, nullptr, kBorder},
    {AUTOPOSDLG_POLY, VDlgKind::CheckBox, 7, 78, 150, 10, "追尾情報を連続線で配置する", VDS_TABSTOP},
    {AUTOPOSDLG_FOLDER, VDlgKind::Button, 7, 94, 58, 14, "フォルダ選択", VDS_TABSTOP | VDS_DEFAULT},
    {AUTOPOSDLG_FILES, VDlgKind::Button, 70, 94, 58, 14, "ファイル選択", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 133, 94, 58, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTrackTemplate = VMakeDlgTemplate(198, 114, "画像(追尾)", "MS Shell Dlg", 8, 0, kTrackItems);

// Ids are unique within one template, not across both: 21058 is the angle check box in the
// tracking dialog and the height box here. Handling for it therefore belongs in the derived class,
// not in AutoPosDlgBase.
const VDlgItem kGridItems[] = {
    {AUTOPOSDLG_HOSEI, VDlgKind::CheckBox, 7, 7, 70, 10, "歪補正をする", VDS_TABSTOP},
    {AUTOPOSDLG_FILE, VDlgKind::Button, 80, 5, 110, 14, "補正ファイル選択", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 7, 27, 40, 8, "縦サイズ", 0},
    {AUTOPOSDLG2_HSIZE, VDlgKind::Custom, 50, 25, 60, 12, nullptr, kBorder},
    {VDLG_NOID, VDlgKind::Static, 114, 27, 14, 8, "mm", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 43, 40, 8, "離れ", 0},
    {AUTOPOSDLG2_MARSIZE, VDlgKind::Custom, 50, 41, 60, 12, nullptr, kBorder},
    {VDLG_NOID, VDlgKind::Static, 114, 43, 14, 8, "mm", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 59, 40, 8, "縦数", 0},
    {AUTOPOSDLG2_HCNT, VDlgKind::Custom, 50, 57, 60, 12, nullptr, kBorder},
    {AUTOPOSDLG_FOLDER, VDlgKind::Button, 7, 76, 58, 14, "フォルダ選択", VDS_TABSTOP | VDS_DEFAULT},
    {AUTOPOSDLG_FILES, VDlgKind::Button, 70, 76, 58, 14, "ファイル選択", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 133, 76, 58, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kGridTemplate = VMakeDlgTemplate(198, 96, "画像整列配置", "MS Shell Dlg", 8, 0, kGridItems);

// The position in this list is the stored AutoMode, so the order must follow AUTOPOS_MODE_A to
// AUTOPOS_MODE_D; index 2 is Ｃ.
const char* const kModes[] = {"Ａ(次の点を方向とする)", "Ｂ(前の点を方向とする)",
                              "Ｃ(前の方向と次の方向の差が３０度以上で出発点とする)", "Ｄ(２組のみで方向を決める)"};

// Gives null when the control is missing or is not a VEdit, so callers test the result before
// using it.
VEdit* Box(const VCadDlgBase* dlg, int id) { return dynamic_cast<VEdit*>(dlg->GetDlgItem(id)); }

// When the read fails, the caller's value stays as it was. There is no range check: a stored
// 4294967295 arrives as -1, so a value used as an index or a count needs its own test afterwards.
void LoadInt(const char* entry, const char* name, int* value)
{
    DWORD v = 0;
    if (VSysGetUserReg("ALVANECAD", entry, name, &v)) *value = static_cast<int>(v);
}

void LoadDouble(const char* entry, const char* name, double* value, double lo, double hi)
{
    double v = 0;
    // The finite test and both limits must hold before the value is replaced, so a stored NaN,
    // infinity or out-of-range number leaves the previous one in place.
    if (VSysGetUserReg("ALVANECAD", entry, name, &v, sizeof(v)) && std::isfinite(v) && v >= lo && v <= hi) *value = v;
}

// The choice the dialog ended with; its end code alone cannot tell "ファイル選択" (2) from cancel.
int g_choice = AUTOPOS_CANCEL;

} // namespace

void AutoPosSetting::Load()
{
    LoadInt("CMDAUTOPOS", "AutoMode", &AutoMode);
    // LoadInt has already overwritten the default by now, so a bad mode, such as 7, is put back to
    // C explicitly.
    if (AutoMode < AUTOPOS_MODE_A || AutoMode > AUTOPOS_MODE_D) AutoMode = AUTOPOS_MODE_C;
    LoadInt("CMDAUTOPOS", "IsHHoseiSW", &IsHHoseiSW);
    VSysGetUserReg("ALVANECAD", "CMDAUTOPOS", "FilePath", &FilePath);
    LoadDouble("CMDAUTOPOS", "Scl", &Scl, 0.001, 10000000.0);
    LoadInt("CMDAUTOPOS", "PolySW", &PolySW);
    LoadInt("CMDAUTOPOS", "AngSW", &AngSW);
    LoadDouble("CMDAUTOPOS", "Ang", &Ang, -1e6, 1e6);
}

void AutoPosSetting::Save() const
{
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "AutoMode", static_cast<DWORD>(AutoMode));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "IsHHoseiSW", static_cast<DWORD>(IsHHoseiSW));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "FilePath", FilePath);
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "Scl", &Scl, sizeof(double));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "PolySW", static_cast<DWORD>(PolySW));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "AngSW", static_cast<DWORD>(AngSW));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS", "Ang", &Ang, sizeof(double));
}

int AutoPosSetting::RunDialog(CWnd* parent)
{
    // Declared before the dialog because the dialog keeps pointers into it and must be destroyed
    // first. On cancel the copy is dropped, and with it any switch or file change already written
    // there.
    AutoPosSetting copy = *this;
    VSetInstance module(VCadOpsGetInstance());
    AutoPosDlg dlg(&copy, parent);
    // Both dialogs share this variable, so it is reset before each run; otherwise the answer of an
    // earlier dialog could still be there.
    g_choice = AUTOPOS_CANCEL;
    if (dlg.DoModal() != IDOK || g_choice == AUTOPOS_CANCEL) return AUTOPOS_CANCEL;
    *this = copy;
    return g_choice;
}

void AutoPos2Setting::Load()
{
    LoadInt("CMDAUTOPOS2", "IsHHoseiSW", &IsHHoseiSW);
    VSysGetUserReg("ALVANECAD", "CMDAUTOPOS2", "FilePath", &FilePath);
    LoadInt("CMDAUTOPOS2", "HCnt", &HCnt);
    // A bad count goes back to 5 and is not pulled to the nearest limit: a stored 250 loads as 5,
    // whereas Take would turn 250 into 100.
    if (HCnt < 1 || HCnt > 100) HCnt = 5;
    LoadDouble("CMDAUTOPOS2", "HSize", &HSize, 0.1, 1000.0);
    LoadDouble("CMDAUTOPOS2", "MarSize", &MarSize, 0.1, 1000.0);
}

void AutoPos2Setting::Save() const
{
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS2", "IsHHoseiSW", static_cast<DWORD>(IsHHoseiSW));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS2", "FilePath", FilePath);
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS2", "HCnt", static_cast<DWORD>(HCnt));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS2", "HSize", &HSize, sizeof(double));
    VSysSetUserReg("ALVANECAD", "CMDAUTOPOS2", "MarSize", &MarSize, sizeof(double));
}

int AutoPos2Setting::RunDialog(CWnd* parent)
{
    AutoPos2Setting copy = *this;
    VSetInstance module(VCadOpsGetInstance());
    AutoPosDlg2 dlg(&copy, parent);
    g_choice = AUTOPOS_CANCEL;
    if (dlg.DoModal() != IDOK || g_choice == AUTOPOS_CANCEL) return AUTOPOS_CANCEL;
    *this = copy;
    return g_choice;
}

// ---- shared

AutoPosDlgBase::AutoPosDlgBase(const VDlgTemplate& t, int* hosei, CString* file, CWnd* parent)
    : VCadDlgBase(t, parent), m_hosei(hosei), m_file(file)
{}

// Every Custom item in the two templates is a number or angle box, so one VEdit serves them all,
// and Box relies on that type.
QWidget* AutoPosDlgBase::CreateCustomControl(const VDlgItem& item, QWidget* parent) { return new VEdit(parent); }

BOOL AutoPosDlgBase::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    SetButtonChecked(AUTOPOSDLG_HOSEI, *m_hosei != 0);
    ShowFile();
    const std::pair<int, const char*> tips[] = {
        {AUTOPOSDLG_FOLDER, "フォルダ選択をします"},
        {AUTOPOSDLG_FILES, "ファイル選択をします"},
        {IDCANCEL, "キャンセルをします"},
    };
    for (const auto& [id, text] : tips)
        if (QWidget* w = GetDlgItem(id)) w->setToolTip(VToQString(CString(text)));
    return TRUE;
}

// Brings the file button in line with the copy: its text shows the chosen file or the kNoFile
// notice, and it can be pressed only while correction is on. Call it after changing either value.
void AutoPosDlgBase::ShowFile()
{
    QAbstractButton* b = GetDlgButton(AUTOPOSDLG_FILE);
    if (!b) return;
    b->setText(VToQString(m_file->IsEmpty() ? CString(kNoFile) : VFileGetPathFromFileName(*m_file)));
    b->setEnabled(*m_hosei != 0);
}

void AutoPosDlgBase::ChooseFile()
{
    VFileChooserRequest req;
    req.parent = this;
    req.open = 1;
    req.defExt = "xml";
    // Expands to "xml (*.xml)|*.xml||", the label and pattern pair followed by the closing bars.
    req.filter.Format("xml (*.%s)|*.%s||", "xml", "xml");
    req.initialFolder = VFileGetPathFromPathName(*m_file);
    req.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    CString chosen;
    // A cancelled chooser leaves the earlier path and the button text unchanged.
    if (!VFileChooser(req, &chosen)) return;
    *m_file = chosen;
    ShowFile();
}

void AutoPosDlgBase::Finish(int result)
{
    // The controls are read while the dialog is still open, and before EndDialog lets RunDialog
    // copy the settings back.
    Take();
    g_choice = result;
    EndDialog(IDOK);
}

BOOL AutoPosDlgBase::OnCommand(UINT id)
{
    // The folder button has no case here; AUTOPOS_BY_FOLDER is set in OnOK.
    switch (id) {
    case AUTOPOSDLG_HOSEI:
        *m_hosei = IsButtonChecked(AUTOPOSDLG_HOSEI) ? 1 : 0;
        ShowFile();
        return TRUE;
    case AUTOPOSDLG_FILE: ChooseFile(); return TRUE;
    case AUTOPOSDLG_FILES: Finish(AUTOPOS_BY_FILES); return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

// Enter chooses a folder only from the folder button; elsewhere it moves on.
void AutoPosDlgBase::OnOK()
{
    if (IsOkFocused())
        Finish(AUTOPOS_BY_FOLDER);
    else
        focusNextChild();
}

// ---- tracking read

AutoPosDlg::AutoPosDlg(AutoPosSetting* s, CWnd* parent)
    : AutoPosDlgBase(kTrackTemplate, &s->IsHHoseiSW, &s->FilePath, parent), m_s(s)
{}

BOOL AutoPosDlg::OnInitDialog()
{
    AutoPosDlgBase::OnInitDialog();
    if (auto* mode = dynamic_cast<QComboBox*>(GetDlgItem(AUTOPOSDLG_MODE))) {
        for (const char* m : kModes) mode->addItem(VToQString(CString(m)));
        // The clamp keeps the index inside the four entries even if the caller set AutoMode
        // without going through Load.
        mode->setCurrentIndex(std::clamp(m_s->AutoMode, 0, 3));
    }
    if (VEdit* e = Box(this, AUTOPOSDLG_ANG)) {
        e->SetInitAngle(4, -1);
        e->SetAngle(m_s->Ang);
    }
    if (VEdit* e = Box(this, AUTOPOSDLG_REFHEIGHT)) {
        e->SetInitDouble(-10000000.0, 10000000.0, 3, -1);
        e->SetDouble(m_s->refHeight);
    }
    if (VEdit* e = Box(this, AUTOPOSDLG_SCL)) {
        // The same limits stand in Load and Take. Widening them here and in Take alone would let a
        // scale be saved that Load then refuses, leaving the default 1.0.
        e->SetInitDouble(0.001, 10000000.0, 3, -1);
        e->SetDouble(m_s->Scl);
    }
    SetButtonChecked(AUTOPOSDLG_ANGSW, m_s->AngSW != 0);
    SetButtonChecked(AUTOPOSDLG_POLY, m_s->PolySW != 0);
    // Must follow the setting of the angle check box, since it reads the state from the box and
    // not from the settings.
    EnableAngle();
    return TRUE;
}

// A fixed angle and a direction mode exclude each other: checking the box enables the angle and
// disables the mode list. Take still stores both, so the disabled one keeps its value for later.
void AutoPosDlg::EnableAngle()
{
    const bool fixed = IsButtonChecked(AUTOPOSDLG_ANGSW);
    if (QWidget* w = GetDlgItem(AUTOPOSDLG_MODE)) w->setEnabled(!fixed);
    if (QWidget* w = GetDlgItem(AUTOPOSDLG_ANG)) w->setEnabled(fixed);
}

BOOL AutoPosDlg::OnCommand(UINT id)
{
    if (id == AUTOPOSDLG_ANGSW) {
        EnableAngle();
        return TRUE;
    }
    return AutoPosDlgBase::OnCommand(id);
}

void AutoPosDlg::Take()
{
    if (auto* mode = dynamic_cast<QComboBox*>(GetDlgItem(AUTOPOSDLG_MODE)))
        m_s->AutoMode = std::clamp(mode->currentIndex(), 0, 3);
    m_s->AngSW = IsButtonChecked(AUTOPOSDLG_ANGSW) ? 1 : 0;
    m_s->PolySW = IsButtonChecked(AUTOPOSDLG_POLY) ? 1 : 0;
    if (VEdit* e = Box(this, AUTOPOSDLG_ANG)) m_s->Ang = e->GetAngle();
    if (VEdit* e = Box(this, AUTOPOSDLG_SCL)) m_s->Scl = std::clamp(e->GetDouble(), 0.001, 10000000.0);
}

// ---- aligned placement

AutoPosDlg2::AutoPosDlg2(AutoPos2Setting* s, CWnd* parent)
    : AutoPosDlgBase(kGridTemplate, &s->IsHHoseiSW, &s->FilePath, parent), m_s(s)
{}

BOOL AutoPosDlg2::OnInitDialog()
{
    AutoPosDlgBase::OnInitDialog();
    // The first element spells out the pair type, which lets the second be written as bare braces.
    // Both sizes share the 0.1 to 1000 range that Load and Take also apply.
    for (auto [id, v] : {std::pair<int, double>{AUTOPOSDLG2_HSIZE, m_s->HSize}, {AUTOPOSDLG2_MARSIZE, m_s->MarSize}})
        if (VEdit* e = Box(this, id)) {
            e->SetInitDouble(0.1, 1000.0, 3, -1);
            e->SetDouble(v);
        }
    if (VEdit* e = Box(this, AUTOPOSDLG2_HCNT)) {
        e->SetInitInt(1, 100);
        e->SetInt(m_s->HCnt);
    }
    return TRUE;
}

// Clamps what was typed to the ranges Load accepts, so a saved value is not rejected next time; a
// height of 0 becomes 0.1.
void AutoPosDlg2::Take()
{
    if (VEdit* e = Box(this, AUTOPOSDLG2_HSIZE)) m_s->HSize = std::clamp(e->GetDouble(), 0.1, 1000.0);
    if (VEdit* e = Box(this, AUTOPOSDLG2_MARSIZE)) m_s->MarSize = std::clamp(e->GetDouble(), 0.1, 1000.0);
    if (VEdit* e = Box(this, AUTOPOSDLG2_HCNT)) m_s->HCnt = std::clamp(e->GetInt(), 1, 100);
}

CString VImgBrowseFolder(CWnd* owner, const CString& title, const CString& initial)
{
    CString folder;
    // On failure a fresh empty string is returned, so nothing the chooser may have left in folder
    // reaches the caller.
    return VFolderChooser(owner, title, initial, &folder) ? folder : CString();
}
