/*
 * Builds offset copies of one base shape and stores them on confirmation. When the input of the
 * base ends, OnAreaEnd takes the shape, Rebuild computes the offsets and the floating ParaDlg
 * appears. The dialog then edits m_prm in place and sends command ids, which CmdButtonMouseMoveRun
 * carries out. A change runs as preview off, write, rebuild, preview on, because the area to
 * redraw is computed from the offsets held at that moment. RunCmd stores the offsets and
 * OnAreaStart drops them; both hide the dialog and put the document lock back.
 */
#include "VCadOpsPara.h"

#include "CPoint.h"
#include "VArc.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadOps.h"
#include "VCadOpsAddRec.h"
#include "VCadOpsPickElm.h"
#include "VCadOpsPtCmd.h"
#include "VCadOpsUserBlock.h"
#include "VCanvas.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGBounds.h"
#include "VGParallel.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"
#include "VSysReg.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>

namespace {

// Has to match the length of on, dist and pitch in VCadOpsParaPrm, which the loops index with it.
// It also bounds the two runs of control ids, for example 1101 to 1105 for the check boxes.
constexpr int kRows = 5;
constexpr int kItemTyped = 6;

} // namespace

VCadOpsParaPrm VCadOpsParaPrmRead()
{
    VCadOpsParaPrm prm;
    VCadOpsParaPrm stored;
    // The block is read into a second variable, so a failed read cannot disturb the defaults in
    // prm.
    if (VCadOpsReadUserBlock("VCadOpsPara", "ParaDlgPrm", &stored, sizeof stored)) prm = stored;
    prm.reverse = 0;
    return prm;
}

int VCadOpsParaPrmWrite(const VCadOpsParaPrm& prm)
{
    return VSysSetUserReg("AlvaneCAD", "VCadOpsPara", "ParaDlgPrm", &prm, sizeof prm);
}

VCadOpsPara::VCadOpsPara(VDocMgr* manager, UINT subId)
    : VCadOpsEventBase(manager, static_cast<int>(subId)), m_prm(VCadOpsParaPrmRead())
{}

VCadOpsPara::~VCadOpsPara()
{
    // The dialog writes straight into m_prm, so values edited before a cancel are kept for the
    // next run as well.
    VCadOpsParaPrmWrite(m_prm);
    m_offsets.Clear(1);
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
}

CString VCadOpsPara::GetPointPromptFormat() { return "%s 図形を選択してください。SHIFT+左クリックにて単図形検索"; }

int VCadOpsPara::ChooseMode(int atCursor)
{
    return ParaModeDlg::Choose(GetCmdTitle(), m_circleOk, atCursor, GetView());
}

void VCadOpsPara::Begin()
{
    VCadOpsEventBase::Begin();
    VSetInstance module(VCadOpsGetInstance());
    m_dlg = std::make_unique<ParaDlg>(GetView(), &m_prm, this);
    m_dlg->Create();
    // The window is created once and kept hidden; OnAreaEnd shows it when there is a base to work
    // on.
    m_dlg->hide();
}

void VCadOpsPara::End()
{
    // This destroys the window but keeps the ParaDlg object, which is why the other users of m_dlg
    // also test IsCreated.
    if (m_dlg && m_dlg->IsCreated()) m_dlg->DestroyWindow();
    VCadOpsEventBase::End();
}

void VCadOpsPara::HideDlg()
{
    if (m_dlg && m_dlg->IsCreated()) m_dlg->hide();
}

void VCadOpsPara::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    // OnAreaEnd receives no key state, so the keys are noted before the base class handles the
    // event and may end the input. PickBase gets its Shift state from here.
    m_lastKeys = keys;
    VCadOpsEventBase::OnMouseEvent(msg, keys, paper, user);
}

void VCadOpsPara::SetCmdMessage(int, const CString&, CString* text)
{
    if (text) text->Format("[%s] 平行線を配置してください。", GetCmdTitle().GetString());
}

UINT VCadOpsPara::GetCmdRButtonMouseMoveCmdID(int item) { return item == kItemTyped ? VCADOPS_INPUTPOS_FIRST + 2 : 0; }

void VCadOpsPara::OnCmdMessageHook(UINT code, WPARAM, LPARAM)
{
    if (!m_dlg || !m_dlg->IsCreated()) return;
    if (code == VCANVAS_CMD_COVERED)
        m_dlg->hide();
    else if (code == VCANVAS_CMD_UNCOVERED && m_base)
        m_dlg->show();
}

void VCadOpsPara::RestartInput()
{
    if (m_areaMode == VCADOPS_AREA_POINT || IsPolyState(m_areaMode)) {
        m_areaPoly.Clear();
        EnterMode(m_areaMode);
    }
}

void VCadOpsPara::InvalidatePreview()
{
    // The box joins the base and the current offsets. It has to be called while both still exist:
    // without a base nothing is redrawn, and offsets already cleared are left out of the area.
    VDocMgr* man = GetCmdMan();
    if (!man || !m_base) return;
    VRect box;
    if (!VShapeToVRect(m_base.get(), &box)) return;
    VRect more;
    if (m_offsets.GetNum() > 0 && m_offsets.GetRect(&more)) box = box | more;
    man->InvalidateRect(box);
}

int VCadOpsPara::CmdBack(UINT id)
{
    // Returns 1 when the id is dealt with and 0 to pass it on. While points are held the id counts
    // as dealt with, but nothing is dropped.
    if (id != VCADOPS_AREA_ID_BACK) return 0;
    if (GetPtNum() > 0) return 1;
    RestartInput();
    ResetRButtonWnd();
    OnAreaStart();
    return 1;
}

int VCadOpsPara::CmdButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VCADOPS_PARA_PREVIEW_OFF:
    case VCADOPS_PARA_PREVIEW_ON:
        // The flag changes before the redraw is requested, so the paint that follows already sees
        // the new state. Off covers the area of the old offsets, on that of the rebuilt ones.
        m_preview = id == VCADOPS_PARA_PREVIEW_ON ? 1 : 0;
        InvalidatePreview();
        return 1;
    case VCADOPS_PARA_STORE: RunCmd(); return 1;
    case VCADOPS_PARA_REBUILD: Rebuild(); return 1;
    case VCADOPS_PARA_DROP: CmdBack(VCADOPS_AREA_ID_BACK); return 1;
    default: return 0;
    }
}

int VCadOpsPara::OnCmdMouseEvent(UINT msg, UINT, const VPt&, const VPt&)
{
    // Once the base is set, a left click in the drawing stores the offsets just as the OK button
    // does, and a right click drops them.
    if (msg == WM_LBUTTONDOWN && GetPtNum() == 0)
        RunCmd();
    else if (msg == WM_RBUTTONDOWN)
        CmdBack(VCADOPS_AREA_ID_BACK);
    SetStepMessage(GetPtNum());
    return 1;
}

namespace {

// The base a parallel is drawn from for a picked shape of each kind (shift: only the side
// picked); null for a kind without parallels.
using BaseRow = std::unique_ptr<VShape> (*)(const VShape&, const VCExSrchElmPtPrm&, bool);

std::unique_ptr<VShape> NoBase(const VShape&, const VCExSrchElmPtPrm&, bool) { return nullptr; }

std::unique_ptr<VShape> RectBase(const VShape& shape, const VCExSrchElmPtPrm& prm, bool shift)
{
    VPoly poly;
    if (!VShapeToVPoly(&shape, &poly) || poly.GetPtNum() == 0) return nullptr;
    const int n = poly.GetPtNum();
    const int i = prm.m_Idx;
    // The last side wraps round to the first corner: with four corners, side 3 runs from corner 3
    // to corner 0. Without Shift, or with an index outside the corners, the whole outline is the
    // base.
    if (shift && i >= 0 && i < n) return std::make_unique<VLine>(*poly.Pt(i), *poly.Pt((i + 1) % n));
    return std::make_unique<VPoly>(poly);
}

std::unique_ptr<VShape> PolyBase(const VShape& shape, const VCExSrchElmPtPrm& prm, bool shift)
{
    const auto& poly = static_cast<const VPoly&>(shape);
    const int n = poly.GetPtNum();
    if (n < 2) return nullptr;
    if (!shift) return std::unique_ptr<VShape>(poly.Clone());
    int i = prm.m_Idx;
    // A hit on a point gives a point index, which is used as the index of the segment starting
    // there. The last point of an open polyline starts none, so the segment ending there is taken:
    // with 4 points, index 3 becomes 2.
    if (prm.m_Kind == VCEXSRCH_KIND_POINT) {
        if (poly.closed && n < 3) return nullptr;
        if (!poly.closed && i == n - 1) i = n - 2;
    }
    if (i < 0 || i >= poly.GetElmNum()) return nullptr;
    VArc arc;
    // An arc segment becomes an arc of its own, so its parallel is computed from the arc and not
    // from the chord.
    if (poly.IsArc(i) && poly.GetArc(i, &arc)) return std::make_unique<VArc>(arc);
    return std::make_unique<VLine>(poly.GetLine(i));
}

std::unique_ptr<VShape> WholeBase(const VShape& shape, const VCExSrchElmPtPrm&, bool)
{
    return std::unique_ptr<VShape>(shape.Clone());
}

// Indexed by VShapeID.
constexpr BaseRow kParaBase[] = {
    NoBase,    NoBase, WholeBase, WholeBase, WholeBase, WholeBase, WholeBase, RectBase, RectBase, PolyBase,
    WholeBase, NoBase, WholeBase, WholeBase, NoBase,    NoBase,    NoBase,    NoBase,   NoBase,
};

} // namespace

std::unique_ptr<VShape> VCadOpsPara::PickBase(const VPt& p, bool shift)
{
    VCExSrchElmPtPrm prm;
    // The listed kinds are those with a row other than NoBase in kParaBase. A new kind needs both
    // its row and its number here, or it is either never picked or picked without giving a base.
    VGdbRec* rec = VCadOpsPickElm(GetCmdMan(), p, {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}, &prm);
    if (!rec) return nullptr;
    const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
    if (!shape) return nullptr;
    std::unique_ptr<VShape> base = VShapeKindRow(kParaBase, shape, NoBase)(*shape, prm, shift);
    if (!base) return nullptr;
    // The base is a new object, so moving it into paper coordinates leaves the picked element as
    // it was.
    if (const VCMat* mat = rec->GetMat()) base->MatrixUP(mat->GetVGMat());
    m_srch = prm;
    return base;
}

void VCadOpsPara::OnAreaEnd()
{
    m_base.reset();
    if (m_areaMode == VCADOPS_AREA_POINT)
        m_base = PickBase(m_pickPt, (m_lastKeys & MK_SHIFT) != 0);
    else if (IsPolyState(m_areaMode))
        m_base = std::make_unique<VPoly>(m_areaPoly);
    // A click that gives no base starts the same input mode again instead of ending the command.
    if (!m_base) {
        RestartInput();
        ResetRButtonWnd();
        SetStepMessage(GetPtNum());
        return;
    }
    ResetRButtonWnd();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 1);
    // The offsets are built before the redraw is requested, so that the area includes them. The
    // lock set above stays until RunCmd or OnAreaStart puts m_saveLock back.
    Rebuild();
    m_preview = 1;
    InvalidatePreview();
    if (m_dlg && m_dlg->IsCreated()) m_dlg->RefreshAndShow();
    SetStepMessage(GetPtNum());
}

void VCadOpsPara::Rebuild()
{
    if (!m_base) return;
    m_offsets.Clear(1);
    VDocMgr* man = GetCmdMan();
    const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr;
    double total = 0.0;
    for (int i = 0; i < kRows; ++i) {
        // A row that is off adds nothing to the running total. In cumulative mode with pitches of
        // 10 and only rows 0 and 2 on, the offsets lie at 10 and 20. Without it, the default
        // distances put the same two rows at 10 and 30.
        if (!m_prm.on[i]) continue;
        double x = m_prm.cumulative ? m_prm.pitch[i] : m_prm.dist[i];
        if (m_prm.reverse) x = -x;
        // The distances are typed in the units of the current group, while the base is in paper
        // coordinates, so they are converted before the offset is made.
        if (mat) x = mat->GetVGMat().ConvDist(x);
        total = m_prm.cumulative ? total + x : x;
        // A null result is skipped, but the total has already advanced, so the later rows keep
        // their distances.
        if (VShape* off = VGParallelElm(m_base.get(), total)) m_offsets.Add(off);
    }
}

void VCadOpsPara::OnCmdPaint(CDC* dc)
{
    VCanvas* view = GetView();
    if (!m_preview || !m_base || !dc || !view) return;
    // The saved state is restored before the two pens go out of scope, so neither is still
    // selected when it is destroyed. Colours are in blue, green, red order: 0x0000FF is the red of
    // the base and 0xFF0000 the blue of the offsets.
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    CPen red(PS_SOLID, 1, 0x0000FF);
    CPen blue(PS_SOLID, 1, 0xFF0000);
    dc->SelectStockObject(NULL_BRUSH);
    dc->SelectObject(&red);
    VCadOpsPtCmd::DrawShape(m_base.get(), dc, view->PCMat());
    dc->SelectObject(&blue);
    for (int i = 0; i < m_offsets.GetNum(); ++i) VCadOpsPtCmd::DrawShape(m_offsets.Get(i), dc, view->PCMat());
    dc->RestoreDC(saved);
}

void VCadOpsPara::RunCmd()
{
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    VRect box;
    // The area is worked out first, because storing clears the offsets. It covers the base, the
    // offsets or both, depending on which of them have a box.
    bool hasBox = m_base && VShapeToVRect(m_base.get(), &box);
    VRect more;
    if (m_offsets.GetNum() > 0 && m_offsets.GetRect(&more)) box = hasBox ? (box | more) : more, hasBox = true;
    if (man->GetGrp(-1)) {
        const VCMat* mat = man->GetMat(-1, -2);
        std::vector<std::unique_ptr<VShape>> shapes;
        for (int i = 0; i < m_offsets.GetNum(); ++i) {
            std::unique_ptr<VShape> s(m_offsets.Get(i)->Clone());
            // The offsets were computed in paper coordinates and are stored in those of the group,
            // hence the inverse matrix on the way back. Clones are converted, so the previewed
            // shapes stay unchanged until they are cleared.
            if (mat) s->MatrixPU(~mat->GetVGMat());
            shapes.push_back(std::move(s));
        }
        VCadOpsAddRecs(man, "平行線配置", std::move(shapes));
        m_offsets.Clear(1);
    }
    HideDlg();
    m_preview = 0;
    if (hasBox) man->InvalidateRect(box);
    RestartInput();
    ResetRButtonWnd();
    man->SetLock(m_saveLock, 0);
}

void VCadOpsPara::OnAreaStart()
{
    m_preview = 0;
    // The redraw is requested while the base and offsets still exist, since InvalidatePreview
    // takes its area from them. The flag is already 0, so the repaint leaves them out.
    InvalidatePreview();
    m_base.reset();
    m_offsets.Clear(1);
    HideDlg();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(m_saveLock, 0);
}

// ---------------------------------------------------------------- the floating dialog

namespace {

std::vector<VDlgItem> ParaItems()
{
    std::vector<VDlgItem> items;
    for (int i = 0; i < kRows; ++i) {
        // Rows are 13 units apart and their ids run in step: row 2 has check box 1103 and value
        // field 1203. The value fields are Custom, so CreateCustomControl makes them.
        items.push_back({PARADLG_ROW_ON + i, VDlgKind::CheckBox, 2, 3 + 13 * i, 11, 10, "", 0});
        items.push_back({PARADLG_ROW_VALUE + i, VDlgKind::Custom, 16, 2 + 13 * i, 63, 12, nullptr,
                         VDS_TABSTOP | VDS_BORDER | VDS_RIGHT});
    }
    items.push_back({IDOK, VDlgKind::Button, 82, 2, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT});
    items.push_back({IDCANCEL, VDlgKind::Button, 82, 16, 50, 14, "キャンセル", VDS_TABSTOP});
    items.push_back({PARADLG_REVERSE, VDlgKind::Button, 82, 36, 50, 14, "反転", VDS_TABSTOP});
    items.push_back({PARADLG_CUMULATIVE, VDlgKind::CheckBox, 85, 55, 44, 10, "追距モード", VDS_TABSTOP});
    return items;
}

// The dialog keeps a reference to its template, so the table lives as long as the program.
const VDlgTemplate& ParaTemplate()
{
    // The template holds a pointer into this vector, so the vector must be built before it and not
    // change afterwards.
    static const std::vector<VDlgItem> rows = ParaItems();
    static const VDlgTemplate t{134, 68, "平行線", "MS Shell Dlg", 8, 0, rows.data(), static_cast<int>(rows.size())};
    return t;
}

} // namespace

ParaDlg::ParaDlg(CWnd* parent, VCadOpsParaPrm* prm, VCadOpsPara* cmd)
    : VCadDlgBase(ParaTemplate(), parent), m_prm(prm), m_cmd(cmd)
{}

QWidget* ParaDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id < PARADLG_ROW_VALUE || item.id >= PARADLG_ROW_VALUE + kRows) return nullptr;
    auto* edit = new VEdit(parent);
    const int row = item.id - PARADLG_ROW_VALUE;
    // Qt emits editingFinished on Enter and when the field loses the focus, so a typed value is
    // taken over without a separate apply step.
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this, row] { TakeRow(row); });
    return edit;
}

VEdit* ParaDlg::GetEdit(int row) const { return dynamic_cast<VEdit*>(GetDlgItem(PARADLG_ROW_VALUE + row)); }

void ParaDlg::Send(UINT id)
{
    if (m_cmd) m_cmd->ButtonMouseMoveRun(id);
}

void ParaDlg::RefreshRows()
{
    for (int i = 0; i < kRows; ++i) {
        SetButtonChecked(PARADLG_ROW_ON + i, m_prm->on[i] != 0);
        if (VEdit* e = GetEdit(i)) {
            // The fields show pitch or dist depending on the switch. Both arrays keep their own
            // values, so switching back and forth loses neither.
            e->SetDouble(m_prm->cumulative ? m_prm->pitch[i] : m_prm->dist[i]);
            e->setEnabled(m_prm->on[i] != 0);
        }
    }
    SetButtonChecked(PARADLG_CUMULATIVE, m_prm->cumulative != 0);
}

BOOL ParaDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    const std::pair<int, const char*> tips[] = {
        {IDOK, "変更をします"}, {IDCANCEL, "キャンセルをします"}, {PARADLG_REVERSE, "反転します"}};
    for (const auto& [id, text] : tips)
        if (QWidget* b = GetDlgItem(id)) m_ToolTip.AddTool(b, text);
    for (int i = 0; i < kRows; ++i)
        if (VEdit* e = GetEdit(i)) e->SetInitDouble(-100000000.0, 100000000.0, 3, 3);
    RefreshRows();
    return TRUE;
}

void ParaDlg::RefreshAndShow()
{
    // The first row is focused with its text selected, so a typed number replaces it directly.
    RefreshRows();
    const QPoint at = QCursor::pos();
    VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    show();
    if (VEdit* e = GetEdit(0)) {
        e->setFocus();
        e->selectAll();
    }
}

void ParaDlg::TakeRow(int row)
{
    VEdit* e = GetEdit(row);
    if (!e) return;
    const double v = e->GetDouble();
    double& field = m_prm->cumulative ? m_prm->pitch[row] : m_prm->dist[row];
    // Leaving a field without a change also ends its editing; returning here avoids a needless
    // rebuild and redraw.
    if (field == v) return;
    // Preview off goes out before the field is written and the offsets are replaced, so that the
    // old parallels are erased.
    Send(VCADOPS_PARA_PREVIEW_OFF);
    field = v;
    Send(VCADOPS_PARA_REBUILD);
    Send(VCADOPS_PARA_PREVIEW_ON);
}

BOOL ParaDlg::OnCommand(UINT id)
{
    const int uid = static_cast<int>(id);
    if (uid >= PARADLG_ROW_ON && uid < PARADLG_ROW_ON + kRows) {
        const int row = uid - PARADLG_ROW_ON;
        Send(VCADOPS_PARA_PREVIEW_OFF);
        m_prm->on[row] = IsButtonChecked(uid) ? 1 : 0;
        if (VEdit* e = GetEdit(row)) e->setEnabled(m_prm->on[row] != 0);
        Send(VCADOPS_PARA_REBUILD);
        Send(VCADOPS_PARA_PREVIEW_ON);
        return TRUE;
    }
    if (uid == PARADLG_CUMULATIVE) {
        Send(VCADOPS_PARA_PREVIEW_OFF);
        m_prm->cumulative = IsButtonChecked(uid) ? 1 : 0;
        // The switch changes which array the fields show, so they are refilled before the offsets
        // are rebuilt from that array.
        RefreshRows();
        Send(VCADOPS_PARA_REBUILD);
        Send(VCADOPS_PARA_PREVIEW_ON);
        return TRUE;
    }
    if (uid == PARADLG_REVERSE) {
        Send(VCADOPS_PARA_PREVIEW_OFF);
        // Only the sign used in Rebuild changes; the numbers in the fields stay as typed.
        m_prm->reverse = m_prm->reverse ? 0 : 1;
        Send(VCADOPS_PARA_REBUILD);
        Send(VCADOPS_PARA_PREVIEW_ON);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// Enter moves the focus on; only the OK button stores.
void ParaDlg::OnOK()
{
    // The focus is tested before it moves. Moving it also finishes a field being edited, so
    // TakeRow has run by the time Enter leaves that field.
    const bool onOk = IsOkFocused();
    focusNextChild();
    if (onOk) Send(VCADOPS_PARA_STORE);
}

// The command hides the dialog; it never ends itself.
void ParaDlg::OnCancel() { Send(VCADOPS_PARA_DROP); }

// ---------------------------------------------------------------- mode dialog

namespace {

const VDlgItem kParaModeItems[] = {
    {27015, VDlgKind::Button, 7, 7, 58, 16, "図形指定", VDS_TABSTOP},
    {27019, VDlgKind::Button, 7, 24, 58, 16, "連続線", VDS_TABSTOP},
    {27020, VDlgKind::Button, 7, 41, 58, 16, "多角形", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 7, 58, 58, 16, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kParaModeTemplate = VMakeDlgTemplate(72, 80, "モード設定", "MS Shell Dlg", 8, 0, kParaModeItems);

} // namespace

ParaModeDlg::ParaModeDlg(CWnd* parent) : VCadDlgBase(kParaModeTemplate, parent) {}

int ParaModeDlg::Choose(const CString& title, int, int atCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    ParaModeDlg dlg(parent);
    dlg.m_title = title;
    dlg.m_atCursor = atCursor;
    dlg.DoModal();
    // The result stays 0 unless one of the three mode buttons was pressed, so 0 tells the caller
    // that the dialog was cancelled. The title and position flag are set before DoModal because
    // OnInitDialog reads them.
    return dlg.m_result;
}

BOOL ParaModeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    setWindowTitle(VToQString(m_title));
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

BOOL ParaModeDlg::OnCommand(UINT id)
{
    switch (id) {
    case 27015: m_result = VCADOPS_AREA_POINT; break;
    case 27019: m_result = VCADOPS_AREA_POLYLINE; break;
    case 27020: m_result = VCADOPS_AREA_POLYGON; break;
    // Cancel and other ids go to the base class and leave m_result untouched.
    default: return VCadDlgBase::OnCommand(id);
    }
    EndDialog(IDOK);
    return TRUE;
}

// Enter moves the focus on, so the dialog cannot close with OK while no mode is chosen.
void ParaModeDlg::OnOK() { focusNextChild(); }
