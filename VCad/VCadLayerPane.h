#pragma once
// The layer pane: one row per layer of the page with its name and whether it is shown. Moving the
// grid's cursor makes that layer the current one (and moves the selection onto it); a double
// click or the right-click menu on the second column shows or hides layers.

#include "VCadAttrCtrl.h"
#include "VCadDlgBase.h"
#include "VEditList.h"

class AttrLayerDlg;

class AttrLayerList : public VEditList {
    Q_OBJECT
public:
    explicit AttrLayerList(AttrLayerDlg* pane, QWidget* parent = nullptr);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void LDblClick(int row, int column) override;
    void RClick(int row, int column) override;
    void SetClipboardData() override {}
    void GetClipboardData() override {}
    void GetClipboardItem(int, int, CString&) override {}
    void SetClipboardItem(int, int, const CString&) override {}

private:
    AttrLayerDlg* m_pDlg;
};

class AttrLayerDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit AttrLayerDlg(CWnd* parent = nullptr);
    ~AttrLayerDlg() override;

    VDocMgr* m_pMan = nullptr;
    VCadAttrBars* m_pBars = nullptr;
    AttrLayerList* GetList() const { return m_list; }

    void ResetList();
    void ResetSel();
    // The view draws again after a visibility change, to the end even while a button is held.
    void RefreshView();

protected:
    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    AttrLayerList* m_list = nullptr;
    int m_left = 0, m_top = 0;
    void FitColumn(int paneWidth);
};
