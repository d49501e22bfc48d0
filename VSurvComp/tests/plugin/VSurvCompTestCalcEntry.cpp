// The test plug-in on the calculation frame: the panel with its one grid of points, and the
// command table. A new or reopened command also leaves in the manager's message text what it was
// given, so that the tests see the operation arrive.

#include "VCalcGrid.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VSurvCompTestCalc.h"

#include <cmath>
#include <memory>

namespace {

// Positions and sizes are in the template's units: buttons are 38 wide and start 39 apart. The
// custom item's id 3000 must match the one CreateCustomControl tests, or the grid is never made.
const VDlgItem kItems[] = {
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", VDS_TABSTOP},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", VDS_TABSTOP},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", VDS_TABSTOP},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", VDS_TABSTOP},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", VDS_TABSTOP},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", VDS_TABSTOP},
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {3000, VDlgKind::Custom, 7, 42, 266, 290, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(280, 345, nullptr, "MS UI Gothic", 10, 0, kItems);

// The grid's callbacks work directly on the points of the calculation handed to the base, so there
// is no copy to synchronise. Whatever changes the points must also clear the computed lengths.
class VSurvCompTestCalcDlg : public VCmdCalcPanelDlg {
public:
    VSurvCompTestCalcDlg() : VCmdCalcPanelDlg(kTemplate, std::make_unique<VSurvCompTestCalc>()) {}
    // The cast holds because the constructor gives the base exactly this type.
    VSurvCompTestCalc& Elm() const { return static_cast<VSurvCompTestCalc&>(CalcElm()); }

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        if (item.id != 3000) return nullptr;
        // The only grid added, and so the one the other methods reach as GetGrid(0).
        m_Grid = AddGrid(new VCalcGrid(this, parent));
        return m_Grid;
    }
    void InitGrids() override
    {
        // The callbacks keep this reference after InitGrids returns, so the calculation must
        // outlive the grid. Replacing the vector's contents is fine, as the vector itself stays in
        // place.
        std::vector<VSurvCompTestCalc::Pt>& pts = Elm().pts;
        // One builder serves X and Y; the member pointer v picks the coordinate. A row without a
        // point shows empty text. Three decimals round only what is shown: 12.3456 appears as
        // 12.346.
        const auto coord = [this, &pts](const char* title, double VSurvCompTestCalc::Pt::*v) {
            VCalcGridCol c{title, 50};
            c.Shows([&pts, v](int row) {
                 const VSurvCompTestCalc::Pt* p = VCalcGridRow(pts, row);
                 CString t;
                 if (p) t.Format("%.3f", p->*v);
                 return t;
             }).Takes([this, &pts, v](int row, const CString& text) {
                VCalcGridAt(pts, row).*v = VCmdCalcReadNum(GetDocMgr(), text, VCmdCalcNum::Coord);
                return 1;
            });
            return c;
        };
        VCalcGridCol name{"点名", 50};
        name.Left()
            .Shows([&pts](int row) {
                const VSurvCompTestCalc::Pt* p = VCalcGridRow(pts, row);
                return p ? p->name : CString();
            })
            .Takes([&pts](int row, const CString& text) {
                VCalcGridAt(pts, row).name = text;
                return 1;
            });
        // Has no Takes, since its values come from OnCompute. The row is checked against the
        // lengths, not the points, because the lengths are empty until computed and after each
        // change.
        VCalcGridCol along{"累加距離", 50};
        along.Shows([this](int row) {
            CString t;
            if (row >= 0 && row < static_cast<int>(Elm().along.size()))
                t.Format("%.3f", Elm().along[static_cast<size_t>(row)]);
            return t;
        });
        m_Grid->SetChanged([this](int) {
            // Any change of the points leaves the computed lengths behind.
            Elm().along.clear();
            UpdateCalcFigure(-1);
        });
        m_Grid->SetFocusHook([this](int row, int) { UpdateCalcFigure(row); });
        // Column order matters elsewhere: the row number is column 0 and the name column 1, where
        // FillPickedRow puts the cursor.
        m_Grid->InitGrid("試験計算",
                         {VCalcGridRowNo(), name, coord("X座標", &VSurvCompTestCalc::Pt::x),
                          coord("Y座標", &VSurvCompTestCalc::Pt::y), along},
                         VCalcGridBind(pts), 10000);
    }
    // Returns 0 when a point is refused and 1 when the lengths are filled, one per point. Points
    // (0,0), (3,4), (3,10) give 0, 5 and 11.
    int OnCompute() override
    {
        // A point named NG stands for input that no computation takes.
        for (const VSurvCompTestCalc::Pt& p : Elm().pts)
            if (p.name == "NG") {
                // Old lengths go before the message opens, so a refused computation leaves no
                // earlier result. The grid must be told to repaint, as this change does not come
                // through its cells.
                Elm().along.clear();
                GetGrid(0)->viewport()->update();
                Elm().CalcMessageBox("NGの点は計算できません。", MB_OK | MB_ICONWARNING);
                return 0;
            }
        Elm().along = VSurvCompTestCalc::Along(Elm().pts);
        GetGrid(0)->viewport()->update();
        UpdateCalcFigure(-1);
        return 1;
    }
    void CommitPoints() override
    {
        for (VSurvCompTestCalc::Pt& p : Elm().pts) {
            // The points keep no number of their own, so each call starts from 0 and whatever
            // comes back is dropped.
            std::int32_t no = 0;
            PutPoint(&no, p.name, p.x, p.y);
        }
    }
    void FillPickedRow(const VCmdCalcPick& pick) override
    {
        CmdCalcBaseList* grid = GetGrid(0);
        // A negative current row, meaning none, becomes the first row.
        const int row = std::max(grid->GetCurRec(), 0);
        // The write below needs row + 1 points. With row 2 and one point, 2 + 1 - 1 = 2 rows are
        // added, making index 2 valid.
        if (row >= static_cast<int>(Elm().pts.size())) grid->AddRec(row + 1 - static_cast<int>(Elm().pts.size()));
        Elm().pts[static_cast<size_t>(row)] = {pick.name, pick.pos.x, pick.pos.y};
        // The point was written past the columns' Takes, so the lengths are cleared here as well.
        Elm().along.clear();
        // Moves on to the next row's name, so successive picks fill successive rows.
        grid->SetCurPos(row + 1, 1);
        UpdateCalcFigure(-1);
    }
    // Compares plane distances from the given position to each point. The grid argument is left
    // untouched, there being just one grid.
    int NearestRow(const VPt& user, CmdCalcBaseList**) override
    {
        const std::vector<VSurvCompTestCalc::Pt>& pts = Elm().pts;
        return VCmdCalcNearestRow(static_cast<int>(pts.size()), [&](int i) {
            return std::hypot(pts[static_cast<size_t>(i)].x - user.x, pts[static_cast<size_t>(i)].y - user.y);
        });
    }

private:
    // Null until CreateCustomControl has run, which must therefore come before InitGrids.
    VCalcGrid* m_Grid = nullptr;
};

class VSurvCompTestCalcCmd : public VCmdCalcCmd {
public:
    VSurvCompTestCalcCmd(VDocMgr* manager, VGdbRec* stored)
        : VCmdCalcCmd(manager, std::make_unique<VSurvCompTestCalcDlg>(), stored, "CmdTestCalc1")
    {
        CString text = "new";
        if (stored) {
            // A separate calculation reads the record just to count its points, leaving the
            // panel's own data alone. Init has to succeed before the read is tried.
            VSurvCompTestCalc probe;
            const int loaded = probe.Init(manager, nullptr) && probe.GetVGdbRecCalcData(stored);
            // Three points give "edit 3" and a record without points "edit 0"; -1 marks one that
            // could not be read.
            text.Format("edit %d", loaded ? static_cast<int>(probe.pts.size()) : -1);
        }
        manager->SetMessageText(text);
    }
};

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VSurvCompTestCalcCmd>, VCmdCalcMakeElm<VSurvCompTestCalc>},
};

} // namespace

// C linkage keeps the name unmangled and default visibility exports it, so the host can look it up
// by name in the loaded library.
extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId, WPARAM op,
                                                                                LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, subId, op, l);
}
