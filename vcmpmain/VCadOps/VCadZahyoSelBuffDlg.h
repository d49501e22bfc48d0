#pragma once
// The chooser among several stored points near a click: a modal list of the candidate point
// records (number, name, X, Y, height) that gives back the rows the user chose.

#include "VCBuff.h"
#include "VCadEditList.h"
#include "VCadResizeDlgBase.h"
#include "VTypes.h"

#include <memory>

class CWnd;
class VDocMgr;
class SelZahyoBuffDlg;

class VCadZahyoSelBuffDlg {
public:
    VCadZahyoSelBuffDlg();
    VCadZahyoSelBuffDlg(const VCadZahyoSelBuffDlg&) = delete;
    VCadZahyoSelBuffDlg& operator=(const VCadZahyoSelBuffDlg&) = delete;
    virtual ~VCadZahyoSelBuffDlg();

    // 1 when confirmed with OK (also with no row chosen); 0 when there was nothing to choose
    // from or the user cancelled.
    int DoModal(VDocMgr* man, VCBuff* candidates, CWnd* parent);
    int GetSelNum() const;
    // A position in the candidates list; -1 out of range.
    int GetSelIdx(int i) const;

private:
    int m_SelNum = 0;
    std::unique_ptr<int[]> m_pSel;
};

// The grid of the chooser.
class SelZahyoBuffList : public VCadEditList {
    Q_OBJECT
public:
    explicit SelZahyoBuffList(SelZahyoBuffDlg* dlg, QWidget* parent = nullptr);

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

    SelZahyoBuffDlg* m_pDlg;
};

class SelZahyoBuffDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    explicit SelZahyoBuffDlg(CWnd* parent);
    ~SelZahyoBuffDlg() override;

    // Takes the selected rows as the result.
    void TakeSelection();

    VCBuff m_Buff;
    VDocMgr* m_pMan = nullptr;
    VCBuff* m_pSrcBuff = nullptr;
    int m_PtNo = 0;
    int m_bSingle = 1;
    int m_SelNum = 0;
    std::unique_ptr<int[]> m_pSel;
    SelZahyoBuffList* m_List = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};
