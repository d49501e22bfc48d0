#pragma once
// The window behind VCadZahyoSelDlg: the list of a point table's points and its grid.

#include "VCBuff.h"
#include "VCadEditList.h"
#include "VCadResizeDlgBase.h"

#include <memory>

class SelZahyoDlg;
class VCadZahyo;
class VDocMgr;

class SelZahyoList : public VCadEditList {
    Q_OBJECT
public:
    explicit SelZahyoList(SelZahyoDlg* dlg, QWidget* parent = nullptr);

    void GetItemText(int row, int column, CString& text) override;
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void LDblClick(int row, int column) override;
    void RClick(int row, int column) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override;
    int IsMove() override;

    SelZahyoDlg* m_pDlg;
};

class SelZahyoDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    explicit SelZahyoDlg(CWnd* parent);
    ~SelZahyoDlg() override;

    // Lists every point record of the table, in its order, skipping empty slots.
    void SetZahyo(VCadZahyo* points);
    // Takes the selected rows as the result.
    void TakeSelection();

    SelZahyoList* m_List = nullptr;
    VCBuff m_Buff;
    VDocMgr* m_pMan = nullptr;
    VCadZahyo* m_pZahyo = nullptr;
    int m_PtNo = -1;
    int m_bSingle = 1;
    int m_SelNum = 0;
    std::unique_ptr<int[]> m_pSel;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};
