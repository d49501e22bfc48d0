/*
 * Runs one send or receive exchange with a total station over a serial port, and keeps the port
 * settings and device names in the user registry. Run opens the port, hands over to Send or
 * Receive and closes it again; both work through WriteLine and ReadLine, which block in Wait on a
 * nested event loop. The port's signals fill m_In or record a failure, then call m_Wake so that
 * Wait tests its condition again. Since events keep running during a wait, Stop and DropList can
 * arrive in the middle of an exchange, and m_pList has to be tested again after each wait.
 */
#include "ZTsLink.h"

#include "VCZWorkData.h"
#include "VSysReg.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

namespace {

// What a wait's loop ends with when the link woke it; anything else is the program quitting.
constexpr int kWoken = 0x5253;

// Only 7 selects seven data bits; any other stored number reads as eight.
QSerialPort::DataBits DataBits(std::int32_t bits) { return bits == 7 ? QSerialPort::Data7 : QSerialPort::Data8; }

QSerialPort::Parity Parity(std::int32_t parity)
{
    switch (parity) {
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits StopBits(std::int32_t stop) { return stop == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop; }

CString PortError(const QSerialPort& port)
{
    CString text;
    switch (port.error()) {
    case QSerialPort::ResourceError: text = "通信ポートとの接続が切れました。"; break;
    case QSerialPort::WriteError: text = "通信ポートへの書き込みに失敗しました。"; break;
    case QSerialPort::ReadError: text = "通信ポートからの読み込みに失敗しました。"; break;
    default: text = "通信エラーが発生しました。"; break;
    }
    const QByteArray detail = port.errorString().toLocal8Bit();
    if (!detail.isEmpty()) text += CString((" (" + detail + ")").constData());
    return text;
}

} // namespace

ZTsLink::ZTsLink()
{
    const DWORD size = VSysSizeUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM);
    // The defaults of m_Prm stand unless 1 to 40 bytes are stored. The stored size is passed on
    // below, not the buffer's, or the zeros here would overwrite the defaults of the later fields.
    unsigned char stored[RS232CPRM_SIZE] = {};
    if (size > 0 && size <= RS232CPRM_SIZE &&
        VSysGetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM, stored, RS232CPRM_SIZE))
        RS232CPrmFromBytes(stored, size, &m_Prm);
}

ZTsLink::~ZTsLink()
{
    // The settings are written back whenever the link is destroyed, whether or not an exchange has
    // run.
    unsigned char bytes[RS232CPRM_SIZE];
    RS232CPrmToBytes(m_Prm, bytes);
    VSysSetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM, bytes, RS232CPRM_SIZE);
    ClosePort();
}

CString ZTsLink::PortDevice(int port)
{
    // A stored number beyond the eight ports names no device: the open then fails, rather than
    // reaching a device the user never chose.
    if (port < 1 || port > RS232C_PORTS) return CString();
    CString name, device;
    name.Format("Port%d", port);
    // Ports count from 1 and the devices from 0, so port 1 starts as /dev/ttyUSB0. This default is
    // set before the registry is read, so that a stored entry can replace it.
    device.Format("/dev/ttyUSB%d", port - 1);
    VSysGetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, name, &device);
    return device;
}

int ZTsLink::SetPortDevice(int port, const CString& device)
{
    if (port < 1 || port > RS232C_PORTS) return 0;
    CString name;
    name.Format("Port%d", port);
    return VSysSetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, name, device);
}

void ZTsLink::Stop(bool closing)
{
    // The flags are set before the wake, so that the woken Wait finds them on its next pass.
    // m_Wake is empty when no wait is under way.
    m_Stop = 1;
    if (closing) m_Closing = true;
    if (m_Wake) m_Wake();
}

void ZTsLink::DropList()
{
    // Cleared before the wake, so that the resumed exchange no longer reaches the list.
    m_pList = nullptr;
    Stop();
}

void ZTsLink::Fail(const CString& text)
{
    // The first failure keeps its text; a later one would hide the cause.
    if (!m_Failed) m_Error = text;
    m_Failed = true;
    if (m_Wake) m_Wake();
}

int ZTsLink::OpenPort()
{
    m_pPort = std::make_unique<QSerialPort>();
    QSerialPort& port = *m_pPort;
    const CString device = PortDevice(m_Prm.m_Port);
    port.setPortName(QString::fromLocal8Bit(device.GetString()));
    // 0 means no limit for Qt's read buffer; the length of a line is checked in m_In.
    port.setReadBufferSize(0);
    if (device.IsEmpty() || !port.open(QIODevice::ReadWrite)) {
        m_Error = "オープンに失敗しました。";
        return 0;
    }
    // The modem lines are set where the device has them; a pseudo-terminal or an adapter without
    // them still carries the lines.
    const bool lines =
        port.setBaudRate(m_Prm.m_BaudRate) && port.setDataBits(DataBits(m_Prm.m_ByteSize)) &&
        port.setParity(Parity(m_Prm.m_Parity)) && port.setStopBits(StopBits(m_Prm.m_StopBits)) &&
        port.setFlowControl(m_Prm.m_RtsControl == 2 ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    if (!lines) {
        m_Error = "通信ポートの設定に失敗しました。";
        const QByteArray detail = port.errorString().toLocal8Bit();
        if (!detail.isEmpty()) m_Error += CString((" (" + detail + ")").constData());
        return 0;
    }
    // Under hardware flow control RTS belongs to the driver, and Qt refuses to set it by hand.
    if (m_Prm.m_RtsControl != 2) port.setRequestToSend(m_Prm.m_RtsControl == 1);
    port.setDataTerminalReady(m_Prm.m_DtrControl != 0);
    // Drops the error a missing modem line may have left, and any old bytes, before the signals
    // are connected, so that neither counts towards this exchange.
    port.clearError();
    port.clear();
    connect(&port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_pPort->readAll();
        m_In.Append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (m_Wake) m_Wake();
    });
    connect(&port, &QSerialPort::bytesWritten, this, [this](qint64) {
        if (m_Wake) m_Wake();
    });
    connect(&port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError && e != QSerialPort::UnsupportedOperationError)
            Fail(PortError(*m_pPort));
    });
    return 1;
}

void ZTsLink::ClosePort()
{
    if (!m_pPort) return;
    // Disconnected first, so that closing the port can no longer run the handlers above, which use
    // m_pPort and could record a failure.
    m_pPort->disconnect(this);
    if (m_pPort->isOpen()) m_pPort->close();
    m_pPort.reset();
}

int ZTsLink::Wait(const std::function<bool()>& ready, int timeoutMs, const char* timeoutText)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The order matters: a failure (-1) goes before a stop (0), and both before ready (1), so
        // data that is already there does not carry a stopped exchange further.
        if (m_Failed) return -1;
        if (IsCancel()) return 0;
        if (ready()) return 1;
        qint64 left = -1;
        if (timeoutMs >= 0) {
            // Measured from the start of the wait, so wakes that leave ready false do not extend
            // it: with a limit of 20000 and 15000 elapsed, the timer gets 5000. A negative limit
            // waits without end.
            left = timeoutMs - clock.elapsed();
            if (left <= 0) {
                Fail(timeoutText);
                return -1;
            }
        }
        QEventLoop loop;
        m_Wake = [&loop] { loop.exit(kWoken); };
        QTimer timer;
        if (left > 0) {
            timer.setSingleShot(true);
            connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(kWoken); });
            timer.start(static_cast<int>(left));
        }
        const int why = loop.exec();
        // m_Wake refers to the local loop, which is gone after this pass, so a later call must
        // find it empty.
        m_Wake = nullptr;
        if (why != kWoken) {
            // The program is quitting: the exchange ends and the quit goes on.
            m_Closing = true;
            m_Stop = 1;
        }
    }
}

int ZTsLink::WriteLine(const CString& line)
{
    const qint64 size = line.GetLength();
    QSerialPort& port = *m_pPort;
    // A line the queue can never hold whole would wait for room for ever.
    if (size >= RS232C_QUEUE) {
        Fail("送信する行が長すぎます（点名を確認してください）。");
        return -1;
    }
    // Waiting for room has no time limit; only the emptying of the queue below is held to
    // m_WriteTimeout.
    int r = Wait([&] { return port.bytesToWrite() + size < RS232C_QUEUE; }, -1, nullptr);
    if (r != 1) return r;
    if (port.write(line.GetString(), size) != size) {
        Fail(PortError(port));
        return -1;
    }
    return Wait([&] { return port.bytesToWrite() == 0; }, m_Prm.m_WriteTimeout,
                "送信がタイムアウトしました。光波の接続と設定を確認してください。");
}

int ZTsLink::ReadLine(std::string* line)
{
    const int r = Wait([this] { return m_In.HasLine() || m_In.Overflow(); }, -1, nullptr);
    if (r != 1) return r;
    // Tested before the line is taken, because an overlong line that does end in CR LF satisfies
    // both halves of the wait.
    if (m_In.Overflow()) {
        Fail("受信した行が長すぎます（改行がありません）。通信の設定を確認してください。");
        return -1;
    }
    m_In.TakeLine(line);
    return 1;
}

int ZTsLink::Send()
{
    std::string reply;
    // Each record waits for an answer before the next one goes out. Any line ending in CR LF
    // counts as the answer; its content is not looked at.
    auto exchange = [&](const CString& record) {
        const int r = WriteLine(ZRS232CMakeLine(record));
        return r == 1 ? ReadLine(&reply) : r;
    };
    if (exchange("A,01,") != 1) return 0;
    // The list and its count are read anew at each turn, since DropList may have run during the
    // exchange before it.
    for (int i = 0; m_pList && i < m_pList->GetNum(); ++i) {
        const VCZWorkRec* row = m_pList->Rec(i);
        if (!row) continue;
        if (exchange(ZRS232CPointRecord(*row, m_pMan)) != 1) return 0;
    }
    // A stop while the closing line is under way still ends the exchange as done.
    return exchange("Z,") >= 0 ? 1 : 0;
}

int ZTsLink::Receive()
{
    const CString ack = ZRS232CAckLine();
    std::string line;
    for (;;) {
        // The acknowledgement goes out before the first read and again after each line; the end
        // line returns without one.
        if (WriteLine(ack) != 1) return 0;
        if (ReadLine(&line) != 1 || !m_pList) return 0;
        if (ZRS232CIsEndLine(line)) return 1;
        // The count before adding is the new row's index, so an add hook has to append exactly
        // there: with three rows, n is 3.
        const int n = m_pList->GetNum();
        if (m_Hooks.add)
            m_Hooks.add(n);
        else
            m_pList->AddRec(new VCZWorkRec);
        // The hook may have dropped the list or added nothing, so both are tested. A line without
        // a row is passed over but still acknowledged on the next turn.
        VCZWorkRec* row = m_pList ? m_pList->Rec(n) : nullptr;
        if (!row) continue;
        ZRS232CParseLine(line.data(), line.size(), row);
        if (m_Hooks.shown) m_Hooks.shown(n);
    }
}

int ZTsLink::Run(int direction, VDocMgr* manager, VCZWorkData* list, Hooks hooks)
{
    m_pMan = manager;
    m_pList = list;
    m_Hooks = std::move(hooks);
    m_Error.Empty();
    m_Failed = false;
    if (!list) return 0;
    int result = 0;
    m_In.Clear();
    if (OpenPort()) {
        if (m_Hooks.opened) m_Hooks.opened();
        result = direction == ZRS232C_SEND ? Send() : Receive();
    }
    // Needed after a failed open as well, since OpenPort then leaves its port object behind.
    ClosePort();
    // A stop replaces any text a failure left, and is reported even when Send counted the exchange
    // as done.
    if (IsCancel()) m_Error = "強制終了しました。";
    // Released here, so that whatever the hooks captured is not held beyond the run.
    m_Hooks = Hooks();
    return result;
}
