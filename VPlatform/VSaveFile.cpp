#include "VSaveFile.h"

#include "VSysError.h"
#include "VTextCodec.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

V_IMPLEMENT_DYNAMIC(VSaveFile, CFile)

namespace {

// The bytes gathered before they go to the file, and the most the writer holds behind the caller.
constexpr size_t kBufferBytes = 1024 * 1024;
constexpr size_t kBehindBuffers = 8;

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

// Buffers a large save wrote from, kept for the next one: a drawing is saved again and again, and
// fresh buffers cost it a page fault every 4 KB of the file, which writing the same bytes from
// memory already there does not. At most as many as a save holds at once.
class VSaveFile::Kept {
public:
    static Buffer Take()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        std::vector<Buffer>& kept = Buffers();
        if (kept.empty()) return {};
        Buffer b = std::move(kept.back());
        kept.pop_back();
        return b;
    }
    static void Give(Buffer&& b)
    {
        if (b.capacity() < kBufferBytes) return;
        std::lock_guard<std::mutex> lock(Mutex());
        std::vector<Buffer>& kept = Buffers();
        if (kept.size() < kBehindBuffers + 2) kept.push_back(std::move(b));
    }

private:
    // Never destroyed: a save may end during the exit of the process.
    static std::mutex& Mutex()
    {
        static std::mutex* const m = new std::mutex;
        return *m;
    }
    static std::vector<Buffer>& Buffers()
    {
        static std::vector<Buffer>* const b = new std::vector<Buffer>;
        return *b;
    }
};

// The thread that writes the handed-over buffers in order while the caller fills the next one,
// and asks the system to start putting each on the disk at once: the final flush then waits
// for the last few buffers only, not for the whole file. A failure stops the writes after it
// and is kept for the caller.
class VSaveFile::Behind {
public:
    explicit Behind(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}
    ~Behind()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
        for (Buffer& b : m_spare) Kept::Give(std::move(b));
    }
    Behind(const Behind&) = delete;
    Behind& operator=(const Behind&) = delete;

    // Queues the buffer, waiting while the writer is far behind; gives back a buffer to fill (its
    // bytes are written over), a written one when the writer has one.
    Buffer Put(Buffer&& full)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < kBehindBuffers || m_error; });
        if (!m_error) m_queue.push_back(std::move(full));
        m_changed.notify_all();
        if (m_spare.empty()) return Kept::Take();
        Buffer next = std::move(m_spare.back());
        m_spare.pop_back();
        return next;
    }

    // Waits until every queued buffer is written; the first failure's error number, else 0.
    int Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return (m_queue.empty() && !m_busy) || m_error; });
        return m_error;
    }

    int Error()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_error;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_stop; });
            // Stopped: committed (nothing is left then) or given up, whose bytes are not wanted.
            if (m_stop) return;
            Buffer chunk = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            int err = 0;
            const bool ok = WriteAll(m_fd, chunk.data(), chunk.size(), &err);
#ifdef SYNC_FILE_RANGE_WRITE
            if (ok) {
                const off_t end = ::lseek(m_fd, 0, SEEK_CUR);
                const auto n = static_cast<off_t>(chunk.size());
                if (end >= n) ::sync_file_range(m_fd, end - n, n, SYNC_FILE_RANGE_WRITE);
            }
#endif
            lock.lock();
            m_busy = false;
            if (!ok && !m_error) m_error = err;
            if (m_error) m_queue.clear();
            if (m_spare.size() < kBehindBuffers) m_spare.push_back(std::move(chunk));
            m_changed.notify_all();
        }
    }

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Buffer> m_queue;
    std::vector<Buffer> m_spare;
    bool m_busy = false, m_stop = false;
    int m_error = 0;
    std::thread m_thread; // last, so that it starts with everything above made
};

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
    m_pos = 0;
    m_patches.clear();
    m_buffer = Kept::Take();
    m_buffer.reserve(kBufferBytes);
    m_fill = 0;
    return TRUE;
}

void VSaveFile::Fail(int err) const { ThrowOsError(err ? err : EIO, m_path); }

int VSaveFile::Drain()
{
    if (m_error) return m_error;
    if (m_behind) {
        if (m_fill) HandOver();
        m_error = m_behind->Wait();
    } else if (m_fill) {
        int err = 0;
        if (!WriteAll(m_fd, m_buffer.data(), m_fill, &err)) m_error = err;
        m_fill = 0;
    }
    if (!m_error && !m_patches.empty()) m_error = WritePatches();
    return m_error;
}

int VSaveFile::WritePatches()
{
    // The writer is idle here, so that these land over the bytes it wrote, never under them.
    for (const auto& [at, bytes] : m_patches) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return w < 0 && errno ? errno : EIO;
            done += static_cast<size_t>(w);
        }
    }
    m_patches.clear();
    return 0;
}

int VSaveFile::Patch(ULONGLONG at, const void* data, size_t n)
{
    if (m_fd < 0 || m_error || at > m_pos || n > m_pos - at) return 0;
    const ULONGLONG start = m_pos - m_fill;
    if (at >= start) {
        std::memcpy(m_buffer.data() + (at - start), data, n);
        return 1;
    }
    m_patches.emplace_back(at, std::string(static_cast<const char*>(data), n));
    return 1;
}

void VSaveFile::HandOver()
{
    if (!m_behind) m_behind = std::make_unique<Behind>(m_fd);
    m_buffer.resize(m_fill);
    m_buffer = m_behind->Put(std::move(m_buffer));
    m_buffer.reserve(kBufferBytes);
    m_fill = 0;
}

UINT VSaveFile::Read(void*, UINT) { ThrowOsError(EBADF, m_path); }

void VSaveFile::Write(const void* data, UINT count)
{
    if (m_fd < 0) Fail(EBADF);
    if (m_error) Fail(m_error);
    const char* p = static_cast<const char*>(data);
    m_pos += count;
    while (count) {
        const size_t take = std::min<size_t>(kBufferBytes - m_fill, count);
        if (m_buffer.size() < m_fill + take) m_buffer.resize(m_fill + take);
        std::memcpy(m_buffer.data() + m_fill, p, take);
        m_fill += take;
        p += take;
        count -= static_cast<UINT>(take);
        if (m_fill < kBufferBytes) break;
        HandOver();
        if ((m_error = m_behind->Error())) Fail(m_error);
    }
}

char* VSaveFile::Room(size_t want, size_t* room)
{
    *room = 0;
    if (m_fd < 0 || m_error) return nullptr;
    if (kBufferBytes - m_fill < std::min(want, kBufferBytes)) {
        HandOver();
        if ((m_error = m_behind->Error())) return nullptr;
    }
    // Room given once is all the buffer's: a buffer's bytes beyond what was written are only
    // ever written over.
    if (m_buffer.size() < kBufferBytes) m_buffer.resize(kBufferBytes);
    *room = kBufferBytes - m_fill;
    return m_buffer.data() + m_fill;
}

void VSaveFile::Wrote(size_t n)
{
    if (m_fd < 0) Fail(EBADF);
    n = std::min(n, kBufferBytes - m_fill);
    m_fill += n;
    m_pos += n;
    if (m_fill < kBufferBytes) return;
    HandOver();
    if ((m_error = m_behind->Error())) Fail(m_error);
}

ULONGLONG VSaveFile::Seek(LONGLONG offset, UINT from)
{
    if (m_fd < 0) Fail(EBADF);
    if (const int err = Drain()) Fail(err);
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t at = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (at < 0) ThrowOsError(EINVAL, m_path);
    m_pos = static_cast<ULONGLONG>(at);
    return m_pos;
}

ULONGLONG VSaveFile::GetPosition() const
{
    if (m_fd < 0) Fail(EBADF);
    return m_pos;
}

ULONGLONG VSaveFile::GetLength() const
{
    if (m_fd < 0) Fail(EBADF);
    // What the writer still holds lies before the position, unless a seek went back.
    if (m_behind) m_behind->Wait();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) Fail(errno);
    return std::max<ULONGLONG>(static_cast<ULONGLONG>(st.st_size), m_pos);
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
    m_behind.reset();
    ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    m_patches.clear();
    Kept::Give(std::move(m_buffer));
    m_buffer = Buffer();
    m_fill = 0;
    m_error = 0;
}

namespace {

void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

BOOL VSaveFile::Commit()
{
    if (m_fd < 0) return FALSE;
    int err = Drain();
    m_behind.reset();
    // A full disk or a failing device may only say so when the data reach it.
    if (!err && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
    // A folder put in the target's place while the file was written still says so.
    struct stat st {};
    if (!err && ::stat(m_target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) err = EISDIR;
    if (!err && m_temp.empty() && !NameUnnamed(m_fd, m_target, &m_temp)) err = errno ? errno : EIO;
    if (::close(m_fd) != 0 && !err && errno != EINTR) err = errno;
    m_fd = -1;
    if (!err && ::rename(m_temp.c_str(), m_target.c_str()) != 0) err = errno ? errno : EIO;
    // The new name lives in the folder: synced too, so that a power cut after the save keeps the
    // file saved rather than the old one. The file is in place by now either way, so a folder that
    // cannot be synced (a file system without it) fails nothing.
    if (!err) SyncFolderOf(m_target);
    if (err && !m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    m_patches.clear();
    Kept::Give(std::move(m_buffer));
    m_buffer = Buffer();
    m_fill = 0;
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
