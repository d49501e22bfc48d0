/*
 * Wraps a POSIX file descriptor, with m_fd below zero meaning closed. Open reports a failed open
 * by returning FALSE and filling the caller's exception object, while the constructor turns that
 * into a throw. Reading, writing, seeking and sizing need an open file and raise their failures
 * through ThrowOsError, which also records the last error. Close reports a failure; Abort and the
 * destructor drop the descriptor silently.
 */
#include "CFile.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

V_IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile(const char* path, UINT flags)
{
    CFileException e;
    if (!Open(path, flags, &e)) throw CFileException(e);
}

CFile::~CFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

void CFile::ThrowOsError(int osError, const CString& path)
{
    // The error number arrives by value, so setting the last error can't disturb what the
    // exception carries.
    SetLastError(static_cast<DWORD>(osError));
    throw CFileException(CFileException::OsErrorToCause(osError), osError, path);
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error)
{
    // Reopening closes the earlier file first, and a failure there throws even though Open
    // otherwise returns FALSE.
    if (m_fd >= 0) Close();
    int oflags = O_CLOEXEC;
    // The low two bits choose the access; a value that is neither write nor read-write opens for
    // reading.
    switch (flags & 3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        // Without modeNoTruncate, modeCreate empties an existing file.
        if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
    }
    const std::string native = VPathToNative(CString(path));
    const int fd = ::open(native.c_str(), oflags, 0666);
    if (fd < 0) {
        // Kept at once, since later calls may overwrite errno.
        const int err = errno;
        SetLastError(static_cast<DWORD>(err));
        if (error) {
            error->m_cause = CFileException::OsErrorToCause(err);
            error->m_lOsError = err;
            error->m_strFileName = path;
        }
        return FALSE;
    }
    struct stat st {};
    // A read-only open of a directory succeeds on POSIX, so directories are turned away here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        SetLastError(EISDIR);
        if (error) {
            error->m_cause = CFileException::accessDenied;
            error->m_lOsError = EISDIR;
            error->m_strFileName = path;
        }
        return FALSE;
    }
    m_fd = fd;
    m_path = path;
    return TRUE;
}

UINT CFile::Read(void* data, UINT count)
{
    if (m_fd < 0) ThrowOsError(EBADF, m_path);
    UINT done = 0;
    char* p = static_cast<char*>(data);
    while (done < count) {
        const ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno, m_path);
        }
        // End of file: the result is then less than count, and is no error.
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* data, UINT count)
{
    if (m_fd < 0) ThrowOsError(EBADF, m_path);
    UINT done = 0;
    const char* p = static_cast<const char*>(data);
    while (done < count) {
        const ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowOsError(errno, m_path);
        }
        // No progress without an error is raised as a full disk; otherwise the loop might never
        // end.
        if (n == 0) ThrowOsError(ENOSPC, m_path);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (m_fd < 0) ThrowOsError(EBADF, m_path);
    // An origin other than current or end counts from the start.
    const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    const off_t r = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (r < 0) ThrowOsError(errno, m_path);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_fd < 0) ThrowOsError(EBADF, m_path);
    const off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) ThrowOsError(errno, m_path);
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const
{
    if (m_fd < 0) ThrowOsError(EBADF, m_path);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) ThrowOsError(errno, m_path);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length)
{
    if (m_fd < 0) ThrowOsError(EBADF, m_path);
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowOsError(errno, m_path);
}

void CFile::Flush()
{
    // EINVAL means the descriptor can't be synced, as with a pipe, and is ignored. A closed file
    // is left alone.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) ThrowOsError(errno, m_path);
}

void CFile::Close()
{
    if (m_fd >= 0) {
        const int r = ::close(m_fd);
        // Cleared before any throw, so the destructor won't close the same number again.
        m_fd = -1;
        if (r != 0 && errno != EINTR) ThrowOsError(errno, m_path);
    }
}

void CFile::Abort()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const
{
    // The name after the last separator, either kind, as stored paths may come from Windows.
    int cut = m_path.ReverseFind('/');
    const int back = m_path.ReverseFind('\\');
    // The later separator wins: in a/b\c.txt they stand at 1 and 3, so the name starts at 4.
    if (back > cut) cut = back;
    return m_path.Mid(cut + 1);
}

CString CFile::GetFilePath() const { return m_path; }
