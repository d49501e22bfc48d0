#pragma once
// What the calculations do with their figure conditions: item switches, the condition files
// (.epj) and the point marks every calculation figure shares. The block itself and its
// serialised form are the document's (VCmdCalcPrintJkn.h).

#include "CString.h"
#include "VCmdCalcPrintJkn.h"
#include "VTypes.h"

class VGdbRec;

// Item numbers of the figure conditions.
enum : int {
    VCMDCALCPRINT_LINE1 = 1,
    VCMDCALCPRINT_LINE2 = 2,
    VCMDCALCPRINT_PLOT = 11,
    VCMDCALCPRINT_PTNAME = 12,
    VCMDCALCPRINT_COORD = 13,
    VCMDCALCPRINT_HEIGHT = 14,
    VCMDCALCPRINT_DIST = 20,
    VCMDCALCPRINT_DIRANG = 21,
    VCMDCALCPRINT_INNANG = 22,
    VCMDCALCPRINT_AREA = 23,
    VCMDCALCPRINT_OTHER = 30,
    VCMDCALCPRINT_ALLON = 100, // master switch: every item reads as on
    VCMDCALCPRINT_ALL = 101,   // every item at once (setting only)
};

// Type number of a point-mark record.
constexpr int VCMDCALCPRINT_PLOT_TYPE = 102;

int VCmdIsCalcPrintElmJknSw(const VCmdCalcPrintElmJkn* jkn, int item);
void VCmdSetCalcPrintElmJknSw(int item, int on, VCmdCalcPrintElmJkn* jkn);

// Condition files. Reading gives 1 only when the whole form was read; otherwise 0 and the
// block is left as it was (callers hand in defaults). Writing goes beside the file and replaces
// it only when every byte was written.
int VCmdCalcPrintElmJknWrite(const VCmdCalcPrintElmJkn* jkn, const CString& path);
int VCmdCalcPrintElmJknRead(VCmdCalcPrintElmJkn* jkn, const CString& path);

// A new point-mark record of the kind (the caller owns it), null for kind 0 and unknown kinds.
VGdbRec* VCmdCalcPrintCreatePlot(BYTE kind, const double& size, const VCElmAttr& attr, double x, double y);
