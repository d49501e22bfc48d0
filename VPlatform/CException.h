#pragma once
// Exceptions that file objects raise; helpers that promise a result catch them.

#include "CObject.h"
#include "CString.h"

class CException : public CObject {
    V_DECLARE_DYNAMIC(CException)
public:
    virtual CString GetErrorMessage() const { return CString(); }
    void Delete() {}
};

class CMemoryException : public CException {
    V_DECLARE_DYNAMIC(CMemoryException)
};

class CFileException : public CException {
    V_DECLARE_DYNAMIC(CFileException)
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    CFileException() = default;
    CFileException(int cause, long osError, const CString& fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {}
    CString GetErrorMessage() const override;
    // The cause for a system error number of this platform.
    static int OsErrorToCause(long osError);

    int m_cause = none;
    long m_lOsError = 0;
    CString m_strFileName;
};
