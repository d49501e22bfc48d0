#pragma once
// The list of the four-point correction's point pairs, shown for checking and editing before the
// image is warped: source and target coordinates of each pair, edited in place.

#include "CString.h"
#include "VCadResizeDlgBase.h"
#include "VEditList.h"
#include "VPt.h"

#include <vector>

class CWnd;
class VDocMgr;

constexpr int XYLISTDLG_GRID = 1016;

// The pairs the list edits, in user coordinates.
struct XYListData {
    int count = 0;
    std::vector<VPt> src;
    std::vector<VPt> dst;
};

class HosXYList : public VEditList {
    Q_OBJECT
public:
    HosXYList(VDocMgr* manager, XYListData* data, QWidget* parent);

protected:
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return 1; }

private:
    double* Cell(int row, int column);

    VDocMgr* m_man;
    XYListData* m_data;
};

class XYListDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    XYListDlg(VDocMgr* manager, const CString& title, XYListData* data, CWnd* parent);
    HosXYList* GetGrid() const { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    VDocMgr* m_man;
    CString m_title;
    XYListData* m_data;
    HosXYList* m_grid = nullptr;
};

// 1 when closed with OK; the grid has edited data in place.
int RunXYListDlg(VDocMgr* manager, const CString& title, XYListData* data, CWnd* parent);
