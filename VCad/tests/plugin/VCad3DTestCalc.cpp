// A calculation plug-in of the tests that answers only the 3D export: each record becomes one
// group named after it, except a record named "空", which writes nothing and reports 0.

#include "V3DFileSave.h"
#include "VGdbRec.h"
#include "VSurvCompCalcEntry.h"

class VCadOpsEvent;

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr*, UINT, WPARAM op, LPARAM l)
{
    if (op != VSURVCOMP_ENTRY_3D || !l) return nullptr;
    auto* prm = reinterpret_cast<VSurvCompEntry3DPrm*>(l);
    if (!prm->rec || !prm->writer) return nullptr;
    if (prm->rec->GetName() == "空") {
        prm->written = 0;
        return nullptr;
    }
    prm->written = prm->writer->GrpStart(prm->rec->GetName()) && prm->writer->GrpEnd() ? 1 : 0;
    return nullptr;
}
