/*
 * Collects two known values of the arc figure one Enter at a time and shows the complete set.
 * PreTranslateMessage turns Enter into OnOK, which reads the focused field, stores its value in v
 * and notes the field in first or second. state tells whether a figure has been begun; when the
 * second value arrives, Calculate solves the pair and either shows all values or empties the
 * fields. It then sets state back to 0, so the next value typed begins a new figure.
 */
#include "ArcTriCalcDlg.h"

#include "VCalcFigure.h"
#include "VCmdCalcDoDialog.h"
#include "VDms.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VRound.h"
#include "VSysReg.h"

#include <QApplication>

namespace {

constexpr int kBitmap = 17000;
// The fields EmptyAll clears, both angle fields included; Value by contrast knows only the seven
// that are no angles.
const int kFields[9] = {ARCTRI_R, ARCTRI_TH, ARCTRI_DEG, ARCTRI_G, ARCTRI_K, ARCTRI_H, ARCTRI_A, ARCTRI_B, ARCTRI_L};

const VDlgItem kItems[] = {
    {kBitmap, VDlgKind::Custom, 4, 4, 100, 124, nullptr, 0},
    {VDLG_NOID, VDlgKind::Static, 110, 6, 80, 10, "半径      (R)", 0},
    {ARCTRI_R, VDlgKind::Edit, 192, 4, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 20, 80, 10, "中心角DMS (θ)", 0},
    {ARCTRI_TH, VDlgKind::Edit, 192, 18, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 34, 80, 10, "中心角DEG (θ)", 0},
    {ARCTRI_DEG, VDlgKind::Edit, 192, 32, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 48, 80, 10, "弦長      (g)", 0},
    {ARCTRI_G, VDlgKind::Edit, 192, 46, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 62, 80, 10, "弧長      (k)", 0},
    {ARCTRI_K, VDlgKind::Edit, 192, 60, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 76, 80, 10, "高さ      (h)", 0},
    {ARCTRI_H, VDlgKind::Edit, 192, 74, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 90, 80, 10, "底辺1     (a)", 0},
    {ARCTRI_A, VDlgKind::Edit, 192, 88, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 104, 80, 10, "底辺2     (b)", 0},
    {ARCTRI_B, VDlgKind::Edit, 192, 102, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 110, 118, 80, 10, "円弧高    (L)", 0},
    {ARCTRI_L, VDlgKind::Edit, 192, 116, 70, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
};

const VDlgTemplate kTemplate = VMakeDlgTemplate(268, 134, "円弧三角計算", "ＭＳ ゴシック", 10, 0, kItems);

// Four decimals. OnOK reads this text back for a first value, so the figure is calculated from
// what the field shows: 12.34567 is shown and used as 12.3457.
CString Fixed(const double& x)
{
    CString s;
    s.Format("%.4lf", x);
    return s;
}

CString DmsText(const double& radians)
{
    CString s;
    VRound().ToText(VDms(VDouble(radians), 1), &s, 0);
    return s;
}

} // namespace

ArcTriCalcDlg::ArcTriCalcDlg(CWnd* parent) : VCadDialog(kTemplate, parent) {}

ArcTriCalcDlg::ArcTriCalcDlg(const VDlgTemplate& t, CWnd* parent) : VCadDialog(t, parent) {}

ArcTriCalcDlg::~ArcTriCalcDlg() = default;

QWidget* ArcTriCalcDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == kBitmap ? new ArcTriCalcFigure(parent) : nullptr;
}

BOOL ArcTriCalcDlg::OnInitDialog()
{
    VCadDialog::OnInitDialog();
    DWORD x = 0, y = 0;
    // The stored x decides whether the window is moved at all; a missing y alone counts as 0.
    if (VSysGetUserReg("ArcTriCalcDlg", "WNDPOS", "x", &x)) {
        if (!VSysGetUserReg("ArcTriCalcDlg", "WNDPOS", "y", &y)) y = 0;
        // The position is stored unsigned, and the step through LONG brings a negative one back: x
        // = -200 is kept as 4294967096 and read as -200 again.
        move(static_cast<int>(static_cast<LONG>(x)), static_cast<int>(static_cast<LONG>(y)));
    }
    return TRUE;
}

void ArcTriCalcDlg::OnDestroy()
{
    VSysSetUserReg("ArcTriCalcDlg", "WNDPOS", "x", static_cast<DWORD>(pos().x()));
    VSysSetUserReg("ArcTriCalcDlg", "WNDPOS", "y", static_cast<DWORD>(pos().y()));
    VCadDialog::OnDestroy();
}

BOOL ArcTriCalcDlg::PreTranslateMessage(MSG* msg)
{
    // Enter is caught before the focused control sees it, and TRUE ends its handling, so it takes
    // the field's value instead of closing the window.
    if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
        OnOK();
        return TRUE;
    }
    return VCadDialog::PreTranslateMessage(msg);
}

// Null for the two angle fields as well as for an id that is no field. OnOK treats the angles in
// branches of their own, because they need a unit conversion and must keep each other's text in
// step.
double* ArcTriCalcDlg::Value(int id)
{
    switch (id) {
    case ARCTRI_R: return &v.R;
    case ARCTRI_G: return &v.g;
    case ARCTRI_K: return &v.k;
    case ARCTRI_H: return &v.h;
    case ARCTRI_A: return &v.a;
    case ARCTRI_B: return &v.b;
    case ARCTRI_L: return &v.L;
    default: return nullptr;
    }
}

// Clears the texts only; v, first, second and state keep what they hold.
void ArcTriCalcDlg::EmptyAll()
{
    for (int id : kFields) VSetDlgItemText(this, id, "");
}

void ArcTriCalcDlg::OnOK()
{
    // Without a focused control the id is VDLG_NOID and the text empty, so nothing is taken and
    // only the focus moves.
    QWidget* focus = focusWidget();
    const int id = focus ? VGetDlgCtrlID(focus) : VDLG_NOID;
    const CString text = id != VDLG_NOID ? VGetDlgItemText(this, id) : CString();
    // A typed text that is no number is refused before it changes what was taken.
    const bool field = Value(id) || id == ARCTRI_TH || id == ARCTRI_DEG;
    double typed = 0;
    // A refused text returns here with the focus still in its field; an empty one passes and is
    // simply skipped.
    if (!text.IsEmpty() && field &&
        !VCmdCalcDoTypedNum(this, text, id == ARCTRI_TH ? VCmdCalcNum::Angle : VCmdCalcNum::Dist, &typed))
        return;
    bool taken = false;
    if (!text.IsEmpty()) {
        if (double* value = Value(id)) {
            // A first value clears the results of the previous figure. With R = 10 typed, then g =
            // 10, state goes from 0 to 1 to 2, and the pair gives an angle of 60 degrees and an
            // arc length of 10.4720. Typing R again before g only replaces R, and state stays 1.
            if (state == 0) {
                EmptyAll();
                const CString shown = Fixed(typed);
                VSetDlgItemText(this, id, shown);
                *value = VCmdCalcReadNum(nullptr, shown, VCmdCalcNum::Dist);
                first = id;
                state = 1;
            } else if (first != id) {
                second = id;
                state = 2;
                *value = typed;
            } else {
                *value = typed;
            }
            taken = true;
        } else if (id == ARCTRI_TH) {
            CString packed = text;
            // The angle is the second value only when another quantity came first. Typed first, or
            // again after an angle, it starts the figure anew.
            if (state != 0 && first != ARCTRI_TH) {
                second = ARCTRI_TH;
                state = 2;
            } else {
                EmptyAll();
                VDms d;
                d.SetDms(text);
                CString shown;
                VRound().ToText(d, &shown, 0);
                VSetDlgItemText(this, ARCTRI_TH, shown);
                packed = shown;
                first = ARCTRI_TH;
                state = 1;
            }
            v.th = VCmdCalcReadNum(nullptr, packed, VCmdCalcNum::Angle);
            // Both angle fields show the one value v.th, so the other is rewritten whenever either
            // is taken.
            VSetDlgItemText(this, ARCTRI_DEG, Fixed(VRadToDeg(v.th)));
            taken = true;
        } else if (id == ARCTRI_DEG) {
            double deg = typed;
            if (state != 0 && first != ARCTRI_TH) {
                second = ARCTRI_TH;
                state = 2;
            } else {
                EmptyAll();
                // Degrees are recorded as ARCTRI_TH, the id under which the pair solver knows the
                // angle.
                first = ARCTRI_TH;
                const CString shown = Fixed(deg);
                VSetDlgItemText(this, ARCTRI_DEG, shown);
                deg = VCmdCalcReadNum(nullptr, shown, VCmdCalcNum::Dist);
                state = 1;
            }
            v.th = VDegToRad(deg);
            VSetDlgItemText(this, ARCTRI_TH, DmsText(v.th));
            taken = true;
        }
    }
    if (taken && state == 2) Calculate();
    focusNextChild();
}

void ArcTriCalcDlg::Calculate()
{
    if (ArcTriCalcSolvePair(first, second, &v)) {
        ShowAll();
    } else {
        // Emptied fields alone do not tell a typing slip from a pair without an arc.
        EmptyAll();
        VMessageBox(this, "計算できません。値を確認して下さい。", "円弧三角計算", MB_OK | MB_ICONERROR);
    }
    // Reset after success and failure alike. The results stay on show until the next value is
    // taken.
    state = 0;
}

void ArcTriCalcDlg::ShowAll()
{
    // The two given fields are rewritten too, so a second value typed with more decimals now shows
    // four, while v keeps it as typed. Each id listed here needs a case in Value, whose result is
    // dereferenced untested.
    for (int id : {ARCTRI_R, ARCTRI_G, ARCTRI_K, ARCTRI_H, ARCTRI_A, ARCTRI_B, ARCTRI_L})
        VSetDlgItemText(this, id, Fixed(*Value(id)));
    VSetDlgItemText(this, ARCTRI_DEG, Fixed(VRadToDeg(v.th)));
    VSetDlgItemText(this, ARCTRI_TH, DmsText(v.th));
}
