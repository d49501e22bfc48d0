/*
 * Refuses an empty path with 0; otherwise VSaveFileBytes decides the result.
 */
#include "VGdbSaveFile.h"

#include "VSaveFile.h"

int VGdbSaveFile(const CString& path, const std::vector<BYTE>& bytes)
{
    if (path.IsEmpty()) return 0;
    return VSaveFileBytes(path, bytes.data(), bytes.size());
}
