#pragma once
// The main program's drawing view: the command view over the document's current page. It keeps
// the document manager that command plug-ins receive and answers its colour, zoom and wheel
// questions from the user view conditions the frame keeps.

#include "VCanvas.h"
#include "VDocMgr.h"

class CMainFrame;
class VCadDoc;
struct VCadJkn;
struct VCadPage;

class CVCadView : public VCanvas {
public:
    explicit CVCadView(QWidget* parent = nullptr);
    ~CVCadView() override;

    void SetFrame(CMainFrame* frame) { m_frame = frame; }
    CMainFrame* GetFrame() const { return m_frame; }
    // The frame's document, and its current page (null when there is none).
    VCadDoc* GetDocument() const;
    VCadPage* GetCurrentPage() const;

    VDocMgr m_docMgr;
    // One byte per command-stack depth, and the id of the command at the bottom of the stack.
    BYTE m_cmdLevel[3] = {0, 0, 0};
    UINT m_lastCmdId = 0;
    // What a click on records does: 0 select, 1 delete, 2 select then move, 3 select then copy.
    unsigned char m_clickMode = 0;

    void OnDraw(CDC* dc) override;
    COLORREF GetPaperCol() override;
    COLORREF GetBackCol() override;
    COLORREF GetRulerCol() override;
    double GetZoomPercent() override;
    double GetScrollPercent() override;
    BYTE GetZoomRectMode() override;
    int IsMoveViewRect() override;
    UINT GetMoveViewRectLimit() override;
    BYTE MouseWheel() override;
    BYTE MouseWheelShift() override;
    BYTE MouseWheelCtrl() override;
    int IsPaintBkgndPaperClip() override { return 1; }
    void OnVCVDraw(CDC* dc, const VMatrix& m) override;

private:
    VCadJkn* Jkn() const;

    CMainFrame* m_frame = nullptr;
};
