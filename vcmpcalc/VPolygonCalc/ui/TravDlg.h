#pragma once
// The panel dialog of every traverse command: the title, the precision and turn direction where
// the traverse has them, the known-point and observation grids, and the six buttons (確定, 取消,
// 計算, CSV, HTML, 印刷). It works on the calculation element its traverse dialog embeds, keeps the
// calculation's work figure on the drawing, computes on 計算 and stores the calculation with its
// new points on 確定. The Parts' dialog classes are this dialog with their element and template.

#include "TravData.h"
#include "TravList.h"
#include "VCmdCalcDlgBase.h"
#include "VPt.h"

#include <QPointer>
#include <memory>

class VCmdCalcEventBase;
class VDocMgr;
class VGdbRec;

// Control ids of the traverse templates.
enum : int {
    TRAVDLG_ID_KNOWN = 2001,
    TRAVDLG_ID_OBS = 2002,
    TRAVDLG_ID_NAME = 5000,
    TRAVDLG_ID_PRECISION = 5001,
    TRAVDLG_ID_CW = 5002,
    TRAVDLG_ID_CCW = 5003,
};
enum : UINT {
    TRAVDLG_BTN_OK = 4001,
    TRAVDLG_BTN_CANCEL = 4002,
    TRAVDLG_BTN_CALC = 4006,
    TRAVDLG_BTN_CSV = 4007,
    TRAVDLG_BTN_PRINT = 4026,
    TRAVDLG_BTN_HTML = 4033,
};
// Work-figure items of the known-point rows are tagged from here on.
constexpr int TRAVDLG_KNOWN_ITEM = 1000000;

// What the panel of a traverse adds to its description: its dialog template (2002, 2003, 2004)
// and the key its command saves the pane layout under.
struct VTravPanelDesc {
    unsigned int typeId;
    const VDlgTemplate* dlgTemplate;
    const char* layoutKey;
};
// Null for a calculation type that is not a traverse of this plug-in.
const VTravPanelDesc* VTravFindPanelDesc(unsigned int typeId);

class VTravDlg : public VCmdCalcDlgBase {
    Q_OBJECT
public:
    // The dialog owns the element; its window and grids go before it does.
    explicit VTravDlg(std::unique_ptr<VTravData> elm);
    ~VTravDlg() override;

    void SetDocMgr(VDocMgr* manager) { m_pMan = manager; }
    void SetRec(VGdbRec* rec) { m_pRec = rec; }
    void SetCmd(VCmdCalcEventBase* cmd) { m_pCmd = cmd; }
    VDocMgr* GetDocMgr() const { return m_pMan; }
    VGdbRec* GetRec() const { return m_pRec; }
    VGdbRec* GetWorkFigure() const { return m_pFigure.get(); }

    VTravData& Elm() const { return *m_pElm; }
    const VTravDesc& Desc() const { return m_pElm->Desc(); }

    // 1 while the known-point grid took the cursor last, 0 for the observation grid.
    int GetActive() const { return m_Active; }
    void SetActive(int known) { m_Active = known; }
    VTravKnownList* GetKnownList() const { return m_pKnown; }
    VTravObsList* GetObsList() const { return m_pObs; }

    // Clears the computed bit; the results still shown turn red when it was set.
    void InvalidateCalc();

    // Picks in the view (survey position, and the paper position for the point search).
    void SetRowFromClick(const VPt& user);
    void SetRowFromZahyo(const VPt& paper, const VPt& user);
    // A plain click: the computed observation row nearest to the survey position.
    void SelectNearestRow(const VPt& user);

    // -1 rebuilds the work figure; a row index moves its highlight to that row.
    void UpdateCalcFigure(int row);
    // The view commands the command passes on: 1 when handled.
    int OnListCommand(UINT id);

    BOOL DestroyWindow() override;

    // A panel button as if clicked (the command's right-button items).
    void RunButton(UINT id) { OnCommand(id); }
    // Button bodies.
    void OnCommit();
    void OnCompute();
    void OnClockwise();
    void OnCounterClockwise();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(UINT id) override;
    void OnVCCDBaseCommand(UINT id) override;
    void OnUpdateVCCDBaseCommand(CCmdUI* cmdUI) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter that no control took goes to OnOK; Escape is dropped.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<VTravData> m_pElm;
    int m_Active = 1;
    QPointer<VTravKnownList> m_pKnown;
    QPointer<VTravObsList> m_pObs;
    VGdbRec* m_pRec = nullptr;
    VDocMgr* m_pMan = nullptr;
    std::unique_ptr<VGdbRec> m_pFigure;
    VCmdCalcEventBase* m_pCmd = nullptr;

    void TakeName();
    void ShowPrecision();
    void SetTurn(bool ccw);
    void FillPickedRow(int row);
    // The figure record's paper extent; 0 when it has none.
    int FigureRect(VRect* rect) const;
    void RepaintFigure(int found, const VRect& rect);
    void ResizeGrids();
};

// ---- the Parts' dialog classes
class CmdTravCDlg : public VTravDlg {
public:
    CmdTravCDlg();
    TravCData& Data() const { return static_cast<TravCData&>(Elm()); }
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
