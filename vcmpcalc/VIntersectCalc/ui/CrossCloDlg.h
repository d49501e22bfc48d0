#pragma once
// The dialogs of the clothoid intersections: the curve length found, the turn side, and one grid of
// fixed rows: the IP rows that give directions, the clothoid start, the line or circle, and the
// intersection. Both dialogs are this one with their rows' roles.

#include "CrossCloData.h"
#include "CrossRowsDlg.h"

class VCrossCloDlg : public VCrossRowsDlg {
    Q_OBJECT
public:
    VCrossCloDlg(const VDlgTemplate& t, std::unique_ptr<VCrossCloData> elm, Roles roles);
    VCrossCloData& Elm() const { return static_cast<VCrossCloData&>(CalcElm()); }

    // The turn side buttons.
    void SetLeft(bool left);

protected:
    int OnCompute() override;
    BOOL OnCommand(UINT id) override;
    bool TakesPart(int g, int row) override { return Elm().IsUsed(row); }
    void InitLists() override;
    CrossLinePtRec* At(int row) const override
    {
        return row >= 0 && row < static_cast<int>(Elm().rows.size()) ? &Elm().rows[static_cast<size_t>(row)] : nullptr;
    }
    bool IsStale(int) const override { return !Elm().IsFound(); }

private:
    void ShowLength();
};

class CmdCrossCloLDlg : public VCrossCloDlg {
    Q_OBJECT
public:
    CmdCrossCloLDlg();
    CrossCloLData& Data() const { return static_cast<CrossCloLData&>(CalcElm()); }
};

class CmdCrossCloCDlg : public VCrossCloDlg {
    Q_OBJECT
public:
    CmdCrossCloCDlg();
    CrossCloCData& Data() const { return static_cast<CrossCloCData&>(CalcElm()); }
};
