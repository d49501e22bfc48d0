#pragma once
// The grids of the batter-board panels, one family on the frame's row grid: grid 0 the points of
// the slope line, 1 the backsight on A, 2 A, B and the instrument point, 3 the sighting of the
// extension point (results), 4 the target observation, 5 the correction (results), 6 the
// direction (and gradient) of the plan points laid off from a station. Every value lives in the
// panel's element.

#include "VCalcField.h"
#include "VCalcGrid.h"

#include <vector>

class ChoData;
class CmdChoDlg;
struct ChoPoint;

enum : int {
    CHOLIST_POINTS = 0,
    CHOLIST_LEVEL = 1,
    CHOLIST_SETUP = 2,
    CHOLIST_SIGHT = 3,
    CHOLIST_TARGET = 4,
    CHOLIST_HOSEI = 5,
    CHOLIST_DIR = 6,
};

// Columns of the point grids (0 and 2).
enum : int { CHOCOL_LABEL = 0, CHOCOL_NAME = 1, CHOCOL_X = 2, CHOCOL_Y = 3, CHOCOL_VALUE = 4, CHOCOL_WIDTH = 5 };

class CmdChoList : public VCalcGrid {
public:
    CmdChoList(CmdChoDlg* dlg, int index, QWidget* parent);
    void InitList();
    bool IsResult() const { return m_Index == CHOLIST_SIGHT || m_Index == CHOLIST_HOSEI; }

    // The backsight grid, as the result grids, offers only copy on its right-click menu.
    int RClickIsPupupMenu(int row, int column, int id) override;

private:
    CmdChoDlg* m_pDlg;
    int m_Index;

    ChoData& Elm() const;
    // The row's point of grid 0 or 2; null beyond its rows.
    ChoPoint* Point(int row) const;
    std::vector<VCalcGridCol> PointColumns();
    std::vector<VCalcGridCol> ValueColumns();
    VCalcGridCol PointValue(const VCalcField<ChoPoint>& field, BYTE flags, std::function<bool(int)> typed,
                            std::function<void(ChoPoint&)> taken = nullptr,
                            std::function<void(ChoPoint&)> cleared = nullptr);
    // The label and name cells of the point grids.
    VCalcGridCol LabelColumn(const VCalcField<ChoPoint>& field);
    VCalcGridCol NameColumn(const VCalcField<ChoPoint>& field);
    // The plan points and the extension point no longer hold for the inputs.
    void ResetComputed();
    // A value of the row's point changed: what the point grid's points feed is stale.
    void Feeds();
    // A name typed into grid 0 or 2: the points it names fill the rows; 0 when none was placed.
    int SetPointName(int row, const CString& text);
};
