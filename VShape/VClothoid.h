#pragma once
// One section of a clothoid (kind 18): start point, tangent direction there, parameter A, the
// radius at the start (0 at the clothoid's origin), the route distances of its two ends, and
// flags: bit 0 bends clockwise, bit 1 runs out of the curve towards the origin.

#include "VPt.h"
#include "VShape.h"

class VPtBuff;
class VPoly;

class VClothoid : public VShape {
public:
    VPt start;
    double d1 = 0.0;
    double d2 = 0.0;
    double dir = 0.0;
    double A = 100.0;
    double R0 = 0.0;
    BYTE flags = 0;
    double pitch = 1.0;

    VClothoid() = default;
    VClothoid(const double& x, const double& y, const double& dist1, const double& dist2, const double& direction,
              const double& a, const double& r0, int bend);
    VClothoid(const VClothoid&) = default;
    ~VClothoid() override = default;
    VClothoid& operator=(const VClothoid&) = default;

    // The pitch is not compared.
    int operator==(const VClothoid& o) const;
    int operator!=(const VClothoid& o) const;
    VClothoid operator*(const VMatrix& m) const;
    VClothoid& operator*=(const VMatrix& m);

    void GetSPos(VPt* out) const;
    void GetEPos(VPt* out) const;
    double GetL() const;
    // Evenly spaced points from the start to the end, at least pitch apart; always 1.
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
    VShape* Clone() const override { return new VClothoid(*this); }
    VShapeID GetID() const override { return VShapeIDClothoid; }

private:
    template <typename Conv> void Transform(Conv conv, bool flipBend);
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

// The clothoid's own coordinates at length l from its origin, accurate at every length.
double VClothoidX(const double& l, const double& A);
double VClothoidY(const double& l, const double& A);
// The point at distance d from the start of a section running into (away from the origin) or
// out of the curve; s is +1 for a counter-clockwise bend, -1 for a clockwise one.
void ClothoidPtIn(const double& sx, const double& sy, const double& d, const double& R0, const double& dir,
                  const double& A, const double& s, double* ox, double* oy);
void ClothoidPtOut(const double& sx, const double& sy, const double& d, const double& R0, const double& dir,
                   const double& A, const double& s, double* ox, double* oy);
