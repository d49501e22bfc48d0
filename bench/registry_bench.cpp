// The settings store's first read, as the program's first lookup makes it: a store of 16,000 keys
// of three values each (grid widths, histories and command parameters grow so), and one key of
// 16,000 values. Beside each, in the same run, a plain parse of the same bytes (lines split, names
// and data unescaped into a list), which no reader of the form can skip. Prints processor seconds
// of both and their ratio; "--keys=N" sets the count.

#include "VRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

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

// Every line split and its fields decoded into a list, as any reader of the form must.
size_t PlainParse(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> keys;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            keys.push_back(Unescape(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('='), colon = line.find(':', eq);
        if (eq == std::string::npos || colon == std::string::npos) continue;
        const std::string type = line.substr(eq + 1, colon - eq - 1);
        const std::string data = line.substr(colon + 1);
        values.emplace_back(Unescape(line.substr(0, eq)), type == "sz" ? Unescape(data) : FromHex(data));
    }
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

struct DeepKey {
    double megabytes = 0;
    double write = 0;
    size_t written = 0;
    double parse = 0;
};

// The heap a store holding one key of the given depth takes once read, the key written on one
// line as another program or an editor may leave it: each level is held once, so the figure grows
// as the depth does. Then a value written beside it: the processor time of the write, the bytes
// written and, in the same run, a plain parse of them; each level is written once, so the file
// grows as the depth does too.
DeepKey DeepKeyMeasure(int levels)
{
    QTemporaryDir none;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(none.path()));
    VRegQueryValue(VRegHive::CurrentUser, "Software", "x", nullptr, nullptr);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("QUILLFEN"));
    std::string key = "Software";
    for (int k = 1; k < levels; ++k) key += "\\L" + std::to_string(k);
    const std::string text = "[" + key + "]\nv=dword:01000000\n";
    {
        QFile f(dir.filePath("QUILLFEN/registry.conf"));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
            std::exit(1);
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // In use from the heap and in blocks of their own, which large vectors get.
    auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const size_t before = inUse();
    if (VRegQueryValue(VRegHive::CurrentUser, CString(key), "v", nullptr, nullptr) != VRegResult::Ok) std::exit(1);
    const size_t after = inUse();
    DeepKey d;
    d.megabytes = after > before ? (after - before) / 1e6 : 0.0;
    std::clock_t t0 = std::clock();
    if (!VRegSetValue(VRegHive::CurrentUser, "Software", "w", VRegType::Dword, "\1\0\0\0", 4)) std::exit(1);
    d.write = Cpu(t0);
    QFile f(dir.filePath("QUILLFEN/registry.conf"));
    if (!f.open(QIODevice::ReadOnly)) std::exit(1);
    const std::string written = f.readAll().toStdString();
    d.written = written.size();
    t0 = std::clock();
    if (!PlainParse(written)) std::exit(1);
    d.parse = Cpu(t0);
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int keys = 16000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--keys=", 7) == 0) keys = std::max(2, std::atoi(argv[i] + 7));
    char what[64];
    std::snprintf(what, sizeof what, "%d keys of 3 values", keys);
    Measure(what, ManyKeys(keys));
    std::snprintf(what, sizeof what, "one key of %d values", keys);
    Measure(what, ManyValues(keys));
    // Once first, so that what the calls above left to be let go does not count against it.
    DeepKeyMeasure(1000);
    DeepKey last;
    for (int levels : {1000, 10000, 100000}) {
        const DeepKey d = DeepKeyMeasure(levels);
        std::printf("Settings store with one key of %d levels: %.2f MB of memory once read", levels, d.megabytes);
        if (last.megabytes > 0)
            std::printf(", %.1fx the key of a tenth the depth (linear: 10x)", d.megabytes / last.megabytes);
        std::printf("; written back in %.3f s to %zu bytes (plain parse of them %.3f s", d.write, d.written, d.parse);
        if (last.written > 0) std::printf(", %.1fx the bytes of a tenth the depth", 1.0 * d.written / last.written);
        std::printf(")\n");
        last = d;
    }
    return 0;
}
