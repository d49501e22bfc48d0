#pragma once
// Circular arcs: through start, a mid-point on the arc and end (kind 5, the working form), and by
// centre, radius, angles and turning direction (kind 6), which goes through the three-point form
// for every geometric operation. Pass the angle-form constructors doubles: with int literals
// the six-coordinate and the angle overloads are equally good matches.

#include "VPt.h"
#include "VShape.h"
#include "VShapeDrawMemo.h"

class VArcAng;

class VArc : public VShape {
public:
    VPt start;
    VPt mid;
    VPt end;

    VArc() = default;
    VArc(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3, const double& y3)
        : start{x1, y1}, mid{x2, y2}, end{x3, y3}
    {}
    VArc(const VPt& s, const VPt& m, const VPt& e) : start(s), mid(m), end(e) {}
    VArc(const VPt& c, const double& r, const double& sa, const double& ea, int ccw);
    VArc(const double& cx, const double& cy, const double& r, const double& sa, const double& ea, unsigned char ccw);
    // A radius above the tolerance gives the counter-clockwise arc, any other the clockwise one;
    // ends too far apart keep the chord's midpoint.
    VArc(const VPt& s, const VPt& e, const double& r, int side);
    VArc(const VArcAng& a);
    VArc(const VArc&) = default;
    ~VArc() override = default;
    VArc& operator=(const VArc&) = default;
    VArc& operator=(const VArcAng& a);

    // Same centre, radius and ends once both run the same way.
    int operator==(const VArc& o) const;
    int operator!=(const VArc& o) const;
    int operator==(const VArcAng& o) const;
    int operator!=(const VArcAng& o) const;

    // Three distinct collinear points: the midpoint of start and end.
    VPt GetCenter() const;
    void GetCenter(VPt* out) const;
    double GetR() const;
    double GetSAngle() const;
    double GetEAngle() const;
    double GetInAngle() const;
    int IsTurnLeft() const;
    // Start equals end and the mid-point lies elsewhere.
    int IsCircle() const;
    void TurnLeft(int ccw);
    void Turn();
    // A positive length shortens the arc at that end; the mid-point is re-centred.
    void ChgStart(const double& len);
    void ChgEnd(const double& len);
    // Moves the end onto the ray from the centre through p.
    void ChgStart(const VPt& p);
    void ChgEnd(const VPt& p);
    VArc operator*(const VMatrix& m) const;
    VArc& operator*=(const VMatrix& m);

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 49; }
    VShape* Clone() const override { return new VArc(*this); }
    VShapeID GetID() const override { return VShapeIDArc; }
    // The device run its last plain drawing made, for a redraw of the same view.
    const VShapeDrawMemo& DrawMemo() const { return m_drawMemo; }

private:
    VShapeDrawMemo m_drawMemo;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

class VArcAng : public VShape {
public:
    VPt center;
    double radius = 0.0;
    double sa = 0.0;
    double ea = 0.0;
    // 1 when the arc runs counter-clockwise from start to end.
    BYTE ccw = 1;

    VArcAng() = default;
    VArcAng(const double& x1, const double& y1, const double& x2, const double& y2, const double& x3, const double& y3);
    VArcAng(const VPt& s, const VPt& m, const VPt& e);
    VArcAng(const VPt& c, const double& r, const double& a1, const double& a2, unsigned char dir)
        : center(c), radius(r), sa(a1), ea(a2), ccw(dir)
    {}
    VArcAng(const double& cx, const double& cy, const double& r, const double& a1, const double& a2, unsigned char dir)
        : center{cx, cy}, radius(r), sa(a1), ea(a2), ccw(dir)
    {}
    VArcAng(const VArc& a);
    VArcAng(const VArcAng&) = default;
    ~VArcAng() override = default;
    VArcAng& operator=(const VArcAng&) = default;
    VArcAng& operator=(const VArc& a);

    int operator==(const VArc& o) const;
    int operator!=(const VArc& o) const;
    int operator==(const VArcAng& o) const;
    int operator!=(const VArcAng& o) const;

    VPt GetStart() const;
    void GetStart(VPt* out) const;
    VPt GetEnd() const;
    void GetEnd(VPt* out) const;
    double GetInAngle() const;
    int IsTurnLeft() const { return ccw; }
    // Equal angles (raw difference) and counter-clockwise.
    int IsCircle() const;
    void TurnLeft(int dir);
    void Turn();
    VArcAng operator*(const VMatrix& m) const;
    VArcAng& operator*=(const VMatrix& m);

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 49; }
    VShape* Clone() const override { return new VArcAng(*this); }
    VShapeID GetID() const override { return VShapeIDArcAng; }

private:
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};
