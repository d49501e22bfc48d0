/*
 * Lays out the panels of the four list calculations and writes their totals into the edits. Each
 * template joins a panel's own controls to the frame's through VCmdCalcPanelItems. The control ids
 * link the two halves: the totals and the grid are found by the ids given in the layouts.
 */
#include "AreaDlg.h"

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kTotal = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;

constexpr VAreaOneTotal kMenHOwn = VAreaOneTotalItems("面積");
constexpr VAreaOneTotal kRokuOwn = VAreaOneTotalItems("体積");
constexpr VDlgItem kDanOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 38, 8, "切土断面積", 0},
    {AREADLG_ID_CUT, VDlgKind::Edit, 49, 41, 69, 12, nullptr, kTotal},
    {VDLG_NOID, VDlgKind::Static, 121, 43, 38, 8, "盛土断面積", 0},
    {AREADLG_ID_FILL, VDlgKind::Edit, 161, 41, 69, 12, nullptr, kTotal},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, kGrid},
};
// The ids match those of kDanOwn, so one VAreaShowTotals serves both panels. The labels are 23
// wide instead of 38, which moves the first edit from 49 to 35 at the same width of 69.
constexpr VDlgItem kDoryoOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 23, 8, "切土量", 0},
    {AREADLG_ID_CUT, VDlgKind::Edit, 35, 41, 69, 12, nullptr, kTotal},
    {VDLG_NOID, VDlgKind::Static, 107, 43, 23, 8, "盛土量", 0},
    {AREADLG_ID_FILL, VDlgKind::Edit, 133, 41, 69, 12, nullptr, kTotal},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, kGrid},
};
constexpr auto kMenHItems = VCmdCalcPanelItems(kMenHOwn.items);
constexpr auto kRokuItems = VCmdCalcPanelItems(kRokuOwn.items);
constexpr auto kDanItems = VCmdCalcPanelItems(kDanOwn);
constexpr auto kDoryoItems = VCmdCalcPanelItems(kDoryoOwn);

} // namespace

const VDlgTemplate kAreaMenHTemplate = VCmdCalcPanelTemplate(308, 316, kMenHItems);
const VDlgTemplate kAreaRokuTemplate = VCmdCalcPanelTemplate(308, 316, kRokuItems);
const VDlgTemplate kAreaDanTemplate = VCmdCalcPanelTemplate(316, 316, kDanItems);
const VDlgTemplate kAreaDoryoTemplate = VCmdCalcPanelTemplate(291, 316, kDoryoItems);

// Takes the base class that the section and earthwork elements share; the overloads below serve
// the panels with a single total.
void VAreaShowTotals(QWidget* dlg, VDanBase& e)
{
    VSetDlgItemText(dlg, AREADLG_ID_CUT, e.MText(e.cutTotal));
    VSetDlgItemText(dlg, AREADLG_ID_FILL, e.MText(e.fillTotal));
}
void VAreaShowTotals(QWidget* dlg, MenHData& e) { VSetDlgItemText(dlg, AREADLG_ID_TOTAL, e.MText(e.total)); }
void VAreaShowTotals(QWidget* dlg, RokuData& e) { VSetDlgItemText(dlg, AREADLG_ID_TOTAL, e.MText(e.total)); }

// OnRoundingChanged calls this before ShowTotal, so the edit shows the total already summed again
// under the new rule.
template <> void VAreaDlg<MenHData>::Rounded() { Elm().ReCalcTotal(); }
