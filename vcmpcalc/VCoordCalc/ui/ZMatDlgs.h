#pragma once
// The dialogs of the transforms whose parameters are a one-row grid of their own: the main/sub
// transforms 座標変換(主→副) (template 6000) and 座標変換(副→主) (6001), whose origin and angle the
// user types or picks, and the two-point transform 座標変換(２点) (6002), whose origin, angle and
// scale come from its two control points.

#include "ZMat3Data.h"
#include "ZMatData.h"
#include "ZPairDlg.h"

class CmdZPrmDlg;

// The one parameter row: its cells are the dialog's parameters.
class CmdZPrmList : public CmdCalcBaseList {
    Q_OBJECT
public:
    CmdZPrmList(CmdZPrmDlg* dlg, const char* section, const char* const* titles, int count, bool editable,
                QWidget* parent = nullptr);
    void InitList(CmdZPrmDlg* dlg);

    int GetItemDrawMode(int row, int column) override { return column < m_Count ? 1 : 0; }
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override { return column < m_Count ? 3 : 1; }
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
    int IsClipboard() override { return m_Editable ? 1 : 0; }
    int IsMove() override { return 0; }

private:
    CmdZPrmDlg* m_pDlg;
    CString m_Section;
    const char* const* m_Titles;
    int m_Count;
    bool m_Editable;
};

// A pair dialog with a parameter grid (control 3000).
class CmdZPrmDlg : public CmdZPairDlg {
    Q_OBJECT
public:
    using CmdZPairDlg::CmdZPairDlg;
    CmdZPrmList* GetPrmList() const { return m_pPrm; }

    virtual CString PrmText(int column) = 0;
    // A parameter typed (text) or cleared (empty text, cleared true).
    virtual void SetPrm(int column, const CString& text, bool cleared) {}

protected:
    virtual CmdZPrmList* CreatePrmList(QWidget* parent) = 0;
    QWidget* CreateOwnControl(const VDlgItem& item, QWidget* parent) override;
    void InitOwnControls() override;

    QPointer<CmdZPrmList> m_pPrm;
};

// 座標変換(主→副) and 座標変換(副→主): the origin and angle typed, or picked while the parameter
// grid is active.
class CmdZMatDlg : public CmdZPrmDlg {
    Q_OBJECT
public:
    CmdZMatDlg(const ZPairDlgDesc& desc, std::unique_ptr<ZMatData> elm, const char* prmSection);
    ZMatData& Data() const { return static_cast<ZMatData&>(Elm()); }

    CString PrmText(int column) override;
    void SetPrm(int column, const CString& text, bool cleared) override;

protected:
    CmdZPrmList* CreatePrmList(QWidget* parent) override;
    void FillPickedRow(const VCmdCalcPick& pick) override;

private:
    const char* m_PrmSection;
    // The origin or angle changed: results turn red, the figure follows.
    void PrmChanged();
};

class CmdZMat1Dlg : public CmdZMatDlg {
    Q_OBJECT
public:
    CmdZMat1Dlg();
};

class CmdZMat2Dlg : public CmdZMatDlg {
    Q_OBJECT
public:
    CmdZMat2Dlg();
};

// The two control rows of 座標変換(２点): no rows added or removed; a second name or a pick goes
// on to the other row.
class CmdZMat3List1 : public CmdZPairList {
    Q_OBJECT
public:
    using CmdZPairList::CmdZPairList;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int FollowingRow(int row) const override { return row == 0 ? 1 : 0; }
    int MaxNames() const override { return 2; }
    int MaxRows() const override { return 2; }
};

class CmdZMat3Dlg : public CmdZPrmDlg {
    Q_OBJECT
public:
    CmdZMat3Dlg();
    ZMat3Data& Data() const { return static_cast<ZMat3Data&>(Elm()); }
    CString PrmText(int column) override;

protected:
    CmdZPrmList* CreatePrmList(QWidget* parent) override;
    CmdZPairList* CreatePairList(const ZPairGridDesc& desc, const char* section, QWidget* parent) override;
};
