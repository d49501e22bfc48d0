#pragma once
// The result texts of the checks, in user coordinates and the document's rounding rules: each
// line ends with CR LF, a point is "X=..,Y=..", two values on one line are joined by ",".

#include "CString.h"
#include "VPt.h"

class VCadOpsEvent;
class VDocMgr;
class VShape;

// The lines of the point checks. The interior angle takes the vertex first and turns from the
// arm to s towards the arm to e; the foot F of the perpendicular is written out when asked for.
CString VCadCKPt2DistText(VDocMgr* man, const VPt& p1, const VPt& p2);
CString VCadCKPt4CrossText(VDocMgr* man, const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4);
CString VCadCKInAngText(VDocMgr* man, const VPt& vertex, const VPt& s, const VPt& e);
CString VCadCKPt3VertText(VDocMgr* man, const VPt& p1, const VPt& p2, const VPt& p3);

// The intersection of the unbounded lines p1-p2 and p3-p4; false when they are parallel.
bool VCadCKCross(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4, VPt* at);
// The foot of the perpendicular from p on the line a-b, wherever it falls; a when a and b meet.
VPt VCadCKFoot(const VPt& a, const VPt& b, const VPt& p);

// Appends the element report of the shape (user coordinates) to out; nothing for other kinds.
void CheckElmText(VCadOpsEvent* cmd, const VShape* shape, CString* out);
