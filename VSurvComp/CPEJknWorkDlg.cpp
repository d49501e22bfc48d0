/*
 * Assigns a condition file to each calculation command and lets the user edit that file. The
 * grid's rows are the entries of m_pCmd, which is only read; the assignments live in m_pList and
 * are found through the command's id. Double clicks in the grid and the dialog's buttons end in
 * the same methods, which check the row, change m_pList or the file, and repaint. Changes go
 * straight into the caller's list, so a caller that needs the earlier state after a cancel has to
 * keep a copy.
 */
#include "CPEJknWorkDlg.h"

#include "ElmJknDlg.h"
#include "VCadOpsList.h"
#include "VCmdCalcJknDlgUtil.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VFilePath.h"
#include "VGdiPlus.h"
#include "VMessageBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int kGridId = 2001;
constexpr int kAllId = 4103;
constexpr int kReleaseId = 4105;
constexpr int kEditId = 4107;
// OnCommand tells the buttons apart by id alone, so these must stay clear of IDOK (1) and IDCANCEL
// (2).
constexpr int kOpenId = 3;
constexpr int kSaveId = 4;
// Keys the stored window placement and the remembered folders; with another name the saved ones
// are no longer found.
const char* const kEntry = "CPEJknWorkDlg";
const char* const kCaption = "計算図条件(計算ワーク別)";
const char* const kEpjFilter = "計算図条件 (*.epj)|*.epj||";
const char* const kListFilter = "計算図条件(計算ワーク別) (*.txt)|*.txt||";
const VCmdCalcJknFile kListFile{kEntry, "txt", kListFilter, false};
// A COLORREF holds blue in its high byte, so this is red 192, green 200, blue 240: a light blue.
constexpr COLORREF kHeadingBack = 0xF0C8C0;

const VDlgItem kItems[] = {
    {kAllId, VDlgKind::Button, 2, 2, 44, 14, "全解除", VDS_TABSTOP},
    {kReleaseId, VDlgKind::Button, 48, 2, 44, 14, "解除", VDS_TABSTOP},
    {kEditId, VDlgKind::Button, 94, 2, 50, 14, "条件編集", VDS_TABSTOP},
    {kGridId, VDlgKind::Custom, 2, 19, 266, 177, nullptr, VDS_TABSTOP | VDS_BORDER},
    {IDOK, VDlgKind::Button, 272, 2, 52, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 272, 19, 52, 14, "キャンセル", VDS_TABSTOP},
    {kOpenId, VDlgKind::Button, 272, 165, 52, 14, "開く", VDS_TABSTOP},
    {kSaveId, VDlgKind::Button, 272, 182, 52, 14, "保存", VDS_TABSTOP},
};
const VDlgTemplate kTemplate =
    VMakeDlgTemplate(326, 198, "計算図条件(計算ワーク別)", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);

// The format must hold exactly one %s. A missing name is put in as an empty text, since %s cannot
// take a null pointer.
CString WithName(const char* format, const CString* name)
{
    CString text;
    text.Format(format, name ? name->GetString() : "");
    return text;
}

} // namespace

// ---------------------------------------------------------------- the list

CPEJknWorkList::CPEJknWorkList(CPEJknWorkDlg* dlg, QWidget* parent) : VCadEditList(parent), m_pDlg(dlg) {}

// Mode 5 goes to the arrow cell of a command row, the same cells UserDraw paints; the two tests,
// and the one in GetItemEditMode, have to agree.
int CPEJknWorkList::GetItemDrawMode(int row, int column)
{
    if (column == 0) return 0;
    return column == 4 && m_pDlg->IsCommandRow(row) ? 5 : 1;
}

int CPEJknWorkList::GetItemEditMode(int row, int column)
{
    if (column == 0) return 0;
    return column == 4 && m_pDlg->IsCommandRow(row) ? -1 : 2;
}

int CPEJknWorkList::GetItemPosMode(int, int column)
{
    if (column == 0) return 3;
    return column == 1 || column == 4 ? 2 : 1;
}

int CPEJknWorkList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    // IsCommandRow gives 0 for a row outside the list as well as for a heading, so the range is
    // tested too; otherwise rows past the end would get the heading colour.
    if (column < 1 || column > 4 || m_pDlg->IsCommandRow(row) || row < 0 || row >= m_pDlg->m_pCmd->GetNum())
        return VCadEditList::GetItemBackColor(row, column, colour);
    *colour = kHeadingBack;
    return 1;
}

// Texts are fetched from the two lists on each call and not kept in the grid, which is why a
// repaint is enough after a change. Column 4 stays empty because UserDraw paints its arrow.
void CPEJknWorkList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const VCadOpsList* cmd = m_pDlg->m_pCmd;
    if (row < 0 || row >= cmd->GetNum()) return;
    const bool command = m_pDlg->IsCommandRow(row) != 0;
    switch (column) {
    case 0: text.Format("%d", row + 1); break;
    case 1: text = command ? "CMD" : "TITLE"; break;
    case 2:
        // A row without a name gives a null pointer and leaves the cell empty.
        if (const CString* name = cmd->CmdName(row)) text = *name;
        break;
    case 3: {
        const int entry = m_pDlg->EntryOfRow(row);
        if (entry >= 0) text = *m_pDlg->m_pList->Path(entry);
        break;
    }
    default: break;
    }
}

// Paints the button cell in three layers: the style's raised frame, a vertical grey gradient and
// the arrow.
void CPEJknWorkList::UserDraw(int row, int column, CDC& dc, const CRect& rect)
{
    if (column != 4 || !m_pDlg->IsCommandRow(row)) return;
    if (QPainter* p = dc.DirectPainter("CPEJknWorkList")) {
        // The style may change the painter's settings, so they are put back before the drawing
        // goes on through dc.
        p->save();
        QStyleOptionButton face;
        face.rect = QRect(rect.left, rect.top, rect.Width(), rect.Height());
        face.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &face, p);
        p->restore();
    }
    // One pixel is left free on each side so that the frame drawn before stays visible around the
    // gradient.
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    VGpGraphics g(&dc);
    g.FillRectangle(VGpBrush::Linear(QRectF(inner.left, inner.top, inner.Width(), inner.Height()),
                                     VGpColorToARGB(0xFAFAFA, 255), VGpColorToARGB(0xBEBEBE, 255), VGpLinearVertical),
                    inner.left, inner.top, inner.Width(), inner.Height());
    const CString arrow = "▼";
    const CSize extent = dc.GetTextExtent(arrow);
    // Saves colours, alignment and clipping; RestoreDC puts them all back, so the next cell is not
    // clipped to this one.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.IntersectClipRect(&inner);
    // Centres the arrow: in an inner width of 18, an arrow 12 wide starts 3 from the left. A wider
    // arrow gets a negative offset and is cut by the clip.
    dc.TextOut(inner.left + (inner.Width() - extent.cx) / 2, inner.top + (inner.Height() - extent.cy) / 2, arrow);
    dc.RestoreDC(saved);
}

// A single click starts no action; editing and choosing wait for the double click.
void CPEJknWorkList::LClick(int, int) {}

// Columns 1 to 3 open the conditions of the assigned file, and the arrow column chooses another
// file. The number column and heading rows do nothing.
void CPEJknWorkList::LDblClick(int row, int column)
{
    if (!m_pDlg->IsCommandRow(row)) return;
    if (column >= 1 && column <= 3)
        m_pDlg->EditConditions(row);
    else if (column == 4)
        m_pDlg->ChooseFile(row);
}

// The rows mirror the command list, which this dialog may not change, so inserting, deleting and
// moving rows are off.
int CPEJknWorkList::IsInsert() { return 0; }
int CPEJknWorkList::IsDelete() { return 0; }
int CPEJknWorkList::IsClipboard() { return 1; }
int CPEJknWorkList::IsMove() { return 0; }

// ---------------------------------------------------------------- the dialog

CPEJknWorkDlg::CPEJknWorkDlg(VCmdCalcPrintElmJknWork* list, const VCadOpsList* calcCommands, const VGdbAttr* attrs,
                             int cmdId, CWnd* parent)
    : VCadResizeDlgBase(kTemplate, parent), m_pList(list), m_pCmd(calcCommands), m_pAttr(attrs), m_CmdId(cmdId)
{}

CPEJknWorkDlg::~CPEJknWorkDlg() = default;

// Id 0 marks a heading. The range is tested first, so a row of -1, as OnCommand passes without a
// grid, never reaches Id().
int CPEJknWorkDlg::IsCommandRow(int row) const
{
    return row >= 0 && row < m_pCmd->GetNum() && m_pCmd->Id(row) != 0 ? 1 : 0;
}

// A row number and an entry number are different things: only commands that were given a file have
// an entry, so row 7 may well be entry 0. The entry is looked up afresh each time, so no kept
// index goes stale after DelCmd.
int CPEJknWorkDlg::EntryOfRow(int row) const { return IsCommandRow(row) ? m_pList->IdToIdx(m_pCmd->Id(row)) : -1; }

// The only place that sets m_List; it is null until the grid control has been created, hence the
// tests before its use.
QWidget* CPEJknWorkDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_List = new CPEJknWorkList(this, parent);
    return m_List;
}

BOOL CPEJknWorkDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    if (m_List) {
        auto* cols = new VCadEditListColPrm[5];
        const char* const titles[5] = {"№", "TYPE", "CMD", "条件ファイル", ""};
        const int widths[5] = {20, 40, 170, 200, 20};
        for (int i = 0; i < 5; ++i) {
            cols[i].title = titles[i];
            cols[i].width = widths[i];
        }
        m_List->InitVCadEditList("CPEJknWorkList2", 5, cols, 16);
        // One row at a time, since the release and edit buttons act on the current row alone.
        m_List->SetSingleSelect(1);
        const int n = m_pCmd->GetNum();
        // The grid gets exactly as many rows as the command list has entries. Row and command
        // index are thus the same number, which the other methods rely on.
        m_List->SetMaxCnt(n, n);
        // An m_CmdId of 0 asks for no preselection, and a command not in the list leaves the
        // position as it is.
        if (m_CmdId != 0) {
            const int row = m_pCmd->IdToIdx(static_cast<UINT>(m_CmdId));
            if (row >= 0) m_List->SetCurPos(row, 2);
        }
    }
    // Each control's corners are tied to corners of the window: the grid stretches with it, OK and
    // cancel keep to the top right, open and save to the bottom right. The ties are set before
    // AutoLoadPlacement, which may change the window's size.
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kGridId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    SetResize(kOpenId, VSZ_BOTTOM_RIGHT, VSZ_BOTTOM_RIGHT);
    SetResize(kSaveId, VSZ_BOTTOM_RIGHT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement(kEntry);
    return TRUE;
}

void CPEJknWorkDlg::OnDestroy()
{
    // Counterpart of InitVCadEditList, run while the grid still exists, before the base class
    // takes the window down.
    if (m_List) m_List->EndVCadEditList();
    VCadResizeDlgBase::OnDestroy();
}

// Gives the row's command a file. The list is touched only after a file has been chosen and its
// path accepted, so a cancel leaves no empty entry behind.
void CPEJknWorkDlg::ChooseFile(int row)
{
    if (!IsCommandRow(row)) return;
    CWnd self(this);
    int entry = EntryOfRow(row);
    // The search starts at the file already assigned, or else in the folder used last.
    CString start = VCmdCalcJknGetFolder(kEntry, "folder2");
    if (entry >= 0) start = *m_pList->Path(entry);
    CString path;
    if (!VCmdCalcJknChooseFile(&self, 1, start, "epj", kEpjFilter, &path)) return;
    path = VFileChgExt(path, ".epj");
    // The list file keeps one "id,path" line per command, which a comma would split.
    if (!VCmdCalcPrintElmJknWorkIsPath(path)) {
        VMessageBox(&self, "パスに「,」を含むファイルは条件ファイルに指定できません。", kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    VCmdCalcJknSetFolder(kEntry, "folder2", path);
    // A first assignment needs a new entry. Its id ties it to the command; without it EntryOfRow
    // would not find the entry again.
    if (entry < 0) {
        entry = m_pList->AddCmd();
        m_pList->GetCmdData(entry)->id = m_pCmd->Id(row);
    }
    m_pList->GetCmdData(entry)->path = path;
    if (m_List) m_List->ReDrawRec(row);
}

// Changes the contents of the assigned file, not the assignment, so neither m_pList nor the grid
// needs an update.
void CPEJknWorkDlg::EditConditions(int row)
{
    if (!IsCommandRow(row)) return;
    CWnd self(this);
    const int entry = EntryOfRow(row);
    // An entry with an empty path counts as no assignment. The index is tested first, so Path is
    // not asked for entry -1.
    if (entry < 0 || m_pList->Path(entry)->IsEmpty()) {
        VMessageBox(&self, WithName("(%s)計算図条件が設定されていません。", m_pCmd->CmdName(row)), kCaption,
                    MB_OK | MB_ICONERROR);
        return;
    }
    const CString path = *m_pList->Path(entry);
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    // A file that does not read whole is not opened, so confirming cannot overwrite it with defaults.
    if (!VCmdCalcPrintElmJknRead(&jkn, path)) {
        VMessageBox(&self, "ファイルの読み込みに失敗しました。", kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    VCmdCalcPrintElmJknDlg2Prm prm;
    prm.caption = CString("計算図条件(") + path + ")";
    prm.path = path;
    // Leaving the editor without confirming returns before the write, and the file stays as it
    // was.
    if (!VCmdCalcPrintElmJknDlg2(&prm, &jkn, m_pAttr, &self)) return;
    if (!VCmdCalcPrintElmJknWrite(&jkn, path))
        VMessageBox(&self, "ファイルの書き込みに失敗しました。", kCaption, MB_OK | MB_ICONERROR);
}

// Takes the file away from the command after a question; the file itself stays on disk.
void CPEJknWorkDlg::Release(int row)
{
    if (!IsCommandRow(row)) return;
    CWnd self(this);
    const int entry = EntryOfRow(row);
    if (entry < 0 || m_pList->Path(entry)->IsEmpty()) {
        VMessageBox(&self, WithName("(%s)計算図条件が設定されていません。", m_pCmd->CmdName(row)), kCaption,
                    MB_OK | MB_ICONERROR);
        return;
    }
    if (VMessageBox(&self, WithName("(%s)計算図条件を解除します。よろしいですか。", m_pCmd->CmdName(row)), kCaption,
                    MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    m_pList->DelCmd(entry);
    if (m_List) m_List->ReDrawRec(row);
}

// Works on the whole list, whatever row is current. Any row may lose its path, so the entire grid
// is repainted.
void CPEJknWorkDlg::ReleaseAll()
{
    CWnd self(this);
    if (VMessageBox(&self, "全条件ファイルを解除します。よろしいですか。", kCaption, MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK)
        return;
    m_pList->Clear();
    if (m_List) m_List->viewport()->update();
}

// Replaces the assignments by those of a list file. The row count comes from m_pCmd, so the grid
// needs only a repaint, which follows whatever the outcome.
void CPEJknWorkDlg::OnOpen()
{
    CWnd self(this);
    VCmdCalcJknFileRun(&self, kListFile, 1, "計算図条件(計算ワーク別)を開く",
                       [this](const CString& path) { return m_pList->Read(path); });
    if (m_List) m_List->viewport()->update();
}

// Writing leaves the list as it is, so nothing is repainted. The 0 in place of OnOpen's 1 selects
// saving.
void CPEJknWorkDlg::OnSave()
{
    CWnd self(this);
    VCmdCalcJknFileRun(&self, kListFile, 0, "計算図条件(計算ワーク別)を保存",
                       [this](const CString& path) { return m_pList->Write(path); });
}

BOOL CPEJknWorkDlg::OnCommand(UINT id)
{
    // Without a grid the row is -1, which the row methods turn away through IsCommandRow.
    const int row = m_List ? m_List->GetCurRec() : -1;
    switch (static_cast<int>(id)) {
    case kAllId: ReleaseAll(); return TRUE;
    case kReleaseId: Release(row); return TRUE;
    case kEditId: EditConditions(row); return TRUE;
    case kOpenId: OnOpen(); return TRUE;
    case kSaveId: OnSave(); return TRUE;
    default: return VCadResizeDlgBase::OnCommand(id);
    }
}

void CPEJknWorkDlg::OnOK()
{
    // Enter in another control moves on; only OK itself confirms.
    if (focusWidget() != GetDlgItem(IDOK)) {
        focusNextChild();
        return;
    }
    EndDialog(IDOK);
}

int VCmdCalcPrintElmJknWorkDlg(VCmdCalcPrintElmJknWork* list, const VCadOpsList* calcCommands, const VGdbAttr* attrs,
                               int cmdId, CWnd* parent)
{
    // Without a work list or a command list no window opens, and the result is the same 0 as after
    // a cancel. attrs is not tested here and is passed on to the condition editor.
    if (!list || !calcCommands) return 0;
    CPEJknWorkDlg dlg(list, calcCommands, attrs, cmdId, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
