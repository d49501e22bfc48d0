#pragma once
// What the plain drawing of a curve hands the device, and the steps the element drawing's files
// share to make it: each curve kind draws in a file of its own, the kept runs in another.

#include "CDC.h"
#include "VGCCPointBuff.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VPixelRun.h"
#include "VPt.h"
#include "VShapeDraw.h"
#include "VShapeDrawInternal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

class VArc;
class VCircle;
class VEllipse;
class VEllipseArc;
class VPoly;
class VShape;

namespace VShapeDrawing {

constexpr double kTwoPi = 6.283185307179586476925;
// The device's curve calls take radii and semi-axes below this; larger curves become chords.
constexpr double kCurveLimit = 10000.0;

inline std::uint32_t Flags(const VShapeDrawPrm* prm) { return prm ? prm->flags : 0; }

inline bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

inline VPt Map(const VMatrix* m, VPt p)
{
    if (m) VShapeDrawConvXY(*m, &p.x, &p.y);
    return p;
}

inline VPt MapUP(const VGMatrix* g, const VMatrix* m, VPt p)
{
    if (g) g->ConvXYUP(&p.x, &p.y);
    return Map(m, p);
}

// The distance of two device coordinates, without overflow.
inline long long Far(int a, int b) { return std::llabs(static_cast<long long>(a) - b); }

inline bool Uniform(const VMatrix* m) { return !m || VGMatrixIsSameXYScale(*m); }

inline CPoint Round(const VPt& p) { return CPoint(VGCCRound(p.x), VGCCRound(p.y)); }

inline void Dot(CDC* dc, const CPoint& p)
{
    dc->MoveTo(p.x, p.y);
    dc->LineTo(p.x, p.y);
}

inline VShapeDrawPrm Nested(const VShapeDrawPrm* prm, std::uint32_t add, bool keepUser)
{
    VShapeDrawPrm p;
    p.flags = Flags(prm) | add;
    p.user = (keepUser && prm) ? prm->user : nullptr;
    return p;
}

// Any element through the user matrix g (null: none) and toDevice, by its kind.
void Draw(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm);

// A turned ellipse in its own frame, w by h from its first corner (x1, y1) there: the world turned
// by the angle whose cosine is c and sine s; kept, where not null, takes the device's pixels.
void DrawFramedEllipse(CDC* dc, double c, double s, double x1, double y1, int w, int h, VPixelRun* kept = nullptr);

// What the plain drawing of a curve hands the device: one call and its arguments. Its points lie
// in a buffer of the maker's.
struct DeviceRun {
    enum Call : std::uint16_t { kNothing, kPolygon, kPolyline, kPolylineTo, kLine, kFramed };
    Call call = kNothing;
    const POINT* pts = nullptr;
    int count = 0;
    // kLine: from line[0] to line[1] (a dot where they meet); kFramed: the frame's size. Set by
    // the maker of such a call and read only for it: left unset here, a run made for every curve
    // of a page would otherwise be cleared a hundred bytes at a time.
    POINT line[2];
    // kFramed: the turn's cosine and sine and the frame's first corner, and where the run is kept,
    // the pixels the device stepped for it.
    double framed[4];
    VPixelRun pixels;

    void Dot(const CPoint& p)
    {
        call = kLine;
        line[0] = line[1] = POINT{p.x, p.y};
    }
    // keep: where the device's own pixels of a framed ellipse are wanted.
    void Emit(CDC* dc, VPixelRun* keep = nullptr) const
    {
        switch (call) {
        case kNothing: break;
        case kPolygon: dc->Polygon(pts, count); break;
        case kPolyline: dc->Polyline(pts, count); break;
        case kPolylineTo: dc->PolylineTo(pts, count); break;
        case kLine:
            dc->MoveTo(line[0].x, line[0].y);
            dc->LineTo(line[1].x, line[1].y);
            break;
        case kFramed:
            DrawFramedEllipse(dc, framed[0], framed[1], framed[2], framed[3], line[0].x, line[0].y, keep);
            break;
        }
    }
};

// Whether the maker gave the run, or left the shape to the general way without drawing anything.
enum class RunMade { kMade, kGeneral };

// One buffer per thread for the points of the run made last.
std::vector<POINT>& RunPoints();

// A point run handed to the device by the rule of the drawing parameters.
void OutputRun(VGCCPointBuff& buff, CDC* dc, int closed, const VShapeDrawPrm* prm);

// A curve under unequal x and y scales: its polyline divided at one unit of the far side of the
// scaling matrix, then mapped point by point.
void DrawDividedConverted(const VShape* elm, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm,
                          double pitch, bool addPolygon);

// A device-space curve too large for the curve calls: at most 10000 chords of at least one unit.
void DrawDeviceFallback(const VShape& deviceShape, CDC* dc, const VShapeDrawPrm* prm, bool addPolygon);

// A device arc measured once for its chords. VPoly::ArcToLine and the chord count asked for the
// same centre, sweep and turn again in each of their steps, some twenty atan2 an arc; these are
// the very expressions they evaluate, so the chord count and angles come out bit for bit as before.
struct DeviceArcWalk {
    VPt c;
    double r = 0, sweep = 0, len = 0, base = 0, fwd = 1;
    // The start's direction from the centre, as a unit vector.
    double startCos = 1, startSin = 0;
};

// False for what the general path must judge itself: a closed arc, or no finite centre.
bool MeasureDeviceArc(const VArc& arc, DeviceArcWalk* w);

// The points VPoly::ArcToLine(pitch) puts between the arc's ends appended to out.
void AppendChords(const DeviceArcWalk& w, double pitch, std::vector<VPt>* out);

// One run per thread serves every curve: a curve's points are handed on before the next is made.
std::vector<VPt>& ChordRun();

// The common run of each kind that keeps its runs, as the kind's drawing hands it the device.
RunMade CircleRun(const VCircle& circle, const VMatrix* toDevice, DeviceRun* run);
// An arc's measure through one linear part of a view (its matrices but for the device's
// translation, and the tolerance), which a pan leaves all but unchanged: the centre's device
// offset from the start, the radius, the chord count and the turn of a chord. count -1: none.
struct ArcMeasure {
    std::uint32_t linear = 0;
    std::int32_t count = -1;
    double offX = 0, offY = 0, r = 0, step = 0, stepCos = 1, stepSin = 0;
};
// keep, where not null, takes the arc's measure where it holds for every view of the same linear
// part (count -1 where it does not).
RunMade ArcRun(const VArc& arc, const VMatrix* toDevice, const VShapeDrawPrm* prm, DeviceRun* run,
               ArcMeasure* keep = nullptr);
// The run from a measure ArcRun kept through another view of the same linear part, the pixels of a
// fresh ArcRun; false, making nothing, where the kept measure cannot serve.
bool ArcRunKept(const VArc& arc, const VMatrix* toDevice, const ArcMeasure& m, DeviceRun* run);

// Both semi-axes from one measure: each of GetR1 and GetR2 measures them both.
struct SemiAxes {
    double r1 = 0, r2 = 0;
};

// One sine and cosine of the tilt serve the measure and the mapping, each of which would take
// them again: these are the steps of VTiltedHalfSides and VEllipse::Matrix, in their order.
struct EllipseMeasure {
    double c = 1, s = 0;
    SemiAxes axes;
    // c and s lie within 1e-15 of the library's cosine and sine of the tilt, not its own.
    bool nearTurn = false;
};
EllipseMeasure MeasureEllipse(const VEllipse& e);
// The same where its semi-axes only decide whether the ellipse is drawn as a circle and whether
// it stays under the curve limit through toDevice: they may lie some ulps off MeasureEllipse's
// where the decisions are those its own would give.
// With nearTurn, the tilt's cosine and sine may lie within 1e-15 of the library's, for a run that
// tells where they decide otherwise.
EllipseMeasure MeasureEllipseToDecide(const VEllipse& e, const VMatrix* toDevice, bool nearTurn = false);

// The common runs of an ellipse under a uniform matrix: a circle's where the semi-axes meet, else
// the turned frame of a tilt its device direction gives exactly.
RunMade EllipseRun(const VEllipse& e, const EllipseMeasure& m, const VMatrix* toDevice, VShapeDrawPrm* prm,
                   DeviceRun* run);

// Kind 3 in the device form.
void DrawCircleDevice(const VCircle& circle, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm);

// Each curve kind through the user matrix g (null: none) and toDevice.
void DrawCircle(const VCircle& circle, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm);
void DrawArcKind(const VArc& arc, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm);
void DrawEllipse(const VEllipse& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm);
void DrawEllipseArc(const VEllipseArc& e, CDC* dc, const VGMatrix* g, const VMatrix* toDevice, VShapeDrawPrm* prm);

} // namespace VShapeDrawing
