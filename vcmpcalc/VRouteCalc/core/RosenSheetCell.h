#pragma once
// What the route's hand-laid blocks and table heads share: a cell text between two offsets of a
// block row, placed by the report conditions' two text styles, and the block and form a sheet's
// walk finds. The tables themselves are the frame's sheet forms.

#include "RosenData.h"

#include "VCmdCalcPrintJkn.h"

#include <vector>

class VCParts;

// A text between two x offsets from the form's left end on the centre line of row `row`
// (from 1) under the block's top. Which width rule measures it: none, a name, any other text.
enum : int { ROSENCELL_NOMEASURE = 0, ROSENCELL_NAME = 1, ROSENCELL_TEXT = 2 };
struct RosenData::Cell {
    double row = 1.0;
    double l = 0.0, r = 0.0;
    bool label = false;
    int mode = 8;       // anchor: 8 centre, 7 left, 3 right, 0 bottom-left
    double shift = 0.0; // along the line, in row heights
    CString text;
    int measure = ROSENCELL_NOMEASURE;
    int col = -1; // the first column of a cell given by columns
};

struct RosenData::MainBlock {
    int form = 0;
    int kind = -1; // -1 BP, 5 EP, else the IP's type
    bool ep = false;
    const RosenIPRec* prev = nullptr;
    const RosenIPRec* cur = nullptr;
    const RosenIPRec* next = nullptr;
    std::vector<int> rows; // element rows: the IP's curve first, the next tangent's start last
};

struct RosenData::ElmForm {
    int form = 0;
    IPGroup group;
    std::vector<int> rows; // the group rows handed to the builders
    int elm = -1;          // -1 the IP table, else the element table's position in the group
    int row = -1;          // the element row of an element table
};

// What each IP kind (0 to 4 by the IP's type, 5 the end point) takes in the sheets: its element
// rows, the rows of its main-point block (kind 1 one less without its SP point), the rows of that
// block with a rule line under them, the head row of the block's point table and the columns of
// its IP table. Any other kind takes no rows.
struct RosenIPKind {
    int elms = 0;
    int mainRows = 0;
    std::vector<int> ruled;
    int pointsHead = 4;
    int ipCols = 4;
};
const RosenIPKind& RosenIPKindOf(int kind);

namespace rosensheet {

// Column k's left edge from the form's left end.
double ColLeft(const VSurvCompElm& e, int form, int k);
double ColRight(const VSurvCompElm& e, int form, int k);
// Cell shorthands: label or value text over columns c0..c1 of form, aligned 'l', 'r' or 'c'.
RosenData::Cell At(const VSurvCompElm& e, int form, double row, int c0, int c1, bool label, char align,
                   const CString& text, int measure = ROSENCELL_NOMEASURE);
RosenData::Cell Span(double row, double l, double r, bool label, char align, const CString& text,
                     int measure = ROSENCELL_NOMEASURE);
// The cells of one form as a block's builder gathers them, each over one column.
struct FormCells {
    const VSurvCompElm& e;
    int form;
    std::vector<RosenData::Cell>* cells;
    void operator()(double row, int c, bool label, char align, const CString& text) const
    {
        cells->push_back(At(e, form, row, c, c, label, align, text));
    }
};
// The cells on page under the block's top y at form's left end x.
void PutCells(VCParts* page, const VCmdCalcPrintListJkn& jkn, const double& x, const double& y,
              const std::vector<RosenData::Cell>& cells);
void Line(VCParts* page, const VCmdCalcPrintListJkn& jkn, bool frame, const double& x1, const double& y1,
          const double& x2, const double& y2);
inline bool Lines(const VCmdCalcPrintListJkn* jkn) { return jkn && (jkn->sw & VCMDCALCLIST_SW_LINE); }

} // namespace rosensheet
