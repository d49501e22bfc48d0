/*
 * Holds four modal settings dialogs, for display, environment, rounding and geodetic system, with
 * the colour button and file box they use. Each dialog is described by a constant template; its
 * Custom entries are built by CreateCustomControl, and OnInitDialog then fills the controls from
 * the caller's settings. The first three write back only in OnOK, so leaving them otherwise
 * changes nothing. The geodetic dialog differs: its boxes write into the caller's values as soon
 * as each edit is finished. Control numbers hold within one template only, since several are used
 * again in another for something else.
 */
#include "VCadSettingDlg.h"

#include "VCadDraw.h"
#include "VCadJkn.h"
#include "VCadRnd.h"
#include "VChooser.h"
#include "VComboBox.h"
#include "VCoveRound.h"
#include "VDms.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;

// COLORREF has red in the low byte, so 0xFF0000 comes out as blue.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QCheckBox* Check(QWidget* dlg, int id) { return VGetDlgItemAs<QCheckBox>(dlg, id); }
QComboBox* Combo(QWidget* dlg, int id) { return VGetDlgItemAs<QComboBox>(dlg, id); }
VCadColorButton* ColourButton(QWidget* dlg, int id) { return VGetDlgItemAs<VCadColorButton>(dlg, id); }

// A control that is not in the dialog is passed over.
void SetCheck(QWidget* dlg, int id, bool on)
{
    if (QCheckBox* c = Check(dlg, id)) c->setChecked(on);
}
// A missing box reads as not ticked.
bool IsChecked(QWidget* dlg, int id)
{
    QCheckBox* c = Check(dlg, id);
    return c && c->isChecked();
}

// A flag byte bit from or to a check box.
void BitToCheck(QWidget* dlg, int id, BYTE flags, BYTE bit) { SetCheck(dlg, id, (flags & bit) != 0); }
// Only the one bit changes: flags 0x41 with bit 0x40 and an empty box become 0x01. The other bits
// belong to other boxes or dialogs and have to survive.
void CheckToBit(QWidget* dlg, int id, BYTE* flags, BYTE bit)
{
    *flags = static_cast<BYTE>(IsChecked(dlg, id) ? (*flags | bit) : (*flags & ~bit));
}

// ---------------------------------------------------------------- templates

constexpr DWORD kTab = VDS_TABSTOP;

// Entries marked VDLG_NOID are never looked up. The three Custom entries must match the cases in
// SetDispDlg::CreateCustomControl, because OnInitDialog uses those buttons without a null test.
constexpr VDlgItem kDispItems[] = {
    {VDLG_NOID, VDlgKind::GroupBox, 7, 7, 186, 52, " 端点", 0},
    {1041, VDlgKind::CheckBox, 14, 19, 80, 10, "表示する", kTab},
    {VDLG_NOID, VDlgKind::Static, 14, 37, 22, 8, "始点", 0},
    {1036, VDlgKind::Custom, 36, 34, 24, 14, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 68, 37, 26, 8, "中間点", 0},
    {1037, VDlgKind::Custom, 96, 34, 24, 14, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 128, 37, 22, 8, "終点", 0},
    {1038, VDlgKind::Custom, 152, 34, 24, 14, nullptr, kTab},
    {1039, VDlgKind::CheckBox, 7, 66, 186, 10, "ペンと線種の画面表示をリアルにする", kTab},
    {1040, VDlgKind::CheckBox, 7, 80, 186, 10, "イメージ描画をスピードモードにする", kTab},
    {IDOK, VDlgKind::Button, 86, 98, 50, 14, "OK", kTab | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 143, 98, 50, 14, "キャンセル", kTab},
};
constexpr VDlgTemplate kDispTemplate = VMakeDlgTemplate(200, 119, "表示設定", "MS UI Gothic", 9, 0, kDispItems);

// The two radio buttons form one group: VDS_GROUP on 1035 opens it and the next entry with
// VDS_GROUP, the cursor box, closes it. An entry put between them would join the group.
constexpr VDlgItem kProcItems[] = {
    {VDLG_NOID, VDlgKind::GroupBox, 7, 7, 150, 40, " モニター", 0},
    {VDLG_NOID, VDlgKind::Static, 14, 20, 34, 8, "背景色", 0},
    {1029, VDlgKind::Custom, 52, 17, 30, 14, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 90, 20, 26, 8, "移動率", 0},
    {1041, VDlgKind::Edit, 118, 18, 24, 12, nullptr, kTab | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 144, 20, 10, 8, "％", 0},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 50, 150, 44, " ルーラー", 0},
    {1034, VDlgKind::CheckBox, 14, 62, 60, 10, "表示する", kTab},
    {VDLG_NOID, VDlgKind::Static, 90, 63, 12, 8, "色", 0},
    {1033, VDlgKind::Custom, 104, 60, 30, 14, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 14, 78, 24, 8, "単位", 0},
    {1035, VDlgKind::RadioButton, 40, 77, 40, 10, "用紙", kTab | VDS_GROUP},
    {1036, VDlgKind::RadioButton, 84, 77, 40, 10, "実寸", 0},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 97, 150, 72, " カーソル", VDS_GROUP},
    {1030, VDlgKind::CheckBox, 14, 109, 120, 10, "スナップ常時有効", kTab},
    {VDLG_NOID, VDlgKind::Static, 14, 124, 40, 8, "検索範囲", 0},
    {1031, VDlgKind::Edit, 60, 122, 30, 12, nullptr, kTab | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 94, 124, 20, 8, "ﾄﾞｯﾄ", 0},
    {VDLG_NOID, VDlgKind::Static, 14, 140, 90, 8, "SHIFT+ｶｰｿﾙでの固定角度", 0},
    {1032, VDlgKind::Edit, 106, 138, 30, 12, nullptr, kTab | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 138, 140, 10, 8, "°", 0},
    {1038, VDlgKind::CheckBox, 14, 154, 120, 10, "情報表示有効", kTab},
    {VDLG_NOID, VDlgKind::GroupBox, 163, 7, 270, 120, " その他 ", 0},
    {1039, VDlgKind::CheckBox, 170, 19, 256, 10, "起動ロゴを出さない。", kTab},
    {1040, VDlgKind::CheckBox, 170, 32, 256, 10, "タブレットモード", kTab},
    {1044, VDlgKind::CheckBox, 170, 45, 256, 10, "右ﾄﾞﾗｯｸﾞﾒﾆｭｰ常時表示する。", kTab},
    {1045, VDlgKind::CheckBox, 170, 58, 256, 10, "HTML出力にてイメージも出力する。", kTab},
    {1046, VDlgKind::CheckBox, 170, 71, 256, 10, "HTML出力にて確認表示する。", kTab},
    {1047, VDlgKind::CheckBox, 170, 84, 256, 10, "SIMAファイル読み込み時の区画を、座標面積計算データとして登録する。",
     kTab},
    {1048, VDlgKind::CheckBox, 170, 97, 256, 10, "SIMAファイル出力時に、座標面積計算を区画として出力する。", kTab},
    {1052, VDlgKind::CheckBox, 170, 110, 256, 10, "SIMAファイル読み込み時の点番を、点名として登録する。", kTab},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 174, 426, 44, " 新規作成時の条件ファイル", 0},
    {VDLG_NOID, VDlgKind::Static, 14, 188, 46, 8, "図形属性", 0},
    {1037, VDlgKind::Custom, 62, 186, 364, 13, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 14, 203, 46, 8, "計算図条件", 0},
    {1042, VDlgKind::Custom, 62, 201, 364, 13, nullptr, kTab},
    {IDOK, VDlgKind::Button, 326, 224, 50, 14, "OK", kTab | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 383, 224, 50, 14, "キャンセル", kTab},
};
constexpr VDlgTemplate kProcTemplate = VMakeDlgTemplate(440, 245, "環境設定", "MS UI Gothic", 9, 0, kProcItems);

// Rules 0 to 7: group title, places combo, mode combo.
struct RndRow {
    const char* title;
    int places;
    int mode;
};
// The position in this table is the index into the rounding rules, so the order must stay. The
// numbers cannot be computed from the index: 1042 is the angle notation combo, and the last rule
// therefore goes on at 1044.
constexpr RndRow kRndRows[8] = {{" その他 ", 1028, 1029}, {" 座標 ", 1030, 1031}, {" 距離 ", 1032, 1033},
                                {" 角度 ", 1034, 1035},   {" 面積 ", 1036, 1037}, {" 倍面積 ", 1038, 1039},
                                {" 標高 ", 1040, 1041},   {" 地籍 ", 1044, 1045}};

// The combos take their numbers from kRndRows, the same table OnInitDialog and OnOK go through, so
// template and code cannot drift apart.
constexpr VDlgItem kRndItems[] = {
    {VDLG_NOID, VDlgKind::GroupBox, 7, 7, 122, 32, kRndRows[0].title, 0},
    {kRndRows[0].places, VDlgKind::ComboBox, 13, 19, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[0].mode, VDlgKind::ComboBox, 69, 19, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 135, 7, 122, 32, kRndRows[1].title, 0},
    {kRndRows[1].places, VDlgKind::ComboBox, 141, 19, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[1].mode, VDlgKind::ComboBox, 197, 19, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 42, 122, 32, kRndRows[2].title, 0},
    {kRndRows[2].places, VDlgKind::ComboBox, 13, 54, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[2].mode, VDlgKind::ComboBox, 69, 54, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 135, 42, 122, 48, kRndRows[3].title, 0},
    {kRndRows[3].places, VDlgKind::ComboBox, 141, 54, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[3].mode, VDlgKind::ComboBox, 197, 54, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {1042, VDlgKind::ComboBox, 141, 70, 110, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 77, 122, 32, kRndRows[4].title, 0},
    {kRndRows[4].places, VDlgKind::ComboBox, 13, 89, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[4].mode, VDlgKind::ComboBox, 69, 89, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 135, 93, 122, 32, kRndRows[5].title, 0},
    {kRndRows[5].places, VDlgKind::ComboBox, 141, 105, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[5].mode, VDlgKind::ComboBox, 197, 105, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 112, 122, 32, kRndRows[6].title, 0},
    {kRndRows[6].places, VDlgKind::ComboBox, 13, 124, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[6].mode, VDlgKind::ComboBox, 69, 124, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::GroupBox, 135, 128, 122, 32, kRndRows[7].title, 0},
    {kRndRows[7].places, VDlgKind::ComboBox, 141, 140, 52, 120, nullptr, kTab | VDS_VSCROLL},
    {kRndRows[7].mode, VDlgKind::ComboBox, 197, 140, 54, 80, nullptr, kTab | VDS_VSCROLL},
    {IDOK, VDlgKind::Button, 150, 168, 50, 14, "OK", kTab | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 207, 168, 50, 14, "キャンセル", kTab},
};
constexpr VDlgTemplate kRndTemplate = VMakeDlgTemplate(264, 189, "丸め設定", "MS UI Gothic", 9, 0, kRndItems);

// 6014 chooses the datum and 6010 the zone; 6011, 6012 and 6013 hold B0, L0 and m0. The handlers
// below look the boxes up by these numbers.
constexpr VDlgItem kZKeiItems[] = {
    {6014, VDlgKind::ComboBox, 7, 7, 90, 80, nullptr, kTab | VDS_VSCROLL},
    {6010, VDlgKind::ComboBox, 103, 7, 90, 160, nullptr, kTab | VDS_VSCROLL},
    {VDLG_NOID, VDlgKind::Static, 7, 27, 30, 8, "緯　度", 0},
    {6011, VDlgKind::Custom, 40, 25, 153, 13, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 7, 44, 30, 8, "経　度", 0},
    {6012, VDlgKind::Custom, 40, 42, 153, 13, nullptr, kTab},
    {VDLG_NOID, VDlgKind::Static, 7, 61, 30, 8, "係　数", 0},
    {6013, VDlgKind::Custom, 40, 59, 153, 13, nullptr, kTab},
    {IDOK, VDlgKind::Button, 86, 80, 50, 14, "OK", kTab | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 143, 80, 50, 14, "キャンセル", kTab},
};
constexpr VDlgTemplate kZKeiTemplate = VMakeDlgTemplate(200, 101, "測地系設定", "MS UI Gothic", 9, 0, kZKeiItems);

// The order is tied to ModeToIndex and IndexToMode: cut off, round half up, round up.
const char* const kModeTexts[3] = {"切捨て", "4捨5入", "切上げ"};
const char* const kAngPlaceTexts[5] = {"度", "分", "秒", "1/10秒", "1/100秒"};
// Runs parallel to kAngPlaceTexts: the entry for seconds, index 2, is stored as 4. The codes are
// not consecutive, so an index must never be stored as it is.
constexpr BYTE kAngPlaces[5] = {0, 2, 4, 5, 6};

// Stored modes are 0, 5 and 10. Any value besides 0 and 10 shows as the middle entry, and
// IndexToMode then returns it as 5.
int ModeToIndex(BYTE mode) { return mode == 0 ? 0 : mode == 10 ? 2 : 1; }
// An index of -1, when nothing is chosen, also gives 5.
BYTE IndexToMode(int index) { return index == 0 ? 0 : index == 2 ? 10 : 5; }
// The reverse of kAngPlaces. A code outside the table, such as 3, shows as seconds and is stored
// as 4 at OK.
int AngPlacesToIndex(BYTE places)
{
    switch (places) {
    case 0: return 0;
    case 2: return 1;
    case 5: return 3;
    case 6: return 4;
    default: return 2;
    }
}

// The first entry added to an empty combo becomes the current one, so the caller has to set its
// own index after this.
void FillCombo(QComboBox* c, const char* const* texts, int n)
{
    c->clear();
    for (int i = 0; i < n; ++i) c->addItem(VToQString(texts[i]));
}

} // namespace

// Fractions of a degree are cut off: 15.5 gives 15. The small addition is for results such as
// 14.9999999999, which floor alone would turn into 14.
int VCadShiftAngleDegrees(const double& radians)
{
    // A step stored as a whole number of degrees reads back as that number despite rounding.
    return static_cast<int>(std::floor(radians * 180.0 / kPi + 1e-9));
}

// ---------------------------------------------------------------- pickers

VCadColorButton::VCadColorButton(const CString& text, COLORREF defaultColour, QWidget* parent)
    : QPushButton(VToQString(text), parent), m_colour(defaultColour), m_default(defaultColour)
{
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // take the default role from OK.
    setAutoDefault(false);
    SetColor(defaultColour);
    connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void VCadColorButton::SetColor(COLORREF colour)
{
    // Only the three colour bytes are kept, so GetColor never returns anything in the top byte.
    m_colour = colour & 0xFFFFFF;
    const QColor c = ToQColor(m_colour);
    // The chosen colour is shown as the button's own background; 0x008000 gives "#008000", while
    // 0xFF0000 gives "#0000ff".
    setStyleSheet(QString::fromLatin1("background-color: %1;").arg(c.name()));
}

void VCadColorButton::Choose()
{
    const QColor c = QColorDialog::getColor(ToQColor(m_colour), this);
    // Cancelling the colour dialog returns an invalid colour, and the old one then stays.
    if (c.isValid()) SetColor(RGB(c.red(), c.green(), c.blue()));
}

VCadBrowseEdit::VCadBrowseEdit(const CString& title, const CString& filter, QWidget* parent)
    : QWidget(parent), m_title(title), m_filter(filter), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    m_button->setText(QString::fromLatin1("..."));
    // Focus given to the whole widget goes on to the text box, so that Tab and setFocus land where
    // the user can type.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, [this] { Browse(); });
}

CString VCadBrowseEdit::GetText() const { return VFromQString(m_edit->text()); }
void VCadBrowseEdit::SetText(const CString& text) { m_edit->setText(VToQString(text)); }

void VCadBrowseEdit::Browse()
{
    VFileChooserRequest req;
    req.parent = nullptr;
    req.open = 1;
    req.title = m_title;
    req.filter = m_filter;
    // The chooser starts from the name now in the box.
    req.initialName = GetText();
    // Browsing must not move the working directory of the process, on which relative paths depend.
    req.flags = OFN_NOCHANGEDIR;
    CString path;
    // The text changes only when the chooser reports success, so a cancelled choice keeps the old
    // name.
    if (VFileChooser(req, &path)) SetText(path);
}

// ---------------------------------------------------------------- common

BOOL VCadSettingDlgBase::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
        QWidget* focus = QApplication::focusWidget();
        // With the focus on OK or Cancel, Return goes on to the base class and can press that
        // button.
        if (focus != GetDlgItem(IDOK) && focus != GetDlgItem(IDCANCEL)) {
            // Return only moves on; a typed value is committed when its box loses the focus.
            focusNextChild();
            // Reported as handled, so that the key does not also press the default button and
            // close the dialog in the middle of typing.
            return TRUE;
        }
    }
    return VCadDlgBase::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- display

SetDispDlg::SetDispDlg(CWnd* parent) : VCadSettingDlgBase(kDispTemplate, parent) {}

QWidget* SetDispDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    switch (item.id) {
    // These are starting colours in COLORREF order: blue, green and violet. OnInitDialog replaces
    // them when a draw object is set.
    case 1036: return new VCadColorButton(CString(), 0xFF0000, parent);
    case 1037: return new VCadColorButton(CString(), 0x008000, parent);
    case 1038: return new VCadColorButton(CString(), 0xFF0080, parent);
    default: return nullptr;
    }
}

BOOL SetDispDlg::OnInitDialog()
{
    VCadSettingDlgBase::OnInitDialog();
    // The draw object and the settings are independent; whichever is null leaves its controls at
    // their starting state, and OnOK skips the same part.
    if (m_pDraw) {
        SetCheck(this, 1041, m_pDraw->IsFlag(256) != 0);
        ColourButton(this, 1036)->SetColor(m_pDraw->GetPosElmModeCol(VCD_POSELM_START));
        ColourButton(this, 1037)->SetColor(m_pDraw->GetPosElmModeCol(VCD_POSELM_INNER));
        ColourButton(this, 1038)->SetColor(m_pDraw->GetPosElmModeCol(VCD_POSELM_END));
    }
    if (m_pJkn) {
        BitToCheck(this, 1039, m_pJkn->flag, 0x40);
        BitToCheck(this, 1040, m_pJkn->flag, 0x80);
    }
    return TRUE;
}

void SetDispDlg::OnOK()
{
    if (m_pDraw) {
        // The second argument is 1 for a ticked box and 3 for an empty one; OnInitDialog reads the
        // state back with IsFlag(256).
        m_pDraw->SetFlag(256, IsChecked(this, 1041) ? 1 : 3);
        m_pDraw->SetPosElmModeCol(VCD_POSELM_START, ColourButton(this, 1036)->GetColor());
        m_pDraw->SetPosElmModeCol(VCD_POSELM_INNER, ColourButton(this, 1037)->GetColor());
        m_pDraw->SetPosElmModeCol(VCD_POSELM_END, ColourButton(this, 1038)->GetColor());
    }
    if (m_pJkn) {
        CheckToBit(this, 1039, &m_pJkn->flag, 0x40);
        CheckToBit(this, 1040, &m_pJkn->flag, 0x80);
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- environment

SetProcDlg::SetProcDlg(CWnd* parent) : VCadSettingDlgBase(kProcTemplate, parent) {}

QWidget* SetProcDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    switch (item.id) {
    case 1029:
    case 1033: return new VCadColorButton(CString(), 0, parent);
    case 1037: return new VCadBrowseEdit("図形属性", "図形属性 (*.vea)|*.vea||", parent);
    case 1042: return new VCadBrowseEdit("計算図条件", "計算図条件 (*.epj)|*.epj||", parent);
    default: return nullptr;
    }
}

BOOL SetProcDlg::OnInitDialog()
{
    VCadSettingDlgBase::OnInitDialog();
    // Without settings the dialog still opens, with its controls unfilled, and OnOK then only
    // closes it.
    if (!m_pJkn) return TRUE;
    const VCadJkn& j = *m_pJkn;
    ColourButton(this, 1029)->SetColor(j.backCol);
    CString text;
    // The rate is stored as a factor and shown as a percentage above 1: 1.2 reads as 20. Rounding
    // is needed because (1.2 - 1.0) * 100 falls just short of 20 in floating point.
    text.Format("%d", static_cast<int>(std::lround((j.moveRate - 1.0) * 100.0)));
    VSetDlgItemText(this, 1041, text);
    SetCheck(this, 1034, (j.rulerFlag & 1) != 0);
    ColourButton(this, 1033)->SetColor(j.rulerCol);
    // Bit 2 of rulerFlag chooses between paper and real units, and bit 1 above tells whether the
    // ruler is shown. Both buttons are set from the one bit so that exactly one is on.
    VGetDlgItemAs<QRadioButton>(this, 1035)->setChecked((j.rulerFlag & 2) == 0);
    VGetDlgItemAs<QRadioButton>(this, 1036)->setChecked((j.rulerFlag & 2) != 0);
    SetCheck(this, 1030, j.isSnapAlwaysMode != 0);
    text.Format("%d", static_cast<int>(j.srchPosAreaSize));
    VSetDlgItemText(this, 1031, text);
    text.Format("%d", VCadShiftAngleDegrees(j.snapShiftTurnAng));
    VSetDlgItemText(this, 1032, text);
    BitToCheck(this, 1038, j.flag, 0x01);
    VGetDlgItemAs<VCadBrowseEdit>(this, 1037)->SetText(j.attrFile);
    VGetDlgItemAs<VCadBrowseEdit>(this, 1042)->SetText(j.elmJknFile);
    // The box is worded the other way round, as leaving the start logo out, so it is ticked when
    // the splash setting is 0. Without a setting it stays empty.
    SetCheck(this, 1039, m_pSplash && *m_pSplash == 0);
    BitToCheck(this, 1040, j.flag, 0x02);
    BitToCheck(this, 1044, j.flag, 0x04);
    BitToCheck(this, 1045, j.flag, 0x08);
    BitToCheck(this, 1046, j.flag, 0x10);
    // The last three boxes live in flag2, where the bits start again at 0x01; the same bits in
    // flag belong to other boxes.
    BitToCheck(this, 1047, j.flag2, 0x01);
    BitToCheck(this, 1048, j.flag2, 0x02);
    BitToCheck(this, 1052, j.flag2, 0x04);
    return TRUE;
}

// The angle is tested before anything is written, so a refused entry leaves all the settings as
// they were.
void SetProcDlg::OnOK()
{
    if (!m_pJkn) {
        EndDialog(IDOK);
        return;
    }
    // The angle step divides later cursor moves, so a step under one degree is refused here.
    const int degrees = std::atoi(VGetDlgItemText(this, 1032).GetString());
    // An empty box or text that does not start with a number reads as 0 and is refused here too.
    if (degrees < 1) {
        VMessageBox(this, "SHIFT+ｶｰｿﾙでの固定角度は1°以上を入力して下さい。", "環境設定", MB_OK | MB_ICONERROR);
        if (QWidget* e = GetDlgItem(1032)) e->setFocus();
        // Returning without EndDialog keeps the dialog open, with the focus on the box to correct.
        return;
    }
    VCadJkn& j = *m_pJkn;
    j.backCol = ColourButton(this, 1029)->GetColor();
    // The reverse of the display in OnInitDialog: 20 becomes 1.2. Entries over 100 end at a factor
    // of 2.0, and negative ones become 1.01.
    double rate = std::atoi(VGetDlgItemText(this, 1041).GetString()) / 100.0 + 1.0;
    if (rate < 1.0) rate = 1.01;
    if (rate > 2.0) rate = 2.0;
    j.moveRate = rate;
    // The two ruler bits are changed one after the other, each starting from the flag as it now
    // stands, so neither step loses the other's result.
    j.rulerFlag = static_cast<BYTE>(IsChecked(this, 1034) ? (j.rulerFlag | 1) : (j.rulerFlag & ~1));
    j.rulerCol = ColourButton(this, 1033)->GetColor();
    const bool real = VGetDlgItemAs<QRadioButton>(this, 1036)->isChecked();
    j.rulerFlag = static_cast<BYTE>(real ? (j.rulerFlag | 2) : (j.rulerFlag & ~2));
    j.isSnapAlwaysMode = IsChecked(this, 1030) ? 1 : 0;
    int aperture = std::atoi(VGetDlgItemText(this, 1031).GetString());
    // The search range is held between 1 and 100 dots, so an empty box, which reads as 0, is
    // stored as 1.
    if (aperture < 1) aperture = 1;
    if (aperture > 100) aperture = 100;
    j.srchPosAreaSize = aperture;
    VDms step;
    // The step is entered in whole degrees and stored in radians: 15 becomes about 0.2618, which
    // VCadShiftAngleDegrees shows as 15 again.
    step.SetDms(static_cast<long>(degrees), 0L, VDouble(0.0));
    j.snapShiftTurnAng = step.GetRad();
    CheckToBit(this, 1038, &j.flag, 0x01);
    j.attrFile = VGetDlgItemAs<VCadBrowseEdit>(this, 1037)->GetText();
    j.elmJknFile = VGetDlgItemAs<VCadBrowseEdit>(this, 1042)->GetText();
    // Reversed again to match OnInitDialog: a ticked box stores 0.
    if (m_pSplash) *m_pSplash = IsChecked(this, 1039) ? 0 : 1;
    CheckToBit(this, 1040, &j.flag, 0x02);
    CheckToBit(this, 1044, &j.flag, 0x04);
    CheckToBit(this, 1045, &j.flag, 0x08);
    CheckToBit(this, 1046, &j.flag, 0x10);
    CheckToBit(this, 1047, &j.flag2, 0x01);
    CheckToBit(this, 1048, &j.flag2, 0x02);
    CheckToBit(this, 1052, &j.flag2, 0x04);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- rounding

SetRndDlg::SetRndDlg(CWnd* parent) : VCadSettingDlgBase(kRndTemplate, parent) {}

BOOL SetRndDlg::OnInitDialog()
{
    VCadSettingDlgBase::OnInitDialog();
    // The index in this list is the number of places itself, so these entries need no conversion
    // table.
    const char* places[11] = {"0桁", "1桁", "2桁", "3桁", "4桁", "5桁", "6桁", "7桁", "8桁", "9桁", "10桁"};
    for (int i = 0; i < 8; ++i) {
        QComboBox* p = Combo(this, kRndRows[i].places);
        QComboBox* m = Combo(this, kRndRows[i].mode);
        // Rule 3 is the angle rule. Its places are degrees, minutes, seconds and parts of a
        // second, not decimal digits, and go through the angle conversion.
        if (i == 3)
            FillCombo(p, kAngPlaceTexts, 5);
        else
            FillCombo(p, places, 11);
        FillCombo(m, kModeTexts, 3);
        // Without rules the combos are still filled and show their first entries.
        if (!m_pRnd) continue;
        const VRound& r = m_pRnd->disp[i];
        // Places outside the list leave nothing chosen.
        p->setCurrentIndex(i == 3 ? AngPlacesToIndex(r.digits) : r.digits <= 10 ? r.digits : -1);
        // Set only after FillCombo, which would otherwise reset the choice.
        m->setCurrentIndex(ModeToIndex(r.mode));
    }
    QComboBox* a = Combo(this, 1042);
    a->clear();
    for (const char* t : {"180.000000", "180ﾟ00'00\"00", "180-00-00.00", "180 00 00.00"}) a->addItem(VToQString(t));
    // The index of the sample text is the stored mode, so the four samples must keep their order.
    // A mode of 4 or more leaves nothing chosen.
    if (m_pRnd) a->setCurrentIndex(m_pRnd->angTextMode < 4 ? m_pRnd->angTextMode : -1);
    return TRUE;
}

// A combo with nothing chosen gets a fixed value: 4, which is seconds, for the angle rule and 3
// places for the others. A rule with 12 places therefore shows an empty combo and is stored as 3
// at OK.
void SetRndDlg::OnOK()
{
    if (m_pRnd) {
        for (int i = 0; i < 8; ++i) {
            VRound& r = m_pRnd->disp[i];
            const int p = Combo(this, kRndRows[i].places)->currentIndex();
            if (i == 3)
                r.digits = p >= 0 && p < 5 ? kAngPlaces[p] : 4;
            else
                r.digits = static_cast<BYTE>(p >= 0 ? p : 3);
            r.mode = IndexToMode(Combo(this, kRndRows[i].mode)->currentIndex());
        }
        const int a = Combo(this, 1042)->currentIndex();
        // Unlike the places, an unknown notation is kept when the user has not chosen another.
        if (a >= 0) m_pRnd->angTextMode = static_cast<BYTE>(a);
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- geodetic system

SetZKeiDlg::SetZKeiDlg(BYTE* zone, VCalcKeiPrm* prm, CWnd* parent)
    : VCadSettingDlgBase(kZKeiTemplate, parent), m_pZone(zone), m_pPrm(prm), m_Kei("SetZKeiDlg")
{}

SetZKeiDlg::~SetZKeiDlg() = default;

namespace {

VComboBox* Box(QWidget* dlg, int id) { return VCalcKeiBoxes::Box(dlg, id); }

} // namespace

BOOL SetZKeiDlg::OnInitDialog()
{
    VCadSettingDlgBase::OnInitDialog();
    // Filled before the signals are connected, so that setting the first choices does not call the
    // handlers and write over the caller's values.
    VCalcKeiBoxes::Init(this, *m_pZone, m_pPrm->datum);
    ShowValues();
    connect(Combo(this, 6010), qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { OnSelZone(); });
    connect(Combo(this, 6014), qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { OnSelDatum(); });
    // Comes when the box loses the focus or Return is pressed in it, not at every key, so
    // half-typed numbers are not taken over.
    connect(Box(this, 6011)->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnKillFocusB0(); });
    connect(Box(this, 6012)->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnKillFocusL0(); });
    connect(Box(this, 6013)->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnKillFocusScale(); });
    return TRUE;
}

// Reads from the caller's parameters each time, so it shows whatever was stored last, by typing or
// by a zone choice.
void SetZKeiDlg::ShowValues() { m_Kei.ShowAll(this, m_pPrm->B0, m_pPrm->L0, m_pPrm->m0, *m_pZone); }

QWidget* SetZKeiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return VCalcKeiBoxes::CreateBox(item, parent);
}

void SetZKeiDlg::OnSelZone()
{
    // A new zone brings its own B0, L0 and m0. The boxes are written again only when TakeZone
    // reports that it took one.
    if (VCalcKeiBoxes::TakeZone(this, m_pZone, &m_pPrm->B0, &m_pPrm->L0, &m_pPrm->m0)) ShowValues();
}

// Only the datum is handed over here; the zone and the three values stay, so nothing has to be
// shown again.
void SetZKeiDlg::OnSelDatum() { VCalcKeiBoxes::TakeDatum(this, &m_pPrm->datum); }

void SetZKeiDlg::KillFocusAngle(int id, double& angle)
{
    const CString text = VFromQString(Box(this, id)->currentText());
    // An emptied box is no entry: the old angle stays.
    if (text.IsEmpty()) return;
    // The typed text is turned into the angle first, and the history and the box then get text
    // made from that angle, so that different ways of typing one angle end in one form.
    VCoveRoundTextToAngle(text, 8, angle);
    m_Kei.History(id).AddText(VCalcKeiBoxes::AngleText(angle));
    m_Kei.Show(this, id, angle);
}

void SetZKeiDlg::OnKillFocusB0() { KillFocusAngle(6011, m_pPrm->B0); }

void SetZKeiDlg::OnKillFocusL0() { KillFocusAngle(6012, m_pPrm->L0); }

void SetZKeiDlg::OnKillFocusScale()
{
    // Works like KillFocusAngle, but the history receives the text as typed.
    const CString text = VFromQString(Box(this, 6013)->currentText());
    if (text.IsEmpty()) return;
    m_pPrm->m0 = std::atof(text.GetString());
    m_Kei.History(6013).AddText(text);
    m_Kei.Show(this, 6013, m_pPrm->m0);
}

void SetZKeiDlg::OnOK()
{
    // A box being left commits its value before the dialog closes.
    if (QWidget* f = QApplication::focusWidget()) {
        // The focused widget is the line edit inside the combo, not the combo itself, so that is
        // what has to be compared. OK by keyboard need not move the focus, and the last entry
        // would be lost without this. At most one of the three tests holds.
        if (f == Box(this, 6011)->lineEdit()) OnKillFocusB0();
        if (f == Box(this, 6012)->lineEdit()) OnKillFocusL0();
        if (f == Box(this, 6013)->lineEdit()) OnKillFocusScale();
    }
    EndDialog(IDOK);
}
