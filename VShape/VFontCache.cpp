#include "VFontCache.h"

#include <vector>

namespace {

struct FacePitch {
    int prop = 0;
    CString face;
};

// The process-wide face table; it grows by 10 entries at a time from 20 and only ever grows.
struct FaceTable {
    std::vector<FacePitch> entries;
    int capacity = 20;
    FaceTable() { entries.reserve(20); }
};

FaceTable& Table()
{
    static FaceTable t;
    return t;
}

constexpr int kMaxFaceBytes = 33;

// Walks the first line of text one character at a time; stops at NUL, CR, LF, also as a trail byte.
template <class F> void ForEachChar(const CString* text, F f)
{
    if (!text) return;
    const char* s = text->GetString();
    const int n = text->GetLength();
    for (int i = 0; i < n;) {
        const char c = s[i];
        if (c == '\0' || c == '\r' || c == '\n') return;
        if (!VStringIsHan(c)) {
            const char t = i + 1 < n ? s[i + 1] : '\0';
            if (t == '\0' || t == '\r' || t == '\n') return;
            f(s + i, 2);
            i += 2;
        } else {
            f(s + i, 1);
            i += 1;
        }
    }
}

} // namespace

int VGGetFontPropFlag(const CString& face)
{
    if (face.IsEmpty()) return 0;
    FaceTable& t = Table();
    if (static_cast<int>(t.entries.size()) >= t.capacity) {
        t.capacity += 10;
        t.entries.reserve(static_cast<size_t>(t.capacity));
    }
    for (const FacePitch& e : t.entries)
        if (e.face.CompareNoCase(face) == 0) return e.prop;
    FacePitch e;
    e.face = face;
    // Without a font system the face counts as fixed and stays so.
    e.prop = VFontIsVariablePitch(face) == 1 ? 1 : 0;
    t.entries.push_back(e);
    return e.prop;
}

int VGIsProfessional(const CString* face) { return (face && VGGetFontPropFlag(*face)) ? 1 : 0; }

void VGSetVStrFontFlag(VStrFont* font)
{
    if (!font) return;
    BYTE f = static_cast<BYTE>(font->flags & ~(VSTRFONT_PROP | VSTRFONT_VERT));
    if (VGGetFontPropFlag(font->face)) f |= VSTRFONT_PROP;
    if (!font->face.IsEmpty() && font->face[0] == '@') f |= VSTRFONT_VERT;
    font->flags = f;
}

void VGGetFontCacheSize(int* count, int* capacity)
{
    const FaceTable& t = Table();
    if (count) *count = static_cast<int>(t.entries.size());
    if (capacity) *capacity = t.capacity;
}

VPro_PFont::VPro_PFont() = default;

VPro_PFont::~VPro_PFont() { Release(); }

void VPro_PFont::Release()
{
    m_font.Release();
    m_face.Empty();
    m_height = 12;
    m_width = 12;
}

int VPro_PFont::SetFace(const VStrFont* font, int)
{
    Release();
    if (!font) return 0;
    if (font->face.GetLength() > kMaxFaceBytes) return 0;
    if (!m_font.Create(font->face, m_height, m_width)) {
        Release();
        return 0;
    }
    m_face = font->face;
    return 1;
}

double VPro_PFont::Extent(const char* p, int bytes) const { return m_font.GetTextExtent(p, bytes); }

double VPro_PFont::GetDx(const CString* text, const double& width) const
{
    double sum = 0;
    ForEachChar(text, [&](const char* p, int bytes) { sum += Extent(p, bytes) / 12.0 * width * 0.5; });
    return sum;
}

double VPro_PFont::GetDy(const CString* text, const double&, const double& height, int upright, int fontUpright,
                         int atFace) const
{
    const int up = fontUpright ? (atFace == 0) : upright;
    double sum = 0;
    ForEachChar(text, [&](const char* p, int bytes) {
        if (bytes == 2) {
            sum += height;
        } else if (up && (fontUpright || VStringHanClass(p[0], p[1]) == 1)) {
            sum += height;
        } else {
            sum += Extent(p, 1) / 12.0 * height * 0.5;
        }
    });
    return sum;
}
