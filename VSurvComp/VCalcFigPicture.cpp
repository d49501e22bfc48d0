#include "VCalcFigPicture.h"

#include "CDC.h"
#include "VCadDraw.h"
#include "VCalcFigMarker.h"
#include "VGdbRec.h"
#include "VRect.h"

#include <QPainter>

#include <algorithm>

namespace {

// The paper a window of size shows through mat.
VRect PaperOf(const VMatrix& mat, const QSize& size)
{
    const VMatrix back = ~mat;
    double x1 = 0, y1 = 0, x2 = size.width(), y2 = size.height();
    back.ConvXY(&x1, &y1);
    back.ConvXY(&x2, &y2);
    VRect r(x1, y1, x2, y2);
    r.Sort();
    // A turned view maps the other two corners elsewhere: they count as well.
    double x3 = size.width(), y3 = 0, x4 = 0, y4 = size.height();
    back.ConvXY(&x3, &y3);
    back.ConvXY(&x4, &y4);
    VRect other(x3, y3, x4, y4);
    other.Sort();
    return r | other;
}

} // namespace

void VCalcFigPicture::Make(VGdbRec* figure, const VMatrix& mat, const QSize& size, const Painter& paint,
                           const QImage* under)
{
    m_figure = nullptr;
    m_marked.clear();
    if (!figure || size.isEmpty()) {
        m_image = QImage();
        return;
    }
    // The window's own pixels beneath take the drawing's quick ways (a picture of the figure
    // alone, with its see-through pixels, takes the slow ones); one that kept its size is drawn
    // again in its own pixels.
    const bool whole = under && under->width() >= size.width() && under->height() >= size.height();
    const QImage::Format format = whole ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (m_image.size() != size || m_image.format() != format) m_image = QImage(size, format);
    if (whole) {
        QPainter copy(&m_image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(QPoint(0, 0), *under, QRect(QPoint(0, 0), size));
    } else {
        m_image.fill(Qt::transparent);
    }
    for (VGdbRec* r : VCalcFigMarkedParts(figure)) m_marked.push_back(r);
    {
        const VCalcFigUnmarked unmarked(figure);
        VPainterDC dc(&m_image);
        paint(&dc, mat, PaperOf(mat, size), [figure](VCadDraw* d) { d->Draw(figure); });
        dc.End();
    }
    m_figure = figure;
    m_mat = mat;
}

void VCalcFigPicture::Drop()
{
    m_figure = nullptr;
    m_image = QImage();
    m_marked.clear();
}

void VCalcFigPicture::Show(CDC* dc, const CRect& part, const Painter& paint) const
{
    if (!dc || !IsMade()) return;
    CRect shown;
    if (!shown.IntersectRect(part, CRect(0, 0, m_image.width(), m_image.height()))) return;
    dc->DrawImage(shown.left, shown.top, shown.Width(), shown.Height(), m_image, shown.left, shown.top, shown.Width(),
                  shown.Height(), 0);
    if (m_marked.empty()) return;
    paint(dc, m_mat, PaperOf(m_mat, m_image.size()), [this](VCadDraw* d) {
        for (const VGdbRec* r : m_marked) d->Draw(r);
    });
}

void VCalcFigPicture::MarksChanged(const std::vector<const VGdbRec*>& parts)
{
    for (const VGdbRec* part : parts) {
        const auto at = std::find(m_marked.begin(), m_marked.end(), part);
        const bool marked = VCalcFigIsMarked(part);
        if (marked && at == m_marked.end()) m_marked.push_back(part);
        if (!marked && at != m_marked.end()) m_marked.erase(at);
    }
}
