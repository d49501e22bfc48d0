// Every text of tests/data/texts/messages.txt is held by the program's sources: as a string
// literal, inside one, or put together at run time from parts the sources hold, by a rule of
// composed.txt. A text none of these accounts for is listed under the folders that should hold it.
// A rule that accounts for nothing fails too, so that the rules stay few and true.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, with no error here; the count checks in
// the test catch a wrong path. Binary mode keeps the bytes as stored, so texts and sources are
// compared byte for byte.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at '\n' only and drops it. Text ending in a line break gives a last empty line, and empty
// text gives one empty line, so callers skip empty lines themselves.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::string::size_type at = 0;
    while (at <= text.size()) {
        const auto end = text.find('\n', at);
        out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// The string literals of one C++ source as written (escapes kept), literals that only spaces and
// line ends part joined into one, as the compiler joins them. Comments and character literals
// hold none.
void Literals(const std::string& src, std::vector<std::string>* out)
{
    const size_t n = src.size();
    size_t i = 0;
    std::string current;
    bool open = false; // a literal that a following one may still join
    // Ends the run of joined literals and stores it. The open flag, not the length of current,
    // decides, so an empty literal is stored too and a call with no run open adds nothing.
    const auto close = [&] {
        if (open) out->push_back(current);
        current.clear();
        open = false;
    };
    while (i < n) {
        const char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            close();
            // Stops on the line break itself, not after it; the main loop then passes it as white
            // space.
            i = src.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            close();
            const auto end = src.find("*/", i + 2);
            if (end == std::string::npos) break;
            i = end + 2;
            continue;
        }
        // Character literals are passed over whole, because a quote inside one, as in '"', would
        // otherwise start a string and shift every literal after it.
        if (c == '\'') {
            close();
            for (++i; i < n && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c == '"') {
            if (i > 0 && src[i - 1] == 'R') {
                // A raw literal: R"delimiter( ... )delimiter".
                const auto paren = src.find('(', i);
                if (paren == std::string::npos) break;
                // The closing mark is built from the delimiter: for R"x(ab)x" it is )x" and the
                // text stored is ab. Quotes and backslashes inside are plain characters, so the
                // escape handling below must not see them.
                const std::string end = ")" + src.substr(i + 1, paren - i - 1) + "\"";
                const auto stop = src.find(end, paren);
                if (stop == std::string::npos) break;
                close();
                out->push_back(src.substr(paren + 1, stop - paren - 1));
                i = stop + end.size();
                continue;
            }
            size_t j = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            for (; j < n && src[j] != '"'; ++j)
                if (src[j] == '\\') ++j;
            // Appends instead of storing, so "ab" followed by "cd" on the next line becomes abcd.
            // Anything but white space between them, such as a macro name, reaches close() and
            // leaves two literals.
            current += src.substr(i + 1, j - i - 1);
            open = true;
            i = j + 1;
            continue;
        }
        if (open && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            ++i;
            continue;
        }
        close();
        ++i;
    }
    // Stores a literal that runs up to the end of the source or to one of the breaks above.
    close();
}

// What the sources hold: their literals whole, and the same laid end to end for texts inside
// them, once as written and once without the line breaks a message may have for its layout.
class Sources {
public:
    // Walks the tree once and gathers the literals of its .cpp and .h files. The pools are built
    // only after the walk, from the full list.
    explicit Sources(const fs::path& root)
    {
        // These names are skipped at any depth, not just under the root. Leaving out tests also
        // keeps the literals of the tests themselves from accounting for a text.
        static const std::set<std::string> skipped = {"tests", "fuzz", "bench", "docs", "screenshots", "scripts"};
        std::vector<std::string> all;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = it->path().filename().string();
            if (it->is_directory()) {
                // Build trees are known by a name starting with "build" or by the CMake cache
                // inside them. The recursion must be switched off before the loop advances the
                // iterator, which is when it would enter the folder.
                if (name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || skipped.count(name) ||
                    fs::exists(it->path() / "CMakeCache.txt"))
                    it.disable_recursion_pending();
                continue;
            }
            const std::string ext = it->path().extension().string();
            if (ext == ".cpp" || ext == ".h") {
                Literals(ReadFile(it->path()), &all);
                ++m_files;
            }
        }
        for (const std::string& s : all) {
            m_whole.insert(s);
            m_pool += s;
            // The separator keeps a search from matching across two neighbouring literals: ab and
            // cd do not hold bc.
            m_pool += '\x01';
        }
        m_unbroken = m_pool;
        // Looks for the two characters backslash and n, since literals keep their escapes. The
        // search resumes at the place of the erasure, so breaks in a row all go: ab\n\ncd becomes
        // abcd.
        for (auto at = m_unbroken.find("\\n"); at != std::string::npos; at = m_unbroken.find("\\n", at))
            m_unbroken.erase(at, 2);
    }
    // Tries the exact literal first, then a search through both pools. The answer is remembered
    // because the searches read the whole pool and rules ask for the same parts repeatedly; the
    // pools do not change after construction.
    bool Holds(const std::string& text) const
    {
        if (text.empty()) return true;
        const auto known = m_memo.find(text);
        if (known != m_memo.end()) return known->second;
        const bool held =
            m_whole.count(text) || m_pool.find(text) != std::string::npos || m_unbroken.find(text) != std::string::npos;
        m_memo[text] = held;
        return held;
    }
    int Files() const { return m_files; }

private:
    std::unordered_set<std::string> m_whole;
    std::string m_pool, m_unbroken;
    mutable std::map<std::string, bool> m_memo;
    int m_files = 0;
};

// One listed message with the group heading it stood under; the group serves only to sort the
// failures.
struct Text {
    std::string group;
    std::string text;
};

// A line starting with "@ " sets the group for the texts after it, up to the next such line. Lines
// starting with # are comments. Texts are not trimmed, so their spaces count in the comparison.
std::vector<Text> ReadTexts(const fs::path& file)
{
    std::vector<Text> out;
    std::string group;
    for (const std::string& l : Lines(ReadFile(file))) {
        if (l.empty() || l[0] == '#') continue;
        if (l.rfind("@ ", 0) == 0) {
            group = l.substr(2);
            continue;
        }
        out.push_back({group, l});
    }
    return out;
}

// For parts and cells the pattern is a regular expression whose groups capture what the sources
// must hold; for apart it is the text itself, compared literally, and re stays unused.
struct Rule {
    std::string kind; // parts, cells or apart
    std::string pattern;
    std::string why;
    std::regex re;
    int accounted = 0;
};

std::vector<Rule> ReadRules(const fs::path& file)
{
    std::vector<Rule> out;
    for (const std::string& l : Lines(ReadFile(file))) {
        if (l.empty() || l[0] == '#') continue;
        // With no tab at all, a + 1 wraps round to 0 and b is npos as well, so both checks below
        // still work.
        const auto a = l.find('\t'), b = l.find('\t', a + 1);
        EXPECT_TRUE(a != std::string::npos && b != std::string::npos) << "a rule without its three fields: " << l;
        // A malformed line has already failed the test; skipping it lets the remaining rules be
        // read and reported in the same run.
        if (a == std::string::npos || b == std::string::npos) continue;
        Rule r{l.substr(0, a), l.substr(a + 1, b - a - 1), l.substr(b + 1), std::regex(), 0};
        EXPECT_TRUE(r.kind == "parts" || r.kind == "cells" || r.kind == "apart") << "unknown kind: " << l;
        EXPECT_FALSE(r.why.empty()) << "a rule says why: " << l;
        if (r.kind != "apart") r.re = std::regex(r.pattern);
        out.push_back(std::move(r));
    }
    return out;
}

// The parts a rule takes from a text it matches.
std::vector<std::string> Parts(const Rule& r, const std::smatch& m)
{
    std::vector<std::string> parts;
    // Starts at 1 because group 0 is the whole match. Groups that took no part or matched nothing
    // ask for nothing.
    for (size_t g = 1; g < m.size(); ++g) {
        if (!m[g].matched || m[g].length() == 0) continue;
        const std::string part = m[g].str();
        if (r.kind != "cells") {
            parts.push_back(part);
            continue;
        }
        std::string::size_type at = 0;
        while (at <= part.size()) {
            const auto comma = part.find(',', at);
            const std::string cell = part.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            // Empty cells and those with a % are not looked up: 点名,%s,,距離 gives 点名 and 距離.
            if (!cell.empty() && cell.find('%') == std::string::npos) parts.push_back(cell);
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
    }
    return parts;
}

} // namespace

TEST(Texts, EveryTextIsHeldByTheSources)
{
    const fs::path data(ALVANE_TEXTS_DATA);
    const std::vector<Text> texts = ReadTexts(data / "messages.txt");
    std::vector<Rule> rules = ReadRules(data / "composed.txt");
    // Guards against a missing or cut-off list, which would otherwise let the test pass with
    // little or nothing checked.
    ASSERT_GT(texts.size(), 1000u);
    const Sources sources{fs::path(ALVANE_SOURCE_ROOT)};
    ASSERT_GT(sources.Files(), 500);

    std::set<std::string> listed;
    std::map<std::string, std::vector<std::string>> missing; // group: texts
    int whole = 0;
    for (const Text& t : texts) {
        EXPECT_TRUE(listed.insert(t.text).second) << "listed twice: " << t.text;
        if (sources.Holds(t.text)) {
            ++whole;
            continue;
        }
        bool accounted = false;
        for (Rule& r : rules) {
            if (r.kind == "apart") {
                // An apart rule that does not match lets the search go on, unlike a pattern that
                // matches below.
                if (r.pattern != t.text) continue;
                ++r.accounted;
                accounted = true;
                break;
            }
            std::smatch m;
            if (!std::regex_match(t.text, m, r.re)) continue;
            bool all = true;
            for (const std::string& p : Parts(r, m)) all = all && sources.Holds(p);
            if (all) {
                ++r.accounted;
                accounted = true;
            }
            // The first pattern that matches the whole text decides, even when the sources lack
            // one of its parts. The order of the rules therefore matters: a broad pattern placed
            // early takes texts from later ones, which may then account for nothing and fail.
            break;
        }
        if (!accounted) missing[t.group].push_back(t.text);
    }
    // One failure per group, listing all its texts, so that a single run shows everything that is
    // missing.
    for (const auto& [group, list] : missing) {
        std::string lines;
        for (const std::string& t : list) lines += "\n  " + t;
        ADD_FAILURE() << list.size() << " texts of " << group << " are held by no source:" << lines;
    }
    int composed = 0, apart = 0;
    for (const Rule& r : rules) {
        EXPECT_GT(r.accounted, 0) << "a rule that accounts for no text: " << r.kind << " " << r.pattern;
        (r.kind == "apart" ? apart : composed) += r.accounted;
    }
    std::cout << texts.size() << " texts: " << whole << " held whole, " << composed << " composed at run time, "
              << apart << " held in another form\n";
    for (const Rule& r : rules) std::cout << "  " << r.accounted << "\t" << r.kind << "\t" << r.pattern << "\n";
}
