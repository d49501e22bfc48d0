#include "VCadOpsSrch.h"

#include "VCElm.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VShape.h"
#include "VWinMsg.h"

namespace {

constexpr int kItemMode = 2;

} // namespace

VCadOpsSrch::VCadOpsSrch(VDocMgr* manager, int cmdId) : VCadAreaEventBase(manager, cmdId) {}

// The area is always a polygon: no dialog.
int VCadOpsSrch::ChooseMode(int) { return VCADOPS_AREA_POLYGON; }

void VCadOpsSrch::RunCmd()
{
    m_cmdWnd = nullptr;
    VDocMgr* man = GetCmdMan();
    const VShape* area = GetArea();
    // The frame's selection service takes a record: a detached one carries the area.
    if (man && man->GetFrameWnd() && area) {
        VCElm carrier;
        carrier.SetVShape(area->Clone());
        man->FrameService(VCMD_FRAME_CLICKREC, reinterpret_cast<LPARAM>(static_cast<VGdbRec*>(&carrier)));
    }
    NextArea();
}

UINT VCadOpsSrch::GetRButtonMouseMoveCmdID(int item)
{
    return item == kItemMode ? 0 : VCadAreaEventBase::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsSrch::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == kItemMode ? CString() : VCadAreaEventBase::GetRButtonMouseMoveCmdTitle(item);
}
