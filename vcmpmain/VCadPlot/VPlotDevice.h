#pragma once
// A printer as one print job sees it: the paper and its printable area in millimetres, and the
// document and page brackets around the drawing of each page. The dialogs make one for each job,
// as they would make a printer device context, so a test can put a recording printer in its place.

#include "CString.h"
#include "VRect.h"

class CDC;

struct VPlotDeviceInfo {
    double paperW = 0.0; // the sheet, millimetres
    double paperH = 0.0;
    VRect printable;   // the printable area on the sheet, millimetres, y up from the sheet's lower left
    double dpiX = 0.0; // device dots per inch
    double dpiY = 0.0;
    int horzRes = 0; // the printable area in device dots
    int vertRes = 0;
};

class VPlotDevice {
public:
    virtual ~VPlotDevice() = default;
    // 1 with the sheet and its printable area; 0 when the printer tells none.
    virtual int GetInfo(VPlotDeviceInfo* info) const = 0;
    // Above 0 when the job started; the name is the document's.
    virtual int StartDoc(const CString& name) = 0;
    // Above 0 when a page began; its context is then GetDC's until EndPage.
    virtual int StartPage() = 0;
    virtual CDC* GetDC() = 0;
    virtual int EndPage() = 0;
    virtual int EndDoc() = 0;
};

// Sets dc up so that a logical unit is 0.01 mm of the printable area with the device's dot
// densities, its origin at the area's top left (y down): MM_ISOTROPIC over the exact size of the
// area, so the scale written on the sheet holds to the dot.
void VPlotSetHundredthMm(CDC* dc, const VPlotDeviceInfo& info);
// The printable area's height in those units, about whose middle the page is mirrored to y up.
double VPlotPrintableHeight100(const VPlotDeviceInfo& info);
