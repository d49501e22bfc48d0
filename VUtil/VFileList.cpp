/*
 * Finds the files of a folder by matching its directory entries against wildcard patterns, and
 * renames or deletes them by list index. SetFolder comes first, then ReadFile, which appends, so a
 * refill needs Clear before it. Names are held in Shift-JIS and turned into native paths only for
 * the system calls.
 */
#include "VFileList.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Names are stored without the folder; GetPath joins the two on demand.
struct VFileList::State {
    CString folder;
    std::vector<CString> names;
};

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

size_t CharWidth(const char* s) { return (VIsLeadByte(static_cast<unsigned char>(*s)) && s[1]) ? 2 : 1; }

// '*' any run of characters, '?' one character (a double-byte character counts as one); ASCII
// letters match in either case, as names did where the patterns come from.
bool Match(const char* p, const char* n)
{
    // The last '*' and the place in the name where its run ends; on a mismatch the run grows by
    // one character and matching resumes behind the star. With "*.txt" and "a.b.txt" the first dot
    // fails at 'b', so the run grows until it covers "a.b".
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            starP = ++p;
            starN = n;
            continue;
        }
        const size_t wn = CharWidth(n);
        if (*p == '?') {
            ++p;
            n += wn;
            continue;
        }
        // Width 0 at the pattern's end never equals wn, so leftover name text goes to the star
        // retry or fails.
        const size_t wp = *p ? CharWidth(p) : 0;
        if (wp == wn && (wn == 2 ? (p[0] == n[0] && p[1] == n[1]) : FoldCase(*p) == FoldCase(*n))) {
            p += wp;
            n += wn;
            continue;
        }
        if (!starP) return false;
        p = starP;
        starN += CharWidth(starN);
        n = starN;
    }
    while (*p == '*') ++p;
    return *p == 0;
}

std::vector<CString> SplitPatterns(const CString& patterns)
{
    std::vector<CString> out(1);
    const std::string& s = patterns.str();
    for (size_t i = 0; i < s.size();) {
        // Stepping by whole characters keeps a second byte with the bar's code from splitting the
        // text.
        const size_t w = CharWidth(s.c_str() + i);
        if (w == 1 && s[i] == '|')
            out.emplace_back();
        else
            out.back() += CString(s.c_str() + i, static_cast<int>(w));
        i += w;
    }
    return out;
}

// The files (not folders) that one joined pattern finds, sorted by name as a directory search
// delivers them where the patterns come from.
std::vector<CString> Search(const CString& joined)
{
    std::vector<CString> found;
    const int sep = VFileFindLastSeparator(joined);
    // A separator at position 0 means the root, which Left(0) would turn into an empty folder.
    const CString folder = sep < 0 ? CString(".") : (sep == 0 ? CString("/") : joined.Left(sep));
    CString wildcard = sep < 0 ? joined : joined.Mid(sep + 1);
    if (wildcard.IsEmpty()) return found;
    if (wildcard == "*.*") wildcard = "*"; // names without a dot match as well
    const std::string dir = VPathToNative(folder);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const dirent* e = ::readdir(d)) {
        const std::string native = e->d_name;
        if (native == "." || native == "..") continue;
        bool lossless = true;
        const CString name = VUtf8ToCp932(native, &lossless);
        // A name that Shift-JIS cannot spell could never be opened through the list.
        if (!lossless || !Match(wildcard.GetString(), name.GetString())) continue;
        // stat follows links: a link to a file is listed, one to a folder or to nothing is not.
        struct stat st;
        if (::stat((dir + "/" + native).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        found.push_back(name);
    }
    ::closedir(d);
    // Names equal but for case are ordered by the exact comparison, so the result does not depend
    // on the directory's own order.
    std::sort(found.begin(), found.end(), [](const CString& a, const CString& b) {
        const int c = a.CompareNoCase(b);
        return c != 0 ? c < 0 : a.Compare(b) < 0;
    });
    return found;
}

} // namespace

VFileList::VFileList() : m(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to delete it.
VFileList::~VFileList() = default;

void VFileList::SetFolder(const CString& folder)
{
    // The old names would otherwise be joined to the new folder.
    m->names.clear();
    m->folder = folder;
}

const CString& VFileList::GetFolder() const { return m->folder; }

void VFileList::Clear() { m->names.clear(); }

int VFileList::ReadFile(const CString& patterns)
{
    if (patterns.IsEmpty()) return 1;
    for (const CString& p : SplitPatterns(patterns)) {
        if (p.IsEmpty()) continue; // the folder alone lists nothing
        // Each pattern is sorted by itself: "*.sim|*.txt" lists all .sim files before the first
        // .txt file.
        const std::vector<CString> found = Search(VFileGetAddName(m->folder, p));
        m->names.insert(m->names.end(), found.begin(), found.end());
    }
    return 1;
}

int VFileList::GetNum() const { return static_cast<int>(m->names.size()); }

CString& VFileList::FileName(int i) { return m->names.at(static_cast<size_t>(i)); }

const CString& VFileList::GetFileName(int i) const { return m->names.at(static_cast<size_t>(i)); }

CString VFileList::GetPath(int i) const { return VFileGetAddName(m->folder, GetFileName(i)); }

int VFileList::IsReadOnly(int i) const { return VFileIsReadOnly(GetPath(i)); }

int VFileList::RemoveFile(int i)
{
    const CString path = GetPath(i);
    if (VFileIsFile(path) != 1) {
        SetLastError(ENOENT);
        return 0;
    }
    // A read-only file is kept, as the file's owner asked.
    if (VFileIsReadOnly(path)) {
        // unlink needs write permission on the folder, not the file, so it would not refuse by
        // itself.
        SetLastError(EACCES);
        return 0;
    }
    if (::unlink(VPathToNative(path).c_str()) != 0) {
        SetLastError(static_cast<DWORD>(errno));
        return 0;
    }
    // GetPath has already thrown for an index out of range. Later names move down one, so i now
    // means the next file.
    m->names.erase(m->names.begin() + i);
    return 1;
}

int VFileList::ChgFileName(int i, const CString& newName)
{
    if (newName.IsEmpty() || VFileNameLeavesFolder(newName)) {
        SetLastError(EINVAL);
        return 0;
    }
    // The list changes only after the rename on disk succeeds; the new name keeps its row and is
    // neither sorted again nor tested against the patterns.
    if (!VFileRename(GetPath(i), VFileGetAddName(m->folder, newName))) return 0;
    FileName(i) = newName;
    return 1;
}
