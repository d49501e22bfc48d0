/*
 * Registers the exception classes with the dynamic type macros and turns a system error number
 * into a message or a portable cause.
 */
#include "CException.h"
#include "VSysError.h"

#include <cerrno>

V_IMPLEMENT_DYNAMIC(CException, CObject)
V_IMPLEMENT_DYNAMIC(CMemoryException, CException)
V_IMPLEMENT_DYNAMIC(CFileException, CException)

CString CFileException::GetErrorMessage() const { return VSystemErrorText(static_cast<DWORD>(m_lOsError)); }

int CFileException::OsErrorToCause(long osError)
{
    // Several numbers may share a cause, so the original number can't be recovered from it: EACCES
    // and EROFS both give accessDenied.
    switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case EAGAIN: return lockViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return genericException;
    }
}
