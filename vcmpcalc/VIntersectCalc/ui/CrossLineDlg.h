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
    // What a column's typed text goes into.
    enum Field { FIELD_NONE, FIELD_X, FIELD_Y, FIELD_VALUE, FIELD_ANGLE };
    VCrossLineDlg(const VDlgTemplate& t, std::unique_ptr<VCrossLineData> elm, std::vector<Field> fields, int inputRows);
    VCrossLineData& Elm() const { return static_cast<VCrossLineData&>(CalcElm()); }

    int SetCell(int g, int row, int column, const CString& text) override;
    void ClearCell(int g, int row, int column) override;

protected:
    int OnCompute() override;
    VCrossPtRef RowRef(int g, int row) override;
    bool IsInputRow(int g, int row) override { return row >= 0 && row < m_InputRows; }
    int NextInputRow(int g, int row) override { return (row + 1) % m_InputRows; }
    int NextResultRow(int g, int row) override;
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override { return Elm().IsUsed(row); }
    std::vector<VCrossPtRef> CommitRows() override;

    // The base row of the line whose IP row is row, -1 when row is no IP row.
    virtual int BaseOfIp(int row) const = 0;
    // The base rows of the lines.
    virtual std::vector<int> BaseRows() const = 0;
    // The IP row is out of use: its line goes by its direction.
    bool IsIpHidden(int row) const { return BaseOfIp(row) >= 0 && Elm().IsByDir(BaseOfIp(row)); }
    // The message when nothing was found.
    virtual const char* NoneText() const = 0;

private:
    std::vector<Field> m_Fields;
    int m_InputRows;

    Field FieldOf(int column) const;
};

class CmdCrossLLDlg : public VCrossLineDlg {
    Q_OBJECT
public:
    CmdCrossLLDlg();
    CrossLLData& Data() const { return static_cast<CrossLLData&>(CalcElm()); }

    void CellText(int g, int row, int column, CString& text) override;
    bool CellEditable(int g, int row, int column) override;
    bool CellStale(int g, int row, int column) override;
    int CellKind(int g, int row, int column) override;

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

    void CellText(int g, int row, int column, CString& text) override;
    bool CellEditable(int g, int row, int column) override;
    bool CellStale(int g, int row, int column) override;
    int CellKind(int g, int row, int column) override;

protected:
    void InitLists() override;
    int BaseOfIp(int row) const override { return row == CROSSLC_ROW_IP ? CROSSLC_ROW_LINE : -1; }
    std::vector<int> BaseRows() const override { return {CROSSLC_ROW_LINE}; }
    const char* NoneText() const override { return "円と直線は交わりません。交点はありません。"; }
};
