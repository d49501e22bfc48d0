#include "VCmdProgressWindow.h"

#include "VCadDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void VCmdProgressWindow::Open(VCadDialog* dlg, CWnd* parent)
{
    Close();
    if (!dlg) return;
    m_window = dlg;
    dlg->setWindowFlag(Qt::Tool);
    dlg->Create();
    if (parent && parent->GetWidget()) {
        m_frame = parent->GetWidget()->window();
        if (m_frame && m_frame != dlg) {
            // Disabled, every widget of the frame would repaint itself, the view its whole drawing,
            // only to be hidden behind this window: the frame keeps what it shows until it is
            // enabled again and repaints once then.
            m_frozen = m_frame->updatesEnabled();
            if (m_frozen) m_frame->setUpdatesEnabled(false);
            m_frame->setEnabled(false);
        }
    }
    dlg->setEnabled(true);
    dlg->show();
}

void VCmdProgressWindow::Close()
{
    if (!m_window) return;
    if (m_frame) {
        m_frame->setEnabled(true);
        if (m_frozen) {
            m_frame->setUpdatesEnabled(true);
            // A repaint the event loop began while updates were stopped leaves its region marked
            // dirty with no request left to paint it, and later updates inside it would wait for
            // that one: ask for it again.
            QCoreApplication::postEvent(m_frame, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }
    m_frozen = false;
    m_frame = nullptr;
    VCadDialog* w = m_window;
    m_window = nullptr;
    w->DestroyWindow();
    w->deleteLater();
}

void VCmdProgressWindow::Dispatch()
{
    if (m_dispatching) return;
    ++m_dispatching;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --m_dispatching;
}
