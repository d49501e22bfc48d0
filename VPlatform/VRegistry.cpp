#include "VRegistry.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A store larger than this is not ours; reading it would only waste memory.
constexpr qint64 kMaxStoreBytes = 64 * 1024 * 1024;

struct Value {
    CString name;
    VRegType type = VRegType::None;
    std::string data;
};

struct Key {
    std::vector<CString> levels;
    std::vector<Value> values;
};

struct Store {
    std::vector<Key> keys;
};

bool SameName(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}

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

bool SameLevels(const std::vector<CString>& a, const std::vector<CString>& b, size_t count)
{
    if (a.size() < count || b.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!SameName(a[i], b[i])) return false;
    }
    return true;
}

Key* FindKey(Store& store, const std::vector<CString>& levels)
{
    for (Key& k : store.keys) {
        if (k.levels.size() == levels.size() && SameLevels(k.levels, levels, levels.size())) return &k;
    }
    return nullptr;
}

Value* FindValue(Key& key, const CString& name)
{
    for (Value& v : key.values) {
        if (SameName(v.name, name)) return &v;
    }
    return nullptr;
}

// Creates the key and every missing level above it.
Key& MakeKey(Store& store, const std::vector<CString>& levels)
{
    for (size_t n = 1; n <= levels.size(); ++n) {
        std::vector<CString> part(levels.begin(), levels.begin() + static_cast<long>(n));
        if (!FindKey(store, part)) store.keys.push_back(Key{part, {}});
    }
    return *FindKey(store, levels);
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

bool TypeOfTag(const std::string& tag, VRegType* t)
{
    static const VRegType all[] = {VRegType::None, VRegType::Text, VRegType::ExpandText, VRegType::MultiText,
                                   VRegType::Dword, VRegType::Binary};
    for (VRegType x : all) {
        if (tag == TagOf(x)) {
            *t = x;
            return true;
        }
    }
    return false;
}

bool IsTextType(VRegType t)
{
    return t == VRegType::Text || t == VRegType::ExpandText || t == VRegType::MultiText;
}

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

bool Unescape(const std::string& in, std::string* out)
{
    out->clear();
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

bool FromHex(const std::string& in, std::string* out)
{
    out->clear();
    if (in.size() % 2) return false;
    for (size_t i = 0; i < in.size(); i += 2) {
        const int h = HexDigit(in[i]), l = HexDigit(in[i + 1]);
        if (h < 0 || l < 0) return false;
        *out += static_cast<char>(h * 16 + l);
    }
    return true;
}

std::string JoinLevels(const std::vector<CString>& levels)
{
    std::string s;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i) s += '\\';
        s += levels[i].str();
    }
    return s;
}

QByteArray Serialise(const Store& store)
{
    std::string out = "; AlvaneCAD settings: [key] lines, each followed by its name=type:data values\n";
    for (const Key& k : store.keys) {
        out += '[';
        out += Escape(JoinLevels(k.levels));
        out += "]\n";
        for (const Value& v : k.values) {
            out += v.name.IsEmpty() ? std::string("@") : Escape(v.name.str());
            out += '=';
            out += TagOf(v.type);
            out += ':';
            out += IsTextType(v.type) ? Escape(v.data) : ToHex(v.data);
            out += '\n';
        }
    }
    return QByteArray(out.data(), static_cast<int>(out.size()));
}

// Parses the file form; false when a line does not parse (the store is then not rewritten).
bool Parse(const QByteArray& bytes, Store* store)
{
    store->keys.clear();
    Key* current = nullptr;
    const std::string text(bytes.constData(), static_cast<size_t>(bytes.size()));
    size_t pos = 0;
    bool clean = true;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            std::string path;
            std::vector<CString> levels;
            if (line.back() != ']' || !Unescape(line.substr(1, line.size() - 2), &path) ||
                !SplitKey(CString(path), &levels)) {
                clean = false;
                current = nullptr;
                continue;
            }
            current = &MakeKey(*store, levels);
            continue;
        }
        const size_t eq = line.find('=');
        const size_t colon = eq == std::string::npos ? eq : line.find(':', eq);
        std::string name, data;
        VRegType type;
        if (!current || colon == std::string::npos || !TypeOfTag(line.substr(eq + 1, colon - eq - 1), &type)) {
            clean = false;
            continue;
        }
        const std::string rawName = line.substr(0, eq), rawData = line.substr(colon + 1);
        if (rawName != "@" && (!Unescape(rawName, &name) || name.empty())) {
            clean = false;
            continue;
        }
        if (!(IsTextType(type) ? Unescape(rawData, &data) : FromHex(rawData, &data))) {
            clean = false;
            continue;
        }
        const CString cname(name);
        if (Value* v = FindValue(*current, cname)) {
            v->type = type;
            v->data = data;
        } else {
            current->values.push_back(Value{cname, type, data});
        }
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

// A missing store is an empty one.
LoadResult Load(const QString& path, Store* store)
{
    store->keys.clear();
    QFile f(path);
    if (!f.exists()) return LoadResult::Ok;
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxStoreBytes) return LoadResult::Failed;
    // Only what the file holds: reading up to the limit would reserve the limit on every read.
    const qint64 size = f.size();
    const QByteArray bytes = f.read(size);
    if (f.error() != QFileDevice::NoError || bytes.size() != size) return LoadResult::Failed;
    return Parse(bytes, store) ? LoadResult::Ok : LoadResult::Unclean;
}

// Reads, changes and replaces the store under a lock, so that two programs writing at once don't
// lose each other's values. change gives false to leave the store as it was.
template <typename Change>
bool Modify(VRegHive hive, Change change)
{
    const QString path = StorePath(hive);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000)) return false;
    Store store;
    // A store we cannot read in full is never written over: that would drop what it holds.
    if (Load(path, &store) != LoadResult::Ok) return false;
    if (!change(store)) return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Serialise(store);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

std::string VRegStoreFile(VRegHive hive)
{
    return QFile::encodeName(StorePath(hive)).toStdString();
}

bool VRegKeyExists(VRegHive hive, const CString& key)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels)) return false;
    Store store;
    if (Load(StorePath(hive), &store) == LoadResult::Failed) return false;
    return FindKey(store, levels) != nullptr;
}

bool VRegSetValue(VRegHive hive, const CString& key, const CString& name, VRegType type, const void* data,
                  size_t size)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels) || (size && !data)) return false;
    const std::string bytes = size ? std::string(static_cast<const char*>(data), size) : std::string();
    return Modify(hive, [&](Store& store) {
        Key& k = MakeKey(store, levels);
        if (Value* v = FindValue(k, name)) {
            v->type = type;
            v->data = bytes;
        } else {
            k.values.push_back(Value{name, type, bytes});
        }
        return true;
    });
}

VRegResult VRegQueryValue(VRegHive hive, const CString& key, const CString& name, VRegType* type,
                          std::string* data)
{
    std::vector<CString> levels;
    if (!SplitKey(key, &levels)) return VRegResult::NotFound;
    Store store;
    if (Load(StorePath(hive), &store) == LoadResult::Failed) return VRegResult::Failed;
    Key* k = FindKey(store, levels);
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
        for (auto it = k->values.begin(); it != k->values.end(); ++it) {
            if (SameName(it->name, name)) {
                k->values.erase(it);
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
        if (!FindKey(store, levels)) return false;
        auto& keys = store.keys;
        for (auto it = keys.begin(); it != keys.end();) {
            if (SameLevels(it->levels, levels, levels.size()))
                it = keys.erase(it);
            else
                ++it;
        }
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
