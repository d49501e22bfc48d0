/*
 * Draws an image record in stages that first decide and then paint. VCImage::DrawImage compares
 * bitmap pixels with device pixels to get a zoom, builds the reduced copy if a screen needs it,
 * and asks the chooser for a source and an interpolation code. The display parameters and the mode
 * byte become a colour attribute set, which DrawPart applies to a cropped copy, so the record's
 * own pixels stay unchanged. Clipping is set up before the pixels are drawn and undone before the
 * frame.
 */
#include "VCImageDraw.h"

#include "CDC.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VRectAng.h"
#include "VShapeDraw.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// COLORREF keeps red in the low byte and QRgb keeps blue there, so the channels are moved one by
// one: 0x0000FF, a pure red, becomes 0xFFFF0000.
QRgb Opaque(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

QRgb Inverted(QRgb c) { return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)); }

bool IsBlackOrWhite(QRgb c)
{
    const QRgb o = c | 0xFF000000u;
    return o == qRgb(0, 0, 0) || o == qRgb(255, 255, 255);
}

// The comparison includes alpha, so c must be opaque; VCImageMakeColorAttr forces alpha 255 on the
// palette colours before they get here.
QRgb SwapBlackWhite(QRgb c)
{
    if (c == qRgb(0, 0, 0)) return qRgb(255, 255, 255);
    if (c == qRgb(255, 255, 255)) return qRgb(0, 0, 0);
    return c;
}

// Tests each channel separately with both ends included. For the range E6E6E6 to FFFFFF, F0F0E6 is
// inside but F0F0E0 is not, because its blue is too low. If low exceeds high in one channel,
// nothing matches.
bool InKey(QRgb c, const VCImageColorAttr& a)
{
    return qRed(c) >= qRed(a.keyLow) && qRed(c) <= qRed(a.keyHigh) && qGreen(c) >= qGreen(a.keyLow) &&
           qGreen(c) <= qGreen(a.keyHigh) && qBlue(c) >= qBlue(a.keyLow) && qBlue(c) <= qBlue(a.keyHigh);
}

QRgb Mapped(QRgb c, const VCImageColorAttr& a)
{
    const QRgb o = c | 0xFF000000u;
    // The first match ends the search and its result is not looked up again, so black to white
    // together with white to black exchanges the two colours instead of merging them.
    for (const auto& e : a.map)
        if (e.first == o) return e.second;
    return c;
}

// The key is tested on the colour after replacement, so a pixel recoloured into the transparent
// range disappears and one recoloured out of it stays visible. Keyed pixels keep their RGB and
// lose only their alpha.
QRgb Attributed(QRgb c, const VCImageColorAttr& a)
{
    c = Mapped(c, a);
    if (a.hasKey && InKey(c, a)) return c & 0x00FFFFFFu;
    return c;
}

// QTransform computes x' = m11*x + m21*y + dx, so the off-diagonal terms change places here;
// without that, rotated images would turn the wrong way.
QTransform ToQTransform(const VMatrix& m) { return QTransform(m.m11, m.m21, m.m12, m.m22, m.dx, m.dy); }

VPt Mapped(const VMatrix& m, double x, double y)
{
    m.ConvXY(&x, &y);
    return VPt{x, y};
}

} // namespace

// A null context or one that is not a raster display counts as plain output, which gets the full
// bitmap, uncropped.
VCImageOutput VCImageGetOutput(const CDC* dc)
{
    // The device contexts here always count in device pixels.
    return dc && dc->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY ? VCIMAGEOUT_SCREEN : VCIMAGEOUT_PLAIN;
}

double VCImageReduceZoom(int bitsPixel) { return bitsPixel == 1 ? 0.25 : 0.15; }

VCImageSource VCImageChooseSource(VCImageOutput output, int bitsPixel, unsigned width, unsigned height, double zoom,
                                  BYTE mode, int hasCopy)
{
    VCImageSource s;
    if (output == VCIMAGEOUT_MAPPED) {
        s.code = 3;
        // Widened to 64 bits so the products below cannot overflow. The limit of 100000 counts
        // bits along one side: a 24-bit image reaches it at 4167 pixels.
        const unsigned long long b = bitsPixel > 0 ? static_cast<unsigned long long>(bitsPixel) : 0;
        if ((mode & VCIMAGEDRAW_REDUCE) && hasCopy && (b * width >= 100000 || b * height >= 100000)) s.copy = 1;
        return s;
    }
    // Plain output keeps the defaults of the structure, the full bitmap with code 0, whatever the
    // zoom or mode.
    if (output == VCIMAGEOUT_PLAIN) return s;
    if (zoom > 10.0) {
        s.code = 0;
    } else if (zoom >= VCImageReduceZoom(bitsPixel)) {
        s.code = 1;
    } else if (hasCopy) {
        s.copy = 1;
        // Code 3 makes DrawPart average a 1-bit copy, so thin lines fade to grey instead of
        // dropping out. At zoom 0.2 a 1-bit image takes this path, while a colour image still uses
        // its full bitmap with code 1.
        s.code = bitsPixel == 1 ? 3 : 1;
    } else {
        s.code = 2;
    }
    // Overrides the choice above: an existing copy is used even at zoom 1, and only magnification
    // beyond 10 keeps the source already chosen.
    if (mode & VCIMAGEDRAW_FAST) {
        s.code = 1;
        if (zoom <= 10.0 && hasCopy) s.copy = 1;
    }
    return s;
}

VCImageColorAttr VCImageMakeColorAttr(const VCImagePrm* prm, int bitsPixel, QRgb pal0, QRgb pal1, BYTE mode)
{
    VCImageColorAttr a;
    // Without display parameters the mode bits have no effect on the colours.
    if (!prm) return a;
    const QRgb low = Opaque(prm->alphaLow), high = Opaque(prm->alphaHigh);
    if (mode & VCIMAGEDRAW_MONO) {
        if (mode & VCIMAGEDRAW_ALPHA) {
            a.hasKey = 1;
            a.keyLow = low;
            a.keyHigh = high;
        }
        if (bitsPixel == 1) {
            a.hasMono = 1;
            a.mono[0] = qRgb(0, 0, 0);
            a.mono[1] = qRgb(255, 255, 255);
        }
        return a;
    }
    if (mode & VCIMAGEDRAW_ALPHA) {
        a.hasKey = 1;
        // The key is compared with the colours as shown, so for an inverted 1-bit image the range
        // is inverted too. Inversion reverses the order, hence the exchanged ends: E6E6E6 to
        // FFFFFF becomes 000000 to 191919.
        const bool inverted = bitsPixel == 1 && (mode & VCIMAGEDRAW_INVERT);
        a.keyLow = inverted ? Inverted(high) : low;
        a.keyHigh = inverted ? Inverted(low) : high;
    }
    if (bitsPixel == 1) {
        // By palette index, so that the bitmap and its reduced copy (whose palette is black and
        // white) show the same colours whatever the palette.
        const QRgb pal[2] = {pal0 | 0xFF000000u, pal1 | 0xFF000000u};
        const bool swapped = (prm->flags & VCIMAGEPRM_MONOINV) != 0;
        a.hasMono = 1;
        for (int i = 0; i < 2; ++i) {
            // The palette swap comes first and the inversion works on its result. With a black and
            // white palette the two cancel out: index 0 becomes white, then black again.
            a.mono[i] = swapped ? pal[1 - i] : pal[i];
            if ((mode & VCIMAGEDRAW_INVERT) && (!swapped || IsBlackOrWhite(pal[i])))
                a.mono[i] = SwapBlackWhite(a.mono[i]);
        }
        return a;
    }
    if (prm->flags & VCIMAGEPRM_CHGA) a.map.emplace_back(Opaque(prm->chgAFrom), Opaque(prm->chgATo));
    if (prm->flags & VCIMAGEPRM_CHGB) a.map.emplace_back(Opaque(prm->chgBFrom), Opaque(prm->chgBTo));
    return a;
}

QImage VCImageApplyColorAttr(const QImage& img, const VCImageColorAttr& attr)
{
    if (img.isNull() || (!attr.hasKey && attr.map.empty() && !attr.hasMono)) return img;
    // Palette images are recoloured through their colour table alone, so the cost does not grow
    // with the pixel count and the indices stay as they are.
    if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_Indexed8) {
        QImage out = img;
        QList<QRgb> table = out.colorTable();
        for (int i = 0; i < table.size(); ++i) {
            QRgb c = table[i];
            if (attr.hasMono && i < 2) c = attr.mono[i];
            table[i] = Attributed(c, attr);
        }
        out.setColorTable(table);
        return out;
    }
    // Keyed pixels need an alpha channel, which the source format may lack.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) line[x] = Attributed(line[x], attr);
    }
    return out;
}

// ---------------------------------------------------------------- drawing

namespace {

// The source pixels [*sl, *sr) x [*st, *sb) of src that can show within the device's clip box
// (widened by 5 pixels), taken outward to whole pixels; left as given when all of it can show.
void VisiblePart(CDC* dc, const VMatrix& toDevice, const QImage& src, double* sl, double* st, double* sr, double* sb)
{
    // All four corners are needed because a rotated image can have its extremes at any of them.
    const VPt corners[4] = {Mapped(toDevice, 0, 0), Mapped(toDevice, src.width(), 0),
                            Mapped(toDevice, src.width(), src.height()), Mapped(toDevice, 0, src.height())};
    double bl = corners[0].x, br = bl, bt = corners[0].y, bb = bt;
    for (const VPt& c : corners) {
        bl = std::min(bl, c.x);
        br = std::max(br, c.x);
        bt = std::min(bt, c.y);
        bb = std::max(bb, c.y);
    }
    RECT clip;
    const int clipKind = dc->GetClipBox(&clip);
    // With an empty or unknown clip box the caller's range stays as it is.
    if ((clipKind == SIMPLEREGION || clipKind == COMPLEXREGION) && clip.right > clip.left && clip.bottom > clip.top) {
        const double cl = clip.left - 5.0, ct = clip.top - 5.0, cr = clip.right + 5.0, cb = clip.bottom + 5.0;
        const bool whole = bl >= cl && br <= cr && bt >= ct && bb <= cb;
        if (!whole) {
            // The widened clip box in source pixels, taken outward to whole pixels.
            const VMatrix back = ~toDevice;
            const VPt q[4] = {Mapped(back, cl, ct), Mapped(back, cr, ct), Mapped(back, cr, cb), Mapped(back, cl, cb)};
            double ql = q[0].x, qr = ql, qt = q[0].y, qb = qt;
            for (const VPt& c : q) {
                ql = std::min(ql, c.x);
                // An image wholly outside the clip box ends with an empty range, which the caller
                // skips: with a width of 100 and a clip starting at pixel 120, left is 120 and
                // right is 100.
                qr = std::max(qr, c.x);
                qt = std::min(qt, c.y);
                qb = std::max(qb, c.y);
            }
            *sl = std::max(0.0, std::floor(ql));
            *st = std::max(0.0, std::floor(qt));
            *sr = std::min<double>(src.width(), std::ceil(qr));
            *sb = std::min<double>(src.height(), std::ceil(qb));
        }
    }
}

// Draws the part of src on dc through toDevice, recoloured by attr and, for a reduction that
// asks it, area-averaged first.
void DrawPart(CDC* dc, const QImage& src, const QRect& part, const VMatrix& toDevice, const VCImageSource& choice,
              const VCImageColorAttr& attr)
{
    // Nearest pixel for codes 0 and 1 (also the library's default for rotated images).
    const int smooth = choice.code >= 2 ? 1 : 0;
    // Stays null when neither recolouring nor averaging is needed; src is then drawn directly,
    // without a copy.
    QImage piece;
    // QTransform products apply the left factor first: a pixel of the part is moved to its place
    // in src, then to the device.
    QTransform xf = QTransform::fromTranslate(part.left(), part.top()) * ToQTransform(toDevice);
    const double kx = toDevice.GetScaleX(), ky = toDevice.GetScaleY();
    const bool prescale = choice.code == 3 && kx < 1.0 && ky < 1.0;
    if (attr.hasKey || attr.hasMono || !attr.map.empty() || prescale) {
        piece = VCImageApplyColorAttr(src.copy(part), attr);
        if (prescale) {
            // Reductions are area-averaged before the last, bilinear step.
            const int tw = std::max(1, static_cast<int>(std::ceil(part.width() * kx)));
            // Rounding up and the minimum of 1 keep the scaled image from vanishing. A part 1001
            // pixels wide at scale 0.25 becomes 251 pixels.
            const int th = std::max(1, static_cast<int>(std::ceil(part.height() * ky)));
            const QImage scaled =
                piece.convertToFormat(piece.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                    .scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Stretches the averaged pixels back to the size of the part before the old mapping,
            // so the image covers the same device area. In the example above the remaining scale
            // is about 0.997.
            xf = QTransform::fromScale(double(part.width()) / tw, double(part.height()) / th) * xf;
            piece = scaled;
        }
    }
    XFORM x;
    x.eM11 = static_cast<float>(xf.m11());
    x.eM12 = static_cast<float>(xf.m12());
    x.eM21 = static_cast<float>(xf.m21());
    x.eM22 = static_cast<float>(xf.m22());
    x.eDx = static_cast<float>(xf.dx());
    x.eDy = static_cast<float>(xf.dy());
    // World transforms need the advanced mode, so it is set first and restored last.
    const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
    XFORM oldXf;
    dc->GetWorldTransform(&oldXf);
    dc->SetWorldTransform(&x);
    if (piece.isNull())
        dc->DrawImage(0, 0, part.width(), part.height(), src, part.left(), part.top(), part.width(), part.height(),
                      smooth);
    else
        dc->DrawImage(0, 0, piece.width(), piece.height(), piece, 0, 0, piece.width(), piece.height(), smooth);
    dc->SetWorldTransform(&oldXf);
    dc->SetGraphicsMode(oldMode);
}

// The text that marks an image left undecoded, inside its frame r on the device.
void OverBudgetText(CDC* dc, const VMatrix& paperToDevice, const VRectAng& r)
{
    const VPt a = Mapped(paperToDevice, r.corner1.x, r.corner1.y);
    const VPt b = Mapped(paperToDevice, r.corner2.x, r.corner2.y);
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const double right = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    // One NaN or infinity makes the sum non-finite, so a single test covers all four. The limits
    // keep the conversions to int below within range.
    if (std::isfinite(left + top + right + bottom) && left > -1e6 && top > -1e6 && right < 1e6 && bottom < 1e6) {
        const int keep = dc->SaveDC();
        // Inside the frame, in the frame's colour, which the renderer chose for this device.
        const CRect box(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                        static_cast<int>(bottom));
        dc->IntersectClipRect(&box);
        dc->SetBkMode(TRANSPARENT);
        if (const CPen* pen = dc->GetCurrentPen()) dc->SetTextColor(pen->Log().lopnColor);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        dc->TextOut(box.left + 2, box.top + 2, kVCImageOverBudgetText);
        dc->RestoreDC(keep);
    }
}

} // namespace

void VCImage::DrawImage(CDC* dc, const VMatrix& paperToDevice, BYTE mode) const
{
    if (!dc) return;
    const VRectAng* place = Place();
    if (!place) return;
    const QImage* full = Pixels();
    // Without pixels the depth is 0 and the image block is skipped, but the frame code at the end
    // still runs.
    const int bits = full ? full->depth() : 0;
    const int saved = dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    const VCMat* mat = GetMat();
    // A copy, since MatrixUP changes the rectangle and the record must keep its own.
    VRectAng r(*place);
    if (mat) r.MatrixUP(mat->GetVGMat());

    VMatrix fullMat;
    if (full && GetPToImageMat(nullptr, &fullMat)) {
        const VCImageOutput output = VCImageGetOutput(dc);
        // Device pixels per bitmap pixel: 4000 pixels shown across 400 give 0.1, low enough for
        // the reduced copy of a colour image.
        const double zoom = (~fullMat).GetScaleX() * paperToDevice.GetScaleX();
        if (output == VCIMAGEOUT_SCREEN && zoom < VCImageReduceZoom(bits) && !m_reduced &&
            !IsFlagOk(VCIMAGE_FLAG_NOREDUCE))
            MakeReduced();
        const VCImageSource choice =
            VCImageChooseSource(output, bits, static_cast<unsigned>(full->width()),
                                static_cast<unsigned>(full->height()), zoom, mode, m_reduced ? 1 : 0);
        const QImage& src = choice.copy && m_reduced ? *m_reduced : *full;
        VMatrix toPixel;
        // Computed again for the chosen source, because the reduced copy has fewer pixels across
        // the same rectangle.
        GetPToImageMat(nullptr, &toPixel, src.width(), src.height());
        // Source pixels to device, exactly: the image fills its placing rectangle to the pixel.
        VMatrix toDevice = ~toPixel;
        toDevice *= paperToDevice;

        // Clip to the placing rectangle and to the drawing area.
        VShapeDrawPrm closed;
        closed.flags = VSHAPEDRAW_POLYGON;
        dc->BeginPath();
        // r already includes the record's matrix, so only the paper matrix is passed; the drawing
        // area below still needs both.
        VShapeDraw(&r, dc, &paperToDevice, &closed);
        dc->EndPath();
        // RGN_AND narrows the clip already in force, so a clip set by the caller still holds.
        dc->SelectClipPath(RGN_AND);
        if (m_area) {
            dc->BeginPath();
            if (mat)
                VShapeDraw(m_area.get(), dc, mat->GetVGMat(), &paperToDevice, &closed);
            else
                VShapeDraw(m_area.get(), dc, &paperToDevice, &closed);
            dc->EndPath();
            dc->SelectClipPath(RGN_AND);
        }

        // Read from the full bitmap even when the copy is drawn, as the copy's palette does not
        // carry the record's colours.
        const QRgb pal0 = full->colorCount() > 0 ? full->color(0) : qRgb(0, 0, 0);
        const QRgb pal1 = full->colorCount() > 1 ? full->color(1) : qRgb(255, 255, 255);
        VCImageColorAttr attr = VCImageMakeColorAttr(m_prm.get(), bits, pal0, pal1, mode);
        // A 1-bit source already in the colours asked for needs no recoloured copy.
        if (attr.hasMono && !attr.hasKey && src.colorCount() >= 2 && (src.color(0) | 0xFF000000u) == attr.mono[0] &&
            (src.color(1) | 0xFF000000u) == attr.mono[1])
            attr.hasMono = 0;

        // On screens only the part of the image that can be visible is drawn.
        double sl = 0, st = 0, sr = src.width(), sb = src.height();
        if (output == VCIMAGEOUT_SCREEN) VisiblePart(dc, toDevice, src, &sl, &st, &sr, &sb);
        if (sr > sl && sb > st &&
            std::isfinite(toDevice.m11 + toDevice.m12 + toDevice.m21 + toDevice.m22 + toDevice.dx + toDevice.dy)) {
            // The bounds are whole numbers already, so the casts lose nothing.
            const QRect part(static_cast<int>(sl), static_cast<int>(st), static_cast<int>(sr - sl),
                             static_cast<int>(sb - st));
            DrawPart(dc, src, part, toDevice, choice, attr);
        }
    }
    // Removes the clip before the frame is drawn, or the outer half of its line would be cut off.
    dc->RestoreDC(saved);
    // An image the budget left undecoded always shows where it lies, so it is never missed.
    const bool over = IsOverBudget() != 0;
    if ((mode & VCIMAGEDRAW_NOFRAME) && !over) return;
    // Selected again because RestoreDC brought back the caller's brush, which could fill the
    // outline over the image.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const VShape* outline = m_area ? m_area.get() : place;
    if (mat)
        VShapeDraw(outline, dc, mat->GetVGMat(), &paperToDevice, nullptr);
    else
        VShapeDraw(outline, dc, &paperToDevice, nullptr);
    if (oldBrush) dc->SelectObject(oldBrush);
    if (over) OverBudgetText(dc, paperToDevice, r);
}
