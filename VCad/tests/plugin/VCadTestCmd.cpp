// A command plug-in for the program's tests: every sub-id builds a plain command object and
// leaves the sub-id it was asked for in the manager's message text; sub-id 99 builds none. A frame
// command passed on to a running object leaves "view" and its id there; of the commands passed
// on, the object enables only delete (57632).

#include "CCmdUI.h"
#include "CString.h"
#include "VCadOpsEvent.h"
#include "VDocMgr.h"

namespace {

class TestCmd : public VCadOpsEvent {
public:
    explicit TestCmd(VDocMgr* manager) : VCadOpsEvent(manager), m_manager(manager) {}

    void OnViewCommand(UINT id) override
    {
        CString text;
        text.Format("view %u", id);
        m_manager->SetMessageText(text);
    }

    void OnUpdateViewCommand(CCmdUI* ui) override
    {
        if (ui && ui->m_nID == 57632) ui->Enable(TRUE);
    }

private:
    VDocMgr* m_manager;
};

} // namespace

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM,
                                                                                LPARAM)
{
    CString text;
    text.Format("sub %u", subId);
    manager->SetMessageText(text);
    if (subId == 99) return nullptr;
    return new TestCmd(manager);
}
