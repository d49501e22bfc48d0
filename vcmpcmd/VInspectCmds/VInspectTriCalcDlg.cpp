/*
 * Supplies the window layout for the arc calculator and leaves the arithmetic to ArcTriCalcDlg.
 * The base finds the edit boxes by their ARCTRI_ numbers, so these must stay as they are when the
 * layout changes.
 */
#include "VInspectTriCalcDlg.h"

namespace {

constexpr int kBitmap = 17000;

// The edit boxes stand 16 units apart, the first at y = 1 and the eighth at 1 + 7 * 16 = 113. That
// one ends at 125, inside the template's height of 127, so a further row needs a taller template.
const VDlgItem kItems[] = {
    {kBitmap, VDlgKind::Custom, 1, 1, 84, 79, nullptr, 0},
    {VDLG_NOID, VDlgKind::Static, 92, 4, 37, 10, "半径     (R)", 0},
    {ARCTRI_R, VDlgKind::Edit, 130, 1, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 20, 37, 10, "中心角 (θ)", 0},
    {ARCTRI_TH, VDlgKind::Edit, 130, 17, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 36, 37, 10, "弦長     (g)", 0},
    {ARCTRI_G, VDlgKind::Edit, 130, 33, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 52, 37, 10, "弧長     (k)", 0},
    {ARCTRI_K, VDlgKind::Edit, 130, 49, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 68, 37, 10, "高さ      (h)", 0},
    {ARCTRI_H, VDlgKind::Edit, 130, 65, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 84, 37, 10, "底辺1    (a)", 0},
    {ARCTRI_A, VDlgKind::Edit, 130, 81, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 100, 37, 10, "底辺2    (b)", 0},
    {ARCTRI_B, VDlgKind::Edit, 130, 97, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {VDLG_NOID, VDlgKind::Static, 92, 116, 37, 10, "円弧高  (L)", 0},
    {ARCTRI_L, VDlgKind::Edit, 130, 113, 67, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(198, 127, "円弧三角計算", "MS UI Gothic", 10, 0, kItems);

} // namespace

namespace VInspect {

TriCalcDlg::TriCalcDlg(CWnd* parent) : ArcTriCalcDlg(kTemplate, parent) {}

BOOL TriCalcDlg::OnInitDialog()
{
    // Calls VCadDialog directly and so skips ArcTriCalcDlg's own version; setup added there does
    // not run for this window.
    VCadDialog::OnInitDialog();
    return TRUE;
}

// Skips the same level as OnInitDialog does, so the two stay a pair.
void TriCalcDlg::OnDestroy() { VCadDialog::OnDestroy(); }

} // namespace VInspect
