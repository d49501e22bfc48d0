#pragma once
// Pasting records read from the clipboard: they follow the cursor by the lower-left corner of
// their extent, with a scale and a rotation from the parameter dialog, and one left click places
// them in the current group as one undo job. Records that were not pasted die with the command.

#include "VCBuff.h"
#include "VCadOpsEvent.h"
#include "VMatrix.h"
#include "VPt.h"

class VCadOpsClipB : public VCadOpsEvent {
public:
    // Takes over the records of list (paper coordinates); list only forgets them.
    VCadOpsClipB(VDocMgr* manager, VCBuff* list);
    ~VCadOpsClipB() override;

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const VPt& GetRefPt() const { return m_ref; }
    int GetRecNum() const { return m_recs.GetNum(); }
    void SetScaleRotate(double scale, double rotate)
    {
        m_scale = scale;
        m_rotate = rotate;
    }

private:
    VMatrix Placement(const VPt& d) const;
    void Quit();

    int m_rubberOn = 0;
    VPt m_ref{0.0, 0.0};
    VPt m_cur{0.0, 0.0};
    double m_rotate = 0.0;
    double m_scale = 1.0;
    VCBuff m_recs;
};

// The paste command with the clipboard's records, or null when the clipboard holds nothing that
// can be pasted.
VCadOpsEvent* VReviseCreatePaste(VDocMgr* manager);
