#pragma once
// What tells one coordinate transform from another: its element, panel template and layout key,
// the kind of its grids, its parameter row and the controls of its own. The transform panel,
// its grids and its command read everything that differs from here, so a transform is a
// description, not a dialog class of its own.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class VCmdCalcPanelDlg;
class ZPairData;
struct VCalcGridCol;
struct VDlgTemplate;
struct VPt;

// Control ids of the transform templates.
enum : int {
    ZPAIRDLG_ID_PAIR = 3000,
    ZPAIRDLG_ID_PT = 3001,
    ZHELMERTDLG_ID_PRM = 6012,
    ZHELMERTDLG_ID_FIXRATIO = 6013,
    ZHELMERTDLG_ID_RESIDUAL = 6014,
};

// A pair grid: its columns are the fields of the rows (ZPairFields.h).
struct ZPairGridDesc {
    // The common-point grid (both sides given) or the grid of the points to transform; no grid.
    bool common = false;
    const char* section = nullptr;
    // Rows fixed in number (the two control points): none added or removed, and a second name or
    // a pick goes on to the other row. 0: rows come and go freely.
    int fixedRows = 0;
    // The rows are weighted (a weight and the residuals after the sides).
    bool weighted = false;
    // A typed target takes the document's upper digits: the target is of the source's system.
    bool targetCompleted = true;
};

// The one parameter row: the origin and angle the user types or picks, or the fitted values shown.
struct ZPrmDesc {
    int id = 0; // its control; 0 for none
    const char* section = nullptr;
    // The parameters of the panel's element as number cells, typed (an emptied cell sets 0)
    // where the row is editable.
    std::vector<VCalcGridCol> (*cols)(VCmdCalcPanelDlg* dlg) = nullptr;
    bool editable = false;
    // A pick with the cursor on column; the column the cursor goes on to.
    int (*pick)(ZPairData& e, int column, const VPt& pos) = nullptr;
};

struct ZPairDesc {
    UINT command;
    const char* layoutKey;
    std::unique_ptr<ZPairData> (*makeElm)();
    const VDlgTemplate* tmpl;
    int pairId; // -1 for a transform without common points
    ZPairGridDesc pair;
    ZPairGridDesc pt;
    ZPrmDesc prm;
    // A check box of an option of the fit, and the element's field it sets (0 or 1).
    int checkId = 0;
    std::int32_t* (*checkField)(ZPairData& e) = nullptr;
    // A line that tells about the common-point row under the cursor.
    int statusId = 0;
    CString (*status)(ZPairData& e, int row) = nullptr;
};

// The description of a command number of the plug-in; null for a command that is no transform.
const ZPairDesc* ZPairFindDesc(UINT command);
