#pragma once
// 座標法面積計算 and 座標法面積計算(R): the panel with the name, the remark, the absolute total and
// the grid of corners. Blank rows split the corners into rings; each ring's signed area goes into
// its closing row and the total is their sum, so that a ring running the other way is taken off.
// In (R) a corner's radius bends its side to the next corner into the small or the large arc.

#include "AreaDlg.h"
#include "AreaRecList.h"
#include "MenZData.h"
#include "MenZRData.h"

#include <vector>

enum : int {
    MENZDLG_ID_INFO = 7004,
};

extern const VDlgTemplate kAreaMenZTemplate;
extern const VDlgTemplate kAreaMenZRTemplate;

class CmdMenZDlg;

class CmdMenZList : public VAreaRecList<MenZBase> {
public:
    CmdMenZList(CmdMenZDlg* dlg, QWidget* parent);

    void InitList();

    // MODE: a double click swaps the arc, a right click offers both for the selected rows.
    void LDblClick(int row, int column) override;
    void RClick(int row, int column) override;
    // The arc of the point rows among rows: large or small; 1 when any row changed.
    int SetLarge(const std::vector<int>& rows, bool large);

private:
    CmdMenZDlg* m_pDlg;
    bool Arcs() const;
    int SetName(int row, const CString& text);
    // The columns of the corner's fields and the arc's mode.
    VCalcGridCol NameCol(const VCalcFields<MenZRRec>& t, int field, int column);
    VCalcGridCol Number(const VCalcFields<MenZRRec>& t, int field, int column);
    VCalcGridCol ModeCol(int column);
    int Cleared(int row, int column);
};

class CmdMenZDlg : public VAreaGridDlg<CmdMenZDlg, CmdMenZList, MenZBase> {
public:
    CmdMenZDlg(const VAreaCmdDef& def, bool arcs);

    bool Arcs() const { return m_Arcs; }
    void ShowTotal() override;

protected:
    void InitGrids() override;
    int OnCompute() override;
    void CommitPoints() override;
    int HasInput() const override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    bool m_Arcs;
    void TakeInfo();
};
