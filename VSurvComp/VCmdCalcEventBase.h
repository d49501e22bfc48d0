#pragma once
// The base of every calculation command. While a calculation runs it clears the screen of the
// ordinary side panes and gives the four command panes to the command, puts the drawing
// attributes last used by this calculation in force (remembered per calculation name), and offers
// a monitor window in a command pane whose painting and clicks go to the command. At the end the
// layout and the ordinary attributes come back.

#include "CString.h"
#include "VCadOpsEvent.h"
#include "VTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDC;
class CPoint;
class CRect;
class CWnd;
class VDocMgr;
class VGdbRec;
class VMatrix;
class VRect;

// Pane types a command answers for its command panes.
enum : int {
    VCMDCALC_PANEL_NONE = 0,
    VCMDCALC_PANEL_USER = 1, // the command's own window
    VCMDCALC_PANEL_MONI = 2, // a monitor window made by the base
};

// A moved mark repaints the parts of a figure it changed where they stand, up to this many; past
// that (the first mark of a figure, a figure changed wholesale) measuring each costs more than
// repainting the figure whole.
constexpr size_t kVCmdCalcMarkedParts = 64;

// The layout name the base saves before a calculation and loads after it.
#define VCMDCALC_PREV_LAYOUT "PREVLOut"

struct VCmdCalcEventBaseData;

class VCmdCalcEventBase : public VCadOpsEvent {
public:
    explicit VCmdCalcEventBase(VDocMgr* manager);
    ~VCmdCalcEventBase() override;

    void Begin() override;
    void End() override;

    // A calculation shows no right-button window unless it says so.
    int GetRButtonWndType() override;

    // The calculation's title: the registry section of its attributes and its panes' caption.
    virtual CString GetCalcName();
    // VCMDCALC_PANEL_* for the panes 340 to 343; any other non-zero value uses the pane bare.
    virtual int GetCmdPanelType(UINT pane);
    virtual CWnd* GetCmdPanelAttachUserWnd(UINT pane);
    // Painting and left or right clicks (message 513 or 516) of a monitor window.
    virtual void OnMoniWndPaint(UINT pane, CDC* dc, const CRect& client);
    virtual void OnMoniWndMouseEvent(UINT pane, UINT message, UINT keyFlags, const CPoint& point);

    // Repaints the pane's monitor drawing area; panes without one do nothing. What it shows may
    // have changed in any way: the next paint fits the figure to the window again.
    void OnMoniWndInvalidate(UINT pane);
    // Only the marks of these parts of the pane's figure changed: by default the whole area is
    // repainted; a command that knows where the parts stand in the window repaints them alone.
    virtual void OnMoniWndMarksChanged(UINT pane, const std::vector<const VGdbRec*>& parts);
    // How many times OnMoniWndInvalidate repainted the pane's area: a fit of its figure to the
    // window made since then is still good.
    int GetMoniWndInvalidations(UINT pane) const;
    // The pane's monitor drawing area; null when the pane has none.
    CWnd* OnMoniWndGetDrawWnd(UINT pane);

    // What a left click in the view asks for: CTRL held (a position), SHIFT held (a stored point),
    // or neither, as the keys or the pick that the view made say.
    enum ClickKind { CLICK_PLAIN, CLICK_CTRL, CLICK_SHIFT };
    ClickKind GetClickKind() const;
    // The current matrix number kept by BeginOnCalcMat; -2 while none is kept.
    int GetSavedMatNo() const { return m_SavedMatNo; }

protected:
    // The start of a command once it can run: the selection cleared, the current matrix kept and
    // the calculation matrix made current, the base's Begin, then the pane layout of layoutKey.
    void BeginOnCalcMat(const CString& layoutKey);
    // Whether BeginOnCalcMat ran and EndOnCalcMat has not yet.
    bool IsBegun() const { return m_Begun; }
    // The end of what BeginOnCalcMat did, but the matrix: the selection cleared, the layout kept
    // under layoutKey, the base's End. 0, doing nothing, when the command never began (it quit in
    // Begin and took no panes).
    int EndOnCalcMat(const CString& layoutKey);
    // The kept matrix current again, once the command's window has gone.
    void RestoreMat();

private:
    std::unique_ptr<VCmdCalcEventBaseData> m_pCalc;
    int m_SavedMatNo = -2;
    bool m_Begun = false;
};

// The matrix that fits content (y up) into client (device, y down), centred at 80 % of the
// fitting scale. Content narrower or lower than the least extent (paper millimetres) counts as that
// wide or high, so that a figure of one point, or of points close together, is not blown up to
// fill the window: its texts keep a readable size, as beside a figure of that extent.
constexpr double kVCmdCalcPreviewLeastExtent = 30.0;
void VCmdCalcEventBaseCreatePCMat(const VRect& content, const VRect& client, VMatrix* out);
