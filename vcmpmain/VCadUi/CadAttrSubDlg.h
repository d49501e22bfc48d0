#pragma once
// The six pages of the attribute dialog, one editable grid per attribute table (layers, pens,
// colours, line styles, arrows, fonts). The grids edit the entries of the tables they are given in
// place; rows are never inserted, deleted or moved here. Values without an in-cell editor (swatch,
// line kind, arrow kind, face) are chosen with the right button and go to every selected row.

#include "VCadDlgBase.h"
#include "VCadEditList.h"

class VGdbAttr;
class CadAttrSubList;

class CadAttrSubDlg : public VCadDlgBase {
    Q_OBJECT
public:
    // id: the page's dialog id (25002 to 25007).
    CadAttrSubDlg(UINT id, CWnd* parent);
    ~CadAttrSubDlg() override;

    int m_MinNum = 1;
    VGdbAttr* m_pAttr = nullptr;

    // Row count and maximum from the table's current size; the whole grid repainted.
    virtual void ResetDataNum();
    virtual int GetDataNum() = 0;

    CadAttrSubList* GetList() const { return m_pList; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnDestroy() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void resizeEvent(QResizeEvent* event) override;

    virtual CadAttrSubList* MakeList(QWidget* parent) = 0;

    CadAttrSubList* m_pList = nullptr;
};

class CadAttrSubList : public VCadEditList {
    Q_OBJECT
public:
    using VCadEditList::VCadEditList;

    VGdbAttr* m_pAttr = nullptr;

    // Columns, stored widths and row count, once at the page's initialisation.
    void Setup(VGdbAttr* attr);
    virtual int GetDataNum() const = 0;

    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 1; }

    // Column 0 ("№") is the same in every grid.
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemText(int row, int column, CString& text) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;

    // The rows a right-click choice goes to: the selected ones, else the clicked one.
    std::vector<int> SelectedRows(int clicked) const;

protected:
    virtual const char* Key() const = 0;
    virtual std::vector<VCadEditListColPrm> Columns() const = 0;
    // 1 when the row's entry exists.
    virtual int HasRow(int row) const = 0;
    // The grey of value cells that do not apply to the row's kind.
    virtual int IsGrey(int row, int column) { return 0; }
};

// ---- the six grids

class CadALayerList : public CadAttrSubList {
    Q_OBJECT
public:
    using CadAttrSubList::CadAttrSubList;
    int GetDataNum() const override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemText(int row, int column, CString& text) override;
    int SetItemText(int row, int column, const CString& text) override;
    void RClick(int, int) override {}

protected:
    const char* Key() const override { return "図形属性(LAYER)"; }
    std::vector<VCadEditListColPrm> Columns() const override;
    int HasRow(int row) const override;
};

class CadAPenList : public CadAttrSubList {
    Q_OBJECT
public:
    using CadAttrSubList::CadAttrSubList;
    int GetDataNum() const override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemDblMinMax(int row, int column, double& minimum, double& maximum, int& digits, int& round) override;
    void GetItemDbl(int row, int column, double& value) override;
    int SetItemDbl(int row, int column, const double& value) override;
    void RClick(int, int) override {}

protected:
    const char* Key() const override { return "図形属性(PEN)"; }
    std::vector<VCadEditListColPrm> Columns() const override;
    int HasRow(int row) const override;
};

class CadAColorList : public CadAttrSubList {
    Q_OBJECT
public:
    using CadAttrSubList::CadAttrSubList;
    int GetDataNum() const override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemText(int row, int column, CString& text) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemIntMinMax(int row, int column, int& minimum, int& maximum) override;
    void GetItemInt(int row, int column, int& value) override;
    int SetItemInt(int row, int column, int value) override;
    void UserDraw(int row, int column, CDC& dc, const CRect& rect) override;
    void RClick(int row, int column) override;

protected:
    const char* Key() const override { return "図形属性(COLOR)"; }
    std::vector<VCadEditListColPrm> Columns() const override;
    int HasRow(int row) const override;
};

class CadALineList : public CadAttrSubList {
    Q_OBJECT
public:
    using CadAttrSubList::CadAttrSubList;
    int GetDataNum() const override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemText(int row, int column, CString& text) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemDblMinMax(int row, int column, double& minimum, double& maximum, int& digits, int& round) override;
    void GetItemDbl(int row, int column, double& value) override;
    int SetItemDbl(int row, int column, const double& value) override;
    void RClick(int row, int column) override;
    // The kind chooser below anchor; 1 with the chosen kind in *kind.
    int SelLineKind(int* kind, const CRect& anchor, int cellWidth);
    // Gives the rows the kind, renaming those that still carry their old kind's default name.
    void ApplyKind(const std::vector<int>& rows, int kind);

protected:
    const char* Key() const override { return "図形属性(LINE)"; }
    std::vector<VCadEditListColPrm> Columns() const override;
    int HasRow(int row) const override;
    int IsGrey(int row, int column) override;
};

class CadAArrowList : public CadAttrSubList {
    Q_OBJECT
public:
    using CadAttrSubList::CadAttrSubList;
    int GetDataNum() const override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemDblMinMax(int row, int column, double& minimum, double& maximum, int& digits, int& round) override;
    void GetItemDbl(int row, int column, double& value) override;
    int SetItemDbl(int row, int column, const double& value) override;
    void GetItemIntMinMax(int row, int column, int& minimum, int& maximum) override;
    void GetItemInt(int row, int column, int& value) override;
    int SetItemInt(int row, int column, int value) override;
    void UserDraw(int row, int column, CDC& dc, const CRect& rect) override;
    void RClick(int row, int column) override;

    // Which value columns (2 サイズ1, 3 サイズ2, 4 角度) the kind uses.
    static int IsUsed(int kind, int column);

protected:
    const char* Key() const override { return "図形属性(ARROW)"; }
    std::vector<VCadEditListColPrm> Columns() const override;
    int HasRow(int row) const override;
    int IsGrey(int row, int column) override;
};

class CadAFontList : public CadAttrSubList {
    Q_OBJECT
public:
    using CadAttrSubList::CadAttrSubList;
    int GetDataNum() const override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemText(int row, int column, CString& text) override;
    void UserDraw(int row, int column, CDC& dc, const CRect& rect) override;
    void RClick(int row, int column) override;

protected:
    const char* Key() const override { return "図形属性(FONT)"; }
    std::vector<VCadEditListColPrm> Columns() const override;
    int HasRow(int row) const override;
};

// ---- the six pages

template <typename List, UINT Id> class CadAttrPage : public CadAttrSubDlg {
public:
    explicit CadAttrPage(CWnd* parent) : CadAttrSubDlg(Id, parent) {}
    int GetDataNum() override { return m_pList ? m_pList->GetDataNum() : 0; }
    List* GetTypedList() const { return static_cast<List*>(m_pList); }

protected:
    CadAttrSubList* MakeList(QWidget* parent) override { return new List(parent); }
};

using CadALayerDlg = CadAttrPage<CadALayerList, 25002>;
using CadAPenDlg = CadAttrPage<CadAPenList, 25003>;
using CadAColorDlg = CadAttrPage<CadAColorList, 25004>;
using CadALineDlg = CadAttrPage<CadALineList, 25005>;
using CadAArrowDlg = CadAttrPage<CadAArrowList, 25006>;
using CadAFontDlg = CadAttrPage<CadAFontList, 25007>;

// The face chooser: the system's Japanese faces (no vertical "@" faces) below anchor; 1 with the
// chosen face in *face.
int SelFaceName(CString* face, const CRect& anchor, CWnd* parent);
// The faces it offers, in the system's order.
std::vector<CString> VCadAttrFaceNames();

// The largest arrow length a 16-bit value of hundredths keeps.
constexpr double CADAARROW_SIZE_MAX = 655.35;
