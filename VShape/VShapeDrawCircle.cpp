#include "VShapeDrawRun.h"

#include "VArc.h"
#include "VCircle.h"
#include "VCircleChords.h"
#include "VGBounds.h"
#include "VPoly.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VShapeDrawing {

// The common run of a circle on the device (no curve call asked for): a dot, or the chord
// polygon of its radius; nothing where the centre or radius is not finite.
RunMade CircleRun(const VCircle& circle, const VMatrix* toDevice, DeviceRun* run)
{
    if (!Uniform(toDevice)) return RunMade::kGeneral;
    const VPt c = Map(toDevice, circle.center);
    const double r = std::fabs(toDevice ? toDevice->ConvDist(circle.radius) : circle.radius);
    if (!Finite(c) || !std::isfinite(r)) {
        run->call = DeviceRun::kNothing;
        return RunMade::kMade;
    }
    if (VGCCRound(r) <= 1) {
        run->Dot(Round(c));
        return RunMade::kMade;
    }
    // One buffer per thread, grown to the largest circle drawn.
    std::vector<POINT>& pts = RunPoints();
    int count = VCircleChordPolygonOfRadius(c, r, pts.data(), static_cast<int>(pts.size()));
    if (count < 0) {
        pts.resize(static_cast<size_t>(-count));
        count = VCircleChordPolygonOfRadius(c, r, pts.data(), -count);
    }
    if (count <= 0) return RunMade::kGeneral;
    run->call = DeviceRun::kPolygon;
    run->pts = pts.data();
    run->count = count;
    return RunMade::kMade;
}

// Kind 3 in the device form.
void DrawCircleDevice(const VCircle& circle, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!Uniform(toDevice)) {
        DrawDividedConverted(&circle, dc, nullptr, toDevice, prm, (~*toDevice).GetScaleX(), true);
        return;
    }
    if (!(Flags(prm) & VSHAPEDRAW_CURVE)) {
        DeviceRun run;
        if (CircleRun(circle, toDevice, &run) == RunMade::kMade) {
            run.Emit(dc);
            return;
        }
    }
    const VPt c = Map(toDevice, circle.center);
    const double r = std::fabs(toDevice ? toDevice->ConvDist(circle.radius) : circle.radius);
    if (!Finite(c) || !std::isfinite(r)) return;
    const CPoint cc = Round(c);
    const int R = VGCCRound(r);
    if (Flags(prm) & VSHAPEDRAW_CURVE) {
        if (r < kCurveLimit) {
            if (R > 1)
                dc->Ellipse(cc.x - R, cc.y - R, cc.x + R, cc.y + R);
            else
                Dot(dc, cc);
        } else {
            DrawDeviceFallback(VCircle(c, r), dc, prm, true);
        }
        return;
    }
    std::vector<POINT>& pts = RunPoints();
    int count = 0;
    // Every chord spans the angle whose sagitta is half a unit; huge radii are held to a bound.
    const double a = std::acos((r - 0.5) / r);
    const double chords = std::min(kTwoPi / a, kVShapeDrawMaxChords);
    const double pitch = kTwoPi * r / chords;
    count = VCircleChordPolygon(c, r, pitch, pts.data(), static_cast<int>(pts.size()));
    if (count < 0) {
        pts.resize(static_cast<size_t>(-count));
        count = VCircleChordPolygon(c, r, pitch, pts.data(), -count);
    }
    if (count > 0) {
        dc->Polygon(pts.data(), count);
        return;
    }
    VShapeDrawPrm p2 = Nested(prm, VSHAPEDRAW_POLYGON, true);
    // The two halves the circle's polyline is made of, from its right and its left end.
    const VPt right{c.x + r, c.y}, left{c.x - r, c.y};
    DeviceArcWalk upper, lower;
    if (MeasureDeviceArc(VArc(right, VPt{c.x, c.y + r}, left), &upper) &&
        MeasureDeviceArc(VArc(left, VPt{c.x, c.y - r}, right), &lower)) {
        std::vector<VPt>& run = ChordRun();
        run.push_back(right);
        AppendChords(upper, pitch, &run);
        run.push_back(left);
        AppendChords(lower, pitch, &run);
        VGCCPointBuffLease buff;
        buff->AppendPts(run.data(), static_cast<int>(run.size()), nullptr);
        OutputRun(*buff, dc, 1, &p2);
        return;
    }
    VPoly poly;
    const VCircle device(c, r);
    if (!VShapeToVPoly(&device, &poly)) return;
    poly.ArcToLine(pitch);
    Draw(&poly, dc, nullptr, nullptr, &p2);
}

void DrawCircle(const VCircle& circle, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm)
{
    if (!g) {
        DrawCircleDevice(circle, dc, toDevice, prm);
        return;
    }
    if (!VMatrixIsSameXYScale(*g)) {
        DrawDividedConverted(&circle, dc, g, toDevice, prm, (~*g).GetScaleX(), true);
        return;
    }
    VPt c = circle.center;
    g->ConvXYUP(&c.x, &c.y);
    DrawCircleDevice(VCircle(c, circle.radius * g->GetScaleX()), dc, toDevice, prm);
}

} // namespace VShapeDrawing
