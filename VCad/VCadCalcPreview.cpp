/*
 * Draws the calculation at the list's cursor row, fitted into a pane that follows its window's
 * size. The dialog creates the drawing control, hands it the list pane and the manager at
 * initialisation, and stretches it on each resize. A paint fetches the record through the list
 * pane, derives a matrix from the record's extent to the client rectangle, and lets the manager's
 * drawing object draw through it. The record and the drawing object outlive the paint, so the
 * hidden flag, flag 0x2000 and the VCadSw pointer are put back afterwards.
 */
#include "VCadCalcPreview.h"

#include "VCadCalcWork.h"
#include "VCadDlgColor.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCanvas.h"
#include "VCmdCalcEventBase.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VSurvCompWork.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <memory>

namespace {

constexpr int kStaticId = 1001;
constexpr VDlgItem kItems[] = {{kStaticId, VDlgKind::Custom, 0, 0, 185, 155, nullptr, 0}};
constexpr VDlgTemplate kTemplate = VMakeDlgTemplate(186, 156, nullptr, "MS UI Gothic", 10, VDS_RESIZABLE, kItems);

} // namespace

CalcDispStatic::CalcDispStatic(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setObjectName(QString::fromLatin1("calcDispStatic"));
}

VGdbRec* CalcDispStatic::GetRecord() const
{
    if (!m_pOwner || !m_pMan) return nullptr;
    CalcList* grid = m_pOwner->GetList();
    const int row = grid ? grid->GetCurRec() : -1;
    if (row < 0 || !m_pMan->GetCalcWork()) return nullptr;
    return m_pOwner->RowRec(row);
}

void CalcDispStatic::Draw(CDC* dc)
{
    VCanvas* view = m_pOwner && m_pMan ? m_pMan->GetView() : nullptr;
    const CRect client(0, 0, width(), height());
    if (!view) {
        dc->FillSolidRect(&client, VCadGetDlgBkColor());
        return;
    }
    int saved = dc->SaveDC();
    dc->FillSolidRect(&client, view->GetPaperCol());
    dc->RestoreDC(saved);

    saved = dc->SaveDC();
    CPen border(PS_SOLID, 1, view->GetRulerCol() ? RGB(0, 0, 255) : RGB(255, 0, 0));
    dc->SelectStockObject(NULL_BRUSH);
    dc->SelectObject(&border);
    dc->Rectangle(&client);
    dc->RestoreDC(saved);

    VGdbRec* rec = GetRecord();
    if (!rec) return;
    const VRect box(client.left, client.top, client.right, client.bottom);
    const VGdbAttr* attr = m_pMan->GetAttr(-1);
    const int noFigure = IsNoFigureCalcType(rec->TypeNo());
    VRect extent;
    VMatrix m;
    // Without an extent there is nothing to fit, so either branch may return here and leave just
    // the paper colour and the border.
    if (noFigure) {
        if (!VCadDocGetRectNOStr(rec, &extent, attr, nullptr)) return;
        VCmdCalcEventBaseCreatePCMat(extent, box, &m);
    } else {
        // Both extents from one walk of the record, or from the walk an import just took of the
        // list it made.
        const std::shared_ptr<const VCadDocRectWalk> walk = VCadDocRectWalk::Kept(rec);
        if (!walk->Get(&extent, nullptr)) return;
        VCmdCalcEventBaseCreatePCMat(extent, box, &m);
        // Texts measured at the preview's own scale, so long names stay inside the pane.
        const VMatrix clientToPaper = ~m;
        VRect scaled;
        // When this second measurement fails, m keeps the fit made from the first extent.
        if (walk->Get(&scaled, &clientToPaper)) VCmdCalcEventBaseCreatePCMat(scaled, box, &m);
    }
    // The client rectangle taken back into paper coordinates bounds what is drawn; Sort puts its
    // edges in order in case the matrix flips an axis.
    VRect area = box * ~m;
    area.Sort();

    VCadDraw* draw = m_pMan->GetDraw(-1);
    if (!draw) return;
    saved = dc->SaveDC();
    VCadSw* sw = draw->GetVCadSw();
    draw->SetVCadSw(nullptr);
    draw->SetColorPaperReverseMode(1);
    // Filled arrow heads follow the lines: a black head on the black screen would show only its outline.
    draw->SetFacePaperReverseMode(1);
    draw->SetColor(VCD_COLID_PAPER, view->GetPaperCol());
    if (noFigure) draw->SetFlag(0x2000, 1);
    draw->Begin(dc, m);
    draw->SetArea(area);
    const bool hidden = rec->IsFlagOk(kCalcWorkHidden) != 0;
    // Mode 3 clears a flag and mode 1 sets it. The hidden flag is lifted just for this call,
    // because the list and the main view read the same record and must find it still hidden.
    if (hidden) rec->SetFlag(kCalcWorkHidden, 3);
    draw->Draw(rec);
    if (hidden) rec->SetFlag(kCalcWorkHidden, 1);
    draw->End();
    if (noFigure) draw->SetFlag(0x2000, 3);
    draw->SetVCadSw(sw);
    dc->RestoreDC(saved);
}

void CalcDispStatic::paintEvent(QPaintEvent*)
{
    VPainterDC dc(this);
    // The context shows this control's client area: what is drawn is its pixels, so names piled
    // wholly under later ones need not be drawn.
    dc.SetWindow(this);
    Draw(&dc);
}

void CalcDispStatic::mousePressEvent(QMouseEvent* event) { event->ignore(); }

CalcDispDlg::CalcDispDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent)
{
    setObjectName(QString::fromLatin1("calcDispDlg"));
}

CalcDispDlg::~CalcDispDlg() = default;

QWidget* CalcDispDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kStaticId) return nullptr;
    m_static = new CalcDispStatic(parent);
    return m_static;
}

BOOL CalcDispDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (m_static) {
        // The pointers are copied once, so the frame has to set m_pMan and m_pListDlg before the
        // pane is initialised.
        m_static->m_pOwner = m_pListDlg;
        m_static->m_pMan = m_pMan;
    }
    return TRUE;
}

void CalcDispDlg::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    if (!m_static) return;
    const QPoint tl = m_static->geometry().topLeft();
    // The left margin is repeated on the right and at the bottom, while the top keeps its own.
    // With the control at (2, 0) in a 300 x 200 pane this gives 296 x 198.
    const int w = event->size().width() - tl.x() - tl.x();
    const int h = event->size().height() - tl.x() - tl.y();
    m_static->setGeometry(tl.x(), tl.y(), std::max(0, w), std::max(0, h));
    m_static->update();
}
