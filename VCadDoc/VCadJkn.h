#pragma once
// The user's view and input settings and the per-user copies of the rounding table and the
// coordinate zone, kept in the registry under section "VCADDOC" in an entry the caller chooses.

#include "CString.h"
#include "VCalcKeiPrm.h"
#include "VTypes.h"

#include <cstdint>

struct VCadRnd;

// The defaults are those the main program gives before reading.
struct VCadJkn {
    COLORREF backCol = 0;
    COLORREF rulerCol = 0;
    double rate = 1.2;
    // Factor of the view-move commands.
    double moveRate = 1.2;
    BYTE zoomRectMode = 0;
    std::int32_t isMoveViewRect = 1;
    std::int32_t moveViewRectLimit = 5;
    BYTE mouseWheel = 1;
    BYTE mouseWheelShift = 0;
    BYTE mouseWheelCtrl = 2;
    std::int32_t lrBtnCmdId[4] = {32779, 32773, 32772, 32774};
    std::int32_t rBtnCmdId[4] = {0, 0, 0, 0};
    std::int32_t isSnapAlwaysMode = 1;
    // Search range around the cursor in dots.
    std::int32_t srchPosAreaSize = 10;
    // Angle step of cursor moves with Shift held, radians.
    double snapShiftTurnAng = 0.78539816339744830962;
    // 1 rulers shown, 2 rulers in real-world units.
    BYTE rulerFlag = 3;
    CString attrFile;
    // 1 information display, 2 tablet mode, 4 right-drag menu, 8 HTML images, 16 HTML confirmation.
    BYTE flag = 28;
    CString elmJknFile;
    CString listJknFile;
    // 1 SIMA parcels read as area calculations, 2 written as parcels, 4 point numbers as names.
    BYTE flag2 = 0;
    BYTE srchElmFlag = 0;
};

// Missing values (or values of another size) leave their fields as they were.
void VCadJknGetUserReg(const CString& entry, VCadJkn* jkn);
void VCadJknSetUserReg(const CString& entry, const VCadJkn* jkn);
// The sixty rule bytes in the caller's entry; the angle text mode always in entry "VCadRnd".
void VCadRndGetUserReg(const CString& entry, VCadRnd* rnd);
void VCadRndSetUserReg(const CString& entry, const VCadRnd* rnd);
void VCadZKeiGetUserReg(const CString& entry, BYTE* zone, VCalcKeiPrm* prm);
void VCadZKeiSetUserReg(const CString& entry, const BYTE* zone, const VCalcKeiPrm* prm);
