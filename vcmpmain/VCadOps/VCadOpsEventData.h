#pragma once
// The private state record of a command object, shared by the files of the command base.

#include "CString.h"
#include "VCadSnapRes.h"
#include "VGMatrix.h"
#include "VPt.h"
#include "VPtBuff.h"
#include "VTypes.h"

#include <QPointer>
#include <memory>

class RBtnDlg;
class VDocMgr;

struct VCadOpsEventData {
    VDocMgr* manager = nullptr;
    CString savedStatus;
    VPtBuff paperPts;
    VPtBuff userPts;
    int snapValid = 0;
    VPt rawPt{0.0, 0.0};
    VPt snapPt{0.0, 0.0};
    VPt snapUPt{0.0, 0.0};
    VCadSnapRes snapRes;
    CString cursorLabel;
    UINT helpId = 0;
    // Created when first shown and deleted with the command; a child of the view, so the view
    // takes it along when it goes first.
    QPointer<RBtnDlg> rbtnWnd;
    BYTE ceFlag = 0;
    // Set by the view's matrix notice, which comes before the view holds the new matrix: the
    // user points are recomputed once the view's matrix differs from this one.
    bool userPtsStale = false;
    VGMatrix staleMat;
};
