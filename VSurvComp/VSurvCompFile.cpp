/*
 * Opens a file, runs the caller's function on it and turns a CException thrown there into the
 * result 0, so callers test one return value.
 */
#include "VSurvCompFile.h"

#include "CFile.h"
#include "VSaveFile.h"

int VSurvCompWriteKeptFile(const CString& path, const std::function<int(CFile*)>& write, int* opened)
{
    if (opened) *opened = 0;
    VSaveFile file;
    if (path.IsEmpty() || !file.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return 0;
    if (opened) *opened = 1;
    int ok = 0;
    try {
        ok = write(&file);
    } catch (const CException&) {
        ok = 0;
    }
    if (!ok) {
        file.Abort();
        return 0;
    }
    // Commit can still fail after a good write; the result is then 0 although *opened is 1.
    return file.Commit() ? 1 : 0;
}

int VSurvCompReadFile(const CString& path, const std::function<int(CFile*)>& read)
{
    CFile file;
    if (path.IsEmpty() || !file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return 0;
    int ok = 0;
    try {
        ok = read(&file);
    } catch (const CException&) {
        ok = 0;
    }
    file.Close();
    return ok;
}
