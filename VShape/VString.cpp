/*
 * Copies, compares, transforms, stores and measures the record of one text element, and widens its
 * half-width characters. Copying with the font and cloning both go through operator=, where the
 * font slot decides whether a record is shared or duplicated. WriteTo and ReadFrom handle the same
 * fields in the same order, for a file or a memory span alike, so a change to one needs the
 * matching change in the other. Releasing the slot's record keeps its reference flag, which is why
 * the methods here set or clear the flag as a separate step.
 */
#include "VString.h"

#include "VFileIO.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VMemSpan.h"
#include "VShapeRecord.h"

#include <string>

VString::VString() = default;

VString::VString(const VString& s) : VShape() { *this = s; }

VString::VString(const VString& s, int withFont) : VShape() { VStringCopy(s, withFont); }

VString::~VString() = default;

VString& VString::operator=(const VString& s)
{
    // Without this test the Release below would drop the font before it could be copied.
    if (this == &s) return *this;
    m_font.Release();
    m_font.SetRefer(0);
    text = s.text;
    p1 = s.p1;
    p2 = s.p2;
    prm = s.prm;
    m_font = s.m_font;
    return *this;
}

void VString::VStringCopy(const VString& s, int withFont)
{
    if (withFont) {
        *this = s;
        return;
    }
    if (this != &s) {
        text = s.text;
        p1 = s.p1;
        p2 = s.p2;
        prm = s.prm;
    }
    m_font.Release();
    // Release keeps the flag, so this also reads correctly when s is this same element.
    m_font.SetRefer(s.m_font.IsRefer());
}

// Sizes and spacings match within the tolerance of VIsZero, codes and flags exactly. The font and
// prm.vAlign take no part, so texts with different faces can be equal.
int VString::operator==(const VString& s) const
{
    const VStringPrm& a = prm;
    const VStringPrm& b = s.prm;
    if (!VIsZero(a.height - b.height) || !VIsZero(a.width - b.width) || !VIsZero(a.charSpace - b.charSpace) ||
        !VIsZero(a.lineSpace - b.lineSpace) || !VIsZero(a.baseGap - b.baseGap) || !VIsZero(a.shift - b.shift))
        return 0;
    if (a.style != b.style || a.hAlign != b.hAlign || a.haitiw != b.haitiw) return 0;
    if (a.flag != b.flag) return 0;
    if (p1 != s.p1 || p2 != s.p2) return 0;
    if (text != s.text) return 0;
    if (a.sou != b.sou || !VIsZero(a.souGap - b.souGap)) return 0;
    return 1;
}

VString VString::operator*(const VMatrix& m) const
{
    VString r;
    r = *this;
    r.Matrix(m);
    return r;
}

VString& VString::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

int VString::IsFontRefer() const { return m_font.IsRefer(); }

// Only the tag on the held pointer changes, not the record. Copies and WriteTo go by the new flag
// from then on. It can be const because the slot is mutable.
void VString::SetFontRefer(int refer) const { m_font.SetRefer(refer); }

int VString::SetFont(VStrFont* font, int refer)
{
    // Letting go of a referenced record first gives CopyFrom an empty slot, so it makes a new
    // record instead of writing into the owner's.
    if (m_font.IsRefer()) m_font.Release();
    m_font.SetRefer(refer);
    if (refer) {
        m_font.Refer(font);
    } else if (font) {
        m_font.CopyFrom(*font);
    } else {
        // Nothing to copy from: the text is left without a font.
        m_font.Release();
    }
    return 1;
}

int VString::SetFont(std::shared_ptr<VStrFont> font)
{
    // Refer carries over the flag it finds in the slot, so the flag must be set first.
    m_font.SetRefer(1);
    m_font.Refer(std::move(font));
    return 1;
}

void VString::DelFont()
{
    m_font.Release();
    m_font.SetRefer(0);
}

VStrFont* VString::Font() { return m_font.Get(); }

const VStrFont* VString::GetFont() const { return m_font.Get(); }

void VString::Matrix(const VMatrix& m)
{
    p1 *= m;
    p2 *= m;
    // With either flag set the character size stays as it is, while the points and the spacings
    // below still follow the matrix.
    if (!(prm.flag & (VSTRF_BOX | VSTRF_FIXSIZE))) {
        prm.height = m.ConvDist(prm.height);
        prm.width = m.ConvDist(prm.width);
    }
    prm.charSpace = m.ConvDist(prm.charSpace);
    prm.lineSpace = m.ConvDist(prm.lineSpace);
    prm.baseGap = m.ConvDist(prm.baseGap);
    prm.souGap = m.ConvDist(prm.souGap);
    prm.shift = m.ConvDist(prm.shift);
}

void VString::MatrixUP(const VGMatrix& g)
{
    VMatrixUP(p1, g);
    VMatrixUP(p2, g);
}

void VString::MatrixPU(const VGMatrix& g)
{
    VMatrixPU(p1, g);
    VMatrixPU(p2, g);
}

template <class F> int VString::WriteTo(F* f) const
{
    // The version leads the record because ReadFrom needs it to choose how the parameters are
    // read.
    const BYTE version = kVersion;
    if (!VFileWrite(f, &version, 1)) return 0;
    if (!VFileWrite(f, p1) || !VFileWrite(f, p2)) return 0;
    if (!VFileWriteCString(f, text)) return 0;
    if (!VStringPrmWrite(f, prm)) return 0;
    const VStrFont* font = m_font.Get();
    // A referenced font belongs to a table that is stored on its own.
    const BYTE own = (font && !m_font.IsRefer()) ? 1 : 0;
    // Written even when no font follows, since the reader takes it as the sign whether flags and
    // face come next. A text with a referenced font therefore reads back without one.
    if (!VFileWrite(f, &own, 1)) return 0;
    if (own) {
        if (!VFileWrite(f, &font->flags, 1)) return 0;
        if (!VFileWriteCString(f, font->face)) return 0;
    }
    return 1;
}

int VString::Write(CFile* f) const { return WriteTo(f); }
int VString::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VString::ReadFrom(F* f)
{
    // Emptied before the first read, so a failure at any later point cannot leave the old font
    // behind. The points, text and parameters have no such reset: those read before a failure keep
    // their new values.
    m_font.Release();
    m_font.SetRefer(0);
    BYTE version = 0;
    if (!VFileRead(f, &version, 1)) return 0;
    // With kVersion at 3, versions 1 to 3 pass; the number goes on to VStringPrmRead.
    if (version == 0 || version > kVersion) return 0;
    if (!VFileRead(f, &p1) || !VFileRead(f, &p2)) return 0;
    if (!VFileReadCString(f, &text)) return 0;
    if (!VStringPrmRead(f, &prm, version)) return 0;
    BYTE own = 0;
    if (!VFileRead(f, &own, 1)) return 0;
    if (!own) return 1;
    VStrFont font;
    if (!VFileRead(f, &font.flags, 1)) return 0;
    const int ok = VFileReadCString(f, &font.face);
    m_font.CopyFrom(font);
    if (!ok) {
        // A record cut short leaves the text without a font.
        m_font.Release();
        return 0;
    }
    return 1;
}

int VString::Read(CFile* f) { return ReadFrom(f); }
int VString::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

UINT VString::DataSize() const
{
    const VStrFont* font = m_font.Get();
    // Only an owned font adds to the size, as WriteTo stores no referenced one.
    if (font && !m_font.IsRefer()) return static_cast<UINT>(text.GetLength() + font->face.GetLength() + 115);
    return static_cast<UINT>(text.GetLength() + 114);
}

VShape* VString::Clone() const
{
    auto* s = new VString;
    *s = *this;
    return s;
}

namespace {

// The full-width forms of 0xA1 .. 0xDF and of ASCII 0x20 .. 0x7E, two code-page 932 bytes each.
const char kKanaZen[] = "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
                        "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
const char kAsciiZen[] = "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
                         "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
                         "｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
const char kDakuten[] = "ガギグゲゴザジズゼゾダヂヅデド"; // ｶ .. ﾄ with ﾞ
const char kHaDaku[] = "バビブベボ";                      // ﾊ .. ﾎ with ﾞ
const char kHaHandaku[] = "パピプペポ";                   // ﾊ .. ﾎ with ﾟ

// Put steps by two bytes per character, so a build that encodes these literals in another width
// must stop here. The 63 entries are 0xDF - 0xA1 + 1.
static_assert(sizeof kKanaZen == 63 * 2 + 1, "one full-width form per half-width katakana byte");
static_assert(sizeof kAsciiZen == 95 * 2 + 1, "one full-width form per printable ASCII byte");

void Put(std::string& out, const char* table, int index)
{
    out += table[2 * index];
    out += table[2 * index + 1];
}

// The characters that the conversion table names (they consume a following voicing mark).
bool InTable(unsigned c)
{
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == 0xA2 || c == 0xA3 ||
           (c >= 0xA6 && c <= 0xAB) || c == 0xAF || c == 0xB0 || (c >= 0xB1 && c <= 0xDD) || c == 0xDE || c == 0xDF;
}

} // namespace

void VString::ConvHanToZen()
{
    const std::string& s = text.str();
    std::string out;
    out.reserve(s.size() * 2);
    for (size_t i = 0; i < s.size();) {
        const unsigned c = static_cast<unsigned char>(s[i]);
        // A two-byte character is copied whole; otherwise its trail byte could be taken for ASCII
        // or katakana and widened. A lead byte at the very end has no partner and takes the
        // single-byte path.
        if (VIsLeadByte(static_cast<unsigned char>(c)) && i + 1 < s.size()) {
            out += s[i];
            out += s[i + 1];
            i += 2;
            continue;
        }
        const unsigned next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (InTable(c)) {
            const bool voiced = next == 0xDE;
            const bool semi = next == 0xDF;
            // Base and mark merge into one character: 0xB6 followed by 0xDE is entry 0 of
            // kDakuten, 0xCA followed by 0xDF entry 0 of kHaHandaku. The range tests keep the
            // index inside these short tables.
            if (voiced && c >= 0xB6 && c <= 0xC4)
                Put(out, kDakuten, static_cast<int>(c - 0xB6));
            else if (voiced && c >= 0xCA && c <= 0xCE)
                Put(out, kHaDaku, static_cast<int>(c - 0xCA));
            else if (semi && c >= 0xCA && c <= 0xCE)
                Put(out, kHaHandaku, static_cast<int>(c - 0xCA));
            else if (c >= 0xA1)
                Put(out, kKanaZen, static_cast<int>(c - 0xA1));
            else
                Put(out, kAsciiZen, static_cast<int>(c - 0x20));
            i += (voiced || semi) ? 2 : 1;
            continue;
        }
        // Characters outside the table leave a following mark to be converted by itself in the
        // next round. Bytes in neither range, line breaks among them, are copied unchanged.
        if (c >= 0x20 && c <= 0x7E)
            Put(out, kAsciiZen, static_cast<int>(c - 0x20));
        else if (c >= 0xA1 && c <= 0xDF)
            Put(out, kKanaZen, static_cast<int>(c - 0xA1));
        else
            out += s[i];
        i += 1;
    }
    text = CString(std::move(out));
}
