#pragma once
// The Bezier curve (kind 11): cubic spans of four control points sharing their ends (mode 1), or a
// uniform quadratic B-spline (mode 0). The curve is kept as one list of division points; the
// basis tables of every step count are shared by the process.

#include "VPtCurve.h"

#include <memory>

class VPoly;
class VPtBuff;

class VBezier : public VPtCurve {
public:
    // Non-zero for cubic spans, 0 for the quadratic B-spline.
    BYTE mode = 1;
    BYTE closed = 0;
    // Compared with the squared length of a span's first step when its step count is chosen.
    double tolerance = 1.0;

    VBezier();
    VBezier(const VPoly& p);
    VBezier(const VBezier& b);
    VBezier(const VPtBuff& b);
    ~VBezier() override;

    VBezier& operator=(const VPoly& p);
    VBezier& operator=(const VBezier& b);
    VBezier& operator=(const VPtBuff& a);
    int operator==(const VBezier& b) const;
    int operator!=(const VBezier& b) const;
    VBezier operator*(const VMatrix& m) const;
    VBezier& operator*=(const VMatrix& m);
    void Clear();

    void ClearDivPt();
    void ResetDivPt();
    // Append the curve of the control points to out.
    void MakeDivPtQuad(int closedCurve, VPtBuff* out, const double& tol) const;
    void MakeDivPtCubic(int closedCurve, VPtBuff* out, const double& tol) const;
    // The spans the curve is drawn as: span s is a cubic piece of four control points (mode 1), or
    // a span of three points of the quadratic B-spline (mode 0), running from the middle of its first
    // two to the middle of its last two. The points beyond the spans are joined to them by lines.
    int GetSpanNum() const;
    // The span's point count, its points in q; 0 for an s out of range.
    int GetSpan(int s, VPt* q) const;
    const VPtBuff* DivPtBuff() const;
    VPtBuff* divPtBuff();
    // Reverses the control points; the division points wait for the next rebuild.
    void Turn() override;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override { return new VBezier(*this); }
    VShapeID GetID() const override { return VShapeIDBezier; }

private:
    template <typename Conv> void Convert(Conv conv);
    // Every edit rebuilds the whole curve.
    void Edited(int i) override { ResetDivPt(); }

    struct State;
    std::unique_ptr<State> m_p;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};
