#pragma once
// Small pieces the area and slope records share: the record types and middle of their figures,
// the texts and closing rows of their printed lists, and the bound on rows read back from a stored
// record.

#include "CString.h"
#include "VCElmAttr.h"
#include "VCalcField.h"
#include "VCalcSheet.h"
#include "VPt.h"
#include "VTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFile;
class VCElm;
class VCParts;
class VDocMgr;
class VGdbRec;
class VPoly;
class VShape;
class VSurvCompElm;
struct VCmdCalcPrintElmJkn;
struct VCmdCalcPrintListJkn;

// Child record types of the calculation figures.
enum : int {
    VSURVDATA_FIG_POINT = 100,
    VSURVDATA_FIG_PTNAME = 101,
    VSURVDATA_FIG_PLOT = 102,
    VSURVDATA_FIG_DIST = 103,
    VSURVDATA_FIG_DIR = 104,
    VSURVDATA_FIG_AREA = 106,
    VSURVDATA_FIG_LINE = 107,
    VSURVDATA_FIG_LABEL = 110,
    VSURVDATA_FIG_NAME = 111,
    VSURVDATA_FIG_INFO = 112,
};

// The middle of a figure's box, where its name and area stand; its first point when it has no box.
VPt VSurvDataCenter(const VPoly& poly);

// The figure conditions the document keeps for a calculation type, else the defaults given.
const VCmdCalcPrintElmJkn& VSurvDataElmJkn(VDocMgr* mgr, UINT typeId, VCmdCalcPrintElmJkn* defaults);

// Cells of one row of a form drawn without rule lines on the row whose top is y.
void VSurvDataSheetCells(VSurvCompElm* elm, VCParts* page, const double& x, const double& y, VCmdCalcPrintListJkn* jkn,
                         int form, const std::vector<VCalcSheetCell>& cells);
// The value of the last row of a list whose run has no closing mark, shown in column col of
// that row only when an earlier closing row (closing(j)) stands among the main rows from..to
// drawn from y0 down; otherwise the list's total stands for it.
void VSurvDataLastRowCell(VSurvCompElm* elm, VCParts* page, const double& x, const double& y0,
                          VCmdCalcPrintListJkn* jkn, int form, int from, int to, int last,
                          const std::function<bool(int)>& closing, int col, const CString& text);

// The half characters by which the area lists move a value of fewer decimals left, so that the
// decimal points of the doubled areas, the area and the land area line up under each other: from
// the digits the document shows of each.
struct VSurvDataAreaPads {
    int doubled = 0;
    int area = 0;
    int land = 0;
};
VSurvDataAreaPads VSurvDataAreaPadsOf(VDocMgr* mgr);
// The three total lines of an area list under its last row: 倍面積, 面　積 and 地　積 in column
// label, their values in column value with the pads, the land area's unit ㎡ beside it, and the
// columns before the label one open cell.
void VSurvDataAreaTotals(VCalcSheetForm* form, int label, int value, const CString& doubled, const CString& area,
                         const CString& land, const VSurvDataAreaPads& pads);

// Widens column c to text's bytes plus extra half rows when that is wider.
void VSurvDataWiden(std::vector<double>& w, int c, const CString& text, int extra, const double& rowHeight);

// 0 when a stored row count is negative or more rows than the bytes left can hold.
int VSurvDataCanReadRows(CFile* file, std::int32_t n, ULONGLONG minRowBytes);

// The stored block of the slope-area and slope-distance records, walked by either walker of
// VFileFields.h: mode, unit, signed total, the computed flag, then the rows by their field table.
template <class Row, class W> int VSurvDataPointRowsFields(std::int32_t& mode, std::int32_t& type, double& total,
                                                           BYTE& flag, std::vector<std::unique_ptr<Row>>& rows,
                                                           const VCalcFields<Row>& t, W w)
{
    return w.Int(mode) && w.Int(type) && w.Dbl(total) && w.Byte(flag) &&
           w.Rows(rows, VCalcFieldsMinBytes(t), [t](auto& r, auto& op) { return VCalcFieldsWalk(r, op, t); });
}
