#pragma once
// A palette of cells that pops up beside a rectangle or below a point (arrows, fonts, lines,
// hatches...). The caller derives from VPopupMenu, paints each item in DrawData and calls DoModal,
// which returns once an item is clicked or the popup is dismissed.

#include "CDC.h"
#include "CObject.h"
#include "CPoint.h"
#include "CRect.h"
#include "CWnd.h"
#include "VCellArea.h"
#include "VTypes.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QEventLoop;
class VPopupDlg;

class VPopupMenu {
public:
    VPopupMenu() = default;
    VPopupMenu(const VPopupMenu&) {}
    VPopupMenu& operator=(const VPopupMenu&) { return *this; }
    virtual ~VPopupMenu();

    virtual void DrawSelData(CDC& dc, const CRect& rect, int item);
    virtual void DrawDragData(CDC& dc, const CRect& rect, int item);
    virtual void DrawData(CDC& dc, const CRect& rect, int item);

    // 1 with the chosen item in *selection, 0 (selection untouched) when dismissed. mode: 1 below,
    // 2 above, 3 right, 4 left of the anchor (screen coordinates).
    int DoModal(int* selection, int columnOrder, int perLine, int cellWidth, int cellHeight, int count, BYTE mode,
                const CRect& anchor, CWnd* parent);
    int DoModal(int* selection, int columnOrder, int perLine, int cellWidth, int cellHeight, int count,
                const CPoint& point, CWnd* parent);

    // The popup while DoModal runs (null otherwise), for tests.
    VPopupDlg* GetPopup() const { return m_popup; }

private:
    VPopupDlg* m_popup = nullptr;
};

// The grid of cells inside the popup: lays out, scrolls, highlights and hit-tests the items.
class VPopupList : public VCellArea, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VPopupList)
public:
    VPopupList();
    ~VPopupList() override;

    BOOL CreateList(VPopupDlg* host, const CRect& rect, UINT id, CWnd* parent);
    void SetSel(int item);
    int GetSel() const;
    int GetRect(int item, CRect* out) const;
    void DrawSel(int item);

    // Set by the host before creation.
    void SetGrid(int count, int columns, int rows);
    int GetFirstLine() const;
    int GetLines() const;
    int GetColumns() const;
    int GetRows() const;
    bool IsBarShown() const;

    virtual void DrawData(CDC& dc, const CRect& rect, int item);
    virtual void DrawSelData(CDC& dc, const CRect& rect, int item);
    virtual void DrawDragData(CDC& dc, const CRect& rect, int item);
    virtual void LDblClick(int item);
    virtual void LClick(int item);
    virtual void RDblClick(int item);
    virtual void RClick(int item);

    int IdxToMasu(int item) const;
    int MasuToIdx(int cell) const;
    int PosToIdx(const CPoint& point) const;

protected:
    void Draw(CDC& dc, int item);
    void DrawSel(CDC& dc);
    void DrawDrug();

    void PaintCells(CDC& dc) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Record;
    std::unique_ptr<Record> m_p;
    VPopupDlg* m_host = nullptr;
    void SetFirstLine(int line);
    void Hover(const QPoint& point);
};

// The popup window that hosts the grid and runs until an item is chosen or it is dismissed.
class VPopupDlg : public QDialog, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VPopupDlg)
public:
    explicit VPopupDlg(QWidget* parent);
    ~VPopupDlg() override;

    virtual void DrawData(CDC& dc, const CRect& rect, int item);
    virtual void DrawSelData(CDC& dc, const CRect& rect, int item);
    virtual void DrawDragData(CDC& dc, const CRect& rect, int item);

    int OnInitDialog();
    void OnOK();
    void OnCancel();

    VPopupList* GetGrid() const { return m_grid; }
    bool IsEnding() const { return m_ending != 0; }

    VPopupMenu* m_owner = nullptr;
    int m_columnOrder = 0;
    BYTE m_placement = 1;
    CRect m_anchor;
    BYTE m_placement2 = 2;
    int m_count = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_cellWidth = 1, m_cellHeight = 1;
    int* m_result = nullptr;
    int m_ending = 0;
    QEventLoop* m_loop = nullptr;

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    VPopupList* m_grid = nullptr;
    void End();
};
