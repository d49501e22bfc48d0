#pragma once
// The calculation storage of a page: the calculation group "計算" under the root with its point
// block (type 21) and calculation block (type 22), the points (parts elements of type 100 with
// their number in "PtNo", an optional height "H" and one point element), the calc works (parts of
// the calculation's type 201 to 299 with their data in "計算DATA") and the calc matrix (type 2).
// Every number and key here is part of the stored drawing.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class VCBlk;
class VCCdb;
class VCElm;
class VCGrp;
class VCMat;
class VCParts;
class VCPartsElm;
class VGdbRec;
struct VCElmAttr;
struct VPt;

constexpr int VCALC_TYPE_MAT = 2;
constexpr int VCALC_TYPE_GRP = 20;
constexpr int VCALC_TYPE_ZAHYOBLK = 21;
constexpr int VCALC_TYPE_CALCBLK = 22;
constexpr int VCALC_TYPE_FIGURE = 23;
constexpr int VCALC_TYPE_LIST = 24;
constexpr int VCALC_TYPE_ZAHYO = 100;
constexpr int VCALC_TYPE_WORK_FIRST = 201;
constexpr int VCALC_TYPE_WORK_LAST = 299;
// A calculation's command id is this plus its type id.
constexpr UINT VCALC_CMDID_BASE = 20000;

// Calculation records: kept out of the drawing's picks and snaps.
constexpr DWORD VCALC_REC_FLAG = 0x1A0;
// The plotted point of a point record.
constexpr DWORD VCALC_PTELM_FLAG = 0x1000;
// The calc matrix's unit value.
constexpr std::int32_t VCALC_MAT_UNIT = 2;

// The name of the calc group and of the calc matrix.
#define VCALC_NAME "計算"
// User-data keys.
#define VCALC_KEY_PTNO "PtNo"
#define VCALC_KEY_H "H"
#define VCALC_KEY_DATA "計算DATA"
#define VCALC_KEY_TIME_C "TIME_C"
#define VCALC_KEY_TIME_U "TIME_U"
#define VCALC_KEY_IDX "VCIDX"

VCGrp* VCadCreateCalcGrp();
VCBlk* VCadCreateZahyoBlk();
VCBlk* VCadCreateCalcBlk();
// Null does nothing; 1 either way.
int VCadSetCalcMatInfo(VCMat* mat);
VCMat* VCadGetCalcMat(VCCdb* cdb);
int VCadGetCalcMatNo(VCCdb* cdb);
VCGrp* VCadGetCalcGrp(VCCdb* cdb);
VCBlk* VCadGetZahyoBlk(VCGrp* grp);
VCBlk* VCadGetCalcBlk(VCGrp* grp);

// A new point record, added nowhere; the last four may be null. Null when the position or the
// height is not a finite number, so that no such value is ever stored.
VCPartsElm* VCadCreateZahyo(unsigned int ptNo, const CString& name, int matNo, const VPt* pos, const double* h,
                            const VCElmAttr* attr, const int* layer);
// The same for a figure's point, which carries the figure's tag as well (VSurvCompElmSetNo),
// after its other entries.
VCPartsElm* VCadCreateZahyo(unsigned int ptNo, const CString& name, int matNo, const VPt* pos, const double* h,
                            const VCElmAttr* attr, const int* layer, int tag);
// Changes the given parts of a point; 1 when anything was changed, 0 when nothing was given (or a
// given position or height is not finite, which changes nothing).
int VCadChgZahyo(VCPartsElm* point, const unsigned int* ptNo, const CString* name, const VPt* pos, const double* h,
                 const VCElmAttr* attr, const int* layer);
// The point element of a point; null when it has none.
VCElm* VCadChgZahyoPt(VCPartsElm* point);
const VCElm* VCadChgZahyoPt(const VCPartsElm* point);

VCParts* VCadCreateCalcWork(unsigned int typeId);
int VCadIsCalcWork(const VCParts* work);
// Removes every live child of the work, undoably; the work stays.
void VCadDeleteCalcWork(VCParts* work);
VCParts* VCadCreateCalcList();

void VSurvCompElmSetNo(VGdbRec* rec, int item);
int VSurvCompElmGetNo(const VGdbRec* rec);

// The point number of a record: 1 and *ptNo when it has "PtNo" of 4 bytes, else 0.
int VCadGetZahyoNo(const VGdbRec* rec, unsigned int* ptNo);
