#pragma once
// The attributes every DXF entity carries: paper space (67), layer (8), linetype (6), colour (62),
// true colour (420), linetype scale (48) and lineweight (370).

#include "CString.h"

class CFile;
struct VDxfSpan;

struct VDxfEnti {
    int PaperSpace = -1;
    CString Layer;
    CString LType;
    // A missing group 62 means by layer (256); 0 would be by block.
    int Color = 256;
    // 0xRRGGBB beside the index, which stays for readers that know only indexes; -1 when absent.
    int TrueColor = -1;
    double LTypeScale = 0.0;
    int LineWeight = -1;
};

void VDxfEntiCopy(VDxfEnti& dst, const VDxfEnti& src);
// Takes one pair of the seven attribute codes and gives 1; any other code gives 0 and changes nothing.
int VDxfEntiRead(int code, VDxfEnti& enti, const CString& value);
int VDxfEntiRead(int code, VDxfEnti& enti, const VDxfSpan& value);
// Writes the attributes that are set, in the order 67, 8, 6, 62, 420, 48, 370.
int VDxfEntiWrite(CFile* file, const VDxfEnti& enti);
// A lineweight in hundredths of a millimetre snapped to the nearest standard lineweight;
// negative values and values above 211 give 0.
int VDxfStdLineWeight(int weight);
