#include "VVBLFileText.h"

#include "CException.h"
#include "CFile.h"
#include "VSaveFile.h"

#include <new>

void VVBLForEachLine(const char* data, size_t size, const std::function<bool(const char*, size_t)>& line)
{
    size_t i = 0;
    while (i < size) {
        const size_t start = i;
        while (i < size && data[i] != '\r' && data[i] != '\n' && data[i] != '\0') ++i;
        if (!line(data + start, i - start)) return;
        if (i < size) ++i;
    }
}

namespace {
// Far beyond any point file a survey produces; what is larger is not one, and is refused before
// it exhausts memory.
constexpr size_t kMaxBytes = size_t{256} << 20;
} // namespace

int VVBLReadAll(CFile* file, std::vector<char>* out)
{
    if (!file || !out) return 0;
    out->clear();
    try {
        // Read in pieces rather than trusting a length: a device or a pipe tells none.
        char buf[65536];
        for (;;) {
            const UINT n = file->Read(buf, sizeof buf);
            if (n == 0) break;
            if (out->size() + n > kMaxBytes) return 0;
            out->insert(out->end(), buf, buf + n);
        }
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return out->empty() ? 0 : 1;
}

int VVBLReadPath(const CString& path, const std::function<int(CFile*)>& read)
{
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::typeBinary)) return 0;
    const int r = read(&f);
    f.Close();
    return r;
}

int VVBLWritePath(const CString& path, const std::function<int(CFile*)>& write)
{
    VSaveFile f;
    if (!f.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    if (!write(&f)) {
        f.Abort();
        return 0;
    }
    return f.Commit() ? 1 : 0;
}
