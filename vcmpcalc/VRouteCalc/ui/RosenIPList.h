#pragma once
// The IP route's grids: the settings row (CmdRosenIPList0), the IP rows (CmdRosenIPList) and the
// computed element rows (CmdRosenIPList2, read-only, in the side panel). None keeps data of its
// own: cells are read from the IP route and entries written straight into it.

#include "VCalcGrid.h"

class CmdRosenIPDlg;
class RosenIPData;
struct RosenIPRec;

class CmdRosenIPList0 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenIPList0(CmdRosenIPDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdRosenIPDlg* m_Dlg;
};

class CmdRosenIPList : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenIPList(CmdRosenIPDlg* dlg, QWidget* parent = nullptr);
    void InitList();

    // Whether the row's type takes the value of column 5 to 9.
    static bool TypeFits(const RosenIPRec* r, int row, int column);

private:
    CmdRosenIPDlg* m_Dlg;
    RosenIPData& Data() const;
    // An IP row changed: the element's point flag goes and the figure follows.
    void Changed();
    int SetName(int row, const CString& text);
    std::vector<VCalcGridCol> Columns();
};

class CmdRosenIPList2 : public VCalcGrid {
    Q_OBJECT
public:
    explicit CmdRosenIPList2(CmdRosenIPDlg* dlg, QWidget* parent = nullptr);
    void InitList();

private:
    CmdRosenIPDlg* m_Dlg;
};
