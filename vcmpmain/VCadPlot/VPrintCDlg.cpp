/*
 * Runs the dialog that prints a calculation's figure on one sheet, with a live preview. Edits go
 * straight into the caller's parameter block, from which two drawable blocks are built: the
 * figure, which carries scale, turn and shift, and the frame parts, which are laid out in paper
 * coordinates. Preview and print draw the same two blocks with the same centring matrix, so they
 * agree on placement. A change of scale, turn or printer rebuilds both blocks, a drag rebuilds the
 * figure alone, and a frame text or size rebuilds the frame alone. The content switches act while
 * drawing and need just a redraw.
 */
#include "VPrintCDlg.h"

#include "DetailDlg.h"
#include "VCEx.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VCmdCalcPrintOut.h"
#include "VEdit.h"
#include "VGdbRec.h"
#include "VPrintGeom.h"
#include "VPt.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <vector>

namespace {

enum : int {
    kCentre = 3002,
    kDetail = 3003,
    kScale = 15007,
    kScaleBar = 15008,
    kTurn = 15009,
    kTurnBar = 15010,
    kZwk = 15000,
    kTitle = 15001,
    kScaleText = 15002,
    kDate = 15003,
    kHoui = 15004,
};

constexpr double kPi = 3.14159265358979323846;

// Ties an edit box to its value in the parameter block. The accessor is a function because a
// pointer to member cannot name a single array element.
struct Number {
    int id;
    double* (*field)(VCadPlotCalcPrm*);
    int frameOnly; // 1: only the frame parts follow
};
const Number kNumbers[] = {
    {15015, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[0]; }, 1},
    {15016, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[1]; }, 1},
    {15017, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[2]; }, 1},
    {15018, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[3]; }, 1},
    {15021, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[4]; }, 1},
    {15022, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[5]; }, 1},
    {15023, [](VCadPlotCalcPrm* p) { return &p->ZwkSize[6]; }, 1},
    {15005, [](VCadPlotCalcPrm* p) { return &p->HouiSize[0]; }, 1},
    {15006, [](VCadPlotCalcPrm* p) { return &p->HouiSize[1]; }, 1},
    {15012, [](VCadPlotCalcPrm* p) { return &p->HouiSize[2]; }, 1},
    {15013, [](VCadPlotCalcPrm* p) { return &p->HouiSize[3]; }, 1},
};

// Ties a check box to the index of its drawing switch under VCADSWID_TYPE.
struct Switch {
    int id;
    int index;
};
const Switch kSwitches[] = {{15011, 101}, {15014, 102}, {15019, 103}, {15020, 104},
                            {15024, 105}, {15025, 106}, {15026, 107}, {15027, 108}};

// Adds a right-aligned label and its box as one cell. At x = 262 the label takes 262 to 272 and
// the box 273 to 301, so cells set 40 units apart do not touch. The label sits 3 units lower to
// line up with the text in the taller box.
void AddNumber(std::vector<VDlgItem>* v, int x, int y, const char* label, int id)
{
    v->push_back({VDLG_NOID, VDlgKind::Static, x, y + 3, 10, 8, label, VDS_RIGHT});
    v->push_back({id, VDlgKind::Custom, x + 11, y, 28, 13, nullptr, VDS_TABSTOP | VDS_BORDER});
}

void AddTextRow(std::vector<VDlgItem>* v, int y, const char* label, int id)
{
    v->push_back({VDLG_NOID, VDlgKind::Static, 264, y + 3, 28, 8, label, 0});
    v->push_back({id, VDlgKind::Custom, 294, y, 127, 13, nullptr, VDS_TABSTOP | VDS_BORDER});
}

std::vector<VDlgItem> MakeItems()
{
    const DWORD tab = VDS_TABSTOP;
    std::vector<VDlgItem> v = {
        {VPRINT_ID_PREVIEW, VDlgKind::Frame, 4, 4, 250, 343, nullptr, VDS_SUNKEN},
        {IDOK, VDlgKind::Button, 258, 4, 82, 18, "印刷   ", tab | VDS_DEFAULT},
        {IDCANCEL, VDlgKind::Button, 344, 4, 83, 18, "キャンセル", tab},
        {VPRINT_ID_SETUP, VDlgKind::Button, 258, 25, 82, 14, "プリンタの設定", tab},
        {kCentre, VDlgKind::Button, 344, 25, 83, 14, "中央に配置", tab},
        {kDetail, VDlgKind::Button, 258, 42, 82, 14, "詳細", tab},
        {VDLG_NOID, VDlgKind::Static, 346, 45, 22, 8, "部数", 0},
        {VPRINT_ID_COPIES, VDlgKind::ComboBox, 370, 42, 40, 120, nullptr, tab | VDS_VSCROLL},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 59, 169, 23, "出力色", 0},
        {VPRINT_ID_COLOR, VDlgKind::RadioButton, 264, 69, 60, 10, "カラー", tab | VDS_GROUP},
        {VPRINT_ID_BLACK, VDlgKind::RadioButton, 330, 69, 60, 10, "ブラック", tab},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 85, 169, 36, "縮尺", 0},
        {VDLG_NOID, VDlgKind::Static, 264, 97, 10, 8, "1/", VDS_GROUP},
        {kScale, VDlgKind::Custom, 276, 94, 60, 13, nullptr, tab | VDS_BORDER},
        {kScaleBar, VDlgKind::Custom, 264, 108, 156, 10, nullptr, tab},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 124, 169, 36, "回転", 0},
        {kTurn, VDlgKind::Custom, 264, 133, 72, 13, nullptr, tab | VDS_BORDER},
        {kTurnBar, VDlgKind::Custom, 264, 147, 156, 10, nullptr, tab},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 163, 169, 101, "枠", 0},
        {kZwk, VDlgKind::CheckBox, 264, 173, 40, 10, "配置", tab},
    };
    AddTextRow(&v, 185, "名　称", kTitle);
    AddTextRow(&v, 200, "縮　尺", kScaleText);
    AddTextRow(&v, 215, "年月日", kDate);
    AddNumber(&v, 262, 232, "左", 15015);
    AddNumber(&v, 302, 232, "下", 15016);
    AddNumber(&v, 342, 232, "右", 15017);
    AddNumber(&v, 382, 232, "上", 15018);
    AddNumber(&v, 262, 247, "幅", 15021);
    AddNumber(&v, 302, 247, "幅", 15022);
    AddNumber(&v, 342, 247, "行", 15023);
    v.push_back({VDLG_NOID, VDlgKind::GroupBox, 258, 266, 169, 37, "方位", 0});
    v.push_back({kHoui, VDlgKind::CheckBox, 264, 276, 40, 10, "配置", tab});
    AddNumber(&v, 262, 287, "横", 15005);
    AddNumber(&v, 302, 287, "縦", 15006);
    AddNumber(&v, 342, 287, "右", 15012);
    AddNumber(&v, 382, 287, "上", 15013);
    v.push_back({VDLG_NOID, VDlgKind::GroupBox, 258, 305, 169, 42, "図形", 0});
    // names[i] labels kSwitches[i], so both lists must keep the same order.
    const char* names[8] = {"点名", "ﾌﾟﾛｯﾄ", "距離", "方向角", "内角", "面積", "線", "XYZ"};
    // Four boxes to a row: i = 5 lands in the second column of the second row, at x = 304, y =
    // 329.
    for (int i = 0; i < 8; ++i)
        v.push_back(
            {kSwitches[i].id, VDlgKind::CheckBox, 264 + (i % 4) * 40, 315 + (i / 4) * 14, 38, 10, names[i], tab});
    return v;
}

const VDlgTemplate& Template()
{
    // The template holds a bare pointer into the items, so the vector is static as well and is
    // built before it.
    static const std::vector<VDlgItem> items = MakeItems();
    static const VDlgTemplate t{431, 351, "印刷", "ＭＳ ゴシック", 10, 0, items.data(), static_cast<int>(items.size())};
    return t;
}

VMatrix Identity()
{
    VMatrix m;
    m.Init();
    return m;
}

} // namespace

// prm must not be null, since its records are read here; VCadPlotCalcOut turns a null block away
// before it gets this far. Both pointers are borrowed and must outlive the dialog.
VPrintCDlg::VPrintCDlg(VCadPlotJkn* jkn, VCadPlotCalcPrm* prm, CWnd* parent)
    : VPrintDlgBase(Template(), parent), m_pPrm(prm)
{
    m_pJkn = jkn;
    // The figure's records start at (0, 0), so its box's centre is the fixed point of scale and turn.
    m_Bounds = VPrintNormalizeFigure(&prm->recs);
}

// Defined here because the header only forward-declares VGdbRec, and unique_ptr needs the complete
// type to delete the blocks.
VPrintCDlg::~VPrintCDlg() = default;

QScrollBar* VPrintCDlg::ScaleBar() const { return dynamic_cast<QScrollBar*>(GetDlgItem(kScaleBar)); }

QScrollBar* VPrintCDlg::TurnBar() const { return dynamic_cast<QScrollBar*>(GetDlgItem(kTurnBar)); }

// Chooses the widget for the custom items: scroll bars for scale and turn, plain text boxes for
// the three frame texts. The base class handles the rest.
QWidget* VPrintCDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == kScaleBar || item.id == kTurnBar) return new QScrollBar(Qt::Horizontal, parent);
    if (item.id == kTitle || item.id == kScaleText || item.id == kDate) return new VEdit(parent);
    return VPrintDlgBase::CreateCustomControl(item, parent);
}

// The three frame texts are left out on purpose of this answer: they are custom edits too, but
// hold free text.
int VPrintCDlg::IsNumberEdit(int id) const
{
    if (id == kScale || id == kTurn) return 1;
    for (const Number& n : kNumbers)
        if (n.id == id) return 1;
    return 0;
}

BOOL VPrintCDlg::OnInitDialog()
{
    VPrintDlgBase::OnInitDialog();
    ThemeButton(kCentre, "用紙の中央に移動します");
    ThemeButton(kDetail, "詳細設定をします");
    VCadPlotCalcPrm& p = *m_pPrm;
    if (VEdit* e = Edit(kScale)) {
        e->SetInitDouble(0.001, 1000000.0, 3, -1);
        e->SetDouble(p.scale);
    }
    if (VEdit* e = Edit(kTurn)) {
        e->SetInitAngle(4, -1);
        e->SetAngle(p.rotation);
    }
    for (const Number& n : kNumbers)
        if (VEdit* e = Edit(n.id)) {
            e->SetInitDouble(0.001, 1000.0, 1, -1);
            e->SetDouble(*n.field(&p));
        }
    SetButtonChecked(kZwk, p.IsZwkSw != 0);
    SetButtonChecked(kHoui, p.IsHouiSw != 0);
    if (VEdit* e = Edit(kTitle)) e->SetText(p.title);
    if (VEdit* e = Edit(kScaleText)) e->SetText(p.scaleText);
    if (VEdit* e = Edit(kDate)) e->SetText(p.dateText);
    if (QScrollBar* bar = ScaleBar()) {
        bar->setRange(1, 10000);
        bar->setSingleStep(1);
        bar->setPageStep(50);
        // Set before the signal is connected, so showing the stored scale does not come back
        // through OnBar and rewrite it. The 1e-9 keeps a value such as 499.9999999999 from being
        // cut to 499.
        bar->setValue(static_cast<int>(p.scale + 1e-9));
        connect(bar, &QScrollBar::valueChanged, this, [this](int v) { OnBar(kScaleBar, v); });
    }
    if (QScrollBar* bar = TurnBar()) {
        bar->setRange(0, 360);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        // The block keeps the turn in radians while the bar counts whole degrees.
        bar->setValue(static_cast<int>(p.rotation * 180.0 / kPi + 1e-9));
        connect(bar, &QScrollBar::valueChanged, this, [this](int v) { OnBar(kTurnBar, v); });
    }
    if (m_pJkn) {
        if (QComboBox* c = Combo(VPRINT_ID_COPIES)) c->setCurrentIndex(m_pJkn->copies - 1);
        SetButtonChecked(VPRINT_ID_COLOR, m_pJkn->colorMode == 0);
        SetButtonChecked(VPRINT_ID_BLACK, m_pJkn->colorMode == 1);
    }
    VCadSw* sw = p.draw.GetVCadSw();
    // Without a switch set the boxes are shown checked.
    for (const Switch& s : kSwitches) SetButtonChecked(s.id, !sw || sw->IsDrawOK(VCADSWID_TYPE, s.index) != VCADSW_OFF);
    // The preview is created before the printer is read, because UpdatePrinterPaper ends in a
    // redraw when the printer could be renewed.
    CreatePreview();
    UpdatePrinterPaper();
    if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

void VPrintCDlg::BuildFigureBlock() { m_pFigure.reset(VPrintBuildFigureBlock(*m_pPrm, m_Bounds)); }

// The paper's size goes into the frame, so the parts must be built again whenever m_PaperRect
// changes.
void VPrintCDlg::BuildFrameParts()
{
    m_pParts.reset(VPrintBuildFrameParts(*m_pPrm, m_PaperRect.GetDx(), m_PaperRect.GetDy()));
}

void VPrintCDlg::Rebuild()
{
    BuildFigureBlock();
    BuildFrameParts();
    Redraw();
}

// Shows the document name in the title and rebuilds both blocks for the sheet. If RenewPrinter
// fails, the blocks and the view stay as they were.
void VPrintCDlg::UpdatePrinterPaper()
{
    CString title;
    title.Format("%s 印刷", m_pJkn ? m_pJkn->name.GetString() : "");
    VSetWindowText(this, title);
    if (RenewPrinter()) Rebuild();
}

// Measures the built figure, so the box follows scale, turn and shift. With no block, or when
// nothing can be measured, it falls back to the box of the unscaled records.
VRect VPrintCDlg::FigureBox() const
{
    VRect r = m_Bounds;
    if (m_pFigure) {
        VRect box;
        const VMatrix id = Identity();
        if (VCExGetRectP(m_pFigure.get(), nullptr, &id, &box)) r = box;
    }
    r.Sort();
    return r;
}

// Uses the centre of m_Bounds and not of FigureBox, which already contains the shift: centring on
// that would cancel every drag. With the figure's centre at (50, 30) and the printable area's at
// (105, 148), each point moves by (55, 118).
VMatrix VPrintCDlg::CentreMatrix() const
{
    const VPt c = m_Bounds.GetCenter();
    const VPt pc = m_PrintRect.GetCenter();
    VMatrix m = Identity();
    m.Move(-c.x, -c.y);
    m.Move(pc.x, pc.y);
    return m;
}

// The frame parts are drawn first, through the view matrix alone and unclipped, since they are in
// paper coordinates. The figure follows, centred and clipped to its own box.
void VPrintCDlg::DrawPreview(CDC* dc, const VMatrix& v)
{
    const VRect R = FigureBox();
    VMatrix mv = CentreMatrix();
    // Matrices apply from left to right: figure to paper first, then paper to view.
    mv *= v;
    dc->SaveDC();
    VCadDraw& draw = m_pPrm->draw;
    VCadDraw setup;
    SetupRenderer(&setup, draw, 0x70);
    if (m_pParts) {
        setup.Begin(dc, v);
        setup.Draw(m_pParts.get());
        setup.End();
    }
    VPrintClipTo(dc, R, mv, 1.0);
    if (m_pFigure) {
        setup.Begin(dc, mv);
        VPrintSetArea(&setup, dc, mv);
        setup.Draw(m_pFigure.get());
        setup.End();
    }
    // Lifts the clip before the outlines are drawn, so that the red printable area and the blue
    // figure box show in full.
    dc->RestoreDC(-1);
    VPrintDrawFrame(dc, m_PrintRect, v, RGB(255, 0, 0));
    VPrintDrawFrame(dc, R, mv, RGB(0, 0, 255));
}

// Draws the figure's box moved by the drag so far, without rebuilding anything. Press and current
// point are in paper coordinates, and pc takes the result to the device.
void VPrintCDlg::DragRubber(CDC* dc, const VMatrix& pc, const VPt& press, const VPt& current)
{
    if (!m_pFigure) return;
    VMatrix m = CentreMatrix();
    m.Move(-press.x, -press.y);
    m.Move(current.x, current.y);
    m *= pc;
    VRect r = FigureBox() * m;
    r.Sort();
    // The hollow brush leaves the preview visible inside the rectangle.
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(static_cast<int>(std::lround(r.x1)), static_cast<int>(std::lround(r.y1)),
                  static_cast<int>(std::lround(r.x2)), static_cast<int>(std::lround(r.y2)));
}

// Adds the drag to the stored shift, so drags accumulate: from (100, 100) to (120, 90) adds 20 to
// x and takes 10 from y. The frame belongs to the paper and is not rebuilt.
void VPrintCDlg::DragDone(const VPt& press, const VPt& current)
{
    m_pPrm->x += current.x - press.x;
    m_pPrm->y += current.y - press.y;
    BuildFigureBlock();
    Redraw();
}

// Stores the scale 1/d and brings the other controls in line. fromBar names the source: the
// control the user moved is not written back, the other one is. The frame's scale text is replaced
// by the new scale, whatever was typed there.
void VPrintCDlg::SetScale(double d, int fromBar)
{
    m_pPrm->scale = d;
    CString text;
    text.Format("1/%d", static_cast<int>(d + 1e-9));
    m_pPrm->scaleText = text;
    // While this count is above zero, OnBar and OnEditKillFocus return at once, so setting the
    // controls here cannot start a second change.
    ++m_Updating;
    if (VEdit* e = Edit(kScaleText)) e->SetText(text);
    if (VEdit* e = Edit(kScale); e && fromBar) e->SetDouble(d);
    if (QScrollBar* bar = ScaleBar(); bar && !fromBar) {
        // The bar stops at 10000 while the box takes up to 1000000. Without the blocker, typing
        // 20000 would have the clamped bar report 10000 and overwrite the scale.
        const QSignalBlocker block(bar);
        bar->setValue(static_cast<int>(d + 1e-9));
    }
    --m_Updating;
    Rebuild();
}

// Works as SetScale does, with the angle in radians; there is no frame text to renew.
void VPrintCDlg::SetRotation(double radians, int fromBar)
{
    m_pPrm->rotation = radians;
    ++m_Updating;
    if (VEdit* e = Edit(kTurn); e && fromBar) e->SetAngle(radians);
    if (QScrollBar* bar = TurnBar(); bar && !fromBar) {
        const QSignalBlocker block(bar);
        bar->setValue(static_cast<int>(radians * 180.0 / kPi + 1e-9));
    }
    --m_Updating;
    Rebuild();
}

void VPrintCDlg::OnBar(int id, int value)
{
    if (m_Updating) return;
    if (id == kScaleBar)
        SetScale(value, 1);
    else
        SetRotation(value * kPi / 180.0, 1);
}

// Takes over a box's value when the user leaves it. Scale and turn return early because their
// setters rebuild everything; the other boxes feed the frame, so the figure block is kept.
void VPrintCDlg::OnEditKillFocus(int id)
{
    if (m_Updating) return;
    VEdit* e = Edit(id);
    if (!e) return;
    VCadPlotCalcPrm& p = *m_pPrm;
    switch (id) {
    case kScale: SetScale(e->GetDouble(), 0); return;
    case kTurn: SetRotation(e->GetAngle(), 0); return;
    case kTitle: p.title = e->GetText(); break;
    case kScaleText: p.scaleText = e->GetText(); break;
    case kDate: p.dateText = e->GetText(); break;
    default:
        for (const Number& n : kNumbers)
            if (n.id == id) *n.field(&p) = e->GetDouble();
        break;
    }
    BuildFrameParts();
    Redraw();
}

BOOL VPrintCDlg::OnCommand(UINT id)
{
    VCadPlotCalcPrm& p = *m_pPrm;
    switch (static_cast<int>(id)) {
    case kCentre:
        // Clearing the shift is enough, since CentreMatrix already puts an unshifted figure in the
        // middle of the printable area.
        p.x = p.y = 0.0;
        Rebuild();
        return TRUE;
    case kZwk:
        p.IsZwkSw = IsButtonChecked(kZwk) ? 1 : 0;
        Rebuild();
        return TRUE;
    case kHoui:
        p.IsHouiSw = IsButtonChecked(kHoui) ? 1 : 0;
        Rebuild();
        return TRUE;
    case kDetail: {
        DetailDlg dlg(&p, this);
        if (dlg.DoModal() == IDOK) {
            BuildFrameParts();
            Redraw();
        }
        return TRUE;
    }
    default: break;
    }
    for (const Switch& s : kSwitches) {
        if (s.id != static_cast<int>(id)) continue;
        const VCADSW on = IsButtonChecked(s.id) ? VCADSW_ON : VCADSW_OFF;
        if (VCadSw* sw = p.draw.GetVCadSw()) {
            sw->SetDrawSw(VCADSWID_TYPE, s.index, on);
            // The last check box stands for two switches, so 109 must follow 108.
            if (s.index == 108) sw->SetDrawSw(VCADSWID_TYPE, 109, on);
        }
        Redraw();
        return TRUE;
    }
    return VPrintDlgBase::OnCommand(id);
}

// Prints each copy as a job of its own: 3 copies give three one-page documents. Missing settings
// count as nothing to do and return true; false comes from BeginJobs or from EndJobs.
bool VPrintCDlg::PrintFigure()
{
    if (!m_pJkn) return true;
    if (!BeginJobs()) return false;
    const CString doc = m_pJkn->name + "[ データ ]";
    Jobs jobs;
    for (int c = 0; c < m_pJkn->copies; ++c)
        RunJob(
            doc, 1,
            [&](int, CDC* dc, const VMatrix& job) {
                VCadDraw draw;
                SetupRenderer(&draw, m_pPrm->draw, 0x31);
                // The frame for the paper of this job, in paper coordinates, not clipped.
                BuildFrameParts();
                if (m_pParts) {
                    draw.Begin(dc, job);
                    draw.Draw(m_pParts.get());
                    draw.End();
                }
                // Must come before FigureBox below, which measures this block for the clip.
                BuildFigureBlock();
                VMatrix mf = CentreMatrix();
                mf *= job;
                // Saved and restored around the figure so that its clip does not stay on the
                // printer's context.
                dc->SaveDC();
                VPrintClipTo(dc, FigureBox(), mf, 5.0);
                if (m_pFigure) {
                    draw.Begin(dc, mf);
                    VPrintSetArea(&draw, dc, mf);
                    draw.Draw(m_pFigure.get());
                    draw.End();
                }
                dc->RestoreDC(-1);
            },
            &jobs);
    return EndJobs(jobs);
}
