#pragma once
// The coordinate method's terms of one ring: its double area from the corners, and for an arc
// side the signed segment between chord and arc with the formula the reports print beside it.

#include "CString.h"

class VArc;
class VDocMgr;
class VPoly;

// The sum of Y(r)(X(r+1) - X(r-1)) over the corners, signed; 0 below three corners.
double VPolyBaiMenseki(const VPoly* poly);
// The segment term of an arc side, signed for a ring of size S (the double area or half of it).
double VArcSegMenseki(double S, const VArc* arc);
// "(R×R)×(θ×π／180-sin(θ))" of the side, with the row's stored radius.
CString VArcSegMensekiText(double R, const VArc* arc, VDocMgr* mgr);
