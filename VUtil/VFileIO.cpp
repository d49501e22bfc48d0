#include "VFileIO.h"
#include "VMemFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <typeinfo>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "stream fields are written as they lie in memory");

namespace {

// The sub-files are never derived from, so the exact type tells them; every field of a save or
// load asks, which rules out comparing class names.
VMemFileR* AsMemR(CFile* file)
{
    return file && typeid(*file) == typeid(VMemFileR) ? static_cast<VMemFileR*>(file) : nullptr;
}

VMemFileW* AsMemW(CFile* file)
{
    return file && typeid(*file) == typeid(VMemFileW) ? static_cast<VMemFileW*>(file) : nullptr;
}

} // namespace

int IsVMemFileR(const CFile* file) { return file && typeid(*file) == typeid(VMemFileR) ? 1 : 0; }

int IsVMemFileW(const CFile* file) { return file && typeid(*file) == typeid(VMemFileW) ? 1 : 0; }

int IsVMemFile(const CFile* file) { return IsVMemFileR(file) || IsVMemFileW(file) ? 1 : 0; }

int VFileWriteSlow(CFile* file, const void* data, UINT n)
{
    if (!file) return 0;
    if (VMemFileW* w = AsMemW(file)) {
        if (w->PutSmall(data, n)) return 1;
        w->Write(data, n);
        return w->m_error ? 0 : 1;
    }
    try {
        file->Write(data, n);
    } catch (const CException&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int VFileReadSlow(CFile* file, void* data, UINT n)
{
    if (!file) return 0;
    if (VMemFileR* r = AsMemR(file)) {
        if (r->TakeSmall(data, n)) return 1;
        r->Read(data, n);
        return r->m_error ? 0 : 1;
    }
    // A field cut short is a damaged stream, never a value.
    return file->Read(data, n) == n ? 1 : 0;
}

int VFileWriteCString(CFile* file, const CString& text)
{
    const std::int32_t n = text.GetLength();
    if (!VFileWrite(file, &n, sizeof n)) return 0;
    if (n > 0 && !VFileWrite(file, text.GetString(), static_cast<UINT>(n))) return 0;
    return 1;
}

int VFileReadCString(CFile* file, CString* text)
{
    if (!text) return 0;
    text->Empty();
    std::int32_t n = 0;
    if (!VFileRead(file, &n, sizeof n)) return 0;
    if (n == 0) return 1;
    if (n < 0) return 0;
    // Short texts, nearly all of them, come straight from the read-ahead block.
    if (VMemFileR* r = AsMemR(file)) {
        char small[256];
        if (n < static_cast<std::int32_t>(sizeof small) && r->TakeSmall(small, static_cast<UINT>(n))) {
            small[n] = 0;
            *text = small;
            return 1;
        }
    }
    std::vector<BYTE> bytes;
    const int ok = VFileReadBlock(file, &bytes, static_cast<ULONGLONG>(n));
    // The text keeps whatever arrived, up to the first zero byte.
    bytes.push_back(0);
    *text = reinterpret_cast<const char*>(bytes.data());
    return ok;
}

namespace {

// Pieces in which a field is read from a file that cannot tell how much it holds.
constexpr ULONGLONG kPieceBytes = 1 << 20;

// True when the file, or the file below a read-ahead window, can tell its length.
bool CanTellLength(CFile* file)
{
    if (VMemFileR* r = AsMemR(file)) return !r->m_pSource || CanTellLength(r->m_pSource);
    try {
        file->GetLength();
    } catch (const CException&) {
        return false;
    }
    return true;
}

} // namespace

int VFileCanRead(CFile* file, ULONGLONG n)
{
    if (!file) return 0;
    if (VMemFileR* r = AsMemR(file)) {
        // What the block holds needs no question to the disk file below it.
        if (n <= r->Buffered()) return 1;
        ULONGLONG remain = 0;
        return !r->GetRemain(&remain) || n <= remain ? 1 : 0;
    }
    ULONGLONG length = 0;
    ULONGLONG position = 0;
    try {
        length = file->GetLength();
        position = file->GetPosition();
    } catch (const CException&) {
        return 1;
    }
    if (position > length) return n == 0 ? 1 : 0;
    return n <= length - position ? 1 : 0;
}

int VFileReadBlock(CFile* file, std::vector<BYTE>* out, ULONGLONG n)
{
    if (!out) return 0;
    out->clear();
    if (!file || n > static_cast<ULONGLONG>(out->max_size())) return 0;
    if (VMemFileR* r = AsMemR(file); r && n <= r->Buffered()) {
        out->resize(static_cast<size_t>(n));
        return n == 0 || r->TakeSmall(out->data(), static_cast<UINT>(n)) ? 1 : 0;
    }
    if (!VFileCanRead(file, n)) return 0;
    // A length the file vouches for is read at once; any other a piece at a time.
    const ULONGLONG piece = CanTellLength(file) ? std::max<ULONGLONG>(n, 1) : kPieceBytes;
    while (out->size() < n) {
        const size_t at = out->size();
        const ULONGLONG take = std::min<ULONGLONG>({piece, n - at, static_cast<ULONGLONG>(UINT_MAX)});
        out->resize(at + static_cast<size_t>(take));
        if (!VFileRead(file, out->data() + at, static_cast<UINT>(take))) return 0;
    }
    return 1;
}
