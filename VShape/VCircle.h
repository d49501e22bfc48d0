#pragma once
// Full circles: by centre and radius (kind 3) and through three points (kind 4).

#include "VPt.h"
#include "VShape.h"
#include "VShapeDrawMemo.h"

class VCir3Pt;

class VCircle : public VShape {
public:
    VPt center;
    double radius = 0.0;

    VCircle() = default;
    VCircle(const double& x, const double& y, const double& r) : center{x, y}, radius(r) {}
    VCircle(const VPt& c, const double& r) : center(c), radius(r) {}
    // Three distinct collinear points have no circle: the centre (0, 0) and radius 0.
    VCircle(const VPt& p1, const VPt& p2, const VPt& p3);
    VCircle(const VCir3Pt& c);
    VCircle(const VCircle&) = default;
    ~VCircle() override = default;
    VCircle& operator=(const VCircle&) = default;
    VCircle& operator=(const VCir3Pt& c);

    int operator==(const VCircle& o) const;
    int operator!=(const VCircle& o) const;
    int operator==(const VCir3Pt& o) const;
    int operator!=(const VCir3Pt& o) const;
    VCircle operator*(const VMatrix& m) const;
    VCircle& operator*=(const VMatrix& m);

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 25; }
    VShape* Clone() const override { return new VCircle(*this); }
    VShapeID GetID() const override { return VShapeIDCircle; }
    // The device run its last plain drawing made, for a redraw of the same view.
    const VShapeDrawMemo& DrawMemo() const { return m_drawMemo; }

private:
    VShapeDrawMemo m_drawMemo;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

class VCir3Pt : public VShape {
public:
    VPt p1;
    VPt p2;
    VPt p3;

    VCir3Pt() = default;
    // Left of, above and right of the centre.
    VCir3Pt(const double& x, const double& y, const double& r);
    VCir3Pt(const VPt& c, const double& r);
    VCir3Pt(const VCircle& c);
    VCir3Pt(const VPt& a, const VPt& b, const VPt& c) : p1(a), p2(b), p3(c) {}
    VCir3Pt(const VCir3Pt&) = default;
    ~VCir3Pt() override = default;
    VCir3Pt& operator=(const VCir3Pt&) = default;
    VCir3Pt& operator=(const VCircle& c);

    // The circles are compared, not the defining points.
    int operator==(const VCir3Pt& o) const;
    int operator!=(const VCir3Pt& o) const;
    int operator==(const VCircle& o) const;
    int operator!=(const VCircle& o) const;
    // (0, 0) for three distinct collinear points, which also leave out unchanged.
    VPt GetCenter() const;
    void GetCenter(VPt* out) const;
    double GetR() const;
    VCir3Pt operator*(const VMatrix& m) const;
    VCir3Pt& operator*=(const VMatrix& m);

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 49; }
    VShape* Clone() const override { return new VCir3Pt(*this); }
    VShapeID GetID() const override { return VShapeIDCir3Pt; }
};

// The record three points share: version 1 and three point records.
int VThreePtWrite(CFile* f, const VPt& a, const VPt& b, const VPt& c);
int VThreePtWrite(VMemSpanOut* s, const VPt& a, const VPt& b, const VPt& c);
int VThreePtRead(CFile* f, VPt* a, VPt* b, VPt* c);
int VThreePtRead(VMemSpan* s, VPt* a, VPt* b, VPt* c);
