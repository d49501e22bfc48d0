#pragma once
// The fit: elements are extended or trimmed so that they end on a reference element. The user
// picks the reference, then clicks near the end of a line, arc, polyline or rectangle to move it
// onto the reference, or drags a rectangle over ends to move all of them; each click or drag is
// one undo step.

#include "VCadOpsPtCmd.h"
#include "VRect.h"

#include <memory>

class VGdbRec;
class VShape;

// Fits g (paper coordinates: a line, a three-point arc or a polyline) to the reference: the end
// nearer to the area's point, or every end inside the area when its corners differ. 1 when g
// changed.
int VFitShape(VShape* g, const VShape* ref, const VRect& area);

class VCadOpsFit : public VCadOpsPtCmd {
public:
    explicit VCadOpsFit(VDocMgr* manager);

    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetLButtonMouseMoveCmdID(int sector) override;
    void LButtonMouseMoveRubber(int sector, CDC* dc, const VPt& press, const VPt& current) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    const VShape* GetRef() const { return m_ref.get(); }
    // Fits the targets of the area (a point when both corners are equal); 1 when any changed.
    int Fit(const VRect& area);

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    int PickRef(const VPt& c);
    void DropRef();
    void InvalidateRef();

    int m_showRef = 0;
    VGdbRec* m_refRec = nullptr;
    std::unique_ptr<VShape> m_ref;
    VRect m_area;
};
