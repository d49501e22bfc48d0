#pragma once
// A calculation's figure drawn once into a picture with every part unmarked, and the parts that
// carry the mark drawn over that picture at each paint: a mark moving over a figure of a hundred
// thousand points draws its two parts, not the points round them. The picture's pixels are those
// of the window's client area from its top left; the window decides when the picture no longer
// shows the figure as it is (another scale, size or figure).

#include "CRect.h"
#include "VMatrix.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <vector>

class CDC;
class VCadDraw;
class VGdbRec;
class VRect;

class VCalcFigPicture {
public:
    // Draws what it is given on a device context through a matrix, over an area of paper, set up
    // as the window draws the figure.
    using Painter = std::function<void(CDC* dc, const VMatrix& mat, const VRect& area,
                                       const std::function<void(VCadDraw*)>& what)>;

    // The figure drawn whole through mat (paper to the window's pixels) into a picture of size,
    // its marked parts as the other parts; the parts that carry the mark are noted. Over under
    // (what the window shows beneath the figure, at least size), the picture is whole and
    // drawn the way the window itself is drawn; without it, it holds the figure alone.
    void Make(VGdbRec* figure, const VMatrix& mat, const QSize& size, const Painter& paint,
              const QImage* under = nullptr);
    void Drop();
    bool IsMade() const { return m_figure != nullptr; }
    const VGdbRec* Figure() const { return m_figure; }
    const VMatrix& Mat() const { return m_mat; }
    QSize Size() const { return m_image.size(); }
    // The part of the window shown from the picture, the marked parts drawn over it.
    void Show(CDC* dc, const CRect& part, const Painter& paint) const;
    // These parts' marks changed: the noted parts follow.
    void MarksChanged(const std::vector<const VGdbRec*>& parts);

private:
    const VGdbRec* m_figure = nullptr;
    VMatrix m_mat;
    QImage m_image;
    std::vector<const VGdbRec*> m_marked;
};
