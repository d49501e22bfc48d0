#pragma once
// What the document manager asks of its view. The manager lives in the headless core and keeps the
// view only as a handle; the view's library installs these operations when it loads, and without
// them a manager behaves as one without a view.

#include "VTypes.h"

class CRect;
class CWnd;
class VCanvas;
class VGMatrix;
class VMatrix;
class VPaper;
class VRect;

struct VDocMgrViewOps {
    CWnd* (*asWnd)(VCanvas* view);
    void (*setUPMat)(VCanvas* view, const VGMatrix& m);
    void (*setPaper)(VCanvas* view, const VPaper& paper);
    void (*invalidateRuler)(VCanvas* view);
    const VMatrix& (*pcMat)(VCanvas* view);
    // Redraws the client rectangle; with rebuild the picture inside it is drawn anew first.
    void (*invalidate)(VCanvas* view, const CRect& client, int rebuild);
    void (*setNormalDispAreaRect)(VCanvas* view, const VRect& rect);
    void (*setNormalDispAreaOffset)(VCanvas* view, int offset);
    int (*isCmdBusy)(VCanvas* view);
    int (*getCmdEventNum)(VCanvas* view);
    void (*cmdQuit)(VCanvas* view, int index);
    void (*cmdRun)(VCanvas* view, UINT id, WPARAM w, LPARAM l, int keep);
};

// Installs the view's operations (not owned); gives the previous ones.
const VDocMgrViewOps* VDocMgrSetViewOps(const VDocMgrViewOps* ops);
const VDocMgrViewOps* VDocMgrGetViewOps();
