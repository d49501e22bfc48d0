#pragma once
// The panel dialog of every coordinate transform: the title, the common-point grid (control
// 3000) and the grid of the points to transform (control 3001) over the element's pair rows, and
// what a pick, a computation and the points of 確定 are for a transform. The calculation frame's
// panel does the buttons, storing, the picks' routing and the grid commands. The Parts' dialog
// classes are this dialog with their element, template and column tables.

#include "VCmdCalcPanelDlg.h"
#include "ZPairData.h"
#include "ZPairList.h"

#include <QPointer>
#include <memory>

// Control ids of the transform templates.
enum : int {
    ZPAIRDLG_ID_PAIR = 3000,
    ZPAIRDLG_ID_PT = 3001,
    ZPAIRDLG_ID_NAME = VCMDCALC_ID_NAME,
};
// Work-figure item of the common-point rows: none, they carry no row.
constexpr int ZPAIRDLG_PAIR_ITEM = -2;

// What a transform's dialog is made of.
struct ZPairDlgDesc {
    const VDlgTemplate* tmpl;
    ZPairGridDesc pair;
    const char* pairSection;
    ZPairGridDesc pt;
    const char* ptSection;
    // The control of the common-point grid; -1 for a transform without one.
    int pairId = ZPAIRDLG_ID_PAIR;
};

class CmdZPairDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    CmdZPairDlg(const ZPairDlgDesc& desc, std::unique_ptr<ZPairData> elm);
    ~CmdZPairDlg() override;

    ZPairData& Elm() const { return static_cast<ZPairData&>(CalcElm()); }
    CmdZPairList* GetPairList() const { return m_pPair; }
    CmdZPairList* GetPtList() const { return m_pPt; }
    // 1 the common-point grid, 2 the point grid, 0 another grid of the dialog.
    int GetActive() const;

    // The fit no longer holds: its results turn red.
    virtual void InvalidateCalc();
    // The common-point grid's cursor moved to row.
    virtual void OnPairRowFocus(int row) {}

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

    // The common-point grid the transform's rows need.
    virtual CmdZPairList* CreatePairList(const ZPairGridDesc& desc, const char* section, QWidget* parent);
    // A grid or control of the transform's own; null when there is none of that id.
    virtual QWidget* CreateOwnControl(const VDlgItem& item, QWidget* parent) { return nullptr; }
    // The own controls' setup, between the point grid's and the common-point grid's.
    virtual void InitOwnControls() {}
    // Repaints every grid after 計算 or a change of the fit.
    void RepaintGrids();

private:
    ZPairDlgDesc m_Desc;
    QPointer<CmdZPairList> m_pPair;
    QPointer<CmdZPairList> m_pPt;
};
