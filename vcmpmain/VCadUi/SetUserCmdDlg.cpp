#include "SetUserCmdDlg.h"

#include "VCadOpsList.h"
#include "VCadUiApp.h"
#include "VChooser.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QCheckBox>

namespace {

constexpr int kUserId = 25011, kCmdId = 25012, kCalcId = 25013, kImportId = 25015, kExportId = 25006, kCheck1Id = 25016,
              kCheck2Id = 25017;
constexpr int kClearId = 8, kDeleteId = 3, kCopy1Id = 4, kCopy2Id = 5, kIns1Id = 7, kIns2Id = 6;

const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 379, 7, 56, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 379, 22, 56, 14, "キャンセル", VDS_TABSTOP},
    {kClearId, VDlgKind::Button, 7, 7, 50, 14, "全削除", VDS_TABSTOP},
    {kDeleteId, VDlgKind::Button, 60, 7, 50, 14, "削除", VDS_TABSTOP},
    {kUserId, VDlgKind::Custom, 7, 23, 182, 260, nullptr, VDS_TABSTOP | VDS_BORDER},
    {kCopy1Id, VDlgKind::Button, 193, 7, 35, 14, "<<", VDS_TABSTOP},
    {kCheck1Id, VDlgKind::CheckBox, 232, 10, 51, 10, "挿入モード", VDS_TABSTOP},
    {kCmdId, VDlgKind::Custom, 193, 22, 182, 122, nullptr, VDS_TABSTOP | VDS_BORDER},
    {kCopy2Id, VDlgKind::Button, 193, 146, 35, 14, "<<", VDS_TABSTOP},
    {kCheck2Id, VDlgKind::CheckBox, 232, 148, 51, 10, "挿入モード", VDS_TABSTOP},
    {kCalcId, VDlgKind::Custom, 193, 161, 182, 121, nullptr, VDS_TABSTOP | VDS_BORDER},
    {kIns1Id, VDlgKind::Button, 385, 55, 50, 14, "挿入", VDS_HIDDEN | VDS_DISABLED},
    {kIns2Id, VDlgKind::Button, 385, 147, 50, 14, "挿入", VDS_HIDDEN | VDS_DISABLED},
    {kImportId, VDlgKind::Button, 379, 251, 56, 14, "読み込み", VDS_TABSTOP},
    {kExportId, VDlgKind::Button, 379, 269, 56, 14, "保存", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(442, 290, "ユーザーコマンド設定", "MS Shell Dlg", 8, 0, kItems);

constexpr COLORREF kTitleBack = 0xF0C8C0;
const char* const kRegEntry = "SetUserCmdListdlg";
const char* const kRegName = "folder1";

CString Filter()
{
    CString f;
    f.Format("txt (*.%s)|*.%s||", "txt", "txt");
    return f;
}

// The reason the list cannot be taken: a plug-in field that is not a bare file name.
int CheckPlugIns(const VCadOpsList& list, CString* reason)
{
    for (int i = 0; i < list.GetNum(); ++i) {
        const CString* dll = list.CmdDLL(i);
        if (!dll || dll->IsEmpty()) continue;
        CString path, message;
        if (!VCadOpsGetPlugInPath(*dll, &path, &message)) {
            reason->Format("%d 行目のプラグイン \"%s\" は読み込めません。\n%s", i + 1, dll->GetString(),
                           message.GetString());
            return 0;
        }
    }
    return 1;
}

} // namespace

// ---------------------------------------------------------------- the grids

UserCmdList::UserCmdList(SetUserCmdDlg* dlg, int kind, QWidget* parent)
    : VCadEditList(parent), m_pDlg(dlg), m_Kind(kind)
{}

void UserCmdList::Setup(const VCadOpsList* list)
{
    m_pList = list;
    auto cols = std::make_unique<VCadEditListColPrm[]>(3);
    cols[0] = {"", 20};
    cols[1] = {"TYPE", 40};
    cols[2] = {"CMD", 170};
    CString key;
    key.Format("USERCMDLIST%d", m_Kind);
    InitVCadEditList(key, 3, cols.release(), 16);
    SetSingleSelect(1);
    const int n = list ? list->GetNum() : 0;
    SetMaxCnt(n, n);
}

void UserCmdList::Reload()
{
    const int n = m_pList ? m_pList->GetNum() : 0;
    SetMaxCnt(n, n);
    viewport()->update();
}

int UserCmdList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }

int UserCmdList::GetItemEditMode(int row, int column)
{
    if (column == 0) return 0;
    // Only a title line of the user list takes a new name.
    if (column == 2 && m_Kind == 0 && m_pList && row >= 0 && row < m_pList->GetNum() && m_pList->Id(row) == 0) return 1;
    return 2;
}

int UserCmdList::GetItemPosMode(int, int column) { return column == 0 ? 3 : column == 1 ? 2 : 1; }

int UserCmdList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (column != 0 && m_pList && row >= 0 && row < m_pList->GetNum() && m_pList->Id(row) == 0) {
        if (colour) *colour = kTitleBack;
        return 1;
    }
    return VCadEditList::GetItemBackColor(row, column, colour);
}

void UserCmdList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (!m_pList || row < 0 || row >= m_pList->GetNum()) return;
    switch (column) {
    case 0: text.Format("%d", row + 1); break;
    case 1: text = m_pList->Id(row) ? "CMD" : "TITLE"; break;
    default:
        if (const CString* name = m_pList->CmdName(row)) text = *name;
        break;
    }
}

int UserCmdList::SetItemText(int row, int column, const CString& text)
{
    if (GetItemEditMode(row, column) != 1 || m_Kind != 0 || !m_pDlg->m_pUserList) return 0;
    // A comma or a line end could not be written back to the list file.
    if (!VCadOpsListIsFieldText(text)) {
        CWnd wnd(this);
        VMessageBox(&wnd, "名称にカンマや改行は使用できません。", m_pDlg->m_Title, MB_OK | MB_ICONERROR);
        return 0;
    }
    VCadOpsListData* d = m_pDlg->m_pUserList->GetCmdData(row);
    if (!d) return 0;
    d->name = text;
    return 1;
}

void UserCmdList::LDblClick(int row, int)
{
    if (m_Kind == 1) m_pDlg->AddFromList(1, row, m_pDlg->m_bInsert1);
    if (m_Kind == 2) m_pDlg->AddFromList(2, row, m_pDlg->m_bInsert2);
}

// ---------------------------------------------------------------- the dialog

SetUserCmdDlg::SetUserCmdDlg(const CString& title, const VCadOpsList* cmdList, const VCadOpsList* calcList,
                             VCadOpsList* userList, CWnd* parent)
    : VCadDlgBase(kTemplate, parent), m_Title(title), m_pCmdList(cmdList), m_pCalcList(calcList), m_pUserList(userList)
{}

SetUserCmdDlg::~SetUserCmdDlg() = default;

QWidget* SetUserCmdDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const int kind = item.id == kUserId ? 0 : item.id == kCmdId ? 1 : item.id == kCalcId ? 2 : -1;
    if (kind < 0) return nullptr;
    m_List[kind] = new UserCmdList(this, kind, parent);
    return m_List[kind];
}

BOOL SetUserCmdDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    const VCadOpsList* lists[3] = {m_pUserList, m_pCmdList, m_pCalcList};
    for (int i = 0; i < 3; ++i)
        if (m_List[i]) m_List[i]->Setup(lists[i]);
    if (auto* c = dynamic_cast<QCheckBox*>(GetDlgItem(kCheck1Id))) {
        c->setChecked(m_bInsert1 != 0);
        connect(c, &QCheckBox::clicked, this, [this](bool on) { m_bInsert1 = on ? 1 : 0; });
    }
    if (auto* c = dynamic_cast<QCheckBox*>(GetDlgItem(kCheck2Id))) {
        c->setChecked(m_bInsert2 != 0);
        connect(c, &QCheckBox::clicked, this, [this](bool on) { m_bInsert2 = on ? 1 : 0; });
    }
    setWindowTitle(VToQString(m_Title));
    return TRUE;
}

void SetUserCmdDlg::OnDestroy()
{
    for (UserCmdList* l : m_List)
        if (l) l->EndVCadEditList();
    VCadDlgBase::OnDestroy();
}

void SetUserCmdDlg::AddFromList(int kind, int row, int insert)
{
    const VCadOpsList* src = kind == 1 ? m_pCmdList : kind == 2 ? m_pCalcList : nullptr;
    UserCmdList* user = m_List[0];
    if (!src || !m_pUserList || !user) return;
    const VCadOpsListData* from = src->GetCmdData(row);
    if (!from) return;
    const int cur = user->GetCurRec();
    const int idx =
        insert && cur >= 0 && cur < m_pUserList->GetNum() ? m_pUserList->IntCmd(cur) : m_pUserList->AddCmd();
    VCadOpsListData* to = idx == -1 ? nullptr : m_pUserList->GetCmdData(idx);
    if (!to) return;
    *to = *from;
    user->Reload();
    user->SetCurPos(idx);
}

void SetUserCmdDlg::OnDelete()
{
    UserCmdList* user = m_List[0];
    if (!user || !m_pUserList) return;
    const int r = user->GetCurRec();
    if (r < 0 || r >= m_pUserList->GetNum()) return;
    m_pUserList->DelCmd(r);
    user->Reload();
    const int n = m_pUserList->GetNum();
    if (n > 0) user->SetCurPos(r < n ? r : n - 1);
}

void SetUserCmdDlg::OnClear()
{
    CWnd self(this);
    if (VMessageBox(&self, "全削除します。よろしいですか？", m_Title, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    m_pUserList->Clear();
    m_List[0]->Reload();
    m_List[0]->SetCurPos(0);
}

void SetUserCmdDlg::OnImport()
{
    CString folder;
    VSysGetUserReg("VCAD", kRegEntry, kRegName, &folder);
    VFileChooserRequest req;
    CWnd self(this);
    req.parent = &self;
    req.open = 1;
    req.filter = Filter();
    req.defExt = "txt";
    req.initialFolder = folder;
    req.flags = 0x80000e;
    CString path;
    if (!VFileChooser(req, &path)) return;
    // Read aside first: a list naming a plug-in by anything but a bare file name is not taken.
    VCadOpsList read;
    read.Read(path);
    CString reason;
    if (!CheckPlugIns(read, &reason)) {
        VMessageBox(&self, reason, m_Title, MB_OK | MB_ICONERROR);
        return;
    }
    m_pUserList->Clear();
    for (int i = 0; i < read.GetNum(); ++i) {
        const int idx = m_pUserList->AddCmd();
        if (VCadOpsListData* d = idx == -1 ? nullptr : m_pUserList->GetCmdData(idx)) *d = *read.GetCmdData(i);
    }
    m_List[0]->Reload();
    m_List[0]->SetCurPos(0);
    VSysSetUserReg("VCAD", kRegEntry, kRegName, path);
}

void SetUserCmdDlg::OnExport()
{
    CString folder;
    VSysGetUserReg("VCAD", kRegEntry, kRegName, &folder);
    VFileChooserRequest req;
    CWnd self(this);
    req.parent = &self;
    req.open = 0;
    req.filter = Filter();
    req.defExt = "txt";
    req.initialFolder = folder;
    req.flags = 0x80000a;
    CString path;
    if (!VFileChooser(req, &path)) return;
    if (!m_pUserList->Write(path)) {
        VMessageBox(&self, "書き込みに失敗しました。", m_Title, MB_OK | MB_ICONERROR);
        return;
    }
    VSysSetUserReg("VCAD", kRegEntry, kRegName, path);
}

BOOL SetUserCmdDlg::OnCommand(UINT id)
{
    switch (id) {
    case kCopy1Id:
        if (m_List[1] && m_List[1]->GetCurRec() >= 0) AddFromList(1, m_List[1]->GetCurRec(), m_bInsert1);
        return TRUE;
    case kCopy2Id:
        if (m_List[2] && m_List[2]->GetCurRec() >= 0) AddFromList(2, m_List[2]->GetCurRec(), m_bInsert2);
        return TRUE;
    case kIns1Id:
        if (m_List[1] && m_List[1]->GetCurRec() >= 0) AddFromList(1, m_List[1]->GetCurRec(), 1);
        return TRUE;
    case kIns2Id:
        if (m_List[2] && m_List[2]->GetCurRec() >= 0) AddFromList(2, m_List[2]->GetCurRec(), 1);
        return TRUE;
    case kDeleteId: OnDelete(); return TRUE;
    case kClearId: OnClear(); return TRUE;
    case kImportId: OnImport(); return TRUE;
    case kExportId: OnExport(); return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

void SetUserCmdDlg::OnOK()
{
    const bool onOk = IsOkFocused();
    focusNextChild();
    if (onOk) EndDialog(IDOK);
}

int VCadUserCmdListSet(const CString& title, const VCadOpsList* cmdList, const VCadOpsList* calcList,
                       VCadOpsList* userList, CWnd* parent)
{
    VSetInstance module(VCadUiGetInstance());
    SetUserCmdDlg dlg(title, cmdList, calcList, userList, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
