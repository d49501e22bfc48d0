#include "ZRS232C.h"

#include "CmdCalcBaseList.h"
#include "VMessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

CmdZRS232C::~CmdZRS232C()
{
    if (m_pStopDlg) m_pStopDlg->DestroyWindow();
}

bool CmdZRS232C::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_Link.Stop();
        return true;
    }
    // Closing the window ends the exchange first; the window closes once the port is let go.
    if (event->type() == QEvent::Close && watched == m_pWindow.data()) {
        event->ignore();
        m_CloseWindow = true;
        m_Link.Stop(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int CmdZRS232C::Run(int direction, VDocMgr* manager, VCZWorkData* list, CmdCalcBaseList* grid, QWidget* parent)
{
    if (!list) return 0;
    CWnd owner(parent);
    if (parent && !RS232CEditPrm(direction, &m_Link.Prm(), &owner)) return 0;

    // The list belongs to the grid's panel: should the panel go all the same, the exchange ends
    // without touching either again.
    QPointer<CmdCalcBaseList> shown(grid);
    QMetaObject::Connection gone;
    if (grid) gone = connect(grid, &QObject::destroyed, this, [this] { m_Link.DropList(); });
    ZTsLink::Hooks hooks;
    if (grid) {
        hooks.add = [shown](int) {
            if (shown) shown->AddRec(1);
        };
        hooks.shown = [shown](int n) {
            if (shown) shown->ReDraw(n, -1);
        };
    }
    hooks.opened = [this, parent, direction] {
        m_pWindow = parent ? parent->window() : nullptr;
        if (m_pWindow) m_pWindow->installEventFilter(this);
        qApp->installEventFilter(this);
        if (!parent) return;
        // Application-modal: the view, the frame and the command's panel take no input while the
        // exchange writes into the list.
        m_pStopDlg = std::make_unique<R232CCanDlg>(ZRS232CCaption(direction), [this] { m_Link.Stop(); });
        m_pStopDlg->Create();
        m_pStopDlg->setWindowModality(Qt::ApplicationModal);
        if (m_pWindow) m_pStopDlg->move(m_pWindow->geometry().center() - m_pStopDlg->rect().center());
        m_pStopDlg->show();
    };
    const int result = m_Link.Run(direction, manager, list, hooks);
    qApp->removeEventFilter(this);
    if (m_pWindow) m_pWindow->removeEventFilter(this);
    if (m_pStopDlg) {
        m_pStopDlg->DestroyWindow();
        m_pStopDlg.reset();
    }
    disconnect(gone);
    const CString& error = m_Link.GetErrorText();
    if (parent && !error.IsEmpty() && !IsClosing())
        VMessageBox(&owner, error, ZRS232CCaption(direction), MB_OK | MB_ICONERROR);
    if (m_CloseWindow && m_pWindow)
        QTimer::singleShot(0, m_pWindow.data(), [w = m_pWindow] {
            if (w) w->close();
        });
    return result;
}
