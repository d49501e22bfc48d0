#pragma once
// The Parts' transform dialogs: アフィン変換 (template 6008) and ヘルマート変換 (template 6009, with
// its parameter grid, the fixed-ratio check box and the residual line of the current common
// point), and the one-row parameter grid of the Helmert transform.

#include "ZAffineData.h"
#include "ZHelmertData.h"
#include "ZPairDlg.h"

enum : int {
    ZHELMERTDLG_ID_PRM = 6012,
    ZHELMERTDLG_ID_FIXRATIO = 6013,
    ZHELMERTDLG_ID_RESIDUAL = 6014,
};

class CmdZAffineDlg : public CmdZPairDlg {
    Q_OBJECT
public:
    CmdZAffineDlg();
    ZAffineData& Data() const { return static_cast<ZAffineData&>(Elm()); }
};

class CmdZHelmertDlg;

// The fitted parameters of the Helmert transform: one row, nothing typed, copy only.
class CmdZHelmertList0 : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit CmdZHelmertList0(CmdZHelmertDlg* dlg, QWidget* parent = nullptr);
    void InitList(CmdZHelmertDlg* dlg);

    int GetItemDrawMode(int row, int column) override { return 1; }
    int GetItemEditMode(int row, int column) override { return 0; }
    int GetItemPosMode(int row, int column) override { return 3; }
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override { return 0; }
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    int RClickIsPupupMenu(int row, int column, int id) override { return id == CCBLIST_ID_COPY ? 1 : 0; }
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsClipboard() override { return 0; }
    int IsMove() override { return 0; }

private:
    CmdZHelmertDlg* m_pDlg = nullptr;
};

class CmdZHelmertDlg : public CmdZPairDlg {
    Q_OBJECT
public:
    CmdZHelmertDlg();
    ZHelmertData& Data() const { return static_cast<ZHelmertData&>(Elm()); }
    CmdZHelmertList0* GetPrmList() const { return m_pPrm; }

    // The residual of common point row under a fit of the current rows, in the status line.
    void ShowPairResidual(int row);
    void OnFixRatioClicked();
    void OnPairRowFocus(int row) override { ShowPairResidual(row); }

protected:
    QWidget* CreateOwnControl(const VDlgItem& item, QWidget* parent) override;
    void InitOwnControls() override;
    BOOL OnCommand(UINT id) override;

private:
    QPointer<CmdZHelmertList0> m_pPrm;
};
