/*
 * Computes the paper corners of a text from a transformed copy, leaving the given text unchanged.
 */
#include "VTextOutline.h"

#include "VCMat.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VString.h"

VTextCorners VTextOutline(const VString& str, const VCMat* mat)
{
    VString s(str);
    if (mat) s.MatrixUP(mat->GetVGMat());
    const VPoly o = VShapeToVPoly(&s);
    VTextCorners c{};
    for (int i = 0; i < 4 && i < o.GetPtNum(); ++i) c[i] = *o.Pt(i);
    const double a = VGGetAngle(c[0], c[1]);
    const double pi = VGetPi();
    // Corners 0 and 1 give the direction. At 180° a readable text starts from corner 2 instead;
    // exactly 90° is kept, while 270° is turned.
    if ((s.prm.flag & VSTRF_READABLE) && a > pi / 2.0 && a <= pi * 1.5) return VTextCorners{c[2], c[3], c[0], c[1]};
    return c;
}
