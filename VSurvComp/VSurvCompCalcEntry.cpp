/*
 * Carries requests to a calculation plug-in and answers them on the plug-in's side.
 * VSurvCompCallCalcEntry resolves a command id to an entry function and calls it;
 * VSurvCompAnswerCalcEntry serves the element operations by building an element with make and
 * writing the result into the block whose address came in l.
 */
#include "VSurvCompCalcEntry.h"

#include "VCBuff.h"
#include "VCadOpsEvent.h"
#include "VCadOpsPlugIn.h"
#include "VGdbTbl.h"
#include "VSurvCompElm.h"

int VSurvCompCallCalcEntry(VDocMgr* manager, const VCadOpsList* commands, UINT id, WPARAM op, LPARAM l,
                           VCadOpsEvent** object)
{
    // Cleared first, so the caller reads null also when no entry is found.
    if (object) *object = nullptr;
    UINT subId = 0;
    VCadExtCmdEntryFunc entry = VCadOpsGetCmdEntry(commands, id, &subId);
    if (!entry) return 0;
    // Held here so that the returned object is deleted when the caller passed no place for it.
    std::unique_ptr<VCadOpsEvent> made(entry(manager, subId, op, l));
    if (object) *object = made.release();
    return 1;
}

namespace {

// A temporary element bound to the manager and loaded from rec; null when either fails.
std::unique_ptr<VSurvCompElm> LoadTemp(VDocMgr* manager, VGdbRec* rec,
                                       const std::function<std::unique_ptr<VSurvCompElm>()>& make)
{
    if (!rec) return nullptr;
    std::unique_ptr<VSurvCompElm> elm = make();
    // Init gets a null parent and so shows no message. On any failure the element is deleted here.
    if (!elm || !elm->Init(manager, nullptr) || elm->GetVGdbRecCalcData(rec) != 1) return nullptr;
    return elm;
}

} // namespace

VCadOpsEvent* VSurvCompAnswerCalcEntry(VDocMgr* manager, WPARAM op, LPARAM l,
                                       const std::function<std::unique_ptr<VSurvCompElm>()>& make)
{
    if (!l || !make) return nullptr;
    switch (op) {
    case VSURVCOMP_ENTRY_PRINTELM: {
        auto* prm = reinterpret_cast<VSurvCompEntryPrintElmPrm*>(l);
        std::unique_ptr<VSurvCompElm> elm = LoadTemp(manager, prm->rec, make);
        if (!elm) break;
        std::unique_ptr<VGdbRec> figure(elm->CreateVGdbRecPrintElm(nullptr, 0));
        auto* tbl = dynamic_cast<VGdbTbl*>(figure.get());
        // Only a table with data in it is handed to out; any other figure is deleted with the
        // unique_ptr.
        if (tbl && tbl->GetDataNum() > 0 && prm->out) prm->out->Add(figure.release(), 0);
        break;
    }
    case VSURVCOMP_ENTRY_CREATEELM: {
        auto* prm = reinterpret_cast<VSurvCompEntryElmPrm*>(l);
        std::unique_ptr<VSurvCompElm> elm = make();
        // Ownership passes to the block only after Init succeeds; an element that failed is
        // deleted at the end of this case.
        prm->elm = elm && elm->Init(manager, nullptr) ? elm.release() : nullptr;
        break;
    }
    case VSURVCOMP_ENTRY_3D: {
        auto* prm = reinterpret_cast<VSurvCompEntry3DPrm*>(l);
        // When loading fails, written keeps the value the caller put there.
        if (std::unique_ptr<VSurvCompElm> elm = LoadTemp(manager, prm->rec, make))
            prm->written = elm->CreateV3DFileSave(prm->writer);
        break;
    }
    default: break;
    }
    return nullptr;
}
