// The test plug-in's entry: command 1 is the test calculation. A new or reopened command leaves in
// the manager's message text what it was given, so that the tests see the operation arrive.

#include "CString.h"
#include "VCmdCalcEventBase.h"
#include "VDocMgr.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompTestCalc.h"

#include <memory>

namespace {

class VSurvCompTestCalcCmd : public VCmdCalcEventBase {
public:
    VSurvCompTestCalcCmd(VDocMgr* manager, VGdbRec* stored) : VCmdCalcEventBase(manager), m_stored(stored)
    {
        CString text = "new";
        if (stored) {
            const int loaded = m_elm.Init(manager, nullptr) && m_elm.GetVGdbRecCalcData(stored);
            text.Format("edit %d", loaded ? static_cast<int>(m_elm.pts.size()) : -1);
        }
        manager->SetMessageText(text);
    }
    CString GetCalcName() override { return m_elm.GetCalcName(); }

private:
    VSurvCompTestCalc m_elm;
    VGdbRec* m_stored;
};

} // namespace

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId,
                                                                                 WPARAM op, LPARAM l)
{
    if (subId != 1) return nullptr;
    if (op == VSURVCOMP_ENTRY_NEW) return new VSurvCompTestCalcCmd(manager, nullptr);
    if (op == VSURVCOMP_ENTRY_EDIT) return new VSurvCompTestCalcCmd(manager, reinterpret_cast<VGdbRec*>(l));
    return VSurvCompAnswerCalcEntry(manager, op, l, [] { return std::make_unique<VSurvCompTestCalc>(); });
}
