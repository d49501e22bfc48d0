/*
 * Parses name patterns and numbered ranges and tests names or numbers against them. The list
 * splits its text at the divider and gives each piece to both a pattern and a range; when
 * matching, a usable range takes precedence and the pattern is used otherwise. SetData must come
 * before any matching and replaces what was there. The wildcard characters are shared by all
 * objects, and a parsed pattern stores the star character itself as a mark, so they must not
 * change between SetData and matching.
 */
#include "VWildCard.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

char g_oneStr = '#';
char g_str = '*';
char g_range = '~';
char g_divi = ',';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a digit text, held within int range plus one so that an overlong number never
// wraps into a range; 0 for an empty text.
long long DigitValue(const CString& digits)
{
    // The text must hold digits only. Stopping at INT_MAX + 1 also keeps the multiplication from
    // overflowing, however long the text is.
    long long v = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        v = v * 10 + (digits[i] - '0');
        if (v > static_cast<long long>(INT_MAX)) return static_cast<long long>(INT_MAX) + 1;
    }
    return v;
}

// Two overlong range ends both become INT_MAX, and so count as equal, which makes the range
// unusable.
int ClampInt(long long v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

int CountChar(const CString& text, char c)
{
    int n = 0;
    for (int p = text.Find(c); p >= 0; p = text.Find(c, p + 1)) ++n;
    return n;
}

// The pattern part against name bytes from `at` on, byte by byte; a one-character wildcard
// matches any byte. The second byte of a double-byte character in the pattern is never a wildcard.
bool PartMatches(const CString& part, const CString& name, int at)
{
    const int n = part.GetLength();
    // The part has to fit whole into the name, so the byte reads below stay within bounds.
    if (at < 0 || at + n > name.GetLength()) return false;
    for (int j = 0; j < n; ++j) {
        const char p = part[j];
        // Both bytes of the character are compared literally and skipped together, so the second
        // is not tested as a wildcard.
        if (VIsLeadByte(static_cast<unsigned char>(p)) && j + 1 < n) {
            if (p != name[at + j] || part[j + 1] != name[at + j + 1]) return false;
            ++j;
            continue;
        }
        if (p != g_oneStr && p != name[at + j]) return false;
    }
    return true;
}

// Whether P occurs in T, a one-character wildcard matching any byte; only the first place of
// P's first literal byte is tried.
bool MiddleFound(const CString& pat, const CString& text)
{
    if (pat.Find(g_oneStr) < 0) return text.Find(pat.GetString()) >= 0;
    if (text.GetLength() < pat.GetLength()) return false;
    int k = 0;
    while (k < pat.GetLength() && pat[k] == g_oneStr) ++k;
    // With nothing but one-character wildcards, the length test above has already decided the
    // match.
    if (k == pat.GetLength()) return true;
    // The k leading wildcards need k bytes before the literal, so the search starts at k. For "#B"
    // in "AB", k is 1, B is found at 1, and the rest "B" is compared from there.
    const int found = text.Find(pat[k], k);
    if (found < 0) return false;
    const CString rest = pat.Mid(k);
    return PartMatches(rest, text, found);
}

const CString& EmptyText()
{
    // Static, so that the reference given out for a bad index stays valid after the call.
    static const CString empty;
    return empty;
}

} // namespace

void VWCSetOneStr(char c) { g_oneStr = c; }

void VWCSetStr(char c) { g_str = c; }

void VWCSetRange(char c) { g_range = c; }

void VWCSetDivi(char c) { g_divi = c; }

char VWCGetRange() { return g_range; }

char VWCGetDivi() { return g_divi; }

int VWCIsStringEX(const CString& text)
{
    return text.Find(g_oneStr) >= 0 || text.Find(g_str) >= 0 || text.Find(g_range) >= 0 || text.Find(g_divi) >= 0 ? 1
                                                                                                                  : 0;
}

int VWCStrNoPlus(CString* name, int add)
{
    if (!name || name->IsEmpty()) return 0;
    const int len = name->GetLength();
    if (!IsDigit((*name)[len - 1])) return 0;
    int p = len;
    while (p > 0 && IsDigit((*name)[p - 1])) --p;
    const long long number = DigitValue(name->Mid(p));
    // Added in long long, so the sum cannot overflow before it is checked. "P009" plus 1 splits
    // into "P" and 9 and becomes "P10"; a sum above INT_MAX is refused like a negative one.
    const long long sum = number + add;
    if (sum < 0 || sum > INT_MAX) return 0;
    CString out;
    out.Format("%s%d", name->Left(p).GetString(), static_cast<int>(sum));
    *name = out;
    return 1;
}

// ---- VWildCardStr

struct VWildCardStr::State {
    // 0 unusable, 1 a lone star, 2 literal text held in middle, 3 text with one-character
    // wildcards held in first, 4 a pattern with stars, where a part equal to the star character
    // sets no condition.
    BYTE kind = 0;
    CString first;
    CString middle;
    CString last;
    CString data;
};

VWildCardStr::VWildCardStr() : m_p(std::make_unique<State>()) {}

VWildCardStr::~VWildCardStr() = default;

void VWildCardStr::Init() { *m_p = State(); }

int VWildCardStr::SetData(const CString& text)
{
    Init();
    m_p->data = text;
    if (text.IsEmpty()) return 0;

    const CString any(g_str);
    const CString anyAny = any + any;
    const CString anyOneAny = any + g_oneStr + any;
    CString copy = text;
    // Runs of stars shrink to one star, and "*#*" does too. Each Replace is repeated because its
    // result can match again: "*#*#*" becomes "*#*" and then "*".
    for (bool changed = true; changed;) {
        changed = false;
        while (copy.Replace(anyAny, any) > 0) changed = true;
        while (copy.Replace(anyOneAny, any) > 0) changed = true;
    }
    const int stars = CountChar(copy, g_str);
    const int len = copy.GetLength();
    // The kind is still 0 here, so the pattern matches nothing, though GetData gives the text
    // back.
    if (stars >= 3) return 0;
    if (stars == 0) {
        if (copy.Find(g_oneStr) >= 0) {
            m_p->kind = 3;
            m_p->first = copy;
        } else {
            m_p->kind = 2;
            m_p->middle = copy;
        }
        return 1;
    }
    const int p1 = copy.Find(g_str);
    if (stars == 2) {
        const int p2 = copy.Find(g_str, p1 + 1);
        // Two stars are accepted only at the two ends: "*AB*" is taken, "A*B*" is not. The text
        // between them cannot be empty, since "**" has already become "*".
        if (p1 != 0 || p2 != len - 1) return 0;
        m_p->kind = 4;
        m_p->first = any;
        m_p->middle = copy.Mid(1, len - 2);
        m_p->last = any;
        return 1;
    }
    if (len == 1) {
        m_p->kind = 1;
        m_p->first = copy;
        return 1;
    }
    // One star with text beside it: "*A" sets only last, "A*" only first, and "A*B" both. Middle
    // then sets no condition.
    m_p->kind = 4;
    if (p1 == 0) {
        m_p->first = any;
        m_p->middle = any;
        m_p->last = copy.Mid(1);
    } else if (p1 == len - 1) {
        m_p->first = copy.Left(p1);
        m_p->middle = any;
        m_p->last = any;
    } else {
        m_p->first = copy.Left(p1);
        m_p->middle = any;
        m_p->last = copy.Mid(p1 + 1);
    }
    return 1;
}

int VWildCardStr::IsOK() const { return m_p->kind != 0 ? 1 : 0; }

const CString& VWildCardStr::GetData() const { return m_p->data; }

int VWildCardStr::IsWCOk(const CString& name) const
{
    switch (m_p->kind) {
    // A lone star accepts the empty name as well; the patterns of kind 4 refuse it below.
    case 1: return 1;
    case 2: return m_p->middle == name ? 1 : 0;
    case 3: return m_p->first.GetLength() == name.GetLength() && PartMatches(m_p->first, name, 0) ? 1 : 0;
    case 4: break;
    default: return 0;
    }
    if (name.IsEmpty()) return 0;
    const CString any(g_str);
    CString work = name;
    if (m_p->first != any) {
        const int n = m_p->first.GetLength();
        if (n > work.GetLength() || !PartMatches(m_p->first, work, 0)) return 0;
        // The matched start is cut off so that the end cannot use the same bytes again: "A*A" does
        // not match "A", but does match "AA".
        work = work.Mid(n);
    }
    if (m_p->last != any) {
        const int n = m_p->last.GetLength();
        // The matched end need not be cut off, because SetData never sets both an end and a middle
        // condition.
        if (n > work.GetLength() || !PartMatches(m_p->last, work, work.GetLength() - n)) return 0;
    }
    if (m_p->middle == any) return 1;
    if (m_p->middle.GetLength() > work.GetLength()) return 0;
    return MiddleFound(m_p->middle, work) ? 1 : 0;
}

// ---- VWildCardNo

struct VWildCardNo::State {
    // Equal start and end mean that there is no usable range; the methods that match, count or
    // walk test for this first.
    int start = 0;
    int end = 0;
    // The walking position. Const methods can move it because it lies behind the pointer, so two
    // walks over one object disturb each other.
    int current = 0;
    CString prefix;
    CString suffix;
    int width = 0;
    CString data;
};

VWildCardNo::VWildCardNo() : m_p(std::make_unique<State>()) {}

VWildCardNo::~VWildCardNo() = default;

void VWildCardNo::Init() { *m_p = State(); }

// Splits the text at the first range character. "P001~P020a" gives prefix "P", start 1, end 20,
// suffix "a" and width 3. The digits directly before the range character form the start, and those
// directly after it, once a repeated prefix is dropped, form the end. The start may be larger than
// the end.
int VWildCardNo::SetData(const CString& text)
{
    Init();
    m_p->data = text;
    const int r = text.Find(g_range);
    if (text.IsEmpty() || r < 0) return 0;
    const CString left = text.Left(r);
    CString right = text.Mid(r + 1);

    int p = left.GetLength();
    while (p > 0 && IsDigit(left[p - 1])) --p;
    const CString startDigits = left.Mid(p);
    CString prefix = left.Left(p);
    prefix.TrimLeft();
    // "P1~P3" names the range that "P1~3" does: the end may repeat the prefix.
    const int n = prefix.GetLength();
    // The repeated prefix is dropped only when a digit follows it; the length test comes first so
    // that right[n] exists.
    if (n > 0 && right.GetLength() > n && right.Left(n) == prefix && IsDigit(right[n])) right = right.Mid(n);

    int q = 0;
    while (q < right.GetLength() && IsDigit(right[q])) ++q;
    const CString endDigits = right.Left(q);
    CString suffix = right.Mid(q);
    suffix.TrimRight();

    m_p->prefix = prefix;
    m_p->suffix = suffix;
    // Only a leading zero in the start number asks for padding: "08" gives width 2, while "8" or a
    // single "0" gives none.
    if (startDigits.GetLength() > 1 && startDigits[0] == '0') m_p->width = startDigits.GetLength();
    m_p->start = ClampInt(DigitValue(startDigits));
    m_p->end = ClampInt(DigitValue(endDigits));
    m_p->current = m_p->start;
    // "P5~P5" is therefore no range, and a list falls back to reading it as a pattern.
    return m_p->start != m_p->end ? 1 : 0;
}

int VWildCardNo::IsOK() const { return m_p->start != m_p->end ? 1 : 0; }

const CString& VWildCardNo::GetData() const { return m_p->data; }

const CString& VWildCardNo::GetTopStr() const { return m_p->prefix; }

const CString& VWildCardNo::GetLastStr() const { return m_p->suffix; }

int VWildCardNo::GetStartNo() const { return m_p->start; }

int VWildCardNo::GetEndNo() const { return m_p->end; }

int VWildCardNo::GetNo() const { return m_p->current; }

int VWildCardNo::GetCnt() const
{
    if (m_p->start == m_p->end) return 0;
    // Both ends count, so 1 to 20 gives 20. The range 0 to INT_MAX holds one more than an int can,
    // and is clamped.
    return ClampInt(std::llabs(static_cast<long long>(m_p->start) - m_p->end) + 1);
}

// Strips prefix and suffix and compares what is left as a number, so padding does not matter: with
// "P001~P020a", both "P7a" and "P007a" match, and "P21a" does not.
int VWildCardNo::IsWCOk(const CString& name) const
{
    if (m_p->start == m_p->end || name.IsEmpty()) return 0;
    CString work = name;
    if (!m_p->prefix.IsEmpty()) {
        const int n = m_p->prefix.GetLength();
        // A name no longer than the prefix has no digits left and cannot match; the suffix test
        // below follows the same rule.
        if (work.GetLength() <= n || std::strncmp(work.GetString(), m_p->prefix.GetString(), n) != 0) return 0;
        work = work.Mid(n);
    }
    if (!m_p->suffix.IsEmpty()) {
        const int n = m_p->suffix.GetLength();
        if (work.GetLength() <= n || work.Right(n) != m_p->suffix) return 0;
        work = work.Left(work.GetLength() - n);
    }
    if (work.IsEmpty()) return 0;
    for (int i = 0; i < work.GetLength(); ++i) {
        if (!IsDigit(work[i])) return 0;
    }
    // An overlong number comes back as INT_MAX + 1, above any end a range can have.
    const long long v = DigitValue(work);
    const long long lo = m_p->start < m_p->end ? m_p->start : m_p->end;
    const long long hi = m_p->start < m_p->end ? m_p->end : m_p->start;
    return v >= lo && v <= hi ? 1 : 0;
}

// Prefix and suffix play no part here; only the number is compared.
int VWildCardNo::IsWCOk(int number) const
{
    if (m_p->start == m_p->end) return 0;
    const int lo = m_p->start < m_p->end ? m_p->start : m_p->end;
    const int hi = m_p->start < m_p->end ? m_p->end : m_p->start;
    return number >= lo && number <= hi ? 1 : 0;
}

int VWildCardNo::DoTop() const
{
    if (m_p->start == m_p->end) return 0;
    m_p->current = m_p->start;
    return 1;
}

// Steps towards the end, up or down: "P3~P1" walks 3, 2, 1. At the end it gives 0 and stays on the
// last number, so a walk calls GetText before each DoNext.
int VWildCardNo::DoNext() const
{
    if (m_p->start < m_p->end && m_p->current < m_p->end) {
        ++m_p->current;
        return 1;
    }
    if (m_p->start > m_p->end && m_p->current > m_p->end) {
        --m_p->current;
        return 1;
    }
    return 0;
}

int VWildCardNo::GetText(CString& out) const
{
    if (m_p->start == m_p->end) return 0;
    if (m_p->width == 0) {
        out.Format("%s%d%s", m_p->prefix.GetString(), m_p->current, m_p->suffix.GetString());
    } else {
        // The width is a minimum, so numbers that need more digits are written in full: width 2
        // gives "08", then "99", then "100".
        out.Format("%s%0*d%s", m_p->prefix.GetString(), m_p->width, m_p->current, m_p->suffix.GetString());
    }
    return 1;
}

// ---- VWildCard

struct VWildCard::State {
    // The two lists run in parallel: the same index in both stands for the same piece of text, so
    // they must grow and be cleared together.
    std::vector<std::unique_ptr<VWildCardStr>> strs;
    std::vector<std::unique_ptr<VWildCardNo>> nos;
    CString data;

    int Count() const { return static_cast<int>(strs.size()); }
};

VWildCard::VWildCard() : m_p(std::make_unique<State>()) {}

VWildCard::~VWildCard() = default;

void VWildCard::Init()
{
    m_p->strs.clear();
    m_p->nos.clear();
    m_p->data.Empty();
}

// Gives 1 for any text that is not empty, even if no item can be used; IsOK tells that.
int VWildCard::SetData(const CString& text)
{
    Init();
    m_p->data = text;
    if (text.IsEmpty()) return 0;
    const int dividers = CountChar(text, g_divi);
    m_p->strs.reserve(static_cast<size_t>(dividers) + 1);
    m_p->nos.reserve(static_cast<size_t>(dividers) + 1);
    auto addItem = [this](const CString& piece) {
        auto s = std::make_unique<VWildCardStr>();
        auto n = std::make_unique<VWildCardNo>();
        s->SetData(piece);
        n->SetData(piece);
        m_p->strs.push_back(std::move(s));
        m_p->nos.push_back(std::move(n));
    };
    int from = 0;
    // An empty piece between dividers still becomes an item, one that matches nothing, while a
    // divider at the very end adds none: "A,,B" gives three items and "A," gives one.
    for (int p = text.Find(g_divi); p >= 0; p = text.Find(g_divi, p + 1)) {
        addItem(text.Mid(from, p - from));
        from = p + 1;
    }
    if (from < text.GetLength()) addItem(text.Mid(from));
    return 1;
}

int VWildCard::IsOK() const
{
    for (int i = 0; i < m_p->Count(); ++i) {
        if (m_p->nos[static_cast<size_t>(i)]->IsOK() || m_p->strs[static_cast<size_t>(i)]->IsOK()) return 1;
    }
    return 0;
}

const CString& VWildCard::GetData() const { return m_p->data; }

const CString& VWildCard::GetData(int i) const
{
    if (i < 0 || i >= m_p->Count()) return EmptyText();
    return m_p->strs[static_cast<size_t>(i)]->GetData();
}

int VWildCard::GetWCradCnt() const { return m_p->Count(); }

int VWildCard::IsStrData(int i) const
{
    if (i < 0 || i >= m_p->Count()) return 1;
    // An item usable neither as a range nor as a pattern also counts as text.
    return m_p->nos[static_cast<size_t>(i)]->IsOK() ? 0 : 1;
}

VWildCardStr* VWildCard::GetWCrad(int i)
{
    if (i < 0 || i >= m_p->Count()) return nullptr;
    // The list keeps ownership, and the pointer is valid only until the next Init or SetData.
    return m_p->strs[static_cast<size_t>(i)].get();
}

VWildCardNo* VWildCard::GetNoWCrad(int i)
{
    if (i < 0 || i >= m_p->Count()) return nullptr;
    return m_p->nos[static_cast<size_t>(i)].get();
}

int VWildCard::IsWCOk(const CString& name) const
{
    for (int i = 0; i < m_p->Count(); ++i) {
        const VWildCardNo& no = *m_p->nos[static_cast<size_t>(i)];
        // "P1~3" also parses as a literal pattern, but that reading is ignored while the range is
        // usable.
        const int hit = no.IsOK() ? no.IsWCOk(name) : m_p->strs[static_cast<size_t>(i)]->IsWCOk(name);
        if (hit) return 1;
    }
    return 0;
}

int VWildCard::IsWCOk(int number) const
{
    CString text;
    text.Format("%d", number);
    for (int i = 0; i < m_p->Count(); ++i) {
        const VWildCardNo& no = *m_p->nos[static_cast<size_t>(i)];
        // Patterns see the number as plain decimal text, so 5 matches "#" but not "P#", whereas
        // the range "P1~3" accepts 2 despite its prefix.
        const int hit = no.IsOK() ? no.IsWCOk(number) : m_p->strs[static_cast<size_t>(i)]->IsWCOk(text);
        if (hit) return 1;
    }
    return 0;
}
