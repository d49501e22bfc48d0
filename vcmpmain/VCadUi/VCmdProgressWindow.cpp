#include "VCmdProgressWindow.h"

#include "VCadDialog.h"

#include <QCoreApplication>

void VCmdProgressWindow::Open(VCadDialog* dlg, CWnd* parent)
{
    Close();
    if (!dlg) return;
    m_window = dlg;
    dlg->setWindowFlag(Qt::Tool);
    dlg->Create();
    if (parent && parent->GetWidget()) {
        m_frame = parent->GetWidget()->window();
        if (m_frame && m_frame != dlg) m_frame->setEnabled(false);
    }
    dlg->setEnabled(true);
    dlg->show();
}

void VCmdProgressWindow::Close()
{
    if (!m_window) return;
    if (m_frame) m_frame->setEnabled(true);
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
