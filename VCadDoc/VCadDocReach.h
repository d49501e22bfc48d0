#pragma once
// Where a drawing lies against the program's coordinate range (VCOORD_LIMIT): its extent on the
// paper, as the element boxes give it, seen in the user coordinates of a sheet.

#include "VRect.h"

class VGMatrix;
class VGdbRec;
struct VCadPage;

struct VCadDocReach {
    // The extent in user coordinates, sorted.
    VRect user;
    // It reaches past the range on either axis.
    bool past = false;
};

// The paper extent through the sheet's user-to-paper matrix up. A box is a thousandth of a paper
// unit larger than what it holds, which is never taken for a step past the range.
VCadDocReach VCadDocReachOf(const VRect& paper, const VGMatrix& up);

// The scale (the sheet at 1/N: N), a tenth, hundredth, thousandth... of the present one, at which
// the same paper extent falls inside the range with the user coordinates of the paper's origin
// kept: what a file in millimetres read onto a sheet of metres needs. The largest such; 0 when
// none from 1/0.001 up does.
double VCadDocFitScale(const VRect& paper, const VGMatrix& up);

// The drawn extent of rec as VCadDocGetCalcDrawDataRect gives it, but with every element whose box
// stops at the boxes' limit (VGDBRECT_LIMIT) measured from its shape: the extent a notice tells,
// which for a file's coordinates of 1e300 is 1e300. 0 when rec draws nothing. A caller that has
// that extent already gives it as drawn: the record is walked only when it reaches the limit.
int VCadDocTrueExtent(const VGdbRec* rec, VRect* out, const VRect* drawn = nullptr);

// The page's sheet: the matrix of its current slot, or the identity when it has none.
VGMatrix VCadDocPageSheet(const VCadPage& page);
// What the page draws, through its sheet; 0 when it draws nothing.
int VCadDocPageReach(const VCadPage& page, VCadDocReach* out);

// 1 when the page's whole view (its normal display area fitted into a client of w by h pixels)
// shows neither its drawing (extent, in paper units) nor its sheet two pixels across: a drawing
// so far from its sheet that the whole view is empty, which an open then zooms to.
int VCadDocLostInWholeView(const VCadPage& page, const VRect& extent, int w, int h);

// A file saved while element boxes stopped 2,147,483.646 paper units out keeps a display area
// that ends there, short of what lies beyond: such a page's area is worked out again from the
// drawing. A page whose drawing stays inside that edge, or whose stored area holds its drawing,
// keeps the area as stored. 1 when the area changed.
int VCadDocMendFarDispArea(VCadPage* page);
