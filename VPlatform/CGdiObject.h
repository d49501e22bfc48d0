#pragma once
// Drawing objects a device context selects: pens, brushes, fonts, bitmaps and rectangular regions.
// A device context keeps its own share of what it selects, so an object deleted while selected
// never leaves the device drawing with freed memory.

#include "CString.h"
#include "VGdiTypes.h"

#include <memory>
#include <vector>

class CDC;
class QImage;
struct VFontData;

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region };

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;

    Kind GetKind() const { return m_kind; }
    // True once a Create... call has given the object a description.
    bool IsCreated() const { return m_created; }
    BOOL DeleteObject();
    // Makes this object a copy of the stock object; 0 when the index names no object of this kind.
    BOOL CreateStockObject(int index);

protected:
    explicit CGdiObject(Kind kind) : m_kind(kind) {}
    virtual void Reset() = 0;
    bool m_created = false;

private:
    Kind m_kind;
};

// The stock object for an index (WHITE_BRUSH ... DEFAULT_GUI_FONT), or null for an unknown index.
CGdiObject* VGetStockObject(int index);

// What an extended pen adds to its LOGPEN: end cap, join and the user dash and gap lengths.
struct VPenExt {
    int endCap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
    std::vector<DWORD> dashes;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF color) : CGdiObject(Kind::Pen) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    // An extended pen: the style with its end-cap, join and PS_GEOMETRIC bits, the colour of a
    // solid brush, and for PS_USERSTYLE the dash and gap lengths in logical units.
    BOOL CreateExtPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* log);
    int GetLogPen(LOGPEN* log) const;
    const LOGPEN& Log() const { return m_log; }
    // Null for a plain pen.
    const std::shared_ptr<const VPenExt>& Ext() const { return m_ext; }

protected:
    void Reset() override
    {
        m_log = LOGPEN();
        m_ext.reset();
    }

private:
    LOGPEN m_log;
    std::shared_ptr<const VPenExt> m_ext;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color) : CGdiObject(Kind::Brush) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* log);
    int GetLogBrush(LOGBRUSH* log) const;
    const LOGBRUSH& Log() const { return m_log; }

protected:
    void Reset() override { m_log = LOGBRUSH(); }

private:
    LOGBRUSH m_log;
};

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::Font) {}
    BOOL CreateFontIndirect(const LOGFONT* log);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName);
    int GetLogFont(LOGFONT* log) const;
    const LOGFONT& Log() const { return m_log; }
    // The resolved face and its metrics, made on first use and shared with the device contexts
    // that select the font.
    std::shared_ptr<const VFontData> Data() const;

protected:
    void Reset() override;

private:
    LOGFONT m_log;
    mutable std::shared_ptr<const VFontData> m_data;
};

class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}
    // A bitmap of w x h pixels in the device's colour format (24-bit colour in a 32-bit word).
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height);
    CSize GetBitmapDimension() const;
    // The pixels, for the view that shows them and for tests; null before creation.
    QImage* GetImage() const { return m_image.get(); }
    const std::shared_ptr<QImage>& Image() const { return m_image; }

protected:
    void Reset() override { m_image.reset(); }

private:
    std::shared_ptr<QImage> m_image;
};

// A rectangular clip region in device coordinates.
class CRgn : public CGdiObject {
public:
    CRgn() : CGdiObject(Kind::Region) {}
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    const CRect& Rect() const { return m_rect; }

protected:
    void Reset() override { m_rect = CRect(); }

private:
    CRect m_rect;
};
