/*
 * Builds drawing objects by checking a description and storing it; nothing is drawn here.
 * Arguments are checked before any member changes, so a refused Create call leaves the object as
 * it was. The stock objects form one shared set made on first request, and CreateStockObject
 * copies a description out of it. Fonts are resolved late: CFont::Data turns the stored LOGFONT
 * into a Qt font with metrics the first time it is asked for.
 */
#include "CGdiObject.h"
#include "VFontMetrics.h"

#include "CDC.h"
#include "VFontData.h"
#include "VTextCodec.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

// Reset is the derived class's part and clears the description. A second call in a row returns
// FALSE, and the object may be created again afterwards.
BOOL CGdiObject::DeleteObject()
{
    if (!m_created) return FALSE;
    Reset();
    m_created = false;
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    CGdiObject* stock = VGetStockObject(index);
    // The kind test is what makes the static_casts below valid: a brush asked for a pen index ends
    // here. The Create calls then copy, so this object shares nothing with the stock one.
    if (!stock || stock->GetKind() != m_kind) return FALSE;
    switch (m_kind) {
    case Kind::Pen: return static_cast<CPen*>(this)->CreatePenIndirect(&static_cast<CPen*>(stock)->Log());
    case Kind::Brush: return static_cast<CBrush*>(this)->CreateBrushIndirect(&static_cast<CBrush*>(stock)->Log());
    case Kind::Font: return static_cast<CFont*>(this)->CreateFontIndirect(&static_cast<CFont*>(stock)->Log());
    default: return FALSE;
    }
}

namespace {

struct VStockObjects {
    CBrush white, ltgray, gray, dkgray, black, hollow;
    CPen whitePen, blackPen, nullPen;
    CFont oemFixed, ansiFixed, ansiVar, system, deviceDefault, systemFixed, gui;

    VStockObjects()
    {
        white.CreateSolidBrush(RGB(255, 255, 255));
        ltgray.CreateSolidBrush(RGB(192, 192, 192));
        gray.CreateSolidBrush(RGB(128, 128, 128));
        dkgray.CreateSolidBrush(RGB(64, 64, 64));
        black.CreateSolidBrush(RGB(0, 0, 0));
        LOGBRUSH none;
        none.lbStyle = BS_NULL;
        hollow.CreateBrushIndirect(&none);
        whitePen.CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        blackPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        nullPen.CreatePen(PS_NULL, 0, 0);
        // VMakeFontData reads a positive height as a cell height and a negative one as the pixel
        // size, so 16 and -12 are different measures.
        const auto font = [](CFont& f, int height, BYTE pitch, const char* face) {
            f.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, pitch, face);
        };
        font(oemFixed, 16, FIXED_PITCH, "ＭＳ ゴシック");
        font(ansiFixed, 16, FIXED_PITCH, "ＭＳ ゴシック");
        font(ansiVar, 16, VARIABLE_PITCH, "ＭＳ Ｐゴシック");
        font(system, 16, VARIABLE_PITCH, "ＭＳ Ｐゴシック");
        font(deviceDefault, 16, VARIABLE_PITCH, "ＭＳ Ｐゴシック");
        font(systemFixed, 16, FIXED_PITCH, "ＭＳ ゴシック");
        font(gui, -12, VARIABLE_PITCH, "ＭＳ Ｐゴシック");
    }
};

VStockObjects& Stock()
{
    static VStockObjects stock;
    return stock;
}

} // namespace

// The pointers refer to the one shared set. Callers must not delete or re-create an object through
// them, as every other user of that index would see the change.
CGdiObject* VGetStockObject(int index)
{
    VStockObjects& s = Stock();
    switch (index) {
    case WHITE_BRUSH: return &s.white;
    case LTGRAY_BRUSH: return &s.ltgray;
    case GRAY_BRUSH: return &s.gray;
    case DKGRAY_BRUSH: return &s.dkgray;
    case BLACK_BRUSH: return &s.black;
    case NULL_BRUSH: return &s.hollow;
    case WHITE_PEN: return &s.whitePen;
    case BLACK_PEN: return &s.blackPen;
    case NULL_PEN: return &s.nullPen;
    case OEM_FIXED_FONT: return &s.oemFixed;
    case ANSI_FIXED_FONT: return &s.ansiFixed;
    case ANSI_VAR_FONT: return &s.ansiVar;
    case SYSTEM_FONT: return &s.system;
    case DEVICE_DEFAULT_FONT: return &s.deviceDefault;
    case SYSTEM_FIXED_FONT: return &s.systemFixed;
    case DEFAULT_GUI_FONT: return &s.gui;
    default: return nullptr;
    }
}

// ---- pens and brushes

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    LOGPEN log;
    log.lopnStyle = static_cast<UINT>(style);
    log.lopnWidth.x = width;
    log.lopnColor = color;
    return CreatePenIndirect(&log);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* log)
{
    // A negative style given to CreatePen arrives as a large unsigned value and fails the upper
    // bound. The reset below drops the caps and dashes left by an earlier CreateExtPen.
    if (!log || log->lopnStyle > PS_INSIDEFRAME || log->lopnWidth.x < 0) return FALSE;
    m_log = *log;
    m_ext.reset();
    m_created = true;
    return TRUE;
}

BOOL CPen::CreateExtPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    const int base = style & PS_STYLE_MASK;
    if (!brush || width < 0 || base > PS_USERSTYLE) return FALSE;
    // Built in a local, so that the early returns for a bad dash pattern leave the current pen
    // intact.
    auto ext = std::make_shared<VPenExt>();
    ext->endCap = style & PS_ENDCAP_MASK;
    ext->join = style & PS_JOIN_MASK;
    if (base == PS_USERSTYLE) {
        // A dash pattern needs at least one dash and no negative or all-zero lengths.
        if (styleCount <= 0 || styleCount > 16 || !styles) return FALSE;
        DWORD sum = 0;
        for (int i = 0; i < styleCount; ++i) sum += styles[i];
        if (sum == 0) return FALSE;
        ext->dashes.assign(styles, styles + styleCount);
        // Dashes and gaps alternate, so an odd list is repeated to complete the pairs: 4, 2, 1
        // becomes 4, 2, 1, 4, 2, 1, and the second round swaps dashes with gaps.
        if (ext->dashes.size() % 2) ext->dashes.insert(ext->dashes.end(), styles, styles + styleCount);
    }
    m_log = LOGPEN();
    m_log.lopnStyle = static_cast<UINT>(base);
    m_log.lopnWidth.x = width;
    m_log.lopnColor = brush->lbStyle == BS_NULL ? 0 : brush->lbColor;
    if (brush->lbStyle == BS_NULL) m_log.lopnStyle = PS_NULL;
    m_ext = std::move(ext);
    m_created = true;
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* log) const
{
    if (!m_created || !log) return 0;
    *log = m_log;
    return 1;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    LOGBRUSH log;
    log.lbColor = color;
    return CreateBrushIndirect(&log);
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    LOGBRUSH log;
    log.lbStyle = BS_HATCHED;
    log.lbColor = color;
    log.lbHatch = hatch;
    return CreateBrushIndirect(&log);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* log)
{
    if (!log || log->lbStyle > BS_HATCHED) return FALSE;
    if (log->lbStyle == BS_HATCHED && (log->lbHatch < HS_HORIZONTAL || log->lbHatch > HS_DIAGCROSS)) return FALSE;
    m_log = *log;
    m_created = true;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* log) const
{
    if (!m_created || !log) return 0;
    *log = m_log;
    return 1;
}

// ---- fonts

BOOL CFont::CreateFontIndirect(const LOGFONT* log)
{
    if (!log) return FALSE;
    m_log = *log;
    m_log.lfFaceName[LF_FACESIZE - 1] = '\0';
    // Metrics cached for the previous description must go, or Data would keep returning the old
    // face.
    m_data.reset();
    m_created = true;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT log;
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = italic;
    log.lfUnderline = underline;
    log.lfStrikeOut = strikeOut;
    log.lfCharSet = charSet;
    log.lfOutPrecision = outPrecision;
    log.lfClipPrecision = clipPrecision;
    log.lfQuality = quality;
    log.lfPitchAndFamily = pitchAndFamily;
    if (faceName) {
        // A face name that does not fit is cut at a character boundary, never inside a double-byte one.
        int n = 0;
        const int len = static_cast<int>(std::strlen(faceName));
        while (n < len) {
            const int step = (VIsLeadByte(static_cast<unsigned char>(faceName[n])) && n + 1 < len) ? 2 : 1;
            // The last byte is kept for the terminator. With LF_FACESIZE at 32 and 30 bytes taken,
            // a double-byte character would reach 32, so the name ends at 30.
            if (n + step > LF_FACESIZE - 1) break;
            n += step;
        }
        std::memcpy(log.lfFaceName, faceName, static_cast<size_t>(n));
        log.lfFaceName[n] = '\0';
    }
    return CreateFontIndirect(&log);
}

int CFont::GetLogFont(LOGFONT* log) const
{
    if (!m_created || !log) return 0;
    *log = m_log;
    return 1;
}

void CFont::Reset()
{
    m_log = LOGFONT();
    m_data.reset();
}

std::shared_ptr<const VFontData> CFont::Data() const
{
    if (!m_data) m_data = std::make_shared<const VFontData>(VMakeFontData(m_log));
    return m_data;
}

VFontData VMakeFontData(const LOGFONT& log)
{
    VFontData d;
    d.log = log;
    // Vertical faces are named with a leading at sign; the glyphs come from the face itself.
    const QString face = VFontFamilyFor(CString(log.lfFaceName));
    QFont f;
    if (!face.isEmpty())
        f.setFamily(face);
    else
        f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    // A weight of zero or less counts as unspecified and gives 400; others are held within 100 to
    // 900, so 950 becomes 900.
    f.setWeight(
        static_cast<QFont::Weight>(std::clamp(log.lfWeight > 0 ? static_cast<int>(log.lfWeight) : 400, 100, 900)));
    f.setItalic(log.lfItalic != 0);
    f.setUnderline(log.lfUnderline != 0);
    f.setStrikeOut(log.lfStrikeOut != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (log.lfQuality == 3) f.setStyleStrategy(QFont::NoAntialias);

    // The cell height (ascent + descent) is proportional to the pixel size: measure it once large.
    constexpr int probe = 200;
    f.setPixelSize(probe);
    const QFontMetricsF probeMetrics(f);
    const double cellPerPixel = std::max(0.01, (probeMetrics.ascent() + probeMetrics.descent()) / probe);
    // A positive height covers ascent plus descent; a negative one is the pixel size itself. If
    // the probe measures 250 for 200 pixels, the ratio is 1.25: height 20 gives 16 pixels and
    // height -20 gives 20. Zero is treated as a cell of 16.
    int pixel = 0;
    if (log.lfHeight > 0)
        pixel = static_cast<int>(std::lround(log.lfHeight / cellPerPixel));
    else if (log.lfHeight < 0)
        pixel = -log.lfHeight;
    else
        pixel = static_cast<int>(std::lround(16 / cellPerPixel));
    pixel = std::clamp(pixel, 1, 100000);
    f.setPixelSize(pixel);
    // The width is reached by stretching, in percent of the natural average: 12 asked over a
    // natural 8 gives 150. This must follow setPixelSize, since the natural width depends on the
    // size.
    if (log.lfWidth > 0) {
        const double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * log.lfWidth / natural)), 1, 4000));
    }
    // Measured only once size and stretch are final, so that the metrics describe the font as
    // stored.
    const QFontMetrics m(f);
    d.font = f;
    d.ascent = m.ascent();
    d.descent = m.descent();
    // The part of the cell beyond the pixel size: a cell of 20 at 16 pixels leaves 4.
    d.internalLeading = std::max(0, d.ascent + d.descent - pixel);
    d.externalLeading = m.leading();
    d.aveCharWidth = m.averageCharWidth();
    d.maxCharWidth = m.maxWidth();
    d.escapementDegrees = log.lfEscapement / 10.0;
    return d;
}

// ---- bitmaps and regions

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) { return CreateBitmap(width, height); }

BOOL CBitmap::CreateBitmap(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return FALSE;
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    // A failed allocation gives a null image. The old image is replaced, not repainted, so whoever
    // still shares it keeps its pixels.
    if (image->isNull()) return FALSE;
    image->fill(Qt::black);
    m_image = std::move(image);
    m_created = true;
    return TRUE;
}

CSize CBitmap::GetBitmapDimension() const { return m_image ? CSize(m_image->width(), m_image->height()) : CSize(); }

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    m_rect = CRect(left, top, right, bottom);
    // The corners may come in either order: 10, 10, 0, 0 is stored as 0, 0, 10, 10.
    m_rect.NormalizeRect();
    m_created = true;
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    if (!rect) return FALSE;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}
