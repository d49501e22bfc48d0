#pragma once
// SIMA survey files: the site title, the coordinate section, parcel blocks with vertex and arc
// records, and line blocks. Text is taken byte for byte (Shift-JIS in practice). Lines end in
// CR LF when written; CR LF, LF, CR or NUL end a line when read.

#include "CString.h"
#include "VTypes.h"

#include <vector>

class CFile;
class CWnd;
class VBuffer;
class VBufferByte;
class VCZWorkData;
class VCadZahyo;
class VGBuff;
class VRound;

// Coordinate rows and title into list; parcels and line blocks as polylines with their labels into
// shapes (may be null). numbering bit 0: a point's name is its number. 1 when a row or a title was read.
int VCadReadSIMA(CFile* file, VCZWorkData* list, VGBuff* shapes, BYTE numbering);
// The same with every parcel made into an area element (type 252, or 293 when it has an arc) appended
// to elements as a pointer to its VSurvCompElm, owned by the caller from then on.
int VCadReadSIMA2(CFile* file, VCZWorkData* list, VGBuff* shapes, VBuffer* elements, BYTE numbering);

// A line the last read on this thread passed over, with its 1-based number and why, so that the
// caller can tell the user what was not taken.
struct VSimaSkippedLine {
    int line = 0;
    CString reason;
};
const std::vector<VSimaSkippedLine>& VCadGetSIMASkippedLines();

int VCadWriteSIMA(CFile* file, VCZWorkData* list, VRound* xy, VRound* h);
int VCadWriteSIMA(CFile* file, const CString& title, VCadZahyo* table, VRound* xy, VRound* h);
// elements: pointers to VSurvCompElm; those of type 252 and 293 are written as parcels.
int VCadWriteSIMA_KK(CFile* file, const CString& title, VCadZahyo* table, VBuffer* elements, VRound* xy, VRound* h);
