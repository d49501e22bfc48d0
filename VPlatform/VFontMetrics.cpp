#include "VFontMetrics.h"

#include "VTextCodec.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Faces are measured at this pixel size and scaled: large enough that advances keep their
// fractions, with hinting off so that they scale linearly.
constexpr double kEm = 120.0;

struct FaceAlias {
    const char* face; // code-page 932, as drawings store it
    const char* family;
    int variable;
};

// Windows Japanese faces and the installed families of the same pitch that stand for them, and
// those families themselves: the default attribute file names them, and measuring their pitch
// loaded four faces, two of them for nothing else, before the program's first frame.
const FaceAlias kAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic", 0}, {"MS Gothic", "IPAGothic", 0},        {"ＭＳ 明朝", "IPAMincho", 0},
    {"MS Mincho", "IPAMincho", 0},     {"ＭＳ Ｐゴシック", "IPAPGothic", 1}, {"MS PGothic", "IPAPGothic", 1},
    {"ＭＳ Ｐ明朝", "IPAPMincho", 1},  {"MS PMincho", "IPAPMincho", 1},      {"MS UI Gothic", "IPAPGothic", 1},
    {"IPAGothic", "IPAGothic", 0},     {"IPAMincho", "IPAMincho", 0},        {"IPAPGothic", "IPAPGothic", 1},
    {"IPAPMincho", "IPAPMincho", 1},
};

const FaceAlias* FindAlias(const CString& face)
{
    for (const FaceAlias& a : kAliases)
        if (face.CompareNoCase(a.face) == 0) return &a;
    return nullptr;
}

CString StripAt(const CString& face) { return (!face.IsEmpty() && face[0] == '@') ? face.Mid(1) : face; }

struct FaceMetrics {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
    std::unordered_map<unsigned, double> advances; // per character code, at kEm
    int variable = -1;
};

std::mutex g_lock;
std::map<QString, std::unique_ptr<FaceMetrics>> g_faces;
bool g_cleanupSet = false;

// Fonts must go before the application object that owns the font system.
void DropFaces()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_faces.clear();
    g_cleanupSet = false;
}

FaceMetrics& Face(const QString& family)
{
    auto it = g_faces.find(family);
    if (it != g_faces.end()) return *it->second;
    if (!g_cleanupSet) {
        qAddPostRoutine(DropFaces);
        g_cleanupSet = true;
    }
    auto f = std::make_unique<FaceMetrics>();
    f->font = QFont(family);
    f->font.setPixelSize(static_cast<int>(kEm));
    f->font.setHintingPreference(QFont::PreferNoHinting);
    f->font.setKerning(false);
    f->font.setStyleStrategy(QFont::PreferOutline);
    f->metrics = std::make_unique<QFontMetricsF>(f->font);
    return *g_faces.emplace(family, std::move(f)).first->second;
}

double Advance(FaceMetrics& f, const char* ch, int bytes)
{
    unsigned code = static_cast<unsigned char>(ch[0]);
    if (bytes == 2) code = (code << 8) | static_cast<unsigned char>(ch[1]);
    auto it = f.advances.find(code);
    if (it != f.advances.end()) return it->second;
    const double a = f.metrics->horizontalAdvance(VToQString(CString(ch, bytes)));
    const double v = std::isfinite(a) && a > 0 ? a : 0.0;
    f.advances.emplace(code, v);
    return v;
}

} // namespace

QString VFontFamilyFor(const CString& face)
{
    const CString name = StripAt(face);
    if (const FaceAlias* a = FindAlias(name)) return QString::fromLatin1(a->family);
    return VToQString(name);
}

bool VFontCanMeasure() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

int VFontIsVariablePitch(const CString& face)
{
    if (const FaceAlias* a = FindAlias(StripAt(face))) return a->variable;
    if (!VFontCanMeasure()) return -1;
    std::lock_guard<std::mutex> hold(g_lock);
    FaceMetrics& f = Face(VFontFamilyFor(face));
    if (f.variable < 0) {
        // Japanese faces give full-width characters two cells and so never call themselves fixed:
        // equal advances of narrow and wide half-width letters decide.
        bool fixed = QFontInfo(f.font).fixedPitch();
        if (!fixed) {
            const double i = Advance(f, "i", 1);
            fixed = i > 0;
            for (const char* c : {"M", "W", ".", "1"})
                if (std::fabs(Advance(f, c, 1) - i) > 1e-9) fixed = false;
        }
        f.variable = fixed ? 0 : 1;
    }
    return f.variable;
}

bool VFontMeasurer::Create(const CString& face, double height, double averageWidth)
{
    Release();
    if (StripAt(face).IsEmpty() || !VFontCanMeasure()) return false;
    if (!std::isfinite(height) || !(height > 0)) return false;
    if (!std::isfinite(averageWidth) || averageWidth < 0) return false;
    m_family = VFontFamilyFor(face);
    m_scaleY = height / kEm;
    // The average width of a Japanese face is its half-width cell, half the em height.
    m_scaleX = averageWidth > 0 ? averageWidth / (height / 2.0) : 1.0;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        Face(m_family);
    }
    m_created = true;
    return true;
}

void VFontMeasurer::Release()
{
    m_created = false;
    m_family.clear();
    m_scaleX = m_scaleY = 0;
}

double VFontMeasurer::GetTextExtent(const char* text, int bytes) const
{
    if (!m_created || !text || bytes <= 0) return 0.0;
    std::lock_guard<std::mutex> hold(g_lock);
    FaceMetrics& f = Face(m_family);
    double sum = 0;
    for (int i = 0; i < bytes;) {
        const int n = (VIsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < bytes) ? 2 : 1;
        sum += Advance(f, text + i, n);
        i += n;
    }
    return sum * m_scaleY * m_scaleX;
}
