#pragma once
// The exchange with a total station over a serial port, as a service without a window: it loads
// the port settings from the settings store, opens the port, sends the list's points to the
// instrument or receives the instrument's points into the list, closes the port and stores the
// settings again. The exchange is driven by the port's own signals: a line goes out when the port
// has room for it, and replies and received lines are taken from what arrives. Whoever runs it
// may stop it at any time, and is told of every row it adds to the list.

#include "CString.h"
#include "ZRS232CPrm.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QSerialPort;
class VCZWorkData;
class VDocMgr;

// Which way an exchange goes.
enum : int {
    ZRS232C_RECEIVE = 0,
    ZRS232C_SEND = 1,
};

// Where the settings are kept, and the device of each of the eight port numbers ("Port1".."Port8").
constexpr const char* ZRS232C_REG_APP = "VCAD";
constexpr const char* ZRS232C_REG_SECTION = "CmdZRS232C";
constexpr const char* ZRS232C_REG_PRM = "RS232CPrm";
constexpr int RS232C_PORTS = 8;

class ZTsLink : public QObject {
public:
    // What the runner hears of: the port is open and the exchange begins; add makes received row
    // n (by default a new row of the list), shown says its fields are in.
    struct Hooks {
        std::function<void()> opened;
        std::function<void(int n)> add;
        std::function<void(int n)> shown;
    };

    ZTsLink();
    ~ZTsLink() override;

    // One exchange in direction over the list with the settings as they stand (Prm). 1 when it
    // ended normally; received rows stay in the list whatever the end; the error text says why not.
    int Run(int direction, VDocMgr* manager, VCZWorkData* list, Hooks hooks = {});
    // The stop flag: it stays set. closing: the stop comes from a request to close the window or
    // the program, which goes on afterwards.
    void Stop(bool closing = false);
    // The list is going: the exchange ends without touching it again.
    void DropList();
    int IsCancel() const { return m_Stop; }
    bool IsClosing() const { return m_Closing; }

    RS232CPrm& Prm() { return m_Prm; }
    const CString& GetErrorText() const { return m_Error; }

    // The device a port number (1 to RS232C_PORTS) names: the stored one, else the port's USB
    // serial adapter; none for any other number, which SetPortDevice refuses too.
    static CString PortDevice(int port);
    static int SetPortDevice(int port, const CString& device);

private:
    RS232CPrm m_Prm;
    std::unique_ptr<QSerialPort> m_pPort;
    ZRS232CLineBuf m_In;
    VDocMgr* m_pMan = nullptr;
    VCZWorkData* m_pList = nullptr;
    Hooks m_Hooks;
    CString m_Error;
    int m_Stop = 0;
    bool m_Closing = false;
    bool m_Failed = false;
    // Wakes the wait under way.
    std::function<void()> m_Wake;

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
