#pragma once
// The choice of what a SIMA file receives: which area calculations become parcels, and whether
// the point table is written as well.

#include "CString.h"
#include "VBuffer.h"
#include "VCadEditList.h"
#include "VCadResizeDlgBase.h"

class SIMAPutDlg;

struct VCWSIMASelElmDlgPrm {
    int IsZahyoSW = 1;  // 1: write the point table as well
    VBuffer elements;   // the area calculations offered (VSurvCompElm pointers), owned by the caller
    VBufferByte choice; // per element: 1 write, anything else do not
};

class SIMAPutList : public VCadEditList {
public:
    explicit SIMAPutList(SIMAPutDlg* dlg, QWidget* parent = nullptr);
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemText(int row, int column, CString& text) override;
    void LClick(int row, int column) override;
    void LDblClick(int row, int column) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override;
    int IsMove() override;

    SIMAPutDlg* m_pDlg;
};

class SIMAPutDlg : public VCadResizeDlgBase {
public:
    SIMAPutDlg(const CString& title, VCWSIMASelElmDlgPrm* prm, CWnd* parent);
    ~SIMAPutDlg() override;

    CString m_Title;
    VCWSIMASelElmDlgPrm* m_pPrm;
    SIMAPutList* m_List = nullptr;

    // Sets the choice of every selected row.
    void SetSelChoice(BYTE value);

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};

// Modal; 1 when closed with OK, and prm then holds the user's choice.
int VCadWriteSIMA_SelElmDlg(const CString& title, VCWSIMASelElmDlgPrm* prm, CWnd* parent);
