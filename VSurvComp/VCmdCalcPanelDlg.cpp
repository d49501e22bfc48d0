#include "VCmdCalcPanelDlg.h"

#include "CmdCalcBaseList.h"
#include "VCCdb.h"
#include "VCElmAttr.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadDocRect.h"
#include "VCadZahyo.h"
#include "VCalcFigMarker.h"
#include "VCalcGrid.h"
#include "VCanvas.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdCalcRedrawArea.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompElm.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompWork.h"
#include "VUndoJob.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <string>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

VCPartsElm* PointRec(VCadZahyo* table, int idx)
{
    // The table indexes the page's own point records; changing one goes through its record.
    return const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(table->GetRec(idx)));
}

// The work figure is drawn over the drawing in paper coordinates: its shapes are taken through the
// calculation matrix and then belong to no matrix, so the renderer does not apply it again.
void ToPaper(VGdbRec* fig, const VCMat* mat)
{
    if (!mat) return;
    VCExMoveUPPtr(fig, &mat->GetVGMat());
    VCExSetMatNo(fig, -1);
}

} // namespace

VCmdCalcPanelDlg::VCmdCalcPanelDlg(const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm)
    : VCmdCalcDlgBase(t, nullptr), m_pCalcElm(std::move(elm))
{
    SetButtons(kVCmdCalcButtons);
}

VCmdCalcPanelDlg::~VCmdCalcPanelDlg()
{
    // The grids read the element until they go, so they go first.
    for (QPointer<CmdCalcBaseList>& g : m_Grids) delete g.data();
}

// Until a grid takes the focus, the first in grid order is the active one.
void VCmdCalcPanelDlg::PlaceGrid(CmdCalcBaseList* grid, int place)
{
    const bool firstActive = !m_pActive || (!m_Grids.empty() && m_pActive == m_Grids.front());
    const auto at = std::upper_bound(m_GridPlaces.begin(), m_GridPlaces.end(), place) - m_GridPlaces.begin();
    m_GridPlaces.insert(m_GridPlaces.begin() + at, place);
    m_Grids.emplace(m_Grids.begin() + at, grid);
    if (firstActive) m_pActive = m_Grids.front();
}

CmdCalcBaseList* VCmdCalcPanelDlg::GetGrid(int i) const
{
    return i >= 0 && i < GetGridNum() ? m_Grids[static_cast<size_t>(i)].data() : nullptr;
}

double VCmdCalcPanelDlg::ReadNum(const CString& text, VCmdCalcNum kind) const
{
    return VCmdCalcReadNum(m_pMan, text, kind);
}

CmdCalcBaseList* VCmdCalcPanelDlg::GetActiveGrid() const { return m_pActive.data(); }

// A side pane's grid reads the panel's element but keeps its rows to itself: the panel's row and
// clipboard commands stay with the panel's own grid that had them.
void VCmdCalcPanelDlg::SetActiveGrid(CmdCalcBaseList* grid)
{
    if (std::find(m_Grids.begin(), m_Grids.end(), grid) != m_Grids.end()) m_pActive = grid;
}

BOOL VCmdCalcPanelDlg::OnInitDialog()
{
    VCmdCalcDlgBase::OnInitDialog();
    // The template's size is what the panel opens with and the least it takes: in a larger pane it
    // takes the pane's size and the grids follow, in a smaller one the pane scrolls over it.
    m_DesignHeight = height();
    setMinimumSize(width(), height());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    InitGrids();
    for (const Check& c : m_Checks) SetButtonChecked(c.id, c.on());
    if (const CString* title = CalcElm().CalcTitle()) VSetDlgItemText(this, VCMDCALC_ID_NAME, *title);
    FitGridColumns();
    ResizeGrids();
    WatchEdits();
    return TRUE;
}

void VCmdCalcPanelDlg::WatchEdits()
{
    const QWidget* name = GetDlgItem(VCMDCALC_ID_NAME);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit == name || edit->isReadOnly()) continue;
        // A drop-down's own edit is watched through the drop-down.
        if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
        connect(edit, &QLineEdit::textEdited, this, [this, p = PartsOf(edit)] { MarkStale(p); });
    }
    for (QComboBox* box : findChildren<QComboBox*>()) {
        const VCmdCalcParts p = PartsOf(box);
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, p] { MarkStale(p); });
        if (QLineEdit* edit = box->lineEdit()) connect(edit, &QLineEdit::textEdited, this, [this, p] { MarkStale(p); });
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, [this, p = PartsOf(button)] { MarkStale(p); });
}

void VCmdCalcPanelDlg::SetControlParts(int id, VCmdCalcParts parts) { m_ControlParts.emplace_back(id, parts); }

VCmdCalcParts VCmdCalcPanelDlg::PartsOf(const QWidget* control) const
{
    for (const auto& c : m_ControlParts)
        if (GetDlgItem(c.first) == control) return c.second;
    return kVCmdCalcAllParts;
}

VCmdCalcParts VCmdCalcPanelDlg::EditParts(const CmdCalcBaseList* grid)
{
    const auto* g = dynamic_cast<const VCalcGrid*>(grid);
    return g ? g->EditParts() : kVCmdCalcAllParts;
}

void VCmdCalcPanelDlg::MarkStale(VCmdCalcParts parts)
{
    m_StaleParts |= parts;
    if (!m_Shown || (m_ShownParts | parts) == m_ShownParts) return;
    m_ShownParts |= parts;
    ShowStale();
}

void VCmdCalcPanelDlg::Computed(VCmdCalcParts parts, int ok)
{
    // A computation that failed holds no result: the outputs try it again, and say why.
    if (!ok) {
        m_StaleParts |= parts;
        return;
    }
    m_StaleParts &= ~parts;
    if (!(m_ShownParts & parts)) return;
    m_ShownParts &= ~parts;
    ShowStale();
}

int VCmdCalcPanelDlg::RunComputation(VCmdCalcParts parts, const std::function<int()>& compute)
{
    TakeEditors();
    const int ok = compute();
    Computed(parts, ok);
    FitGridColumns();
    return ok;
}

std::vector<CmdCalcBaseList*> VCmdCalcPanelDlg::AllGrids() const
{
    std::vector<const QWidget*> places{this};
    if (m_pMan)
        for (int pane = VDOCMGR_PANEL_CMD1; pane <= VDOCMGR_PANEL_CMD3; ++pane)
            if (auto* w = dynamic_cast<QWidget*>(m_pMan->GetPanel(pane)); w && w != this) places.push_back(w);
    std::vector<CmdCalcBaseList*> grids;
    for (const QWidget* place : places)
        for (CmdCalcBaseList* grid : place->findChildren<CmdCalcBaseList*>()) grids.push_back(grid);
    return grids;
}

void VCmdCalcPanelDlg::ShowComputed()
{
    if (!m_ShownParts) return;
    m_ShownParts = 0;
    ShowStale();
}

void VCmdCalcPanelDlg::ShowStale()
{
    for (CmdCalcBaseList* grid : AllGrids()) grid->viewport()->update();
    // The boxes take the grids' stale colour, so that a result reads stale the same way anywhere.
    const COLORREF c = GetCCBListFontCol(0);
    const QColor red(GetRValue(c), GetGValue(c), GetBValue(c));
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (!box->isReadOnly()) continue;
        QPalette p = box->palette();
        const QColor text = ShowsStale() ? red : palette().color(QPalette::Text);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::Text, text);
        box->setPalette(p);
    }
}

void VCmdCalcPanelDlg::BindCheck(int id, BYTE* flags, BYTE bit, std::function<void()> changed)
{
    m_Checks.push_back({id, [flags, bit] { return (*flags & bit) != 0; },
                        [flags, bit](bool on) { *flags = static_cast<BYTE>(on ? (*flags | bit) : (*flags & ~bit)); },
                        std::move(changed)});
}

void VCmdCalcPanelDlg::BindCheck(int id, std::int32_t* on, std::function<void()> changed)
{
    m_Checks.push_back(
        {id, [on] { return *on != 0; }, [on](bool checked) { *on = checked ? 1 : 0; }, std::move(changed)});
}

BOOL VCmdCalcPanelDlg::OnCommand(UINT id)
{
    for (const Check& c : m_Checks) {
        if (static_cast<int>(id) != c.id) continue;
        c.set(IsButtonChecked(c.id));
        if (c.changed) c.changed();
        return TRUE;
    }
    return VCmdCalcDlgBase::OnCommand(id);
}

BOOL VCmdCalcPanelDlg::DestroyWindow()
{
    for (QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g) g->EndBaseList();
    return VCmdCalcDlgBase::DestroyWindow();
}

void VCmdCalcPanelDlg::OnOK() { focusNextChild(); }
void VCmdCalcPanelDlg::OnCancel() {}
void VCmdCalcPanelDlg::OnUpdateVCCDBaseCommand(CCmdUI*) {}

void VCmdCalcPanelDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: OnOK(); break;
    case Qt::Key_Escape: OnCancel(); break;
    default: VCmdCalcDlgBase::keyPressEvent(event); return;
    }
    event->accept();
}

void VCmdCalcPanelDlg::TakeName()
{
    if (CString* title = CalcElm().CalcTitle()) *title = VGetDlgItemText(this, VCMDCALC_ID_NAME);
}

// Whether object is one of the controls of the panel or of the command's side panes (a
// drop-down's list included) other than the panel's output buttons.
bool VCmdCalcPanelDlg::IsInput(const QObject* object) const
{
    const QWidget* buttons[std::size(kVCmdCalcButtons)];
    for (size_t i = 0; i < std::size(kVCmdCalcButtons); ++i)
        buttons[i] = GetDlgItem(static_cast<int>(kVCmdCalcButtons[i].id));
    const QObject* panes[VDOCMGR_PANEL_CMD3 - VDOCMGR_PANEL_CMD1 + 1] = {};
    if (m_pMan)
        for (int pane = VDOCMGR_PANEL_CMD1; pane <= VDOCMGR_PANEL_CMD3; ++pane)
            panes[pane - VDOCMGR_PANEL_CMD1] = dynamic_cast<QWidget*>(m_pMan->GetPanel(pane));
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == this) return true;
        if (std::find(std::begin(buttons), std::end(buttons), o) != std::end(buttons)) return false;
        if (std::find(std::begin(panes), std::end(panes), o) != std::end(panes)) return true;
    }
    return false;
}

// The dialog sees every event of the application (its key handling needs that); those of the
// user's input on the panel's own controls make the results stale.
bool VCmdCalcPanelDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
        // Over-marking costs one computation more; missing an edit would hand on old results. A key
        // or click that changes nothing does not show the results stale: the edits do that.
        if (m_StaleParts != kVCmdCalcAllParts && IsInput(watched)) m_StaleParts = kVCmdCalcAllParts;
        break;
    default: break;
    }
    return VCmdCalcDlgBase::eventFilter(watched, event);
}

void VCmdCalcPanelDlg::TakeEditors()
{
    // An editor's text that went in showed what it made stale; one refused may still be typed in.
    for (QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g && g->TakeEditor()) m_StaleParts = kVCmdCalcAllParts;
}

int VCmdCalcPanelDlg::ComputeForOutput(bool always)
{
    TakeEditors();
    if (!IsStale() && !always) return 1;
    const int ok = OnRecompute();
    Computed(kVCmdCalcAllParts, ok);
    return ok;
}

void VCmdCalcPanelDlg::OnVCCDBaseCommand(UINT id)
{
    VSurvCompElm& e = CalcElm();
    switch (id) {
    case VCMDCALC_BTN_OK: OnCommit(); break;
    case VCMDCALC_BTN_CANCEL:
        // Rows the user typed are thrown away only when the user says so.
        if (IsTyped() && e.CalcMessageBox("入力したデータは保存されません。取消してよろしいですか。",
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            break;
        if (m_pMan && m_pMan->GetView()) m_pMan->GetView()->CmdQuit(-1);
        break;
    case VCMDCALC_BTN_CALC: RunComputation(kVCmdCalcAllParts, [this] { return OnCompute(); }); break;
    case VCMDCALC_BTN_CSV:
        TakeName();
        if (ComputeForOutput()) e.OutputCSVDialog(CString(), 1);
        break;
    case VCMDCALC_BTN_PRINT: {
        TakeName();
        if (!ComputeForOutput()) break;
        const CString* title = e.CalcTitle();
        CWnd button(GetDlgItem(VCMDCALC_BTN_PRINT));
        const CString name = m_PrintName.IsEmpty() ? e.GetCalcName() : m_PrintName;
        VSurvCompElmPrint(m_pMan, m_pRec, &e, name, title ? *title : CString(), PrintMenuMode(), &button);
        break;
    }
    case VCMDCALC_BTN_HTML:
        TakeName();
        if (ComputeForOutput()) e.OutputHtmlDialog(CString(), 1);
        break;
    default: break;
    }
}

void VCmdCalcPanelDlg::PutPoint(std::int32_t* ptNo, const CString& name, const double& x, const double& y,
                                const VCElmAttr* given)
{
    PutPoints({PutRow{ptNo, name, x, y, given}});
}

void VCmdCalcPanelDlg::PutPoints(const std::vector<PutRow>& rows)
{
    if (m_pGather) {
        m_pGather->insert(m_pGather->end(), rows.begin(), rows.end());
        return;
    }
    VSurvCompElm& e = CalcElm();
    VCadZahyo* table = e.GetZahyo();
    if (!table || !m_pMan || rows.empty()) return;
    VCElmAttr attr;
    int layer = 0;
    VCmdCalcPointStyle(m_pMan, e.GetID(), &attr, &layer);
    CmdCalcBaseList* grid = GetGrid(GetGridNum() - 1);
    for (const PutRow& row : rows) {
        if (row.name.IsEmpty()) continue;
        int idx = table->NameToIdx(row.name);
        if (idx < 0) {
            *row.ptNo = static_cast<std::int32_t>(table->GetLastPtNo() + 1);
            if (grid) grid->CreatePtNo(*row.ptNo);
            idx = table->PtNoToIdx(static_cast<unsigned int>(*row.ptNo));
            if (idx < 0 || !PointRec(table, idx)) continue;
            // Named through the table, which keeps its name index for the next row's look-up.
            table->ChgName(idx, row.name);
        }
        VCPartsElm* point = PointRec(table, idx);
        if (!point) continue;
        const VPt pos{row.x, row.y};
        VCElmAttr own = row.attr ? *row.attr : attr;
        VCadChgZahyo(point, nullptr, nullptr, &pos, row.height, &own, &layer);
        if (!row.height && row.dropHeight && VCDataIsH(point, -1)) VCDataDelH(point, -1);
    }
}

std::vector<VCmdCalcPanelDlg::PutRow> VCmdCalcPanelDlg::GatherPoints()
{
    std::vector<PutRow> rows;
    m_pGather = &rows;
    CommitPoints();
    m_pGather = nullptr;
    return rows;
}

namespace {

// Positions equal to well below any survey's precision: a point written back where it stands.
bool SamePlace(const VPt& a, const VPt& b) { return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6; }

} // namespace

// One question for all of them: an edited traverse moves every station after the edit, and a
// question per point would only teach the user to answer yes.
int VCmdCalcPanelDlg::AskMovedPoints()
{
    VCadZahyo* table = CalcElm().GetZahyo();
    if (!table) return 1;
    constexpr int kNamed = 10;
    const std::vector<CmdCalcBaseList*> grids = AllGrids();
    // A name the user already let a grid take, knowing another point bore it, is not asked again.
    const auto agreed = [&grids](const CString& name) {
        return std::any_of(grids.begin(), grids.end(),
                           [&name](const CmdCalcBaseList* g) { return g->IsAgreedPtName(name); });
    };
    std::vector<std::string> moved;
    for (const PutRow& row : GatherPoints()) {
        if (row.name.IsEmpty() || agreed(row.name)) continue;
        const int idx = table->NameToIdx(row.name);
        const VPoint* stored = idx >= 0 ? table->GetPt(idx) : nullptr;
        if (!stored || SamePlace(stored->pt, VPt{row.x, row.y})) continue;
        if (std::find(moved.begin(), moved.end(), row.name.str()) == moved.end()) moved.push_back(row.name.str());
    }
    if (moved.empty()) return 1;
    CString names;
    for (size_t i = 0; i < moved.size() && i < static_cast<size_t>(kNamed); ++i)
        names += CString(i ? "、" : "") + CString(moved[i].c_str());
    if (moved.size() > static_cast<size_t>(kNamed)) {
        CString more;
        more.Format(" ほか%d点", static_cast<int>(moved.size()) - kNamed);
        names += more;
    }
    CString text;
    text.Format("点名( %s )はすでに存在しています。よろしいですか。", names.GetString());
    return VMessageBox(this, text, "同一点名確認", MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) == IDYES ? 1 : 0;
}

int VCmdCalcPanelDlg::OnCommit(bool computed)
{
    TakeName();
    VSurvCompElm& e = CalcElm();
    VCCdb* cdb = m_pMan ? m_pMan->GetCdb(-1) : nullptr;
    VCGrp* grp = cdb ? VCadGetCalcGrp(cdb) : nullptr;
    VCBlk* blk = grp ? VCadGetCalcBlk(grp) : nullptr;
    if (!blk) {
        e.CalcMessageBox("この図面には計算データの保存先（計算グループ）がありません。確定できません。",
                         MB_OK | MB_ICONWARNING);
        return 0;
    }
    TakeEditors();
    if (!HasInput()) {
        e.CalcMessageBox("入力されたデータがありません。確定するものがないため、保存しません。",
                         MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // What is stored is computed from what the panel shows, whatever a calculation's own flags say.
    if (!(computed && !IsStale()) && !ComputeForOutput(true)) return 0;
    if (!CanCommit()) return 0;
    if (!AskMovedPoints()) return 0;
    // The points and the stored calculation are one step of the history.
    VUndoJob job(blk->GetUndo(), e.GetCalcName());
    CommitPoints();

    VCanvas* view = m_pMan->GetView();
    VCmdCalcRedrawArea area(m_pMan, view ? &view->PCMat() : nullptr);
    area.Add(m_pRec);
    VGdbRec* rec = e.StoreCalcWork(m_pRec);
    job.End();
    if (!rec) {
        e.CalcMessageBox("計算データを保存できませんでした。", MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!m_pRec) {
        m_pMan->ResetCalcWorkList();
        m_pMan->SetSelCalcWork(rec);
        m_pRec = rec;
    }
    area.Add(rec);
    area.Redraw();
    if (view) {
        VCadDocSetDispArea(view, m_pMan->GetCadPage(-1));
        view->CmdQuit(-1);
    }
    return 1;
}

int VCmdCalcPanelDlg::IsTyped() const
{
    for (const QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g && g->IsTyped()) return 1;
    return 0;
}

int VCmdCalcPanelDlg::PrintMenuMode() const { return m_PrintChoice; }

int VCmdCalcPanelDlg::HasInput() const
{
    if (m_Grids.empty()) return 1;
    for (const QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g && g->HasTypedCell()) return 1;
    return 0;
}

void VCmdCalcPanelDlg::SetRowFromClick(const VPt& user)
{
    VCmdCalcPick pick;
    pick.pos = user;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = m_pMan ? m_pMan->GetLBDInfo() : nullptr;
    if (lbd && lbd->found) {
        pick.ptNo = lbd->ptNo;
        pick.name = lbd->name;
    }
    FillPickedRow(pick);
    MarkStale(PickParts());
}

void VCmdCalcPanelDlg::SetRowFromZahyo(const VPt& paper, const VPt&)
{
    VCadZahyo* table = CalcElm().GetZahyo();
    if (!table) return;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = m_pMan ? m_pMan->GetLBDInfo() : nullptr;
    int idx = -1;
    if (lbd && lbd->found) {
        idx = table->PtNoToIdx(static_cast<unsigned int>(lbd->ptNo));
    } else {
        double dist = 0.0;
        idx = table->Srch(paper, &dist);
    }
    const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr;
    if (!pt) return;
    VCmdCalcPick pick;
    pick.ptNo = static_cast<std::int32_t>(table->GetPtNo(idx));
    pick.name = table->GetName(idx);
    pick.pos = pt->pt;
    pick.stored = true;
    FillPickedRow(pick);
    MarkStale(PickParts());
}

void VCmdCalcPanelDlg::SelectNearestRow(const VPt& user)
{
    CmdCalcBaseList* grid = GetGrid(GetGridNum() - 1);
    const int row = NearestRow(user, &grid);
    if (row < 0 || !grid) return;
    const int column = grid->GetCurCol() >= 0 ? grid->GetCurCol() : 1;
    grid->setFocus();
    grid->SetCurPos(row, column);
}

int VCmdCalcPanelDlg::FigureRect(VRect* rect) const
{
    if (!m_pFigure || !m_pMan) return 0;
    return VCadDocGetRect(m_pFigure.get(), rect, m_pMan->GetAttr(-1), nullptr);
}

void VCmdCalcPanelDlg::RepaintFigure(int found, const VRect& rect)
{
    if (!found || !m_pMan) return;
    m_pMan->InvalidateEdit(rect);
    if (m_pCmd) m_pCmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD4);
}

void VCmdCalcPanelDlg::ReleaseFigure()
{
    if (m_FigureHold > 0) --m_FigureHold;
    if (m_FigureHold == 0 && m_FigurePending) {
        m_FigurePending = false;
        UpdateCalcFigure(-1);
    }
}

void VCmdCalcPanelDlg::UpdateCalcFigure(int row)
{
    if (m_FigureHold > 0 && row == -1) {
        m_FigurePending = true;
        return;
    }
    VSurvCompElm& e = CalcElm();
    VRect area;
    int found = 0;
    if (row == -1) {
        const VCMat* mat = e.GetMat();
        if (m_pFigure) {
            // The figure's extent as its last build measured it: only its marks changed since,
            // and measuring the texts of a hundred thousand parts again is a good part of a fill.
            found = m_FigureAreaFound ? 1 : FigureRect(&area);
            if (m_FigureAreaFound) area = m_FigureArea;
            m_pFigure->InitRect(1);
            e.SetVGdbRecCalcVShape(m_pFigure.get());
            ToPaper(m_pFigure.get(), mat);
            m_FigureAreaFound = FigureRect(&m_FigureArea) != 0;
            if (m_FigureAreaFound) {
                area = found ? (area | m_FigureArea) : m_FigureArea;
                found = 1;
            }
        } else {
            m_pFigure.reset(e.CreateVGdbRec());
            if (!m_pFigure) return;
            ToPaper(m_pFigure.get(), mat);
            found = FigureRect(&area);
            m_FigureAreaFound = found != 0;
            m_FigureArea = area;
        }
        // The parts are made anew: the marker reads their rows again as it marks them.
        m_Marker.Forget();
        ++m_FigureBuilds;
        const CmdCalcBaseList* last = GetGrid(GetGridNum() - 1);
        m_Marker.Mark(e, m_pFigure.get(), last ? last->GetCurRec() : -1, nullptr);
        UpdateMoniFigures();
    } else {
        if (!m_pFigure) return;
        std::vector<const VGdbRec*> changed;
        m_Marker.Mark(e, m_pFigure.get(), FigureItem(row), &changed);
        RepaintMarks(changed);
        return;
    }
    RepaintFigure(found, area);
}

void VCmdCalcPanelDlg::MarkLastGridRow()
{
    // A rebuild held back, or no figure yet, is the rebuild's to make.
    if (!m_pFigure || m_FigureHold > 0) {
        UpdateCalcFigure(-1);
        return;
    }
    const CmdCalcBaseList* last = GetGrid(GetGridNum() - 1);
    std::vector<const VGdbRec*> changed;
    m_Marker.Mark(CalcElm(), m_pFigure.get(), last ? last->GetCurRec() : -1, &changed);
    RepaintMarks(changed);
}

void VCmdCalcPanelDlg::RepaintMarks(const std::vector<const VGdbRec*>& changed)
{
    if (changed.empty() || !m_pMan) return;
    // A mark moves from one row's part to the next: the view and the monitor draw those parts
    // again over their pictures of the figure, not the whole figure, which at a hundred thousand
    // rows took seconds a key.
    if (changed.size() > kVCmdCalcMarkedParts) {
        VRect area;
        RepaintFigure(FigureRect(&area), area);
        return;
    }
    const VCanvas* view = m_pMan->GetView();
    VRect area;
    bool found = false;
    for (const VGdbRec* r : changed) {
        VRect box;
        if (!VCadDocGetRect(r, &box, m_pMan->GetAttr(-1), view ? &view->CPMat() : nullptr)) continue;
        box.Sort();
        // A text is drawn off its measured box by up to half its size (its gap from the point it
        // names).
        const double reach = std::max(box.x2 - box.x1, box.y2 - box.y1) / 2;
        box.InflateRect(reach, reach, reach, reach);
        area = found ? (area | box) : box;
        found = true;
    }
    if (m_pCmd) m_pCmd->FigureMarksChanged(changed);
    // Only the colour of what is drawn over the drawing changed: the view's picture of the
    // drawing stays as it is.
    if (found) m_pMan->InvalidateRect(area);
    if (m_pCmd) m_pCmd->OnMoniWndMarksChanged(VDOCMGR_PANEL_CMD4, changed);
}

namespace {

// A grid of results only: cutting or pasting into it would change nothing but mark the results
// stale, so the two are off there.
bool ResultsOnly(CmdCalcBaseList* grid)
{
    auto* g = dynamic_cast<VCalcGrid*>(grid);
    return g && !g->IsClipboard();
}

} // namespace

int VCmdCalcPanelDlg::OnListCommand(UINT id)
{
    CmdCalcBaseList* grid = GetActiveGrid();
    if ((id == VCMD_EDIT_CUT || id == VCMD_EDIT_PASTE) && ResultsOnly(grid)) return 1;
    if (id == VCMD_ROW_DELETE || id == VCMD_ROW_INSERT || id == VCMD_ROW_MENU || id == VCMD_EDIT_CUT ||
        id == VCMD_EDIT_PASTE)
        MarkStale(EditParts(grid));
    switch (id) {
    case VCMD_ROW_DELETE:
        if (grid && grid->IsDelete()) grid->DeleteRec();
        return 1;
    case VCMD_ROW_INSERT:
        if (grid && grid->IsInsert()) grid->InsertRec(1);
        return 1;
    case VCMD_ROW_MENU:
        if (grid && grid->GetCnt() > 0 && grid->GetCurRec() >= 0 && grid->GetCurCol() >= 0)
            grid->RClick(grid->GetCurRec(), grid->GetCurCol());
        return 1;
    case VCMD_EDIT_COPY:
        if (grid) grid->Copy();
        return 1;
    case VCMD_EDIT_CUT:
        if (grid) grid->Cut();
        return 1;
    case VCMD_EDIT_PASTE:
        if (grid) grid->Paste();
        return 1;
    default: return 0;
    }
}

int VCmdCalcPanelDlg::OnUpdateListCommand(CCmdUI* ui)
{
    if (!ui) return 0;
    switch (ui->m_nID) {
    case VCMD_ROW_DELETE:
    case VCMD_ROW_INSERT: {
        CmdCalcBaseList* g = GetActiveGrid();
        const bool rows = g && (ui->m_nID == VCMD_ROW_DELETE ? g->IsDelete() : g->IsInsert()) && g->GetCnt() > 0 &&
                          (g->GetCurRec() >= 0 || g->GetSelectCnt() > 0);
        if (!rows) return 0;
        ui->Enable(TRUE);
        return 1;
    }
    case VCMD_EDIT_COPY: ui->Enable(TRUE); return 1;
    case VCMD_EDIT_CUT:
    case VCMD_EDIT_PASTE: ui->Enable(!ResultsOnly(GetActiveGrid())); return 1;
    default: return 0;
    }
}

void VCmdCalcPanelDlg::OnRoundingChanged() { RedrawGrids(); }

void VCmdCalcPanelDlg::RedrawGrids()
{
    for (QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g) g->viewport()->update();
}

QSize VCmdCalcPanelDlg::sizeHint() const
{
    QSize s = VCmdCalcDlgBase::sizeHint();
    int wanted = std::max(s.width(), width());
    for (const QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g) wanted = std::max(wanted, g->WidthForColumns());
    s.setWidth(wanted);
    s.setHeight(std::max(s.height(), m_DesignHeight));
    return s;
}

void VCmdCalcPanelDlg::FitGridColumns()
{
    for (QPointer<CmdCalcBaseList>& g : m_Grids)
        if (g) g->FitColumnsToContents();
}

void VCmdCalcPanelDlg::showEvent(QShowEvent* event)
{
    VCmdCalcDlgBase::showEvent(event);
    m_Shown = true;
}

void VCmdCalcPanelDlg::resizeEvent(QResizeEvent* event)
{
    VCmdCalcDlgBase::resizeEvent(event);
    ResizeGrids();
}

// Every grid keeps its top-left corner and takes the width between equal margins; the last grid
// also takes the height down to a bottom margin of the same size.
void VCmdCalcPanelDlg::ResizeGrids()
{
    if (m_Grids.empty() || !m_Grids.back()) return;
    for (QPointer<CmdCalcBaseList>& g : m_Grids) {
        if (!g) continue;
        const QRect r = g->geometry();
        const int margin = r.left();
        int h = r.height();
        if (m_StretchLast && g == m_Grids.back()) h = std::max(0, height() - r.top() - margin);
        g->setGeometry(r.left(), r.top(), std::max(0, width() - 2 * margin), h);
    }
}
