#pragma once
// The input grid of every intersection dialog. It keeps no data and no rules of its own: every
// cell is asked of its dialog, which reads and writes its element's rows, so the eight commands
// differ only in their dialogs. A growing grid (the list of a chained command) also tells the
// dialog about rows added, inserted and deleted, so the element's rows stay in step with it.

#include "CmdCalcBaseList.h"

class VCrossDlg;

class VCrossList : public CmdCalcBaseList {
    Q_OBJECT
public:
    // index: the grid's place among the dialog's grids.
    VCrossList(VCrossDlg* dlg, int index, QWidget* parent = nullptr);
    ~VCrossList() override;

    int Index() const { return m_Index; }
    // The grid shows count rows, without telling the dialog (its element made them).
    void ShowRows(int count);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void ChgSelect(int row, int selected) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

private:
    VCrossDlg* m_pDlg;
    int m_Index;
};
