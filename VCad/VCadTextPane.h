#pragma once
// The text pane: a grid of the seven numbers of the current text parameters (height, width,
// spacings, offsets, decoration size). An edited value is written to the page, told to the
// running commands and applied to the selected texts.

#include "CGdiObject.h"
#include "VCadAttrCtrl.h"
#include "VCadDlgBase.h"
#include "VEditList.h"

#include <memory>

class AttrStrDlg;
struct VStringPrm;

class AttrStrList : public VEditList {
    Q_OBJECT
public:
    explicit AttrStrList(AttrStrDlg* pane, QWidget* parent = nullptr);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemText(int row, int column, CString& text) override;
    void GetItemDblMinMax(int row, int column, double& minimum, double& maximum, int& digits, int& round) override;
    void GetItemDbl(int row, int column, double& value) override;
    int SetItemDbl(int row, int column, const double& value) override;
    // Copy and paste have no effect here.
    void SetClipboardData() override {}
    void GetClipboardData() override {}
    void GetClipboardItem(int, int, CString&) override {}
    void SetClipboardItem(int, int, const CString&) override {}

private:
    AttrStrDlg* m_pDlg;
    double* Field(VStringPrm* prm, int row) const;
};

class AttrStrDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit AttrStrDlg(CWnd* parent = nullptr);
    ~AttrStrDlg() override;

    VDocMgr* m_pMan = nullptr;
    VCadAttrBars* m_pBars = nullptr;
    AttrStrList* GetList() const { return m_list; }
    // The grid reads the values when it paints.
    void Refresh();

protected:
    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    AttrStrList* m_list = nullptr;
    int m_left = 0, m_top = 0;
};
