#pragma once
// The pictures beside the calculators' fields: the quantities each window asks for, drawn with
// the letters its labels use, scaled to the space the window gives them.

#include <QWidget>

class QPainter;

class VCalcFigure : public QWidget {
public:
    explicit VCalcFigure(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the figure inside area (the frame's inside, in pixels).
    virtual void Draw(QPainter& p, const QRectF& area) = 0;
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
