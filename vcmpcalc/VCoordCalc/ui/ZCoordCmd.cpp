#include "ZCoordCmd.h"

#include "VCZWorkData.h"
#include "VSurvCompCalcEntry.h"
#include "VVBLData.h"
#include "ZBLCmd.h"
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

const VCmdCalcEntryDef kCommands[] = {
    {ZCOORD_CMD_ZMAT1, VCmdCalcMakeCmd<VCadOpsZMat1>, VCmdCalcMakeElm<ZMat1Data>},
    {ZCOORD_CMD_ZMAT2, VCmdCalcMakeCmd<VCadOpsZMat2>, VCmdCalcMakeElm<ZMat2Data>},
    {ZCOORD_CMD_ZMAT3, VCmdCalcMakeCmd<VCadOpsZMat3>, VCmdCalcMakeElm<ZMat3Data>},
    {ZCOORD_CMD_ZLIST, VCmdCalcMakeCmd<VCadOpsZList>, VCmdCalcMakeElm<VCZWorkData>},
    {ZCOORD_CMD_BLXY, VCmdCalcMakeCmd<VCadOpsZBLXY>, VCmdCalcMakeElm<ZBLXYData>},
    {ZCOORD_CMD_XYBL, VCmdCalcMakeCmd<VCadOpsZXYBL>, VCmdCalcMakeElm<ZXYBLData>},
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
    // A new lat/long conversion may be handed a point-file block; the command takes its settings
    // and rows, and the block goes here, also when no command could be made.
    if (op == VSURVCOMP_ENTRY_NEW && l && (command == ZCOORD_CMD_BLXY || command == ZCOORD_CMD_XYBL)) {
        if (command == ZCOORD_CMD_BLXY) {
            std::unique_ptr<VBLXYData> block(reinterpret_cast<VBLXYData*>(l));
            return manager ? new VCadOpsZBLXY(manager, nullptr, block.get()) : nullptr;
        }
        std::unique_ptr<VXYBLData> block(reinterpret_cast<VXYBLData*>(l));
        return manager ? new VCadOpsZXYBL(manager, nullptr, block.get()) : nullptr;
    }
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
