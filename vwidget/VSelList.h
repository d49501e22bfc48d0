#pragma once
// A grid of choice cells (line types, colours, hatches, fonts...) with a scroll bar when the
// choices do not fit, a caption strip on every cell, a selection highlight and a pressed-cell
// highlight. A derived class draws the cells and hears the clicks.

#include "CDC.h"
#include "CObject.h"
#include "CRect.h"
#include "CWnd.h"
#include "VCellArea.h"
#include "VTypes.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <memory>

class VSelList : public VCellArea, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VSelList)
public:
    VSelList();
    ~VSelList() override;

    BOOL CreateList(int columns, int rows, const CRect& rect, UINT id, CWnd* parent);
    void ListMoveWindow(const CRect& rect, int columns, int rows);
    void SetRecCnt(int count);
    int GetRecCnt() const;
    int GetWidthCnt() const;
    int GetHeightCnt() const;
    int AddRec(int n);
    int IntRec(int at, int n);
    int DelRec(int at, int n);
    void SetSel(int record);
    int GetSel() const;
    // part 1 the caption strip, 2 the cell below it, other the whole cell; 0 above the page.
    int GetRect(int record, int part, CRect* out) const;
    void DrawSel(int record);
    UINT GetDlgCtrlID() const { return m_id; }
    int GetFirstLine() const;

    virtual int IsCaption();
    virtual int GetCaptionH();
    virtual int IsVertList();
    virtual int IsSelOk(int record);
    virtual void DrawCaption(CDC& dc, const CRect& rect, int record);
    virtual void DrawData(CDC& dc, const CRect& rect, int record);
    virtual void DrawSelData(CDC& dc, const CRect& rect, int record);
    virtual void DrawDragData(CDC& dc, const CRect& rect, int record);
    virtual void LDblClick(int record);
    virtual void LClick(int record);
    virtual void RDblClick(int record);
    virtual void RClick(int record);

protected:
    int ChgRecCnt(int delta);
    int PosToIdx(const CPoint& point);
    int NextSelIdx(int delta);
    void Draw(CDC& dc, int record);
    void DrawSel(CDC& dc);
    void DrawDrug();

    void PaintCells(CDC& dc) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Record;
    std::unique_ptr<Record> m_p;
    UINT m_id = 0;

    int PerLine() const;   // cells in a line
    int PageLines() const; // lines on a page
    int Lines() const;
    QScrollBar* Bar() const;
    void Layout(bool keepFirst, int* shownChanged);
    void SetFirstLine(int line);
    void DragMove(const QPoint& point);
    void ArrowTo(int t, bool checkOk);
    bool OnPage(int record) const;
};
