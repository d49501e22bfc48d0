#include "ZCoordCmd.h"

#include "VCZWorkData.h"
#include "VSurvCompCalcEntry.h"
#include "ZListCmd.h"
#include "ZMatCmd.h"
#include "ZahyoCmd.h"

VCadOpsZPair::VCadOpsZPair(VDocMgr* manager, std::unique_ptr<CmdZPairDlg> dlg, VGdbRec* rec, const char* layoutKey)
    : VCmdCalcCmd(manager, std::move(dlg), rec, layoutKey)
{
}

VCadOpsZAffine::VCadOpsZAffine(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsZPair(manager, std::make_unique<CmdZAffineDlg>(), rec, "CmdZAffine1")
{
}

VCadOpsZHelmert::VCadOpsZHelmert(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsZPair(manager, std::make_unique<CmdZHelmertDlg>(), rec, "CmdZHelmert1")
{
}

namespace {

// The commands built so far; the point management, the coordinate list, the main/sub and
// two-point transforms and the lat/long conversions join this table.
const VCmdCalcEntryDef kCommands[] = {
    {ZCOORD_CMD_ZMAT1, VCmdCalcMakeCmd<VCadOpsZMat1>, VCmdCalcMakeElm<ZMat1Data>},
    {ZCOORD_CMD_ZMAT2, VCmdCalcMakeCmd<VCadOpsZMat2>, VCmdCalcMakeElm<ZMat2Data>},
    {ZCOORD_CMD_ZMAT3, VCmdCalcMakeCmd<VCadOpsZMat3>, VCmdCalcMakeElm<ZMat3Data>},
    {ZCOORD_CMD_ZLIST, VCmdCalcMakeCmd<VCadOpsZList>, VCmdCalcMakeElm<VCZWorkData>},
    {ZCOORD_CMD_AFFINE, VCmdCalcMakeCmd<VCadOpsZAffine>, VCmdCalcMakeElm<ZAffineData>},
    {ZCOORD_CMD_HELMERT, VCmdCalcMakeCmd<VCadOpsZHelmert>, VCmdCalcMakeElm<ZHelmertData>},
};

} // namespace

VCadOpsEvent* VCoordCalcCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    // Point management edits the point table itself: a new command only, no element.
    if (command == ZCOORD_CMD_ZAHYO) return op == VSURVCOMP_ENTRY_NEW && manager ? new VCadOpsZahyo(manager) : nullptr;
    if (op != VSURVCOMP_ENTRY_NEW && op != VSURVCOMP_ENTRY_EDIT && op != VSURVCOMP_ENTRY_PRINTELM &&
        op != VSURVCOMP_ENTRY_CREATEELM)
        return nullptr;
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
