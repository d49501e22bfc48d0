#include "VSaveFile.h"

#include "VSysError.h"
#include "VTextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

V_IMPLEMENT_DYNAMIC(VSaveFile, CFile)

namespace {

constexpr size_t kBufferBytes = 256 * 1024;

// The file a link names is the one replaced, as an editor saving through the link would.
std::string ResolvedTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string out(real);
    std::free(real);
    return out;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A short name beside target, whatever the target's length, that no other writer takes: the descriptor of the new file, or -1 with errno.
int CreateNamed(const std::string& target, std::string* temp)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        char tail[64];
        std::snprintf(tail, sizeof tail, "/.vsave-%ld-%lx%x.tmp", static_cast<long>(::getpid()),
                      static_cast<unsigned long>(now.tv_nsec), ++counter);
        *temp = FolderOf(target) + tail;
        const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new file, without a name until it is complete where the file system allows: a process
// killed while it writes then leaves nothing behind. temp is left empty for such a file.
int CreateBeside(const std::string& target, std::string* temp)
{
    temp->clear();
#ifdef O_TMPFILE
    const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return -1;
    if (errno == ENOENT && ::access(FolderOf(target).c_str(), F_OK) != 0) return -1;
#endif
    return CreateNamed(target, temp);
}

// Gives the unnamed file a name beside target; false with errno.
bool NameUnnamed(int fd, const std::string& target, std::string* temp)
{
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[64];
        std::snprintf(tail, sizeof tail, "/.vsave-%ld-%x.tmp", static_cast<long>(::getpid()), ++counter);
        *temp = FolderOf(target) + tail;
        if (::linkat(AT_FDCWD, proc, AT_FDCWD, temp->c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    temp->clear();
    return false;
}

bool WriteAll(int fd, const char* data, size_t n, int* err)
{
    while (n) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            *err = errno ? errno : EIO;
            return false;
        }
        if (w == 0) {
            *err = ENOSPC;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void Report(CFileException* error, int err, const CString& path)
{
    SetLastError(static_cast<DWORD>(err));
    if (!error) return;
    error->m_cause = CFileException::OsErrorToCause(err);
    error->m_lOsError = err;
    error->m_strFileName = path;
}

} // namespace

VSaveFile::VSaveFile() = default;

VSaveFile::~VSaveFile() { Abort(); }

BOOL VSaveFile::Open(const char* path, UINT flags, CFileException* error)
{
    Abort();
    const CString p(path);
    const bool writable = (flags & 3) == modeWrite || (flags & 3) == modeReadWrite;
    if (!writable) {
        Report(error, EINVAL, p);
        return FALSE;
    }
    const std::string target = ResolvedTarget(VPathToNative(p));
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    // A name the file system cannot hold is said at once, not when the finished file is put there.
    if (!exists && (errno == ENAMETOOLONG || errno == ENOTDIR || errno == ELOOP)) {
        Report(error, errno, p);
        return FALSE;
    }
    // A folder can never be replaced by the file: said at once, not as a failed rename at the end.
    if (exists && S_ISDIR(st.st_mode)) {
        Report(error, EISDIR, p);
        return FALSE;
    }
    std::string temp;
    const int fd = CreateBeside(target, &temp);
    if (fd < 0) {
        Report(error, errno ? errno : EIO, p);
        return FALSE;
    }
    // The new file keeps the old one's permissions; a new one gets what the user's mask allows.
    if (exists) ::fchmod(fd, st.st_mode & 07777);
    m_fd = fd;
    m_path = p;
    m_target = target;
    m_temp = temp;
    m_error = 0;
    m_buffer.clear();
    m_buffer.reserve(kBufferBytes);
    return TRUE;
}

void VSaveFile::Fail(int err) const { ThrowOsError(err ? err : EIO, m_path); }

int VSaveFile::Drain()
{
    if (m_error) return m_error;
    if (m_buffer.empty()) return 0;
    int err = 0;
    if (!WriteAll(m_fd, m_buffer.data(), m_buffer.size(), &err)) m_error = err;
    m_buffer.clear();
    return m_error;
}

UINT VSaveFile::Read(void*, UINT) { ThrowOsError(EBADF, m_path); }

void VSaveFile::Write(const void* data, UINT count)
{
    if (m_fd < 0) Fail(EBADF);
    if (m_error) Fail(m_error);
    const char* p = static_cast<const char*>(data);
    if (m_buffer.size() + count <= kBufferBytes) {
        m_buffer.insert(m_buffer.end(), p, p + count);
        return;
    }
    if (const int err = Drain()) Fail(err);
    if (count >= kBufferBytes) {
        int err = 0;
        if (!WriteAll(m_fd, p, count, &err)) {
            m_error = err;
            Fail(err);
        }
        return;
    }
    m_buffer.insert(m_buffer.end(), p, p + count);
}

ULONGLONG VSaveFile::Seek(LONGLONG offset, UINT from)
{
    if (m_fd < 0) Fail(EBADF);
    if (const int err = Drain()) Fail(err);
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (at < 0) ThrowOsError(EINVAL, m_path);
    return static_cast<ULONGLONG>(at);
}

ULONGLONG VSaveFile::GetPosition() const
{
    if (m_fd < 0) Fail(EBADF);
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at < 0) Fail(errno);
    return static_cast<ULONGLONG>(at) + m_buffer.size();
}

ULONGLONG VSaveFile::GetLength() const
{
    if (m_fd < 0) Fail(EBADF);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) Fail(errno);
    const ULONGLONG end = GetPosition();
    return std::max<ULONGLONG>(static_cast<ULONGLONG>(st.st_size), end);
}

void VSaveFile::SetLength(ULONGLONG) { ThrowOsError(EINVAL, m_path); }

void VSaveFile::Flush()
{
    if (m_fd < 0) Fail(EBADF);
    if (const int err = Drain()) Fail(err);
}

void VSaveFile::Close()
{
    if (m_fd >= 0 && !Commit()) ThrowOsError(static_cast<int>(GetLastError()), m_path);
}

void VSaveFile::Abort()
{
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    m_buffer.clear();
    m_error = 0;
}

BOOL VSaveFile::Commit()
{
    if (m_fd < 0) return FALSE;
    int err = Drain();
    // A full disk or a failing device may only say so when the data reach it.
    if (!err && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
    // A folder put in the target's place while the file was written still says so.
    struct stat st {};
    if (!err && ::stat(m_target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (!err && m_temp.empty() && !NameUnnamed(m_fd, m_target, &m_temp)) err = errno ? errno : EIO;
    if (::close(m_fd) != 0 && !err && errno != EINTR) err = errno;
    m_fd = -1;
    if (!err && ::rename(m_temp.c_str(), m_target.c_str()) != 0) err = errno ? errno : EIO;
    if (err && !m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    m_buffer.clear();
    m_error = 0;
    if (err) {
        SetLastError(static_cast<DWORD>(err));
        return FALSE;
    }
    return TRUE;
}

int VSaveFileBytes(const CString& path, const void* data, size_t size)
{
    VSaveFile file;
    if (!file.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    const char* p = static_cast<const char*>(data);
    try {
        while (size) {
            const UINT n = static_cast<UINT>(std::min<size_t>(size, 1u << 30));
            file.Write(p, n);
            p += n;
            size -= n;
        }
    } catch (const CFileException&) {
        file.Abort();
        return 0;
    }
    return file.Commit() ? 1 : 0;
}

int VSaveFileCopy(const CString& source, const CString& path)
{
    struct Input {
        int fd;
        ~Input()
        {
            if (fd >= 0) ::close(fd);
        }
    } in{::open(VPathToNative(source).c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        SetLastError(static_cast<DWORD>(errno ? errno : EIO));
        return 0;
    }
    VSaveFile file;
    if (!file.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    std::vector<char> buf(kBufferBytes);
    try {
        for (;;) {
            const ssize_t r = ::read(in.fd, buf.data(), buf.size());
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                const int err = errno ? errno : EIO;
                file.Abort();
                SetLastError(static_cast<DWORD>(err));
                return 0;
            }
            if (r == 0) break;
            file.Write(buf.data(), static_cast<UINT>(r));
        }
    } catch (const CFileException&) {
        file.Abort();
        return 0;
    }
    return file.Commit() ? 1 : 0;
}
