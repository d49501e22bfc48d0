#include "VSaveFile.h"

#include "VSysError.h"
#include "VTextCodec.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

V_IMPLEMENT_DYNAMIC(VSaveFile, CFile)

namespace {

int ErrnoOf(QFileDevice::FileError e)
{
    switch (e) {
    case QFileDevice::NoError: return 0;
    case QFileDevice::PermissionsError: return EACCES;
    case QFileDevice::OpenError: return ENOENT;
    case QFileDevice::ResourceError: return ENOSPC;
    default: return EIO;
    }
}

} // namespace

VSaveFile::VSaveFile() = default;

VSaveFile::~VSaveFile()
{
    Abort();
}

BOOL VSaveFile::Open(const char* path, UINT flags, CFileException* error)
{
    Abort();
    const CString p(path);
    const QString native = QString::fromStdString(VPathToNative(p));
    auto file = std::make_unique<QSaveFile>(native);
    const bool writable = (flags & 3) == modeWrite || (flags & 3) == modeReadWrite;
    // A folder can never be replaced by the file: said at once, not as a failed rename at the end.
    const bool folder = writable && QFileInfo(native).isDir();
    if (!writable || folder || !file->open(QIODevice::WriteOnly)) {
        const int err = !writable ? EINVAL : folder ? EISDIR : ErrnoOf(file->error());
        SetLastError(static_cast<DWORD>(err));
        if (error) {
            error->m_cause = CFileException::OsErrorToCause(err);
            error->m_lOsError = err;
            error->m_strFileName = p;
        }
        return FALSE;
    }
    m_file = std::move(file);
    m_path = p;
    return TRUE;
}

void VSaveFile::Fail() const
{
    const int err = m_file ? ErrnoOf(m_file->error()) : EBADF;
    ThrowOsError(err ? err : EIO, m_path);
}

UINT VSaveFile::Read(void*, UINT)
{
    ThrowOsError(EBADF, m_path);
}

void VSaveFile::Write(const void* data, UINT count)
{
    if (!m_file) Fail();
    if (m_file->write(static_cast<const char*>(data), static_cast<qint64>(count)) != static_cast<qint64>(count))
        Fail();
}

ULONGLONG VSaveFile::Seek(LONGLONG offset, UINT from)
{
    if (!m_file) Fail();
    const qint64 base = from == current ? m_file->pos() : (from == end ? m_file->size() : 0);
    if (base + offset < 0 || !m_file->seek(base + offset)) ThrowOsError(EINVAL, m_path);
    return static_cast<ULONGLONG>(m_file->pos());
}

ULONGLONG VSaveFile::GetPosition() const
{
    if (!m_file) Fail();
    return static_cast<ULONGLONG>(m_file->pos());
}

ULONGLONG VSaveFile::GetLength() const
{
    if (!m_file) Fail();
    return static_cast<ULONGLONG>(m_file->size());
}

void VSaveFile::SetLength(ULONGLONG)
{
    ThrowOsError(EINVAL, m_path);
}

void VSaveFile::Flush()
{
    if (!m_file) Fail();
    if (!m_file->flush()) Fail();
}

void VSaveFile::Close()
{
    if (m_file && !Commit()) ThrowOsError(static_cast<int>(GetLastError()), m_path);
}

void VSaveFile::Abort()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file->commit();
        m_file.reset();
    }
}

BOOL VSaveFile::Commit()
{
    if (!m_file) return FALSE;
    // A folder put in the target's place while the file was written still says so.
    const bool folder = QFileInfo(m_file->fileName()).isDir();
    const bool ok = !folder && m_file->commit();
    if (folder) {
        m_file->cancelWriting();
        m_file->commit();
        SetLastError(EISDIR);
    } else if (!ok) {
        SetLastError(static_cast<DWORD>(ErrnoOf(m_file->error()) ? ErrnoOf(m_file->error()) : EIO));
    }
    m_file.reset();
    return ok ? TRUE : FALSE;
}
