/*
 * Turns a command number into a perpendicular-foot command: the table picks the element type,
 * whose ID picks the dialog's template and layout.
 */
#include "VertCmd.h"

#include <memory>

namespace {

template <class E> VCmdCalcCmd* MakeCmd(VDocMgr* manager, VGdbRec* rec)
{
    auto elm = std::make_unique<E>();
    // Looked up before the next line moves elm away and leaves it null.
    const VVertKind& kind = VVertKindOf(elm->GetID());
    return new VCmdCalcCmd(manager, std::make_unique<VVertDlg>(*kind.tpl, std::move(elm)), rec, kind.layout);
}

const VCmdCalcEntryDef kCommands[] = {
    {1, MakeCmd<VertLData>, VCmdCalcMakeElm<VertLData>},
    {2, MakeCmd<VertAData>, VCmdCalcMakeElm<VertAData>},
    {3, MakeCmd<VertCData>, VCmdCalcMakeElm<VertCData>},
};

} // namespace

// Null for command 4 or operation 2, for example; the caller owns a returned command.
VCadOpsEvent* VVertCmdEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, command, op, l);
}
