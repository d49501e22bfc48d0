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

protected:
    int OnCompute() override;
    VCrossPtRef RowRef(int g, int row) override;
    int NameCount(int g, bool input) const override { return 2; }
    void NameCleared(int g, int row) override;
    bool IsInputRow(int g, int row) override { return row == CROSSCC_ROW_C1 || row == CROSSCC_ROW_C2; }
    int NextInputRow(int g, int row) override { return row == CROSSCC_ROW_C1 ? CROSSCC_ROW_C2 : CROSSCC_ROW_C1; }
    int NextResultRow(int g, int row) override { return row == CROSSCC_ROW_P1 ? CROSSCC_ROW_P2 : CROSSCC_ROW_P1; }
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override;
    void InitLists() override;
};

class CmdCrossCC2Dlg : public VCrossDlg {
    Q_OBJECT
public:
    CmdCrossCC2Dlg();
    CrossCC2Data& Elm() const { return static_cast<CrossCC2Data&>(CalcElm()); }

protected:
    int OnCompute() override;
    int FigureItem(int row) const override { return row / CROSSCC2_GROUP; }
    VCrossPtRef RowRef(int g, int row) override;
    int NameCount(int g, bool input) const override { return input ? 1 : CROSSCC2_GROUP - 1; }
    void NameCleared(int g, int row) override;
    bool IsInputRow(int g, int row) override;
    int NextInputRow(int g, int row) override { return -1; }
    int NextResultRow(int g, int row) override;
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override;
    std::vector<VCrossPtRef> CommitRows() override;
    void InitLists() override;

private:
    bool IsCircle(int row) const { return Elm().rows.Kind(row) == CROSSCC2_KIND_CIRCLE; }
    // The row's circle or point of grid g (the base circle or the list's row), null while the
    // list has no such row.
    CrossPtRec* At(int g, int row) { return g == 0 ? &Elm().base : Elm().rows.At(row); }
    std::vector<VCalcGridCol> Columns(int g);
};
