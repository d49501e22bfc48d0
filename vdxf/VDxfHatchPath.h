#pragma once
// The parts of a HATCH: a polyline boundary path, the four kinds of boundary edge and a pattern
// line. Each states its pairs once: it writes them inside the hatch, and takes them while the
// hatch's reader has it open.

#include "VDxfArray.h"
#include "VDxfRec.h"

class VDxfPairReader;

class VDxfHPoly : public VDxfRec, public VDxfPointsXYF {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HPOLY; }

    int PtCnt() const { return static_cast<int>(XArray.size()); }
    int AddX(const double& x) { return VDxfAppend(XArray, x); }
    int AddY(const double& y) { return VDxfAppend(YArray, y); }
    int SetF(int i, const double& f) { return VDxfSetAt(FArray, i, f); }
    double X(int i) const { return VDxfAt(XArray, i); }
    double Y(int i) const { return VDxfAt(YArray, i); }
    double F(int i) const { return VDxfAt(FArray, i); }
    void ClearPt();

    int HasBulge = 0;
    int Closed = 0;
};

// Edges of one boundary path share a PathNo; the hatch writes each run of equal numbers as a
// path of its own, so islands stay apart from the outer loop.
class VDxfHLine : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HLINE; }

    double StartX = 0.0, StartY = 0.0;
    double EndX = 0.0, EndY = 0.0;
    int PathNo = 0;
};

class VDxfHArc : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HARC; }

    double X = 0.0, Y = 0.0;
    double Radius = 0.0;
    // Degrees.
    double StartAngle = 0.0;
    double EndAngle = 0.0;
    int CounterClockwise = 1;
    int PathNo = 0;
};

class VDxfHEllipse : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HELLIPSE; }

    double X = 0.0, Y = 0.0;
    double MajorX = 0.0, MajorY = 0.0;
    double Ratio = 1.0;
    // Radians.
    double StartAngle = 0.0;
    double EndAngle = 6.283185307179586;
    int CounterClockwise = 1;
    int PathNo = 0;
};

class VDxfHSpline : public VDxfRec, public VDxfPointsXY {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HSPLINE; }

    int PtCnt() const { return static_cast<int>(XArray.size()); }
    int NotCnt() const { return static_cast<int>(KnotArray.size()); }
    int AddX(const double& x) { return VDxfAppend(XArray, x); }
    int AddY(const double& y) { return VDxfAppend(YArray, y); }
    int AddNot(const double& k) { return VDxfAppend(KnotArray, k); }
    double X(int i) const { return VDxfAt(XArray, i); }
    double Y(int i) const { return VDxfAt(YArray, i); }
    double Not(int i) const { return VDxfAt(KnotArray, i); }
    // The weight of control point i, in the order the file gives them; 0 where it gives none. Weights
    // that are not one a control point weigh nothing.
    int SetW(int i, const double& w) { return VDxfSetAt(WArray, i, w); }
    double W(int i) const { return VDxfAt(WArray, i); }
    // Leaves the knots.
    void ClearPt();
    void ClearNot() { VDxfRelease(KnotArray); }

    int Degree = 3;
    int Rational = 0;
    int Periodic = 0;
    std::vector<double> KnotArray;
    std::vector<double> WArray;
    int PathNo = 0;
};

class VDxfHPtrn : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HPTRN; }

    int DCnt() const { return static_cast<int>(DArray.size()); }
    int AddD(const double& d) { return VDxfAppend(DArray, d); }
    double D(int i) const { return VDxfAt(DArray, i); }
    void ClearD() { VDxfRelease(DArray); }

    // Degrees.
    double Angle = 0.0;
    double BaseX = 0.0, BaseY = 0.0;
    double OffsetX = 0.0, OffsetY = 0.0;
    std::vector<double> DArray;
};

// Takes a pair into a part of kind T open in a hatch's reader when the part has a field of that
// code; false for any other code. Given for the six kinds above.
template <class T> bool VDxfHatchPartTake(VDxfRec& part, VDxfPairReader& r);

// The boundary path an edge record belongs to; -1 for a record that is no edge.
int VDxfEdgePathNo(const VDxfRec* rec);
