/*
 * Defines the program's own write, which refuses a descriptor when /proc resolves it to a path
 * under the armed folder and passes other calls on. Constructor and destructor switch this through
 * process-wide globals, so objects alive together would share one folder and count.
 */
#include "VFullDisk.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<int> g_refused{0};
char g_folder[PATH_MAX + 1];

using WriteFn = ssize_t (*)(int, const void*, size_t);

WriteFn RealWrite()
{
    static const WriteFn real = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    return real;
}

bool Below(int fd)
{
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    char target[PATH_MAX + 1];
    const ssize_t n = ::readlink(proc, target, PATH_MAX);
    if (n <= 0) return false;
    target[n] = 0;
    const size_t len = std::strlen(g_folder);
    // With /tmp/a armed, /tmp/ab/f matches the prefix but has 'b' at index 6, so it is not below.
    return std::strncmp(target, g_folder, len) == 0 && target[len] == '/';
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t count)
{
    if (g_armed.load() && Below(fd)) {
        ++g_refused;
        errno = ENOSPC;
        return -1;
    }
    return RealWrite()(fd, data, count);
}

VFullDisk::VFullDisk(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).canonicalPath());
    std::snprintf(g_folder, sizeof g_folder, "%s", path.constData());
    g_refused = 0;
    // Armed last, once the folder is complete for Below to read.
    g_armed = true;
}

VFullDisk::~VFullDisk() { g_armed = false; }

int VFullDisk::Refused() const { return g_refused.load(); }
