#pragma once
// The triangle solution's panel: the grid of triangle and subtotal rows and the total area.

#include "MiscDlg.h"
#include "MiscTri.h"

// Control ids of the panel.
enum : int {
    TRIDLG_ID_GRID = 2001,
    TRIDLG_ID_AREA = 5001,
};

class CmdTriDlg : public VMiscDlg {
    Q_OBJECT
public:
    CmdTriDlg();
    TriData& Data() const { return static_cast<TriData&>(CalcElm()); }
    // The total area in its box, by the document's area rule.
    void ShowTotal();
    void OnRoundingChanged() override;

protected:
    int GridIndex(int id) const override { return id == TRIDLG_ID_GRID ? 0 : -1; }
    VMiscGridDef GridDef(int i) override;
    VMiscOutcome Compute() override { return Data().Compute(); }
    void InitGrids() override;
    int OnCompute() override;
};
