#pragma once
// The points where the tangents from a point touch a circle or an arc. touch has room for two;
// the result is how many were written (0 for a point inside the circle).

struct VPt;
class VCircle;
class VCir3Pt;
class VArc;
class VArcAng;

int VGTangent(const VCircle& c, const VPt& from, VPt* const touch);
int VGTangent(const VCir3Pt& c, const VPt& from, VPt* const touch);
// Only the touching points that lie on the arc.
int VGTangent(const VArc& a, const VPt& from, VPt* const touch);
int VGTangent(const VArcAng& a, const VPt& from, VPt* const touch);
