#pragma once
// The dialogs of the circle intersections: two circles (交点計算(円と円)) and a base circle met by a
// list of circles (交点計算(円と円)連続).

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossDlg.h"

class CmdCrossCCDlg : public VCrossDlg {
    Q_OBJECT
public:
    CmdCrossCCDlg();
    CrossCCData& Elm() const { return static_cast<CrossCCData&>(CalcElm()); }

    void CellText(int g, int row, int column, CString& text) override;
    bool CellEditable(int g, int row, int column) override;
    bool CellStale(int g, int row, int column) override;
    int CellKind(int g, int row, int column) override;
    int SetCell(int g, int row, int column, const CString& text) override;
    void ClearCell(int g, int row, int column) override;

protected:
    int OnCompute() override;
    VCrossPtRef RowRef(int g, int row) override;
    bool IsInputRow(int g, int row) override { return row == CROSSCC_ROW_C1 || row == CROSSCC_ROW_C2; }
    int NextInputRow(int g, int row) override { return row == CROSSCC_ROW_C1 ? CROSSCC_ROW_C2 : CROSSCC_ROW_C1; }
    int NextResultRow(int g, int row) override { return row == CROSSCC_ROW_P1 ? CROSSCC_ROW_P2 : CROSSCC_ROW_P1; }
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override;
    std::vector<VCrossPtRef> CommitRows() override;
    void InitLists() override;
};

class CmdCrossCC2Dlg : public VCrossDlg {
    Q_OBJECT
public:
    CmdCrossCC2Dlg();
    CrossCC2Data& Elm() const { return static_cast<CrossCC2Data&>(CalcElm()); }

    void CellText(int g, int row, int column, CString& text) override;
    bool CellEditable(int g, int row, int column) override;
    int CellPos(int g, int row, int column) override { return column == 1 ? 1 : 3; }
    bool CellStale(int g, int row, int column) override;
    int CellKind(int g, int row, int column) override;
    int SetCell(int g, int row, int column, const CString& text) override;
    void ClearCell(int g, int row, int column) override;
    void ReturnCell(int g, int row, int column) override;
    void NewRow(int g, int row) override;
    void RowFocused(int g, int row) override;
    bool IsGrowing(int g) const override { return g == 1; }
    VCalcGridRows GrowingRows(int g) override;
    void RowsChanged(int g, int change) override;

protected:
    int OnCompute() override;
    int FigureItem(int row) const override { return row / CROSSCC2_GROUP; }
    VCrossPtRef RowRef(int g, int row) override;
    bool IsInputRow(int g, int row) override;
    int NextInputRow(int g, int row) override { return -1; }
    int NextResultRow(int g, int row) override;
    void InputChanged(int g, int row) override;
    int PickTarget(int g, int row) override;
    int NextPickRow(int g, int row) override;
    void Picked(int g, int row, const VCmdCalcPick& pick) override;
    bool TakesPart(int g, int row) override;
    std::vector<VCrossPtRef> CommitRows() override;
    void InitLists() override;

private:
    bool IsCircle(int row) const { return Elm().rows.Kind(row) == CROSSCC2_KIND_CIRCLE; }
    // The grid shows every row the element holds.
    void ShowAllRows();
};
