#pragma once
// SPLINE: degree, knots, control points with weights and fit points, each list in its own array.
// The counts in a file (72, 73, 74) are not kept: the arrays are the counts.

#include "VDxfArray.h"
#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxfSpline : public VDxfRec, public VDxfSplinePoints {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_SPLINE; }

    int NotCnt() const { return static_cast<int>(KnotArray.size()); }
    int AddNot(const double& v) { return VDxfAppend(KnotArray, v); }
    double Not(int i) const { return VDxfAt(KnotArray, i); }
    void ClearNot() { VDxfRelease(KnotArray); }

    int PtCnt() const { return static_cast<int>(XArray.size()); }
    int AddX(const double& v) { return VDxfAppend(XArray, v); }
    int AddY(const double& v) { return VDxfAppend(YArray, v); }
    int AddZ(const double& v) { return VDxfAppend(ZArray, v); }
    int SetW(int i, const double& w) { return VDxfSetAt(WArray, i, w); }
    double X(int i) const { return VDxfAt(XArray, i); }
    double Y(int i) const { return VDxfAt(YArray, i); }
    double Z(int i) const { return VDxfAt(ZArray, i); }
    double W(int i) const { return VDxfAt(WArray, i); }
    void ClearPt();

    int FPtCnt() const { return static_cast<int>(FXArray.size()); }
    int AddFX(const double& v) { return VDxfAppend(FXArray, v); }
    int AddFY(const double& v) { return VDxfAppend(FYArray, v); }
    int AddFZ(const double& v) { return VDxfAppend(FZArray, v); }
    double FX(int i) const { return VDxfAt(FXArray, i); }
    double FY(int i) const { return VDxfAt(FYArray, i); }
    double FZ(int i) const { return VDxfAt(FZArray, i); }
    void ClearFPt();

    VDxfEnti Enti;
    // A zero normal is no plane at all for other readers; a new spline lies in the XY plane.
    double NormalX = 0.0, NormalY = 0.0, NormalZ = 1.0;
    int Flags = 0;
    int Degree = 3;
    double KnotTolerance = 1e-10;
    double ControlTolerance = 1e-10;
    double FitTolerance = 1e-10;
    std::vector<double> KnotArray;
};
