#pragma once
// The editor of the figure conditions per calculation command: one row per entry of the
// calculation command list, with the condition file assigned to each command.

#include "VCadEditList.h"
#include "VCadResizeDlgBase.h"

class CPEJknWorkDlg;
class VCadOpsList;
class VCmdCalcPrintElmJknWork;
class VGdbAttr;

class CPEJknWorkList : public VCadEditList {
public:
    explicit CPEJknWorkList(CPEJknWorkDlg* dlg, QWidget* parent = nullptr);
    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemText(int row, int column, CString& text) override;
    void UserDraw(int row, int column, CDC& dc, const CRect& rect) override;
    void LClick(int row, int column) override;
    void LDblClick(int row, int column) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override;
    int IsMove() override;

    CPEJknWorkDlg* m_pDlg;
};

class CPEJknWorkDlg : public VCadResizeDlgBase {
public:
    CPEJknWorkDlg(VCmdCalcPrintElmJknWork* list, const VCadOpsList* calcCommands, const VGdbAttr* attrs, int cmdId,
                  CWnd* parent);
    ~CPEJknWorkDlg() override;

    VCmdCalcPrintElmJknWork* m_pList;
    const VCadOpsList* m_pCmd;
    const VGdbAttr* m_pAttr;
    int m_CmdId;
    CPEJknWorkList* m_List = nullptr;

    // 1 when row is a command of the list (a heading or no row gives 0).
    int IsCommandRow(int row) const;
    // The entry of the work list for row's command; -1 when it has none.
    int EntryOfRow(int row) const;

    void ChooseFile(int row);
    void EditConditions(int row);
    void Release(int row);
    void ReleaseAll();
    void OnOpen();
    void OnSave();

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};
