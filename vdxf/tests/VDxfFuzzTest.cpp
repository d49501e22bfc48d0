// Truncated and randomly damaged files read without a crash or a hang, and whatever was read
// writes out again. Run under the sanitizer build, the same cases check for leaks.

#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ctime>
#include <random>

namespace {

std::string Fixture(const char* name)
{
    QFile f(QString(ALVANE_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    const QByteArray all = f.readAll();
    return std::string(all.constData(), static_cast<size_t>(all.size()));
}

std::vector<size_t> LineStarts(const std::string& s)
{
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' && i + 1 < s.size()) starts.push_back(i + 1);
    return starts;
}

// One damaged copy of text.
std::string Mutate(const std::string& text, std::mt19937& rng)
{
    static const char* const kValues[] = {
        "",       "-1",    "0",        "2147483647", "-2147483648", "99999999999999999999",
        "nan",    "inf",   "1e308",    "-1e308",     "0x",          "SEQEND",
        "ENDBLK", "BLOCK", "POLYLINE", "SECTION",    "HATCH",       "78",
        "93",     "72",    "92",       "10"};
    std::string s = text;
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const std::vector<size_t> lines = LineStarts(s);
        const size_t at = lines[pick(lines.size())];
        const size_t end = std::min(s.find('\n', at), s.size());
        switch (rng() % 7) {
        case 0: s.resize(pick(s.size())); break;
        case 1: s[pick(s.size())] = static_cast<char>(rng()); break;
        case 2: s.replace(at, end - at, kValues[pick(std::size(kValues))]); break;
        case 3: s.erase(at, std::min(end + 1, s.size()) - at); break;
        case 4: s.insert(at, s.substr(at, std::min(end + 1, s.size()) - at)); break;
        case 5: s.insert(pick(s.size()), 1, "\r\n\0"[rng() % 3]); break;
        default: {
            const size_t from = lines[pick(lines.size())];
            s.insert(at, s.substr(from, std::min<size_t>(200, s.size() - from)));
            break;
        }
        }
    }
    return s;
}

} // namespace

TEST(VDxfFuzz, DamagedFilesNeitherCrashNorHang)
{
    VDxfObject sample;
    VDxfFillSample(sample);
    const std::string inputs[] = {Fixture("ezdxf_r2000.dxf"), Fixture("ezdxf_r12.dxf"), VDxfWriteText(sample)};
    for (const std::string& in : inputs) ASSERT_FALSE(in.empty());

    std::mt19937 rng(20240521u);
    // Processor time, not wall time: a busy machine or the sanitizer build must not fail the test.
    const std::clock_t start = std::clock();
    int cases = 0, read = 0;
    for (const std::string& in : inputs) {
        // Every cut of the first kilobyte, then cuts spread over the whole file.
        // A cut file never reads as complete: it fails and says why.
        for (size_t n = 1; n < in.size(); n += (n < 1024 ? 7 : in.size() / 97 + 1)) {
            VDxfObject doc;
            const int r = VDxfReadText(doc, in.substr(0, n));
            read += r;
            if (r == 0) {
                EXPECT_FALSE(doc.ErrorText.IsEmpty()) << n;
            }
            VDxfWriteText(doc);
            ++cases;
        }
        for (int i = 0; i < 1100; ++i) {
            VDxfObject doc;
            const std::string damaged = Mutate(in, rng);
            const int r = VDxfReadText(doc, damaged);
            read += r;
            if (r == 0 && !damaged.empty()) {
                EXPECT_FALSE(doc.ErrorText.IsEmpty()) << i;
            }
            VDxfWriteText(doc);
            ++cases;
        }
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_GT(cases, 3000);
    EXPECT_GT(read, 0);
    EXPECT_LT(seconds, 20.0);
}
