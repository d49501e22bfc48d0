#pragma once
// A scrolled client area that paints through a device context on a back-buffer image, so that
// highlights drawn in the inverting modes between two paints toggle on and off exactly as they
// would on a window. Invalidated parts are painted again by PaintCells on the next paint.

#include "CDC.h"
#include "CRect.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <memory>

class VCellArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VCellArea(QWidget* parent = nullptr);
    ~VCellArea() override;

    // The client rectangle (the viewport, in its own coordinates).
    CRect ClientRect() const;
    // Marks a part (or, for null, all) of the client area to be erased and painted again.
    void InvalidateCells(const CRect* rect = nullptr);
    // Paints what is invalid at once.
    void UpdateCells();

protected:
    // A context drawing on the window now, for the highlights drawn between paints.
    class WindowDC : public VPainterDC {
    public:
        explicit WindowDC(VCellArea* area);
        ~WindowDC() override;

    private:
        VCellArea* m_area;
    };

    // Paints the client area on dc; the clip box holds the invalid part.
    virtual void PaintCells(CDC& dc) = 0;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QImage* Image();
    QImage m_image;
    QRegion m_dirty;
};
