#pragma once
// The point checks: a fixed number of points clicked or typed in the view give a measure shown in
// the result window, with the measured figure highlighted while the window is open; the check
// then starts again with no points. A right click steps back, with no point it ends the command.

#include "VCadOpsPtCmd.h"
#include "VLine.h"

#include <vector>

class VCadCKPtCmd : public VCadOpsPtCmd {
public:
    VCadCKPtCmd(VDocMgr* manager, const CString& title, int count);

    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;

    int IsHighlight() const { return m_highlight; }
    // The prompt for the given number of entered points.
    virtual CString GetPtPrompt(int count) = 0;
    void SetPtMessage(int count);

protected:
    CString GetPrompt() override { return GetPtPrompt(GetPtNum()); }
    // The result text of the full set of user points.
    virtual CString GetReport(const std::vector<VPt>& user) = 0;
    // The segments highlighted while the result is shown, from the full set of paper points.
    virtual std::vector<VLine> GetHighlight(const std::vector<VPt>& paper) = 0;
    // Entered paper point i.
    VPt P(int i) const { return *GetPPt(i); }
    static void DrawSeg(const VPt& a, const VPt& b, CDC* dc, const VMatrix& pc);

private:
    void ShowResult();

    int m_count;
    int m_highlight = 0;
    std::vector<VLine> m_segs;
};

class VCadCKPt2Dist : public VCadCKPtCmd {
public:
    explicit VCadCKPt2Dist(VDocMgr* manager) : VCadCKPtCmd(manager, "２点距離", 2) {}
    CString GetPtPrompt(int count) override;

protected:
    void DrawRubber(CDC* dc, const VMatrix& pc) override;
    CString GetReport(const std::vector<VPt>& user) override;
    std::vector<VLine> GetHighlight(const std::vector<VPt>& paper) override;
};

class VCadCKPt4Cross : public VCadCKPtCmd {
public:
    explicit VCadCKPt4Cross(VDocMgr* manager) : VCadCKPtCmd(manager, "４点交点", 4) {}
    CString GetPtPrompt(int count) override;

protected:
    void DrawRubber(CDC* dc, const VMatrix& pc) override;
    CString GetReport(const std::vector<VPt>& user) override;
    std::vector<VLine> GetHighlight(const std::vector<VPt>& paper) override;
};

// The first point is the vertex ("中心点"), the second and third the ends of the two arms.
class VCadCKInAng : public VCadCKPtCmd {
public:
    explicit VCadCKInAng(VDocMgr* manager) : VCadCKPtCmd(manager, "３点内角", 3) {}
    CString GetPtPrompt(int count) override;

protected:
    void DrawRubber(CDC* dc, const VMatrix& pc) override;
    CString GetReport(const std::vector<VPt>& user) override;
    std::vector<VLine> GetHighlight(const std::vector<VPt>& paper) override;
};

class VCadCKPt3Vert : public VCadCKPtCmd {
public:
    explicit VCadCKPt3Vert(VDocMgr* manager) : VCadCKPtCmd(manager, "３点垂線", 3) {}
    CString GetPtPrompt(int count) override;

protected:
    void DrawRubber(CDC* dc, const VMatrix& pc) override;
    CString GetReport(const std::vector<VPt>& user) override;
    std::vector<VLine> GetHighlight(const std::vector<VPt>& paper) override;
};
