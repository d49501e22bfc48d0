#pragma once
// The Bezier curve (kind 11): cubic spans of four control points sharing their ends (mode 1), or a
// uniform quadratic B-spline (mode 0). The curve is kept as one list of division points; the
// basis tables of every step count are shared by the process.

#include "VPt.h"
#include "VShape.h"

#include <memory>

class VPoly;
class VPtBuff;

class VBezier : public VShape {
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

    int GetPtNum() const;
    const VPt* Pt(int i) const;
    VPt* pt(int i);
    const VPtBuff* PtBuff() const;
    VPtBuff* ptBuff();
    int AddPt(const VPt& p, int flag);
    int AddPt(const double& x, const double& y, int flag);
    int SetPt(int i, const VPt& p, int flag);
    int SetPt(int i, const double& x, const double& y, int flag);
    int InsPt(int i, const VPt& p, int flag);
    int InsPt(int i, const double& x, const double& y, int flag);
    int DelPt(int i, int flag);
    void ClearDivPt();
    void ResetDivPt();
    // Append the curve of the control points to out.
    void MakeDivPtQuad(int closedCurve, VPtBuff* out, const double& tol) const;
    void MakeDivPtCubic(int closedCurve, VPtBuff* out, const double& tol) const;
    const VPtBuff* DivPtBuff() const;
    VPtBuff* divPtBuff();
    int IsTurnLeft() const;
    void TurnLeft(int ccw);
    // Reverses the control points; the division points wait for the next rebuild.
    void Turn();

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int Read(CFile* f) override;
    UINT DataSize() const override;
    VShape* Clone() const override { return new VBezier(*this); }
    VShapeID GetID() const override { return VShapeIDBezier; }

private:
    template <typename Conv> void Convert(Conv conv);
    void CopyPoints(const VPtBuff& src);

    struct State;
    std::unique_ptr<State> m_p;
};
