#pragma once
// The dialogs of the single line intersections: two lines (交点計算(直線)) and a circle with a line
// (交点計算(円と直線)). One grid of five fixed rows; each line is a base row with its IP row above
// it. Both dialogs are this one with their rows' roles.

#include "CrossLineData.h"
#include "CrossRowsDlg.h"

class VCrossLineDlg : public VCrossRowsDlg {
    Q_OBJECT
public:
    VCrossLineDlg(const VDlgTemplate& t, std::unique_ptr<VCrossLineData> elm, Roles roles, const char* none);
    VCrossLineData& Elm() const { return static_cast<VCrossLineData&>(CalcElm()); }

protected:
    int OnCompute() override;
    bool TakesPart(int g, int row) override { return Elm().IsUsed(row); }
    CrossLinePtRec* At(int row) const override { return row >= 0 && row < CROSSLINE_ROWS ? &Elm().rows[row] : nullptr; }
    bool IsStale(int row) const override { return !Elm().IsFound(row); }

private:
    // The message when nothing was found.
    const char* m_None;
};

class CmdCrossLLDlg : public VCrossLineDlg {
    Q_OBJECT
public:
    CmdCrossLLDlg();
    CrossLLData& Data() const { return static_cast<CrossLLData&>(CalcElm()); }
};

class CmdCrossLCDlg : public VCrossLineDlg {
    Q_OBJECT
public:
    CmdCrossLCDlg();
    CrossLCData& Data() const { return static_cast<CrossLCData&>(CalcElm()); }
};
