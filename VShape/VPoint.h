#pragma once
// The point element (kind 1).

#include "VPt.h"
#include "VShape.h"

class VPoint : public VShape {
public:
    VPt pt;

    VPoint() = default;
    VPoint(const double& x, const double& y) : pt{x, y} {}
    VPoint(const VPt& p) : pt(p) {}
    VPoint(const VPoint&) = default;
    ~VPoint() override = default;

    int operator==(const VPoint& o) const;
    int operator!=(const VPoint& o) const;
    VPoint& operator=(const VPoint& o) = default;
    VPoint& operator=(double v);
    VPoint& operator=(const VPt& p);
    VPoint operator+(double d) const;
    VPoint operator+(const VPt& p) const;
    VPoint operator+(const VPoint& p) const;
    VPoint operator-(double d) const;
    VPoint operator-(const VPt& p) const;
    VPoint operator-(const VPoint& p) const;
    VPoint& operator+=(double d);
    VPoint& operator+=(const VPt& p);
    VPoint& operator+=(const VPoint& p);
    VPoint& operator-=(double d);
    VPoint& operator-=(const VPt& p);
    VPoint& operator-=(const VPoint& p);
    VPoint operator*(double d) const;
    VPoint operator/(double d) const;
    VPoint& operator*=(double d);
    VPoint& operator/=(double d);
    VPoint operator*(const VMatrix& m) const;
    VPoint& operator*=(const VMatrix& m);
    // x and y exchanged.
    VPoint operator~() const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 17; }
    VShape* Clone() const override { return new VPoint(*this); }
    VShapeID GetID() const override { return VShapeIDPoint; }

private:
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};
