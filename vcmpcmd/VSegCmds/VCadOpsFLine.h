#pragma once
// The freehand line: the path of the mouse while the left button is held, stored as one open
// polyline when the button is released.

#include "VCadOpsPtCmd.h"
#include "VPoly.h"

class VCadOpsFLine : public VCadOpsPtCmd {
public:
    explicit VCadOpsFLine(VDocMgr* manager);

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetLButtonMouseMoveCmdID(int item) override;
    void LButtonMouseMoveRubber(int mode, CDC* dc, const VPt& press, const VPt& current) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    int IsOpen() const { return m_open; }
    const VPoly& GetStroke() const { return m_stroke; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    void DrawStroke(CDC* dc);
    void DrawStrokeOnView();
    void Store();

    int m_open = 0;
    VPoly m_stroke;
    int m_savedMoveKill = 0;
    BYTE m_savedCursor = 0;
};
