#pragma once
// The grids of the two latitude/longitude conversions. They keep no data of their own: cells are
// read from the element's rows when drawn and typed entries go straight into them. Results are
// shown on the result colour, in red while the settings changed since the conversion.

#include "CmdCalcBaseList.h"

class CmdZBLDlg;
class CmdZBLXYDlg;
class CmdZXYBLDlg;
struct ZBLXYRec;
struct ZXYBLRec;

// A column: its caption, width and base flags.
struct ZBLColDef {
    const char* title;
    int width;
    BYTE flags;
};

// BLXY変換's columns.
enum : int {
    ZBLXY_COL_NO = 0,
    ZBLXY_COL_B = 1,
    ZBLXY_COL_L = 2,
    ZBLXY_COL_NAME = 3,
    ZBLXY_COL_X = 4,
    ZBLXY_COL_Y = 5,
    ZBLXY_COL_H = 6,
    ZBLXY_COL_GAMMA = 7,
    ZBLXY_COLS = 8,
};
// XYBL変換's columns.
enum : int {
    ZXYBL_COL_NO = 0,
    ZXYBL_COL_NAME = 1,
    ZXYBL_COL_X = 2,
    ZXYBL_COL_Y = 3,
    ZXYBL_COL_B = 4,
    ZXYBL_COL_L = 5,
    ZXYBL_COL_GAMMA = 6,
    ZXYBL_COLS = 7,
};

// What both grids do alike: rows made and removed with the element's, the figure's highlight
// following the cursor, the next point name on Enter or in a new row.
class CmdZBLList : public CmdCalcBaseList {
    Q_OBJECT
public:
    CmdZBLList(CmdZBLDlg* dlg, const char* section, int columns, int nameColumn, QWidget* parent);

    void InitList();

    int GetItemDrawMode(int row, int column) override { return column > 0 && column < m_Count ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override { return column == m_NameCol ? 1 : 3; }
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override { maxLength = -1; }
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void ChgSelect(int row, int selected) override {}
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

protected:
    CmdZBLDlg* m_pDlg;
    const char* m_Section;
    int m_Count;
    int m_NameCol;

    // The typed input columns, and the result columns of a computed row.
    virtual bool IsInput(int column) const = 0;
    virtual bool IsResult(int column) const = 0;
    virtual bool IsComputed(int row) const = 0;
    virtual const ZBLColDef* Cols() const = 0;
    // Grid rows the element has no row for yet get one; row < 0 gives nothing.
    void MakeRows(int row);
    CString Coord(const double& v) const;
};

class CmdZBLXYList : public CmdZBLList {
    Q_OBJECT
public:
    CmdZBLXYList(CmdZBLXYDlg* dlg, QWidget* parent = nullptr);
    ZBLXYRec* RowAt(int row);

    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void InitCol(int row, int column) override;

protected:
    bool IsInput(int column) const override;
    bool IsResult(int column) const override;
    bool IsComputed(int row) const override;
    const ZBLColDef* Cols() const override;

private:
    CmdZBLXYDlg* Dlg() const;
    int SetName(int row, const CString& text);
};

class CmdZXYBLList : public CmdZBLList {
    Q_OBJECT
public:
    CmdZXYBLList(CmdZXYBLDlg* dlg, QWidget* parent = nullptr);
    ZXYBLRec* RowAt(int row);

    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void InitCol(int row, int column) override;

protected:
    bool IsInput(int column) const override;
    bool IsResult(int column) const override;
    bool IsComputed(int row) const override;
    const ZBLColDef* Cols() const override;

private:
    CmdZXYBLDlg* Dlg() const;
    int SetName(int row, const CString& text);
};
