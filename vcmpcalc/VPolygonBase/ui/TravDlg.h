#pragma once
// The panel dialog of every traverse command: the title, the precision and turn direction where
// the traverse has them, and the known-point and observation grids over the element's rows. The
// calculation frame's panel does the buttons, storing, picks and grid commands; this dialog says
// what a pick, a computation and a stored point are for a traverse. The Parts' dialog classes are
// this dialog with their element and template.

#include "TravData.h"
#include "TravList.h"
#include "VCadTextRec.h"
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
    TRAVDLG_ID_NOCORR = 6000, // 補正処理しない
    // The compass closing traverses: the area and its unit, the header texts ① to ⑤ and the
    // printed list's title.
    TRAVDLG_ID_AREA = 5002,
    TRAVDLG_ID_HEADER0 = 6002,
    TRAVDLG_ID_LISTTITLE = 6007,
    TRAVDLG_ID_AREAUNIT = 6008,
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
    int OnCompute() override;
    void CommitPoints() override;
    int HasInput() const override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    int FigureItem(int row) const override;
    void InitGrids() override;
    void OnRoundingChanged() override;

    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

    // The precision box (and, for a compass closed traverse, the area box) from the held values.
    virtual void ShowPrecision();

private:
    QPointer<VTravKnownList> m_pKnown;
    QPointer<VTravObsList> m_pObs;

    void SetTurn(bool ccw);
    void FillPickedTarget(const VCmdCalcPick& pick);
};

// ---- the named dialog classes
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
// The 3D open traverse, radial survey and free-station radial survey.
class CmdTravO3DDlg : public VTravDlg {
public:
    CmdTravO3DDlg();
};
class CmdTravR3DDlg : public VTravDlg {
public:
    CmdTravR3DDlg();
};
class CmdTravRN3DDlg : public VTravDlg {
public:
    CmdTravRN3DDlg();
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

// The compass traverses. The closing ones carry the printed list's header texts: ① to ⑤ with
// histories of 20 kept in the registry under the description's section, the list's title with a
// history of its own while the dialog lives; the closed one shows its area in ㎡ or ha.
class VTravHeaderDlg : public VTravDlg {
    Q_OBJECT
public:
    VTravHeaderDlg(const VDlgTemplate& t, std::unique_ptr<VTravData> elm);
    ~VTravHeaderDlg() override;

    // Header text k (0 to 5) as the box left it: kept, put first in its history, the box refilled.
    void TakeHeaderText(int k);
    // 6008: index 0 shows ㎡, 1 ha.
    void OnAreaUnit(int index);
    const VCadTextRec& History(int k) const { return *m_hist[k]; }

protected:
    void InitGrids() override;
    void ShowPrecision() override;

private:
    std::unique_ptr<VCadTextRec> m_hist[6];
    void FillHeaderBox(int k);
};
class CmdTravCCPDlg : public VTravHeaderDlg {
public:
    CmdTravCCPDlg();
};
class CmdTravJCPDlg : public VTravHeaderDlg {
public:
    CmdTravJCPDlg();
};
class CmdTravOCPDlg : public VTravDlg {
public:
    CmdTravOCPDlg();
};
class CmdTravRCPDlg : public VTravDlg {
public:
    CmdTravRCPDlg();
};
class CmdTravRNCPDlg : public VTravDlg {
public:
    CmdTravRNCPDlg();
};
