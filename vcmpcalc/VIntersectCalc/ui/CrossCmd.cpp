/*
 * Maps command numbers 1 to 8 to a factory for the dialog command and one for the bare element.
 * The entry function hands this table to the calculation frame, which does the routing.
 */
#include "CrossCmd.h"

#include <memory>

namespace {

// The pane layout keys, in command order.
const char* const kLayoutKeys[] = {"CmdCrossLL1",   "CmdCrossLC1",  "CmdCrossCC1",  "CmdCrossCloL1",
                                   "CmdCrossCloC1", "CmdCrossLL21", "CmdCrossLC21", "CmdCrossCC21"};

// Command n: its dialog, its pane layout kept under its key.
template <class Dlg, int N> VCmdCalcCmd* Make(VDocMgr* manager, VGdbRec* rec)
{
    // N counts from 1 and the keys from 0, so command 4 takes kLayoutKeys[3], "CmdCrossCloL1". The
    // command takes over the dialog through the unique_ptr.
    return new VCmdCalcCmd(manager, std::make_unique<Dlg>(), rec, kLayoutKeys[N - 1]);
}

// The number in each entry must equal the N given to Make, or the dialog would keep its layout
// under another command's key.
const VCmdCalcEntryDef kCommands[] = {
    {1, Make<CmdCrossLLDlg, 1>, VCmdCalcMakeElm<CrossLLData>},
    {2, Make<CmdCrossLCDlg, 2>, VCmdCalcMakeElm<CrossLCData>},
    {3, Make<CmdCrossCCDlg, 3>, VCmdCalcMakeElm<CrossCCData>},
    {4, Make<CmdCrossCloLDlg, 4>, VCmdCalcMakeElm<CrossCloLData>},
    {5, Make<CmdCrossCloCDlg, 5>, VCmdCalcMakeElm<CrossCloCData>},
    {6, Make<CmdCrossLL2Dlg, 6>, VCmdCalcMakeElm<CrossLL2Data>},
    {7, Make<CmdCrossLC2Dlg, 7>, VCmdCalcMakeElm<CrossLC2Data>},
    {8, Make<CmdCrossCC2Dlg, 8>, VCmdCalcMakeElm<CrossCC2Data>},
};

} // namespace

VCadOpsEvent* VCrossCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
