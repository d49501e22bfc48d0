#pragma once
// Moving one raster image: picked by a click (or taken from the selection at the start), then
// moved by a base and a destination (one-point, with the scale and rotation of the parameter
// dialog) or by two reference points onto two destination points (two-point). After each move the
// commands wait for the next image.

#include "VCadOpsPtCmd.h"

class VGdbRec;

// Ids of the image move commands.
constexpr UINT VREVISE_GX_ID_DISPLAY = 5;
constexpr UINT VREVISE_GX_ID_HOLD = 10;
constexpr UINT VREVISE_GX_ID_RELEASE = 11;

class VCadOpsMoveGX : public VCadOpsPtCmd {
public:
    VCadOpsMoveGX(VDocMgr* manager, const CString& title, const CString& undoTitle, const CString& regEntry);
    ~VCadOpsMoveGX() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    VGdbRec* GetTarget() const { return m_target; }
    int IsRealDraw() const { return m_realDraw; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC* dc, const VMatrix& paperToClient) override;
    // The prompts once an image is held, by the number of points entered.
    virtual CString PointPrompt(int n) = 0;
    // Takes a clicked point; a non-null transformation when the move is complete.
    virtual bool TakePoint(const VPt& paper, const VPt& user, VMatrix* t) = 0;
    // The transformation with the cursor as the destination; false while nothing is drawn.
    virtual bool RubberMatrix(VMatrix* t) = 0;
    virtual void DrawExtra(CDC* dc, const VMatrix& paperToClient);
    void DrawTarget(CDC* dc, const VMatrix& m);

    CString m_title;
    int m_rubberOn = 0;
    int m_realDraw = 0;

private:
    void Pick(const VPt& paper);
    void Hold();
    void Release();

    CString m_regEntry;
    VGdbRec* m_target = nullptr;
};

class VCadOpsMoveGX1 : public VCadOpsMoveGX {
public:
    explicit VCadOpsMoveGX1(VDocMgr* manager);
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

protected:
    CString PointPrompt(int n) override;
    bool TakePoint(const VPt& paper, const VPt& user, VMatrix* t) override;
    bool RubberMatrix(VMatrix* t) override;

private:
    double m_rotate = 0.0;
    double m_scale = 1.0;
};

class VCadOpsMoveGX2 : public VCadOpsMoveGX {
public:
    explicit VCadOpsMoveGX2(VDocMgr* manager);
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

protected:
    CString PointPrompt(int n) override;
    bool TakePoint(const VPt& paper, const VPt& user, VMatrix* t) override;
    bool RubberMatrix(VMatrix* t) override;
    void DrawExtra(CDC* dc, const VMatrix& paperToClient) override;

private:
    int m_scaleOn = 1;
};
