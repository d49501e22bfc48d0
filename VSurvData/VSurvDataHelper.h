#pragma once
// Small pieces the area and slope records share: the element records of their figures, the texts
// and closing rows of their printed lists, and the bound on rows read back from a stored record.

#include "CString.h"
#include "VCElmAttr.h"
#include "VCalcSheet.h"
#include "VPt.h"
#include "VTypes.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class CFile;
class VCElm;
class VCParts;
class VCalcReport;
class VCalcReportTable;
class VDocMgr;
class VGdbRec;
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

// An attribute block of the conditions with the display number of its kind.
VCElmAttr VSurvDataAttr(const VCElmAttr& attr, UINT kind);

// A figure text from p1 towards p2 (typeNo 0: none).
VCElm* VSurvDataText(const CString& text, const VPt& p1, const VPt& p2, const double& size, const double& baseGap,
                     int mode, BYTE flag, const VCElmAttr& attr, int layer, int matNo, int typeNo);
// A figure element record owning shape (typeNo 0: none).
VCElm* VSurvDataShape(VShape* shape, const VCElmAttr& attr, int layer, int matNo, int typeNo);
// Adds rec to work; a record the work refuses is freed.
void VSurvDataAdd(VCParts* work, VGdbRec* rec);

// The plot mark (item 11) and the point name (item 12) of a point of a printed figure at q.
void VSurvDataPrintPoint(VCParts* work, const VCmdCalcPrintElmJkn& c, const VPt& q, const CString& name,
                         const double& nameGap, int matNo);

// The figure conditions the document keeps for a calculation type, else the defaults given.
const VCmdCalcPrintElmJkn& VSurvDataElmJkn(VDocMgr* mgr, UINT typeId, VCmdCalcPrintElmJkn* defaults);

// What one figure of a record is drawn with: the calc work it goes into, the figure conditions,
// whether it is the printed figure, whether survey X and Y are exchanged (drawing orientation),
// and the printed names' gap from their mark.
struct VSurvDataFigure {
    VCParts* work;
    const VCmdCalcPrintElmJkn& c;
    bool print;
    bool swap;
    double nameGap;
};
// The record's work figure drawn anew into rec (a calc work record) by draw; 0 when rec is none.
int VSurvDataWorkFigure(VSurvCompElm* elm, VGdbRec* rec, const std::function<void(const VSurvDataFigure&)>& draw);
// A new printed figure drawn by draw with jkn (null: the document's conditions); mode bit 0 keeps
// the survey axes. Names stand half a mark and half a millimetre off.
VGdbRec* VSurvDataPrintFigure(VSurvCompElm* elm, VCmdCalcPrintElmJkn* jkn, BYTE mode,
                              const std::function<void(const VSurvDataFigure&)>& draw);

// A list text from x1 to x2 on the middle line y of its row, moved along its line by shift.
void VSurvDataListText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                       const double& size, int mode, const double& shift, int layer, const VCElmAttr& attr);

// Cells of one row of a form drawn without rule lines on the row whose top is y.
void VSurvDataSheetCells(VSurvCompElm* elm, VCParts* page, const double& x, const double& y,
                         VCmdCalcPrintListJkn* jkn, int form, const std::vector<VCalcSheetCell>& cells);
// The closing row of a list under the last main row: the side frames, inner lines only after the
// columns given, a bottom frame line and the cells; y moves down one row.
void VSurvDataSheetFooter(VSurvCompElm* elm, VCParts* page, const double& x, double& y, VCmdCalcPrintListJkn* jkn,
                          int form, std::initializer_list<int> innerAfter, const std::vector<VCalcSheetCell>& cells);

// The value of the last row of a list whose run has no closing mark, shown in column col of
// that row only when an earlier closing row (closing(j)) stands among the main rows from..to
// drawn from y0 down; otherwise the list's total stands for it.
void VSurvDataLastRowCell(VSurvCompElm* elm, VCParts* page, const double& x, const double& y0,
                          VCmdCalcPrintListJkn* jkn, int form, int from, int to, int last,
                          const std::function<bool(int)>& closing, int col, const CString& text);

// The CSV and HTML report of a point list: the title, the total with its unit, and the point
// table's columns "№", "点名", "X座標", "Y座標", "標高" followed by those given.
VCalcReportTable& VSurvDataPointReport(VCalcReport* report, const CString& title, const CString& label,
                                       const CString& total, const CString& unit,
                                       std::initializer_list<const char*> more);
// A point row of that table: its number, name, coordinates and height (empty without one).
void VSurvDataPointRow(VCalcReportTable& t, VDocMgr* mgr, int i, const CString& name, const double& x,
                       const double& y, const double* h);
// The same four cells in main record k of a printed list, and the widths they need.
void VSurvDataPointCells(VCalcSheet* sheet, VDocMgr* mgr, int k, const CString& name, const double& x,
                         const double& y, const double* h);
void VSurvDataWidenPoint(std::vector<double>& w, VDocMgr* mgr, const CString& name, const double& x, const double& y,
                         const double* h, const double& rowHeight);
// Widens column c to text's bytes plus extra half rows when that is wider.
void VSurvDataWiden(std::vector<double>& w, int c, const CString& text, int extra, const double& rowHeight);

// 0 when a stored row count is negative or more rows than the bytes left can hold.
int VSurvDataCanReadRows(CFile* file, std::int32_t n, ULONGLONG minRowBytes);
