#pragma once
// The dialogs of the clothoid intersections: the curve length found, the turn side, and one grid of
// fixed rows: the IP rows that give directions, the clothoid start, the line or circle, and the
// intersection. Both dialogs are this one with their rows' roles.

#include "CrossCloData.h"
#include "CrossDlg.h"

class VCrossCloDlg : public VCrossDlg {
    Q_OBJECT
public:
    // The roles of the rows: the first inputRows take points; valueRow holds A or a radius,
    // angleRow a direction (from the row above it, an IP row, unless typed); distRow shows the
    // distance result in column 6 (-1 none).
    struct Roles {
        int inputRows;
        std::vector<const char*> labels;
        std::vector<bool> valueRow;
        std::vector<bool> angleRow;
        int distRow;
    };
    VCrossCloDlg(const VDlgTemplate& t, std::unique_ptr<VCrossCloData> elm, Roles roles);
    VCrossCloData& Elm() const { return static_cast<VCrossCloData&>(CalcElm()); }

    // The turn side buttons.
    void SetLeft(bool left);

protected:
    int OnCompute() override;
    BOOL OnCommand(UINT id) override;
    VCrossPtRef RowRef(int g, int row) override;
    int NameCount(int g, bool input) const override { return input ? m_Roles.inputRows : 1; }
    bool IsInputRow(int g, int row) override { return row >= 0 && row < m_Roles.inputRows; }
    int NextInputRow(int g, int row) override { return (row + 1) % m_Roles.inputRows; }
    void InputChanged(int g, int row) override;
    bool TakesPart(int g, int row) override { return Elm().IsUsed(row); }
    void InitLists() override;
    // The grid's key and its value column.
    virtual void InitCloList() = 0;
    void InitCloList(const CString& key, VCrossCol valueCol);

private:
    Roles m_Roles;

    int Rows() const { return static_cast<int>(m_Roles.labels.size()); }
    bool IsValueRow(int row) const { return row >= 0 && row < Rows() && m_Roles.valueRow[row]; }
    bool IsAngleRow(int row) const { return row >= 0 && row < Rows() && m_Roles.angleRow[row]; }
    bool IsTyped(int row) const { return (Elm().rows[row].flags & CROSSCLO_FLAG_ANGLE) != 0; }
    // An IP row whose direction row takes a typed angle: its point is not in use.
    bool IsIpUnused(int row) const { return IsAngleRow(row + 1) && IsTyped(row + 1); }
    void ShowLength();
};

class CmdCrossCloLDlg : public VCrossCloDlg {
    Q_OBJECT
public:
    CmdCrossCloLDlg();
    CrossCloLData& Data() const { return static_cast<CrossCloLData&>(CalcElm()); }

protected:
    void InitCloList() override;
};

class CmdCrossCloCDlg : public VCrossCloDlg {
    Q_OBJECT
public:
    CmdCrossCloCDlg();
    CrossCloCData& Data() const { return static_cast<CrossCloCData&>(CalcElm()); }

protected:
    void InitCloList() override;
};
