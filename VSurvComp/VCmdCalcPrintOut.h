#pragma once
// The two print-outs of a calculation and the rebuild of every stored figure. The figure print
// prepares the printing library's parameter block (defaults, the figure's records, a renderer
// that shows every switch, the frame and north-arrow settings kept per user) and hands it to the
// printing library's dialog; the report print hands over the element. The printing library is
// built after this one, so it plugs its two dialogs in through VCmdCalcPlotter.

#include "CString.h"
#include "VCBuff.h"
#include "VCElmAttr.h"
#include "VCadDraw.h"
#include "VTypes.h"

#include <cstdint>

class CWnd;
class VCadOpsList;
class VDocMgr;
class VSurvCompElm;

// What a caller of the figure print fills in.
struct VCmdCalcPrintOutPrm {
    CString title;
    // Seconds since 1970 (UTC): the work's update time, or now for a calculation not stored yet.
    std::int64_t time = 0;
    // The figure records to print; not owned.
    VCBuff recs;
};

// The printing library's parameter block of a figure print, with the defaults it starts from.
struct VCadPlotCalcPrm {
    VCadPlotCalcPrm();
    VCadPlotCalcPrm(const VCadPlotCalcPrm&) = delete;
    VCadPlotCalcPrm& operator=(const VCadPlotCalcPrm&) = delete;

    double x = 0.0; // position of the figure on the paper
    double y = 0.0;
    double scale = 1000.0;                            // scale denominator
    double rotation = 0.0;                            // radians
    std::int32_t IsHouiSw = 1;                        // north arrow drawn
    BYTE HouiType = 0;                                // north arrow kind
    double HouiSize[4] = {10, 30, 20, 20};            // 横, 縦, 右, 上 (mm)
    std::int32_t IsZwkSw = 1;                         // drawing frame with its title block drawn
    CString title;                                    // the frame's name field
    CString scaleText;                                // the frame's scale field
    CString dateText;                                 // the frame's date field
    double ZwkSize[7] = {10, 10, 10, 10, 20, 80, 10}; // 左, 下, 右, 上, 幅, second width, 行 (mm)
    VCElmAttr HEAattr;                                // pen 3
    VCElmAttr LEAattr;                                // pen 3
    BYTE Pen[3] = {1, 1, 2};
    VCElmAttr SEAattr;
    VCadDraw draw; // draws the records
    VCBuff recs;   // the records to print; not owned
};

// The printing library's parameter block of a report print.
struct VCadPlotCalcListPrm {
    VSurvCompElm* elm = nullptr;
};

// The printing library's two modal dialogs with preview, captioned "<name> 印刷". Both change
// their block in place and give 1 however they were closed.
class VCmdCalcPlotter {
public:
    virtual ~VCmdCalcPlotter() = default;
    virtual int CalcOut(const CString& name, VCadPlotCalcPrm* prm, CWnd* parent) = 0;
    virtual int CalcListOut(const CString& name, VCadPlotCalcListPrm* prm, CWnd* parent) = 0;
};

// Installs the printing library's dialogs (not owned; null removes them); gives the previous one.
// Without them a print tells the user that printing is not available.
VCmdCalcPlotter* VCmdCalcSetPlotter(VCmdCalcPlotter* plotter);
VCmdCalcPlotter* VCmdCalcGetPlotter();

// The figure print dialog of prm's records; returns when it is closed.
void VCmdCalcPrintOut(VDocMgr* manager, const CString& name, VCmdCalcPrintOutPrm* prm, CWnd* parent);
// The report print dialog of the element.
void VCmdCalcPrintListOut(const CString& name, VSurvCompElm* elm, CWnd* parent);

// Rebuilds the figure of every calc work of the current page with the current figure conditions,
// each through the plug-in found in calcCommands; works that cannot be loaded keep their figure.
// Nothing is redrawn.
void VCmdChgCalcPrintJknVGdbRec(VDocMgr* manager, VCadOpsList* calcCommands);
