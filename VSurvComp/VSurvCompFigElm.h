#pragma once
// A calculation element whose figure is stated once as parts: the frame draws the work figure
// under the calc work and the printed figure from the same parts.

#include "VCalcFig.h"
#include "VCalcFigDraw.h"
#include "VSurvCompFieldsElm.h"

class VSurvCompFigElm : public VSurvCompFieldsElm {
public:
    // The figure in survey coordinates, for the drawing or for the print.
    virtual VCalcFig FigureParts(bool print = false) = 0;

    int SetVGdbRecCalcVShape(VGdbRec* rec) override { return VCalcFigSetWork(this, rec, FigureParts()); }
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override
    {
        return VCalcFigCreatePrint(this, jkn, mode, FigureParts(true));
    }
};
