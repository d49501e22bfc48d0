/*
 * Follows the cursor for the turning sense, measures the sweep in that sense and reorders the ends
 * for the builder.
 */
#include "VDimArcSide.h"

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
    if (hasPrev) {
        // The angle jumps at the start direction: a step from 10° to 350° turns the sense
        // clockwise, and one from 350° to 10° turns it back.
        if (prevAng < a && rel > b) isLeft = 0;
        if (rel < a && prevAng > b) isLeft = 1;
    }
    prevAng = rel;
    hasPrev = true;
    return isLeft != before;
}

double VDimSweep(double a, double b, int ccw) { return ccw ? VGetAngle2Pi(b - a) : VGetAngle2Pi(a - b); }

int VDimUserSense(int isLeft, const VGMatrix* userToPaper)
{
    return userToPaper && userToPaper->swapXY ? !isLeft : isLeft;
}

void VDimArcBuilderEnds(std::vector<VPt>& pts, int isLeft)
{
    if (pts.size() < 3 || !isLeft) return;
    // Both points are copied first, because pts[1] is overwritten before pts[2] takes the old
    // start.
    const VPt c = pts[0];
    const VPt s = pts[1];
    VPt moved;
    VGMove(c, VGGetDist(c, s), VGGetAngle(c, pts[2]), &moved);
    pts[1] = moved;
    pts[2] = s;
}
