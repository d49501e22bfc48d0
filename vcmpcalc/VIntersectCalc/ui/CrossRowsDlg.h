#pragma once
// The one grid of fixed rows of the single line and clothoid intersections: the first rows take
// points, the rest are results. A line row takes a typed direction, which puts its line into
// direction mode (the IP row above it blank and shaded, out of use); a point given for the IP row
// puts it back. A command states its rows' roles; its family says where the rows are and when a
// result is of older inputs.

#include "CrossDlg.h"

#include <vector>

class VCrossRowsDlg : public VCrossDlg {
    Q_OBJECT
public:
    // The roles of the rows: the first inputRows take points; the rows of valueRows hold the
    // field of valueCol (no such column without them), those of lineRows a direction (from the IP
    // row above unless typed), those of distRows the distance found (no column without them).
    struct Roles {
        std::vector<const char*> labels;
        int inputRows;
        VCrossCol valueCol;
        std::vector<int> valueRows;
        std::vector<int> lineRows;
        std::vector<int> distRows;
    };
    VCrossRowsDlg(const VDlgTemplate& t, std::unique_ptr<VCrossData> elm, Roles roles);

protected:
    VCrossPtRef RowRef(int g, int row) override;
    int NameCount(int g, bool input) const override { return input ? m_Roles.inputRows : Rows() - m_Roles.inputRows; }
    bool IsInputRow(int g, int row) override { return row >= 0 && row < m_Roles.inputRows; }
    int NextInputRow(int g, int row) override { return (row + 1) % m_Roles.inputRows; }
    int NextResultRow(int g, int row) override { return row + 1 < Rows() ? row + 1 : m_Roles.inputRows; }
    void InputChanged(int g, int row) override;
    // The grid, under the calculation's name.
    void InitLists() override;

    // The row (null outside the grid), and whether its result is of older inputs.
    virtual CrossLinePtRec* At(int row) const = 0;
    virtual bool IsStale(int row) const = 0;
    const std::vector<int>& LineRows() const { return m_Roles.lineRows; }

private:
    Roles m_Roles;

    int Rows() const { return static_cast<int>(m_Roles.labels.size()); }
    bool IsResult(int row) const { return row >= m_Roles.inputRows && row < Rows(); }
    // The IP row is out of use: the line row under it goes by its direction.
    bool IsIpHidden(int row) const;
};
