#include "DispDlg.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "CPoint.h"
#include "CRect.h"
#include "VCmdCalcEventBase.h"
#include "VDialogTemplate.h"
#include "VWinMsg.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

const VDlgItem kDispItems[] = {
    {VDISPDLG_IDC_STATIC, VDlgKind::Custom, 7, 7, 172, 76, nullptr, VDS_BORDER},
};
// Resizable: the pane that holds the window sizes it.
const VDlgTemplate kDispTemplate = VMakeDlgTemplate(186, 90, nullptr, "MS Shell Dlg", 8, VDS_RESIZABLE, kDispItems);

void VDispForwardWheel(QWidget* from, QWheelEvent* event)
{
    QWidget* target = QApplication::widgetAt(event->globalPosition().toPoint());
    if (!target || target == from || from->isAncestorOf(target) || target->isAncestorOf(from)) {
        event->ignore();
        return;
    }
    QWheelEvent copy(target->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(),
                     event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted());
    QCoreApplication::sendEvent(target, &copy);
    event->accept();
}

} // namespace

DispStatic::DispStatic(QWidget* parent) : QWidget(parent), CWnd(this) {}

void DispStatic::paintEvent(QPaintEvent* event)
{
    VPainterDC dc(this);
    const CRect r(0, 0, width(), height());
    // The command draws only what lies in the part asked for (a mark that moved).
    const QRect asked = event->rect();
    if (asked != rect()) dc.IntersectClipRect(asked.left(), asked.top(), asked.right() + 1, asked.bottom() + 1);
    if (dlg) {
        CBrush paper(dlg->paperCol);
        dc.FillRect(&r, &paper);
        // A red frame on a black ruler colour, else blue.
        CPen pen(PS_SOLID, 1, dlg->rulerCol != 0 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        CGdiObject* oldPen = dc.SelectObject(&pen);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&r);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        if (dlg->cmd) dlg->cmd->OnMoniWndPaint(dlg->pane, &dc, r);
    }
    dc.End();
}

void DispStatic::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!dlg || !dlg->cmd) return;
    UINT message = 0;
    if (event->button() == Qt::LeftButton) message = WM_LBUTTONDOWN;
    if (event->button() == Qt::RightButton) message = WM_RBUTTONDOWN;
    if (!message) return;
    UINT keys = 0;
    if (event->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    const QPoint p = event->position().toPoint();
    dlg->cmd->OnMoniWndMouseEvent(dlg->pane, message, keys, CPoint(p.x(), p.y()));
}

DispDlg::DispDlg(QWidget* parent, UINT paneId, VCmdCalcEventBase* command)
    : QDialog(parent, Qt::Widget), CWnd(this), pane(paneId), cmd(command)
{
    VBuildDialog(this, kDispTemplate, [this](const VDlgItem&, QWidget* p) {
        m_static = new DispStatic(p);
        m_static->dlg = this;
        return m_static;
    });
    if (m_static) {
        m_left = m_static->x();
        m_top = m_static->y();
    }
}

DispDlg::~DispDlg()
{
    if (m_static) m_static->dlg = nullptr;
}

// The drawing area keeps its left and top margins and gets the left margin on the right and at
// the bottom as well.
void DispDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_static) return;
    const int cx = event->size().width();
    const int cy = event->size().height();
    m_static->setGeometry(m_left, m_top, std::max(0, cx - 2 * m_left), std::max(0, cy - m_top - m_left));
    m_static->update();
}

// The wheel scrolls whatever lies under the cursor (the view beside the pane), not the monitor.
void DispDlg::wheelEvent(QWheelEvent* event) { VDispForwardWheel(this, event); }

void DispStatic::wheelEvent(QWheelEvent* event) { VDispForwardWheel(this, event); }
