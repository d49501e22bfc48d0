#pragma once
// Arrow heads: the shapes that an arrow-head entry of the attribute tables produces at an
// element's start or end, and the points where the heads sit.

struct VCArrow;
struct VPt;
class VGBuff;
class VShape;

// Appends the head at the element's start (atStart non-zero) or end; the element is in paper
// coordinates. 1 when shapes were appended.
int CreateVCArrowData(const VCArrow* arrow, const double* scale, int atStart, const VShape* elm, VGBuff* out);
// The points where an element's heads sit; 0 for kinds that carry none.
int GetVCArrowDataPt(const VShape* elm, VPt* first, VPt* last);
// The head of one entry at a tip, pointing along angle into the element.
int CreateVCArrowHead(const VCArrow* arrow, const VPt& tip, const double& scale, const double& angle, int atStart,
                      VGBuff* out);
