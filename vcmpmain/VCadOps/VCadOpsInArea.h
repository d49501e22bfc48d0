#pragma once
// The closed-boundary search of the commands that work on the region around a click (fills, area
// checks): the boundary finder runs under a progress window whose stop button and Esc end it, and
// each candidate outline is drawn over the view with the blue NOT-XOR pen, so that drawing it
// again erases it.

#include "CString.h"
#include "VPoly.h"
#include "VPt.h"

class CDC;
class VCanvas;
class VCmdProgressDlg;
class VDocMgr;
class VGdbRec;
class VShape;

// What the boundary callbacks draw on and stop by.
struct VCadOpsFaceContext {
    CDC* dc = nullptr;
    VDocMgr* man = nullptr;
    VCanvas* view = nullptr;
    // The candidate drawn last, erased before the next one is drawn.
    VPoly last;
    VCmdProgressDlg* progress = nullptr;
    int steps = 0;
};

// The boundary finder's callbacks: 0 once the user stopped the search.
int VCadOpsIsFaceOk(const VGdbRec* rec, void* context);
int VCadOpsCreateFace(VPoly* candidate, const VShape* elm, void* context);
// The outline with the candidate pen (NOT-XOR, solid blue, width 2, hollow brush).
void VCadOpsDrawFace(VCadOpsFaceContext* ctx, const VPoly& outline);

// The closed outline around the paper point on the current page, in paper coordinates; 1 when
// one of more than one vertex was found. busyPrompt and donePrompt go to the status bar before
// and after the search; the last candidate is erased before it returns.
int VCadOpsGetInArea(VDocMgr* man, const CString& title, const VPt& paper, const CString& busyPrompt,
                     const CString& donePrompt, VPoly* outline);
