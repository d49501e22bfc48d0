/*
 * Defines a segment as two end points held by value, with the shape interface for transforming,
 * storing and cloning it, and declares the two-point record functions that its storage methods
 * call. Default copying is enough because its own members are just the two points.
 */
#pragma once
// The directed segment (kind 2).

#include "VPt.h"
#include "VShape.h"

class VLine : public VShape {
public:
    VPt start;
    VPt end;

    VLine() = default;
    VLine(const double& x1, const double& y1, const double& x2, const double& y2) : start{x1, y1}, end{x2, y2} {}
    VLine(const VPt& s, const VPt& e) : start(s), end(e) {}
    VLine(const VLine&) = default;
    ~VLine() override = default;
    VLine& operator=(const VLine&) = default;

    // Direction matters: a reversed segment is not equal.
    int operator==(const VLine& o) const;
    int operator!=(const VLine& o) const;
    VLine operator*(const VMatrix& m) const;
    VLine& operator*=(const VMatrix& m);

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    // Must match the block that VTwoPtWrite emits: one version byte and two point records, so 1 +
    // 2 * 16 with 16-byte point records.
    UINT DataSize() const override { return 33; }
    VShape* Clone() const override { return new VLine(*this); }
    VShapeID GetID() const override { return VShapeIDLine; }
};

// The record a segment and a rectangle share: version 1 and two point records.
int VTwoPtWrite(CFile* f, const VPt& a, const VPt& b);
int VTwoPtWrite(VMemSpanOut* s, const VPt& a, const VPt& b);
int VTwoPtRead(CFile* f, VPt* a, VPt* b);
int VTwoPtRead(VMemSpan* s, VPt* a, VPt* b);
