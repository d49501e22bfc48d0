#pragma once
// The printed calculation sheet of a traverse as a layout: the columns of its tables and the cells
// of every record, worked out from a copy of the element's computation. The element's report
// operations place these cells as page records; a printer or a test reads the same layout.

#include "TravCalc.h"
#include "TravDesc.h"

#include <vector>

class VTravData;
struct VCmdCalcPrintListJkn;

// How a cell's text is set.
enum VTravSheetStyle : int {
    VTRAVSHEET_HEAD = 0,    // header title: centred, item-title size
    VTRAVSHEET_LABEL = 1,   // summary label: right, item-title size
    VTRAVSHEET_ROW = 2,     // row label: centred, item-data size
    VTRAVSHEET_NAME = 3,    // name: left, 0.2 rows in
    VTRAVSHEET_NUMBER = 4,  // number: right, 0.2 rows in
};

struct VTravSheetCell {
    int col = 0;
    int style = VTRAVSHEET_NUMBER;
    CString text;
};

// Forms: 0 the observation table, 1 the summary block of the closed and connecting traverses.
constexpr int VTRAVSHEET_TABLE = 0;
constexpr int VTRAVSHEET_SUMMARY = 1;

class VTravSheet {
public:
    // Recomputes a copy of the element's rows marked computed; the element is not changed. The
    // angle form is the report's 角度表示方法 (0 to 3).
    VTravSheet(VTravData& elm, int angForm);

    int FormNum() const;
    int ColNum(int form) const;
    // Column widths in quarters of a row height, before any widening.
    std::vector<double> BaseWidths(int form) const;
    // The widths for row height h: the base widths scaled, then widened for the texts measured.
    std::vector<std::vector<double>> Widths(const double& h) const;
    // Scales the widths found by h/4 and widens them (what the element does with its forms).
    void Widen(const double& h, std::vector<std::vector<double>>* forms) const;
    // Header titles of a form (empty for the summary block).
    std::vector<VTravSheetCell> Header(int form) const;
    // Main records of a form: data indexes, -1 for the start row; the summary has five records
    // without indexes (all -1).
    std::vector<int> MainRecords(int form) const;
    // The cells of record k of the form; empty when the record is skipped (its row is not
    // computed or cannot be found).
    std::vector<VTravSheetCell> Record(int form, int k) const;

    const VTravResult& Result() const { return m_res; }

private:
    CString Z(const double& v) const;
    CString D(const double& v) const;
    CString A(const double& v) const;
    CString Fixed6(const double& v) const;
    CString Whole(const double& v) const;
    CString Seconds(const double& radians) const;
    VPt P(int j) const;
    double RefDir() const;
    double EndRefDir() const;
    const TravObsRec* Row(int idx) const;

    std::vector<VTravSheetCell> Closed(int k) const;
    std::vector<VTravSheetCell> Link(int k) const;
    std::vector<VTravSheetCell> Open(int k) const;
    std::vector<VTravSheetCell> Summary(int r) const;

    VTravData& m_elm;
    const VTravDesc& m_desc;
    int m_angForm;
    std::vector<TravObsRec> m_rows;  // as recomputed (the open sheet: as stored)
    std::vector<int> m_main;         // computed rows in list order
    int m_n = 0;
    VTravResult m_res;
};

// Left edges of the columns from a table's left edge x.
std::vector<double> VTravSheetColStarts(const std::vector<double>& widths, const double& x);
