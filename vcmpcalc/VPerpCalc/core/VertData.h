#pragma once
// The perpendicular-foot calculations: feet of surveyed points on a straight line
// (垂線計算(直線)), a circular curve (垂線計算(円)) and a clothoid (垂線計算(クロソイド)). The three
// share their fields, stored form, computation frame, figure and reports; each says how its
// alignment runs and where a point's foot lies on it.

#include "VPt.h"
#include "VSurvCompFigElm.h"
#include "VertAlign.h"
#include "VertCalc.h"

#include <vector>

// Calculation types (the command ids add 20000).
enum : unsigned int {
    VERT_ID_LINE = 224,
    VERT_ID_CIRCLE = 225,
    VERT_ID_CLOTHOID = 226,
};

// What 計算 came to: ran is 0 when nothing was computed; message, when not empty, says what the
// user should know (why nothing ran, or which points have no foot).
struct VVertOutcome {
    int ran = 0;
    CString message;
};

// What a perpendicular-foot calculation keeps in its "計算DATA" block beyond the alignment's,
// stated once as the field list of VertData.cpp.
struct VVertStored : VVertAlign {
    // The radius R or the parameter A (unused by the line).
    double param = 100.0;
    std::vector<VertPtRec> rows;
};

class VVertData : public VSurvCompFigElm, public VVertStored {
public:
    bool HasCurve() const { return fix.size() > VERT_FIX_END; }
    // The end point's coordinates are shown (the clothoid: only once computed).
    virtual bool IsEndShown() const { return true; }
    // The end direction is a result (the clothoid).
    virtual bool HasEndAngle() const { return false; }

    // 計算: the start direction (from the IP unless typed), the end point, and the feet of the
    // given points with their stations. Rows whose point has no foot are left not computed.
    VVertOutcome Compute();

    CString GetPrintListTitle() override { return GetCalcName(); }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& name) override;
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

    VCalcFig FigureParts(bool print = false) override;

    // The station text of a chainage.
    CString StationText(const double& chainage);

protected:
    explicit VVertData(int fixCount) { fix.resize(static_cast<size_t>(fixCount)); }

    // ---- what each alignment says
    // The curve parameter's own check: a message when it cannot be computed with.
    virtual CString ParamError() const { return CString(); }
    // The end point from the start and end chainages.
    virtual void PlaceEnd(double dir, double s0, double s2) {}
    virtual VVertFoot FootOf(double dir, const VPt& p) const = 0;
    // The alignment's own shape in the figure (the calculated curve).
    virtual void CurveParts(VCalcFig* fig) {}
    // The message format (one %s: the point's name) for points without a foot; null to leave them
    // not computed silently.
    virtual const char* NoFootMessage() const { return nullptr; }
    // Header of the parameter tables: the curve parameter's name, empty for none.
    virtual const char* ParamTitle() const { return nullptr; }
};

class VertLData : public VVertData {
public:
    VertLData() : VVertData(2) {}
    unsigned int GetID() override { return VERT_ID_LINE; }
    CString GetCalcName() override { return "垂線計算(直線)"; }

protected:
    VVertFoot FootOf(double dir, const VPt& p) const override { return VVertFootOnLine(Start(), dir, p); }
};

class VertAData : public VVertData {
public:
    VertAData() : VVertData(3) {}
    unsigned int GetID() override { return VERT_ID_CIRCLE; }
    CString GetCalcName() override { return "垂線計算(円)"; }

protected:
    CString ParamError() const override;
    void PlaceEnd(double dir, double s0, double s2) override;
    VVertFoot FootOf(double dir, const VPt& p) const override;
    void CurveParts(VCalcFig* fig) override;
    const char* NoFootMessage() const override { return "点( %s )は円の中心にあるため、垂線を下ろせません。"; }
    const char* ParamTitle() const override { return "半径"; }
};

class VertCData : public VVertData {
public:
    VertCData() : VVertData(3) {}
    unsigned int GetID() override { return VERT_ID_CLOTHOID; }
    CString GetCalcName() override { return "垂線計算(クロソイド)"; }
    bool IsEndShown() const override { return (fix[VERT_FIX_END].flags & VERT_FIX_DONE) != 0; }
    bool HasEndAngle() const override { return true; }

protected:
    CString ParamError() const override;
    void PlaceEnd(double dir, double s1, double s2) override;
    VVertFoot FootOf(double dir, const VPt& p) const override;
    void CurveParts(VCalcFig* fig) override;
    const char* ParamTitle() const override { return "パラメータA"; }
};
