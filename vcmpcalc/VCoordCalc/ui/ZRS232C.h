#pragma once
// The link to a total station over a serial port, for one exchange: it loads the port settings
// from the settings store, lets the user confirm them, opens the port, sends the list's points to
// the instrument or receives the instrument's points into the list, closes the port and stores the
// settings again. The exchange is driven by the port's own signals: a line goes out when the port
// has room for it, and replies and received lines are taken from what arrives. While it runs only
// the stop window and the Escape key act, so that nothing the link writes into can go under it.

#include "CString.h"
#include "ZRS232CDlg.h"
#include "ZRS232CPrm.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class CmdCalcBaseList;
class QSerialPort;
class QWidget;
class VCZWorkData;
class VDocMgr;

// Where the settings are kept, and the device of each of the eight port numbers ("Port1".."Port8").
constexpr const char* ZRS232C_REG_APP = "VCAD";
constexpr const char* ZRS232C_REG_SECTION = "CmdZRS232C";
constexpr const char* ZRS232C_REG_PRM = "RS232CPrm";
constexpr int RS232C_PORTS = 8;

class CmdZRS232C : public QObject {
    Q_OBJECT
public:
    CmdZRS232C();
    ~CmdZRS232C() override;

    // direction ZRS232C_RECEIVE or ZRS232C_SEND. With a parent the settings dialog, the stop window
    // and any error box are shown; without one the stored settings are used and nothing is shown.
    // 1 when the exchange ended normally; received rows stay in the list whatever the end.
    int Run(int direction, VDocMgr* manager, VCZWorkData* list, CmdCalcBaseList* grid, QWidget* parent);
    // The stop flag: set by the stop window, by Escape, or by a request to close the window or the
    // program; it stays set.
    virtual int IsCancel();

    RS232CPrm& Prm() { return m_Prm; }
    // The error text of the last Run (empty after a normal end).
    const CString& GetErrorText() const { return m_Error; }
    R232CCanDlg* GetStopDlg() const { return m_pStopDlg.get(); }
    // The last Run ended because the window or the program is closing; the caller then leaves
    // everything as it is, since the close goes on as soon as control returns to the event loop.
    bool IsClosing() const { return m_Closing; }

    // The device a port number (1 to RS232C_PORTS) names: the stored one, else the port's USB
    // serial adapter; none for any other number, which SetPortDevice refuses too.
    static CString PortDevice(int port);
    static int SetPortDevice(int port, const CString& device);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RS232CPrm m_Prm;
    std::unique_ptr<QSerialPort> m_pPort;
    ZRS232CLineBuf m_In;
    VDocMgr* m_pMan = nullptr;
    VCZWorkData* m_pList = nullptr;
    QPointer<CmdCalcBaseList> m_pGrid;
    std::unique_ptr<R232CCanDlg> m_pStopDlg;
    QPointer<QWidget> m_pWindow;
    CString m_Error;
    int m_Stop = 0;
    // The stop came from a request to close the window or the program, which goes on afterwards.
    bool m_Closing = false;
    bool m_CloseWindow = false;
    bool m_Failed = false;
    // Wakes the wait under way.
    std::function<void()> m_Wake;

    void Stop();
    void Fail(const CString& text);
    int OpenPort();
    void ClosePort();
    int Send();
    int Receive();
    // 1 ready, 0 stopped, -1 failed (m_Error set). timeoutMs < 0 waits without a bound.
    int Wait(const std::function<bool()>& ready, int timeoutMs, const char* timeoutText);
    // The whole line into the port once it has room, then out of it: 1, 0 stopped, -1 failed.
    int WriteLine(const CString& line);
    // The next line up to CR LF: 1, 0 stopped, -1 failed (also a line that outgrows the queue).
    int ReadLine(std::string* line);
};
