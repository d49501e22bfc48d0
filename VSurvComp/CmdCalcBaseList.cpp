/*
 * Serves as the base of the calculation grids, driven by a table of columns whose flags say what
 * may be typed, completed or locked. Init fills the table and lays the user's stored widths and
 * locks over it; EndBaseList stores them again. When BindRows has supplied row functions, adding,
 * inserting and deleting go to that model first and to the grid second, and then the change is
 * reported. GetItemDrawMode steers editing, colouring and locking alike. Derived grids supply the
 * cell contents by overriding the methods that are empty here.
 */
#include "CmdCalcBaseList.h"

#include "CMenu.h"
#include "VCadCalcGrp.h"
#include "VCadDlgColor.h"
#include "VCadZahyo.h"
#include "VClo.h"
#include "VCmdCalcHelper.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VInputRule.h"
#include "VMessageBox.h"
#include "VSurvCompElm.h"
#include "VSysReg.h"
#include "VWidgetColor.h"

#include <QCursor>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

const char* const kSizeEntry = "Size";
const char* const kFlagEntry = "Flag";
constexpr COLORREF kLockColour = 0x969696;

// Values are stored by position, the first column as "no1". Reordering a grid's columns therefore
// gives a stored width to a different column unless the key changes too.
CString ValueName(int column)
{
    CString name;
    name.Format("no%d", column + 1);
    return name;
}

} // namespace

COLORREF GetCCBListBrushCol(UINT kind)
{
    // The constants are COLORREFs with blue in the high byte: kind 1 is red 230, green 230, blue
    // 210, a pale yellow, and kind 2 is red 200, green 230, blue 255, a pale blue. An unknown kind
    // gives white.
    switch (kind) {
    case 1: return 0xD2E6E6;
    case 2: return 0xFFE6C8;
    case 3: return 0x969696;
    case 4: return 0xC0C0C0;
    case 5: return 0xC080FF;
    default: return 0xFFFFFF;
    }
}

// Red for 0 and white for any other flag, again with blue in the high byte.
COLORREF GetCCBListFontCol(UINT flag) { return flag == 0 ? 0x0000FF : 0xFFFFFF; }

CmdCalcBaseList::CmdCalcBaseList(QWidget* parent) : VEditList(parent) {}

CmdCalcBaseList::~CmdCalcBaseList() = default;

void CmdCalcBaseList::Init(VDocMgr* manager, VCadZahyo* points, const CString& key, int columnCount,
                           CCBaseListColPrm* columns)
{
    // Takes over the array, which must come from new[]: it is freed on return, even when the count
    // is 0 and nothing is copied. A null pointer gives a grid without columns.
    const std::unique_ptr<CCBaseListColPrm[]> owned(columns);
    std::vector<CCBaseListColPrm> table;
    if (columns && columnCount > 0) table.assign(columns, columns + columnCount);
    Init(manager, points, key, std::move(table));
}

void CmdCalcBaseList::Init(VDocMgr* manager, VCadZahyo* points, const CString& key,
                           std::vector<CCBaseListColPrm> columns)
{
    m_pMan = manager;
    m_Key = key;
    m_pColPrm = std::move(columns);
    m_ColNum = static_cast<int>(m_pColPrm.size());
    m_pZahyo = points;
    SetHeight(16);
    for (int i = 0; i < m_ColNum; ++i) {
        CCBaseListColPrm& col = m_pColPrm[static_cast<size_t>(i)];
        const CString v = ValueName(i);
        // The stored size must be exactly four bytes, as EndBaseList writes it, before the value
        // is read; anything else leaves the command's width.
        std::int32_t width = 0;
        // A negative width cannot be shown, so such a stored value leaves the command's width.
        if (VSysSizeUserReg(m_Key, kSizeEntry, v) == sizeof width &&
            VSysGetUserReg(m_Key, kSizeEntry, v, &width, sizeof width) && width >= 0)
            col.width = width;
        // Only the lock and the user-sized mark are taken from the store. The other flags describe
        // what the column holds and stay as the command's table gives them, so an old stored byte
        // cannot turn a number column into something else.
        BYTE flags = 0;
        if (VSysSizeUserReg(m_Key, kFlagEntry, v) == sizeof flags &&
            VSysGetUserReg(m_Key, kFlagEntry, v, &flags, sizeof flags))
            col.flags = static_cast<BYTE>((col.flags & ~(CCBLIST_COL_LOCK | CCBLIST_COL_SIZED)) |
                                          (flags & (CCBLIST_COL_LOCK | CCBLIST_COL_SIZED)));
        // The column has to be added before its user-sized mark can be set by index.
        AddItem(col.title, col.width, LVCFMT_CENTER);
        SetColumnUserSized(i, (col.flags & CCBLIST_COL_SIZED) ? 1 : 0);
    }
}

// Each function may be left out: without count the grid's own row count is used, without insert or
// erase the plain grid methods run, and without changed nobody is told.
void CmdCalcBaseList::BindRows(VCalcGridRows rows, std::function<void(int)> changed)
{
    m_Rows = std::move(rows);
    m_RowsChanged = std::move(changed);
}

int CmdCalcBaseList::RowCount() const { return m_Rows.count ? m_Rows.count() : GetCnt(); }

// Brings the grid up to the model's row count: with 8 rows in the model and 5 in the grid, 3 are
// added. It never takes rows away.
void CmdCalcBaseList::SyncRows()
{
    const int more = RowCount() - GetCnt();
    if (more <= 0) return;
    // Holds InitRec back from calling NewRow, since the model already has these rows. The base
    // method is called directly because this class's AddRec would insert them into the model
    // again.
    m_Syncing = true;
    VEditList::AddRec(more);
    m_Syncing = false;
}

void CmdCalcBaseList::InitRec(int row)
{
    if (!m_Syncing) NewRow(row);
}

// The ids here and in RunEditCmd must stay the same set, or a command is claimed that nothing
// carries out.
bool CmdCalcBaseList::IsEditCmd(UINT id)
{
    return id == VCMD_EDIT_COPY || id == VCMD_EDIT_CUT || id == VCMD_EDIT_PASTE;
}

int CmdCalcBaseList::RunEditCmd(UINT id)
{
    switch (id) {
    case VCMD_EDIT_COPY: Copy(); return 1;
    case VCMD_EDIT_CUT: Cut(); return 1;
    case VCMD_EDIT_PASTE: Paste(); return 1;
    default: return 0;
    }
}

// The model grows before the grid, so a row the grid sets up already has its data.
int CmdCalcBaseList::AddRec(int count)
{
    if (!m_Rows.insert) return VEditList::AddRec(count);
    // Cut to the room left, and the model gets the same number as the grid: with a maximum of 100
    // and 98 rows, a request for 5 adds 2. With no room nothing is inserted or reported.
    const int n = std::min(count, GetMax() - GetCnt());
    if (n <= 0) return 0;
    m_Rows.insert(RowCount(), n);
    const int made = VEditList::AddRec(n);
    if (m_RowsChanged) m_RowsChanged(VCALCGRID_ROWS_ADDED);
    return made;
}

int CmdCalcBaseList::InsRec(int row, int count)
{
    if (!m_Rows.insert) return VEditList::InsRec(row, count);
    // An insert at or past the end is an append and is reported as one.
    if (row >= GetCnt()) return AddRec(count);
    const int n = std::min(count, GetMax() - GetCnt());
    if (n <= 0) return 0;
    m_Rows.insert(std::max(row, 0), n);
    const int made = VEditList::InsRec(row, n);
    if (m_RowsChanged) m_RowsChanged(VCALCGRID_ROWS_INSERTED);
    return made;
}

int CmdCalcBaseList::DelRec(int row, int count)
{
    if (!m_Rows.erase) return VEditList::DelRec(row, count);
    // With keep set, the number of rows does not change: the model deals with the contents, the
    // grid only redraws the range, and 0 tells that no grid row went.
    if (m_Rows.keep) {
        m_Rows.erase(row, count);
        for (int r = row; r < row + count; ++r) ReDraw(r, -1);
        if (m_RowsChanged) m_RowsChanged(VCALCGRID_ROWS_DELETED);
        return 0;
    }
    // Otherwise model and grid lose the same range, the model first.
    m_Rows.erase(row, count);
    const int gone = VEditList::DelRec(row, count);
    if (m_RowsChanged) m_RowsChanged(VCALCGRID_ROWS_DELETED);
    return gone;
}

void CmdCalcBaseList::EndBaseList()
{
    const VSysRegBatch batch;
    for (int i = 0; i < m_ColNum; ++i) {
        CCBaseListColPrm& col = m_pColPrm[static_cast<size_t>(i)];
        const CString v = ValueName(i);
        // The widths are taken from the grid now, since the user may have dragged the columns
        // since Init.
        col.width = columnWidth(i);
        // The mark is set or cleared to match the grid. The lock flag needs no such step, because
        // TClick changes it in the table itself.
        col.flags = static_cast<BYTE>(IsColumnUserSized(i) ? (col.flags | CCBLIST_COL_SIZED)
                                                           : (col.flags & ~CCBLIST_COL_SIZED));
        // A fixed four-byte type, because Init accepts a stored width only at that size.
        const std::int32_t width = col.width;
        VSysSetUserReg(m_Key, kSizeEntry, v, &width, sizeof width);
        VSysSetUserReg(m_Key, kFlagEntry, v, &col.flags, sizeof col.flags);
    }
}

// The width a window needs to show all columns: the grid's left margin on both sides, the columns,
// the frame, a scroll bar and 4 spare pixels. A margin of 10, columns of 300, a frame of 2 and a
// bar of 16 give 20 + 300 + 20 + 4 = 344.
int CmdCalcBaseList::WidthForColumns() const
{
    int columns = 0;
    for (int i = 0; i < GetColNum(); ++i) columns += columnWidth(i);
    const int frame = frameWidth() * 2 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return 2 * geometry().left() + columns + frame + 4;
}

// Null for a column outside the table, which callers test for. The pointer leads into m_pColPrm
// and is no longer valid once Init replaces the table.
CCBaseListColPrm* CmdCalcBaseList::GetColPrm(int column) const
{
    // The table was the grid's own before it became a value: a column's flags stay writable.
    return column >= 0 && column < m_ColNum ? const_cast<CCBaseListColPrm*>(&m_pColPrm[static_cast<size_t>(column)])
                                            : nullptr;
}

int CmdCalcBaseList::IsColLock(int column) const
{
    const CCBaseListColPrm* col = GetColPrm(column);
    return col && (col->flags & CCBLIST_COL_LOCK) ? 1 : 0;
}

// Puts the name that follows from into the cell; when there is no next name the cell keeps its
// text. It goes through SetItemText, so a derived grid handles the name like typed text.
void CmdCalcBaseList::StepName(VSurvCompElm& elm, int row, int column, const CString& from)
{
    const CString next = elm.NextPtName(from, 0);
    if (!next.IsEmpty()) SetItemText(row, column, next);
}

// Makes sure a point with this number exists. A number of 0 or less, or one that already has a
// record, changes nothing.
void CmdCalcBaseList::CreatePtNo(int ptNo)
{
    if (!m_pZahyo || ptNo <= 0) return;
    const int i = m_pZahyo->PtNoToIdx(static_cast<unsigned int>(ptNo));
    if (i >= 0 && m_pZahyo->GetRec(i)) return;
    VCBlk* blk = m_pZahyo->GetZahyoBlk();
    if (!blk) return;
    std::unique_ptr<VCPartsElm> point(VCadCreateZahyo(static_cast<unsigned int>(ptNo), CString(),
                                                      m_pZahyo->GetZahyoMatNo(), nullptr, nullptr, nullptr, nullptr));
    // The block must accept the point before the coordinate table gets it. Until then the
    // unique_ptr owns it, so a refusal frees it; release ends that ownership.
    if (!point || !blk->AddData(point.get())) return;
    m_pZahyo->SetData(point.release());
}

// Answers 1 when the name may be used for ptNo. Mode 0 refuses a name that another point has, mode
// 1 asks the user, and any other mode lets it pass without a word.
int CmdCalcBaseList::IsCreatePtNo(const CString& name, int ptNo, int mode)
{
    if (!m_pZahyo) return 1;
    const int i = m_pZahyo->NameToIdx(name);
    // A point may keep its own name: only a record with a different number is a clash.
    if (i < 0 || m_pZahyo->GetPtNo(i) == static_cast<unsigned int>(ptNo)) return 1;
    CString text;
    switch (mode) {
    case 0:
        text.Format("点名( %s )はすでに存在しています。登録できません。", name.GetString());
        VMessageBox(this, text, "新点登録", MB_OK | MB_ICONERROR);
        return 0;
    case 1:
        text.Format("点名( %s )はすでに存在しています。よろしいですか。", name.GetString());
        // "No" is the default button, so a hasty Enter does not agree to a duplicate.
        if (VMessageBox(this, text, "同一点名確認", MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES) return 0;
        // Kept once per name for IsAgreedPtName; this method does not consult the list before
        // asking.
        if (!IsAgreedPtName(name)) m_Agreed.push_back(name);
        return 1;
    default: return 1;
    }
}

bool CmdCalcBaseList::IsAgreedPtName(const CString& name) const
{
    return std::find(m_Agreed.begin(), m_Agreed.end(), name) != m_Agreed.end();
}

int CmdCalcBaseList::GetBackColor(int, COLORREF* colour)
{
    if (colour) *colour = VWidgetChgColorLighte(40, VCadGetDlgBkColor());
    return 1;
}

// Mode 0 marks a cell as not in use: it cannot be edited and gets the darker background. A derived
// grid has to override this before any cell accepts input.
int CmdCalcBaseList::GetItemDrawMode(int, int) { return 0; }

int CmdCalcBaseList::GetItemEditMode(int row, int column)
{
    if (GetItemDrawMode(row, column) == 0) return 0;
    return IsColLock(column) ? 0 : 1;
}

int CmdCalcBaseList::GetItemPosMode(int, int) { return 1; }

int CmdCalcBaseList::GetItemFontColor(int, int, COLORREF*) { return 0; }

int CmdCalcBaseList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    // An unused cell is dimmed even in a locked column; the lock colour shows only on cells in
    // use. 0 means that no colour was set.
    if (GetItemDrawMode(row, column) == 0) {
        if (colour) *colour = VWidgetChgColorDarke(10, VCadGetDlgBkColor());
        return 1;
    }
    if (!IsColLock(column)) return 0;
    if (colour) *colour = kLockColour;
    return 1;
}

void CmdCalcBaseList::GetItemTextMinMax(int, int, int&) {}

int CmdCalcBaseList::IsItemTextNumber(int, int column)
{
    // Completing from the row above and the coordinate limit both act on numbers only: a column
    // that asks for either holds numbers, whether its table says so or not.
    const CCBaseListColPrm* col = GetColPrm(column);
    const BYTE numeric = CCBLIST_COL_NUMBER | CCBLIST_COL_KETAKOTEI | CCBLIST_COL_COORD | CCBLIST_COL_INTEGER;
    return col && (col->flags & numeric) ? 1 : 0;
}

int CmdCalcBaseList::IsItemTextStation(int, int column)
{
    const CCBaseListColPrm* col = GetColPrm(column);
    return col && (col->flags & CCBLIST_COL_STATION) ? 1 : 0;
}

// Tells whether the user has anything typed in the grid, stopping at the first such cell. Locked
// columns have edit mode 0 and so do not count, and neither does a cell with nothing but blanks.
int CmdCalcBaseList::HasTypedCell()
{
    for (int r = 0; r < GetCnt(); ++r) {
        for (int c = 0; c < m_ColNum; ++c) {
            const int draw = GetItemDrawMode(r, c);
            if (GetItemEditMode(r, c) != 1 || (draw != 0 && draw != 1 && draw != 5)) continue;
            CString text;
            GetItemText(r, c, text);
            text.Trim();
            if (!text.IsEmpty()) return 1;
        }
    }
    return 0;
}

namespace {

// Whether the station the text names lies within a coordinate's reach of the start: its whole
// stations and its distance beyond them each, and the two together.
bool StationWithinLimit(const CString& text, const double& interval)
{
    double n = 0.0, plus = 0.0;
    const double at = VCloKyoriL(interval, text, &n, &plus);
    // Three whole stations at an interval of 20 lie 60 from the start. Without a positive interval
    // the station number itself is measured. The parts are tested apart from their sum because a
    // huge number and a huge negative distance could cancel out.
    const double whole = interval > 0.0 ? n * interval : n;
    return std::fabs(plus) <= CCBLIST_COORD_LIMIT && std::fabs(whole) <= CCBLIST_COORD_LIMIT &&
           std::fabs(at) <= CCBLIST_COORD_LIMIT;
}

} // namespace

int CmdCalcBaseList::IsItemTextAllowed(int row, int column, const CString& text)
{
    const CCBaseListColPrm* col = GetColPrm(column);
    if (!col) return 1;
    // atof reads the leading number and gives 0 for a text without one, so an empty cell passes
    // the integer and coordinate tests.
    const double v = std::atof(text.GetString());
    CString message;
    // The first rule broken names the reason. For an integer column 3.5 is refused, as cutting it
    // gives 3, while 4.0 passes.
    if ((col->flags & CCBLIST_COL_INTEGER) && v != std::trunc(v))
        message.Format("「%s」は整数ではないため、入力できません。元の値のままです。", text.GetString());
    else if ((col->flags & CCBLIST_COL_COORD) && std::fabs(v) > CCBLIST_COORD_LIMIT)
        message.Format("「%s」は座標として大きすぎます（±10,000km まで）。元の値のままです。", text.GetString());
    else if ((col->flags & CCBLIST_COL_STATION) &&
             !StationWithinLimit(text, m_StationInterval ? m_StationInterval() : 0.0))
        message.Format("「%s」は測点として大きすぎます（起点から±10,000km まで）。元の値のままです。",
                       text.GetString());
    else
        return 1;
    ShowRefusal(row, column, message);
    return 0;
}

// Returns the typed text unchanged unless every condition holds: a row above exists, the column
// asks for completion, the cell is in use and bit 0x01 of the calculation conditions is set.
CString CmdCalcBaseList::GetKetaKoteiText(int row, int column, const CString& typed)
{
    const CCBaseListColPrm* col = GetColPrm(column);
    if (row <= 0 || !col || !(col->flags & CCBLIST_COL_KETAKOTEI) || !m_pMan) return typed;
    if (GetItemDrawMode(row, column) == 0) return typed;
    const VCmdCalcJkn* jkn = m_pMan->GetCalcJkn();
    if (!jkn || !(jkn->flags & 0x01)) return typed;
    CString above;
    // The pattern comes through the virtual GetItemText, so it is the text the derived grid shows
    // in the row above.
    GetItemText(row - 1, column, above);
    return VSurvCompCreateKetaKotei(typed, above);
}

// Stores nothing itself. A derived grid calls it before parsing, so that it works on the completed
// text.
int CmdCalcBaseList::SetItemText(int row, int column, const CString& text)
{
    CString completed = GetKetaKoteiText(row, column, text);
    // The grid and the derived grids hand over a copy of their own, which the derived grid parses
    // after this call, so the completed text replaces it there.
    if (completed != text) const_cast<CString&>(text) = completed;
    return 1;
}

void CmdCalcBaseList::GetItemText(int, int, CString&) {}

void CmdCalcBaseList::UserDraw(int, int, CDC&, const CRect&) {}

void CmdCalcBaseList::ChgItemFocus(int, int) {}

void CmdCalcBaseList::TClick(int column)
{
    CCBaseListColPrm* col = GetColPrm(column);
    // The first row stands for the column: if its cell is not in use there, the caption click does
    // not lock the column.
    if (col && GetItemDrawMode(0, column) != 0) {
        col->flags ^= CCBLIST_COL_LOCK;
        // The lock colour applies to the whole column, so all visible cells are repainted.
        // EndBaseList stores the new state.
        viewport()->update();
        return;
    }
    // SetSelect(-1, -1) would select every row; a caption click is meant to clear the selection.
    ResetSelect(-1, -1);
}

void CmdCalcBaseList::RClick(int row, int column)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // The derived grid's own items come first; the common ones are appended below them.
    RClickPupupMenu(row, column, &menu);

    bool groupA = false;
    if (const CCBaseListColPrm* col = GetColPrm(column)) {
        int id = 0;
        const char* text = nullptr;
        // The column's kind offers at most one helper: the coordinate list, the calculator or the
        // calendar.
        switch (col->kind) {
        case 'n': id = CCBLIST_ID_ZAHYOLIST, text = "座標リスト選択"; break;
        case 'o': id = CCBLIST_ID_CALC, text = "電卓"; break;
        case 'p': id = CCBLIST_ID_CALENDAR, text = "カレンダー"; break;
        default: break;
        }
        // Every common item can be turned down by RClickIsPupupMenu for this cell.
        if (id != 0 && RClickIsPupupMenu(row, column, id)) {
            if (menu.GetMenuItemCount() > 0) menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), text);
            groupA = true;
        }
    }

    // Each group is set off from the one before only when that one gave an item.
    auto appendGroup = [&](bool separate, std::initializer_list<std::pair<int, const char*>> items) {
        bool any = false;
        for (const auto& item : items) {
            if (!RClickIsPupupMenu(row, column, item.first)) continue;
            // The separator is added with the first item accepted, so a group that is turned down
            // entirely leaves no stray line.
            if (!any && separate) menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(item.first), item.second);
            any = true;
        }
        return any;
    };
    const bool groupB = appendGroup(
        groupA, {{CCBLIST_ID_CUT, "切り取り"}, {CCBLIST_ID_COPY, "コピー"}, {CCBLIST_ID_PASTE, "貼り付け"}});
    bool anyC = false;
    auto appendRowItem = [&](int id, const char* text) {
        if (!RClickIsPupupMenu(row, column, id)) return;
        if (!anyC && groupB) menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), text);
        anyC = true;
    };
    // Row items appear only where the grid permits inserting or deleting at all.
    if (IsInsert()) appendRowItem(CCBLIST_ID_INSERT, "行挿入");
    if (IsDelete()) appendRowItem(CCBLIST_ID_DELETE, "行削除");

    if (menu.GetMenuItemCount() == 0) return;
    CRect cell;
    // The cursor position serves when the cell has no rectangle; otherwise the menu opens at the
    // cell's lower left corner.
    QPoint at = QCursor::pos();
    if (GetRect(row, column, cell)) at = QPoint(cell.left, cell.bottom);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message; 0
    // means the menu was closed without a choice.
    const int id =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x(), at.y(), this);
    switch (id) {
    case 0: break;
    case CCBLIST_ID_DELETE: DeleteRec(); break;
    case CCBLIST_ID_INSERT: InsertRec(1); break;
    case CCBLIST_ID_CUT: Cut(); break;
    case CCBLIST_ID_COPY: Copy(); break;
    case CCBLIST_ID_PASTE: Paste(); break;
    // The helper ids arrive here as well, together with the derived grid's own items, so a grid
    // with such columns has to handle them in RClickPupupMenuCommand.
    default: RClickPupupMenuCommand(row, column, id); break;
    }
}

void CmdCalcBaseList::SetItemPtNo(int, int, int) {}

void CmdCalcBaseList::SetItemCalc(int, int, const double&) {}

void CmdCalcBaseList::SetItemTime(int, int, const LONGLONG&) {}

// Offers everything by default; a derived grid returns 0 for the items it does not want on a cell.
int CmdCalcBaseList::RClickIsPupupMenu(int, int, int) { return 1; }

void CmdCalcBaseList::RClickPupupMenu(int, int, CMenu*) {}

void CmdCalcBaseList::RClickPupupMenuCommand(int, int, int) {}
