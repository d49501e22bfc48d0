/*
 * Shows one of three scale dialogs built from a shared item list, and converts between the number
 * in a box and what the block stores. Per axis the block holds a mode, a factor and a size;
 * ShowAxis turns these into the box's number and ReadAxis turns the number back into factor and
 * size. The mode decides what the number means, so the boxes have to be read before a mode changes
 * and refilled after it. The dialog writes into its block while it is open, which is why
 * RunAddPartsDlg gives it a copy and passes that on after OK.
 */
#include "AddPartsDlg.h"

#include "VEdit.h"
#include "VGeom.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QLineEdit>

#include <vector>

namespace {

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT;

// The three dialogs share the scale rows; the one-point dialog adds the angle, the parts dialogs
// the layer switch.
std::vector<VDlgItem> ItemsOf(AddPartsDlgKind k)
{
    std::vector<VDlgItem> v = {
        {VDLG_NOID, VDlgKind::Static, 7, 8, 14, 8, "X", 0},
        {19025, VDlgKind::ComboBox, 22, 6, 50, 80, nullptr, VDS_TABSTOP},
        {19001, VDlgKind::Custom, 76, 6, 60, 12, nullptr, kBox},
        {VDLG_NOID, VDlgKind::Static, 7, 24, 14, 8, "Y", 0},
        {19026, VDlgKind::ComboBox, 22, 22, 50, 80, nullptr, VDS_TABSTOP},
        {19002, VDlgKind::Custom, 76, 22, 60, 12, nullptr, kBox},
    };
    // The check box goes below the last row in use: at 40, or at 56 when the angle row takes the
    // place at 38.
    int y = 40;
    if (k == AddPartsDlgKind::OnePoint) {
        v.push_back({19027, VDlgKind::ComboBox, 22, 38, 50, 80, nullptr, VDS_TABSTOP});
        v.push_back({19004, VDlgKind::Custom, 76, 38, 60, 12, nullptr, kBox});
        y = 56;
    }
    if (k != AddPartsDlgKind::Buff)
        v.push_back({19023, VDlgKind::CheckBox, 7, y, 130, 10, "現在の選択レイヤを使用する", VDS_TABSTOP});
    v.push_back({IDOK, VDlgKind::Button, 145, 5, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT});
    v.push_back({IDCANCEL, VDlgKind::Button, 145, 21, 50, 14, "キャンセル", VDS_TABSTOP});
    return v;
}

const VDlgTemplate& TemplateOf(AddPartsDlgKind k)
{
    // The templates below keep pointers into these vectors, so the vectors are built first and,
    // being static, stay in place while a dialog uses them.
    static const std::vector<VDlgItem> items[3] = {ItemsOf(AddPartsDlgKind::OnePoint),
                                                   ItemsOf(AddPartsDlgKind::TwoPoint), ItemsOf(AddPartsDlgKind::Buff)};
    static const VDlgTemplate t[3] = {
        {202, 72, "パーツ配置", "MS Shell Dlg", 8, 0, items[0].data(), static_cast<int>(items[0].size())},
        {202, 56, "パーツ配置", "MS Shell Dlg", 8, 0, items[1].data(), static_cast<int>(items[1].size())},
        {202, 42, "パラメータ設定", "MS Shell Dlg", 8, 0, items[2].data(), static_cast<int>(items[2].size())}};
    return t[k == AddPartsDlgKind::OnePoint ? 0 : k == AddPartsDlgKind::TwoPoint ? 1 : 2];
}

// Modes 1 "倍率", 2 "縮尺1/", 3 "サイズ", 4 "自動"; the handed-over records know only 1 and "サイズ" (2).
void ShowAxis(VEdit* e, int mode, bool buff, double factor, double size, double k)
{
    // Off and automatic have no number to show. The box is blanked, while factor and size keep
    // their last values in the block.
    if (mode == 0 || mode == 4) {
        e->SetText(CString());
        return;
    }
    // Mode 2 is a denominator in the parts dialogs, where k 1000 and factor 2 show 500. With buff
    // set it drops through to the size.
    if (mode == 1)
        e->SetDouble(factor);
    else if (mode == 2 && !buff)
        e->SetDouble(VIsZero(factor) ? 0.0 : k / factor);
    else
        e->SetDouble(size);
}

// Sets factor and size together, so that a later change of mode can show either. With base 10 a
// size of 25 gives factor 2.5; with k 1000 a denominator of 500 gives factor 2 and size 20. A size
// or denominator of zero gives factor 1, as does a size with a zero base.
void ReadAxis(VEdit* e, int mode, bool buff, double* factor, double* size, double base, double k)
{
    // The box is blank in these modes; reading it would overwrite the stored factor and size.
    if (mode == 0 || mode == 4) return;
    const double v = e->GetDouble();
    const bool sizeMode = buff ? mode == 2 : mode == 3;
    if (sizeMode) {
        *size = v;
        *factor = VIsZero(v) || VIsZero(base) ? 1.0 : v / base;
        return;
    }
    *factor = mode == 1 ? v : (VIsZero(v) ? 1.0 : k / v);
    *size = VIsZero(*factor) || VIsZero(base) ? base : base * *factor;
}

} // namespace

double VSetupPartsUnitK(const int* unit)
{
    if (!unit) return 1.0;
    switch (*unit) {
    case 1: return 10.0;
    case 2: return 1000.0;
    case 3: return 10000000.0;
    default: return 1.0;
    }
}

AddPartsDlg::AddPartsDlg(AddPartsDlgKind kind, AddPartsDlgPrm* prm, double k, CWnd* parent)
    : VSetupDlg(TemplateOf(kind), parent, 1), m_kind(kind), m_prm(prm), m_k(k)
{}

// The X list begins with mode 1, while the Y list has 無効 in front as mode 0. In the parts dialogs
// サイズ, mode 3, is therefore index 2 in X and index 3 in Y.
int AddPartsDlg::XModeOf(int index) const { return index + 1; }
int AddPartsDlg::XIndexOf(int mode) const { return mode - 1; }
int AddPartsDlg::YModeOf(int index) const { return index; }
int AddPartsDlg::YIndexOf(int mode) const { return mode; }

BOOL AddPartsDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{IDOK, "パラメータ設定を確定します"}, {IDCANCEL, "キャンセルをします"}});
    const bool buff = m_kind == AddPartsDlgKind::Buff;
    std::vector<const char*> xs =
        buff ? std::vector<const char*>{"倍率", "サイズ"} : std::vector<const char*>{"倍率", "縮尺1/", "サイズ"};
    // It has to come last: X index 3 and Y index 4 then both give mode 4.
    if (m_kind == AddPartsDlgKind::TwoPoint) xs.push_back("自動");
    std::vector<const char*> ys{"無効"};
    ys.insert(ys.end(), xs.begin(), xs.end());
    for (const char* s : xs) Combo(19025)->addItem(VToQString(s));
    for (const char* s : ys) Combo(19026)->addItem(VToQString(s));
    Combo(19025)->setCurrentIndex(XIndexOf(m_prm->xMode));
    Combo(19026)->setCurrentIndex(YIndexOf(m_prm->yMode));
    for (int id : {19001, 19002}) {
        Edit(id)->SetInitDouble(-10000000000.0, 10000000000.0, 3, -1);
        QObject::connect(Edit(id), &QLineEdit::editingFinished, this, [this] { CtrlToPrm(); });
    }
    if (m_kind == AddPartsDlgKind::OnePoint) {
        for (const char* s : {"回転角", "方向角"}) Combo(19027)->addItem(VToQString(s));
        Combo(19027)->setCurrentIndex(m_prm->angleMode == 1 ? 1 : 0);
        Edit(19004)->SetInitAngle(4, -1);
        Edit(19004)->SetAngle(m_prm->angle);
    }
    SetChecked(19023, m_prm->layerSw);
    // The activated signal reports the user's choice and not setCurrentIndex, so selecting the
    // stored modes above does not run this handler.
    for (int id : {19025, 19026})
        QObject::connect(Combo(id), QOverload<int>::of(&QComboBox::activated), this, [this, id](int i) {
            // The number still belongs to the old mode and must be read under it. PrmToCtrl then
            // shows the same scale in the new mode's terms: with width 10, factor 2 turns into
            // size 20.
            CtrlToPrm();
            if (id == 19025)
                m_prm->xMode = static_cast<BYTE>(XModeOf(i));
            else
                m_prm->yMode = static_cast<BYTE>(YModeOf(i));
            PrmToCtrl();
        });
    PrmToCtrl();
    return TRUE;
}

void AddPartsDlg::PrmToCtrl()
{
    const bool buff = m_kind == AddPartsDlgKind::Buff;
    ShowAxis(Edit(19001), m_prm->xMode, buff, m_prm->xFactor, m_prm->xSize, m_k);
    ShowAxis(Edit(19002), m_prm->yMode, buff, m_prm->yFactor, m_prm->ySize, m_k);
    Enables();
}

void AddPartsDlg::CtrlToPrm()
{
    const bool buff = m_kind == AddPartsDlgKind::Buff;
    ReadAxis(Edit(19001), m_prm->xMode, buff, &m_prm->xFactor, &m_prm->xSize, m_prm->width, m_k);
    ReadAxis(Edit(19002), m_prm->yMode, buff, &m_prm->yFactor, &m_prm->ySize, m_prm->height, m_k);
}

void AddPartsDlg::Enables()
{
    // The automatic mode is offered for two points alone, so the X box stays enabled in the other
    // dialogs. Y can be off in all three.
    const bool two = m_kind == AddPartsDlgKind::TwoPoint;
    Enable(19001, !two || (m_prm->xMode != 0 && m_prm->xMode != 4));
    Enable(19002, m_prm->yMode != 0 && m_prm->yMode != 4);
}

bool AddPartsDlg::Accept()
{
    CtrlToPrm();
    if (m_kind == AddPartsDlgKind::OnePoint) {
        m_prm->angleMode = static_cast<BYTE>(Combo(19027)->currentIndex() == 1 ? 1 : 0);
        m_prm->angle = Edit(19004)->GetAngle();
    }
    // The Buff dialog has no such check box, so its layerSw stays as it came.
    if (m_kind != AddPartsDlgKind::Buff) m_prm->layerSw = IsChecked(19023);
    return true;
}

BOOL AddPartsDlg::OnCommand(UINT id) { return VSetupDlg::OnCommand(id); }

int RunAddPartsDlg(AddPartsDlgKind kind, AddPartsDlgPrm* prm, double k, CWnd* parent)
{
    AddPartsDlgPrm work = *prm;
    AddPartsDlg dlg(kind, &work, k, parent);
    if (dlg.DoModal() != IDOK) return 0;
    *prm = work;
    return 1;
}
