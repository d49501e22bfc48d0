#pragma once
// What the arc dimensions (arc length and interior angle) share: centre, start and end as the
// entered points, the turning sense (which of the two sweeps between the start and the end
// direction is measured follows the cursor as it crosses the start direction near it), the swept
// angle in user coordinates, and the builder's points, whose ends are exchanged for a
// counter-clockwise sweep since the builder always draws clockwise.

#include "VDimCmd.h"
#include "VPt.h"

#include <vector>

class VGMatrix;

struct VDimArcSide {
    // 1: counter-clockwise from the start to the end direction; 0 clockwise.
    int isLeft = 1;
    // The cursor's angle from the start direction at the last step, [0, 2π).
    double prevAng = 0.0;
    bool hasPrev = false;

    // Back to counter-clockwise with no step recorded.
    void Reset();
    // One step with the cursor about centre c, start s; true when the sense changed. A crossing
    // counts only within 45° of the start direction, so that passing the far side does nothing.
    bool Track(const VPt& c, const VPt& s, const VPt& cursor);
};

// The swept angle from direction a to direction b about the centre, counter-clockwise or clockwise,
// in [0, 2π); equal directions give 0.
double VDimSweep(double a, double b, int ccw);
// The sense on the user side: a matrix that exchanges x and y mirrors it.
int VDimUserSense(int isLeft, const VGMatrix* userToPaper);
// With at least three points and a counter-clockwise sweep, the builder's start becomes the end's
// direction at the start's radius and its end the old start.
void VDimArcBuilderEnds(std::vector<VPt>& pts, int isLeft);

class VDimArcCmd : public VDimCmd {
public:
    VDimArcCmd(VDocMgr* manager, const VDimCmdNames& names, const VCadStrMeasPrm& defaults);

    int IsLeft() const { return m_side.isLeft; }

protected:
    // The user sweep from the start to the end direction about the centre (the end the moving point
    // while two points are entered) and the start's radius; false with fewer than two points.
    bool UserSweep(double* sweep, double* radius);
    // The entered points (at most three) and last, with the ends exchanged for the builder.
    std::vector<VPt> ArcPoints(const VPt& last);

    VDimArcSide m_side;
};
