#pragma once
// The spline through its control points (kind 10). After each control point it keeps the
// division points of the span that starts there; each span is a piece of a natural cubic
// spline over a window of at most six control points, so an edit recomputes only the spans near
// it. A closed spline computes every span, the closing one included, from the six control points
// around it in cyclic order, whether rebuilt whole or around an edit.

#include "VPtCurve.h"

#include <memory>

class VPoly;
class VPtBuff;

class VSpline : public VPtCurve {
public:
    BYTE closed = 0;
    // The chord length the division aims at for one step.
    double pitch = 1.0;

    VSpline();
    VSpline(const VPoly& p);
    VSpline(const VSpline& s);
    VSpline(const VPtBuff& b);
    ~VSpline() override;

    // The polyline's vertices and closed flag; no rebuild.
    VSpline& operator=(const VPoly& p);
    VSpline& operator=(const VSpline& s);
    // Only the control points; no rebuild.
    VSpline& operator=(const VPtBuff& b);
    // Closed flags and control points; pitch and division points are not compared.
    int operator==(const VSpline& s) const;
    int operator!=(const VSpline& s) const;
    VSpline operator*(const VMatrix& m) const;
    VSpline& operator*=(const VMatrix& m);
    void Clear();

    // -1 empties every list.
    void ClearDivPt(int i);
    // -1 rebuilds every span; any other value the spans around that position.
    void ResetDivPt(int i);
    int GetDivPtNum(int i) const;
    const VPt* DivPt(int i, int k) const;
    VPt* divPt(int i, int k);
    const VPtBuff* DivPtBuff(int i) const;
    VPtBuff* divPtBuff(int i);
    // The cubic Bezier points of span i, from point i to the next (cyclic when closed), as the
    // spline's own polynomial: the curve these describe is the one the division points sample.
    int GetSpanBezier(int i, VPt* bez) const;
    // Reverses the curve; each division list stays with its span.
    void Turn() override;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    // The record without division points (version 100); reading it rebuilds them.
    int WriteNoDivPt(CFile* f) const;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override { return new VSpline(*this); }
    VShapeID GetID() const override { return VShapeIDSpline; }

private:
    template <typename Conv> void Convert(Conv conv);
    template <class F> int WriteRecord(F* f, BYTE version) const;
    // After each control point the division list of the span that starts there.
    void PtAdded(int i) override;
    void PtRemoved(int i) override;
    // An edit rebuilds the spans around the edited point.
    void Edited(int i) override { ResetDivPt(i); }

    struct State;
    std::unique_ptr<State> m_p;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
};
