#pragma once
// The cross-section result input's panel: the drawing conditions, the left and right row grids
// (each line a ground point given in one of four ways, the element deriving the other two values)
// and the section figure kept current for the view and the monitor.

#include "MiscDlg.h"
#include "SDanData.h"

#include <memory>

class VEdit;

// Control ids of the panel.
enum : int {
    SDANDLG_ID_LEFT = 2001,
    SDANDLG_ID_RIGHT = 3001,
    SDANDLG_ID_X = 10000,
    SDANDLG_ID_Y = 10001,
    SDANDLG_ID_DMODE0 = 10002,
    SDANDLG_ID_DMODE1 = 10003,
    SDANDLG_ID_HMODE0 = 10004,
    SDANDLG_ID_HMODE1 = 10005,
    SDANDLG_ID_GH = 10006,
    SDANDLG_ID_DL = 10007,
    SDANDLG_ID_TITLE_ON = 10008,
    SDANDLG_ID_GH_ON = 10014,
    SDANDLG_ID_DLDIST = 10015,
    SDANDLG_ID_DLOFF = 10016,
    SDANDLG_ID_TOFF = 10017,
    SDANDLG_ID_CENDIST = 10018,
    SDANDLG_ID_CENTER_CALC = 10019,
    SDANDLG_ID_POS_DL = 10020,
    SDANDLG_ID_POS_CENTER = 10021,
    SDANDLG_ID_MARK_ON = 10022,
    SDANDLG_ID_NAMES_ON = 10023,
    SDANDLG_ID_XSCALE = 10024,
    SDANDLG_ID_YSCALE = 10025,
    SDANDLG_ID_CENOFF = 10026,
    SDANDLG_ID_BASEH = 10027,
    SDANDLG_ID_SCALE_TEXT = 10029,
    SDANDLG_ID_TITLE_PICK = 10030,
    SDANDLG_ID_LRANGE_ON = 10031,
    SDANDLG_ID_LRANGE_REAL = 10032,
    SDANDLG_ID_LRANGE_PAPER = 10033,
    SDANDLG_ID_LRANGE = 10034,
    SDANDLG_ID_RRANGE_ON = 10035,
    SDANDLG_ID_RRANGE_REAL = 10036,
    SDANDLG_ID_RRANGE_PAPER = 10037,
    SDANDLG_ID_RRANGE = 10038,
};

class CmdSDanDlg : public VMiscDlg {
    Q_OBJECT
public:
    // The conditions of the last run come in with the dialog and go back with it, 確定 or not.
    CmdSDanDlg();
    ~CmdSDanDlg() override;
    SDanData& Data() const { return static_cast<SDanData&>(CalcElm()); }
    VMiscList* LeftList() const { return List(0); }
    VMiscList* RightList() const { return List(1); }
    // 1 while the left grid had the keyboard last.
    int FocusedSide() const { return GetActiveGrid() == LeftList() ? 1 : 0; }
    VEdit* Box(int id) const;
    double GetPaperScale() const { return m_PaperScale; }

    // The figure's placement point, as a click in the view sets it.
    void SetPlacement(const VPt& user);
    // The elevation at the centre from the first ground points of both sides into GH.
    void CalcCenterHeight();
    // The boxes, check boxes and radio buttons from the element.
    void ShowValues();
    void OnRoundingChanged() override;

protected:
    int GridIndex(int id) const override;
    VMiscGridDef GridDef(int i) override;
    // The element derives every row as it is typed; there is nothing more to compute.
    VMiscOutcome Compute() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    BOOL OnCommand(UINT id) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    int FigureItem(int row) const override;
    // A stored point taken by SHIFT+click places the figure on it.
    void FillPickedRow(const VCmdCalcPick& pick) override { SetPlacement(pick.pos); }
    void resizeEvent(QResizeEvent* event) override;

private:
    class Side;
    std::unique_ptr<Side> m_Sides[2];
    double m_PaperScale = 1.0;

    void SetLimits();
    void BoxDone(int id);
    void EnableRanges();
    void RecalcSides();
    void SelectTitlePoint();
};
