#pragma once
// Moving and copying the selection: by a base point and a destination with a scale and a
// rotation (one-point), or by two reference points mapped onto two destination points (two-point).
// Moves end the command; copies stay for further copies from the same base.

#include "VCadOpsPtCmd.h"
#include "VRectAng.h"

class VCanvas;

// What both move commands share: the selection check and lock at the start, and the move that
// ends the command or the copy that stays for the next one.
class VCadOpsMoveBase : public VCadOpsPtCmd {
public:
    VCadOpsMoveBase(VDocMgr* manager, int moveMode, const CString& undoTitle);

    // 0 when the command ended for lack of a selection.
    int BeginMove();
    void End() override;

protected:
    virtual CString Title() const = 0;
    // Moves (and ends the command) or copies the selection through t.
    void Apply(const VMatrix& t);

    int m_moveMode;
    int m_rubberOn = 0;
    VRectAng m_outline;
};

class VCadOpsMove : public VCadOpsMoveBase {
public:
    VCadOpsMove(VDocMgr* manager, int moveMode, const VPt* presetBase);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    double GetScale() const { return m_scale; }
    double GetRotate() const { return m_rotate; }
    void SetScaleRotate(double scale, double rotate)
    {
        m_scale = scale;
        m_rotate = rotate;
    }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    CString Title() const override;

    const VPt* m_presetBase;
    double m_rotate = 0.0;
    double m_scale = 1.0;
};

class VCadOpsMove2 : public VCadOpsMoveBase {
public:
    VCadOpsMove2(VDocMgr* manager, int moveMode, LPARAM arg);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    int IsScaleOn() const { return m_scaleOn; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;

private:
    CString Title() const override;

    // The caller's argument, kept with the command though the move takes everything from the mouse.
    [[maybe_unused]] LPARAM m_arg;
    int m_scaleOn = 1;
};

// Item and button ids of the move commands.
constexpr int VREVISE_ITEM_PARAM = 3;
constexpr UINT VREVISE_ID_PARAM = 4;
// The scale and rotation dialog at the cursor, with the rubber band and the mouse monitor off
// while it is open.
void VReviseAskScaleRotate(VCanvas* view, double* scale, double* rotate, int* rubberOn);
// The empty-selection message and the shared tests of both commands.
int VReviseCheckSelection(VCadOpsEvent* cmd, const CString& title);
