#pragma once
// 面積: the area of a polygon, shown without changing the drawing. In point mode the vertices are
// clicked and committed; in region mode a click inside a closed region of the drawing finds its
// boundary. The mode is kept per user from one run of the command to the next.

#include "VCadOpsPtCmd.h"
#include "VPoly.h"

class VCadCKMen : public VCadOpsPtCmd {
public:
    explicit VCadCKMen(VDocMgr* manager);
    ~VCadCKMen() override;

    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;
    CString GetRButtonWndCmdTitle(int item) override;

    // Region mode: the boundary around the paper point, measured at once when found.
    virtual void OnAreaPick(const VPt& paper);
    void SetPtMessage(int count);

    int IsRegionMode() const { return m_IsPtArea != 0; }
    const VPoly& GetWorkPoly() const { return m_work; }
    // The text of the last area shown.
    const CString& GetAreaText() const { return m_text; }
    int IsHighlight() const { return m_highlight; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& pc) override;

private:
    void InvalidateWork();
    void Back();
    void Commit();
    void SwitchMode();

    VPoly m_work;
    VPoly m_result;
    int m_IsPtArea = 0;
    int m_workShown = 0;
    int m_highlight = 0;
    CString m_text;
};
