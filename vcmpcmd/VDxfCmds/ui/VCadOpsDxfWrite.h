#pragma once
// DXF書き込み: writes the current page, or the part of it inside the paper outline, a
// rectangle or a polygon entered with the mouse, to a DXF file. Nothing in the drawing changes.

#include "VCadOpsEvent.h"
#include "VCmdProgressDlg.h"
#include "VPoly.h"
#include "VRect.h"

class VGdbAttr;
class VCadDraw;

class VCadOpsDxfWrite : public VCadOpsEvent {
public:
    VCadOpsDxfWrite(VDocMgr* man, CString* path);
    ~VCadOpsDxfWrite() override;

    void Begin() override;
    void End() override;
    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    void SetAreaMessage(int n);
    void SetAreaShown(int on);
    int ShowModeDlg(int autoPos, CWnd* parent);
    int GetAreaMode() const { return areaMode; }

private:
    void Quit();
    void ChooseArea(int autoPos);
    void StepBack();
    void Write();
    void InvalidateArea();

    CString* givenPath;
    VGdbAttr* attr = nullptr;
    VCadDraw* draw = nullptr;
    VCmdProgressDlg progressDlg;
    int areaShown = 0;
    int monitorActive = 0;
    int areaMode = -1;
    VPt cursorPt;
    VRect areaRect;
    VPoly areaPoly;
};
