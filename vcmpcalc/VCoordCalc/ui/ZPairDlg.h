#pragma once
// The panel dialog of every coordinate transform, driven by the transform's description: the
// title, the common-point grid over the element's pair rows (where the transform has one), the
// grid of the points to transform, the parameter row, and what a pick, a computation and the
// points of 確定 are for a transform. The calculation frame's panel does the buttons, storing, the
// picks' routing and the grid commands.

#include "VCalcGrid.h"
#include "VCmdCalcPanelDlg.h"
#include "ZPairData.h"
#include "ZPairDesc.h"
#include "ZPairList.h"

#include <QPointer>
#include <memory>

// Work-figure item of the common-point rows: none, they carry no row.
constexpr int ZPAIRDLG_PAIR_ITEM = -2;

class CmdZPairDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    explicit CmdZPairDlg(const ZPairDesc& desc);
    ~CmdZPairDlg() override;

    const ZPairDesc& Desc() const { return m_Desc; }
    ZPairData& Elm() const { return static_cast<ZPairData&>(CalcElm()); }
    CmdZPairList* GetPairList() const { return m_pPair; }
    CmdZPairList* GetPtList() const { return m_pPt; }
    // The parameter row: one row, typed where the description lets it be.
    VCalcGrid* GetPrmList() const { return m_pPrm; }
    // 1 the common-point grid, 2 the point grid, 0 another grid of the dialog.
    int GetActive() const;

    // The fit no longer holds: its results turn red.
    void InvalidateCalc();
    // A parameter was typed or picked: the results turn red, the figure follows.
    void PrmChanged();
    // The common-point grid's cursor moved to row.
    void OnPairRowFocus(int row);

protected:
    int OnCompute() override;
    // 確定 enters the points of a fit made from the current rows; when they give none, the record
    // is stored marked not computed and no point is entered.
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    int FigureItem(int row) const override;
    void InitGrids() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    const ZPairDesc& m_Desc;
    QPointer<CmdZPairList> m_pPair;
    QPointer<CmdZPairList> m_pPt;
    QPointer<VCalcGrid> m_pPrm;

    // Repaints every grid after 計算 or a change of the fit.
    void RepaintGrids() { OnRoundingChanged(); }
    // The parameters' columns: typed and picked, or the fitted values on the result colour, red
    // while the fit no longer holds.
    std::vector<VCalcGridCol> PrmColumns();
};
