#pragma once
// The dialogs of the single line intersections: two lines (交点計算(直線)) and a circle with a line
// (交点計算(円と直線)). One grid of five fixed rows; a typed direction puts its line into direction
// mode (its IP row blank and shaded, out of use), a point given for the IP row puts it back. Both
// dialogs are this one with their columns and cells.

#include "CrossDlg.h"
#include "CrossLineData.h"

class VCrossLineDlg : public VCrossDlg {
    Q_OBJECT
public:
    VCrossLineDlg(const VDlgTemplate& t, std::unique_ptr<VCrossLineData> elm, int inputRows);
    VCrossLineData& Elm() const { return static_cast<VCrossLineData&>(CalcElm()); }

protected:
    int OnCompute() override;
    VCrossPtRef RowRef(int g, int row) override;
    int NameCount(int g, bool input) const override { return input ? m_InputRows : CROSSLINE_ROWS - m_InputRows; }
    bool IsInputRow(int g, int row) override { return row >= 0 && row < m_InputRows; }
    int NextInputRow(int g, int row) override { return (row + 1) % m_InputRows; }
    int NextResultRow(int g, int row) override;
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override { return Elm().IsUsed(row); }

    // The base row of the line whose IP row is row, -1 when row is no IP row.
    virtual int BaseOfIp(int row) const = 0;
    // The base rows of the lines.
    virtual std::vector<int> BaseRows() const = 0;
    // The IP row is out of use: its line goes by its direction.
    bool IsIpHidden(int row) const { return BaseOfIp(row) >= 0 && Elm().IsByDir(BaseOfIp(row)); }
    // The message when nothing was found.
    virtual const char* NoneText() const = 0;

    bool IsResult(int row) const { return Elm().IsResultRow(row); }
    bool IsBase(int row) const;
    CrossLinePtRec* At(int row) { return row >= 0 && row < CROSSLINE_ROWS ? &Elm().rows[row] : nullptr; }
    // The columns both commands start with: the label, the name and the point; then the
    // direction of the lines, and a column over the rows' values.
    std::vector<VCalcGridCol> PointColumns(std::vector<const char*> labels);
    VCalcGridCol AngleColumn();
    VCalcGridCol ValueColumn(VCrossCol c, std::function<bool(int row)> shown, std::function<bool(int row)> editable);

private:
    int m_InputRows;
};

class CmdCrossLLDlg : public VCrossLineDlg {
    Q_OBJECT
public:
    CmdCrossLLDlg();
    CrossLLData& Data() const { return static_cast<CrossLLData&>(CalcElm()); }

protected:
    void InitLists() override;
    int BaseOfIp(int row) const override;
    std::vector<int> BaseRows() const override { return {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}; }
    const char* NoneText() const override { return "2つの直線は平行です。交点はありません。"; }
};

class CmdCrossLCDlg : public VCrossLineDlg {
    Q_OBJECT
public:
    CmdCrossLCDlg();
    CrossLCData& Data() const { return static_cast<CrossLCData&>(CalcElm()); }

protected:
    void InitLists() override;
    int BaseOfIp(int row) const override { return row == CROSSLC_ROW_IP ? CROSSLC_ROW_LINE : -1; }
    std::vector<int> BaseRows() const override { return {CROSSLC_ROW_LINE}; }
    const char* NoneText() const override { return "円と直線は交わりません。交点はありません。"; }
};
