// A command plug-in for the program's tests: every sub-id builds a plain command object and
// leaves the sub-id it was asked for in the manager's message text; sub-id 99 builds none.

#include "CString.h"
#include "VCadOpsEvent.h"
#include "VDocMgr.h"

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId,
                                                                                 WPARAM, LPARAM)
{
    CString text;
    text.Format("sub %u", subId);
    manager->SetMessageText(text);
    if (subId == 99) return nullptr;
    return new VCadOpsEvent(manager);
}
