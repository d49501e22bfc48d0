#include "VLockHolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kWaitMs = 30000;

// Whether fd has something to read or was closed at the other end within the wait.
bool Ready(int fd)
{
    pollfd p{fd, POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, kWaitMs)) < 0 && errno == EINTR) {}
    return n == 1;
}

} // namespace

VLockHolder::VLockHolder(const std::string& file, File when)
{
    int ready[2], go[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(go, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a process with threads.
        ::close(ready[0]);
        ::close(go[1]);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        if (::write(ready[1], "1", 1) != 1) ::_exit(1);
        char c;
        while (::read(go[0], &c, 1) < 0 && errno == EINTR) {}
        if (when == File::Remove) ::unlink(file.c_str());
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    if (child < 0) {
        ::close(ready[0]);
        ::close(go[1]);
        return;
    }
    m_child = child;
    m_ready = ready[0];
    m_go = go[1];
    char c = 0;
    m_holds = Ready(m_ready) && ::read(m_ready, &c, 1) == 1 && c == '1';
}

VLockHolder::~VLockHolder() { Release(); }

bool VLockHolder::Release()
{
    if (m_child < 0) return true;
    ::close(m_go);
    m_go = -1;
    // The child's end of the pipe closes as it ends.
    char c;
    const bool ended = Ready(m_ready) && ::read(m_ready, &c, 1) == 0;
    ::close(m_ready);
    m_ready = -1;
    if (!ended) ::kill(m_child, SIGKILL);
    int status = 0;
    while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {}
    m_child = -1;
    m_holds = false;
    return ended;
}
