/*
 * Builds and runs the six parameter dialogs from one class. A descriptor selects the rows, the
 * figure and the switches, and TemplateOf turns it into a template once per class name. A runner
 * hands over the block and the flags before DoModal; OnInitDialog copies the block into the
 * controls, and a mode button or the focused OK button copies it back before Close records the
 * result. Cancelling skips that copy, so the caller's block stays as it was. The forms differ in
 * their controls, so the copying code checks the form or the control first.
 */
#include "VDimPrmDlg.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VDialogTemplate.h"
#include "VDimFigure.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VWidgetMonitor.h"

#include <QCursor>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTab = VDS_TABSTOP;
// Opens a new group. A radio button that follows with no flags belongs to the group opened before
// it, as the four-point button does to the three-point one.
constexpr DWORD kFirst = VDS_TABSTOP | VDS_GROUP;

// The index into these texts is also the index into kLineBits and the offset from VDIMDLG_LINE0
// and VDIMDLG_LINE1, so all of them must keep the same order.
const char* const kLineTexts[5] = {"始点線", "終点線", "中央線", "始点ひげ線", "終点ひげ線"};
const BYTE kLineBits[5] = {VCADSTRMEAS_EXT1, VCADSTRMEAS_EXT2, VCADSTRMEAS_LINE, VCADSTRMEAS_OUT_START,
                           VCADSTRMEAS_OUT_END};

struct Length {
    int id;
    const char* mark;
};
// The edit ids are not consecutive (27011 is a check box and 27015 a button), so loops over the
// lengths go through this table instead of adding to VDIMDLG_LEN1. Its order is that of lens in
// PrmToCtrl and targets in CtrlToPrm.
const Length kLengths[7] = {{VDIMDLG_LEN1, "①"}, {VDIMDLG_LEN2, "②"}, {VDIMDLG_LEN3, "③"}, {VDIMDLG_LEN4, "④"},
                            {VDIMDLG_LEN5, "⑤"}, {VDIMDLG_LEN6, "⑥"}, {VDIMDLG_LEN7, "⑦"}};

// Decides which custom items become number edits: the scissors threshold and the seven lengths.
bool IsLengthEdit(int id)
{
    if (id == VDIMDLG_AUTOSIZE) return true;
    for (const Length& l : kLengths)
        if (l.id == id) return true;
    return false;
}

// The Buttons form never asks for a figure, because RowsOf returns before it gets here.
int FigureOf(const VDimDlgDesc& desc)
{
    if (desc.form == VDimDlgForm::Whiskers) return VDIMDLG_FIGURE_WHISKERS;
    return desc.layout ? VDIMDLG_FIGURE_LINEAR : VDIMDLG_FIGURE_ARC;
}

// The rows of a dialog, laid out in dialog units from the top down.
std::vector<VDlgItem> RowsOf(const VDimDlgDesc& desc, int* height)
{
    std::vector<VDlgItem> r;
    if (desc.form == VDimDlgForm::Buttons) {
        r.push_back({VDIMDLG_POINTS, VDlgKind::Button, 7, 7, 58, 14, desc.pointsText, kFirst});
        r.push_back({VDIMDLG_ELEMENT, VDlgKind::Button, 7, 25, 58, 14, "図形指定", kTab});
        r.push_back({VDIMDLG_CANCEL3, VDlgKind::Button, 7, 43, 58, 14, "キャンセル", kTab});
        // OK and its cancel button lie on top of the first two mode buttons; OnInitDialog shows
        // one set and hides the other.
        r.push_back({IDOK, VDlgKind::Button, 7, 7, 58, 14, "OK", kTab | VDS_HIDDEN});
        r.push_back({IDCANCEL, VDlgKind::Button, 7, 25, 58, 14, "キャンセル", kTab | VDS_HIDDEN});
        *height = 65;
        return r;
    }
    // The top of the next row; each block adds its own height, so an optional row moves everything
    // below it.
    int y = 6;
    if (desc.layout) {
        r.push_back({VDIMDLG_PT3, VDlgKind::RadioButton, 14, y, 60, 10, "３点配置", kFirst});
        r.push_back({VDIMDLG_PT4, VDlgKind::RadioButton, 80, y, 60, 10, "４点配置", 0});
        y += 14;
    }
    r.push_back({-1, VDlgKind::GroupBox, 7, y, 272, 50, "自動ハサミ寸法", 0});
    r.push_back({VDIMDLG_AUTO0, VDlgKind::RadioButton, 14, y + 11, 220, 10,
                 "自動ハサミ寸法をしない（通常又はハサミモード選択）", kFirst});
    r.push_back(
        {VDIMDLG_AUTO0 + 1, VDlgKind::RadioButton, 14, y + 23, 150, 10, "自動ハサミ寸法をする（サイズ指定）", 0});
    r.push_back(
        {VDIMDLG_AUTO0 + 2, VDlgKind::RadioButton, 14, y + 35, 150, 10, "自動ハサミ寸法をする（文字サイズ）", 0});
    r.push_back({VDIMDLG_AUTOSIZE, VDlgKind::Custom, 170, y + 22, 50, 12, nullptr, kFirst | VDS_BORDER | VDS_RIGHT});
    r.push_back({-1, VDlgKind::Static, 224, y + 24, 20, 10, "ｍｍ", 0});
    y += 56;
    // The two forms' radios and boxes take the left half; the figure of the lengths stands beside
    // them, over the rows down to the lengths it explains.
    const int figureTop = y;
    r.push_back({VDIMDLG_NORMAL, VDlgKind::RadioButton, 14, y, 60, 10, "通常モード", kFirst});
    r.push_back({VDIMDLG_SHORT, VDlgKind::RadioButton, 80, y, 62, 10, "ハサミモード", 0});
    y += 13;
    const bool all = desc.form == VDimDlgForm::Lengths;
    // Without the extension lines the boxes start at index 2, the dimension line. That leaves 3
    // rows and group boxes 14 + 3 * 12 = 50 units high, against 5 rows and 74 units with all
    // lines.
    const int first = all ? 0 : 2;
    const int rows = 5 - first;
    r.push_back({-1, VDlgKind::GroupBox, 7, y, 66, 14 + rows * 12, "通常モード", 0});
    r.push_back({-1, VDlgKind::GroupBox, 77, y, 66, 14 + rows * 12, "ハサミモード", 0});
    for (int i = first; i < 5; ++i)
        r.push_back({VDIMDLG_LINE0 + i, VDlgKind::CheckBox, 13, y + 11 + (i - first) * 12, 58, 10, kLineTexts[i],
                     i == first ? kFirst : kTab});
    for (int i = first; i < 5; ++i)
        r.push_back({VDIMDLG_LINE1 + i, VDlgKind::CheckBox, 83, y + 11 + (i - first) * 12, 58, 10, kLineTexts[i],
                     i == first ? kFirst : kTab});
    y += 20 + rows * 12;
    if (all) {
        r.push_back({VDIMDLG_FIXLEN, VDlgKind::CheckBox, 13, y, 64, 10, "②サイズ固定", kFirst});
        if (desc.layout) r.push_back({VDIMDLG_SQUARE, VDlgKind::CheckBox, 83, y, 58, 10, "方向固定", kFirst});
        y += 14;
    }
    // The height follows from the rows passed since figureTop: the Whiskers form gives 13 + 56 - 4
    // = 65 units, the Lengths form 13 + 80 + 14 - 4 = 103.
    r.push_back({FigureOf(desc), VDlgKind::Custom, 149, figureTop, 130, y - figureTop - 4, nullptr, 0});
    // The lengths: ① to ⑦ with all lines, else the two whiskers as ① and ②.
    const int from = all ? 0 : 5;
    // Four lengths fit in a row. With all seven, i = 4 gives k = 4, which is column 0 of the
    // second row. With the whiskers alone, i = 5 and 6 give k = 0 and 1: the edits keep the ids
    // VDIMDLG_LEN6 and VDIMDLG_LEN7 but carry the first two marks.
    for (int i = from; i < 7; ++i) {
        const int k = i - from;
        const int x = 10 + (k % 4) * 68;
        const int yy = y + (k / 4) * 15;
        r.push_back({-1, VDlgKind::Static, x, yy + 2, 10, 10, all ? kLengths[i].mark : kLengths[k].mark, 0});
        r.push_back({kLengths[i].id, VDlgKind::Custom, x + 11, yy, 38, 12, nullptr, kFirst | VDS_BORDER | VDS_RIGHT});
        r.push_back({-1, VDlgKind::Static, x + 51, yy + 2, 14, 10, "ｍｍ", 0});
    }
    y += all ? 32 : 17;
    if (desc.verticalText) {
        r.push_back({VDIMDLG_VERTICAL, VDlgKind::CheckBox, 14, y, 120, 10, "文字を垂直方向にする", kFirst});
        y += 14;
    }
    r.push_back({VDIMDLG_POINTS, VDlgKind::Button, 117, y, 50, 14, desc.pointsText, kFirst});
    r.push_back({VDIMDLG_ELEMENT, VDlgKind::Button, 172, y, 50, 14, "図形指定", kTab});
    r.push_back({VDIMDLG_CANCEL3, VDlgKind::Button, 227, y, 50, 14, "キャンセル", kTab});
    r.push_back({IDOK, VDlgKind::Button, 117, y, 50, 14, "OK", kTab | VDS_HIDDEN});
    r.push_back({IDCANCEL, VDlgKind::Button, 172, y, 50, 14, "キャンセル", kTab | VDS_HIDDEN});
    *height = y + 21;
    return r;
}

// The class name is the cache key, so two descriptors of the same name would share the rows of
// whichever came first. The returned reference stays valid because entries are never removed.
const VDlgTemplate& TemplateOf(const VDimDlgDesc& desc)
{
    struct Made {
        std::vector<VDlgItem> rows;
        VDlgTemplate t;
    };
    static std::map<std::string, Made> made;
    auto it = made.find(desc.className);
    if (it == made.end()) {
        Made m{};
        int height = 0;
        m.rows = RowsOf(desc, &height);
        const int width = desc.form == VDimDlgForm::Buttons ? 72 : 286;
        // The rows move into the map before their address is taken below. A map entry keeps its
        // place when others are added, so the template's pointer to the rows stays good.
        it = made.emplace(desc.className, std::move(m)).first;
        it->second.t = VDlgTemplate{width, height, "パラメータ設定",       "MS Shell Dlg",
                                    8,     0,      it->second.rows.data(), static_cast<int>(it->second.rows.size())};
    }
    return it->second.t;
}

// The last two fields are verticalText and layout. Just kInAng sets the first and kPVH the second,
// which is why kArc, of the same form as kPVH, gets the arc figure.
const VDimDlgDesc k2Pt{"Meas2PtDlg", VDimDlgForm::Whiskers, "２点指定", false, false};
const VDimDlgDesc kR{"MeasRDlg", VDimDlgForm::Whiskers, "２点指定", false, false};
const VDimDlgDesc kInAng{"MeasInAngDlg", VDimDlgForm::Whiskers, "３点指定", true, false};
const VDimDlgDesc kArc{"MeasArcDlg", VDimDlgForm::Lengths, "３点指定", false, false};
const VDimDlgDesc kPVH{"MeasPVHDlg", VDimDlgForm::Lengths, "２点指定", false, true};
const VDimDlgDesc kElm{"MeasElmDlg", VDimDlgForm::Buttons, "２点指定", false, false};

// Changes one bit and keeps the rest, so flags that a dialog does not offer survive it: 0x27 with
// bit 0x04 switched off becomes 0x23.
void SetBit(BYTE& v, BYTE bit, bool on)
{
    if (on)
        v |= bit;
    else
        v &= static_cast<BYTE>(~bit);
}

} // namespace

// The base is built before m_desc, so the template has to come from the argument and not from the
// member.
VDimPrmDlg::VDimPrmDlg(const VDimDlgDesc& desc, CWnd* parent) : VCadDlgBase(TemplateOf(desc), parent), m_desc(desc) {}

Meas2PtDlg::Meas2PtDlg(CWnd* parent) : VDimPrmDlg(k2Pt, parent) {}
MeasRDlg::MeasRDlg(CWnd* parent) : VDimPrmDlg(kR, parent) {}
MeasInAngDlg::MeasInAngDlg(CWnd* parent) : VDimPrmDlg(kInAng, parent) {}
MeasArcDlg::MeasArcDlg(CWnd* parent) : VDimPrmDlg(kArc, parent) {}
MeasPVHDlg::MeasPVHDlg(CWnd* parent) : VDimPrmDlg(kPVH, parent) {}
MeasElmDlg::MeasElmDlg(CWnd* parent) : VDimPrmDlg(kElm, parent) {}

QWidget* VDimPrmDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    switch (item.id) {
    case VDIMDLG_FIGURE_WHISKERS: return new VDimFigure(VDimFigureKind::Whiskers, parent);
    case VDIMDLG_FIGURE_LINEAR: return new VDimFigure(VDimFigureKind::Linear, parent);
    case VDIMDLG_FIGURE_ARC: return new VDimFigure(VDimFigureKind::Arc, parent);
    default: break;
    }
    // Any other id gives null, so a new custom item in RowsOf needs a case here or an entry in
    // kLengths.
    if (!IsLengthEdit(item.id)) return nullptr;
    auto* edit = new VEdit(parent);
    // The threshold must be positive, while the other lengths may be zero or negative.
    if (item.id == VDIMDLG_AUTOSIZE)
        edit->SetInitDouble(0.01, 100000.0, 2, 2);
    else
        edit->SetInitDouble(-100000.0, 100000.0, 2, 2);
    return edit;
}

BOOL VDimPrmDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (QWidget* b = GetDlgItem(VDIMDLG_POINTS)) m_ToolTip.AddTool(b, "２点から寸法します");
    if (QWidget* b = GetDlgItem(VDIMDLG_ELEMENT)) m_ToolTip.AddTool(b, "図形から寸法します");
    // The values go in first, since UpdateEnabling reads the check marks that PrmToCtrl sets.
    PrmToCtrl();
    UpdateEnabling();
    if (m_IsAutoPos) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    const int shown[] = {VDIMDLG_POINTS, VDIMDLG_ELEMENT, VDIMDLG_CANCEL3};
    for (int id : shown)
        if (QWidget* b = GetDlgItem(id)) b->setVisible(m_IsModeBtn != 0);
    for (int id : {IDOK, IDCANCEL})
        if (QWidget* b = GetDlgItem(id)) b->setVisible(m_IsModeBtn == 0);
    // Only the OK button may take Enter; the mode buttons close the dialog when clicked alone.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // Push buttons in a Qt dialog are auto-default unless told otherwise, so Enter on a
        // focused mode button would click it.
        const bool ok = b == GetDlgItem(IDOK);
        b->setAutoDefault(ok);
        b->setDefault(ok);
    }
    // The focus starts on a button that is visible in the current mode.
    if (QWidget* b = GetDlgItem(m_IsModeBtn ? VDIMDLG_POINTS : IDOK)) b->setFocus();
    return TRUE;
}

void VDimPrmDlg::PrmToCtrl()
{
    if (!m_pPrm || m_desc.form == VDimDlgForm::Buttons) return;
    const VCadStrMeasPrm& p = *m_pPrm;
    // Any stored layout other than 4 is shown as three-point.
    if (m_desc.layout && m_pPtType) SetButtonChecked(*m_pPtType == 4 ? VDIMDLG_PT4 : VDIMDLG_PT3, true);
    // A value above 2 checks none of the three radios, and CtrlToPrm then leaves it unchanged
    // unless the user picks one.
    if (p.shortTest <= 2) SetButtonChecked(VDIMDLG_AUTO0 + p.shortTest, true);
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(VDIMDLG_AUTOSIZE))) e->SetDouble(p.shortLen);
    SetButtonChecked((p.flags & VCADSTRMEAS_F_SHORT) ? VDIMDLG_SHORT : VDIMDLG_NORMAL, true);
    for (int i = 0; i < 5; ++i) {
        // The whisker dialogs have no boxes for the two extension lines, hence the test for each
        // control.
        if (GetDlgItem(VDIMDLG_LINE0 + i)) SetButtonChecked(VDIMDLG_LINE0 + i, (p.bits & kLineBits[i]) != 0);
        if (GetDlgItem(VDIMDLG_LINE1 + i)) SetButtonChecked(VDIMDLG_LINE1 + i, (p.shortBits & kLineBits[i]) != 0);
    }
    if (GetDlgItem(VDIMDLG_FIXLEN)) SetButtonChecked(VDIMDLG_FIXLEN, (p.flags & VCADSTRMEAS_F_FIXED) != 0);
    if (GetDlgItem(VDIMDLG_SQUARE)) SetButtonChecked(VDIMDLG_SQUARE, (p.flags & VCADSTRMEAS_F_SQUARE) != 0);
    if (GetDlgItem(VDIMDLG_VERTICAL)) SetButtonChecked(VDIMDLG_VERTICAL, (p.flags & VCADSTRMEAS_F_RADIAL) != 0);
    // Listed in the order of the marks, so gap2 comes fourth and over2 fifth. len2 is absent
    // because one edit serves both extension lines.
    const double lens[7] = {p.gap1, p.len1, p.over1, p.gap2, p.over2, p.outStart, p.outEnd};
    for (int i = 0; i < 7; ++i)
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(kLengths[i].id))) e->SetDouble(lens[i]);
}

// Writes the controls back into the caller's block. Bits and lengths without a control here keep
// their values, so a whisker dialog does not disturb the extension line settings.
void VDimPrmDlg::CtrlToPrm()
{
    if (!m_pPrm || m_desc.form == VDimDlgForm::Buttons) return;
    VCadStrMeasPrm& p = *m_pPrm;
    if (m_desc.layout && m_pPtType) {
        if (IsButtonChecked(VDIMDLG_PT3)) *m_pPtType = 3;
        if (IsButtonChecked(VDIMDLG_PT4)) *m_pPtType = 4;
    }
    for (int i = 0; i < 3; ++i)
        if (IsButtonChecked(VDIMDLG_AUTO0 + i)) p.shortTest = static_cast<BYTE>(i);
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(VDIMDLG_AUTOSIZE))) p.shortLen = e->GetDouble();
    // Anything but a checked normal radio counts as the scissors form.
    SetBit(p.flags, VCADSTRMEAS_F_SHORT, !IsButtonChecked(VDIMDLG_NORMAL));
    for (int i = 0; i < 5; ++i) {
        if (GetDlgItem(VDIMDLG_LINE0 + i)) SetBit(p.bits, kLineBits[i], IsButtonChecked(VDIMDLG_LINE0 + i));
        if (GetDlgItem(VDIMDLG_LINE1 + i)) SetBit(p.shortBits, kLineBits[i], IsButtonChecked(VDIMDLG_LINE1 + i));
    }
    // The whisker dialogs do not offer these two flags and leave them as stored.
    if (m_desc.form == VDimDlgForm::Lengths) {
        SetBit(p.flags, VCADSTRMEAS_F_FIXED, IsButtonChecked(VDIMDLG_FIXLEN));
        // The arc dialog has no fixed direction; the layout dialog takes it from its box.
        SetBit(p.flags, VCADSTRMEAS_F_SQUARE, m_desc.layout && IsButtonChecked(VDIMDLG_SQUARE));
    }
    if (m_desc.verticalText) SetBit(p.flags, VCADSTRMEAS_F_RADIAL, IsButtonChecked(VDIMDLG_VERTICAL));
    // Must stay in the same order as lens in PrmToCtrl, or values would change places each time
    // the dialog is confirmed.
    double* const targets[7] = {&p.gap1, &p.len1, &p.over1, &p.gap2, &p.over2, &p.outStart, &p.outEnd};
    for (int i = 0; i < 7; ++i)
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(kLengths[i].id))) *targets[i] = e->GetDouble();
    // Every dialog that offers ② gives the end extension line the same fixed length.
    if (GetDlgItem(VDIMDLG_LEN2)) p.len2 = p.len1;
}

// Only enables or disables; check marks and numbers stay, and CtrlToPrm still reads a disabled
// edit. The fixed direction is offered for the three-point layout alone.
void VDimPrmDlg::UpdateEnabling()
{
    if (QWidget* e = GetDlgItem(VDIMDLG_LEN2))
        if (GetDlgItem(VDIMDLG_FIXLEN)) e->setEnabled(IsButtonChecked(VDIMDLG_FIXLEN));
    if (QWidget* b = GetDlgItem(VDIMDLG_SQUARE)) b->setEnabled(IsButtonChecked(VDIMDLG_PT3));
}

// IDOK and IDCANCEL cannot tell point input from element input, so the exact answer is kept in
// m_Result.
void VDimPrmDlg::Close(int result)
{
    m_Result = result;
    EndDialog(result ? IDOK : IDCANCEL);
}

BOOL VDimPrmDlg::OnCommand(UINT id)
{
    switch (id) {
    case VDIMDLG_POINTS:
    case VDIMDLG_ELEMENT:
        // The controls are read while the dialog is still open; the cancel case below leaves this
        // out.
        CtrlToPrm();
        Close(id == VDIMDLG_POINTS ? 2 : 3);
        return TRUE;
    case VDIMDLG_CANCEL3: Close(0); return TRUE;
    case VDIMDLG_FIXLEN:
    case VDIMDLG_PT3:
    case VDIMDLG_PT4: UpdateEnabling(); return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

// Reached by Enter as well as by a click. Unless OK has the focus, nothing is stored and the focus
// moves to the next control.
void VDimPrmDlg::OnOK()
{
    if (IsOkFocused()) {
        CtrlToPrm();
        Close(1);
        return;
    }
    focusNextChild();
}

namespace {

// Sets every field before DoModal because OnInitDialog reads them. m_Result starts at 0, so a
// dialog dismissed without passing through Close counts as cancelled.
int Run(VDimPrmDlg& dlg, VCadStrMeasPrm* prm, int* ptType, int autoPos)
{
    dlg.m_pPrm = prm;
    dlg.m_pPtType = ptType;
    dlg.m_IsAutoPos = autoPos;
    dlg.m_IsModeBtn = 1;
    dlg.m_Result = 0;
    dlg.DoModal();
    return dlg.m_Result;
}

template <typename Dlg> int RunOn(VCadStrMeasPrm* prm, int* ptType, int autoPos, CWnd* parent)
{
    // Declared before the dialog so that it is in force while the dialog is built and run, and
    // ends only after the dialog is destroyed.
    VSetInstance module(VCadOpsGetInstance());
    Dlg dlg(parent);
    return Run(dlg, prm, ptType, autoPos);
}

} // namespace

int RunMeas2PtDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent)
{
    return RunOn<Meas2PtDlg>(prm, nullptr, autoPos, parent);
}
int RunMeasRDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent)
{
    return RunOn<MeasRDlg>(prm, nullptr, autoPos, parent);
}
int RunMeasInAngDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent)
{
    return RunOn<MeasInAngDlg>(prm, nullptr, autoPos, parent);
}
int RunMeasArcDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent)
{
    return RunOn<MeasArcDlg>(prm, nullptr, autoPos, parent);
}
// The one runner that passes a layout: *ptType is read when the dialog opens and becomes 3 or 4
// when it is confirmed.
int RunMeasPVHDlg(VCadStrMeasPrm* prm, int* ptType, int autoPos, int, CWnd* parent)
{
    return RunOn<MeasPVHDlg>(prm, ptType, autoPos, parent);
}
// This dialog has buttons alone, so prm is neither shown nor changed; the result is the whole
// answer.
int RunMeasElmDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent)
{
    return RunOn<MeasElmDlg>(prm, nullptr, autoPos, parent);
}
