#pragma once
// The total-station link as the coordinate list runs it: the service's exchange with the windows
// around it. It lets the user confirm the port settings, shows the stop window while the exchange
// runs, and shows the error at the end. While it runs only the stop window and the Escape key act,
// so that nothing the link writes into can go under it; a request to close the window or the
// program ends the exchange first.

#include "CString.h"
#include "ZRS232CDlg.h"
#include "ZTsLink.h"

#include <QObject>
#include <QPointer>

#include <memory>

class CmdCalcBaseList;
class QWidget;
class VCZWorkData;
class VDocMgr;

class CmdZRS232C : public QObject {
    Q_OBJECT
public:
    ~CmdZRS232C() override;

    // direction ZRS232C_RECEIVE or ZRS232C_SEND; received rows go through the grid when there is
    // one. With a parent the settings dialog, the stop window and any error box are shown; without
    // one the stored settings are used and nothing is shown. 1 when the exchange ended normally.
    int Run(int direction, VDocMgr* manager, VCZWorkData* list, CmdCalcBaseList* grid, QWidget* parent);
    // The exchange itself: its settings, its stop flag and the error text of the last Run.
    ZTsLink& Link() { return m_Link; }
    R232CCanDlg* GetStopDlg() const { return m_pStopDlg.get(); }
    // The last Run ended because the window or the program is closing; the caller then leaves
    // everything as it is, since the close goes on as soon as control returns to the event loop.
    bool IsClosing() const { return m_Link.IsClosing(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZTsLink m_Link;
    std::unique_ptr<R232CCanDlg> m_pStopDlg;
    QPointer<QWidget> m_pWindow;
    bool m_CloseWindow = false;
};
