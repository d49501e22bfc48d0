#include "ZCoordCmd.h"

#include "VCZWorkData.h"
#include "VSurvCompCalcEntry.h"
#include "VVBLData.h"
#include "ZBLCmd.h"
#include "ZListCmd.h"
#include "ZahyoCmd.h"

VCadOpsZPair::VCadOpsZPair(VDocMgr* manager, VGdbRec* rec, const ZPairDesc& desc)
    : VCmdCalcCmd(manager, std::make_unique<CmdZPairDlg>(desc), rec, desc.layoutKey)
{}

namespace {

// A command of the table: the frame's row, and for the commands that start otherwise, how a new
// one starts from the operation's block.
struct ZCoordCmdDef {
    VCmdCalcEntryDef calc;
    VCadOpsEvent* (*start)(VDocMgr* manager, LPARAM block) = nullptr;
};

// A command and its element made from the description Find gives for the command's number.
template <class Cmd, auto Find, UINT Command> VCmdCalcEntryDef Described()
{
    return {Command,
            [](VDocMgr* manager, VGdbRec* rec) -> VCmdCalcCmd* { return new Cmd(manager, rec, *Find(Command)); },
            []() -> std::unique_ptr<VSurvCompElm> { return Find(Command)->makeElm(); }};
}
template <UINT Command> VCmdCalcEntryDef Pair() { return Described<VCadOpsZPair, ZPairFindDesc, Command>(); }
template <UINT Command> VCmdCalcEntryDef BL() { return Described<VCadOpsZBL, ZBLFindDesc, Command>(); }

// Point management edits the point table itself: a new command only, no element.
VCadOpsEvent* StartZahyo(VDocMgr* manager, LPARAM) { return manager ? new VCadOpsZahyo(manager) : nullptr; }

// A new lat/long conversion may be handed a point-file block; the command takes its settings and
// rows, and the block goes here, also when no command could be made.
template <UINT Command, class Block> VCadOpsEvent* StartBL(VDocMgr* manager, LPARAM l)
{
    std::unique_ptr<Block> block(reinterpret_cast<Block*>(l));
    return manager ? new VCadOpsZBL(manager, nullptr, *ZBLFindDesc(Command), block.get()) : nullptr;
}

const ZCoordCmdDef kCommands[] = {
    {{ZCOORD_CMD_ZAHYO, nullptr, nullptr}, StartZahyo},
    {{ZCOORD_CMD_ZLIST, VCmdCalcMakeCmd<VCadOpsZList>, VCmdCalcMakeElm<VCZWorkData>}},
    {Pair<ZCOORD_CMD_ZMAT1>()},
    {Pair<ZCOORD_CMD_ZMAT2>()},
    {Pair<ZCOORD_CMD_ZMAT3>()},
    {BL<ZCOORD_CMD_BLXY>(), StartBL<ZCOORD_CMD_BLXY, VBLXYData>},
    {BL<ZCOORD_CMD_XYBL>(), StartBL<ZCOORD_CMD_XYBL, VXYBLData>},
    {Pair<ZCOORD_CMD_AFFINE>()},
    {Pair<ZCOORD_CMD_HELMERT>()},
};

} // namespace

VCadOpsEvent* VCoordCalcCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    for (const ZCoordCmdDef& def : kCommands) {
        if (def.calc.command != command) continue;
        if (op == VSURVCOMP_ENTRY_NEW && def.start) return def.start(manager, l);
        return def.calc.makeElm ? VCmdCalcEntry(&def.calc, 1, manager, command, op, l) : nullptr;
    }
    return nullptr;
}
