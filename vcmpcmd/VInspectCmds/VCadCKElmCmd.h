#pragma once
// 図形確認: the element picked (the selected one first, else the one under the cursor) is reported
// as text in the result window and highlighted while the window is open. Shift+click on a
// rectangle or a polyline reports only the side or segment under the cursor.

#include "VCExSrchElmPt.h"
#include "VCadOpsPtCmd.h"

#include <memory>

class VShape;

class VCadOpsCheckElm : public VCadOpsPtCmd {
public:
    explicit VCadOpsCheckElm(VDocMgr* manager);
    ~VCadOpsCheckElm() override;

    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;

    // Picks at the paper point and shows the report; false when nothing reportable was hit.
    bool SrchElm(const VPt& paper, bool shift);
    // The report of the last pick, and what it reported (paper coordinates).
    const CString& GetReportText() const { return m_text; }
    const VShape* GetReportShape() const { return m_shape.get(); }
    int IsHighlight() const { return m_highlight; }

protected:
    CString GetPrompt() override;
    // Nothing is entered, so there is never a band.
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    int m_highlight = 0;
    VCExSrchElmPtPrm m_pick;
    std::unique_ptr<VShape> m_shape;
    CString m_text;
};
