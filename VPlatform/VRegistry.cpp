#include "VRegistry.h"
#include "VRegTree.h"
#include "VSaveFile.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// A store larger than this is not ours; reading it would only waste memory.
constexpr qint64 kMaxStoreBytes = 64 * 1024 * 1024;

// How long a change waits for another program to let go of the store's lock, once a session: a
// program that keeps it past that keeps it for long, and waiting again at every change would
// hold the window that long each time.
constexpr int kLockWaitMs = 10000;

// One change of the store, kept as it was asked for so that it can be made again over the file
// as another program left it.
struct Change {
    enum class Kind { Set, RemoveValue, RemoveTree };
    Kind kind = Kind::Set;
    std::string key;
    CString name;
    VRegType type = VRegType::None;
    std::string data;
};

// Makes the change in tree; false when it finds nothing to change (a value or key not there).
bool Apply(VRegTree& tree, const Change& c)
{
    std::vector<std::string_view> levels;
    if (!VRegSplitKey(c.key, &levels)) return false;
    if (c.kind == Change::Kind::Set) {
        tree.SetValue(tree.Make(levels), c.name, c.type, c.data);
        return true;
    }
    const std::uint32_t key = tree.Find(levels);
    if (key == VRegTree::kNone) return false;
    if (c.kind == Change::Kind::RemoveValue) return tree.RemoveValue(key, c.name.str());
    tree.RemoveTree(key);
    return true;
}

// A key path or name as lookups compare it.
std::string Folded(const std::string& s)
{
    CString f(s);
    f.MakeLower();
    return f.str();
}

// Whether key is at or below the key top (both folded).
bool AtOrBelow(const std::string& key, const std::string& top)
{
    return key.compare(0, top.size(), top) == 0 && (key.size() == top.size() || key[top.size()] == '\\');
}

// The changes this process made while another program kept the lock of the store in file, by
// hive, in the order they were made: each value once, at its last change. Those of a store the
// process no longer uses (its folder set elsewhere) are let go. Guarded by SnapshotLock.
std::vector<Change>& UnsavedOf(VRegHive hive, const std::string& file)
{
    struct Unsaved {
        std::string file;
        std::vector<Change> changes;
    };
    static Unsaved user, machine;
    Unsaved& u = hive == VRegHive::LocalMachine ? machine : user;
    if (u.file != file) {
        u.changes.clear();
        u.file = file;
    }
    return u.changes;
}

void KeepUnsaved(std::vector<Change>& unsaved, Change c)
{
    const std::string key = Folded(c.key), name = Folded(c.name.str());
    const auto superseded = [&](const Change& o) {
        if (c.kind == Change::Kind::RemoveTree) return AtOrBelow(Folded(o.key), key);
        return o.kind != Change::Kind::RemoveTree && Folded(o.key) == key && Folded(o.name.str()) == name;
    };
    unsaved.erase(std::remove_if(unsaved.begin(), unsaved.end(), superseded), unsaved.end());
    unsaved.push_back(std::move(c));
}

QString StorePath(VRegHive hive)
{
    if (hive == VRegHive::LocalMachine) {
        const char* machine = std::getenv("ALVANE_MACHINE_CONFIG");
        const QString dir = machine && *machine ? QFile::decodeName(machine) : QStringLiteral("/etc/xdg/QUILLFEN");
        return dir + QStringLiteral("/registry.conf");
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    QString root;
    if (xdg && *xdg && QDir::isAbsolutePath(QFile::decodeName(xdg)))
        root = QFile::decodeName(xdg);
    else
        root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return root + QStringLiteral("/QUILLFEN/registry.conf");
}

enum class LoadResult { Ok, Unclean, Failed };

// What identifies one state of the store file: a writer through the store replaces the file, so
// its inode changes; an editor writing in place changes its size or its times.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// *err (may be null) becomes the cause when the file's state cannot be learnt (a folder on its way
// that may not be searched), 0 when it is there or plainly missing (a file in place of a folder on
// its way leaves no room for one).
FileStamp StampOf(const std::string& file, int* err = nullptr)
{
    FileStamp s;
    struct stat st;
    if (err) *err = 0;
    if (::stat(file.c_str(), &st) != 0) {
        if (err && errno != ENOENT && errno != ENOTDIR) *err = errno ? errno : EIO;
        return s;
    }
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

// File times are only as fine as the file system keeps them (a second or two on some): a change
// made within that much of the time a stamp was taken may leave the stamp as it was.
constexpr time_t kStampGrainSeconds = 2;

time_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

// before: a time read before the stamp was taken.
bool IsSettled(const FileStamp& s, time_t before)
{
    return !s.exists || before - std::max(s.mtime.tv_sec, s.ctime.tv_sec) > kStampGrainSeconds;
}

// *err becomes the system's cause of a failed read (0 for a store too large to read).
LoadResult ReadBytes(const std::string& file, std::string* bytes, int* err)
{
    bytes->clear();
    *err = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Gone since it was looked at: there is no store, as for a first start.
        if (errno == ENOENT) return LoadResult::Ok;
        *err = errno ? errno : EIO;
        return LoadResult::Failed;
    }
    struct stat st;
    LoadResult result = LoadResult::Ok;
    if (::fstat(fd, &st) != 0) {
        *err = errno ? errno : EIO;
        result = LoadResult::Failed;
    } else if (st.st_size > kMaxStoreBytes) {
        result = LoadResult::Failed;
    } else {
        // Only what the file holds: reading up to the limit would reserve the limit on every read.
        bytes->resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes->size()) {
            const ssize_t n = ::read(fd, &(*bytes)[got], bytes->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) *err = errno ? errno : EIO;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != bytes->size()) {
            // Cut short under the reader: another writer truncated it, or the device failed.
            if (!*err) *err = EIO;
            result = LoadResult::Failed;
        }
    }
    ::close(fd);
    return result;
}

// The last store read or written per file, so that lookups parse the file only when it changed.
// A stamp taken too soon after a change is not trusted alone: the bytes are read and compared.
struct Snapshot {
    std::string file;
    FileStamp stamp;
    bool settled = false;
    std::string bytes;
    LoadResult result = LoadResult::Failed;
    // Failed because the file is larger than the reader takes.
    bool tooLarge = false;
    // Else the system's cause of the failure.
    int cause = 0;
    // The file's keys and values, with the changes this process could not write yet over them.
    VRegTree tree;
};

// A store that failed to read says why through the last error: EFBIG for its size, else the
// system's cause.
void SayWhyFailed(const Snapshot& snap)
{
    if (snap.result != LoadResult::Failed) return;
    SetLastError(static_cast<DWORD>(snap.tooLarge ? EFBIG : snap.cause ? snap.cause : EIO));
}

std::mutex& SnapshotLock()
{
    static std::mutex lock;
    return lock;
}

Snapshot& SnapshotOf(VRegHive hive)
{
    static Snapshot user, machine;
    return hive == VRegHive::LocalMachine ? machine : user;
}

// The snapshot's tree from its bytes, with the changes not yet written over it.
void Rebuild(VRegHive hive, Snapshot& snap)
{
    snap.result = snap.tree.Read(snap.bytes) ? LoadResult::Ok : LoadResult::Unclean;
    for (const Change& c : UnsavedOf(hive, snap.file)) Apply(snap.tree, c);
}

// The store of file as it is now, from the snapshot when the file has not changed; called with
// SnapshotLock held. A store that cannot be read is never kept, so the next call tries again.
Snapshot& Current(VRegHive hive, const QString& path)
{
    Snapshot& snap = SnapshotOf(hive);
    const std::string file = QFile::encodeName(path).toStdString();
    const time_t before = Now();
    int unseen = 0;
    const FileStamp stamp = StampOf(file, &unseen);
    const bool same = snap.result != LoadResult::Failed && snap.file == file && snap.stamp == stamp;
    if (same && snap.settled) return snap;
    std::string bytes;
    int cause = unseen;
    // A store that may not even be looked at is not taken for a missing one: its settings would
    // all read as defaults, and a write would replace them.
    const LoadResult read = unseen         ? LoadResult::Failed
                            : stamp.exists ? ReadBytes(file, &bytes, &cause)
                                           : LoadResult::Ok;
    snap.file = file;
    snap.stamp = stamp;
    snap.settled = IsSettled(stamp, before);
    snap.tooLarge = false;
    snap.cause = 0;
    if (read == LoadResult::Failed) {
        snap.result = LoadResult::Failed;
        snap.tooLarge = !cause && stamp.size > kMaxStoreBytes;
        snap.cause = cause;
        snap.bytes.clear();
        snap.tree.Clear();
        return snap;
    }
    if (same && bytes == snap.bytes) return snap;
    snap.bytes = std::move(bytes);
    Rebuild(hive, snap);
    return snap;
}

// The part of folder's path that is there but is no folder (a file standing where a folder of the
// store goes), else empty.
std::string FileInTheWay(const std::string& folder)
{
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        struct stat st;
        if (::stat(part.c_str(), &st) != 0) return std::string();
        if (!S_ISDIR(st.st_mode)) return part;
    }
    return std::string();
}

// Makes folder with every missing folder above it; 0, or the system's cause (ENOTDIR where a
// file stands in the way).
int MakeFolders(const std::string& folder)
{
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0777) == 0) continue;
        const int err = errno;
        struct stat st;
        if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return ENOTDIR;
            continue;
        }
        return err ? err : EIO;
    }
    return 0;
}

// Why the store's lock could not be taken, as an error number the user's message names. Qt tells
// only the kind: the cause of a refusal is the folder's, and one of another kind left errno set
// (a lock file that could not be written on a full disk).
int LockRefusal(QLockFile::LockError kind, int err, const std::string& folder)
{
    if (kind == QLockFile::LockFailedError) return EAGAIN; // another program holds it
    if (kind == QLockFile::PermissionError) {
        struct statvfs fs;
        return ::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) ? EROFS : EACCES;
    }
    return err ? err : EIO;
}

std::atomic<std::uint64_t>& WritesOf(VRegHive hive)
{
    static std::atomic<std::uint64_t> user{0}, machine{0};
    return hive == VRegHive::LocalMachine ? machine : user;
}

// Set once a change has waited the whole wait in vain; from then on the lock is tried once.
std::atomic<bool> g_lockRefused{false};
std::atomic<std::uint64_t> g_lockWaits{0};

// How many batches are open (VRegBeginBatch), and the hives that changed under them. Guarded by
// SnapshotLock.
int g_batches = 0;
bool g_batched[2] = {false, false};

// Reads, changes and replaces the store under a lock, so that two programs writing at once don't
// lose each other's values. The changes kept while another program held the lock are written
// with it. A change that finds nothing to change leaves the store as it was (false, the last
// error 0); one the lock keeps out is kept for the next write, and reads see it meanwhile. The
// tree is changed in place: a failed write reads it back from the bytes the file still holds.
bool Modify(VRegHive hive, const Change* change)
{
    const QString path = StorePath(hive);
    if (change) {
        // Under a batch the change is what reads see at once and is written with the others when
        // the batch ends; a store not read in full takes the ordinary way, which says why.
        std::lock_guard<std::mutex> guard(SnapshotLock());
        if (g_batches > 0) {
            Snapshot& snap = Current(hive, path);
            if (snap.result == LoadResult::Ok) {
                SetLastError(0);
                if (!Apply(snap.tree, *change)) return false;
                KeepUnsaved(UnsavedOf(hive, snap.file), *change);
                g_batched[hive == VRegHive::LocalMachine ? 1 : 0] = true;
                return true;
            }
        }
    }
    const std::string folder = QFile::encodeName(QFileInfo(path).absolutePath()).toStdString();
    if (const int err = MakeFolders(folder)) {
        SetLastError(static_cast<DWORD>(err));
        return false;
    }
    QLockFile lock(path + QStringLiteral(".lock"));
    const int wait = g_lockRefused ? 0 : kLockWaitMs;
    errno = 0;
    if (!lock.tryLock(wait)) {
        const int err = LockRefusal(lock.error(), errno, folder);
        if (err == EAGAIN) {
            if (wait && !g_lockRefused.exchange(true)) ++g_lockWaits;
            if (change) {
                std::lock_guard<std::mutex> guard(SnapshotLock());
                Snapshot& snap = Current(hive, path);
                if (snap.result != LoadResult::Failed) Apply(snap.tree, *change);
                KeepUnsaved(UnsavedOf(hive, snap.file), *change);
            }
        }
        SetLastError(static_cast<DWORD>(err));
        return false;
    }
    std::lock_guard<std::mutex> guard(SnapshotLock());
    Snapshot& snap = Current(hive, path);
    // A store we cannot read in full is never written over: that would drop what it holds.
    if (snap.result != LoadResult::Ok) {
        SayWhyFailed(snap);
        // Read in part: the values it holds are there, but a write would drop the lines it skipped.
        if (snap.result == LoadResult::Unclean) SetLastError(EILSEQ);
        return false;
    }
    std::vector<Change>& unsaved = UnsavedOf(hive, snap.file);
    const bool took = !change || Apply(snap.tree, *change);
    if (!took && unsaved.empty()) {
        SetLastError(0);
        return false;
    }
    std::string bytes;
    // A store too large for the reader is not written: the file keeps what it held, readable.
    DWORD failed = 0;
    if (!snap.tree.Write(&bytes, static_cast<size_t>(kMaxStoreBytes)))
        failed = EFBIG;
    else if (!VSaveFileBytes(VPathFromNative(QFile::encodeName(path).toStdString()), bytes.data(), bytes.size()))
        failed = GetLastError() ? GetLastError() : static_cast<DWORD>(EIO);
    if (failed) {
        Rebuild(hive, snap);
        SetLastError(failed);
        return false;
    }
    unsaved.clear();
    // What was just written is known without reading it back; its stamp is too new to be trusted
    // alone, so the next lookup still compares the file's bytes.
    snap.file = QFile::encodeName(path).toStdString();
    snap.stamp = StampOf(snap.file);
    snap.settled = false;
    snap.bytes = std::move(bytes);
    snap.result = LoadResult::Ok;
    snap.tooLarge = false;
    ++WritesOf(hive);
    if (!took) SetLastError(0);
    return took;
}

} // namespace

std::uint64_t VRegWrites(VRegHive hive) { return WritesOf(hive).load(); }

std::string VRegStoreFile(VRegHive hive) { return QFile::encodeName(StorePath(hive)).toStdString(); }

std::string VRegFileInTheWay(VRegHive hive)
{
    return FileInTheWay(QFile::encodeName(QFileInfo(StorePath(hive)).absolutePath()).toStdString());
}

std::uint64_t VRegLockWaits() { return g_lockWaits.load(); }

size_t VRegUnsaved(VRegHive hive)
{
    std::lock_guard<std::mutex> guard(SnapshotLock());
    return UnsavedOf(hive, VRegStoreFile(hive)).size();
}

void VRegDropUnsaved(VRegHive hive)
{
    std::lock_guard<std::mutex> guard(SnapshotLock());
    UnsavedOf(hive, VRegStoreFile(hive)).clear();
    // Read again, without them.
    SnapshotOf(hive).result = LoadResult::Failed;
}

bool VRegSaveUnsaved(VRegHive hive) { return !VRegUnsaved(hive) || Modify(hive, nullptr); }

void VRegBeginBatch()
{
    std::lock_guard<std::mutex> guard(SnapshotLock());
    ++g_batches;
}

std::vector<std::pair<VRegHive, DWORD>> VRegEndBatch()
{
    bool changed[2];
    {
        std::lock_guard<std::mutex> guard(SnapshotLock());
        if (g_batches <= 0 || --g_batches > 0) return {};
        changed[0] = g_batched[0];
        changed[1] = g_batched[1];
        g_batched[0] = g_batched[1] = false;
    }
    std::vector<std::pair<VRegHive, DWORD>> failed;
    for (const VRegHive hive : {VRegHive::CurrentUser, VRegHive::LocalMachine}) {
        if (!changed[hive == VRegHive::LocalMachine ? 1 : 0]) continue;
        SetLastError(0);
        if (VRegSaveUnsaved(hive)) continue;
        const DWORD cause = GetLastError() ? GetLastError() : static_cast<DWORD>(EIO);
        // Only a lock another program keeps holds changes back for a later write, as it does for
        // one change; any other failure leaves the store as the file has it, as one change's does.
        if (cause != static_cast<DWORD>(EAGAIN)) VRegDropUnsaved(hive);
        failed.emplace_back(hive, cause);
    }
    return failed;
}

bool VRegKeyExists(VRegHive hive, const CString& key)
{
    std::vector<std::string_view> levels;
    if (!VRegSplitKey(key.str(), &levels)) return false;
    std::lock_guard<std::mutex> guard(SnapshotLock());
    Snapshot& snap = Current(hive, StorePath(hive));
    SayWhyFailed(snap);
    if (snap.result == LoadResult::Failed) return false;
    return snap.tree.Find(levels) != VRegTree::kNone;
}

bool VRegSetValue(VRegHive hive, const CString& key, const CString& name, VRegType type, const void* data, size_t size)
{
    std::vector<std::string_view> levels;
    if (!VRegSplitKey(key.str(), &levels) || (size && !data)) return false;
    Change c;
    c.key = key.str();
    c.name = name;
    c.type = type;
    if (size) c.data.assign(static_cast<const char*>(data), size);
    {
        // A value the store already holds as it is asks for no write: windows put their places
        // back each time they close, and rewriting the file under its lock each time costs more
        // than the command that closed them.
        std::lock_guard<std::mutex> guard(SnapshotLock());
        Snapshot& snap = Current(hive, StorePath(hive));
        if (snap.result == LoadResult::Ok) {
            const std::uint32_t k = snap.tree.Find(levels);
            const VRegValue* v = k != VRegTree::kNone ? snap.tree.Value(k, name.str()) : nullptr;
            if (v && v->type == type && v->data == c.data) return true;
        }
    }
    return Modify(hive, &c);
}

VRegResult VRegQueryValue(VRegHive hive, const CString& key, const CString& name, VRegType* type, std::string* data)
{
    std::vector<std::string_view> levels;
    if (!VRegSplitKey(key.str(), &levels)) return VRegResult::NotFound;
    std::lock_guard<std::mutex> guard(SnapshotLock());
    Snapshot& snap = Current(hive, StorePath(hive));
    SayWhyFailed(snap);
    if (snap.result == LoadResult::Failed) return VRegResult::Failed;
    const std::uint32_t k = snap.tree.Find(levels);
    const VRegValue* v = k != VRegTree::kNone ? snap.tree.Value(k, name.str()) : nullptr;
    if (!v) return VRegResult::NotFound;
    if (type) *type = v->type;
    if (data) *data = v->data;
    return VRegResult::Ok;
}

bool VRegDeleteValue(VRegHive hive, const CString& key, const CString& name)
{
    std::vector<std::string_view> levels;
    if (!VRegSplitKey(key.str(), &levels)) return false;
    Change c;
    c.kind = Change::Kind::RemoveValue;
    c.key = key.str();
    c.name = name;
    {
        std::lock_guard<std::mutex> guard(SnapshotLock());
        Snapshot& snap = Current(hive, StorePath(hive));
        const std::uint32_t k = snap.tree.Find(levels);
        if (snap.result != LoadResult::Failed && (k == VRegTree::kNone || !snap.tree.Value(k, name.str())))
            return false;
    }
    return Modify(hive, &c);
}

bool VRegDeleteTree(VRegHive hive, const CString& key)
{
    std::vector<std::string_view> levels;
    if (!VRegSplitKey(key.str(), &levels)) return false;
    Change c;
    c.kind = Change::Kind::RemoveTree;
    c.key = key.str();
    {
        std::lock_guard<std::mutex> guard(SnapshotLock());
        Snapshot& snap = Current(hive, StorePath(hive));
        if (snap.result != LoadResult::Failed && snap.tree.Find(levels) == VRegTree::kNone) return false;
    }
    return Modify(hive, &c);
}

CString VExpandEnvironmentStrings(const CString& text)
{
    const std::string& s = text.str();
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        const size_t open = s.find('%', i);
        if (open == std::string::npos) break;
        const size_t close = s.find('%', open + 1);
        if (close == std::string::npos) break;
        out.append(s, i, open - i);
        const std::string name = s.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(VPathToNative(CString(name)).c_str());
        if (value)
            out += VUtf8ToCp932(value).str();
        else
            out.append(s, open, close - open + 1);
        i = close + 1;
    }
    out.append(s, i, std::string::npos);
    return CString(out);
}
