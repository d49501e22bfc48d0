#pragma once
// The pieces of element drawing shared between its files; not for callers outside the library.

#include "VGMatrix.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VShapeDraw.h"

#include <typeinfo>
#include <vector>

// Whether m is of a kind that converts points as VMatrixPlainConvXY does: the plain matrix and the
// user matrix, which keeps the plain conversion. Another derived kind may convert otherwise.
inline bool VShapeDrawIsPlain(const VMatrix& m)
{
    return typeid(m) == typeid(VMatrix) || typeid(m) == typeid(VGMatrix);
}

// m's conversion of (x, y); a plain kind's inline, without the call the drawing of every curve
// makes a few times.
inline void VShapeDrawConvXY(const VMatrix& m, double* x, double* y)
{
    if (VShapeDrawIsPlain(m))
        VMatrixPlainConvXY(m, x, y);
    else
        m.ConvXY(x, y);
}

// Taking a turn's cosine and sine from its direction rather than from the angle atan2 gives it:
// the two lie within some 3e-15 of each other, so what holds for every cosine and sine within
// this slack of the direction's holds for the angle's.
constexpr double kVShapeDrawTurnSlack = 1e-14;
// The cosine c and sine s of the direction (ux, uy); false for a direction too short or too long
// to divide by, and for one within the tolerance of no turn, which snaps to none: the caller then
// takes the angle.
bool VShapeDrawUnitTurn(double ux, double uy, double* c, double* s);

class VArc;
class VPoly;

// A three-point arc; continuePath 1 joins it to the current position (inside curve-mode polylines).
void VShapeDrawArc(const VArc& arc, CDC* dc, const VMatrix* toDevice, VShapeDrawPrm* prm, int continuePath);
void VShapeDrawEllipseGdi(CDC* dc, double x1, double y1, double x2, double y2, double tilt);
// The cosine c and sine s of a turned ellipse's tilt, from the tilt's direction (ux, uy) on the
// device, and the size w by h of the ellipse from (x1, y1) to (x2, y2) in its frame: true where they
// give the very world and frame VShapeDrawEllipseGdi takes from the angle atan2 gives the direction
// (kept in a whole turn), without taking it; false where they may not, or where the angle would
// snap to no turn. With moved, the same for every direction within moved of (ux, uy), the
// result then that of each.
bool VShapeDrawTurnOfDirection(double ux, double uy, double x1, double y1, double x2, double y2, double* c, double* s,
                               int* w, int* h, double moved = 0);
void VShapeDrawEllipseArcGdi(CDC* dc, BYTE direction, double x1, double y1, double x2, double y2, double tilt,
                             const VPt& start, const VPt& end);

// Converts a device-space arc into chords of half a unit's sagitta: pts becomes the run from its
// start to its end. 1 done; 0 when the arc has no length or no polyline; -1 when its radius is too
// small for a chord angle.
int VShapeDrawDivideDeviceArc(const VArc& deviceArc, std::vector<VPt>* pts);
// The same run appended to buff as AppendPts(run, nullptr) would append it, without the run; the
// same result.
class VGCCPointBuff;
int VShapeDrawAppendDeviceArc(const VArc& deviceArc, VGCCPointBuff* buff);

// Kind 14 in the device form.
void VShapeDrawString(const VString* str, CDC* dc, const VMatrix* toDevice, const VShapeDrawPrm* prm);

struct VShapeDrawCharCtx {
    int compatibleMode = 0;
    double widthRatio = 1.0;
    double heightRatio = 1.0;
    double fullScaleX = 1.0, fullScaleY = 1.0;
    double halfScaleX = 1.0, halfScaleY = 1.0;
};

// The most chords one arc or circle is divided into, so that huge radii stay drawable.
constexpr double kVShapeDrawMaxChords = 100000.0;

// The pitch for dividing poly's arcs: the one asked, or a longer one when that would give more
// chords than the bound; 0 when the polyline has no finite length, so nothing is divided.
double VShapeDrawChordPitch(const VPoly& poly, double pitch);
