#pragma once
// The one row grid of the small calculations. The grid holds no data: a model says per cell what
// it shows, whether it is typed or a result, and takes what is typed. The grid adds what all of
// them share: the row number column, the document's number texts, result backgrounds and stale
// colours, a numbered-name range typed into a name column filling a row each, and the automatic
// name of a new line from the line above.

#include "CmdCalcBaseList.h"

#include <memory>
#include <vector>

class VDocMgr;
class VSurvCompElm;

enum VMiscColKind : int {
    MISC_COL_NO = 0, // the row's label or number
    MISC_COL_NAME,
    MISC_COL_CHOICE, // picked from a list the model gives
    MISC_COL_ANGLE,
    MISC_COL_DIST,
    MISC_COL_HEIGHT,
    MISC_COL_COORD,
    MISC_COL_AREA,
};

struct VMiscCol {
    const char* title;
    int kind;
    int width;
    // A typed number is reformatted to the fixed digits when the calculation conditions ask so.
    bool fixedDigits = false;
};

// The document's texts of the kinds (the element's manager's, so grids and reports agree) and
// their reading.
struct VMiscNum {
    VDocMgr* man = nullptr;
    VSurvCompElm* elm = nullptr;
    CString Show(int kind, const double& v) const;
    double Read(int kind, const CString& text) const;
};

class VMiscListModel {
public:
    virtual ~VMiscListModel() = default;
    // The layout name the column widths are kept under.
    virtual CString Key() const = 0;
    virtual std::vector<VMiscCol> Cols() const = 0;
    // Rows held, and whether lines are added, inserted and deleted (else the count is fixed).
    virtual int Count() const = 0;
    virtual bool Growing() const { return true; }
    // A grid that only shows rows another grid enters.
    virtual bool ReadOnly() const { return false; }
    virtual void InsertRows(int at, int n) {}
    virtual void EraseRows(int at, int n) {}
    virtual CString Label(int row) const;
    // The cell's text, empty for none.
    virtual CString Text(int row, int col, const VMiscNum& num) const = 0;
    virtual bool Editable(int row, int col) const = 0;
    // A result cell (shaded), a cell that does not apply (grey), a result that is out of date.
    virtual bool IsResult(int row, int col) const { return false; }
    virtual bool IsAbsent(int row, int col) const { return false; }
    virtual bool IsStale(int row, int col) const { return false; }
    // The brush kind of the cell's background (GetCCBListBrushCol), 0 for the grid's own; by
    // default absent cells grey and results shaded.
    virtual int Shade(int row, int col) const { return IsAbsent(row, col) ? 4 : IsResult(row, col) ? 2 : 0; }
    // A column picked from a list: its entries, the row's entry, the row set to entry (the row
    // made first when missing; 0 refuses it), and the entry a pasted text stands for (-1: the
    // paste changes nothing).
    virtual int Choices(int col) const { return 0; }
    virtual CString ChoiceText(int col, int entry) const { return CString(); }
    virtual int Choice(int row, int col) const { return 0; }
    virtual int Choose(int row, int col, int entry) { return 0; }
    virtual int ChoiceOfText(int col, const CString& text) const { return -1; }
    // A typed text (the row made first when missing); 0 refuses it.
    virtual int Set(int row, int col, const CString& text, const VMiscNum& num) = 0;
    // The cell emptied.
    virtual void ClearCell(int row, int col) = 0;
    // The column the automatic name of a new line goes into, -1 for none; names of the line above.
    virtual int AutoNameCol(int row) const { return -1; }
    virtual CString NameAbove(int row) const { return CString(); }
};

class VMiscDlg;

class VMiscList : public CmdCalcBaseList {
    Q_OBJECT
public:
    VMiscList(VMiscDlg* dlg, std::unique_ptr<VMiscListModel> model, QWidget* parent = nullptr);
    ~VMiscList() override;

    VMiscListModel& Model() const { return *m_pModel; }
    void InitList();
    VMiscNum Num() const;

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return m_pModel->Growing() && !m_pModel->ReadOnly() ? 1 : 0; }
    int IsDelete() override { return m_pModel->Growing() && !m_pModel->ReadOnly() ? 1 : 0; }
    // Lines for every row the model holds (a grid that only shows them: no more either).
    void Sync();
    int IsClipboard() override { return 1; }
    int GetItemSelModeNum(int row, int column) override { return m_pModel->Choices(column); }
    int GetItemSelModeWidth0(int, int) override { return 0; }
    int GetItemSelModeWidth(int, int) override { return 0; }
    int SetItemSelIdx(int row, int column, int entry) override;
    void GetItemSelIdx(int row, int column, int& entry) override;
    void GetItemSelModeString(int row, int column, int entry, CString& text) override;
    void SetClipboardItem(int row, int column, const CString& text) override;
    int IsMove() override { return 0; }

private:
    VMiscDlg* m_pDlg;
    std::unique_ptr<VMiscListModel> m_pModel;
    std::vector<VMiscCol> m_Cols;
    // While a range fills its rows the new lines keep the names they are given.
    bool m_Filling = false;

    int Kind(int column) const;
    // A numbered-name range typed into a name column: a name each row from row on; 0 when the
    // text is not such a range.
    int FillRange(int row, int column, const CString& text);
};
