#include "VCadQuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the event loop reads what it wrote.
int g_pipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGTERM, SIGINT};

extern "C" void OnQuitSignal(int sig)
{
    const int saved = errno;
    const char byte = static_cast<char>(sig);
    if (g_pipe[1] >= 0) {
        const ssize_t n = ::write(g_pipe[1], &byte, 1);
        static_cast<void>(n);
    }
    errno = saved;
}

void SetHandler(int sig, void (*handler)(int))
{
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}

} // namespace

VCadQuitSignals::VCadQuitSignals()
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { OnSignal(); });
    for (int sig : kSignals) SetHandler(sig, OnQuitSignal);
}

VCadQuitSignals::~VCadQuitSignals()
{
    if (!m_notifier) return;
    for (int sig : kSignals) SetHandler(sig, SIG_DFL);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void VCadQuitSignals::OnSignal()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) {
        if (!m_received) m_received = static_cast<unsigned char>(byte);
    }
    if (!m_received) return;
    // Asked once: a further signal while the program shuts down is not held back.
    for (int sig : kSignals) SetHandler(sig, SIG_DFL);
    m_notifier->setEnabled(false);
    // exit, not quit: quit would close the windows first, and closing asks whether to save.
    QCoreApplication::exit(128 + m_received);
}
