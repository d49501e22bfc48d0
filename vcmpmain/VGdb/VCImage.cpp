/*
 * Implements an element record that shows a bitmap inside a placing rectangle, with an optional
 * drawing area and a parameter block. A bitmap object pairs decoded pixels with a temporary
 * backing file of encoded bytes, and either may be absent, so methods ask Pixels() before touching
 * the image. Loading fills the backing file and decodes it; Write and InitDefCopy prefer that file
 * to the pixels, so pixel edits must first be written back with ResetImageData. The reduced copy
 * is derived from the pixels and is dropped when the bitmap is replaced. Changes of area and
 * parameters go through _Chg, and ChgUndoPtr exchanges old and new by pointer.
 */
#include "VCImage.h"

#include "CPoint.h"
#include "VCMat.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VShapeStream.h"
#include "VTextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The bytes go out exactly as they lie in memory, so T must be plain data of fixed size; its size
// is part of the file format.
template <typename T> int Put(CFile* f, const T& v) { return VFileWrite(f, &v, sizeof v); }

template <typename T> int Get(CFile* f, T* v) { return VFileRead(f, v, sizeof *v); }

QString NativePath(const CString& path) { return QString::fromStdString(VPathToNative(path)); }

// A bitmap without a backing file has an empty name, which counts here as no file.
bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// QRgb keeps red in the third byte and COLORREF in the lowest, so the colour is rebuilt channel by
// channel: 0xFFFF0000 becomes 0x000000FF. Alpha is lost.
COLORREF ToColorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// Picks the palette entry with the smallest sum of squared channel differences. In a black and
// white palette, grey 200 lies 120000 from black and 9075 from white, so it gives index 1. On a
// tie the earlier entry wins, and an empty palette gives 0.
int NearestIndex(const QImage& img, COLORREF c)
{
    const QList<QRgb> table = img.colorTable();
    int best = 0;
    // -1 marks that nothing has been measured yet, so the first entry is taken whatever its
    // distance.
    long bestDist = -1;
    for (int i = 0; i < table.size(); ++i) {
        const long dr = qRed(table[i]) - GetRValue(c), dg = qGreen(table[i]) - GetGValue(c),
                   db = qBlue(table[i]) - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

void PutPixel(QImage& img, int x, int y, COLORREF c)
{
    // For these formats setPixel expects a palette index and not a colour, hence the search. The
    // caller must have checked that x and y lie within the image.
    if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_Indexed8)
        img.setPixel(x, y, static_cast<uint>(NearestIndex(img, c)));
    else
        img.setPixelColor(x, y, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
}

// The pixels that a painting on a transparent layer over box covers become opaque pixels of the
// image, whatever its format; indexed images take the nearest palette colour.
void PaintInto(QImage& img, QRect box, COLORREF color, const std::function<void(QPainter&)>& paint)
{
    // Clipping first keeps the layer no larger than the image and ensures that the pixels written
    // below exist in it.
    box &= img.rect();
    if (box.isEmpty()) return;
    QImage layer(box.size(), QImage::Format_ARGB32);
    if (layer.isNull()) return;
    // A new QImage holds undefined pixels; zero makes them fully transparent, so that whatever the
    // painter leaves alone is skipped below.
    layer.fill(0);
    {
        // The block ends the painter before the layer's pixels are read.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Lets paint work in image coordinates: with the box starting at x 40, image column 45
        // falls on layer column 5.
        p.translate(-box.left(), -box.top());
        paint(p);
    }
    for (int y = 0; y < layer.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        // The layer's alpha decides only whether a pixel counts as covered; the colour written is
        // the argument, not what the painter left there.
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(line[x]) >= 128) PutPixel(img, box.left() + x, box.top() + y, color);
    }
}

QPen ImagePen(int width, COLORREF color, bool dot)
{
    QPen pen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    pen.setWidthF(std::max(1, width));
    // A flat cap ends exactly at the end points and would give a line without length no area. The
    // square cap reaches half a width beyond, so a dot becomes a square of the pen's width.
    pen.setCapStyle(dot ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The box of an element record's shape in paper coordinates, through the record's matrix, with
// arcs taken by their chords when the matrix scales x and y differently.
void AddShapeBox(const VShape* shape, const VCMat* mat, VGdbRect& box)
{
    VRect r;
    if (!mat) {
        if (VShapeToVRect(shape, &r)) box.Add(r);
        return;
    }
    const VGMatrix& gm = mat->GetVGMat();
    // Equal scales keep an arc an arc, so the shape itself can be transformed and measured
    // exactly.
    if (VMatrixIsSameXYScale(gm)) {
        std::unique_ptr<VShape> copy(shape->Clone());
        if (!copy) return;
        copy->MatrixUP(gm);
        if (VShapeToVRect(copy.get(), &r)) box.Add(r);
        return;
    }
    VPoly poly;
    if (!VShapeToVPoly(shape, &poly)) return;
    // The arcs must become chords before the matrix is applied, since unequal scales would turn a
    // circle into an ellipse. The shape is still in user coordinates here, so the argument comes
    // from the inverse matrix.
    poly.ArcToLine((~gm).GetScaleX());
    poly.MatrixUP(gm);
    if (VShapeToVRect(&poly, &r)) box.Add(r);
}

// Copies count bytes of the drawing file into a new backing file; empty on a short read.
QString CopyToBackingFile(CFile* f, std::uint32_t count)
{
    const QString name = VGdbNewTempImageName();
    if (name.isEmpty()) return name;
    QFile out(name);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    std::vector<char> block(65536);
    while (ok && count > 0) {
        // Goes block by block so that a large image does not need a buffer of its full size:
        // 150000 bytes go as 65536, 65536 and 18928.
        const UINT n = static_cast<UINT>(std::min<std::uint32_t>(count, static_cast<std::uint32_t>(block.size())));
        ok = VFileRead(f, block.data(), n) && out.write(block.data(), n) == n;
        count -= n;
    }
    out.close();
    // Written bytes may still sit in QFile's buffer, so the error state is looked at again after
    // close. A partial file is removed, and the empty name tells the caller that there is none.
    if (!ok || out.error() != QFileDevice::NoError) {
        QFile::remove(name);
        return QString();
    }
    return name;
}

// Embeds a file's bytes as length and bytes.
int EmbedFile(CFile* f, const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return 0;
    const qint64 size = in.size();
    // The stored length is a signed 32-bit number, so a larger file cannot be embedded.
    if (size < 0 || size > 0x7FFFFFFF) return 0;
    const std::int32_t len = static_cast<std::int32_t>(size);
    if (!Put(f, len)) return 0;
    std::vector<char> block(65536);
    qint64 left = size;
    while (left > 0) {
        const qint64 n = in.read(block.data(), std::min<qint64>(left, static_cast<qint64>(block.size())));
        // The length has already been written, so a file that ends early has to fail; fewer bytes
        // would shift everything the reader takes after them.
        if (n <= 0) return 0;
        if (!VFileWrite(f, block.data(), static_cast<UINT>(n))) return 0;
        left -= n;
    }
    return 1;
}

} // namespace

// ---------------------------------------------------------------- construction

VCImage::VCImage() = default;

VCImage::~VCImage()
{
    m_area.reset();
    m_bmp.reset();
    m_reduced.reset();
    m_prm.reset();
}

// Makes a new image record that takes over shape, even when the shape is refused, so the caller
// must not use or delete it afterwards. attr is only read and copied.
VCImage* VCImageClone(VShape* shape, const VCElmAttr* attr)
{
    auto* r = new VCImage;
    if (!r->SetVShape(shape)) delete shape;
    // With attributes the image also gets a parameter block, without which MakeReduced makes
    // nothing.
    if (attr) {
        r->SetElmAttr(VCElmAttrClone(attr));
        r->SetImagePrm(VCImagePrmClone(nullptr));
    }
    return r;
}

// Frees a value that ChgUndoPtr handed out. code must be the one it was exchanged under, since the
// type behind the void pointer is known from nothing else; values of other codes are not freed
// here.
void VCImageDelUndoValue(WORD code, void* value)
{
    if (!value) return;
    switch (code) {
    case VGDBCHG_IMAGEBITMAP: delete static_cast<VImageBitmap*>(value); break;
    case VGDBCHG_IMAGEAREA: delete static_cast<VShape*>(value); break;
    case VGDBCHG_IMAGEPRM: delete static_cast<VCImagePrm*>(value); break;
    default: break;
    }
}

// ---------------------------------------------------------------- the bitmap

const QImage* VCImage::Pixels() const { return m_bmp && m_bmp->IsImage() ? &m_bmp->image : nullptr; }

int VCImage::IsOverBudget() const { return m_bmp && m_bmp->overBudget && !m_bmp->IsImage() ? 1 : 0; }

// The reduced copy goes with the bitmap it was made from, otherwise a later image could be shown
// with the old one's pixels.
void VCImage::DropBitmap()
{
    m_bmp.reset();
    m_reduced.reset();
}

// Mode 1 gives a 1-bit image, any other mode 24-bit colour. The old bitmap is dropped before the
// checks, so a failed call leaves the record without an image.
int VCImage::NewImage(unsigned width, unsigned height, int mode)
{
    DropBitmap();
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
    QImage img(static_cast<int>(width), static_cast<int>(height),
               mode == 1 ? QImage::Format_Mono : QImage::Format_RGB888);
    if (img.isNull()) return 0;
    if (mode == 1) img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // New pixels are undefined until filled. 0 is black in both formats: palette entry 0 in the
    // 1-bit image, all channels zero in the other.
    img.fill(0);
    m_bmp = std::make_unique<VImageBitmap>(std::move(img));
    return 1;
}

int VCImage::ReadImage(const CString& path)
{
    DropBitmap();
    // The record works from a copy of its own, so the picked file may later be moved or deleted.
    // Unlike Read, a file that does not decode is refused here.
    const QString copy = VGdbNewTempImageFileCopy(NativePath(path));
    if (copy.isEmpty()) return 0;
    auto bmp = std::make_unique<VImageBitmap>();
    bmp->file = copy;
    VImageBitmapDecode(bmp.get(), copy);
    // A file that does not decode leaves nothing behind: the object takes its copy with it.
    if (!bmp->IsImage()) return 0;
    m_bmp = std::move(bmp);
    return 1;
}

// Meant to follow a failed ReadImage: it repeats the steps one at a time and names the first that
// fails.
CString VCImageReadErrorText(const CString& path)
{
    const QString native = NativePath(path);
    CString why;
    QFile file(native);
    if (!QFileInfo(native).isFile()) {
        why = "画像ファイルが見つかりません。";
    } else if (!file.open(QIODevice::ReadOnly)) {
        why = "画像ファイルを開けません。";
    } else {
        file.close();
        VImageBitmap probe;
        // probe.file is left empty on purpose. A bitmap object removes the file it names when it
        // goes, and here that would be the user's own picture.
        VImageBitmapDecode(&probe, native);
        // The file exists, opens and decodes, so the step of ReadImage that remains as the cause
        // is the copy to the temporary folder.
        if (probe.IsImage())
            why = "画像ファイルを作業用の一時フォルダに写せません。";
        else if (probe.overLimit)
            why.Format("画像が大きすぎるため読み込めません。読み込める画像は展開して %lld MB までです。",
                       static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
        else
            why = "画像ファイルが壊れているか、対応していない形式です。";
    }
    return why + "\n" + path;
}

int VCImage::SaveImage(const CString& path) const
{
    if (!Pixels()) return 0;
    return VImageBitmapSave(*m_bmp, NativePath(path), 1);
}

// Writes edited pixels back to the backing file so that Write and InitDefCopy pick them up. An
// image without such a file needs no writing, as those take its pixels from memory. The reduced
// copy is only dropped; ResetImagePrm(1) makes it anew.
int VCImage::ResetImageData()
{
    m_reduced.reset();
    if (!Pixels()) return 0;
    if (!m_bmp->file.isEmpty()) VImageBitmapSave(*m_bmp, m_bmp->file, 1);
    return 1;
}

// Acts only for mode 1, on a decoded image without the no-reduce flag. The result is 0 in either
// case, so it does not tell whether anything was done.
int VCImage::ResetImagePrm(int mode)
{
    if (mode != 1 || !Pixels() || IsFlagOk(VCIMAGE_FLAG_NOREDUCE)) return 0;
    const QImage& img = *Pixels();
    if (img.depth() == 1 && m_prm && img.colorCount() >= 2) {
        // The replacement colours of a 1-bit image follow its palette.
        const COLORREF c0 = ToColorref(img.color(0)), c1 = ToColorref(img.color(1));
        // The pairs are crossed, each palette colour being replaced by the other: a black and
        // white palette gives black to white and white to black.
        m_prm->chgAFrom = c0;
        m_prm->chgATo = c1;
        m_prm->chgBFrom = c1;
        m_prm->chgBTo = c0;
    }
    MakeReduced();
    return 0;
}

// Gives the size of the display copy, or 0 when none is needed, leaving the outputs alone. A
// colour image of 9000 by 6000 has the limit 3000 and becomes 3000 by 2000. A 1-bit image of 15000
// by 10000 would have 5000, is held to 4068, and becomes 4068 by 2712.
int VCImageReducedSize(unsigned width, unsigned height, int bitsPixel, unsigned* outWidth, unsigned* outHeight)
{
    double w = width, h = height;
    double limit = std::max(w, h) / 3.0;
    // The longer side must reach 3072 pixels, three times 1024, before a reduction is made.
    if (limit < 1024.0) return 0;
    if (bitsPixel == 1)
        limit = std::min(limit, 4068.0);
    else
        limit = w / 3.0;
    if (w > limit) {
        h = h * limit / w;
        w = limit;
    }
    // Tall images need the second step: colour pixels of 3000 by 9000 have the limit 1000, become
    // 1000 by 3000 above, and then 333 by 1000 here.
    if (h > limit) {
        w = w * limit / h;
        h = limit;
    }
    // Whole pixels; the small allowance keeps exact quotients such as 1000 from becoming 999.
    const unsigned ow = static_cast<unsigned>(w + 1e-7), oh = static_cast<unsigned>(h + 1e-7);
    // The short side of a very narrow image can fall below one pixel; no copy is made then.
    if (ow == 0 || oh == 0) return 0;
    if (outWidth) *outWidth = ow;
    if (outHeight) *outHeight = oh;
    return 1;
}

// Const because the copy is a cache and no part of the record's stored state. The old copy goes
// first, so each early return leaves none.
void VCImage::MakeReduced() const
{
    m_reduced.reset();
    const QImage* src = Pixels();
    if (!src || !m_prm) return;
    unsigned w = 0, h = 0;
    if (!VCImageReducedSize(static_cast<unsigned>(src->width()), static_cast<unsigned>(src->height()), src->depth(), &w,
                            &h))
        return;
    QImage copy;
    if (src->depth() == 1) {
        // Fast scaling picks existing pixels and so stays within the two palette colours, where
        // smooth scaling would mix in greys.
        copy = src->scaled(static_cast<int>(w), static_cast<int>(h), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (copy.format() != QImage::Format_Mono) copy = copy.convertToFormat(QImage::Format_Mono);
        // Palette colour 0 becomes black and colour 1 white.
        if (!copy.isNull()) copy.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    } else {
        copy = src->scaled(static_cast<int>(w), static_cast<int>(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB888);
    }
    if (copy.isNull()) return;
    m_reduced = std::make_unique<QImage>(std::move(copy));
}

// Changes the decoded pixels alone. The reduced copy and the backing file stay as they were until
// ResetImageData is called.
int VCImage::SetPixel(int x, int y, COLORREF color)
{
    if (!Pixels() || !m_bmp->image.valid(x, y)) return 0;
    PutPixel(m_bmp->image, x, y, color);
    return 1;
}

// 0 is also the value of black, so the result does not tell a black pixel from a position outside
// the image.
COLORREF VCImage::GetPixel(int x, int y) const
{
    const QImage* img = Pixels();
    if (!img || !img->valid(x, y)) return 0;
    return ToColorref(img->pixel(x, y));
}

unsigned VCImage::GetWidth() const { return Pixels() ? static_cast<unsigned>(Pixels()->width()) : 0; }

unsigned VCImage::GetHeight() const { return Pixels() ? static_cast<unsigned>(Pixels()->height()) : 0; }

// Dots per metre are whole numbers, so 300 dpi is stored as 11811; the allowance gives it back.
int VCImage::GetDpiX() const { return Pixels() ? static_cast<int>(Pixels()->dotsPerMeterX() * 0.0254 + 0.013) : 72; }

// For example, 200 dpi is stored as 7874 dots per metre, which gives 199.9996 and with the
// allowance 200. Without pixels the answer is 72.
int VCImage::GetDpiY() const { return Pixels() ? static_cast<int>(Pixels()->dotsPerMeterY() * 0.0254 + 0.013) : 72; }

int VCImage::GetBitsPixel() const { return Pixels() ? Pixels()->depth() : 0; }

// The pointer is lent: it stays the record's property and ends when the bitmap is dropped or
// replaced.
void* VCImage::GetBitmap() { return m_bmp.get(); }

// Takes bitmap over and gives the previous one to the caller, who then owns it. A previous bitmap
// with a backing file is destroyed here and null returned. bitmap must not be the one already
// attached, as both pointers would then own it.
void* VCImage::AttachBitmap(void* bitmap)
{
    std::unique_ptr<VImageBitmap> prev = std::move(m_bmp);
    m_bmp.reset(static_cast<VImageBitmap*>(bitmap));
    m_reduced.reset();
    if (prev && !prev->file.isEmpty()) return nullptr;
    return prev.release();
}

void* VCImage::DetachBitmap() { return AttachBitmap(nullptr); }

// ---------------------------------------------------------------- area, parameters, shape

const VShape* VCImage::GetDrawArea() const { return m_area.get(); }

void VCImage::SetDrawArea(VShape* area)
{
    // Setting the area already held must do nothing, since an exchange would make one object both
    // the new value and the old. Null passes on and removes the area.
    if (area && area == m_area.get()) return;
    _Chg(VGDBCHG_IMAGEAREA, area, 0);
}

const VCImagePrm* VCImage::GetImagePrm() const { return m_prm.get(); }

void VCImage::SetImagePrm(VCImagePrm* prm)
{
    if (prm && prm == m_prm.get()) return;
    _Chg(VGDBCHG_IMAGEPRM, prm, 1);
}

int VCImage::SetVShape(VShape* shape)
{
    // Place relies on the shape being a VRectAng, so other shapes are refused. On 0 the caller
    // still owns the shape; null is passed on to the base.
    if (shape && shape->GetID() != VShapeIDRectAng) return 0;
    return VCElm::SetVShape(shape);
}

const VRectAng* VCImage::Place() const
{
    const VShape* s = GetVShape();
    return s && s->GetID() == VShapeIDRectAng ? static_cast<const VRectAng*>(s) : nullptr;
}

// Puts value in place of the part that code names and returns the old part, so the same call
// serves to make, undo and redo a change. The record owns what it was given and the caller what
// comes back.
void* VCImage::ChgUndoPtr(WORD code, void* value)
{
    value = VCElm::ChgUndoPtr(code, value);
    switch (code) {
    case VGDBCHG_IMAGEBITMAP: {
        VImageBitmap* old = m_bmp.release();
        m_bmp.reset(static_cast<VImageBitmap*>(value));
        // The reduced copy shows the bitmap just taken out and must not outlive the exchange.
        m_reduced.reset();
        value = old;
        break;
    }
    case VGDBCHG_IMAGEAREA: {
        VShape* old = m_area.release();
        m_area.reset(static_cast<VShape*>(value));
        // The box is the area's when there is one.
        InitRect(1);
        value = old;
        break;
    }
    case VGDBCHG_IMAGEPRM: {
        VCImagePrm* old = m_prm.release();
        m_prm.reset(static_cast<VCImagePrm*>(value));
        value = old;
        break;
    }
    default: break;
    }
    return value;
}

// ---------------------------------------------------------------- matrix and box

int VCImage::GetPToImageMat(const VGMatrix* userToPaper, VMatrix* out) const
{
    if (!Pixels() || !out) return 0;
    // Uses the size of the full image. The other overload takes the size from the caller, for a
    // bitmap with a different number of pixels.
    return GetPToImageMat(userToPaper, out, Pixels()->width(), Pixels()->height());
}

// Builds the matrix from paper coordinates to image pixels for a bitmap of the given size. out
// must not be null; on 0 it is left as the identity.
int VCImage::GetPToImageMat(const VGMatrix* userToPaper, VMatrix* out, int width, int height) const
{
    out->Init();
    const VRectAng* place = Place();
    if (!place || width <= 0 || height <= 0) return 0;
    VRectAng r(*place);
    // A given matrix replaces the record's own. With neither, the rectangle is taken as already
    // being in paper coordinates.
    if (userToPaper)
        r.MatrixUP(*userToPaper);
    else if (const VCMat* mat = GetMat())
        r.MatrixUP(mat->GetVGMat());
    const double dx = r.GetDx(), dy = r.GetDy();
    // A placing rectangle without extent has no pixel scale.
    if (VIsZero(dx) || VIsZero(dy)) return 0;
    double fx = width / dx, fy = height / dy;
    // A ratio that counts as zero would flatten the matrix and leave it without an inverse, so a
    // small scale takes its place.
    if (VIsZero(fx)) fx = 0.001;
    if (VIsZero(fy)) fy = 0.001;
    const VPt c = r.GetCenter();
    // The centre goes to the origin, the rectangle's turn is undone, and y is mirrored because
    // image rows run downwards. For 1000 by 500 pixels on a rectangle 200 by 100 centred at (300,
    // 150), paper point (200, 200) goes to (-100, 50), (-500, 250), (-500, -250) and finally pixel
    // (0, 0).
    out->Move(-c.x, -c.y);
    out->Turn(-r.angle);
    out->Scale(fx, fy);
    out->MirrorY(0.0);
    out->Move(width / 2.0, height / 2.0);
    return 1;
}

VGdbRect VCImage::GetRect() const
{
    VGdbRect box;
    if (CachedBox(&box)) return box;
    // Without an area the box is that of the placing rectangle, which the base class works out.
    if (!m_area) return VCElm::GetRect();
    AddShapeBox(m_area.get(), GetMat(), box);
    CacheBox(box);
    return box;
}

void VCImage::Draw(CDC* dc, const VMatrix* toDevice) const { DrawImage(dc, toDevice ? *toDevice : VMatrix(), 0); }

// ---------------------------------------------------------------- copies and undo

VGdbRec* VCImage::Clone() const
{
    auto* r = new VCImage;
    InitDefCopy(r);
    return r;
}

void VCImage::InitDefCopy(VGdbRec* target) const
{
    VCElm::InitDefCopy(target);
    auto* t = dynamic_cast<VCImage*>(target);
    // A target of another type gets the base part only, and a copy onto itself must stop here
    // before its own bitmap is dropped.
    if (!t || t == this) return;
    t->m_area.reset(m_area ? m_area->Clone() : nullptr);
    t->DropBitmap();
    if (m_bmp && FileExists(m_bmp->file)) {
        // Each record needs a backing file of its own, because the file goes with the bitmap
        // object that names it. If it cannot be copied, the new record has no bitmap.
        const QString copy = VGdbNewTempImageFileCopy(m_bmp->file);
        if (!copy.isEmpty()) {
            t->m_bmp = std::make_unique<VImageBitmap>();
            t->m_bmp->file = copy;
            // A copy of an image left undecoded for the budget stays undecoded, as its source.
            if (m_bmp->overBudget)
                t->m_bmp->overBudget = true;
            else
                VImageBitmapDecode(t->m_bmp.get(), copy);
        }
    } else if (Pixels()) {
        // Reached by pixels that have no backing file to copy, such as those from NewImage. The
        // constructor takes just the image, so props is carried over separately.
        t->m_bmp = std::make_unique<VImageBitmap>(m_bmp->image.copy());
        t->m_bmp->props = m_bmp->props;
    }
    t->m_prm.reset(m_prm ? VCImagePrmClone(m_prm.get()) : nullptr);
    t->InitRect(0);
}

// Turning the state on frees the decoded pixels and keeps the backing file; turning it off decodes
// that file again. The reduced copy is not remade here.
void VCImage::SetNoRec(int on)
{
    if (on) {
        if (m_bmp && FileExists(m_bmp->file)) {
            // The file stands in for the pixels from here on, so edits have to be in it through
            // ResetImageData before this call.
            m_bmp->image = QImage();
        } else if (Pixels()) {
            const QString name = VGdbNewTempImageName();
            // Pixels that exist only in memory are saved first and released only once that has
            // succeeded. On failure the partial file is removed and the pixels stay.
            if (!name.isEmpty() && VImageBitmapSave(*m_bmp, name, 1)) {
                m_bmp->file = name;
                m_bmp->image = QImage();
            } else if (!name.isEmpty()) {
                QFile::remove(name);
            }
        }
        m_reduced.reset();
    } else if (m_bmp && !m_bmp->IsImage() && !m_bmp->overBudget && FileExists(m_bmp->file)) {
        VImageBitmapDecode(m_bmp.get(), m_bmp->file);
    }
    VCElm::SetNoRec(on);
}

// ---------------------------------------------------------------- stored form

int VCImage::Write(CFile* f, VGdbRecFunc) const
{
    // The stored order is base, element, tag, area flag and shape, image length and bytes,
    // parameter flag and block. Read takes them in the same order, so a change here needs a new
    // tag and a matching branch there.
    if (!WriteBase(f) || !WriteElm(f)) return 0;
    if (!Put(f, kTag)) return 0;
    const BYTE hasArea = m_area ? 1 : 0;
    if (!Put(f, hasArea)) return 0;
    if (hasArea && !VShapeFileWrite(m_area.get(), f)) return 0;
    // The bytes of the backing file are the image as loaded, or as the last reset wrote it; they
    // are embedded even when they did not decode, so that nothing of the drawing is lost.
    if (m_bmp && !m_bmp->file.isEmpty()) {
        if (!EmbedFile(f, m_bmp->file)) {
            // EmbedFile opens the file before it writes the length, so a missing file has put
            // nothing into f and the pixels can still follow in its place.
            if (!Pixels()) return 0;
            // The backing file went missing: the pixels in memory are written instead.
            const QString name = VGdbNewTempImageName();
            const int ok = !name.isEmpty() && VImageBitmapSave(*m_bmp, name, 1) && EmbedFile(f, name);
            if (!name.isEmpty()) QFile::remove(name);
            if (!ok) return 0;
        }
    } else if (Pixels()) {
        const QString name = VGdbNewTempImageName();
        // The pixels are encoded through a temporary file that is removed again. It does not
        // become the backing file, as writing leaves the record unchanged.
        const int ok = !name.isEmpty() && VImageBitmapSave(*m_bmp, name, 1) && EmbedFile(f, name);
        if (!name.isEmpty()) QFile::remove(name);
        if (!ok) return 0;
    } else {
        // Length 0 stands for no image, and Read then makes no bitmap.
        const std::int32_t none = 0;
        if (!Put(f, none)) return 0;
    }
    const BYTE hasPrm = m_prm ? 1 : 0;
    if (!Put(f, hasPrm)) return 0;
    if (hasPrm) {
        VCImagePrm stored(*m_prm);
        // Cleared in a copy, so that equal parameters give equal bytes and the record itself is
        // not touched. The block is stored as it lies in memory, which makes its layout part of
        // the format.
        std::fill(std::begin(stored.reserved), std::end(stored.reserved), BYTE(0));
        if (!VFileWrite(f, &stored, sizeof stored)) return 0;
    }
    return 1;
}

int VCImage::Read(CFile* f, VGdbRecFunc)
{
    // A result of 0 can leave the record partly filled, since parts are stored as they are read.
    if (!ReadBase(f) || !ReadElm(f)) return 0;
    std::int32_t tag = 0;
    if (!Get(f, &tag) || (tag != kTag && tag != kTagV1 && tag != kTagV2)) return 0;
    BYTE hasArea = 0;
    if (!Get(f, &hasArea)) return 0;
    if (hasArea) {
        VShape* area = VShapeFileRead(f);
        if (!area) return 0;
        m_area.reset(area);
        ForgetBox();
    }
    std::int32_t len = 0;
    if (!Get(f, &len) || len < 0) return 0;
    if (len > 0) {
        // Checked before a backing file is made, so a damaged length fails without copying
        // anything.
        if (!VFileCanRead(f, static_cast<ULONGLONG>(len))) return 0;
        const QString name = CopyToBackingFile(f, static_cast<std::uint32_t>(len));
        if (name.isEmpty()) return 0;
        DropBitmap();
        m_bmp = std::make_unique<VImageBitmap>();
        m_bmp->file = name;
        // Bytes that do not decode stay in the backing file and are written back on save.
        VImageBitmapDecode(m_bmp.get(), name);
    }
    BYTE hasPrm = 0;
    if (!Get(f, &hasPrm)) return 0;
    if (hasPrm) {
        VCImagePrm stored;
        if (!VFileRead(f, &stored, sizeof stored)) return 0;
        std::fill(std::begin(stored.reserved), std::end(stored.reserved), BYTE(0));
        if (!m_prm) m_prm = std::make_unique<VCImagePrm>();
        *m_prm = stored;
    }
    // The oldest records keep the frame and transparency choice only in the parameters.
    VCElmAttr* attr = GetElmAttr();
    // In these records the parameters override the attributes. Alpha follows its flag both ways.
    // The frame flags have opposite senses: the attribute is set when the parameter's bit is
    // clear, and is otherwise left as read.
    if (tag == kTagV1 && attr && m_prm) {
        if (m_prm->flags & VCIMAGEPRM_ALPHA)
            attr->flags |= VCELMATTR_ALPHA;
        else
            attr->flags &= static_cast<BYTE>(~VCELMATTR_ALPHA);
        if (!(m_prm->flags & VCIMAGEPRM_FRAME)) attr->flags |= VCELMATTR_FRAME;
    }
    return 1;
}

// ---------------------------------------------------------------- drawing into the pixels

int VCImageDrawLine(VCImage* image, const CPoint& p1, const CPoint& p2, int width, COLORREF color)
{
    auto* bmp = image ? static_cast<VImageBitmap*>(image->GetBitmap()) : nullptr;
    if (!bmp || !bmp->IsImage()) return 0;
    const bool dot = p1.x == p2.x && p1.y == p2.y;
    // The margin leaves room for the pen's width, the caps and rounding: width 5 gives 7 pixels on
    // each side.
    const int pad = std::max(1, width) + 2;
    QRect box(QPoint(std::min(p1.x, p2.x) - pad, std::min(p1.y, p2.y) - pad),
              QPoint(std::max(p1.x, p2.x) + pad, std::max(p1.y, p2.y) + pad));
    PaintInto(bmp->image, box, color, [&](QPainter& p) {
        p.setPen(ImagePen(width, color, dot));
        // Whole numbers are pixel corners to QPainter, so half a pixel is added to reach the
        // centre: pixel (3, 4) is drawn at (3.5, 4.5).
        p.drawLine(QPointF(p1.x + 0.5, p1.y + 0.5), QPointF(p2.x + 0.5, p2.y + 0.5));
    });
    // Gives 1 even when the line lies wholly outside the image and nothing was painted.
    return 1;
}

int VCImageDrawPt(VCImage* image, const CPoint& p, int width, COLORREF color)
{
    // Equal end points make VCImageDrawLine choose the square cap, which turns the point into a
    // square dot.
    return VCImageDrawLine(image, p, p, width, color);
}

int VCImageDrawPolyline(VCImage* image, int count, const CPoint* points, int width, COLORREF color)
{
    auto* bmp = image ? static_cast<VImageBitmap*>(image->GetBitmap()) : nullptr;
    if (!bmp || !bmp->IsImage() || count <= 0 || !points) return 0;
    QPolygonF line;
    QRect box;
    const int pad = std::max(1, width) + 2;
    for (int i = 0; i < count; ++i) {
        line << QPointF(points[i].x + 0.5, points[i].y + 0.5);
        // Adds a square around each point, 7 by 7 pixels for width 1. The box starts out null, so
        // the first square is taken as it is.
        box |= QRect(points[i].x - pad, points[i].y - pad, 2 * pad + 1, 2 * pad + 1);
    }
    PaintInto(bmp->image, box, color, [&](QPainter& p) {
        // A single point has no segment for drawPolyline to draw, so it goes through drawPoint
        // with the dot's square cap.
        p.setPen(ImagePen(width, color, count == 1));
        if (count == 1)
            p.drawPoint(line.first());
        else
            p.drawPolyline(line);
    });
    return 1;
}
