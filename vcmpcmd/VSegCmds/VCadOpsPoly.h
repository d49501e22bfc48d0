#pragma once
// The commands that collect any number of points and store them as one element when confirmed:
// a polyline (switchable to closed), a polygon (always closed) and a spline through the points.
// A right click confirms, Shift with the right click steps back.

#include "VCadOpsPtCmd.h"
#include "VPoly.h"
#include "VSpline.h"

// Right-button items and ids of the collecting commands besides the shared ones.
constexpr int VCADOPS_POLY_ITEM_CONFIRM = 2;
constexpr int VCADOPS_POLY_ITEM_CLOSE = 3;
constexpr UINT VCADOPS_POLY_ID_CONFIRM = 3;
constexpr UINT VCADOPS_POLY_ID_CLOSE = 4;

// The items the collecting commands share; the close switch asks the command for its state.
class VCadOpsCollectCmd : public VCadOpsPtCmd {
public:
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    virtual int IsClosed() const = 0;

protected:
    VCadOpsCollectCmd(VDocMgr* manager, const CString& undoTitle);
    CString GetPrompt() override;
    virtual CString GetHead() const = 0;
    // 0 when the closed state is fixed.
    virtual int CanSwitchClose() const { return 1; }
    virtual void AddWorkPt(const VPt& paper, const VPt& user) = 0;
    virtual void Back() = 0;
    virtual void Confirm() = 0;
    virtual void SwitchClose() = 0;
};

class VCadOpsPoly : public VCadOpsCollectCmd {
public:
    // 22 the polygon, closed for good; any other number the polyline.
    VCadOpsPoly(VDocMgr* manager, UINT subId);

    void OnPaint(CDC* dc) override;
    int IsClosed() const override { return m_work.closed ? 1 : 0; }
    const VPoly& GetWork() const { return m_work; }
    int IsPreview() const { return m_preview; }

protected:
    CString GetHead() const override;
    int CanSwitchClose() const override { return m_fixedClosed ? 0 : 1; }
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;
    void AddWorkPt(const VPt& paper, const VPt& user) override;
    void Back() override;
    void Confirm() override;
    void SwitchClose() override;

private:
    // The painted preview goes, the change is made, and the preview comes back where it now is.
    template <typename Change> void ChangeWork(Change change);
    void InvalidateWork();

    VPoly m_work;
    int m_preview = 0;
    int m_fixedClosed = 0;
};

class VCadOpsSpline : public VCadOpsCollectCmd {
public:
    explicit VCadOpsSpline(VDocMgr* manager);

    int IsClosed() const override { return m_work.closed ? 1 : 0; }
    const VSpline& GetWork() const { return m_work; }

protected:
    CString GetHead() const override { return "[スプライン]"; }
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;
    void AddWorkPt(const VPt& paper, const VPt& user) override;
    void Back() override;
    void Confirm() override;
    void SwitchClose() override;

private:
    VSpline m_work;
};
