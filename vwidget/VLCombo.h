#pragma once
// The drop-down list laid over a cell of a VEditList: plain entries with texts, or entries that
// the grid's derived class paints (owner-drawn).

#include "CDC.h"
#include "CObject.h"
#include "CRect.h"
#include "CWnd.h"

#include <QComboBox>

class VEditList;

class VLCombo : public QComboBox, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VLCombo)
public:
    VLCombo(bool ownerDrawn, QWidget* parent);
    ~VLCombo() override;

    virtual void SetList(VEditList* list);
    virtual void SetCell(int row, int column);
    virtual void DrawSelEntry(int entry, CDC& dc, const CRect& rect);

    bool IsOwnerDrawn() const { return m_ownerDrawn; }
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    VEditList* GetList() const { return m_list; }
    // Paints entry into image the way the list shows it (current entry highlighted).
    void PaintEntry(QImage& image, int entry, bool current);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_ownerDrawn;
    VEditList* m_list = nullptr;
    int m_row = -1, m_column = -1;
};
