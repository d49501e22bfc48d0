#pragma once
// The figures of the dimension dialogs: what each numbered length of the dialog measures, drawn
// beside the edits that take it. The whisker figure marks the two whiskers ① and ②; the straight
// and the arc figure mark the gaps ① and ④, the fixed extension length ②, the overshoots ③ and
// ⑤ and the whiskers ⑥ and ⑦.

#include "VCalcFigure.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// The picture control ids of the dialogs, by the pictures they show.
constexpr int VDIMDLG_FIGURE_LINEAR = 27001;
constexpr int VDIMDLG_FIGURE_WHISKERS = 27002;
constexpr int VDIMDLG_FIGURE_ARC = 27003;

enum class VDimFigureKind {
    Whiskers, // the dimension line and its two whiskers
    Linear,   // two measured points, their extension lines, the dimension line and both whiskers
    Arc       // a measured arc below a concentric dimension arc, extension lines and whiskers
};

class VDimFigure : public VCalcFigure {
public:
    VDimFigure(VDimFigureKind kind, QWidget* parent = nullptr);

    VDimFigureKind Kind() const { return m_kind; }

    // A mark as it stands in the widget at its present size: its text and the box it fills.
    struct Mark {
        QString text;
        QRectF box;
    };
    std::vector<Mark> Marks() const;
    // The inside of the frame, where the figure is drawn.
    QRectF Area() const;

protected:
    void Draw(QPainter& p, const QRectF& area) override;

private:
    VDimFigureKind m_kind;
};
