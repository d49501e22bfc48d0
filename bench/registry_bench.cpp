// The settings store's first read, as the program's first lookup makes it: a store of 16,000 keys
// of three values each (grid widths, histories and command parameters grow so), and one key of
// 16,000 values. Beside each, in the same run, a plain parse of the same bytes (lines split, names
// and data unescaped into a list), which no reader of the form can skip. Prints processor seconds
// of both and their ratio; "--keys=N" sets the count. Then the growth a decade of the first read
// and of a save with the depth of one key (1,000 to 100,000 levels) and with the count of keys
// (1,600 to 160,000), each beside a plain floor's growth over the same bytes in the same run.
// "--once-levels=N" and "--once-keys=N" make one read and one save of that store, untimed, for
// counting instructions.

#include "VRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

double Cpu(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

int Hex(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string Unescape(const std::string& in)
{
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size()) {
            out += static_cast<char>(Hex(in[i + 1]) * 16 + Hex(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

std::string FromHex(const std::string& in)
{
    std::string out;
    for (size_t i = 0; i + 1 < in.size(); i += 2) out += static_cast<char>(Hex(in[i]) * 16 + Hex(in[i + 1]));
    return out;
}

// Every line of a store's text split and its fields decoded, as any reader of the form must:
// key(path) for each [path] line, value(name, type, data) for each name=type:data line.
template <class Key, class Value> void PlainLinesWalk(const std::string& text, Key key, Value value)
{
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            key(Unescape(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('='), colon = line.find(':', eq);
        if (eq == std::string::npos || colon == std::string::npos) continue;
        const std::string type = line.substr(eq + 1, colon - eq - 1);
        const std::string data = line.substr(colon + 1);
        value(Unescape(line.substr(0, eq)), type, type == "sz" ? Unescape(data) : FromHex(data));
    }
}

// Every line split and its fields decoded into a list.
size_t PlainParse(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> keys;
    PlainLinesWalk(
        text, [&](std::string path) { keys.push_back(std::move(path)); },
        [&](std::string name, const std::string&, std::string data) {
            values.emplace_back(std::move(name), std::move(data));
        });
    return keys.size() + values.size();
}

struct Store {
    std::string text;
    CString lastKey, lastName;
};

Store ManyKeys(int keys)
{
    Store s;
    s.text = "; AlvaneCAD settings: [key] lines, each followed by its name=type:data values\n";
    char line[256];
    for (int k = 0; k < keys; ++k) {
        std::snprintf(line, sizeof line, "[Software\\QUILLFEN\\ALVANECAD\\Grid%05d]\n", k);
        s.text += line;
        std::snprintf(
            line, sizeof line,
            "Width=dword:%08x\nHistory=sz:C:\\data\\site%d.vcd\nRect=binary:0a000000140000006400000032000000\n", k, k);
        s.text += line;
    }
    std::snprintf(line, sizeof line, "Software\\QUILLFEN\\ALVANECAD\\Grid%05d", keys - 1);
    s.lastKey = line;
    s.lastName = "Rect";
    return s;
}

Store ManyValues(int values)
{
    Store s;
    s.text = "; AlvaneCAD settings: [key] lines, each followed by its name=type:data values\n"
             "[Software\\QUILLFEN\\ALVANECAD\\History]\n";
    char line[128];
    for (int v = 0; v < values; ++v) {
        std::snprintf(line, sizeof line, "File%05d=sz:C:\\data\\site%d.vcd\n", v, v);
        s.text += line;
    }
    s.lastKey = "Software\\QUILLFEN\\ALVANECAD\\History";
    std::snprintf(line, sizeof line, "File%05d", values - 1);
    s.lastName = line;
    return s;
}

void Measure(const char* what, const Store& s)
{
    double first = 1e9, parse = 1e9;
    QTemporaryDir none;
    for (int round = 0; round < 3; ++round) {
        // The store kept from the round before is let go outside the measure: a first read finds
        // none.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(none.path()));
        VRegQueryValue(VRegHive::CurrentUser, "Software", "x", nullptr, nullptr);
        // A folder of its own each time, so that the lookup is a first read and not the kept one.
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("QUILLFEN"));
        QFile f(dir.filePath("QUILLFEN/registry.conf"));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(s.text.data(), static_cast<qint64>(s.text.size())) != static_cast<qint64>(s.text.size()))
            std::exit(1);
        f.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        VRegType type = VRegType::None;
        std::string data;
        std::clock_t t0 = std::clock();
        const VRegResult r = VRegQueryValue(VRegHive::CurrentUser, s.lastKey, s.lastName, &type, &data);
        first = std::min(first, Cpu(t0));
        if (r != VRegResult::Ok) {
            std::fprintf(stderr, "the lookup failed\n");
            std::exit(1);
        }
        t0 = std::clock();
        if (!PlainParse(s.text)) std::exit(1);
        parse = std::min(parse, Cpu(t0));
    }
    std::printf("Settings store, %s: first read %.3f s of processor time, plain parse of its %zu bytes %.3f s, "
                "ratio %.2f\n",
                what, first, s.text.size(), parse, parse > 0 ? first / parse : 0.0);
}

// Processor seconds of the whole process, to the nanosecond the kernel keeps.
double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The lines of a store as plain lists: each key path split into its levels, each value with its
// key, decoded. As the floor of a first read, no reader of the form can do less.
struct PlainLines {
    struct Value {
        size_t key;
        std::string name, type, data;
    };
    std::vector<std::vector<std::string>> keys;
    std::vector<Value> values;
};

PlainLines PlainLinesOf(const std::string& text)
{
    PlainLines p;
    PlainLinesWalk(
        text,
        [&p](const std::string& path) {
            std::vector<std::string> levels;
            for (size_t from = 0;;) {
                const size_t at = path.find('\\', from);
                levels.emplace_back(path, from, at == std::string::npos ? std::string::npos : at - from);
                if (at == std::string::npos) break;
                from = at + 1;
            }
            p.keys.push_back(std::move(levels));
        },
        [&p](std::string name, const std::string& type, std::string data) {
            if (!p.keys.empty()) p.values.push_back({p.keys.size() - 1, std::move(name), type, std::move(data)});
        });
    return p;
}

void AppendEscaped(std::string* out, const std::string& in)
{
    static const char hex[] = "0123456789abcdef";
    for (const char ch : in) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x21 || c > 0x7E || std::strchr("%=[];@", c)) {
            *out += '%';
            *out += hex[c >> 4];
            *out += hex[c & 15];
        } else {
            *out += ch;
        }
    }
}

// The floor of a save, as the store makes one: a lock taken beside the file, the file read back
// and compared with what was held (a file written this recently is known only by its bytes), the
// text written again from the lists held in memory, written beside the file, synced and put in
// its place, and the lock let go.
bool PlainSave(const QString& file, const PlainLines& lines, const std::string& held)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray lockName = QFile::encodeName(file + QStringLiteral(".lock"));
    const int lock = ::open(lockName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) return false;
    const std::string pid = std::to_string(::getpid()) + "\n";
    bool ok = ::write(lock, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    {
        QFile in(file);
        ok = ok && in.open(QIODevice::ReadOnly) && in.readAll().toStdString() == held;
    }
    std::string out;
    out.reserve(held.size());
    for (size_t k = 0, v = 0; k < lines.keys.size(); ++k) {
        out += '[';
        for (size_t l = 0; l < lines.keys[k].size(); ++l) {
            if (l) out += '\\';
            AppendEscaped(&out, lines.keys[k][l]);
        }
        out += "]\n";
        for (; v < lines.values.size() && lines.values[v].key == k; ++v) {
            const PlainLines::Value& value = lines.values[v];
            AppendEscaped(&out, value.name);
            out += '=';
            out += value.type;
            out += ':';
            if (value.type == "sz") {
                AppendEscaped(&out, value.data);
            } else {
                for (const char ch : value.data) {
                    out += hex[static_cast<unsigned char>(ch) >> 4];
                    out += hex[ch & 15];
                }
            }
            out += '\n';
        }
    }
    const QByteArray temp = QFile::encodeName(file + QStringLiteral(".plain"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ok = ok && fd >= 0 && ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && std::rename(temp.constData(), QFile::encodeName(file).constData()) == 0;
    ::close(lock);
    ::unlink(lockName.constData());
    return ok;
}

// A store of one key of the given depth, as another program or an editor may leave it (the key on
// one line), or of keys of three values each.
std::string DeepText(int levels, CString* key)
{
    std::string path = "Software";
    for (int k = 1; k < levels; ++k) path += "\\L" + std::to_string(k);
    *key = CString(path);
    return "[" + path + "]\nv=dword:01000000\n";
}

// Folders holding the same store: two that lookups take in turn, so that each is a first read,
// and one that saves change.
struct Stores {
    QTemporaryDir dirs[3];
    explicit Stores(const std::string& text)
    {
        for (QTemporaryDir& d : dirs) {
            QDir().mkpath(d.filePath("QUILLFEN"));
            QFile f(d.filePath("QUILLFEN/registry.conf"));
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
                std::exit(1);
        }
    }
    void Use(int i) { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dirs[i].path())); }
};

struct Sizes {
    double read = 0, readFloor = 0, save = 0, saveFloor = 0, megabytes = 0;
    size_t written = 0;
};

// One size's figures: each call timed over as many calls as make up the largest size's work, the
// least of nine rounds.
Sizes MeasureSize(const std::string& text, const CString& key, const CString& name, int calls)
{
    Sizes z;
    z.read = z.readFloor = z.save = z.saveFloor = 1e9;
    Stores stores(text);
    for (int round = 0, read = 0; round < 9; ++round) {
        double t0 = CpuNow();
        for (int i = 0; i < calls; ++i) {
            stores.Use(read++ % 2);
            if (VRegQueryValue(VRegHive::CurrentUser, key, name, nullptr, nullptr) != VRegResult::Ok) std::exit(1);
        }
        z.read = std::min(z.read, (CpuNow() - t0) / calls);
        t0 = CpuNow();
        for (int i = 0; i < calls; ++i)
            if (PlainLinesOf(text).keys.empty()) std::exit(1);
        z.readFloor = std::min(z.readFloor, (CpuNow() - t0) / calls);
        // A value beside the store's own, changed at each call so that each is written; the store
        // read first, so that the first save is no first read.
        stores.Use(2);
        if (VRegQueryValue(VRegHive::CurrentUser, key, name, nullptr, nullptr) != VRegResult::Ok) std::exit(1);
        t0 = CpuNow();
        for (int i = 0; i < calls; ++i) {
            const DWORD v = static_cast<DWORD>(round * calls + i + 2);
            if (!VRegSetValue(VRegHive::CurrentUser, "Software", "w", VRegType::Dword, &v, 4)) std::exit(1);
        }
        z.save = std::min(z.save, (CpuNow() - t0) / calls);
        const QString file = stores.dirs[2].filePath("QUILLFEN/registry.conf");
        z.written = static_cast<size_t>(QFileInfo(file).size());
        const QString floor = file + QStringLiteral(".floor");
        QFile::remove(floor);
        if (!QFile::copy(file, floor)) std::exit(1);
        std::string held;
        {
            QFile in(floor);
            if (!in.open(QIODevice::ReadOnly)) std::exit(1);
            held = in.readAll().toStdString();
        }
        const PlainLines lines = PlainLinesOf(held);
        t0 = CpuNow();
        for (int i = 0; i < calls; ++i) {
            if (!PlainSave(floor, lines, held)) std::exit(1);
            // What it wrote is held from here on, as the store holds what it wrote.
            if (i == 0) {
                QFile in(floor);
                if (!in.open(QIODevice::ReadOnly)) std::exit(1);
                held = in.readAll().toStdString();
            }
        }
        z.saveFloor = std::min(z.saveFloor, (CpuNow() - t0) / calls);
    }
    // The heap the store takes once read, in use from the heap and in blocks of their own.
    QTemporaryDir none;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(none.path()));
    VRegQueryValue(VRegHive::CurrentUser, "Software", "x", nullptr, nullptr);
    auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const size_t before = inUse();
    stores.Use(1);
    VRegQueryValue(VRegHive::CurrentUser, key, name, nullptr, nullptr);
    const size_t after = inUse();
    z.megabytes = after > before ? (after - before) / 1e6 : 0.0;
    return z;
}

// The growth a decade of the first read and of a save, each beside the growth of its floor over
// the same bytes in the same run: linear where the two grow alike.
void Growth(const char* what, const int (&sizes)[3], std::string (*make)(int, CString*, CString*))
{
    Sizes z[3];
    for (int i = 0; i < 3; ++i) {
        CString key, name;
        const std::string text = make(sizes[i], &key, &name);
        z[i] = MeasureSize(text, key, name, std::max(1, sizes[2] / sizes[i]));
    }
    std::printf("Settings store, %s %d / %d / %d:\n", what, sizes[0], sizes[1], sizes[2]);
    const auto line = [&](const char* step, double Sizes::*own, double Sizes::*floor) {
        std::printf("  %s %.6f / %.6f / %.6f s a call; %.1fx, %.1fx a decade beside the floor's %.1fx, %.1fx "
                    "(%.2f, %.2f of it) (aim 1.0 of it, linear)\n",
                    step, z[0].*own, z[1].*own, z[2].*own, z[1].*own / z[0].*own, z[2].*own / z[1].*own,
                    z[1].*floor / z[0].*floor, z[2].*floor / z[1].*floor,
                    (z[1].*own / z[0].*own) / (z[1].*floor / z[0].*floor),
                    (z[2].*own / z[1].*own) / (z[2].*floor / z[1].*floor));
    };
    line("first read", &Sizes::read, &Sizes::readFloor);
    line("save", &Sizes::save, &Sizes::saveFloor);
    std::printf("  %.2f / %.2f / %.2f MB of memory once read; the file %zu / %zu / %zu bytes\n", z[0].megabytes,
                z[1].megabytes, z[2].megabytes, z[0].written, z[1].written, z[2].written);
}

std::string DeepStore(int levels, CString* key, CString* name)
{
    *name = "v";
    return DeepText(levels, key);
}

std::string KeysStore(int keys, CString* key, CString* name)
{
    Store s = ManyKeys(keys);
    *key = s.lastKey;
    *name = s.lastName;
    return s.text;
}

// One first read and one save of a store of the given make and size, and the same of the
// floors, untimed: for counting their instructions under valgrind's callgrind, where a ratio of
// times taken on a loaded machine wanders.
void Once(std::string (*make)(int, CString*, CString*), int size)
{
    CString key, name;
    const std::string text = make(size, &key, &name);
    Stores stores(text);
    stores.Use(0);
    if (VRegQueryValue(VRegHive::CurrentUser, key, name, nullptr, nullptr) != VRegResult::Ok) std::exit(1);
    if (!VRegSetValue(VRegHive::CurrentUser, "Software", "w", VRegType::Dword, "\2\0\0\0", 4)) std::exit(1);
    if (PlainLinesOf(text).keys.empty()) std::exit(1);
    const QString floor = stores.dirs[1].filePath("QUILLFEN/registry.conf");
    if (!PlainSave(floor, PlainLinesOf(text), text)) std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int keys = 16000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--keys=", 7) == 0) keys = std::max(2, std::atoi(argv[i] + 7));
        // --once-levels=N, --once-keys=N: see Once.
        if (std::strncmp(argv[i], "--once-levels=", 14) == 0) {
            Once(DeepStore, std::max(2, std::atoi(argv[i] + 14)));
            return 0;
        }
        if (std::strncmp(argv[i], "--once-keys=", 12) == 0) {
            Once(KeysStore, std::max(2, std::atoi(argv[i] + 12)));
            return 0;
        }
    }
    char what[64];
    std::snprintf(what, sizeof what, "%d keys of 3 values", keys);
    Measure(what, ManyKeys(keys));
    std::snprintf(what, sizeof what, "one key of %d values", keys);
    Measure(what, ManyValues(keys));
    std::printf("Growth with the depth and the count of keys (the floor: plain code over the same bytes, the lines\n"
                "and key paths split for a read; for a save, the file read back and compared, the text made again\n"
                "from plain lists, written and synced):\n");
    Growth("one key of levels", {1000, 10000, 100000}, DeepStore);
    Growth("keys of 3 values", {1600, 16000, 160000}, KeysStore);
    return 0;
}
