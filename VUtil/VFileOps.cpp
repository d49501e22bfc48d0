#include "VFileOps.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Folder trees deeper than this are taken for a loop of links and not walked further.
constexpr int kMaxDepth = 256;

int Fail(int err)
{
    SetLastError(static_cast<DWORD>(err));
    return 0;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

// The entries of a folder other than "." and ".."; false when it cannot be read.
bool ListFolder(const std::string& folder, std::vector<std::string>* names)
{
    names->clear();
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names->push_back(n);
        errno = 0;
    }
    const int err = errno;
    ::closedir(d);
    errno = err;
    return err == 0;
}

// Deletes a file or a link, first giving the owner write permission as a read-only file needs.
bool DeleteOne(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return Fail(errno);
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR) && ::chmod(path.c_str(), st.st_mode | S_IWUSR) != 0)
        return Fail(errno);
    if (::unlink(path.c_str()) != 0) return Fail(errno);
    return true;
}

// Removes everything inside folder; links inside are removed, never followed. Every entry is
// tried; false when any could not be removed.
bool EmptyFolder(const std::string& folder, int depth)
{
    std::vector<std::string> names;
    if (!ListFolder(folder, &names)) return errno == ENOENT ? true : Fail(errno);
    if (depth > kMaxDepth) return Fail(ELOOP);
    bool ok = true;
    for (const std::string& n : names) {
        const std::string child = Join(folder, n);
        struct stat st;
        if (::lstat(child.c_str(), &st) != 0) {
            ok = Fail(errno);
        } else if (S_ISDIR(st.st_mode)) {
            if (!EmptyFolder(child, depth + 1))
                ok = false;
            else if (::rmdir(child.c_str()) != 0)
                ok = Fail(errno);
        } else if (!DeleteOne(child)) {
            ok = false;
        }
    }
    return ok;
}

// Renames without ever replacing what is at to (EEXIST then); a file system without the
// no-replace rename gets a hard link and an unlink, which fail the same way.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return -1;
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

enum class CopyResult { Copied, Kept, Failed };

CopyResult CopyFailed(int err)
{
    SetLastError(static_cast<DWORD>(err ? err : EIO));
    return CopyResult::Failed;
}

bool WriteAll(int fd, const char* data, size_t n)
{
    while (n) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Copies one file into a temporary file beside the destination and renames it into place, so
// that a failed copy never leaves the destination half written. Keeps the mode and the times.
CopyResult CopyOneFile(const std::string& source, const std::string& dest, bool overwrite)
{
    struct stat dst;
    if (::stat(dest.c_str(), &dst) == 0) {
        if (S_ISDIR(dst.st_mode)) return CopyFailed(EISDIR);
        if (!overwrite) return CopyResult::Kept;
        // A read-only file is kept, as its owner asked.
        if (!(dst.st_mode & S_IWUSR)) return CopyFailed(EACCES);
    }
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return CopyFailed(errno);
    struct stat src;
    if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
        const int err = errno;
        ::close(in);
        return CopyFailed(err ? err : EINVAL);
    }
    const size_t slash = dest.rfind('/');
    std::string temp =
        slash == std::string::npos ? "." + dest : dest.substr(0, slash + 1) + "." + dest.substr(slash + 1);
    temp += ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int out = ::mkstemp(name.data());
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return CopyFailed(err);
    }
    temp = name.data();
    int err = 0;
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t r = ::read(in, buf.data(), buf.size());
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) err = errno;
        if (r <= 0) break;
        if (!WriteAll(out, buf.data(), static_cast<size_t>(r))) {
            err = errno;
            break;
        }
    }
    ::close(in);
    if (!err) {
        const struct timespec times[2] = {src.st_atim, src.st_mtim};
        ::fchmod(out, src.st_mode & 07777);
        ::futimens(out, times);
    }
    if (::close(out) != 0 && !err) err = errno;
    if (!err) {
        const int moved = overwrite ? ::rename(temp.c_str(), dest.c_str()) : RenameNoReplace(temp, dest);
        if (moved != 0) err = errno;
    }
    if (err) {
        ::unlink(temp.c_str());
        // A file that appeared meanwhile is kept as well.
        if (!overwrite && err == EEXIST) return CopyResult::Kept;
        return CopyFailed(err);
    }
    return CopyResult::Copied;
}

bool MakeFolder(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? true : Fail(EEXIST);
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    const int err = errno;
    return (err == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? true : Fail(err);
}

// Copies the contents of folder source into folder dest; every entry is tried. Links are
// followed, so the walk is bounded in depth.
bool CopyFolderContents(const std::string& source, const std::string& dest, bool overwrite, int depth)
{
    if (depth > kMaxDepth) return Fail(ELOOP);
    std::vector<std::string> names;
    if (!ListFolder(source, &names)) return Fail(errno);
    bool ok = true;
    for (const std::string& n : names) {
        const std::string from = Join(source, n), to = Join(dest, n);
        struct stat st;
        if (::stat(from.c_str(), &st) != 0) {
            ok = Fail(errno);
        } else if (S_ISDIR(st.st_mode)) {
            if (!MakeFolder(to) || !CopyFolderContents(from, to, overwrite, depth + 1)) ok = false;
        } else if (!S_ISREG(st.st_mode)) {
            ok = Fail(EINVAL); // a device, pipe or socket holds no data to copy
        } else if (CopyOneFile(from, to, overwrite) == CopyResult::Failed) {
            ok = false;
        }
    }
    return ok;
}

} // namespace

int VFileIsFile(const CString& path)
{
    struct stat st;
    if (path.IsEmpty() || ::stat(VPathToNative(path).c_str(), &st) != 0) return 0;
    return S_ISDIR(st.st_mode) ? 2 : 1;
}

int VFileRename(const CString& from, const CString& to)
{
    if (from.IsEmpty() || to.IsEmpty()) return Fail(ENOENT);
    if (RenameNoReplace(VPathToNative(from), VPathToNative(to)) != 0) return Fail(errno);
    return 1;
}

int VFileIsReadOnly(const CString& path)
{
    struct stat st;
    if (path.IsEmpty() || ::stat(VPathToNative(path).c_str(), &st) != 0) return 0;
    return (st.st_mode & S_IWUSR) ? 0 : 1;
}

int VFileCreate(const CString& path, int lastToo)
{
    if (path.IsEmpty()) return Fail(ENOENT);
    const std::string& s = path.str();
    // The root is never made; the walk starts after it, and stops at an empty component.
    const size_t start = s[0] == '/' ? 1 : 0;
    long previous = static_cast<long>(start) - 1;
    for (size_t i = start; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (VIsLeadByte(c) && i + 1 < s.size()) {
            i += 2;
            continue;
        }
        if (c == '/') {
            if (static_cast<long>(i) == previous + 1) break;
            if (!MakeFolder(VPathToNative(CString(s.substr(0, i))))) return 0;
            previous = static_cast<long>(i);
        }
        ++i;
    }
    if (lastToo && !MakeFolder(VPathToNative(path))) return 0;
    return 1;
}

int VFileRemove(const CString& path, int folderToo)
{
    if (path.IsEmpty()) return Fail(ENOENT);
    const std::string n = VPathToNative(path);
    struct stat st;
    if (::lstat(n.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return DeleteOne(n) ? 1 : 0;
    if (::lstat(n.c_str(), &st) != 0 && errno != ENOENT) return Fail(errno);
    bool ok = EmptyFolder(n, 0);
    if (folderToo && ::rmdir(n.c_str()) != 0) ok = Fail(errno);
    return ok ? 1 : 0;
}

int VFileCopy(const CString& source, const CString& destination, int withFolderName, int overwrite)
{
    if (source.IsEmpty() || destination.IsEmpty()) return Fail(ENOENT);
    const std::string src = VPathToNative(source), dst = VPathToNative(destination);
    struct stat st;
    if (::stat(src.c_str(), &st) != 0) return Fail(errno);
    if (!S_ISDIR(st.st_mode)) return CopyOneFile(src, dst, overwrite != 0) == CopyResult::Failed ? 0 : 1;
    if (VFileIsFile(destination) != 2) return Fail(ENOTDIR);
    // The copy is staged in a folder of our own outside both trees, so that a destination inside
    // the source is not copied into itself; the stage goes when the copy is done.
    QTemporaryDir stage;
    if (!stage.isValid()) return Fail(EACCES);
    std::string target = QFile::encodeName(stage.path()).toStdString();
    const std::string stageRoot = target;
    if (withFolderName) {
        std::string name = src;
        while (name.size() > 1 && name.back() == '/') name.pop_back();
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        if (!name.empty() && name != "/" && name != "." && name != "..") {
            target = Join(target, name);
            if (!MakeFolder(target)) return 0;
        }
    }
    if (!CopyFolderContents(src, target, true, 0)) return 0;
    if (!CopyFolderContents(stageRoot, dst, overwrite != 0, 0)) return 0;
    return 1;
}
