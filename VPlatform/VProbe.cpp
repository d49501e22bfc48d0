#include "VProbe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The copy shares the parent's connections (the display server's above all): anything it sent
// or read there would reach the parent's peers as the parent's own and put the two ends out of
// step, so that the parent's next request is answered wrongly. Every socket of the copy is made
// a sink that takes all writes and reads as closed, so that the copy talks to nobody.
void CutSockets()
{
    const int sink = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (sink < 0) return;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    const int listing = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || fd == listing || fd == sink) continue;
        struct stat st {};
        if (fstat(static_cast<int>(fd), &st) == 0 && S_ISSOCK(st.st_mode)) dup2(sink, static_cast<int>(fd));
    }
    closedir(dir);
}

} // namespace

int VProbeInChild(const std::function<bool()>& probe, int timeoutMs)
{
    if (!probe) return 0;
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        // A crash here ends only the copy, quietly: no handler of the parent's reports it.
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, SIG_DFL);
        alarm(static_cast<unsigned>(timeoutMs / 1000 + 2));
        CutSockets();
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
