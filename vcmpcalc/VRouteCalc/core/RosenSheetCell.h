#pragma once
// What the route's hand-laid blocks and table heads share: their cells, which the sheet states as
// its forms' header rows and the route places under its own rule lines, and the block and form a
// sheet's walk finds. The tables themselves are the frame's sheet forms.

#include "RosenData.h"

#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"

#include <vector>

class VCParts;

// A text of a hand-laid block or table head: a cell of the sheet's header (VCalcSheetCell: its
// block row from 0, columns, style, lead or chain), and which width rule measures it: none, a
// name, any other text. A cell of row -1 is measured and not printed.
enum : int { ROSENCELL_NOMEASURE = 0, ROSENCELL_NAME = 1, ROSENCELL_TEXT = 2 };
struct RosenData::Cell : VCalcSheetCell {
    int measure = ROSENCELL_NOMEASURE;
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
// block with a rule line under them and the head row of the block's point table. Any other kind
// takes no rows.
struct RosenIPKind {
    int elms = 0;
    int mainRows = 0;
    std::vector<int> ruled;
    int pointsHead = 4;
};
const RosenIPKind& RosenIPKindOf(int kind);

namespace rosensheet {

// Cell shorthands, rows counted from 1 as the block's: a text over columns c0..c1 in style; one
// in the lead of column 0; one over c0..c1 moved right by the lead; the step-th of a chain of
// cells as wide as column c each; a text measured and not printed.
RosenData::Cell At(int row, int c0, int c1, int style, const CString& text, int measure = ROSENCELL_NOMEASURE);
RosenData::Cell InLead(int row, int style, const CString& text);
RosenData::Cell AfterLead(int row, int c0, int c1, int style, const CString& text, int measure = ROSENCELL_NOMEASURE);
RosenData::Cell Chain(int row, int c, int step, int style, const CString& text);
RosenData::Cell Measured(const CString& text, int measure = ROSENCELL_TEXT);
// The cells of one form as a block's builder gathers them, each over one column.
struct FormCells {
    std::vector<RosenData::Cell>* cells;
    void operator()(int row, int c, int style, const CString& text, int measure = ROSENCELL_NOMEASURE) const
    {
        cells->push_back(At(row, c, c, style, text, measure));
    }
};
// The printed cells as the form's header rows, for the sheet to state them.
void HeadCells(VCalcSheetForm* form, const std::vector<RosenData::Cell>& cells);
// The cells on page under the block's top y at form's left end x, the lead lead wide.
void PutCells(VSurvCompElm* e, VCParts* page, const VCmdCalcPrintListJkn& jkn, int form, const double& x,
              const double& y, const std::vector<RosenData::Cell>& cells, const double& lead = 0.0);
void Line(VCParts* page, const VCmdCalcPrintListJkn& jkn, bool frame, const double& x1, const double& y1,
          const double& x2, const double& y2);
inline bool Lines(const VCmdCalcPrintListJkn* jkn) { return jkn && (jkn->sw & VCMDCALCLIST_SW_LINE); }

} // namespace rosensheet
