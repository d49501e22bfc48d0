#pragma once
// The editor of the user's own command list: the user list on the left, the system's command list
// and calculation command list on the right as sources. Entries are copied, deleted and cleared,
// title lines renamed, and the list imported from and exported to text files. The list given is
// changed at once; the caller keeps it only when the editor returns 1.

#include "CString.h"
#include "CWnd.h"
#include "VCadDlgBase.h"
#include "VCadEditList.h"

class VCadOpsList;
class SetUserCmdDlg;

int VCadUserCmdListSet(const CString& title, const VCadOpsList* cmdList, const VCadOpsList* calcList,
                       VCadOpsList* userList, CWnd* parent);

class UserCmdList : public VCadEditList {
    Q_OBJECT
public:
    UserCmdList(SetUserCmdDlg* dlg, int kind, QWidget* parent);

    SetUserCmdDlg* m_pDlg;
    const VCadOpsList* m_pList = nullptr;
    int m_Kind; // 0 user, 1 commands, 2 calculations

    void Setup(const VCadOpsList* list);
    // Row count and maximum from the list, then a repaint.
    void Reload();

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemText(int row, int column, CString& text) override;
    int SetItemText(int row, int column, const CString& text) override;
    void LDblClick(int row, int column) override;
    // Only the dialog's buttons change the lists.
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsMove() override { return 0; }
};

class SetUserCmdDlg : public VCadDlgBase {
    Q_OBJECT
public:
    SetUserCmdDlg(const CString& title, const VCadOpsList* cmdList, const VCadOpsList* calcList, VCadOpsList* userList,
                  CWnd* parent);
    ~SetUserCmdDlg() override;

    CString m_Title;
    const VCadOpsList* m_pCmdList;
    const VCadOpsList* m_pCalcList;
    VCadOpsList* m_pUserList;
    int m_bInsert1 = 0;
    int m_bInsert2 = 0;
    UserCmdList* m_List[3] = {};

    // Copies row of source list kind (1 commands, 2 calculations) into the user list.
    void AddFromList(int kind, int row, int insert);
    void OnDelete();
    void OnClear();
    void OnImport();
    void OnExport();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};
