#pragma once
// Ellipses (kind 12) and elliptic arcs (kind 13), stored like a tilted rectangle: two diagonal
// corners and the tilt of the first semi-axis; the curve is the one inscribed in that rectangle.
// Their polylines follow a chord-height tolerance from the ellipse's size, not a caller's pitch.

#include "VPt.h"
#include "VShape.h"
#include "VShapeDrawMemo.h"

class VRect;
class VRectAng;
class VPtBuff;
class VPoly;
class VEllipseArc;

class VEllipse : public VShape {
public:
    VPt corner1;
    VPt corner2;
    double tilt = 0.0;
    // Handed to the polyline conversions; the ellipse's own division does not use it.
    double pitch = 1.0;

    VEllipse() = default;
    VEllipse(const double& x1, const double& y1, const double& x2, const double& y2, const double& t)
        : corner1{x1, y1}, corner2{x2, y2}, tilt(t)
    {}
    VEllipse(const VPt& center, const double& r1, const double& r2, const double& t);
    VEllipse(const VPt& c1, const VPt& c2, const double& t) : corner1(c1), corner2(c2), tilt(t) {}
    VEllipse(const VRect& r);
    VEllipse(const VRectAng& r);
    VEllipse(const VEllipse&) = default;
    VEllipse(const VEllipseArc& a);
    ~VEllipse() override = default;

    VEllipse& operator=(const VEllipse&) = default;
    VEllipse& operator=(const VEllipseArc& a);
    VEllipse& operator=(const VRect& r);
    VEllipse& operator=(const VRectAng& r);
    int operator==(const VEllipse& o) const;
    int operator!=(const VEllipse& o) const;
    VEllipse operator*(const VMatrix& m) const;
    VEllipse& operator*=(const VMatrix& m);

    VPt GetCenter() const;
    void GetCenter(VPt* out) const;
    double GetR1() const;
    double GetR2() const;
    void InflateRect(const double& left, const double& bottom, const double& right, const double& top);
    // The closed outline from the end of the second semi-axis, counter-clockwise, its last point
    // repeating its first; 0 and nothing appended for a degenerate ellipse.
    int GetPolyPitch(VPtBuff* out, const double& pitch) const;
    int GetPolyPitch(VPoly* out, const double& pitch) const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 49; }
    VShape* Clone() const override { return new VEllipse(*this); }
    VShapeID GetID() const override { return VShapeIDEllipse; }
    // The device run its last plain drawing made, for a redraw of the same view.
    const VShapeDrawMemo& DrawMemo() const { return m_drawMemo; }

private:
    VShapeDrawMemo m_drawMemo;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

class VEllipseArc : public VShape {
public:
    VPt corner1;
    VPt corner2;
    double tilt = 0.0;
    // Directions from the centre towards the ends, in element coordinates.
    double sa = 0.0;
    double ea = 0.0;
    // 1 when the arc runs counter-clockwise from start to end.
    BYTE dir = 1;
    double pitch = 1.0;

    VEllipseArc() = default;
    VEllipseArc(const double& x1, const double& y1, const double& x2, const double& y2, const double& a1,
                const double& a2, unsigned char d, const double& t);
    VEllipseArc(const VPt& c1, const VPt& c2, const double& a1, const double& a2, unsigned char d, const double& t);
    VEllipseArc(const VPt& center, const double& r1, const double& r2, const double& a1, const double& a2,
                unsigned char d, const double& t);
    VEllipseArc(const VPt& center, const double& r1, const double& r2, const VPt& sp, const VPt& ep, unsigned char d,
                const double& t);
    VEllipseArc(const VPt& c1, const VPt& c2, const VPt& sp, const VPt& ep, unsigned char d, const double& t);
    VEllipseArc(const VRect& r);
    VEllipseArc(const VRectAng& r);
    VEllipseArc(const VEllipse& e);
    VEllipseArc(const VEllipseArc&) = default;
    ~VEllipseArc() override = default;

    VEllipseArc& operator=(const VEllipseArc&) = default;
    VEllipseArc& operator=(const VRect& r);
    VEllipseArc& operator=(const VRectAng& r);
    VEllipseArc& operator=(const VEllipse& e);
    int operator==(const VEllipseArc& o) const;
    int operator!=(const VEllipseArc& o) const;
    VEllipseArc operator*(const VMatrix& m) const;
    VEllipseArc& operator*=(const VMatrix& m);

    VPt GetCenter() const;
    void GetCenter(VPt* out) const;
    double GetR1() const;
    double GetR2() const;
    void InflateRect(const double& left, const double& bottom, const double& right, const double& top);
    // The ends; the centre when a semi-axis is degenerate.
    VPt GetStart() const;
    void GetStart(VPt* out) const;
    VPt GetEnd() const;
    void GetEnd(VPt* out) const;
    // The arc as points from its start to its end in its own direction.
    int GetPolyPitch(VPtBuff* out, const double& pitch) const;
    int GetPolyPitch(VPoly* out, const double& pitch) const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 66; }
    VShape* Clone() const override { return new VEllipseArc(*this); }
    VShapeID GetID() const override { return VShapeIDEllipseArc; }

private:
    template <typename Conv> void Transform(Conv conv);
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

// Walks the ellipse of semi-axes a, b, tilt t about (cx, cy) towards increasing parameter, from
// the ray at sa to the ray at ea (or the whole ellipse), at the chord-height tolerance tol / 100.
// Mode 0 appends every point, 1 only the first, 2 only the last. 1 when b is degenerate
// (nothing appended), else 0.
int MakeEllipseDivPt(const double& a, const double& b, const double& t, const double& cx, const double& cy,
                     const double& sa, const double& ea, int whole, const double& tol, int mode, VPtBuff* out);
