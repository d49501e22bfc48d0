// The view's side of the document manager: installed when the library loads, so that every
// program and test that has a view has its manager drive it.

#include "VCanvas.h"
#include "VDocMgrView.h"
#include "VPaper.h"

namespace {

const VDocMgrViewOps kOps = {
    [](VCanvas* v) -> CWnd* { return v; },
    [](VCanvas* v, const VGMatrix& m) { v->SetUPMat(m); },
    [](VCanvas* v, const VPaper& p) { v->SetPaper(p); },
    [](VCanvas* v) { v->InvalidateRuler(); },
    [](VCanvas* v) -> const VMatrix& { return v->PCMat(); },
    [](VCanvas* v, const CRect& rc, int rebuild) {
        // Mode 2 rebuilds the picture inside the invalidated area only.
        if (rebuild) v->UpdataDrawDataBmp(2);
        v->InvalidateRect(&rc, FALSE);
    },
    [](VCanvas* v, const VRect& r) { v->SetNormalDispAreaRect(r); },
    [](VCanvas* v, int offset) { v->SetNormalDispAreaOffset(offset); },
    [](VCanvas* v) { return v->IsCmdBusy(); },
    [](VCanvas* v) { return v->GetCmdEventNum(); },
    [](VCanvas* v, int index) { v->CmdQuit(index); },
    [](VCanvas* v, UINT id, WPARAM w, LPARAM l, int keep) { v->CmdRun(id, w, l, keep); },
};

[[maybe_unused]] const bool kInstalled = (VDocMgrSetViewOps(&kOps), true);

} // namespace
