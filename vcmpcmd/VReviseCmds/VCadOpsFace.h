#pragma once
// Fills the closed region around a click: the boundary finder traces the outline from the
// drawing's elements under a progress window, and the outline becomes a polygon that draws only
// its face, first in the current group. Filling an element's own outline again recolours it.

#include "VCadOpsEvent.h"
#include "VPoly.h"

#include <memory>

class CDC;
class VCadSrch;
class VCanvas;
class VCmdProgressDlg;
class VCElm;
class VGdbRec;

class VCadOpsFace : public VCadOpsEvent {
public:
    VCadOpsFace(VDocMgr* manager, int cmdId);
    ~VCadOpsFace() override;

    virtual void SetCmdMessage(int busy);
    CString GetPromptText(int busy);
    virtual CString GetCmdTitle() { return "色塗り"; }
    // One fill at a paper point; the record changed or added, null when no region was found.
    virtual VGdbRec* FillAt(const VPt& paper);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    // The element under the point whose outline equals the new face's, or null.
    VCElm* FindSameOutline(const VPt& paper, const VCElm* face);

private:
    void Quit();
    // The sub-id the command was started with, kept with the object though nothing reads it yet.
    [[maybe_unused]] int m_cmdId;
};
