#pragma once
// The control points of the curves made from a list of points (VBezier, VSpline). Each curve
// keeps its division points beside them; an edit with a non-zero flag has the curve rebuild them
// around the edited point, without one they wait for the next rebuild.

#include "VPt.h"
#include "VShape.h"

#include <memory>

class VPtBuff;

class VPtCurve : public VShape {
public:
    ~VPtCurve() override;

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
    int IsTurnLeft() const;
    void TurnLeft(int ccw);
    virtual void Turn() = 0;

protected:
    VPtCurve();
    // The shape's own part only: each curve copies its points with what it keeps beside them.
    VPtCurve(const VPtCurve& c);
    VPtCurve& operator=(const VPtCurve&) = delete;

    // Writes the coordinates of src into the control points, reusing their objects, appending
    // and trimming.
    void AssignPts(const VPtBuff& src);
    // The same number of control points, each within the zero tolerance of the other's.
    int SamePts(const VPtCurve& c) const;
    // Reverses a list of points in place: the control points, or a list the curve keeps.
    static void Reverse(VPtBuff& b);
    // The control point list gained entry i or lost it; what the curve keeps per point follows.
    virtual void PtAdded(int i) {}
    virtual void PtRemoved(int i) {}
    // An edit at control point i asked for the division points to be rebuilt.
    virtual void Edited(int i) = 0;

private:
    std::unique_ptr<VPtBuff> m_pts;
};
