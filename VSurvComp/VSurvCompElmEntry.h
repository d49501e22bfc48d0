#pragma once
// Stored calc works, whatever their calculation type: the element of a work rebuilt through the
// plug-in that owns the type, a work or one item of it drawn at once, the print button of every
// calculation, and the calc figure that a work places in the drawing (replacing the one placed
// before, found through the pack that links them).

#include "CString.h"
#include "VTypes.h"

class CDC;
class CWnd;
class VCBuff;
class VCadOpsList;
class VDocMgr;
class VGdbRec;
class VGdbTbl;
class VMatrix;
class VRect;
class VSurvCompElm;
struct VCmdCalcPrintElmJkn;

// Print kinds of VSurvCompElmPrint: below 1 a menu first.
enum : int {
    VSURVCOMP_PRINT_MENU_LIST = -2, // menu with 帳票印刷 only
    VSURVCOMP_PRINT_MENU_FIG = -1,  // menu with 図形印刷 only
    VSURVCOMP_PRINT_MENU = 0,       // menu with both
    VSURVCOMP_PRINT_FIG = 1,        // figure print
    VSURVCOMP_PRINT_LIST = 2,       // report print
};

// The element of a stored work (its type + 20000 looked up in commands), loaded with the work's
// data; null on any failure, without a message. The caller deletes it.
VSurvCompElm* VSurvCompElmGet(VDocMgr* manager, VGdbRec* work, VCadOpsList* commands);

// Draws the work (item -1) or its children of one item on the manager's view at once, with the
// current page's renderer; the second form on dc through paperToDevice.
void VSurvCompElmDraw(VDocMgr* manager, VGdbRec* work, int item);
void VSurvCompElmDraw(VDocMgr* manager, CDC* dc, const VMatrix& paperToDevice, VGdbRec* work, int item);

// The first live child tagged with item (-1: untagged); null when none or work is no container.
VGdbRec* VSurvCompElmDrawGet(VGdbRec* work, int item);
// Appends every such child to out; 1 when any.
int VSurvCompElmDrawGet(VGdbRec* work, int item, VCBuff* out);

// The print button: kind VSURVCOMP_PRINT_*; the menu opens under button. work is null while the
// calculation is not stored.
void VSurvCompElmPrint(VDocMgr* manager, VGdbRec* work, VSurvCompElm* elm, const CString& calcName,
                       const CString& title, int kind, CWnd* button);

// The calc figure of elm under the conditions. Without table the new figure is returned to the
// caller, who owns it. With table it replaces the work's earlier figure and is added there
// (undoably); area (when given) receives the box of the old and new figures; records equal to
// those of the figures in done (when given) are left out and the figure is appended to done.
// Null when the element builds no figure.
VGdbRec* VSurvCompElmCreateZumen(VDocMgr* manager, VGdbRec* work, VSurvCompElm* elm, VCmdCalcPrintElmJkn* jkn,
                                 VGdbTbl* table, VRect* area, VCBuff* done);

// Appends the calc figures placed for the work to out; 1 when any.
int VSurvCompElmCreateZumenGet(VGdbRec* work, VCBuff* out);
