/*
 * Holds the turning sense, sweep and point order shared by the arc dimensions. Track settles the
 * sense from cursor positions, UserSweep measures with it in user coordinates, and ArcPoints
 * orders the paper points by it.
 */
#include "VDimArcCmd.h"

#include "VCMat.h"

#include "VGDist.h"
#include "VGMatrix.h"
#include "VGMove.h"
#include "VGeom.h"

void VDimArcSide::Reset()
{
    isLeft = 1;
    hasPrev = false;
}

bool VDimArcSide::Track(const VPt& c, const VPt& s, const VPt& cursor)
{
    const double rel = VGetAngle2Pi(VGGetAngle(c, cursor) - VGGetAngle(c, s));
    const double a = VDegToRad(45.0);
    const double b = VDegToRad(315.0);
    const int before = isLeft;
    // Only a step across the start ray changes the sense: from 10 to 350 degrees sets it to 0, and
    // back to 1. A jump from 10 to 200 leaves it alone.
    if (hasPrev) {
        if (prevAng < a && rel > b) isLeft = 0;
        if (rel < a && prevAng > b) isLeft = 1;
    }
    prevAng = rel;
    hasPrev = true;
    return isLeft != before;
}

// From 0 to 90 degrees gives 90 counterclockwise and 270 clockwise.
double VDimSweep(double a, double b, int ccw) { return ccw ? VGetAngle2Pi(b - a) : VGetAngle2Pi(a - b); }

int VDimUserSense(int isLeft, const VGMatrix* userToPaper)
{
    // Swapped axes mirror the plane, which reverses the sense.
    return userToPaper && userToPaper->swapXY ? !isLeft : isLeft;
}

void VDimArcBuilderEnds(std::vector<VPt>& pts, int isLeft)
{
    if (pts.size() < 3 || !isLeft) return;
    const VPt c = pts[0];
    const VPt s = pts[1];
    VPt moved;
    // The end is brought to the start's radius before the two change places, so the radius
    // survives the swap.
    VGMove(c, VGGetDist(c, s), VGGetAngle(c, pts[2]), &moved);
    pts[1] = moved;
    pts[2] = s;
}

VDimArcCmd::VDimArcCmd(VDocMgr* manager, const VDimCmdNames& names, const VCadStrMeasPrm& defaults)
    : VDimCmd(manager, names, 4, defaults)
{
    m_rayFromFirst = true;
}

bool VDimArcCmd::UserSweep(double* sweep, double* radius)
{
    const int n = GetPtNum();
    if (n < 2) return false;
    const VPt c = *GetUPt(0);
    const VPt s = *GetUPt(1);
    const VPt e = n >= 3 ? *GetUPt(2) : m_UPt;
    const VCMat* mat = CurrentMat();
    const int ccw = VDimUserSense(m_side.isLeft, mat ? &mat->GetVGMat() : nullptr);
    *sweep = VDimSweep(VGGetAngle(c, s), VGGetAngle(c, e), ccw);
    *radius = VGGetDist(c, s);
    return true;
}

std::vector<VPt> VDimArcCmd::ArcPoints(const VPt& last)
{
    std::vector<VPt> pts;
    for (int i = 0; i < GetPtNum() && i < 3; ++i) pts.push_back(*GetPPt(i));
    pts.push_back(last);
    VDimArcBuilderEnds(pts, m_side.isLeft);
    return pts;
}
