#pragma once
// The text placements: at one clicked point along a writing direction (VCadOpsAddStr1), or from a
// first click toward a second (VCadOpsAddStr2). Both keep their text between placements, preview
// it as inverted text under the cursor, and end after one placement when they were handed a text.

#include "VCadOpsPtCmd.h"
#include "VString.h"

class VCadOpsAddStrBase : public VCadOpsPtCmd {
public:
    VCadOpsAddStrBase(VDocMgr* manager, const CString* text);

    void Begin() override;
    void End() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override;

    const CString& GetText() const { return m_text; }
    const VString& GetStr() const { return m_str; }
    double GetAngle() const { return m_angle; }

protected:
    // The text element for the current point (paper coordinates).
    virtual void Rebuild() = 0;
    void DrawRubber(CDC*, const VMatrix&) override {}
    // Stores the text element at the paper point; the command then quits when it was handed a text.
    void Place(const VPt& paper);
    void TextDialog(int nearCursor);
    // Takes the preview and the live drawing off around a change of the text or the angle.
    void PreviewOff();
    void PreviewOn();

    CString m_text;
    VString m_str;
    double m_angle = 0.0;
    int m_rubber = 0;
    int m_endAfter = 0;
};

class VCadOpsAddStr1 : public VCadOpsAddStrBase {
public:
    VCadOpsAddStr1(VDocMgr* manager, const CString* text);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    // The direction of the nearest straight segment within the aperture at the paper point.
    bool PickAngle(const VPt& paper, double* angle);

protected:
    CString GetPrompt() override;
    void Rebuild() override;
};

class VCadOpsAddStr2 : public VCadOpsAddStrBase {
public:
    VCadOpsAddStr2(VDocMgr* manager, const CString* text);

    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

protected:
    CString GetPrompt() override;
    void Rebuild() override;
};
