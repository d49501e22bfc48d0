#pragma once
// The panel of the batter-board calculations: the name, the grids of the calculation, the side
// of the instrument as seen from A towards B, and the three computations "引伸し点の座標計算",
// "引伸し点の方向計算" and "ターゲット計算". Storing, the outputs, the picks and the work figure
// are the frame's; the panel adds the profile and correction figures of the monitor panes.

#include "ChoData.h"
#include "VCmdCalcPanelDlg.h"

#include <memory>

class CmdChoList;
class VCParts;

constexpr UINT CHODLG_BTN_DIRECTION = 4013;
constexpr UINT CHODLG_BTN_TARGET = 4016;
constexpr int CHODLG_ID_RIGHT = 5002;
constexpr int CHODLG_ID_LEFT = 5003;

// The parts of the results (VCmdCalcParts.h), one a computation in button order: the extension
// point, the direction with the instrument point and the sighting, the correction. Each builds on
// those before it, so an input of one makes it and every part after it stale.
enum : VCmdCalcParts { CHO_PART_EXT = 1, CHO_PART_DIR = 2, CHO_PART_TARGET = 4 };
constexpr VCmdCalcParts ChoPartsFrom(VCmdCalcParts part) { return ~(part - 1) & 7u; }

class CmdChoDlg : public VCmdCalcPanelDlg {
public:
    // The panel of command 1 to 3 of the plug-in, that of its plan.
    explicit CmdChoDlg(UINT command);
    ~CmdChoDlg() override;

    ChoData& Elm() const { return static_cast<ChoData&>(CalcElm()); }
    UINT Command() const { return m_Command; }
    CmdChoList* List(int index) const;
    VGdbRec* Judan() const;
    VGdbRec* Hosei() const;
    // The side of the instrument: "左" or "右"; a change leaves the instrument point uncomputed.
    void SetSide(bool left);
    // One of the three computations by its button; a failure is said.
    int RunCalc(UINT id);

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    int OnCompute() override { return RunCalc(VCMDCALC_BTN_CALC); }
    int OnRecompute() override;
    // The panel takes no picks from the view.
    VCmdCalcParts PickParts() const override { return 0; }
    void OnVCCDBaseCommand(UINT id) override;
    BOOL OnCommand(UINT id) override;
    // Every result the calculation holds is computed again from the inputs first.
    void CommitPoints() override;
    void UpdateMoniFigures() override;

private:
    const UINT m_Command;
    int Run(int which, int ran);
    std::unique_ptr<VCParts> m_pJudan;
    std::unique_ptr<VCParts> m_pHosei;
    // Which of the three computations the user has run (a stored calculation: those it holds),
    // in button order from bit 0: an output runs them again, whatever an edit has cleared since.
    int m_Ran = 0;
};
