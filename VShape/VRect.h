#pragma once
// The axis-parallel rectangle (kind 7), also the bounding-rectangle type of the system. Its
// corners stay as the caller set them; only Sort, the union, the intersection and the min/max
// queries put them in order.

#include "VPt.h"
#include "VShape.h"

class VPoint;

class VRect : public VShape {
public:
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    VRect() = default;
    VRect(const double& ax1, const double& ay1, const double& ax2, const double& ay2)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2)
    {}
    VRect(const VPt& p, const double& w, const double& h) : x1(p.x), y1(p.y), x2(p.x + w), y2(p.y + h) {}
    VRect(const VPoint& p, const double& w, const double& h);
    VRect(const VPt& a, const VPt& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}
    VRect(const VRect&) = default;
    ~VRect() override = default;

    // Compares the ordered forms, so the stored order does not matter.
    int operator==(const VRect& o) const;
    int operator!=(const VRect& o) const;
    VRect& operator=(const VRect&) = default;
    VRect& operator=(const VPt& p);
    VRect& operator=(const VPoint& p);
    // Ordered intersection without an emptiness test: disjoint rectangles give x1 > x2 or y1 > y2.
    VRect operator&(const VRect& r) const;
    VRect& operator&=(const VRect& r);
    // Ordered union.
    VRect operator|(const VRect& r) const;
    VRect operator|(const VPt& p) const;
    VRect operator|(const VPoint& p) const;
    VRect& operator|=(const VRect& r);
    VRect& operator|=(const VPt& p);
    VRect& operator|=(const VPoint& p);
    // Both corners transformed, not reordered.
    VRect operator*(const VMatrix& m) const;
    VRect& operator*=(const VMatrix& m);

    void InflateRect(const double& left, const double& bottom, const double& right, const double& top);
    void Sort();
    VPt GetCenter() const;
    void GetCenter(VPt* out) const;
    double GetDx() const;
    double GetDy() const;
    double GetLeft() const;
    double GetBottom() const;
    double GetRight() const;
    double GetTop() const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override { return 33; }
    VShape* Clone() const override { return new VRect(*this); }
    VShapeID GetID() const override { return VShapeIDRect; }

private:
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
};

// Moves the sides of a corner pair outward, whichever stored corner is which.
void VInflateCorners(VPt& c1, VPt& c2, const double& left, const double& bottom, const double& right,
                     const double& top);
