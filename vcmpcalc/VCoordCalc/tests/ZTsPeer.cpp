/*
 * Plays the instrument's end of a serial line over a pseudo-terminal pair. The link under test
 * opens the slave by its path, while a socket notifier on the master runs the reader from the
 * event loop. Received bytes are cut into CR LF lines and handed to a callback, whose replies are
 * counted to detect lines sent too soon.
 */
#include "ZTsPeer.h"

#include <QSerialPort>

// Last: the terminal headers define names (B0, ...) that other headers use as identifiers.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace ztstest {

Peer::Peer()
{
    if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0) return;
    termios t{};
    tcgetattr(m_slave, &t);
    // Raw mode stops the terminal from echoing bytes or translating CR and LF.
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    // The read loop ends only when a read returns nothing, so a blocking master would hang the
    // event loop.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    path = ttyname(m_slave);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Read(); });
}

Peer::~Peer()
{
    m_notifier.reset();
    if (m_master >= 0) close(m_master);
    if (m_slave >= 0) close(m_slave);
}

void Peer::Write(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(m_master, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Counts calls, not lines or bytes.
    ++answered;
}

void Peer::HangUp()
{
    // The notifier goes before its descriptor closes; the -1 values keep the destructor from
    // closing twice.
    m_notifier.reset();
    if (m_master >= 0) close(m_master);
    m_master = -1;
    if (m_slave >= 0) close(m_slave);
    m_slave = -1;
}

void Peer::Read()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = read(m_master, buf, sizeof buf);
        if (n <= 0) break;
        stream.append(buf, static_cast<size_t>(n));
        m_partial.append(buf, static_cast<size_t>(n));
    }
    size_t at;
    while ((at = m_partial.find("\r\n")) != std::string::npos) {
        const std::string line = m_partial.substr(0, at + 2);
        m_partial.erase(0, at + 2);
        // With one line received and no answer written, a second line counts as early (1 > 0).
        if (static_cast<int>(lines.size()) > answered) ++early;
        lines.push_back(line);
        if (onLine) onLine(*this, lines.size() - 1, line);
    }
}

// QSerialPort opens exclusively, so this fails while another holder keeps the port.
bool PortFree(const std::string& path)
{
    QSerialPort port(QString::fromStdString(path));
    const bool ok = port.open(QIODevice::ReadWrite);
    port.close();
    return ok;
}

} // namespace ztstest
