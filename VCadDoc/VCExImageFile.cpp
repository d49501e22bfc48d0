/*
 * Draws lists of records through a renderer onto a white in-memory bitmap and writes the result as
 * a raster file, choosing the encoder by the path's extension. The drawn exports first settle a
 * pixel size and a paper-to-pixel matrix, then fill a WorkBitmap, take its QImage and pass it to
 * the overload of VCExCreateImageFile that takes a QImage. The composite export draws onto one
 * bitmap several times, changing the images' drawing areas between passes and restoring them
 * before it returns. Packed bitmaps are checked and decoded to a QImage first, so they are saved
 * the same way. Failures come back as 0 or a null QImage, and a stopped composite as -1.
 */
#include "VCExImageFile.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "VCBuff.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDraw.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VShape.h"
#include "VTextCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <gif_lib.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A bitmap larger than this is refused before it is allocated: filling it would exhaust memory.
constexpr double kMaxBitmapBytes = 1024.0 * 1024.0 * 1024.0;

// Falls back to 96 on each axis when no device context can be made or the device reports less than
// 1, so the result is at least 1.
CSize ScreenDpi()
{
    CDC screen;
    int x = 96, y = 96;
    if (screen.CreateCompatibleDC(nullptr)) {
        x = screen.GetDeviceCaps(LOGPIXELSX);
        y = screen.GetDeviceCaps(LOGPIXELSY);
    }
    return CSize(x < 1 ? 96 : x, y < 1 ? 96 : y);
}

// The area at the screen's resolution, from hundredths of a millimetre.
CSize DefaultSize(const VRect& area)
{
    const CSize dpi = ScreenDpi();
    // Working in hundredths of a millimetre makes one inch 2540 units: a 210 mm side at 96 dpi
    // gives 21000 * 96 / 2540 = 793.7, rounded to 794 pixels.
    const double w = VGDtoI(std::fabs(area.GetDx()) * 100.0), h = VGDtoI(std::fabs(area.GetDy()) * 100.0);
    return CSize(static_cast<int>(std::lround(w * dpi.cx / 2540.0)),
                 static_cast<int>(std::lround(h * dpi.cy / 2540.0)));
}

// A null or non-positive resolution leaves the image's own value in place. QImage keeps dots per
// metre, so 96 dpi is stored as 96 / 0.0254, rounded to 3780.
void SetResolution(QImage* img, const CSize* res)
{
    if (!res || res->cx <= 0 || res->cy <= 0) return;
    img->setDotsPerMeterX(static_cast<int>(std::lround(res->cx / 0.0254)));
    img->setDotsPerMeterY(static_cast<int>(std::lround(res->cy / 0.0254)));
}

// Qt writes no GIF: reduced to one 256-colour palette and encoded with giflib.
int WriteGif(const CString& path, const QImage& src)
{
    // Indexed8 holds one palette index per byte, the form giflib takes its rows in. A null source
    // stays null here and is refused below, as is a side over 65535, the most GIF's 16-bit size
    // fields can hold.
    const QImage img = src.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (img.isNull() || img.width() > 65535 || img.height() > 65535) return 0;
    const QVector<QRgb> table = img.colorTable();
    // A GIF palette has a power-of-two length, so the smallest sufficient bit count is sought: 5
    // colours give 3 bits and 8 entries.
    int bits = 1;
    while ((1 << bits) < table.size() && bits < 8) ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return 0;
    // Entries beyond the image's own table are filled with black, so the whole map is defined.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        map->Colors[i].Red = static_cast<GifByteType>(qRed(c));
        map->Colors[i].Green = static_cast<GifByteType>(qGreen(c));
        map->Colors[i].Blue = static_cast<GifByteType>(qBlue(c));
    }
    int err = 0;
    const QByteArray name = QFile::encodeName(VToQString(path));
    GifFileType* gif = EGifOpenFileName(name.constData(), false, &err);
    if (!gif) {
        GifFreeMapObject(map);
        return 0;
    }
    // The screen descriptor, the image descriptor and then the rows must be written in this order;
    // the first failure skips what follows.
    int ok = EGifPutScreenDesc(gif, img.width(), img.height(), bits, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType*>(img.constScanLine(y)), img.width()) == GIF_OK;
    // giflib made its own copy of the map for the screen descriptor, so this one is still ours to
    // free.
    GifFreeMapObject(map);
    // Closing is needed after a failed write too, since it releases the encoder; an error while
    // closing also makes the result 0.
    if (EGifCloseFile(gif, &err) != GIF_OK) ok = 0;
    return ok ? 1 : 0;
}

int SaveDrawn(const CString& path, const QImage& img, const CSize* res)
{
    return img.isNull() ? 0 : VCExCreateImageFile(path, img, res);
}

} // namespace

// The comparison ignores case, so "A.JPG" gives "jpeg". A path without a dot, or with an ending
// not listed, gives "bmp". The results are string literals, which the caller must not free.
const char* VCExImageFormatOf(const CString& path)
{
    const QString p = VToQString(path);
    const int dot = p.lastIndexOf('.');
    const QString ext = dot < 0 ? QString() : p.mid(dot + 1).toLower();
    if (ext == "jpg" || ext == "jpeg") return "jpeg";
    if (ext == "tiff" || ext == "tif") return "tiff";
    if (ext == "gif") return "gif";
    if (ext == "png") return "png";
    return "bmp";
}

int VCExGetPRectToScreenDotSize(const VRect& area, CSize* out, CSize* res, int maximum)
{
    CSize r = res ? *res : ScreenDpi();
    if (r.cx < 1) r.cx = 96;
    if (r.cy < 1) r.cy = 96;
    if (res) *res = r;
    const double aw = std::fabs(area.GetDx()), ah = std::fabs(area.GetDy());
    // Millimetres divided by the size of one dot, with the fraction cut off. The 64-bit results
    // let an oversized area be measured before it is limited to maximum.
    auto at = [&](int dx, int dy, long long* w, long long* h) {
        *w = static_cast<long long>(aw / (25.4 / dx));
        *h = static_cast<long long>(ah / (25.4 / dy));
    };
    long long w, h;
    at(r.cx, r.cy, &w, &h);
    if (w > maximum) {
        // A width over the limit is retried at fixed lower resolutions, and the first that fits is
        // reported in res. With a maximum of 3000, a width of 1189 mm at 600 dpi gives 28086 dots;
        // 96 dpi gives 4493, 72 gives 3370 and 32 gives 1497, which is taken.
        for (int dpi : {96, 72, 32, 16, 8}) {
            at(dpi, dpi, &w, &h);
            if (res) *res = CSize(dpi, dpi);
            if (w <= maximum) break;
        }
        if (w > maximum) {
            // Still too wide at 8 dpi, so both sides shrink in proportion. The height goes first
            // because it needs the old width. A resolution of 1 by 1 is reported, as the size no
            // longer follows from a dpi.
            h = static_cast<long long>(static_cast<double>(h) * maximum / w);
            w = maximum;
            if (res) *res = CSize(1, 1);
        }
    }
    // Height has no resolution steps and is scaled at once: 1000 x 6000 under a maximum of 3000
    // becomes 500 x 3000.
    if (h > maximum) {
        w = static_cast<long long>(static_cast<double>(w) * maximum / h);
        h = maximum;
        if (res) *res = CSize(1, 1);
    }
    if (out) *out = CSize(static_cast<int>(w), static_cast<int>(h));
    return 1;
}

namespace {

// A white work bitmap that lists of records are drawn onto, once or in several passes.
class WorkBitmap {
public:
    // Each early return leaves m_ok false, so Ok() has to be tested before drawing or taking the
    // image.
    explicit WorkBitmap(const CSize& size) : m_size(size)
    {
        if (size.cx <= 0 || size.cy <= 0) return;
        // Counted at 4 bytes a pixel and in double, so large sides cannot overflow an int. 16384 x
        // 16384 is exactly the limit and passes; 30000 x 30000 is refused with a message.
        if (static_cast<double>(size.cx) * size.cy * 4.0 > kMaxBitmapBytes) {
            VMessageBox(nullptr, "画像が大きすぎて作成できません。画素数を小さくしてください。", "画像ファイル",
                        MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!m_mem.CreateCompatibleDC(nullptr) || !m_bmp.CreateCompatibleBitmap(&m_mem, size.cx, size.cy)) return;
        m_old = m_mem.SelectObject(&m_bmp);
        m_mem.SelectStockObject(NULL_PEN);
        m_mem.SelectStockObject(WHITE_BRUSH);
        // With a null pen, GDI's Rectangle stops one pixel short on the right and bottom, hence
        // the + 1 to whiten the last column and row.
        m_mem.Rectangle(0, 0, size.cx + 1, size.cy + 1);
        m_ok = true;
    }
    // The bitmap is deselected here because members are destroyed in reverse order: m_bmp goes
    // while m_mem still exists and would otherwise hold it.
    ~WorkBitmap()
    {
        if (m_ok) m_mem.SelectObject(m_old);
    }
    bool Ok() const { return m_ok; }

    // false when each record's check asked to stop.
    bool Draw(VCadDraw* draw, const VCBuff* recs, const VMatrix& m, WORD flags, const std::function<bool()>& each)
    {
        // The renderer belongs to the caller, so its flags and paper colour are remembered and put
        // back after End, also when drawing is stopped early.
        const WORD oldFlags = draw->GetFlag();
        const COLORREF oldPaper = draw->GetColor(VCD_COLID_PAPER);
        draw->SetFlag(flags, 1);
        draw->SetColor(VCD_COLID_PAPER, 0xFFFFFF);
        draw->Begin(&m_mem, m);
        bool go = true;
        // The check runs after every list position, including null records, so a progress count
        // based on GetNum() comes out right. A null list draws nothing and counts as completed.
        for (int i = 0; go && recs && i < recs->GetNum(); ++i) {
            if (const VGdbRec* r = recs->Get(i)) draw->Draw(r);
            if (each) go = each();
        }
        draw->End();
        draw->SetFlag(oldFlags, 0);
        draw->SetColor(VCD_COLID_PAPER, oldPaper);
        return go;
    }
    // Returns a QImage value that stays valid after the work bitmap is destroyed; callers rely on
    // this when they return it directly.
    QImage Image() const
    {
        const QImage* img = m_bmp.GetImage();
        return img ? img->convertToFormat(QImage::Format_RGB888) : QImage();
    }

private:
    CSize m_size;
    CDC m_mem;
    CBitmap m_bmp;
    CBitmap* m_old = nullptr;
    bool m_ok = false;
};

// Builds the matrix in the order the steps apply: the area's centre to the origin, the scale, the
// origin to the bitmap's centre, then a vertical flip because pixel rows run opposite to paper Y.
// With center set the scale is left out.
VMatrix FitMatrix(const VRect& areaIn, const CSize& size, int center)
{
    VRect area = areaIn;
    area.Sort();
    VMatrix m;
    const VPt c = area.GetCenter();
    m.Move(-c.x, -c.y);
    if (!center) {
        // The width sets the scale unless the height would then overflow: 200 x 100 into 400 x 100
        // first gives 2, but 100 * 2 exceeds 100, so the scale becomes 1. An area without width
        // uses its height, and one with neither uses 1.
        double s = area.GetDx() > 0.0 ? size.cx / area.GetDx() : 0.0;
        if (!(s > 0.0) || area.GetDy() * s > size.cy) s = area.GetDy() > 0.0 ? size.cy / area.GetDy() : 1.0;
        m.Scale(s);
    }
    m.Move(size.cx / 2.0, size.cy / 2.0);
    m.MirrorY(size.cy / 2.0);
    return m;
}

// The image's drawing area scaled about its centre in paper coordinates.
void ScaleDrawArea(VCImage* img, const double& factor, int first)
{
    std::unique_ptr<VShape> area;
    // The first pass starts from the image's own shape even if a drawing area is set; later passes
    // start from the area left by the previous one. A factor of 0.9 thus gives 0.9, 0.81, 0.729.
    if (first || !img->GetDrawArea()) {
        if (!img->GetVShape()) return;
        area.reset(img->GetVShape()->Clone());
    } else {
        area.reset(img->GetDrawArea()->Clone());
    }
    const VCMat* mat = img->GetMat();
    // The shape is taken through the image's matrix so that the centre and scaling are in paper
    // coordinates, and brought back with the inverse below. Without a matrix it is used as it
    // stands.
    if (mat) area->MatrixUP(mat->GetVGMat());
    VRect box;
    if (!VShapeToVRect(area.get(), &box)) return;
    const VPt c = box.GetCenter();
    VMatrix t;
    t.Move(-c.x, -c.y);
    t.Scale(factor);
    t.Move(c.x, c.y);
    area->Matrix(t);
    if (mat) area->MatrixPU(~mat->GetVGMat());
    // Ownership of the clone passes to the image. On the earlier returns the image keeps the area
    // it had.
    img->SetDrawArea(area.release());
}

} // namespace

QImage VCExDrawRecordsImage(VCadDraw* draw, const VCBuff* recs, const VMatrix& paperToPixel, const CSize& size,
                            WORD flags)
{
    if (!draw) return QImage();
    WorkBitmap work(size);
    if (!work.Ok()) return QImage();
    // Without a check the drawing runs to the end, so its result carries no information. A null
    // list gives a plain white bitmap.
    work.Draw(draw, recs, paperToPixel, flags, nullptr);
    return work.Image();
}

int VCExCreateImageFileGouseiR2(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs, int passes,
                                const double& factor, const CSize* sizeIn, const CSize* res,
                                VCExImageProgress* progress)
{
    if (!draw) return 0;
    VRect sorted = area;
    sorted.Sort();
    const CSize size = sizeIn ? *sizeIn : DefaultSize(sorted);
    WorkBitmap work(size);
    if (!work.Ok()) return 0;
    const VMatrix m = FitMatrix(sorted, size, 0);
    // Pointers borrowed from the list. The cast relies on every record with ID 10 being a VCImage.
    std::vector<VCImage*> images;
    for (int i = 0; recs && i < recs->GetNum(); ++i)
        if (VGdbRec* r = recs->Get(i); r && r->GetID() == 10) images.push_back(static_cast<VCImage*>(r));
    const int n = recs ? recs->GetNum() : 0;
    // Without images a further pass would only repeat the same drawing, so the extra rounds are
    // dropped. Ten records with an image and 2 passes give a range of 10 * 3 = 30.
    const int rounds = images.empty() || passes <= 0 ? 0 : passes;
    const int range = n * (rounds + 1);
    int pos = 0;
    if (progress) progress->SetRange(range);
    // The position keeps counting across all passes, which is why it lives outside the lambda.
    // Returning false makes Draw stop after the current record.
    auto each = [&] {
        if (!progress) return true;
        ++pos;
        CString msg;
        msg.Format("合成中 (%d / %d)", pos, range);
        progress->SetPos(pos, msg);
        return !progress->IsStopped();
    };
    bool go = work.Draw(draw, recs, m, VCDRAW_FLAG_NOHILITE, each);
    if (go && rounds > 0) {
        // Copies are taken before the first ScaleDrawArea replaces the areas. A null entry records
        // that the image had none.
        std::vector<std::unique_ptr<VShape>> saved;
        for (VCImage* img : images) saved.emplace_back(img->GetDrawArea() ? img->GetDrawArea()->Clone() : nullptr);
        // All images are rescaled before the list is redrawn, and the bitmap is not cleared in
        // between, so each pass lands on top of the earlier ones.
        for (int k = 0; go && k < rounds; ++k) {
            for (VCImage* img : images) ScaleDrawArea(img, factor, k == 0);
            go = work.Draw(draw, recs, m, VCDRAW_FLAG_NOHILITE, each);
        }
        // Runs after a stop as well, so the drawing's images never keep a scaled area; each saved
        // copy is handed over to its image.
        for (std::size_t i = 0; i < images.size(); ++i) images[i]->SetDrawArea(saved[i].release());
    }
    if (!go) return -1;
    return VCExCreateImageFile(path, work.Image(), res);
}

// With no progress object nothing can stop the drawing, so -1 is not returned here.
int VCExCreateImageFileGouseiR(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs, int passes,
                               const double& factor, const CSize* size, const CSize* res)
{
    return VCExCreateImageFileGouseiR2(path, area, draw, recs, passes, factor, size, res, nullptr);
}

namespace {

// With center set, the size decides how much paper is seen rather than the scale: a 200 x 200
// bitmap shows 200 x 200 paper units around the area's centre, whatever the area's own extent.
QImage DrawFitted(const VRect& areaIn, VCadDraw* draw, const VCBuff* recs, const CSize* sizeIn, int center)
{
    VRect area = areaIn;
    area.Sort();
    const CSize size = sizeIn ? *sizeIn : DefaultSize(area);
    return VCExDrawRecordsImage(draw, recs, FitMatrix(area, size, center), size, VCDRAW_FLAG_NOHILITE);
}

} // namespace

int VCExCreateImageFile(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs, const CSize* size,
                        const CSize* res)
{
    return SaveDrawn(path, DrawFitted(area, draw, recs, size, 0), res);
}

// Takes the area from the bounds of the records; a null list or one without bounds gives 0 and
// writes nothing.
int VCExCreateImageFile(const CString& path, VCadDraw* draw, const VCBuff* recs, const CSize* size, const CSize* res)
{
    VRect area;
    if (!recs || !recs->GetRect(&area)) return 0;
    return VCExCreateImageFile(path, area, draw, recs, size, res);
}

int VCExCreateImageFileCenter(const CString& path, const VRect& area, VCadDraw* draw, const VCBuff* recs,
                              const CSize* size, const CSize* res)
{
    return SaveDrawn(path, DrawFitted(area, draw, recs, size, 1), res);
}

int VCExCreateImageFileCenter(const CString& path, VCadDraw* draw, const VCBuff* recs, const CSize* size,
                              const CSize* res)
{
    VRect area;
    if (!recs || !recs->GetRect(&area)) return 0;
    return VCExCreateImageFileCenter(path, area, draw, recs, size, res);
}

int VCExCreateImageFile(const CString& path, const QImage& bitmap, const CSize* res)
{
    if (bitmap.isNull()) return 0;
    // Setting the resolution changes only this copy; QImage detaches from the caller's bitmap on
    // the first write.
    QImage img = bitmap;
    SetResolution(&img, res);
    const char* format = VCExImageFormatOf(path);
    if (std::strcmp(format, "gif") == 0) return WriteGif(path, img);
    QImageWriter writer(VToQString(path), format);
    return writer.write(img) ? 1 : 0;
}

QImage VCExPackedDibToImage(const BYTE* packed, std::size_t size)
{
    // 40 bytes is the basic bitmap info header, and the fixed-offset reads below all lie inside
    // it. They use memcpy because the bytes may not be aligned.
    if (!packed || size < 40) return QImage();
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, packed + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, packed + at, 2);
        return v;
    };
    const std::uint32_t headerSize = u32(0);
    if (headerSize < 40 || headerSize > size) return QImage();
    const std::int32_t width = static_cast<std::int32_t>(u32(4));
    const std::int32_t height = static_cast<std::int32_t>(u32(8));
    const int bpp = u16(14);
    const std::uint32_t compression = u32(16);
    const std::uint32_t clrUsed = u32(32);
    // A negative height is valid and means rows stored top down. The smallest 32-bit value is
    // refused because it has no positive counterpart.
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) return QImage();
    // Bytes between header and bits, at 4 per colour entry: 2 entries for 1 bit, 16 for 4 bits,
    // and for 8 bits the stated count, or 256 when it is 0. For 16 and 32 bits, compression 3 adds
    // three 4-byte colour masks.
    std::size_t table = 0;
    switch (bpp) {
    case 1: table = 8; break;
    case 4: table = 64; break;
    case 8: table = clrUsed == 0 ? 1024 : (clrUsed > 256 ? 0 : 4 * static_cast<std::size_t>(clrUsed)); break;
    case 16:
    case 32: table = compression == 3 ? 12 : 0; break;
    case 24: break;
    default: return QImage();
    }
    if (bpp == 8 && clrUsed > 256) return QImage();
    if (compression != 0 && compression != 3) return QImage();
    const std::size_t bitsAt = headerSize + table;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits need 30 bytes and take 32.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    const std::size_t rows = static_cast<std::size_t>(height < 0 ? -static_cast<long long>(height) : height);
    // Dividing the remaining bytes by the stride avoids the overflow that rows * stride could
    // cause with damaged sizes. The first test must precede the subtraction, which is unsigned;
    // the stride is at least 4.
    if (bitsAt > size || rows > (size - bitsAt) / stride) return QImage();
    if (static_cast<double>(width) * rows * 4.0 > kMaxBitmapBytes) return QImage();
    // A bitmap file around the packed bitmap, so that the BMP decoder checks the rest.
    QByteArray file;
    // 14 is the length of the BMP file header, which a packed bitmap lacks; the offset stored in
    // it points past the info header and colour table to the bits.
    const std::size_t total = 14 + bitsAt + stride * rows;
    file.resize(static_cast<int>(total));
    char* d = file.data();
    d[0] = 'B';
    d[1] = 'M';
    const std::uint32_t fileSize = static_cast<std::uint32_t>(total), reserved = 0;
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + bitsAt);
    std::memcpy(d + 2, &fileSize, 4);
    std::memcpy(d + 6, &reserved, 4);
    std::memcpy(d + 10, &offset, 4);
    std::memcpy(d + 14, packed, bitsAt + stride * rows);
    // 1-bit bitmaps always have two table entries, whatever the header says.
    if (bpp == 1) {
        // This overwrites the colour count so that it agrees with the 8 table bytes already
        // included in the offset.
        const std::uint32_t two = 2;
        std::memcpy(d + 14 + 32, &two, 4);
    }
    QImage img;
    if (!img.loadFromData(file, "BMP")) return QImage();
    return img;
}

// Refused data decodes to a null image, which the QImage overload turns into 0.
int VCExCreateImageFile(const CString& path, const BYTE* packed, std::size_t size, const CSize* res)
{
    return VCExCreateImageFile(path, VCExPackedDibToImage(packed, size), res);
}

QImage VCExReadImageFile(const CString& path)
{
    // No format is named, so QImageReader works it out itself rather than through
    // VCExImageFormatOf.
    QImageReader reader(VToQString(path));
    QImage img;
    if (!reader.read(&img)) return QImage();
    return img;
}

void VCExDrawHBITMAP(CDC* dc, const QImage& bitmap, CRect& rect, int mode)
{
    if (!dc || bitmap.isNull()) return;
    const int bw = bitmap.width(), bh = bitmap.height();
    switch (mode) {
    case 0: {
        // Half the spare width moves the left edge in: a 40-pixel bitmap in a rectangle from 0 to
        // 100 starts at 30. A larger bitmap leaves the edge where it is and shows its top left
        // part, cut to the rectangle.
        if (rect.Width() > bw) rect.left += (rect.Width() - bw) / 2;
        if (rect.Height() > bh) rect.top += (rect.Height() - bh) / 2;
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        if (w > 0 && h > 0) dc->DrawImage(rect.left, rect.top, w, h, bitmap, 0, 0, w, h, 0);
        return;
    }
    case 1: dc->DrawImage(rect.left, rect.top, rect.Width(), rect.Height(), bitmap, 0, 0, bw, bh, 0); return;
    case 2: {
        // Fitted to the width first, then both sides shrink if the height is too large: 200 x 100
        // in 100 x 20 gives 100 x 50, then 40 x 20. The result is centred and rect is left
        // unchanged.
        double w = rect.Width(), h = static_cast<double>(bh) * w / bw;
        if (h > rect.Height()) {
            const double s = rect.Height() / h;
            w *= s;
            h *= s;
        }
        const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
        dc->DrawImage(VGDtoI(cx - w / 2.0), VGDtoI(cy - h / 2.0), VGDtoI(w), VGDtoI(h), bitmap, 0, 0, bw, bh, 0);
        return;
    }
    default: return;
    }
}
