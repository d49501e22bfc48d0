#pragma once
// The panel of the coordinate list: the title, the figure and report switches, the grid of the
// list's points, and the list's own work: checking it against the point table, taking
// coordinates from the point table, registering it into the point table, saving it as a SIMA file
// and exchanging it with a total station. 確定 stores the list as a calculation and enters no
// point (that is 登録's work).

#include "VCZWorkData.h"
#include "VCmdCalcPanelDlg.h"
#include "ZListList.h"

#include <QPointer>

enum : int {
    ZLISTDLG_ID_GRID = 3000,
    ZLISTDLG_ID_XY = 6013,     // the figure writes X and Y
    ZLISTDLG_ID_Z = 6014,      // ... and heights
    ZLISTDLG_ID_REMARK = 6015, // the report gets a remarks column
    ZLISTDLG_ID_NOSAME = 6016, // 登録 leaves names the point table has alone
};
enum : UINT {
    ZLISTDLG_BTN_CHECK = 4014,
    ZLISTDLG_BTN_TAKE = 4015,
    ZLISTDLG_BTN_REGIST = 4017,
    ZLISTDLG_BTN_TS = 4022,
};
// The items of the 光波 menu.
enum : int {
    ZLIST_TS_RECEIVE = 1,
    ZLIST_TS_SEND = 2,
};

class CmdZListDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    CmdZListDlg();

    VCZWorkData& Elm() const { return static_cast<VCZWorkData&>(CalcElm()); }
    CmdZListList* GetList() const { return m_pList; }
    CString GetBtnHintText(UINT id) override;

    // 座標 (check): marks every row against the point table.
    void OnCheckZahyo();
    // 座標 (take): rows whose name the point table has take its position and height.
    void OnTakeZahyo();
    // 登録: the list's points into the point table.
    void OnRegist();
    // 光波: the menu, then the chosen exchange.
    void OnTotalStation();
    // One exchange with the instrument (ZLIST_TS_RECEIVE or ZLIST_TS_SEND).
    void RunTotalStation(int item);
    // The main menu's SIMA save while the list runs.
    void SaveSima();

protected:
    int OnCompute() override { return 1; }
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void OnVCCDBaseCommand(UINT id) override;

private:
    QPointer<CmdZListList> m_pList;

    void Repaint();
};
