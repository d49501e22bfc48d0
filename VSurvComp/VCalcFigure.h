#pragma once
// The pictures beside the calculators' fields: the quantities each window asks for, drawn with
// the letters its labels use, scaled to the space the window gives them.

#include <QColor>
#include <QWidget>

class QPainter;

class VCalcFigure : public QWidget {
public:
    explicit VCalcFigure(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the figure inside area (the frame's inside, in pixels).
    virtual void Draw(QPainter& p, const QRectF& area) = 0;

    // A label (Shift-JIS) centred on at, in the labels' colour and the painter's font.
    static void Letter(QPainter& p, const QPointF& at, const char* text);
    // A line of the figure, solid in the figure's colour, or dashed or dotted in the help colour.
    static void Segment(QPainter& p, const QPointF& a, const QPointF& b, Qt::PenStyle style = Qt::SolidLine);
    // The colours of the figure's own lines, of its help lines and of its labels.
    static QColor LineColour();
    static QColor HelpColour();
};

// Centre, base line, arc from the base to its end at the central angle θ, with R, θ, g, k, h, a,
// b and L.
class ArcTriCalcFigure : public VCalcFigure {
public:
    using VCalcFigure::VCalcFigure;

protected:
    void Draw(QPainter& p, const QRectF& area) override;
};

// The triangle with A at the top, B at the right and C at the left, side a at the bottom, and the
// three heights ha, hb and hc.
class TriCalcFigure : public VCalcFigure {
public:
    using VCalcFigure::VCalcFigure;

protected:
    void Draw(QPainter& p, const QRectF& area) override;
};
