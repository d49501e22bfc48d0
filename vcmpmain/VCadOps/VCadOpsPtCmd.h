#pragma once
// What the point-entry drawing commands share: the prompt in the status bar, the entered points
// with the point the rubber band was last drawn at, the blue NOT-XOR rubber band with a cross on
// the entered point, the right-button items back, quit and typed point entry, and the commit of a
// new shape through the one add-record helper.

#include "CDC.h"
#include "CGdiObject.h"
#include "CString.h"
#include "VCadOpsEvent.h"
#include "VPt.h"
#include "VWinMsg.h"

#include <memory>

class VGdbRec;
class VMatrix;
class VShape;

// The blue one-pixel pen in NOT-XOR mode, so that drawing a figure twice restores the screen.
// The device context is saved on construction and restored on destruction.
class VCadOpsRubberPen {
public:
    explicit VCadOpsRubberPen(CDC* dc);
    VCadOpsRubberPen(const VCadOpsRubberPen&) = delete;
    VCadOpsRubberPen& operator=(const VCadOpsRubberPen&) = delete;
    ~VCadOpsRubberPen();

private:
    CDC* m_dc;
    int m_saved;
    CPen m_pen;
};

// Right-button items and ids shared by the point commands.
constexpr int VCADOPS_PT_ITEM_BACK = 4;
constexpr int VCADOPS_PT_ITEM_QUIT = 5;
constexpr int VCADOPS_PT_ITEM_TYPED = 6;
constexpr UINT VCADOPS_PT_ID_QUIT = 1;
constexpr UINT VCADOPS_PT_ID_BACK = 2;

class VCadOpsPtCmd : public VCadOpsEvent {
public:
    VCadOpsPtCmd(VDocMgr* manager, const CString& undoTitle);

    void Begin() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    // Quit ends the command; back takes the last point off (with none the command ends).
    void ButtonMouseMoveRun(UINT cmdId) override;

    const VPt& GetCurPt() const { return m_cur; }
    const CString& GetUndoTitle() const { return m_undoTitle; }

    // A shape in paper coordinates through the view's matrix; a cross of size 4 at a paper point.
    static void DrawShape(const VShape* shape, CDC* dc, const VMatrix& paperToClient);
    static void DrawMark(const VPt& paper, CDC* dc, const VMatrix& paperToClient);

protected:
    // The status-bar request for the present state.
    virtual CString GetPrompt() = 0;
    // Draws the preview with the rubber pen selected; called only with entered points.
    virtual void DrawRubber(CDC* dc, const VMatrix& paperToClient) = 0;

    static bool IsLClick(UINT msg) { return msg == WM_LBUTTONDOWN; }
    static bool IsRClick(UINT msg) { return msg == WM_RBUTTONDOWN; }
    static bool IsShift(UINT keys) { return (keys & MK_SHIFT) != 0; }

    void ShowPrompt();
    void Quit();
    // Enters a clicked point; the live band is taken off before and put back after.
    void EnterPoint(const VPt& paper, const VPt& user);
    // The last point goes; with none the command ends.
    void BackPoint();
    // A right click or the back item: the last point goes and the prompt follows; with none the
    // command ends.
    void StepBack();
    void ClearPoints();
    // Stores the shape (user coordinates) as one undo job with this command's title; a closed
    // shape takes the page's face settings. Null when nothing was stored.
    VGdbRec* Commit(std::unique_ptr<VShape> shape, bool face);
    VGdbRec* Commit(std::unique_ptr<VShape> shape, bool face, const CString& undoTitle);
    void SetCurPt(const VPt& p) { m_cur = p; }

private:
    CString m_undoTitle;
    VPt m_cur{0.0, 0.0};
};
