#pragma once
// The matrix between user coordinates (survey axes, northing first) and paper coordinates.
// With swapXY set, x and y are exchanged on the user side of every conversion.

#include "VMatrix.h"

#include <cstdint>

class VGMatrix : public VMatrix {
public:
    std::int32_t swapXY = 0;

    VGMatrix() = default;
    VGMatrix(const VGMatrix&) = default;
    VGMatrix& operator=(const VGMatrix&) = default;
    ~VGMatrix() override = default;

    // Composes the coefficients (this first, then g); swapXY stays.
    VGMatrix& operator*=(const VGMatrix& g);
    VGMatrix operator*(const VGMatrix& g) const;
    // The inverse coefficients with this swapXY.
    VGMatrix operator~() const;

    int Read(CFile* f) override;
    int Write(CFile* f) const override;
    // User to paper: swap first when asked, then the matrix.
    virtual void ConvXYUP(double* x, double* y) const;
    // Paper to user: the matrix first, then the swap.
    virtual void ConvXYPU(double* x, double* y) const;
};

// VMatrixIsSameXYScale, answered at once for the plain matrix asked about last: every curve and
// box of a page asks about the one matrix of its sheet. A further derived matrix may map points
// its own way and is always asked.
int VGMatrixIsSameXYScale(const VMatrix& m);
