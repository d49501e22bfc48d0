/*
 * Runs the traverse panel: two grids edit one traverse element, and the buttons calculate, export,
 * print or commit it. The dialog owns the element, and the element's type id selects the control
 * template. Edits and picks in the drawing change the element, invalidate its result and rebuild a
 * temporary figure drawn over the drawing. Committing writes named points to the coordinate table
 * and then stores the element as a calculation record. The grids read the element directly, so it
 * has to outlive them.
 */
#include "TravDlg.h"

#include "VCCdb.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCElmAttr.h"
#include "VGdbTbl.h"
#include "VCadCalcGrp.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCadZahyo.h"
#include "VCanvas.h"
#include "VCmdCalcEventBase.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGdbRec.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompWork.h"
#include "VUndo.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWidget>

#include <limits>

namespace {

constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;
// Read-only and without a tab stop, because the precision is a result that ShowPrecision() writes.
constexpr DWORD kPrec = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

// The rows shared by all three templates. The last entry has no trailing comma; the comma after
// the macro name in each list supplies it.
#define TRAV_BUTTONS                                                                                   \
    {TRAVDLG_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},                                  \
        {TRAVDLG_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},                         \
        {TRAVDLG_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", kBtn},                           \
        {TRAVDLG_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", kBtn},                            \
        {TRAVDLG_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", kBtn},                          \
        {TRAVDLG_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", kBtn},                         \
    {                                                                                                  \
        TRAVDLG_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit                                \
    }

// The group flag on the first radio button opens the pair and the one on the known-point grid
// closes it, so the two directions exclude each other. Only this template has these buttons.
const VDlgItem kClosedItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    {VDLG_NOID, VDlgKind::Static, 129, 43, 31, 8, "観測方向", 0},
    {TRAVDLG_ID_CW, VDlgKind::RadioButton, 164, 42, 31, 10, "右回り", VDS_GROUP | VDS_TABSTOP},
    {TRAVDLG_ID_CCW, VDlgKind::RadioButton, 196, 42, 31, 10, "左回り", 0},
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 54, 263, 39, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 95, 263, 237, nullptr, kGrid},
};

const VDlgItem kLinkItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 54, 41, 67, 12, nullptr, kPrec},
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 54, 258, 60, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 117, 258, 215, nullptr, kGrid},
};

const VDlgItem kOpenItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 42, 266, 38, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 83, 266, 249, nullptr, kGrid},
};

#undef TRAV_BUTTONS

// Each width leaves equal margins beside the grids: here 277 - 7 - 263 = 7, the same as the left
// edge. ResizeGrids() relies on that by using the left edge as the margin on both sides.
const VDlgTemplate kClosed = VMakeDlgTemplate(277, 345, nullptr, "MS UI Gothic", 10, 0, kClosedItems);
const VDlgTemplate kLink = VMakeDlgTemplate(272, 345, nullptr, "MS UI Gothic", 10, 0, kLinkItems);
const VDlgTemplate kOpen = VMakeDlgTemplate(280, 345, nullptr, "MS UI Gothic", 10, 0, kOpenItems);

// The constructor copies exactly six entries, so a change in length has to be made there too.
// Print comes before HTML here, unlike the on-screen order.
const UINT kButtons[] = {TRAVDLG_BTN_OK,  TRAVDLG_BTN_CANCEL, TRAVDLG_BTN_CALC,
                         TRAVDLG_BTN_CSV, TRAVDLG_BTN_PRINT,  TRAVDLG_BTN_HTML};

// Gives null when the record at idx is not a VCPartsElm, so callers test the result before
// changing it.
VCPartsElm* PointRec(VCadZahyo* table, int idx)
{
    // The table indexes the page's own point records; changing one goes through its record.
    return const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(table->GetRec(idx)));
}

// The work figure is drawn over the drawing in paper coordinates: its shapes are taken through the
// calculation matrix and then belong to no matrix, so the renderer does not apply it again.
void ToPaper(VGdbRec* fig, const VCMat* mat)
{
    // Without a matrix the figure keeps both its coordinates and its matrix number.
    if (!mat) return;
    VCExMoveUPPtr(fig, &mat->GetVGMat());
    VCExSetMatNo(fig, -1);
}

} // namespace

// The dialog constructor dereferences the result, so an element type needs a row here before a
// dialog can be built on it. The layout keys are the same strings the command constructors pass.
const VTravPanelDesc* VTravFindPanelDesc(unsigned int typeId)
{
    static const VTravPanelDesc panels[] = {
        {TRAVC_ID, &kClosed, "CmdTravC1"},
        {TRAVJ_ID, &kLink, "CmdTravJ1"},
        {TRAVO_ID, &kOpen, "CmdTravO1"},
    };
    for (const VTravPanelDesc& p : panels)
        if (p.typeId == typeId) return &p;
    return nullptr;
}

// The base is initialised before the members, so elm still holds the element when its id is read;
// only afterwards does it move into m_pElm.
VTravDlg::VTravDlg(std::unique_ptr<VTravData> elm)
    : VCmdCalcDlgBase(*VTravFindPanelDesc(elm->GetID())->dlgTemplate, nullptr), m_pElm(std::move(elm))
{
    for (int i = 0; i < 6; ++i) m_BtnId[i] = kButtons[i];
}

// Left to the widget's own child cleanup, the grids would be deleted in the base destructor, after
// m_pElm had already been destroyed.
VTravDlg::~VTravDlg()
{
    // The grids read the element until they go, so they go first.
    delete m_pKnown.data();
    delete m_pObs.data();
}

QWidget* VTravDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == TRAVDLG_ID_KNOWN) {
        m_pKnown = new VTravKnownList(this, parent);
        return m_pKnown.data();
    }
    if (item.id == TRAVDLG_ID_OBS) {
        m_pObs = new VTravObsList(this, parent);
        return m_pObs.data();
    }
    return nullptr;
}

BOOL VTravDlg::OnInitDialog()
{
    VCmdCalcDlgBase::OnInitDialog();
    if (m_pObs) {
        m_pObs->InitList(this);
        m_pObs->SetCurPos(0, 1);
    }
    // Rows count from 0, so this cursor starts on the second known row, while the observation
    // cursor starts on the first. A pick in the drawing fills the known grid's current row.
    if (m_pKnown) {
        m_pKnown->InitList(this);
        m_pKnown->SetCurPos(1, 1);
    }
    ShowPrecision();
    VSetDlgItemText(this, TRAVDLG_ID_NAME, Elm().name);
    if (Desc().hasTurn) {
        // Only counter-clockwise is stored as a flag; clockwise is its absence, so a cleared flag
        // checks the clockwise button.
        const bool ccw = (Elm().flags & TRAV_FLAG_CCW) != 0;
        if (auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(TRAVDLG_ID_CW))) b->setChecked(!ccw);
        if (auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(TRAVDLG_ID_CCW))) b->setChecked(ccw);
    }
    ResizeGrids();
    return TRUE;
}

BOOL VTravDlg::DestroyWindow()
{
    // Both lists are ended before the base destroys the window, while the dialog and its element
    // still exist.
    if (m_pKnown) m_pKnown->EndBaseList();
    if (m_pObs) m_pObs->EndBaseList();
    return VCmdCalcDlgBase::DestroyWindow();
}

// Enter moves the focus to the next control instead of closing the panel; committing goes through
// the OK button's command. Escape reaches the empty OnCancel() and is accepted, so it neither
// closes the panel nor travels on to a parent widget.
void VTravDlg::OnOK() { focusNextChild(); }

void VTravDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: OnOK(); break;
    case Qt::Key_Escape: OnCancel(); break;
    default: VCmdCalcDlgBase::keyPressEvent(event); return;
    }
    event->accept();
}

void VTravDlg::OnCancel() {}

BOOL VTravDlg::OnCommand(UINT id)
{
    if (id == TRAVDLG_ID_CW) {
        OnClockwise();
        return TRUE;
    }
    if (id == TRAVDLG_ID_CCW) {
        OnCounterClockwise();
        return TRUE;
    }
    return VCmdCalcDlgBase::OnCommand(id);
}

void VTravDlg::OnUpdateVCCDBaseCommand(CCmdUI*) {}

// The name lives in the edit control until it is taken, so each action that writes it out (commit,
// CSV, print, HTML) calls this first.
void VTravDlg::TakeName() { Elm().name = VGetDlgItemText(this, TRAVDLG_ID_NAME); }

void VTravDlg::ShowPrecision()
{
    if (!Desc().hasPrecision) return;
    VSetDlgItemText(this, TRAVDLG_ID_PRECISION, VTravPrecisionText(m_pMan, Elm().precision, Elm().IsCalc()));
}

// Repaints only the observation grid, and only if Invalidate() reports a change. Callers rebuild
// the figure themselves with UpdateCalcFigure(-1).
void VTravDlg::InvalidateCalc()
{
    if (Elm().Invalidate() && m_pObs) m_pObs->viewport()->update();
}

void VTravDlg::OnVCCDBaseCommand(UINT id)
{
    switch (id) {
    case TRAVDLG_BTN_OK: OnCommit(); break;
    case TRAVDLG_BTN_CANCEL:
        // Leaves the command without storing anything; OnCommit() ends with the same call once the
        // record is saved.
        if (m_pMan && m_pMan->GetView()) m_pMan->GetView()->CmdQuit(-1);
        break;
    case TRAVDLG_BTN_CALC: OnCompute(); break;
    case TRAVDLG_BTN_CSV:
        TakeName();
        Elm().OutputCSVDialog(CString(), 1);
        break;
    case TRAVDLG_BTN_PRINT: {
        TakeName();
        CWnd button(GetDlgItem(TRAVDLG_BTN_PRINT));
        VSurvCompElmPrint(m_pMan, m_pRec, &Elm(), Elm().GetCalcName(), Elm().name, VSURVCOMP_PRINT_MENU, &button);
        break;
    }
    case TRAVDLG_BTN_HTML:
        TakeName();
        Elm().OutputHtmlDialog(CString(), 1);
        break;
    default: break;
    }
}

void VTravDlg::OnCompute()
{
    VTravData& e = Elm();
    e.flags &= static_cast<BYTE>(~TRAV_FLAG_CALC);
    // In a closed or connecting traverse, a last row without the input mark loses its calculated
    // mark too, so ReCalc() does not meet it as already calculated from an earlier run.
    if (Desc().kind != VTRAV_KIND_OPEN && e.GetNum() > 0) {
        TravObsRec* last = e.Rec(e.GetNum() - 1);
        if (!(last->flags & TRAVOBS_INPUT)) last->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    }
    const int status = e.ReCalc();
    // VTRAV_NONE is passed over silently like success; other statuses show a warning. The grid,
    // figure and precision below are refreshed whatever the status, so the panel follows the
    // element after a failed run as well.
    if (status != VTRAV_OK && status != VTRAV_NONE) e.CalcMessageBox(VTravStatusText(status), MB_OK | MB_ICONWARNING);
    if (m_pObs) m_pObs->viewport()->update();
    UpdateCalcFigure(-1);
    ShowPrecision();
}

// Order matters: find the block to save in, open an undo step, write the points, store the record,
// close the step, then repaint and quit. Without a block it warns and returns with the panel still
// open. A null manager also ends there, which is why m_pMan is used unchecked further down.
void VTravDlg::OnCommit()
{
    TakeName();
    VTravData& e = Elm();
    VCCdb* cdb = m_pMan ? m_pMan->GetCdb(-1) : nullptr;
    VCGrp* grp = cdb ? VCadGetCalcGrp(cdb) : nullptr;
    VCBlk* blk = grp ? VCadGetCalcBlk(grp) : nullptr;
    if (!blk) {
        e.CalcMessageBox("この図面には計算データの保存先（計算グループ）がありません。確定できません。",
                         MB_OK | MB_ICONWARNING);
        return;
    }
    VUndo* undo = blk->GetUndo();
    // A step is opened only if none is running, and job remembers that, so End() below never
    // closes a step that someone else began.
    const bool job = undo && !undo->IsBegin();
    if (job) undo->Begin(e.GetCalcName());

    VCadZahyo* table = e.GetZahyo();
    // An uncalculated traverse skips the points but is still stored, so unfinished work can be
    // saved.
    if (e.IsCalc() && table) {
        VCElmAttr attr;
        int layer = 0;
        if (const VCmdCalcPrintElmJkn* jkn = m_pMan->GetCalcPrintElmJkn(e.GetID())) {
            attr = jkn->plot.attr;
            layer = jkn->plot.layer;
        }
        VCmdCalcGetVCElmAttr(nullptr, &attr, 1);
        // Points are matched by name. A name already in the table moves that point instead of
        // adding another; a new name gets the next number, so with a last number of 12 it becomes
        // 13. The point is created and named first, then takes position, attributes and layer in
        // the shared call at the end.
        auto put = [&](std::int32_t* ptNo, const CString& name, double x, double y) {
            int idx = table->NameToIdx(name);
            if (idx < 0) {
                *ptNo = static_cast<std::int32_t>(table->GetLastPtNo() + 1);
                if (m_pObs) m_pObs->CreatePtNo(*ptNo);
                idx = table->PtNoToIdx(static_cast<unsigned int>(*ptNo));
                if (VCPartsElm* made = idx >= 0 ? PointRec(table, idx) : nullptr)
                    VCadChgZahyo(made, nullptr, &name, nullptr, nullptr, nullptr, nullptr);
            }
            // If creation failed, idx is still negative, and this point is skipped while the
            // others go on.
            VCPartsElm* point = idx >= 0 ? PointRec(table, idx) : nullptr;
            if (!point) return;
            const VPt pos{x, y};
            VCadChgZahyo(point, nullptr, nullptr, &pos, nullptr, &attr, &layer);
        };
        const VTravDesc& d = Desc();
        for (int k = 0; k < d.knownNum; ++k) {
            TravPtRec& p = e.known[k];
            // A station is written on its name alone; other known points need both coordinates.
            // One with only TRAVPT_X set, for example, is left out.
            const bool both = (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y);
            if ((d.known[k].role == VTRAV_ROLE_STATION || both) && !p.name.IsEmpty()) put(&p.ptNo, p.name, p.x, p.y);
        }
        for (int i = 0; i < e.GetNum(); ++i) {
            TravObsRec* r = e.Rec(i);
            if ((r->flags & TRAVOBS_CALC) && !r->name.IsEmpty()) put(&r->ptNo, r->name, r->x, r->y);
        }
    }

    const VGdbAttr* attrTbl = m_pMan->GetAttr(-1);
    VCanvas* view = m_pMan->GetView();
    const VMatrix* pc = view ? &view->PCMat() : nullptr;
    VRect area;
    int found = 0;
    // The old extent is measured before the store changes the record. It is later joined with the
    // new extent, so the repaint also covers places the drawing has left.
    if (m_pRec) found = VCadDocGetRect(m_pRec, &area, attrTbl, pc);
    VGdbRec* rec = e.StoreCalcWork(m_pRec);
    // The step is closed before the result is tested, so the failure path does not leave it open.
    if (job) undo->End();
    if (!rec) {
        e.CalcMessageBox("計算データを保存できませんでした。", MB_OK | MB_ICONWARNING);
        return;
    }
    // First save of a new traverse: the list is rebuilt, the record selected and remembered, so
    // that another commit passes this record to StoreCalcWork() instead of null.
    if (!m_pRec) {
        m_pMan->ResetCalcWorkList();
        m_pMan->SetSelCalcWork(rec);
        m_pRec = rec;
    }
    VRect now;
    if (VCadDocGetRect(rec, &now, attrTbl, pc)) {
        area = found ? (area | now) : now;
        found = 1;
    }
    if (found) m_pMan->InvalidateEdit(area);
    if (view) {
        VCadDocSetDispArea(view, m_pMan->GetCadPage(-1));
        view->CmdQuit(-1);
    }
}

void VTravDlg::SetTurn(bool ccw)
{
    VTravData& e = Elm();
    const bool was = (e.flags & TRAV_FLAG_CCW) != 0;
    // Choosing the direction already set must not discard a valid result, so nothing is
    // invalidated.
    if (was == ccw) return;
    if (ccw)
        e.flags |= TRAV_FLAG_CCW;
    else
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW);
    InvalidateCalc();
    UpdateCalcFigure(-1);
}

void VTravDlg::OnClockwise() { SetTurn(false); }
void VTravDlg::OnCounterClockwise() { SetTurn(true); }

// Shared end of both pick methods, called once the row holds its new point. Directions are derived
// before the redraw so that it shows them. The cursor then moves to the next row to pick, in the
// same column or column 1 if there is none, ready for another click.
void VTravDlg::FillPickedRow(int row)
{
    if (!m_pKnown) return;
    m_pKnown->DeriveDirections(row);
    m_pKnown->ReDraw(row, -1);
    m_pKnown->setFocus();
    const int column = m_pKnown->GetCurCol() >= 0 ? m_pKnown->GetCurCol() : 1;
    m_pKnown->SetCurPos(m_pKnown->NextPickRow(row), column);
    InvalidateCalc();
    UpdateCalcFigure(-1);
}

void VTravDlg::SetRowFromClick(const VPt& user)
{
    // m_Active is 1 while the known-point grid is the active one; picks are ignored otherwise.
    // With no current row the pick goes to row 0.
    if (m_Active != 1 || !m_pKnown) return;
    const int row = m_pKnown->GetCurRec() >= 0 ? m_pKnown->GetCurRec() : 0;
    if (row >= Desc().knownNum) return;
    TravPtRec& p = Elm().known[row];
    p.x = user.x;
    p.y = user.y;
    p.flags |= TRAVPT_X | TRAVPT_Y;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = m_pMan ? m_pMan->GetLBDInfo() : nullptr;
    if (lbd && lbd->found) {
        p.ptNo = lbd->ptNo;
        p.name = lbd->name;
    } else {
        // A free position belongs to no registered point, so the number and name of the row's
        // former point are cleared rather than left beside the new coordinates.
        p.ptNo = 0;
        p.name.Empty();
    }
    FillPickedRow(row);
}

// Takes a registered point rather than the clicked position: number, name and coordinates all come
// from the table. If no point is found, the row stays as it was.
void VTravDlg::SetRowFromZahyo(const VPt& paper, const VPt&)
{
    if (m_Active != 1 || !m_pKnown) return;
    VCadZahyo* table = Elm().GetZahyo();
    if (!table) return;
    const int row = m_pKnown->GetCurRec() >= 0 ? m_pKnown->GetCurRec() : 0;
    if (row >= Desc().knownNum) return;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = m_pMan ? m_pMan->GetLBDInfo() : nullptr;
    int idx = -1;
    // A point already identified by the click is looked up by its number; otherwise the table is
    // searched around the paper position.
    if (lbd && lbd->found) {
        idx = table->PtNoToIdx(static_cast<unsigned int>(lbd->ptNo));
    } else {
        double dist = 0.0;
        idx = table->Srch(paper, &dist);
    }
    const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr;
    if (!pt) return;
    TravPtRec& p = Elm().known[row];
    p.ptNo = static_cast<std::int32_t>(table->GetPtNo(idx));
    const CString* name = table->GetName(idx);
    p.name = name ? *name : CString();
    p.x = pt->pt.x;
    p.y = pt->pt.y;
    p.flags |= TRAVPT_X | TRAVPT_Y;
    FillPickedRow(row);
}

// Moves the observation cursor to the calculated point closest to the click, with no distance
// limit. Uncalculated rows have no usable position and are skipped. The comparison is strict, so
// ties keep the earlier row: distances 5, 3, 3 select row 1. With nothing calculated, neither
// focus nor cursor changes.
void VTravDlg::SelectNearestRow(const VPt& user)
{
    if (!m_pObs) return;
    int best = -1;
    double bestDist = std::numeric_limits<double>::infinity();
    for (int i = 0; i < Elm().GetNum(); ++i) {
        const TravObsRec* r = Elm().Rec(i);
        if (!(r->flags & TRAVOBS_CALC)) continue;
        const double dist = VGGetDist(VPt{r->x, r->y}, user);
        if (dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    if (best < 0) return;
    const int column = m_pObs->GetCurCol() >= 0 ? m_pObs->GetCurCol() : 1;
    m_pObs->setFocus();
    m_pObs->SetCurPos(best, column);
}

// Returns 0 and leaves rect untouched when there is no figure or manager, so callers use the
// rectangle only on a nonzero result.
int VTravDlg::FigureRect(VRect* rect) const
{
    if (!m_pFigure || !m_pMan) return 0;
    return VCadDocGetRect(m_pFigure.get(), rect, m_pMan->GetAttr(-1), nullptr);
}

void VTravDlg::RepaintFigure(int found, const VRect& rect)
{
    if (!found || !m_pMan) return;
    m_pMan->InvalidateEdit(rect);
    if (m_pCmd) m_pCmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD4);
}

// Row -1 rebuilds the whole figure from the element; another value only moves the highlight to
// that row. Changes to coordinates or direction therefore need -1.
void VTravDlg::UpdateCalcFigure(int row)
{
    VTravData& e = Elm();
    VRect area;
    int found = 0;
    if (row == -1) {
        const VCMat* mat = e.GetMat();
        if (m_pFigure) {
            // The extent is taken before the shapes are replaced and joined with the new one,
            // otherwise remains of the old figure would stay on screen.
            found = FigureRect(&area);
            m_pFigure->InitRect(1);
            e.SetVGdbRecCalcVShape(m_pFigure.get());
            // The refilled shapes are in calculation coordinates again, so the conversion has to
            // follow each refill, just as it follows the first creation.
            ToPaper(m_pFigure.get(), mat);
            VRect now;
            if (FigureRect(&now)) {
                area = found ? (area | now) : now;
                found = 1;
            }
        } else {
            m_pFigure.reset(e.CreateVGdbRec());
            if (!m_pFigure) return;
            ToPaper(m_pFigure.get(), mat);
            found = FigureRect(&area);
        }
        const int cur = m_pObs ? m_pObs->GetCurRec() : -1;
        // The rebuilt shapes need their highlight set again, here from the observation grid's
        // current row.
        e.SetVGdbRecSelFlag(m_pFigure.get(), cur, 1);
    } else {
        found = FigureRect(&area);
        // Known rows are offset by TRAVDLG_KNOWN_ITEM to keep them apart from observation rows:
        // known row 2 is item TRAVDLG_KNOWN_ITEM + 2, observation row 2 is item 2.
        if (m_pFigure) e.SetVGdbRecSelFlag(m_pFigure.get(), m_Active == 1 ? TRAVDLG_KNOWN_ITEM + row : row, 1);
    }
    RepaintFigure(found, area);
}

// Returns 1 for a command it recognises, even if there was nothing to act on, and 0 for others.
// Deleting and inserting apply only to observations, since the number of known rows is fixed by
// the traverse type.
int VTravDlg::OnListCommand(UINT id)
{
    switch (id) {
    case 33024:
        if (m_Active == 0 && m_pObs) m_pObs->DeleteRec();
        return 1;
    case 33025:
        if (m_Active == 0 && m_pObs) m_pObs->InsertRec(1);
        return 1;
    case 57634:
    case 57635:
    case 57637: {
        VEditList* grid = m_Active == 1 ? static_cast<VEditList*>(m_pKnown.data()) : m_pObs.data();
        if (!grid) return 1;
        if (id == 57634) grid->Copy();
        if (id == 57635) grid->Cut();
        if (id == 57637) grid->Paste();
        return 1;
    }
    default: return 0;
    }
}

void VTravDlg::resizeEvent(QResizeEvent* event)
{
    VCmdCalcDlgBase::resizeEvent(event);
    ResizeGrids();
}

void VTravDlg::ResizeGrids()
{
    // A resize can arrive before the grids exist.
    if (!m_pObs || !m_pKnown) return;
    const QRect k = m_pKnown->geometry();
    const int margin = k.left();
    m_pKnown->setGeometry(k.left(), k.top(), std::max(0, width() - 2 * margin), k.height());
    const QRect o = m_pObs->geometry();
    // The known grid keeps its height and this one takes the rest. With a left edge of 10, a top
    // of 120 and a 300 by 400 panel, it becomes 280 wide and 270 high. The clamp to 0 keeps a very
    // small panel from giving negative sizes.
    m_pObs->setGeometry(o.left(), o.top(), std::max(0, width() - 2 * margin), std::max(0, height() - o.top() - margin));
}

// Each dialog starts with a fresh element of its own type, and that type alone decides which
// template the base constructor loads.
CmdTravCDlg::CmdTravCDlg() : VTravDlg(std::make_unique<TravCData>()) {}
CmdTravJDlg::CmdTravJDlg() : VTravDlg(std::make_unique<TravJData>()) {}
CmdTravODlg::CmdTravODlg() : VTravDlg(std::make_unique<TravOData>()) {}
