#pragma once
// The commands that place one element from clicked points: a circle by centre and a point on it,
// a rectangle and an ellipse by two corners, an arc by start, end and a point on it, and a point
// per click. The two-click ones share one body and differ in the shape they build.

#include "VCadOpsPtCmd.h"

#include <memory>

class VShape;

class VCadOpsTwoPt : public VCadOpsPtCmd {
public:
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;

protected:
    VCadOpsTwoPt(VDocMgr* manager, const CString& undoTitle, const char* firstPrompt, const char* secondPrompt);
    // The shape from the two points; forRubber builds the unrotated paper preview.
    virtual std::unique_ptr<VShape> Build(const VPt& a, const VPt& b, bool forRubber) = 0;
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;
    // The rotation of the current user-to-paper matrix, 0 without one.
    double CurrentAngle();

private:
    const char* m_first;
    const char* m_second;
};

class VCadOpsCircle : public VCadOpsTwoPt {
public:
    explicit VCadOpsCircle(VDocMgr* manager);

protected:
    std::unique_ptr<VShape> Build(const VPt& a, const VPt& b, bool forRubber) override;
};

class VCadOpsRect : public VCadOpsTwoPt {
public:
    explicit VCadOpsRect(VDocMgr* manager);

protected:
    std::unique_ptr<VShape> Build(const VPt& a, const VPt& b, bool forRubber) override;
};

class VCadOpsEllipse : public VCadOpsTwoPt {
public:
    explicit VCadOpsEllipse(VDocMgr* manager);

protected:
    std::unique_ptr<VShape> Build(const VPt& a, const VPt& b, bool forRubber) override;
};

class VCadOpsArc : public VCadOpsPtCmd {
public:
    explicit VCadOpsArc(VDocMgr* manager);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;
};

class VCadOpsPt : public VCadOpsPtCmd {
public:
    explicit VCadOpsPt(VDocMgr* manager);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}
};
