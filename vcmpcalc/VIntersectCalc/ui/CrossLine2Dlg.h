#pragma once
// The dialogs of the chained line intersections: a base line (交点計算(直線)連続) or a base circle
// (交点計算(円と直線)連続) above a growing list of lines in groups (IP, 直線, then the result rows).
// The list grid is the same for both; each dialog adds its base grid.

#include "CrossDlg.h"
#include "CrossLine2Data.h"

class VCrossLine2Dlg : public VCrossDlg {
    Q_OBJECT
public:
    VCrossLine2Dlg(const VDlgTemplate& t, std::unique_ptr<VCrossLine2Data> elm);
    VCrossLine2Data& Elm() const { return static_cast<VCrossLine2Data&>(CalcElm()); }

protected:
    int OnCompute() override;
    int FigureItem(int row) const override { return row / Elm().rows.GroupSize(); }
    VCrossPtRef RowRef(int g, int row) override;
    int NameCount(int g, bool input) const override
    {
        return input ? 2 : Elm().rows.GroupSize() - CROSSLINE2_KIND_RESULT;
    }
    bool IsInputRow(int g, int row) override;
    int NextInputRow(int g, int row) override;
    int NextResultRow(int g, int row) override;
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override { return g == 1 && Elm().IsRowCalc(row); }
    std::vector<VCrossPtRef> CommitRows() override;

    // ---- the base grid (grid 0), the dialog's own
    virtual std::vector<VCalcGridCol> BaseColumns() = 0;
    virtual int BaseRows() const = 0;
    // A point given for a base row: the line's mode follows.
    virtual void BaseChanged(int row) {}
    // The list grid shows a result row's values while they are stale, in red.
    virtual bool ShowsStale() const = 0;
    // The messages after 計算: nothing found, a base figure that is not one.
    virtual const char* NoneText() const = 0;
    virtual bool IsBaseDefined() const { return true; }
    // The grids' columns and rows under the base grid's key.
    void InitChained(const CString& key);
    // The base grid's first columns: the label, the name and the point, shown where shown says.
    std::vector<VCalcGridCol> BasePoint(std::vector<const char*> labels, std::function<bool(int row)> shown);

private:
    int Kind(int row) const { return Elm().rows.Kind(row); }
    bool IsResult(int row) const { return Kind(row) >= CROSSLINE2_KIND_RESULT; }
    // The IP row is out of use: the 直線 row under it goes by its direction.
    bool IsIpHidden(int row) const
    {
        return Kind(row) == CROSSLINE2_KIND_IP && Elm().rows.Is(row + 1, CROSS2_FLAG_ANGLE);
    }
    std::vector<VCalcGridCol> ListColumns();
};

class CmdCrossLL2Dlg : public VCrossLine2Dlg {
    Q_OBJECT
public:
    CmdCrossLL2Dlg();
    CrossLL2Data& Data() const { return static_cast<CrossLL2Data&>(CalcElm()); }

protected:
    void InitLists() override { InitChained("交点計算(直線)連続"); }
    std::vector<VCalcGridCol> BaseColumns() override;
    int BaseRows() const override { return 2; }
    void BaseChanged(int row) override;
    bool ShowsStale() const override { return true; }
    const char* NoneText() const override { return "基準線と交わる直線がありません。交点はありません。"; }
    bool IsBaseDefined() const override { return Data().IsBaseDefined(); }
};

class CmdCrossLC2Dlg : public VCrossLine2Dlg {
    Q_OBJECT
public:
    CmdCrossLC2Dlg();
    CrossLC2Data& Data() const { return static_cast<CrossLC2Data&>(CalcElm()); }

protected:
    void InitLists() override { InitChained("交点計算(円と直線)連続"); }
    std::vector<VCalcGridCol> BaseColumns() override;
    int BaseRows() const override { return 1; }
    bool ShowsStale() const override { return false; }
    const char* NoneText() const override { return "基準円と交わる直線がありません。交点はありません。"; }
};
