#pragma once
// Points typed as text: coordinates, offsets, distance and direction or interior angle, and names
// of stored points, turned into points in user coordinates (X north, Y east, X first).

#include "CString.h"

class VDocMgr;
struct VPt;
class VPtBuff;

// Appends the points that text yields to out and returns how many it appended. Points already in
// out are the previous points of the relative forms; base (may be null) stands in while out is empty.
int VCadOpsGetTextToPos(const CString& text, const VPt* base, VPtBuff* out, VDocMgr* manager);

// The point table and the point-name search live in the calculation library, which is built after
// this one; it installs the lookup that appends the (X, Y) of every stored point a name matches, in
// the search's order, and returns how many it appended. Without one, point names yield nothing.
using VCadOpsPtNameLookup = int (*)(VDocMgr* manager, const CString& name, VPtBuff* out);
void VCadOpsSetPtNameLookup(VCadOpsPtNameLookup lookup);
