#pragma once
// The panel dialog of every traverse command: the title, the precision and turn direction where
// the traverse has them, and the known-point and observation grids over the element's rows. The
// calculation frame's panel does the buttons, storing, picks and grid commands; this dialog says
// what a pick, a computation and a stored point are for a traverse. The Parts' dialog classes are
// this dialog with their element and template.

#include "TravData.h"
#include "TravList.h"
#include "VCmdCalcPanelDlg.h"

#include <QPointer>
#include <memory>

// Control ids of the traverse templates.
enum : int {
    TRAVDLG_ID_KNOWN = 2001,
    TRAVDLG_ID_OBS = 2002,
    TRAVDLG_ID_NAME = VCMDCALC_ID_NAME,
    TRAVDLG_ID_PRECISION = 5001,
    TRAVDLG_ID_CW = 5002,
    TRAVDLG_ID_CCW = 5003,
    TRAVDLG_ID_NOCORR = 6000,  // 補正処理しない
};
enum : UINT {
    TRAVDLG_BTN_OK = VCMDCALC_BTN_OK,
    TRAVDLG_BTN_CANCEL = VCMDCALC_BTN_CANCEL,
    TRAVDLG_BTN_CALC = VCMDCALC_BTN_CALC,
    TRAVDLG_BTN_CSV = VCMDCALC_BTN_CSV,
    TRAVDLG_BTN_PRINT = VCMDCALC_BTN_PRINT,
    TRAVDLG_BTN_HTML = VCMDCALC_BTN_HTML,
};
// Work-figure items of the known-point rows are tagged from here on.
constexpr int TRAVDLG_KNOWN_ITEM = 1000000;

class VTravDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    VTravDlg(const VDlgTemplate& t, std::unique_ptr<VTravData> elm);
    ~VTravDlg() override;

    VTravData& Elm() const { return static_cast<VTravData&>(CalcElm()); }
    const VTravDesc& Desc() const { return Elm().Desc(); }

    // 1 while the known-point grid took the cursor last, 0 for the observation grid.
    int GetActive() const { return GetActiveGrid() == m_pKnown.data() ? 1 : 0; }
    void SetActive(int known);
    VTravKnownList* GetKnownList() const { return m_pKnown; }
    VTravObsList* GetObsList() const { return m_pObs; }

    // Clears the computed bit; the results still shown turn red when it was set.
    void InvalidateCalc();
    // A free station placed again after its references or side changed (nothing for the others).
    void PlaceStation();
    // The points of a hand-over list become the first rows' targets.
    void TakeHandOver(const VCZWorkData& list) override;

    void OnClockwise();
    void OnCounterClockwise();
    // 補正処理しない switched: the azimuths are corrected or taken as observed from now on.
    void OnNoCorrection();

protected:
    void OnCompute() override;
    void CommitPoints() override;
    int CanCommit() override;
    int HasInput() const override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    int FigureItem(int row) const override;
    void InitGrids() override;
    void OnRoundingChanged() override;

    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QPointer<VTravKnownList> m_pKnown;
    QPointer<VTravObsList> m_pObs;

    void ShowPrecision();
    void SetTurn(bool ccw);
    void FillPickedTarget(const VCmdCalcPick& pick);
};

// ---- the Parts' dialog classes
class CmdTravCDlg : public VTravDlg {
public:
    CmdTravCDlg();
    TravCData& Data() const { return static_cast<TravCData&>(Elm()); }
};
// The 3D closed and connecting traverses: the same dialogs over their elements.
class CmdTravC3DDlg : public VTravDlg {
public:
    CmdTravC3DDlg();
};
class CmdTravJ3DDlg : public VTravDlg {
public:
    CmdTravJ3DDlg();
};
class CmdTravJDlg : public VTravDlg {
public:
    CmdTravJDlg();
    TravJData& Data() const { return static_cast<TravJData&>(Elm()); }
};
class CmdTravODlg : public VTravDlg {
public:
    CmdTravODlg();
    TravOData& Data() const { return static_cast<TravOData&>(Elm()); }
};
class CmdTravRDlg : public VTravDlg {
public:
    CmdTravRDlg();
};
class CmdTravRNDlg : public VTravDlg {
public:
    CmdTravRNDlg();
};
class CmdRTravODlg : public VTravDlg {
public:
    CmdRTravODlg();
};
class CmdRTravPDlg : public VTravDlg {
public:
    CmdRTravPDlg();
};
class CmdRTravNDlg : public VTravDlg {
public:
    CmdRTravNDlg();
};

// The traverses observed by azimuth.
class CmdTravCHADlg : public VTravDlg {
public:
    CmdTravCHADlg();
};
class CmdTravJHADlg : public VTravDlg {
public:
    CmdTravJHADlg();
};
class CmdTravOHADlg : public VTravDlg {
public:
    CmdTravOHADlg();
};
class CmdTravRHADlg : public VTravDlg {
public:
    CmdTravRHADlg();
};
class CmdTravRNHADlg : public VTravDlg {
public:
    CmdTravRNHADlg();
};
