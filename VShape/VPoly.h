#pragma once
// The polyline (kind 9). Segment k runs from vertex k to vertex (k + 1) mod n and is an arc when
// a record holds a mid-point for k: the three-point arc through vertex k, that point and the next
// vertex. The records follow the vertices through every edit.

#include "VPt.h"
#include "VShape.h"

#include <cstdint>
#include <memory>

class VPtBuff;
class VLine;
class VArc;
class VShapeDrawMemo;

// One arc record: the segment it bends and the arc's mid-point.
struct VPolyHalf {
    std::int32_t idx = -1;
    VPt mid;
};

// The arc records of a polyline, in the order they were added; at most one per segment.
class VPolyHalfBuff {
public:
    VPolyHalfBuff();
    VPolyHalfBuff(const VPolyHalfBuff& o);
    VPolyHalfBuff& operator=(const VPolyHalfBuff& o);
    ~VPolyHalfBuff();

    int GetNum() const;
    VPolyHalf* Get(int j) const;
    // The record of segment idx, null when there is none.
    VPolyHalf* Find(int idx) const;
    // The record of segment idx, appended when missing; the caller writes its mid-point.
    VPolyHalf* AddIdx(int idx);
    // Removes the record of segment idx; 1 when there was one.
    int DelIdx(int idx);
    void Clear();
    // Every record of segment from or later moves by step.
    void Shift(int from, int step);

private:
    struct State;
    std::unique_ptr<State> m_p;
};

class VPoly : public VShape {
public:
    BYTE closed = 0;

    VPoly();
    VPoly(const VPoly& p);
    VPoly(const VPtBuff& b);
    ~VPoly() override;

    VPoly& operator=(const VPoly& p);
    // Only the vertex coordinates; closed flag and arcs stay.
    VPoly& operator=(const VPtBuff& b);
    int operator==(const VPoly& p) const;
    int operator!=(const VPoly& p) const;
    VPoly operator*(const VMatrix& m) const;
    VPoly& operator*=(const VMatrix& m);
    // Removes vertices and arcs; the closed flag stays.
    void Clear();

    int GetPtNum() const;
    const VPt* Pt(int i) const;
    VPt* pt(int i);
    const VPtBuff* PtBuff() const;
    VPtBuff* ptBuff();
    // Takes b as the vertex array, drops every arc and hands the old array to the caller.
    VPtBuff* SelectPtBuff(VPtBuff* b);
    int AddPt(const VPt& p);
    int AddPt(const double& x, const double& y);
    int SetPt(int i, const VPt& p);
    int SetPt(int i, const double& x, const double& y);
    int InsPt(int i, const VPt& p);
    int InsPt(int i, const double& x, const double& y);
    int DelPt(int i);

    int IsRPoly() const;
    int IsHalf(int k) const;
    int IsArc(int k) const;
    const VPt* Half(int k) const;
    VPt* half(int k);
    int SetHalf(int k, const VPt& mid);
    // Pass doubles for x and y: an int as the last argument picks the radius-and-side form.
    int SetHalf(int k, const double& x, const double& y);
    int SetHalf(int k, const double& r, int side);
    int DelHalf(int k);
    const VPolyHalfBuff* HalfBuff() const;
    VPolyHalfBuff* halfBuff();

    int GetElmNum() const;
    int GetLine(int k, VLine* out) const;
    VLine GetLine(int k) const;
    int GetArc(int k, VArc* out) const;
    VArc GetArc(int k) const;
    int GetArcElmNum() const;
    int GetArcElmIdx(int j) const;
    int IsTurnLeft() const;
    void TurnLeft(int ccw);
    void Turn();
    // Replaces every arc by straight vertices at most pitch apart along it; always 1.
    int ArcToLine(const double& pitch);

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override { return new VPoly(*this); }
    VShapeID GetID() const override { return VShapeIDPoly; }
    // The device run its last plain drawing made, for a redraw of the same view.
    const VShapeDrawMemo& DrawMemo() const;
    // Asks for the vertices' state to be fetched into the cache, for a caller about to draw the
    // polyline after some other work: the fetch then overlaps that work.
    void PrefetchParts() const;
    // The same for the vertices themselves, once the state is at hand: their array's first cell
    // and the blocks of the first vertices.
    void PrefetchPoints() const;

private:
    template <typename Conv> void Convert(Conv conv);

    struct State;
    std::unique_ptr<State> m_p;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};
