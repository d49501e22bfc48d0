/*
 * Turns a plug-in command number into a new calculation command, or runs the remark import at
 * once. Two tables work together: kDefs holds the title, panel, layout key, status text and print
 * menu, and kCommands pairs a number with a maker for the command and one for its element.
 * VAreaCmdEntry sorts out the requests that make nothing and hands the rest to VCmdCalcEntry. The
 * makers name their kDefs row by position, so the order of that table matters.
 */
#include "AreaCmd.h"

#include "AreaRemarkImport.h"
#include "MenSDlg.h"
#include "MenTPDlg.h"
#include "MenZDlg.h"
#include "SlopeDlg.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompElmEntry.h"

namespace {

// Every command of the plug-in; the ones without a template come later and answer null.
const VAreaCmdDef kDefs[] = {
    {1, "ヘロン法面積計算", &kAreaMenHTemplate, "CmdMenH1", "[ヘロン法面積計算]", VSURVCOMP_PRINT_MENU_LIST},
    {2, "座標法面積計算", &kAreaMenZTemplate, "CmdMenZ1", nullptr, VSURVCOMP_PRINT_MENU},
    {3, "断面積計算", &kAreaDanTemplate, "CmdDan1", "[断面積計算]", VSURVCOMP_PRINT_MENU_LIST},
    {4, "体積計算(６分法)", &kAreaRokuTemplate, "CmdRoku1", "[体積計算(６分法)]", VSURVCOMP_PRINT_MENU_LIST},
    {5, "土量計算", &kAreaDoryoTemplate, "CmdDoryo1", "[土量計算]", VSURVCOMP_PRINT_MENU_LIST},
    {6, "斜面積計算", &kAreaSMenTemplate, "CmdSMen1", nullptr, VSURVCOMP_PRINT_MENU},
    {7, "斜距離計算", &kAreaSDistTemplate, "CmdSDist1", nullptr, VSURVCOMP_PRINT_MENU},
    {8, "三斜法面積計算", &kAreaMenSTemplate, "CmdMenS1", nullptr, VSURVCOMP_PRINT_MENU},
    {9, "三角多角計算", &kAreaMenTPTemplate, "CmdMenTP1", "[三角多角計算]", VSURVCOMP_PRINT_MENU},
    {10, "法面面積計算", &kAreaMenSZTemplate, "CmdMenSZ1", nullptr, VSURVCOMP_PRINT_MENU},
    {11, "座標系面積情報インポート", nullptr, nullptr, nullptr, 0},
    {12, "座標法面積計算(R)", &kAreaMenZRTemplate, "CmdMenZR1", nullptr, VSURVCOMP_PRINT_MENU},
};

template <class Dlg, int I> VCmdCalcCmd* Make(VDocMgr* manager, VGdbRec* rec)
{
    return new VCadOpsArea(manager, rec, kDefs[I], std::make_unique<Dlg>(kDefs[I]));
}

// Commands 2 and 12 share one dialog class and differ in Arcs: false with row 1, true with row 11.
template <int I, bool Arcs> VCmdCalcCmd* MakeMenZ(VDocMgr* manager, VGdbRec* rec)
{
    return new VCadOpsArea(manager, rec, kDefs[I], std::make_unique<CmdMenZDlg>(kDefs[I], Arcs));
}

const VCmdCalcEntryDef kCommands[] = {
    {1, Make<CmdMenHDlg, 0>, VCmdCalcMakeElm<MenHData>},     {2, MakeMenZ<1, false>, VCmdCalcMakeElm<MenZData>},
    {3, Make<CmdDanDlg, 2>, VCmdCalcMakeElm<DanData>},       {4, Make<CmdRokuDlg, 3>, VCmdCalcMakeElm<RokuData>},
    {5, Make<CmdDoryoDlg, 4>, VCmdCalcMakeElm<DoryoData>},   {6, Make<CmdSMenDlg, 5>, VCmdCalcMakeElm<SMenData>},
    {7, Make<CmdSDistDlg, 6>, VCmdCalcMakeElm<SDistData>},   {8, Make<CmdMenSDlg, 7>, VCmdCalcMakeElm<MenSData>},
    {9, Make<CmdMenTPDlg, 8>, VCmdCalcMakeElm<TRIPolyData>}, {10, Make<CmdMenSZDlg, 9>, VCmdCalcMakeElm<MenSZData>},
    {12, MakeMenZ<11, true>, VCmdCalcMakeElm<MenZRData>},
};

} // namespace

// m_Def is a reference, so def must outlive the command; the rows of kDefs do, being static.
VCadOpsArea::VCadOpsArea(VDocMgr* manager, VGdbRec* rec, const VAreaCmdDef& def, std::unique_ptr<VCmdCalcPanelDlg> dlg)
    : VCmdCalcCmd(manager, std::move(dlg), rec, def.layoutKey), m_Def(def)
{}

const VAreaCmdDef* VAreaCmdFind(UINT command)
{
    // Null has two causes: a number not in the table, or a row without a template, such as 11.
    for (const VAreaCmdDef& d : kDefs)
        if (d.command == command) return d.tmpl ? &d : nullptr;
    return nullptr;
}

VCadOpsEvent* VAreaCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    // The import runs whatever the operation, and leaves no command behind.
    if (command == 11) {
        CmdMenZInfoImport(manager);
        return nullptr;
    }
    // The import must be handled before this test, since its row has no template and the lookup
    // answers null for it.
    if (!VAreaCmdFind(command)) return nullptr;
    // The lists without a figure of their own, and the triangle network, rebuild no figure.
    if (op == VSURVCOMP_ENTRY_PRINTELM && (command == 1 || (command >= 3 && command <= 5) || command == 9))
        return nullptr;
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
