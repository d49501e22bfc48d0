#pragma once
// What the two point choosers share: a resizable modal list of stored point records (number,
// name, X, Y, height) whose chosen rows are taken at a double click, or at OK while the OK button
// has the focus. The choosers differ only in their template, where the widths and the placement
// are kept, and how they fill the list.

#include "VCBuff.h"
#include "VCadEditList.h"
#include "VCadResizeDlgBase.h"
#include "VTypes.h"

#include <memory>

class CWnd;
class VDocMgr;
class VCadZahyoSelDlgBase;

// The choosers' window under caption: OK and Cancel at the right, the grid (control 2001) filling
// the rest, resizable.
VDlgTemplate VCadZahyoSelTemplate(const char* caption);

class VCadZahyoSelList : public VCadEditList {
    Q_OBJECT
public:
    explicit VCadZahyoSelList(VCadZahyoSelDlgBase* dlg, QWidget* parent = nullptr);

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

private:
    VCadZahyoSelDlgBase* m_pBase;
};

class VCadZahyoSelDlgBase : public VCadResizeDlgBase {
    Q_OBJECT
public:
    ~VCadZahyoSelDlgBase() override;

    // Takes the selected rows as the result.
    void TakeSelection();

    VCBuff m_Buff;
    VDocMgr* m_pMan = nullptr;
    int m_PtNo = -1; // the point number whose row gets the cursor first; -1 none
    int m_bSingle = 1;
    int m_SelNum = 0;
    std::unique_ptr<int[]> m_pSel;

protected:
    // gridKey: where the grid keeps its column widths; placement: where the window keeps its own.
    VCadZahyoSelDlgBase(UINT templateId, CWnd* parent, const char* gridKey, const char* placement);
    VCadZahyoSelDlgBase(const VDlgTemplate& t, CWnd* parent, const char* gridKey, const char* placement);

    // The chooser's own grid, made when the template's grid control is built.
    virtual VCadZahyoSelList* MakeList(QWidget* parent) = 0;

    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    VCadZahyoSelList* m_pGrid = nullptr;
    const char* m_gridKey;
    const char* m_placement;
};
