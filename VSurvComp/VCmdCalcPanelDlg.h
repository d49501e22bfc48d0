#pragma once
// The panel dialog of every calculation command: it embeds the calculation element, keeps the
// calculation's work figure on the drawing, and owns what every calculation does the same way:
// the six buttons (確定, 取消, 計算, CSV, HTML, 印刷), storing on 確定 (points into the point table,
// the calc work, one undo job, the calc-work list, the redraw), the picks in the view, the row and
// clipboard commands of its grids and the grids' layout. A calculation's dialog adds its grids,
// its computation and what a pick or a stored point means for its rows.
//
// Results are the frame's to keep current: any key, click, wheel turn or drop on a control of the
// panel other than its output buttons, a pick in the view and a row command mark them stale.
// What the user changed (a cell, a picked choice, a row, a pick, a typed box, a check box, a
// drop-down) also shows them stale, the same way in every calculation: the result cells of the
// grids and the panel's read-only result boxes in the stale colour until computed again. A
// calculation of several computing buttons keeps its results in parts (VCmdCalcParts.h): an edit
// marks the parts that depend on what it changed, a button clears the parts it computed.
// 確定 and 転送, which store and hand on, first take what an open cell editor holds and always
// compute again; CSV, HTML and 印刷 do so when the results are stale. A computation that fails
// stops them; nothing is stored, handed on or written.

#include "VCalcFigMarker.h"
#include "VCmdCalcDlgBase.h"
#include "VCmdCalcParts.h"
#include "VDialogTemplate.h"
#include "VPt.h"
#include "VRect.h"

#include <QPointer>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CmdCalcBaseList;
class VCmdCalcCmd;
class VDocMgr;
class VGdbRec;
class VSurvCompElm;
class VCZWorkData;
struct VCElmAttr;
enum class VCmdCalcNum;

// The buttons of the calculation panels, and the name edit every template has.
enum : UINT {
    VCMDCALC_BTN_OK = 4001,
    VCMDCALC_BTN_CANCEL = 4002,
    VCMDCALC_BTN_CALC = 4006,
    VCMDCALC_BTN_CSV = 4007,
    VCMDCALC_BTN_PRINT = 4026,
    VCMDCALC_BTN_HTML = 4033,
};
constexpr int VCMDCALC_ID_NAME = 5000;

// A button of a panel's top row.
struct VCmdCalcButton {
    UINT id;
    const char* text;
};
// The six buttons every calculation panel has, in their order along the top.
constexpr VCmdCalcButton kVCmdCalcButtons[] = {
    {VCMDCALC_BTN_OK, "確定"}, {VCMDCALC_BTN_CANCEL, "取消"}, {VCMDCALC_BTN_CALC, "計算"},
    {VCMDCALC_BTN_CSV, "CSV"}, {VCMDCALC_BTN_HTML, "HTML"},   {VCMDCALC_BTN_PRINT, "印刷"},
};

// A panel template's controls: the buttons side by side along the top in the order given, the
// name edit below them, then the calculation's own (N of them at own).
template <size_t B, size_t N>
constexpr std::array<VDlgItem, B + 1 + N> VCmdCalcPanelItemsAt(const VCmdCalcButton (&buttons)[B], const VDlgItem* own)
{
    std::array<VDlgItem, B + 1 + N> out{};
    for (size_t i = 0; i < B; ++i)
        out[i] = {static_cast<int>(buttons[i].id),
                  VDlgKind::Button,
                  7 + 39 * static_cast<int>(i),
                  3,
                  38,
                  22,
                  buttons[i].text,
                  VDS_TABSTOP};
    out[B] = {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL};
    for (size_t i = 0; i < N; ++i) out[B + 1 + i] = own[i];
    return out;
}
template <size_t B, size_t N> constexpr std::array<VDlgItem, B + 1 + N>
VCmdCalcPanelItems(const VCmdCalcButton (&buttons)[B], const std::array<VDlgItem, N>& own)
{
    return VCmdCalcPanelItemsAt<B, N>(buttons, own.data());
}
// The six buttons, the name edit and the calculation's own controls.
template <size_t N> constexpr std::array<VDlgItem, N + 7> VCmdCalcPanelItems(const VDlgItem (&own)[N])
{
    return VCmdCalcPanelItemsAt<6, N>(kVCmdCalcButtons, own);
}
// The template over such controls.
template <size_t M> constexpr VDlgTemplate VCmdCalcPanelTemplate(int cx, int cy, const std::array<VDlgItem, M>& items)
{
    return VDlgTemplate{cx, cy, nullptr, "MS UI Gothic", 10, 0, items.data(), static_cast<int>(M)};
}

// A point picked in the view for the current row: snapped onto a stored point (number and name),
// or a bare position (number 0, no name).
struct VCmdCalcPick {
    std::int32_t ptNo = 0;
    CString name;
    VPt pos;
    // Taken from the point table (SHIFT+click), not the clicked position itself.
    bool stored = false;
};

class VCmdCalcPanelDlg : public VCmdCalcDlgBase {
    Q_OBJECT
public:
    // The dialog owns the element; its window and grids go before it does.
    VCmdCalcPanelDlg(const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm);
    ~VCmdCalcPanelDlg() override;

    void SetDocMgr(VDocMgr* manager) { m_pMan = manager; }
    void SetRec(VGdbRec* rec) { m_pRec = rec; }
    void SetCmd(VCmdCalcCmd* cmd) { m_pCmd = cmd; }
    VDocMgr* GetDocMgr() const { return m_pMan; }
    // A typed number of quantity kind, read as this panel's document reads it.
    double ReadNum(const CString& text, VCmdCalcNum kind) const;
    VGdbRec* GetRec() const { return m_pRec; }
    VCmdCalcCmd* GetCmd() const { return m_pCmd; }
    VGdbRec* GetWorkFigure() const { return m_pFigure.get(); }
    // How many times the work figure was made anew (not counting its marks).
    int GetFigureBuilds() const { return m_FigureBuilds; }
    VSurvCompElm& CalcElm() const { return *m_pCalcElm; }

    // The grids in grid order, as the calculation made them.
    int GetGridNum() const { return static_cast<int>(m_Grids.size()); }
    CmdCalcBaseList* GetGrid(int i) const;
    // The panel's grid that took the keyboard focus last (the first grid at the start); a side
    // pane's grid never becomes it.
    CmdCalcBaseList* GetActiveGrid() const;
    // Nothing changes unless grid is one of the panel's grids.
    void SetActiveGrid(CmdCalcBaseList* grid);

    // Picks in the view: CTRL+click (the clicked position), SHIFT+click (a stored point found at
    // the paper position), a plain click (the row nearest to the survey position).
    void SetRowFromClick(const VPt& user);
    void SetRowFromZahyo(const VPt& paper, const VPt& user);
    void SelectNearestRow(const VPt& user);

    // -1 rebuilds the work figure; a row index moves its highlight to that row.
    void UpdateCalcFigure(int row);
    // The highlight on the last grid's cursor row, as a rebuild of the figure leaves it, without
    // the rebuild: what a grid whose cursor the rebuild follows calls as the cursor moves.
    void MarkLastGridRow();
    // The row and clipboard commands on the active grid: 1 when the id is one of them.
    int OnListCommand(UINT id);
    // 1 when it decided whether ui is enabled.
    int OnUpdateListCommand(CCmdUI* ui);
    // The document's rounding rules changed: the grids show their values anew.
    virtual void OnRoundingChanged();
    // Every grid of the panel drawn anew: what its cells show changed without an edit of its own.
    void RedrawGrids();

    BOOL DestroyWindow() override;
    // Wide enough to show every column of the widest grid, with its margins and scroll bar, and as
    // high as the panel was designed.
    QSize sizeHint() const override;
    // A panel button as if clicked (the command's right-button items).
    void RunButton(UINT id) { OnCommand(id); }
    // 確定: 1 when the calculation was stored. computed: the caller has just computed it from the
    // current inputs (ComputeForOutput), so it is not computed twice.
    int OnCommit(bool computed = false);

    // An input changed: the results of parts are not the inputs' until computed again, and show so.
    void MarkStale(VCmdCalcParts parts = kVCmdCalcAllParts);
    // Some result may not follow the inputs: the outputs compute again first.
    bool IsStale() const { return m_StaleParts != 0; }
    // Results of parts on screen were kept from inputs changed since: shown in the stale colour.
    bool ShowsStale(VCmdCalcParts parts = kVCmdCalcAllParts) const { return (m_ShownParts & parts) != 0; }
    // What every grid's open cell editor holds goes into its cell.
    void TakeEditors();
    // Before anything hands the results on (確定, a file, a print, 転送): the editors taken, and the
    // calculation computed again when an input changed since it last computed, or in any case
    // with always. 0 when that computation failed; the calculation has said why.
    int ComputeForOutput(bool always = false);

    // The calculation's point into the point table on 確定: a point of that name moves there, a new
    // name gets the next free number (written to ptNo); the attributes and layer are the figure
    // conditions' point style, or attr where the calculation gives its own. Before anything is
    // written the user is asked once about the stored points the commit would move, whoever made
    // them; 「いいえ」 stops the commit with the table and the stored calculation as they were.
    void PutPoint(std::int32_t* ptNo, const CString& name, const double& x, const double& y,
                  const VCElmAttr* attr = nullptr);
    // PutPoint for many rows at once: the point table is indexed by name once, so a commit of
    // thousands of rows does not search the table once per row.
    struct PutRow {
        std::int32_t* ptNo;
        CString name;
        double x;
        double y;
        const VCElmAttr* attr = nullptr;
        // A height to give the point; null leaves the stored point's height as it is, or with
        // dropHeight takes it away.
        const double* height = nullptr;
        bool dropHeight = false;
    };
    void PutPoints(const std::vector<PutRow>& rows);

    // The points another command hands over (operation 0 of a command that takes them); the list
    // stays the caller's. By default nothing is taken.
    virtual void TakeHandOver(const VCZWorkData& list) {}

    // While held, a rebuild of the work figure waits; the last release rebuilds it once (a paste
    // of many rows edits every cell, and each edit would rebuild the whole figure).
    void HoldFigure() { ++m_FigureHold; }
    // What 印刷 offers (VSURVCOMP_PRINT_MENU*): both prints by default.
    void SetPrintChoice(int choice) { m_PrintChoice = choice; }
    int GetPrintChoice() const { return m_PrintChoice; }
    // The name 印刷 prints under where it is not the calculation's name.
    void SetPrintName(const CString& name) { m_PrintName = name; }
    void ReleaseFigure();

protected:
    // ---- what a calculation's dialog says
    // 計算, from what the dialog holds: 1 when the results are those of the current inputs (rows
    // it could not compute, which it names, left without values), 0 when it has none, after
    // saying why. The frame calls it for the button and before every output.
    virtual int OnCompute() = 0;
    // The computation an output runs when an input changed: that of 計算 by default; a
    // calculation of several computing buttons runs again the ones the user ran.
    virtual int OnRecompute() { return OnCompute(); }
    // The points that 確定 enters (PutPoint for each); nothing by default.
    virtual void CommitPoints() {}
    // 1 when there is something to store; by default when a grid has a typed text cell, or the
    // calculation has no grid.
    virtual int HasInput() const;
    // 1 when the user has typed or pasted into a grid since the panel opened: 取消 asks first.
    int IsTyped() const;
    // The last word before 確定 stores: 0 stops it, after the calculation has said why.
    virtual int CanCommit() { return 1; }
    // The print menu 印刷 opens (VSURVCOMP_PRINT_MENU*): a calculation without a printed figure
    // offers its report only.
    virtual int PrintMenuMode() const;
    // A pick into the active grid's current row; nothing happens by default.
    virtual void FillPickedRow(const VCmdCalcPick& pick) {}
    // The row of grid *grid nearest to the survey position, -1 for none; *grid defaults to the
    // last grid.
    virtual int NearestRow(const VPt& user, CmdCalcBaseList** grid) { return -1; }
    // The figure item of row of the active grid (the row itself by default).
    virtual int FigureItem(int row) const { return row; }
    // Each grid's setup after the window exists.
    virtual void InitGrids() {}
    // The work figure was made anew: a calculation with further figures of its own in other
    // monitor panes makes them anew here.
    virtual void UpdateMoniFigures() {}
    // Every grid keeps the height its template gives it (else the last grid takes the height down
    // to the bottom margin).
    void KeepGridHeights() { m_StretchLast = false; }
    // The panel's buttons are these in place of the six (those of its template's top row).
    template <size_t B> void SetButtons(const VCmdCalcButton (&buttons)[B])
    {
        constexpr size_t slots = VCMDCALC_BTN_SLOTS;
        static_assert(B <= slots, "more buttons than the panel has slots");
        for (size_t i = 0; i < slots; ++i) m_BtnId[i] = i < B ? buttons[i].id : 0;
    }
    // A check box of the panel's template bound to an element's switch: shown checked while the
    // switch is on, and a click turns it, then runs changed (where given). A flag byte's bit, or
    // a whole switch of 0 and 1.
    void BindCheck(int id, BYTE* flags, BYTE bit, std::function<void()> changed = nullptr);
    void BindCheck(int id, std::int32_t* on, std::function<void()> changed = nullptr);
    // The grid a made control becomes; a calculation's CreateCustomControl calls it. The grids
    // stand in grid order by place (grids of one place in the order added), whatever the order of
    // their controls in the template; without a place a grid goes after those added before it.
    template <class Grid> Grid* AddGrid(Grid* grid, int place = kVCmdCalcGridLast)
    {
        PlaceGrid(grid, place);
        return grid;
    }
    static constexpr int kVCmdCalcGridLast = INT_MAX;

    // A computing button of the calculation's own made what the panel shows follow the inputs
    // again: the stale colour goes. The outputs still compute again before they hand anything on.
    void ShowComputed();
    // 計算, or another computing button of the calculation's: the grids' editors taken, compute run
    // and, when it succeeded, the results of parts follow the inputs again (the outputs need not
    // compute them, the stale colour goes) and the columns fit their new texts. compute's result.
    int RunComputation(VCmdCalcParts parts, const std::function<int()>& compute);
    // The control id of the panel's template, when the user changes it, makes only the results of
    // parts stale (all by default).
    void SetControlParts(int id, VCmdCalcParts parts);
    // What a pick in the view makes stale: all results by default.
    virtual VCmdCalcParts PickParts() const { return kVCmdCalcAllParts; }
    // The name edit into the element's title.
    void TakeName();
    // The figure's paper extent; 0 when it has none.
    int FigureRect(VRect* rect) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnVCCDBaseCommand(UINT id) override;
    void OnUpdateVCCDBaseCommand(CCmdUI* cmdUI) override;
    BOOL OnCommand(UINT id) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter that no control took moves the focus on; Escape is dropped.
    void keyPressEvent(QKeyEvent* event) override;
    // Watches the user's input on the panel's controls.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<VSurvCompElm> m_pCalcElm;
    std::vector<QPointer<CmdCalcBaseList>> m_Grids;
    QPointer<CmdCalcBaseList> m_pActive;
    VGdbRec* m_pRec = nullptr;
    VDocMgr* m_pMan = nullptr;
    std::unique_ptr<VGdbRec> m_pFigure;
    // The figure's parts by row, for the mark that follows the cursor.
    VCalcFigMarker m_Marker;
    int m_FigureBuilds = 0;
    // The work figure's paper extent as its last build measured it.
    VRect m_FigureArea;
    bool m_FigureAreaFound = false;
    VCmdCalcCmd* m_pCmd = nullptr;
    int m_FigureHold = 0;
    bool m_FigurePending = false;
    int m_PrintChoice = 0;
    CString m_PrintName;
    bool m_StretchLast = true;
    struct Check {
        int id;
        std::function<bool()> on;
        std::function<void(bool)> set;
        std::function<void()> changed;
    };
    std::vector<Check> m_Checks;
    int m_DesignHeight = 0;
    // Nothing is computed when the panel opens: a stored calculation's results are taken again
    // from its inputs before they are handed on.
    VCmdCalcParts m_StaleParts = kVCmdCalcAllParts;
    // Nothing is shown stale when the panel opens: a stored calculation's results are those of
    // the inputs it was stored with, and what the panel sets up before it shows is no edit.
    VCmdCalcParts m_ShownParts = 0;
    bool m_Shown = false;
    // The controls that make only some parts stale, by id.
    std::vector<std::pair<int, VCmdCalcParts>> m_ControlParts;

    // The place each grid of m_Grids was added at.
    std::vector<int> m_GridPlaces;
    // While set, PutPoints gathers the rows a commit would enter and writes nothing.
    std::vector<PutRow>* m_pGather = nullptr;

    // The rows CommitPoints would enter.
    std::vector<PutRow> GatherPoints();
    // Asks about the stored points the commit would move: 1 when there are none or the user lets
    // them move.
    int AskMovedPoints();

    bool IsInput(const QObject* object) const;
    // The results of parts computed from the current inputs (ok) or not: shown so.
    void Computed(VCmdCalcParts parts, int ok);
    // What the user's change of a control of the panel makes stale.
    VCmdCalcParts PartsOf(const QWidget* control) const;
    // What an edit of grid makes stale.
    static VCmdCalcParts EditParts(const CmdCalcBaseList* grid);
    // The stale colour on or off over every result the panel and its side panes show.
    void ShowStale();
    // The grids of the panel and of the command's side panes.
    std::vector<CmdCalcBaseList*> AllGrids() const;
    // The panel's own boxes, drop-downs and check boxes mark the results stale when the user
    // changes them; the name box names the calculation and changes no result.
    void WatchEdits();
    void PlaceGrid(CmdCalcBaseList* grid, int place);

    void RepaintFigure(int found, const VRect& rect);
    // The parts of the figure whose mark changed, drawn again where they stand.
    void RepaintMarks(const std::vector<const VGdbRec*>& changed);
    void ResizeGrids();
    // Every grid's columns as wide as their titles and texts need, but those the user sized.
    void FitGridColumns();
};
