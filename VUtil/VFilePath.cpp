/*
 * Splits and joins path texts by scanning their bytes; the file system is asked nothing, and only
 * the current and documents folders come from the platform. The folder splits cut where
 * VFileFindLastSeparator points. That scan runs from the front, since only from there can the two
 * bytes of a Shift-JIS character be told apart. The extension functions cut at the last dot and
 * expect a bare file name, which VFileChgExt prepares for them.
 */
#include "VFilePath.h"
#include "VSpecialFolder.h"
#include "VTextCodec.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Position of the last single-byte c of s, stepping over double-byte characters; -1 when none.
template <typename Pred> int FindLast(const CString& s, Pred match)
{
    const std::string& b = s.str();
    int found = -1;
    for (size_t i = 0; i < b.size();) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        // The second byte of a Shift-JIS character may be 0x5C, the code of '\', so the pair is
        // skipped whole. A lead byte that ends the text counts as a single byte.
        if (VIsLeadByte(c) && i + 1 < b.size()) {
            i += 2;
            continue;
        }
        if (match(static_cast<char>(c))) found = static_cast<int>(i);
        ++i;
    }
    return found;
}

// Length of path without its trailing separators; a double-byte character ending in the
// separator's byte stays whole.
int LengthWithoutTrailingSeparators(const CString& path)
{
    const std::string& b = path.str();
    size_t keep = 0;
    for (size_t i = 0; i < b.size();) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        const size_t w = (VIsLeadByte(c) && i + 1 < b.size()) ? 2 : 1;
        // keep moves only past characters that are no separators: "a/b//" gives 3. "/" gives 0, so
        // a name joined to the root still gets exactly one '/' before it.
        if (w == 2 || !IsSeparator(static_cast<char>(c))) keep = i + w;
        i += w;
    }
    return static_cast<int>(keep);
}

#ifdef _WIN32
bool IsBareDrive(const CString& path)
{
    if (path.GetLength() != 2 || path[1] != ':') return false;
    const unsigned char c = static_cast<unsigned char>(path[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
#endif

} // namespace

int VFileFindLastSeparator(const CString& path) { return FindLast(path, IsSeparator); }

bool VFileNameLeavesFolder(const CString& name)
{
    return VFileFindLastSeparator(name) >= 0 || name == "." || name == "..";
}

void VFileAddName(CString& path, const CString& name)
{
    if (name.IsEmpty()) return;
    if (path.IsEmpty()) {
        path = name;
        return;
    }
#ifdef _WIN32
    // "C:" and "a" give "C:a", a path relative to that drive's current folder; a '/' between them
    // would mean the drive's root.
    if (IsBareDrive(path)) {
        path += name;
        return;
    }
#endif
    path = path.Left(LengthWithoutTrailingSeparators(path));
    path += '/';
    path += name;
}

CString VFileGetAddName(const CString& path, const CString& name)
{
    CString r(path);
    VFileAddName(r, name);
    return r;
}

CString VFileGetPathFromPathName(const CString& path)
{
    const int i = VFileFindLastSeparator(path);
    return i < 0 ? CString() : path.Left(i + 1);
}

CString VFileGetPathFromFolderName(const CString& path)
{
    const int i = VFileFindLastSeparator(path);
    return i < 0 ? CString() : path.Left(i);
}

CString VFileGetPathFromFileName(const CString& path)
{
    const int i = VFileFindLastSeparator(path);
    return i < 0 ? path : path.Mid(i + 1);
}

CString VFileGetFileNameFromName(const CString& name)
{
    // A plain byte search is enough here: the second byte of a Shift-JIS character is never below
    // 0x40, and '.' is 0x2E.
    const int i = name.ReverseFind('.');
    return i < 0 ? name : name.Left(i);
}

CString VFileGetFileNameFromExtName(const CString& name)
{
    const int i = name.ReverseFind('.');
    return i < 0 ? CString() : name.Mid(i + 1);
}

CString VFileGetFileNameFromExt(const CString& name)
{
    const int i = name.ReverseFind('.');
    return i < 0 ? CString() : name.Mid(i);
}

CString VFileChgExt(const CString& path, const char* ext)
{
    // The folder part is split off first, so "a.b/c" becomes "a.b/c.vea" and not "a.vea".
    return VFileGetPathFromPathName(path) + VFileGetFileNameFromName(VFileGetPathFromFileName(path)) + ext;
}

CString VFileGetCurrentFolder()
{
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        // Only a buffer that is too small is worth another try; it doubles from 4096 bytes up to 1
        // MiB, and any other failure gives an empty text.
        if (errno != ERANGE || buf.size() >= (1u << 20)) return CString();
        buf.resize(buf.size() * 2);
    }
    return VPathFromNative(buf.data());
}

CString VFileGetCurrentDrive()
{
#ifdef _WIN32
    const CString cur = VFileGetCurrentFolder();
    if (cur.GetLength() >= 2 && IsBareDrive(cur.Left(2))) return cur.Left(2);
#endif
    return CString();
}

CString VFileGetMyDocument() { return VGetDocumentsFolder(); }
