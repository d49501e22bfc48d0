#pragma once
// The input grid of every intersection dialog, on the calculations' row grid: the dialog states
// its columns; the grid asks it only for what a row grid leaves to the calculation, the name
// proposed on Return and for a new row of a growing grid.

#include "VCalcGrid.h"

class VCrossDlg;

class VCrossList : public VCalcGrid {
    Q_OBJECT
public:
    // index: the grid's place among the dialog's grids.
    VCrossList(VCrossDlg* dlg, int index, QWidget* parent = nullptr);
    ~VCrossList() override;

    void ReturnClick(int row, int column) override;

protected:
    void NewRow(int row) override;

private:
    VCrossDlg* m_pDlg;
    int m_Index;
};
