#include "VProbe.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

int VProbeInChild(const std::function<bool()>& probe, int timeoutMs)
{
    if (!probe) return 0;
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        // A crash here ends only the copy, quietly: no handler of the parent's reports it.
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, SIG_DFL);
        alarm(static_cast<unsigned>(timeoutMs / 1000 + 2));
        const bool ok = probe();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    const timespec step{0, 5 * 1000 * 1000};
    for (int waited = 0;; waited += 5) {
        const pid_t r = waitpid(child, &status, WNOHANG);
        if (r == child) break;
        if (r < 0 && errno != EINTR) return 0;
        if (waited >= timeoutMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return 0;
        }
        nanosleep(&step, nullptr);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
}
