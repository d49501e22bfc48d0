#include "VRegistry.h"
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
#include <unordered_map>
#include <vector>

namespace {

// A store larger than this is not ours; reading it would only waste memory.
constexpr qint64 kMaxStoreBytes = 64 * 1024 * 1024;

struct Value {
    CString name;
    VRegType type = VRegType::None;
    std::string data;
};

// A name as lookups compare it: case folded as CompareNoCase folds it.
std::string Folded(const CString& name)
{
    CString lower(name);
    lower.MakeLower();
    return lower.str();
}

constexpr size_t kNoKey = static_cast<size_t>(-1);

// One level of the tree of keys: its own name only, the levels above it reached through its
// parent, so a key of ten thousand levels holds each of them once. Values keep the order they were
// made in (the file lists them so) and are found by name through an index beside them: a key of
// many values reads in linear time.
struct Key {
    CString level;
    std::string foldedLevel;
    size_t parent = kNoKey;
    std::vector<Value> values;
    // Beside the values, their folded names: searched in turn while the key holds few, through
    // an index once it holds many.
    std::vector<std::string> folded;
    std::unordered_map<std::string, size_t> byName;

    static constexpr size_t kIndexFrom = 16;

    Value* Find(const CString& name) { return FindFolded(Folded(name)); }
    Value* FindFolded(const std::string& f)
    {
        if (byName.empty()) {
            for (size_t i = 0; i < folded.size(); ++i)
                if (folded[i] == f) return &values[i];
            return nullptr;
        }
        const auto it = byName.find(f);
        return it == byName.end() ? nullptr : &values[it->second];
    }
    void Add(Value v)
    {
        std::string f = Folded(v.name);
        AddFolded(std::move(f), std::move(v));
    }
    void AddFolded(std::string f, Value v)
    {
        if (!byName.empty() || folded.size() + 1 >= kIndexFrom) {
            if (byName.empty()) Reindex();
            byName.emplace(f, values.size());
        }
        folded.push_back(std::move(f));
        values.push_back(std::move(v));
    }
    // The value of that name takes the type and data; a new one goes last.
    void Set(const CString& name, VRegType type, std::string data)
    {
        std::string f = Folded(name);
        if (Value* v = FindFolded(f)) {
            v->type = type;
            v->data = std::move(data);
        } else {
            AddFolded(std::move(f), Value{name, type, std::move(data)});
        }
    }
    void Erase(size_t at)
    {
        values.erase(values.begin() + static_cast<long>(at));
        folded.erase(folded.begin() + static_cast<long>(at));
        byName.clear();
        if (folded.size() >= kIndexFrom) Reindex();
    }
    void Reindex()
    {
        byName.clear();
        for (size_t i = 0; i < folded.size(); ++i) byName.emplace(folded[i], i);
    }
};

// How a key is found under its parent: the parent's place and the folded level, so that no two
// children of different keys share a form.
std::string ChildForm(size_t parent, const std::string& foldedLevel)
{
    std::string form(reinterpret_cast<const char*>(&parent), sizeof parent);
    form += foldedLevel;
    return form;
}

// Keys in the order they were made (a key always after its parent), found level by level
// through an index of children beside them.
struct Store {
    std::vector<Key> keys;
    std::unordered_map<std::string, size_t> children;

    // Lets go of the memory too: a store read once with a deep key is not kept at that size.
    void Clear()
    {
        std::vector<Key>().swap(keys);
        std::unordered_map<std::string, size_t>().swap(children);
    }
    void Reindex()
    {
        children.clear();
        for (size_t i = 0; i < keys.size(); ++i) children.emplace(ChildForm(keys[i].parent, keys[i].foldedLevel), i);
    }
};

bool SameName(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// Splits a key path at its backslashes, stepping over double-byte characters; false for an empty
// path or an empty level.
bool SplitKey(const CString& path, std::vector<CString>* levels)
{
    levels->clear();
    const std::string& s = path.str();
    std::string level;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (VIsLeadByte(c) && i + 1 < s.size()) {
            level.append(s, i, 2);
            i += 2;
            continue;
        }
        if (c == '\\') {
            if (level.empty()) return false;
            levels->emplace_back(level);
            level.clear();
        } else {
            level += static_cast<char>(c);
        }
        ++i;
    }
    if (level.empty()) return false;
    levels->emplace_back(level);
    return true;
}

Key* FindKey(Store& store, const std::vector<CString>& levels)
{
    size_t at = kNoKey;
    for (const CString& level : levels) {
        const auto it = store.children.find(ChildForm(at, Folded(level)));
        if (it == store.children.end()) return nullptr;
        at = it->second;
    }
    return at == kNoKey ? nullptr : &store.keys[at];
}

Value* FindValue(Key& key, const CString& name) { return key.Find(name); }

// Creates the key of levels below the key at top (kNoKey: the root) and every missing level
// between; its place.
size_t MakeKeyBelow(Store& store, size_t top, const std::vector<CString>& levels)
{
    size_t at = top;
    for (const CString& level : levels) {
        std::string folded = Folded(level);
        std::string form = ChildForm(at, folded);
        const auto found = store.children.find(form);
        if (found != store.children.end()) {
            at = found->second;
            continue;
        }
        Key key;
        key.level = level;
        key.foldedLevel = std::move(folded);
        key.parent = at;
        at = store.keys.size();
        store.keys.push_back(std::move(key));
        store.children.emplace(std::move(form), at);
    }
    return at;
}

// Creates the key and every missing level above it.
Key& MakeKey(Store& store, const std::vector<CString>& levels)
{
    return store.keys[MakeKeyBelow(store, kNoKey, levels)];
}

// ---- the file form -------------------------------------------------------------------------

const char* TagOf(VRegType t)
{
    switch (t) {
    case VRegType::Text: return "sz";
    case VRegType::ExpandText: return "expand_sz";
    case VRegType::MultiText: return "multi_sz";
    case VRegType::Dword: return "dword";
    case VRegType::Binary: return "binary";
    case VRegType::None: break;
    }
    return "none";
}

bool TypeOfTag(std::string_view tag, VRegType* t)
{
    static const VRegType all[] = {VRegType::None,      VRegType::Text,  VRegType::ExpandText,
                                   VRegType::MultiText, VRegType::Dword, VRegType::Binary};
    for (VRegType x : all) {
        if (tag == TagOf(x)) {
            *t = x;
            return true;
        }
    }
    return false;
}

bool IsTextType(VRegType t) { return t == VRegType::Text || t == VRegType::ExpandText || t == VRegType::MultiText; }

const char kHex[] = "0123456789abcdef";

// Bytes outside printable ASCII and the characters that structure a line are written as %XX,
// so any byte (Shift-JIS or binary) survives the text file unchanged.
std::string Escape(const std::string& in)
{
    std::string out;
    out.reserve(in.size());
    for (unsigned char c : in) {
        if (c < 0x21 || c > 0x7E || std::strchr("%=[];@", c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view in, std::string* out)
{
    out->clear();
    // Most names and texts hold no escape at all.
    if (in.find('%') == std::string_view::npos) {
        out->assign(in.data(), in.size());
        return true;
    }
    out->reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            *out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        const int h = HexDigit(in[i + 1]), l = HexDigit(in[i + 2]);
        if (h < 0 || l < 0) return false;
        *out += static_cast<char>(h * 16 + l);
        i += 2;
    }
    return true;
}

std::string ToHex(const std::string& in)
{
    std::string out;
    out.reserve(in.size() * 2);
    for (unsigned char c : in) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

bool FromHex(std::string_view in, std::string* out)
{
    out->clear();
    if (in.size() % 2) return false;
    out->reserve(in.size() / 2);
    for (size_t i = 0; i < in.size(); i += 2) {
        const int h = HexDigit(in[i]), l = HexDigit(in[i + 1]);
        if (h < 0 || l < 0) return false;
        *out += static_cast<char>(h * 16 + l);
    }
    return true;
}

// The file form, or false when it would be larger than a reader takes. Keys are written depth
// first, each level once: a key line names its key by the path below the key of the line before
// it, climbing one level for each leading backslash after the first, or by its whole path where
// that is no longer. A key that holds no value and has keys below it needs no line: their paths
// make it. The file so grows with the number of levels, not with their depth, and but for its
// head comment is never larger than a file of whole key paths that reads into the same store:
// what reads can be written back.
bool Serialise(const Store& store, QByteArray* bytes)
{
    static const char kHead[] = "; AlvaneCAD settings: [key] lines, each followed by its name=type:data values; a key "
                                "line starting with \\ names a key below the one before, one level up for each "
                                "further \\\n";
    const size_t n = store.keys.size();
    std::vector<std::string> escaped(n);
    std::vector<std::vector<size_t>> below(n);
    std::vector<size_t> tops;
    for (size_t i = 0; i < n; ++i) {
        escaped[i] = Escape(store.keys[i].level.str());
        (store.keys[i].parent == kNoKey ? tops : below[store.keys[i].parent]).push_back(i);
    }
    std::string out;
    // The keys from the top down to the one visited, and the length of the whole path to each.
    std::vector<size_t> path, whole;
    // The depth of the key of the last line, and how many levels of path it shares.
    size_t lastDepth = 0, shared = 0;
    const auto writeKey = [&](size_t key) {
        const size_t depth = path.size();
        const size_t climb = lastDepth - shared + 1;
        const size_t rest = shared ? whole[depth - 1] - whole[shared - 1] - 1 : 0;
        const bool relative = shared && climb + rest < whole[depth - 1];
        out += '[';
        if (relative) out.append(climb, '\\');
        for (size_t d = relative ? shared : 0; d < depth; ++d) {
            if (d != (relative ? shared : 0)) out += '\\';
            out += escaped[path[d]];
        }
        out += "]\n";
        lastDepth = shared = depth;
        for (const Value& v : store.keys[key].values) {
            out += v.name.IsEmpty() ? std::string("@") : Escape(v.name.str());
            out += '=';
            out += TagOf(v.type);
            out += ':';
            out += IsTextType(v.type) ? Escape(v.data) : ToHex(v.data);
            out += '\n';
        }
    };
    // Depth first without recursion, however deep: each entry is a key and the next of its keys
    // below to visit.
    std::vector<std::pair<size_t, size_t>> stack;
    for (size_t top : tops) {
        stack.assign(1, {top, 0});
        for (;;) {
            if (stack.size() > path.size()) {
                const size_t key = stack.back().first;
                whole.resize(path.size());
                whole.push_back((path.empty() ? 0 : whole.back() + 1) + escaped[key].size());
                path.push_back(key);
                if (!store.keys[key].values.empty() || below[key].empty()) writeKey(key);
                if (static_cast<qint64>(out.size()) > kMaxStoreBytes) return false;
            }
            auto& [key, next] = stack.back();
            if (next < below[key].size()) {
                stack.emplace_back(below[key][next++], 0);
                continue;
            }
            stack.pop_back();
            path.pop_back();
            shared = std::min(shared, path.size());
            if (stack.empty()) break;
        }
    }
    // The head is a comment: a store that fits only without it is written without it.
    if (static_cast<qint64>(out.size() + sizeof kHead - 1) <= kMaxStoreBytes) out.insert(0, kHead);
    *bytes = QByteArray(out.data(), static_cast<int>(out.size()));
    return true;
}

// Parses the file form; false when a line does not parse (the store is then not rewritten).
bool Parse(const QByteArray& bytes, Store* store)
{
    store->Clear();
    Key* current = nullptr;
    size_t last = kNoKey;
    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    size_t pos = 0;
    bool clean = true;
    std::string path, name, data;
    std::vector<CString> levels;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // A path after backslashes is below the key of the line before, one level up for each
            // backslash after the first.
            size_t climb = 0, top = kNoKey;
            const bool read = line.back() == ']' && Unescape(line.substr(1, line.size() - 2), &path);
            while (read && climb < path.size() && path[climb] == '\\') ++climb;
            if (climb) {
                top = last;
                for (size_t k = 1; k < climb && top != kNoKey; ++k) top = store->keys[top].parent;
            }
            if (!read || (climb && top == kNoKey) || !SplitKey(CString(path.substr(climb)), &levels)) {
                clean = false;
                current = nullptr;
                last = kNoKey;
                continue;
            }
            last = MakeKeyBelow(*store, top, levels);
            current = &store->keys[last];
            continue;
        }
        const size_t eq = line.find('=');
        const size_t colon = eq == std::string_view::npos ? eq : line.find(':', eq);
        VRegType type;
        if (!current || colon == std::string_view::npos || !TypeOfTag(line.substr(eq + 1, colon - eq - 1), &type)) {
            clean = false;
            continue;
        }
        const std::string_view rawName = line.substr(0, eq), rawData = line.substr(colon + 1);
        name.clear();
        if (rawName != "@" && (!Unescape(rawName, &name) || name.empty())) {
            clean = false;
            continue;
        }
        if (!(IsTextType(type) ? Unescape(rawData, &data) : FromHex(rawData, &data))) {
            clean = false;
            continue;
        }
        current->Set(CString(name), type, std::move(data));
    }
    return clean;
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
    Store store;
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
        snap.store.Clear();
        return snap;
    }
    if (same && bytes == snap.bytes) return snap;
    snap.result = Parse(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())), &snap.store)
                      ? LoadResult::Ok
                      : LoadResult::Unclean;
    snap.bytes = std::move(bytes);
    return snap;
}

// Makes folder with every missing folder above it; 0, or the system's cause.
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

// Reads, changes and replaces the store under a lock, so that two programs writing at once don't
// lose each other's values. change gives false to leave the store as it was.
template <typename Change> bool Modify(VRegHive hive, Change change)
{
    const QString path = StorePath(hive);
    const std::string folder = QFile::encodeName(QFileInfo(path).absolutePath()).toStdString();
    if (const int err = MakeFolders(folder)) {
        SetLastError(static_cast<DWORD>(err));
        return false;
    }
    QLockFile lock(path + QStringLiteral(".lock"));
    errno = 0;
    if (!lock.tryLock(10000)) {
        SetLastError(static_cast<DWORD>(LockRefusal(lock.error(), errno, folder)));
        return false;
    }
    std::lock_guard<std::mutex> guard(SnapshotLock());
    const Snapshot& now = Current(hive, path);
    // A store we cannot read in full is never written over: that would drop what it holds.
    if (now.result != LoadResult::Ok) {
        SayWhyFailed(now);
        // Read in part: the values it holds are there, but a write would drop the lines it skipped.
        if (now.result == LoadResult::Unclean) SetLastError(EILSEQ);
        return false;
    }
    Store store = now.store;
    if (!change(store)) return false;
    QByteArray bytes;
    // A store too large for the reader is not written: the file keeps what it held, readable.
    if (!Serialise(store, &bytes)) {
        SetLastError(EFBIG);
        return false;
    }
    if (!VSaveFileBytes(VPathFromNative(QFile::encodeName(path).toStdString()), bytes.constData(),
                        static_cast<size_t>(bytes.size())))
        return false;
    // What was just written is known without reading it back; its stamp is too new to be trusted
    // alone, so the next lookup still compares the file's bytes.
    Snapshot& snap = SnapshotOf(hive);
    snap.file = QFile::encodeName(path).toStdString();
    snap.stamp = StampOf(snap.file);
    snap.settled = false;
    snap.bytes.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    snap.result = LoadResult::Ok;
    snap.tooLarge = false;
    snap.store = std::move(store);
    ++WritesOf(hive);
    return true;
}

} // namespace

std::uint64_t VRegWrites(VRegHive hive) { return WritesOf(hive).load(); }

std::string VRegStoreFile(VRegHive hive) { return QFile::encodeName(StorePath(hive)).toStdString(); }

bool VRegKeyExists(VRegHive hive, const CString& key)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels)) return false;
    std::lock_guard<std::mutex> guard(SnapshotLock());
    Snapshot& snap = Current(hive, StorePath(hive));
    SayWhyFailed(snap);
    if (snap.result == LoadResult::Failed) return false;
    return FindKey(snap.store, levels) != nullptr;
}

bool VRegSetValue(VRegHive hive, const CString& key, const CString& name, VRegType type, const void* data, size_t size)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels) || (size && !data)) return false;
    const std::string bytes = size ? std::string(static_cast<const char*>(data), size) : std::string();
    {
        // A value the store already holds as it is asks for no write: windows put their places
        // back each time they close, and rewriting the file under its lock each time costs more
        // than the command that closed them.
        std::lock_guard<std::mutex> guard(SnapshotLock());
        Snapshot& snap = Current(hive, StorePath(hive));
        if (snap.result == LoadResult::Ok) {
            Key* k = FindKey(snap.store, levels);
            const Value* v = k ? FindValue(*k, name) : nullptr;
            if (v && v->type == type && v->data == bytes) return true;
        }
    }
    return Modify(hive, [&](Store& store) {
        Key& k = MakeKey(store, levels);
        if (Value* v = FindValue(k, name)) {
            v->type = type;
            v->data = bytes;
        } else {
            k.Add(Value{name, type, bytes});
        }
        return true;
    });
}

VRegResult VRegQueryValue(VRegHive hive, const CString& key, const CString& name, VRegType* type, std::string* data)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels)) return VRegResult::NotFound;
    std::lock_guard<std::mutex> guard(SnapshotLock());
    Snapshot& snap = Current(hive, StorePath(hive));
    SayWhyFailed(snap);
    if (snap.result == LoadResult::Failed) return VRegResult::Failed;
    Key* k = FindKey(snap.store, levels);
    Value* v = k ? FindValue(*k, name) : nullptr;
    if (!v) return VRegResult::NotFound;
    if (type) *type = v->type;
    if (data) *data = v->data;
    return VRegResult::Ok;
}

bool VRegDeleteValue(VRegHive hive, const CString& key, const CString& name)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels)) return false;
    return Modify(hive, [&](Store& store) {
        Key* k = FindKey(store, levels);
        if (!k) return false;
        for (size_t i = 0; i < k->values.size(); ++i) {
            if (SameName(k->values[i].name, name)) {
                k->Erase(i);
                return true;
            }
        }
        return false;
    });
}

bool VRegDeleteTree(VRegHive hive, const CString& key)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels)) return false;
    return Modify(hive, [&](Store& store) {
        const Key* top = FindKey(store, levels);
        if (!top) return false;
        // A key comes after its parent, so one pass marks the whole branch.
        auto& keys = store.keys;
        const size_t root = static_cast<size_t>(top - keys.data());
        std::vector<size_t> moved(keys.size(), kNoKey);
        std::vector<bool> gone(keys.size(), false);
        size_t kept = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            gone[i] = i == root || (keys[i].parent != kNoKey && gone[keys[i].parent]);
            if (gone[i]) continue;
            moved[i] = kept;
            if (kept != i) keys[kept] = std::move(keys[i]);
            if (keys[kept].parent != kNoKey) keys[kept].parent = moved[keys[kept].parent];
            ++kept;
        }
        keys.resize(kept);
        store.Reindex();
        return true;
    });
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
