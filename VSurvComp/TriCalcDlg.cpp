/*
 * Solves a triangle step by step as its sides, angles and heights are typed. Return in a box takes
 * the entry, marks its row in given and passes all values to SolveTriangle, which reports through
 * flags what it found; ShowValues and SetLocks then rebuild the boxes from given and flags. The
 * nine rows are tied by position: box ids, kBits, Value and Value2 must keep the same order.
 * Angles are held in radians whichever unit is shown.
 */
#include "TriCalcDlg.h"

#include "TriCalcSolve.h"
#include "VCalcFigure.h"
#include "VCmdCalcDoDialog.h"
#include "VDms.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VRound.h"
#include "VSysReg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The three blocks follow without a gap, nine first values, nine second values and the area, so a
// loop from kFirst to kArea reaches all 19 result boxes.
constexpr int kFirst = 24001; // a, A, ha, b, B, hb, c, C, hc as the rows run
constexpr int kSecond = 24010;
constexpr int kArea = 24019;
constexpr int kClear = 4103;
constexpr int kDms = 4104;
constexpr int kDeg = 4105;
constexpr int kBitmap = 17001;

// The mask bit of each row.
const int kBits[9] = {TRI_A_SIDE, TRI_A_ANG, TRI_HA, TRI_B_SIDE, TRI_B_ANG, TRI_HB, TRI_C_SIDE, TRI_C_ANG, TRI_HC};

// Each corner has side, angle and height in turn, so the angles are rows 1, 4 and 7.
bool IsAngleRow(int row) { return row % 3 == 1; }

const VDlgItem kItems[] = {
    {kBitmap, VDlgKind::Custom, 4, 4, 88, 124, nullptr, 0},
    {VDLG_NOID, VDlgKind::Static, 96, 6, 44, 10, "辺長 (a)", 0},
    {kFirst + 0, VDlgKind::Edit, 142, 4, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 0, VDlgKind::Edit, 206, 4, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 20, 44, 10, "内角 (A)", 0},
    {kFirst + 1, VDlgKind::Edit, 142, 18, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 1, VDlgKind::Edit, 206, 18, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 34, 44, 10, "高さ (ha)", 0},
    {kFirst + 2, VDlgKind::Edit, 142, 32, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 2, VDlgKind::Edit, 206, 32, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 48, 44, 10, "辺長 (b)", 0},
    {kFirst + 3, VDlgKind::Edit, 142, 46, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 3, VDlgKind::Edit, 206, 46, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 62, 44, 10, "内角 (B)", 0},
    {kFirst + 4, VDlgKind::Edit, 142, 60, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 4, VDlgKind::Edit, 206, 60, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 76, 44, 10, "高さ (hb)", 0},
    {kFirst + 5, VDlgKind::Edit, 142, 74, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 5, VDlgKind::Edit, 206, 74, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 90, 44, 10, "辺長 (c)", 0},
    {kFirst + 6, VDlgKind::Edit, 142, 88, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 6, VDlgKind::Edit, 206, 88, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 104, 44, 10, "内角 (C)", 0},
    {kFirst + 7, VDlgKind::Edit, 142, 102, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 7, VDlgKind::Edit, 206, 102, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 96, 118, 44, 10, "高さ (hc)", 0},
    {kFirst + 8, VDlgKind::Edit, 142, 116, 60, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {kSecond + 8, VDlgKind::Edit, 206, 116, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {kDms, VDlgKind::RadioButton, 96, 134, 34, 10, "DMS", VDS_GROUP | VDS_TABSTOP},
    {kDeg, VDlgKind::RadioButton, 132, 134, 34, 10, "DEG", 0},
    {VDLG_NOID, VDlgKind::Static, 170, 134, 30, 10, "面積", VDS_GROUP},
    {kArea, VDlgKind::Edit, 206, 132, 60, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_AUTOHSCROLL},
    {kClear, VDlgKind::Button, 4, 132, 50, 14, "クリア", VDS_TABSTOP},
};

const VDlgTemplate kTemplate = VMakeDlgTemplate(272, 152, "三角形計算", "ＭＳ ゴシック", 10, 0, kItems);

} // namespace

TriCalcDlg::TriCalcDlg(CWnd* parent) : VCadDialog(kTemplate, parent)
{
    DWORD v = 1;
    // isDeg is overwritten only if the setting could be read.
    if (VSysGetUserReg("TriCalcDlg", "IsDEG", "IsDEG", &v)) isDeg = static_cast<int>(v);
}

TriCalcDlg::~TriCalcDlg() { VSysSetUserReg("TriCalcDlg", "IsDEG", "IsDEG", static_cast<DWORD>(isDeg)); }

QWidget* TriCalcDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == kBitmap ? new TriCalcFigure(parent) : nullptr;
}

// Row 4 is B, shown in box 24005 and marked by TRI_B_ANG. The row is not checked, so it must be 0
// to 8.
double* TriCalcDlg::Value(int row)
{
    double* v[9] = {&a, &A, &ha, &b, &B, &hb, &c, &C, &hc};
    return v[row];
}

// The second solution's values, in the same row order as Value.
double* TriCalcDlg::Value2(int row)
{
    double* v[9] = {&a2, &A2, &ha2, &b2, &B2, &hb2, &c2, &C2, &hc2};
    return v[row];
}

BOOL TriCalcDlg::OnInitDialog()
{
    VCadDialog::OnInitDialog();
    if (auto* r = VGetDlgItemAs<QRadioButton>(this, isDeg ? kDeg : kDms)) r->setChecked(true);
    // Many older buttons take Return for themselves; here it is the entry step.
    if (auto* clear = VGetDlgItemAs<QPushButton>(this, kClear)) {
        clear->setAutoDefault(false);
        clear->setDefault(false);
    }
    DWORD x = 0, y = 0;
    // Without a stored x the window stays where it is; a stored x without y puts it at the top, y
    // = 0.
    if (VSysGetUserReg("TriCalcDlg", "WNDPOS", "x", &x)) {
        if (!VSysGetUserReg("TriCalcDlg", "WNDPOS", "y", &y)) y = 0;
        // Positions are stored unsigned but can be negative, for example on a screen to the left
        // of the main one: -8 is kept as 4294967288, and the cast through LONG brings -8 back.
        move(static_cast<int>(static_cast<LONG>(x)), static_cast<int>(static_cast<LONG>(y)));
    }
    return TRUE;
}

void TriCalcDlg::OnDestroy()
{
    // The position is taken before the base class handles the destruction.
    VSysSetUserReg("TriCalcDlg", "WNDPOS", "x", static_cast<DWORD>(pos().x()));
    VSysSetUserReg("TriCalcDlg", "WNDPOS", "y", static_cast<DWORD>(pos().y()));
    VCadDialog::OnDestroy();
}

// Return is caught before the focused control gets it, so it is the entry step wherever the focus
// is.
BOOL TriCalcDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
        OnOK();
        return TRUE;
    }
    return VCadDialog::PreTranslateMessage(msg);
}

BOOL TriCalcDlg::OnCommand(UINT id)
{
    switch (id) {
    case kClear: OnClear(); return TRUE;
    case kDms:
    case kDeg:
        // Only the display changes: the stored radians are formatted anew and nothing is solved
        // again. Text typed but not yet entered with Return is replaced.
        isDeg = id == kDeg ? 1 : 0;
        ShowValues();
        return TRUE;
    default: return VCadDialog::OnCommand(id);
    }
}

void TriCalcDlg::OnClear()
{
    for (int i = 0; i < 9; ++i) {
        *Value(i) = 0;
        *Value2(i) = 0;
    }
    area = 0;
    // Both masks must be zero before SetLocks, which then makes every box editable again.
    given = 0;
    flags = 0;
    for (int id = kFirst; id <= kArea; ++id) VSetDlgItemText(this, id, "");
    SetLocks();
}

// Does not close the dialog. It takes the entry of the focused box, if there is one to take, and
// moves the focus on.
void TriCalcDlg::OnOK()
{
    QWidget* focus = focusWidget();
    const int id = focus ? VGetDlgCtrlID(focus) : VDLG_NOID;
    const int row = id - kFirst;
    // Any other control falls outside the nine rows: with the focus on the clear button, 4103 -
    // 24001 is negative and the focus just moves on.
    if (row >= 0 && row < 9) {
        const int bit = kBits[row];
        // The same rule as in SetLocks: rows marked in flags are locked, and once solving is
        // complete or was attempted, so are all rows not typed in. If the two differed, a box
        // could accept typing that Return ignores.
        const bool locked = (flags & bit) || ((flags & (TRI_COMPLETE | TRI_ATTEMPTED)) && !(given & bit));
        CString text = VGetDlgItemText(this, id);
        CString trimmed = text;
        trimmed.Trim();
        bool solve = false;
        if (!locked && !trimmed.IsEmpty()) {
            // Degrees are a plain number; otherwise an angle is packed degrees, minutes, seconds.
            const VCmdCalcNum kind = !IsAngleRow(row) || isDeg ? VCmdCalcNum::Dist : VCmdCalcNum::Angle;
            double v = 0;
            // Leaves before anything is stored and without moving the focus, so the user stays in
            // the box to correct the entry.
            if (!VCmdCalcDoTypedNum(this, text, kind, &v)) return;
            // In degree mode a typed 90 is stored as about 1.5708; lengths are stored as typed.
            given |= bit;
            *Value(row) = IsAngleRow(row) && isDeg ? VDegToRad(v) : v;
            solve = true;
        } else if (!locked && (given & bit)) {
            // Emptying a box that was given takes the value back, and the rest is solved again
            // without it. An empty box that was never given starts no calculation.
            given &= ~bit;
            *Value(row) = 0;
            solve = true;
        }
        if (solve) {
            // All values are passed by address and the given mask tells which of them are input,
            // so it has to be updated before this call.
            const int r = SolveTriangle(&a, &b, &c, &A, &B, &C, &ha, &hb, &hc, &a2, &b2, &c2, &A2, &B2, &C2, &ha2, &hb2,
                                        &hc2, &area, given, &flags);
            if (r) VMessageBox(this, "計算できません。値を確認して下さい。", "三角計算ERROR", MB_OK | MB_ICONERROR);
            // Shown and locked after a failure too, so that the boxes match the flags the solver
            // left.
            ShowValues();
            SetLocks();
        }
    }
    focusNextChild();
}

void TriCalcDlg::ShowValues()
{
    // Everything is blanked first, because the loop below writes only rows that have a value and
    // old results would otherwise remain.
    for (int id = kFirst; id <= kArea; ++id) VSetDlgItemText(this, id, "");
    auto text = [this](int row, const double& v) {
        CString s;
        if (!IsAngleRow(row)) {
            s.Format("%.4lf", v);
        } else if (isDeg) {
            s.Format("%.4lf", VRadToDeg(v));
        } else {
            VRound().ToText(VDms(VDouble(v), 1), &s, 0);
        }
        return s;
    };
    for (int row = 0; row < 9; ++row) {
        const int bit = kBits[row];
        // A row appears if it was typed, if flags mark it, or if the triangle is complete.
        if ((given & bit) || (flags & bit) || (flags & TRI_COMPLETE))
            VSetDlgItemText(this, kFirst + row, text(row, *Value(row)));
        // The solver marks second values with the same row bits moved up by TRI_SECOND_SHIFT; they
        // count only when the triangle is complete.
        if ((flags & TRI_COMPLETE) && (flags & (bit << TRI_SECOND_SHIFT)))
            VSetDlgItemText(this, kSecond + row, text(row, *Value2(row)));
    }
    // Without this flag the area box stays blank rather than showing a zero.
    if (flags & TRI_AREA) {
        CString s;
        s.Format("%.4lf", area);
        VSetDlgItemText(this, kArea, s);
    }
}

void TriCalcDlg::SetLocks()
{
    for (int row = 0; row < 9; ++row) {
        const int bit = kBits[row];
        const bool locked = (flags & bit) || ((flags & (TRI_COMPLETE | TRI_ATTEMPTED)) && !(given & bit));
        // Locked boxes are read-only, not disabled, so they can still take the focus and have
        // their text copied.
        if (auto* e = VGetDlgItemAs<QLineEdit>(this, kFirst + row)) e->setReadOnly(locked);
    }
}
