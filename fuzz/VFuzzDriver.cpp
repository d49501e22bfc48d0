// The plain driver every target links unless a fuzzing engine brings its own main: it runs the
// given files (and the files of given folders) through the target, then, with --mutations, that
// many inputs made from them by a seeded mutator, so that a run repeats exactly. A crash, a
// sanitizer report, a leak or an input that runs past the time limit ends the run with a failure,
// and the input that caused it is written beside the working folder for a reproduction.

#include "VFuzzTarget.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/time.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define VFUZZ_HAVE_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VFUZZ_HAVE_SANITIZER_HOOK 1
#endif
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* g_name = "target";
const Bytes* g_current = nullptr;
unsigned g_timeout = 10;

// Written from a signal handler or the sanitizer's death callback: plain system calls only.
void SaveCurrent(const char* kind)
{
    if (!g_current) return;
    char path[256];
    std::snprintf(path, sizeof path, "%s-%s.bin", kind, g_name);
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    if (!g_current->empty()) std::fwrite(g_current->data(), 1, g_current->size(), f);
    std::fclose(f);
    std::fprintf(stderr, "vfuzz: the input is in %s (%zu bytes)\n", path, g_current->size());
}

#ifdef VFUZZ_HAVE_SANITIZER_HOOK
void OnDeath() { SaveCurrent("crash"); }
#endif

void OnAlarm(int)
{
    std::fprintf(stderr, "vfuzz: %s: one input ran longer than %u s (a hang)\n", g_name, g_timeout);
    SaveCurrent("hang");
    _exit(3);
}

void OnSignal(int sig)
{
    std::fprintf(stderr, "vfuzz: %s: signal %d\n", g_name, sig);
    SaveCurrent("crash");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// xorshift64*: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next()
    {
        m_s ^= m_s >> 12;
        m_s ^= m_s << 25;
        m_s ^= m_s >> 27;
        return m_s * 2685821657736338717ull;
    }
    std::size_t Below(std::size_t n) { return n ? static_cast<std::size_t>(Next() % n) : 0; }

private:
    std::uint64_t m_s;
};

// Values that sit on the edges readers check: counts, lengths and sizes.
const std::int64_t kInteresting[] = {
    0,       1,          -1,         2,          7,      8,       0x7F,       0x80,
    0xFF,    0x100,      0x7FFF,     0x8000,     0xFFFF, 0x10000, 0x7FFFFFFF, -0x7FFFFFFF - 1,
    1000000, 1500000000, 0x3FFFFFFF, 0x40000000, 1000,   22001,   -2};

void Mutate(Bytes& b, Rng& rng, const std::vector<Bytes>& pool, const std::vector<Bytes>& dict, std::size_t maxLen)
{
    const int steps = 1 + static_cast<int>(rng.Below(4));
    for (int s = 0; s < steps; ++s) {
        switch (rng.Below(11)) {
        case 0: // flip a bit
            if (!b.empty()) b[rng.Below(b.size())] ^= static_cast<std::uint8_t>(1u << rng.Below(8));
            break;
        case 1: // a random byte
            if (!b.empty()) b[rng.Below(b.size())] = static_cast<std::uint8_t>(rng.Next());
            break;
        case 2:
        case 3: { // an edge value of 1, 2, 4 or 8 bytes, little-endian
            if (b.empty()) break;
            const std::size_t width = std::size_t(1) << rng.Below(4);
            const std::int64_t v = kInteresting[rng.Below(sizeof kInteresting / sizeof kInteresting[0])];
            const std::size_t at = rng.Below(b.size());
            for (std::size_t k = 0; k < width && at + k < b.size(); ++k)
                b[at + k] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * k));
            break;
        }
        case 4: { // insert random bytes
            const std::size_t n = 1 + rng.Below(16);
            const std::size_t at = rng.Below(b.size() + 1);
            Bytes ins(n);
            for (auto& c : ins) c = static_cast<std::uint8_t>(rng.Next());
            b.insert(b.begin() + static_cast<long>(at), ins.begin(), ins.end());
            break;
        }
        case 5: { // delete a range
            if (b.size() < 2) break;
            const std::size_t at = rng.Below(b.size());
            const std::size_t n = 1 + rng.Below(std::min<std::size_t>(b.size() - at, 64));
            b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            break;
        }
        case 6: { // repeat a range
            if (b.empty()) break;
            const std::size_t at = rng.Below(b.size());
            const std::size_t n = 1 + rng.Below(std::min<std::size_t>(b.size() - at, 64));
            const Bytes piece(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            const std::size_t to = rng.Below(b.size() + 1);
            b.insert(b.begin() + static_cast<long>(to), piece.begin(), piece.end());
            break;
        }
        case 7: { // splice the tail of another input
            if (pool.empty()) break;
            const Bytes& o = pool[rng.Below(pool.size())];
            if (o.empty()) break;
            const std::size_t cut = rng.Below(b.size() + 1);
            const std::size_t from = rng.Below(o.size());
            b.resize(cut);
            b.insert(b.end(), o.begin() + static_cast<long>(from), o.end());
            break;
        }
        case 8:
        case 9: { // a dictionary word, inserted or written over
            if (dict.empty()) break;
            const Bytes& w = dict[rng.Below(dict.size())];
            const std::size_t at = rng.Below(b.size() + 1);
            if (rng.Below(2)) {
                b.insert(b.begin() + static_cast<long>(at), w.begin(), w.end());
            } else {
                for (std::size_t k = 0; k < w.size(); ++k) {
                    if (at + k < b.size())
                        b[at + k] = w[k];
                    else
                        b.push_back(w[k]);
                }
            }
            break;
        }
        default: // cut the end
            if (!b.empty()) b.resize(rng.Below(b.size()));
            break;
        }
    }
    if (b.size() > maxLen) b.resize(maxLen);
}

bool ReadFile(const std::filesystem::path& p, Bytes* out)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// AFL's dictionary form: one "word" per line (name="word" also), with \xNN, \\ and \" escapes.
std::vector<Bytes> ReadDict(const std::string& path)
{
    std::vector<Bytes> words;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t q1 = line.find('"');
        const std::size_t q2 = line.rfind('"');
        if (line.empty() || line[0] == '#' || q1 == std::string::npos || q2 <= q1) continue;
        Bytes w;
        for (std::size_t i = q1 + 1; i < q2; ++i) {
            if (line[i] == '\\' && i + 1 < q2) {
                if (line[i + 1] == 'x' && i + 3 < q2) {
                    w.push_back(static_cast<std::uint8_t>(std::strtoul(line.substr(i + 2, 2).c_str(), nullptr, 16)));
                    i += 3;
                } else {
                    w.push_back(static_cast<std::uint8_t>(line[i + 1]));
                    ++i;
                }
            } else {
                w.push_back(static_cast<std::uint8_t>(line[i]));
            }
        }
        if (!w.empty()) words.push_back(std::move(w));
    }
    return words;
}

void Run(const Bytes& input)
{
    g_current = &input;
    if (g_timeout) alarm(g_timeout);
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
    if (g_timeout) alarm(0);
    g_current = nullptr;
}

int Usage(const char* prog)
{
    std::fprintf(stderr,
                 "usage: %s [--mutations N] [--seed S] [--max-len BYTES] [--timeout SECONDS] [--dict FILE]\n"
                 "          [--max-time SECONDS] [--name NAME] FILE|FOLDER...\n"
                 "Runs every file, then N inputs mutated from them with the seeded mutator (fewer when\n"
                 "the run reaches --max-time).\n",
                 prog);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t mutations = 0, seed = 1;
    double maxTime = 0;
    std::size_t maxLen = 1 << 20;
    std::vector<std::string> inputs;
    std::vector<Bytes> dict;
    std::string name = std::filesystem::path(argv[0]).filename().string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--mutations")
            mutations = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--seed")
            seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--max-len")
            maxLen = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--timeout")
            g_timeout = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--dict")
            dict = ReadDict(value());
        else if (a == "--max-time")
            maxTime = std::strtod(value().c_str(), nullptr);
        else if (a == "--name")
            name = value();
        else if (a == "-h" || a == "--help")
            return Usage(argv[0]);
        else if (a.rfind("--", 0) == 0)
            return Usage(argv[0]);
        else
            inputs.push_back(a);
    }
    static std::string nameStore = name;
    g_name = nameStore.c_str();
    std::signal(SIGALRM, OnAlarm);
#ifdef VFUZZ_HAVE_SANITIZER_HOOK
    // The sanitizers keep their own handlers, which report far more than a signal number.
    __sanitizer_set_death_callback(OnDeath);
    // They leave an abort alone: a target's own check (a reader and its writer disagreeing) and
    // the undefined-behaviour reports that end in one keep their input too.
    std::signal(SIGABRT, OnSignal);
#else
    std::signal(SIGSEGV, OnSignal);
    std::signal(SIGBUS, OnSignal);
    std::signal(SIGFPE, OnSignal);
    std::signal(SIGABRT, OnSignal);
#endif
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

    std::vector<Bytes> pool;
    for (const std::string& in : inputs) {
        std::error_code ec;
        if (std::filesystem::is_directory(in, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::recursive_directory_iterator(in, ec))
                if (e.is_regular_file()) files.push_back(e.path());
            // Folder order varies between file systems; sorted, a run repeats.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                Bytes b;
                if (ReadFile(f, &b)) pool.push_back(std::move(b));
            }
        } else if (std::filesystem::exists(in, ec)) {
            Bytes b;
            if (!ReadFile(in, &b)) {
                std::fprintf(stderr, "vfuzz: cannot read %s\n", in.c_str());
                return 2;
            }
            pool.push_back(std::move(b));
        }
        // A seed folder that does not exist (a writer without seeds for this target) adds nothing.
    }
    if (pool.empty()) pool.emplace_back();

    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& b : pool) Run(b);
    Rng rng(seed);
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::uint64_t done = 0;
    for (; done < mutations; ++done) {
        // With a time limit the run ends early, and says how far it came.
        if (maxTime > 0 && (done & 63) == 0 && elapsed() > maxTime) break;
        Bytes b = pool[static_cast<std::size_t>(done % pool.size())];
        Mutate(b, rng, pool, dict, maxLen);
        Run(b);
    }
    std::printf("%s: %zu inputs (%zu seeds, %llu mutations) in %.1f s\n", g_name,
                pool.size() + static_cast<std::size_t>(done), pool.size(), static_cast<unsigned long long>(done),
                elapsed());
    return 0;
}
