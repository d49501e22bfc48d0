#pragma once
// The one parameter row of a coordinate transform: its cells are the transform's parameters, typed
// or picked where the description lets them be, else shown on the result colour, in red while the
// fit no longer holds.

#include "CmdCalcBaseList.h"

class CmdZPairDlg;
struct ZPrmDesc;

class CmdZPrmList : public CmdCalcBaseList {
    Q_OBJECT
public:
    CmdZPrmList(CmdZPairDlg* dlg, const ZPrmDesc& desc, QWidget* parent = nullptr);
    void InitList();

    int GetItemDrawMode(int row, int column) override { return column < Count() ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override { return column < Count() ? 3 : 1; }
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int RClickIsPupupMenu(int row, int column, int id) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsClipboard() override;
    int IsMove() override { return 0; }

private:
    CmdZPairDlg* m_pDlg;
    const ZPrmDesc& m_Desc;

    int Count() const;
    bool Editable() const;
    // A typed (or, cleared, emptied) parameter into the element.
    void Set(int column, const CString& text, bool cleared);
};
