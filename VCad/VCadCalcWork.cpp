/*
 * Runs the list of a document's stored calculations: a grid with one row per record, and buttons
 * and menus that edit, copy, delete, hide, reorder and zoom them. The grid keeps no copy of the
 * data; a row number is an index into the manager's VSurvCompWork, and texts are fetched through
 * RowRec when asked for. An operation changes that list or a record's flags, then sets the grid's
 * row count and cursor again where rows came or went, and invalidates the affected area of the
 * view. Row numbers go stale as soon as the list changes, so code that must follow a record across
 * a change holds its pointer instead. The columns have to be set up before the rows are filled.
 */
#include "VCadCalcWork.h"

#include "CFrameWnd.h"
#include "MainFrm.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCadCtxMenu.h"
#include "VCadData.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadEditList.h"
#include "VCadView.h"
#include "VCanvas.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

struct TypeName {
    int type;
    const char* name;
};

// The number is the record's TypeNo(). Adding 20000 gives the command that reopens the
// calculation, so 202 runs as 20202. The numbers have gaps, such as 219 and 220, and are looked up
// by search, not by position.
constexpr TypeName kTypeNames[] = {
    {201, "座標管理"},
    {202, "閉合トラバース"},
    {203, "結合トラバース"},
    {204, "開放トラバース"},
    {205, "放射トラバース"},
    {206, "放射(任意点)トラバース"},
    {207, "逆計算(単点)"},
    {208, "逆計算(連続)"},
    {209, "逆計算(任意点)"},
    {210, "座標変換(主→副)"},
    {211, "座標変換(副→主)"},
    {212, "座標変換(２点)"},
    {213, "水準計算(光波)"},
    {214, "後方交会法"},
    {215, "偏心補正計算(目標点)"},
    {216, "偏心補正計算(器械点)"},
    {217, "BLXY変換"},
    {218, "XYBL変換"},
    {221, "杭計算(直線)"},
    {222, "杭計算(円)"},
    {223, "杭計算(クロソイド)"},
    {224, "垂線計算(直線)"},
    {225, "垂線計算(円)"},
    {226, "垂線計算(クロソイド)"},
    {227, "路線座標計算"},
    {228, "オフセット"},
    {229, "縦断曲線計算"},
    {230, "要素計算(円)"},
    {231, "要素計算(クロソイド)"},
    {232, "路線IP座標計算"},
    {233, "横断成果入力"},
    {241, "交点計算(直線)"},
    {242, "交点計算(円と直線)"},
    {243, "交点計算(円と円)"},
    {244, "交点計算(Cloと直線)"},
    {245, "交点計算(Cloと円)"},
    {246, "丁張り計算１"},
    {247, "丁張り計算２"},
    {248, "丁張り計算３"},
    {251, "ヘロン法"},
    {252, "座標法面積計算"},
    {253, "断面積計算"},
    {254, "体積計算(６分法)"},
    {255, "土量計算"},
    {256, "三角形の解法"},
    {257, "座標リスト"},
    {258, "光波との通信"},
    {259, "交点計算(直線)連続"},
    {260, "交点計算(円と直線)連続"},
    {261, "交点計算(円と円)連続"},
    {262, "垂直移動点"},
    {263, "平行移動点"},
    {264, "垂線"},
    {265, "１点方向と距離"},
    {266, "等分割点"},
    {267, "斜面積"},
    {268, "斜距離"},
    {269, "アフィン変換"},
    {270, "ヘルマート変換"},
    {271, "三斜法面積計算"},
    {272, "閉合トラバース方位角"},
    {273, "結合トラバース方位角"},
    {274, "開放トラバース方位角"},
    {275, "放射トラバース方位角"},
    {276, "放射(任意点)トラバース方位角"},
    {277, "閉合トラバースコンパス"},
    {278, "結合トラバースコンパス"},
    {279, "開放トラバースコンパス"},
    {282, "閉合トラバース３次元"},
    {283, "結合トラバース３次元"},
    {284, "開放トラバース３次元"},
    {285, "放射トラバース３次元"},
    {286, "放射(任意点)トラバース３次元"},
    {287, "放射トラバースコンパス"},
    {288, "放射(任意点)トラバースコンパス"},
    {290, "三角多角計算"},
    {291, "法面面積計算"},
    {293, "座標法面積計算(R)"},
};

constexpr int kGridId = 1002;
// Part of the key the column widths are stored under; with another spelling the stored widths
// would no longer be found.
constexpr const char* kColSection = "計算ﾜｰｸ";

struct ButtonDef {
    UINT id;
    int x;
    const char* caption;
    const char* tip;
};

// LayOutButtons places the buttons in this order. The first two entries are also measured for the
// gap between buttons, so they must stand side by side in the template.
constexpr ButtonDef kButtons[] = {
    {1004, 1, "編集", "編集をします"},
    {1003, 40, "削除", "選択しているデータを削除します"},
    {1005, 79, "拡大", "表示データを拡大します"},
    {1006, 118, "図化", "図化作成をします"},
    {1009, 157, "条件", "図化条件の設定します"},
    {1010, 196, "帳票", "帳票配置をします"},
    {1011, 235, "条件", "帳票条件の設定します"},
    {1007, 274, "表示", "表示します"},
    {1008, 313, "非表示", "非表示にします"},
    {1045, 352, "HTML", "HTML転送します"},
    {1049, 391, "上へ", "ワークデータを上へ移動します"},
    {1050, 430, "下へ", "ワークデータを下へ移動します"},
    {1000, 510, "検索", "検索をします"},
};

const VDlgItem kItems[] = {
    {1004, VDlgKind::Button, 1, 0, 38, 22, "編集", VDS_TABSTOP},
    {1003, VDlgKind::Button, 40, 0, 38, 22, "削除", VDS_TABSTOP},
    {1005, VDlgKind::Button, 79, 0, 38, 22, "拡大", VDS_TABSTOP},
    {1006, VDlgKind::Button, 118, 0, 38, 22, "図化", VDS_TABSTOP},
    {1009, VDlgKind::Button, 157, 0, 38, 22, "条件", VDS_TABSTOP},
    {1010, VDlgKind::Button, 196, 0, 38, 22, "帳票", VDS_TABSTOP},
    {1011, VDlgKind::Button, 235, 0, 38, 22, "条件", VDS_TABSTOP},
    {1007, VDlgKind::Button, 274, 0, 38, 22, "表示", VDS_TABSTOP},
    {1008, VDlgKind::Button, 313, 0, 38, 22, "非表示", VDS_TABSTOP},
    {1045, VDlgKind::Button, 352, 0, 38, 22, "HTML", VDS_TABSTOP},
    {1049, VDlgKind::Button, 391, 0, 38, 22, "上へ", VDS_TABSTOP},
    {1050, VDlgKind::Button, 430, 0, 38, 22, "下へ", VDS_TABSTOP},
    {1000, VDlgKind::Button, 510, 0, 38, 22, "検索", VDS_HIDDEN | VDS_DISABLED},
    {kGridId, VDlgKind::Custom, 1, 23, 547, 287, nullptr, VDS_TABSTOP | VDS_BORDER},
};
// Resizable: the pane takes whatever size its dock gives it.
const VDlgTemplate kTemplate = VMakeDlgTemplate(555, 319, "", "MS UI Gothic", 10, VDS_RESIZABLE, kItems);

// The view of the manager, null when either is missing.
VCanvas* ViewOf(VDocMgr* man) { return man ? man->GetView() : nullptr; }

// The first rectangle is taken as it is, so the caller's unset start value never enters the union.
VRect Join(int had, const VRect& a, const VRect& b) { return had ? (a | b) : b; }

// Gives an empty list for a null grid, for no selection and for a failed read. UpCalcWork and
// DownCalcWork take front() as the topmost row and back() as the lowest, so the order must be
// ascending.
std::vector<int> SelectedRows(const VEditList* list)
{
    const int n = list ? list->GetSelectCnt() : 0;
    std::vector<int> rows(static_cast<size_t>(std::max(n, 0)));
    if (n <= 0 || !list->GetSelect(n, rows.data())) rows.clear();
    return rows;
}

// Takes rec and every record inside it out of the view's selection, so that nothing selected
// points at a record about to be deleted; 1 when the selection changed.
int DropFromSelection(VDocMgr* man, const VGdbRec* rec)
{
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (!sel || !rec) return 0;
    int dropped = 0;
    // Counting down keeps the indexes still to be visited valid when Del removes an entry.
    for (int i = sel->GetNum() - 1; i >= 0; --i) {
        VGdbRec* r = sel->Get(i);
        bool inside = r == rec;
        // Climbs from the selected record through its parents, so a line deep inside a deleted
        // calculation is found as well as the calculation itself.
        for (const VGdbTbl* p = r ? r->GetParent(-1) : nullptr; p && !inside; p = p->GetParent(-1)) inside = p == rec;
        if (!inside) continue;
        if (r) r->SetFlag(CVCadView::kSelFlag, 3);
        sel->Del(i);
        dropped = 1;
    }
    return dropped;
}

} // namespace

// For these types the shown/hidden column holds a dash and the hidden flag cannot be changed from
// the list; the preview also takes their extent by another function. A new type without a figure
// has to be added here.
int IsNoFigureCalcType(int type)
{
    switch (type) {
    case 201:
    case 213:
    case 215:
    case 216:
    case 230:
    case 231:
    case 251:
    case 253:
    case 254:
    case 255:
    case 256: return 1;
    default: return 0;
    }
}

// Formats in the machine's local time zone, with a two-digit year. Zero is a valid time here and
// not an empty one: in Japan's zone it reads 70/01/01 09:00. A failed conversion gives an empty
// text.
CString FormatCalcTime(const std::int64_t& seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return CString();
    char buf[128];
    if (std::strftime(buf, sizeof buf, "%y/%m/%d %H:%M", &local) == 0) return CString();
    return CString(buf);
}

CString VCadCalcTypeName(int type)
{
    for (const TypeName& t : kTypeNames)
        if (t.type == type) return t.name;
    return CString();
}

// ---------------------------------------------------------------- the grid

CalcList::CalcList(CalcListDlg* dlg, QWidget* parent) : VEditList(parent), m_pDlg(dlg)
{
    const char* const titles[7] = {"番号", "計算", "名称", "作成日", "更新日", "表示", "計算図条件(計算ワーク別)"};
    const int widths[7] = {50, 80, 100, 80, 80, 50, 450};
    for (int i = 0; i < 7; ++i) m_cols[i] = {titles[i], widths[i]};
}

// Needs the dialog's manager to be set already, since the manager and its frame are looked up
// once, here.
void CalcList::InitColumns()
{
    m_pMan = m_pDlg ? m_pDlg->GetDocMgr() : nullptr;
    m_pFrame = nullptr;
    if (m_pMan) m_pFrame = dynamic_cast<CFrameWnd*>(m_pMan->GetFrameWnd());
    for (int i = 0; i < 7; ++i) {
        std::int32_t stored = m_cols[i].width;
        const CString name = VCadEditListValueName(i);
        // A stored width counts when it has exactly the size of a 32-bit integer and is not
        // negative; otherwise the default from the constructor stays.
        if (VSysSizeUserReg(kColSection, VCADEDITLIST_ENTRY, name) == sizeof stored &&
            VSysGetUserReg(kColSection, VCADEDITLIST_ENTRY, name, &stored, sizeof stored) && stored >= 0)
            m_cols[i].width = stored;
        AddItem(m_cols[i].title, m_cols[i].width, LVCFMT_CENTER);
    }
    SetHeight(16);
    SetMaxCnt(0, 0);
}

// Measures the title and every row's text, so it is called again whenever the row count is set
// after records came or went.
void CalcList::FitNames()
{
    // The type and the name are what a surveyor reads a row by: never cut, never narrowed here.
    const QFontMetrics fm(font());
    const int pad = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    for (int c = 1; c <= 2; ++c) {
        int need = horizontalHeader()->fontMetrics().horizontalAdvance(VToQString(m_cols[c].title));
        CString text;
        for (int row = 0; row < GetCnt(); ++row) {
            text.Empty();
            GetItemText(row, c, text);
            need = std::max(need, fm.horizontalAdvance(VToQString(text)));
        }
        // Columns are widened but not narrowed. With a widest text of 120 and a pad of 14, a
        // column of 100 grows to 134 and one of 150 stays.
        if (columnWidth(c) < need + pad) setColumnWidth(c, need + pad);
    }
}

// Stores the widths as they stand on screen, including what FitNames added, so the next session
// starts from the widened columns.
void CalcList::SaveColumns()
{
    for (int i = 0; i < 7; ++i) {
        const std::int32_t width = columnWidth(i);
        m_cols[i].width = width;
        VSysSetUserReg(kColSection, VCADEDITLIST_ENTRY, VCadEditListValueName(i), &width, sizeof width);
    }
}

int CalcList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }
int CalcList::GetItemEditMode(int, int column) { return column == 0 ? 0 : 2; }

int CalcList::GetItemPosMode(int, int column)
{
    switch (column) {
    case 0:
    case 3:
    case 4: return 3;
    case 5: return 2;
    default: return 1;
    }
}

int CalcList::GetItemFontColor(int, int, COLORREF*) { return 0; }
int CalcList::GetItemBackColor(int, int, COLORREF*) { return 0; }

void CalcList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    // Column 0 is answered above without a record; the other columns stay empty when the row has
    // none.
    VSurvCompWork* work = m_pDlg ? m_pDlg->Work() : nullptr;
    const VGdbRec* rec = m_pDlg ? m_pDlg->RowRec(row) : nullptr;
    if (!work || !rec) return;
    const int type = rec->TypeNo();
    switch (column) {
    case 1: text = VCadCalcTypeName(type); break;
    case 2: text = work->GetName(row); break;
    case 3:
    case 4: {
        const std::int64_t* t = column == 3 ? work->GetTimeC(row) : work->GetTimeU(row);
        text = FormatCalcTime(t ? *t : 0);
        break;
    }
    // The dash is decided first, so a hidden flag on a type without a figure does not show.
    case 5: text = IsNoFigureCalcType(type) ? "－" : rec->IsFlagOk(kCalcWorkHidden) ? "×" : "○"; break;
    case 6:
        if (m_pDlg->conditionPath) text = m_pDlg->conditionPath(static_cast<UINT>(type + 20000));
        break;
    default: break;
    }
}

void CalcList::ChgItemFocus(int row, int)
{
    // Moving within the same row changes nothing, which spares two repaints of the view. TClick
    // also relies on this early return.
    if (!m_pDlg || row == m_focusRow) return;
    VCanvas* view = ViewOf(m_pDlg->GetDocMgr());
    // The highlight flag depends on the paper: any colour but black (0) takes kCalcWorkHiPaper,
    // while black paper or a missing view takes kCalcWorkHiBlack.
    const DWORD flag = view && view->GetPaperCol() != 0 ? kCalcWorkHiPaper : kCalcWorkHiBlack;
    VDocMgr* man = m_pDlg->GetDocMgr();
    auto repaint = [&](VGdbRec* rec) {
        VRect r;
        if (man && m_pDlg->RecRect(rec, &r)) man->InvalidateEdit(r);
    };
    if (VGdbRec* old = m_pDlg->RowRec(m_focusRow)) {
        // Both flags are cleared, because the paper colour may have changed since this record was
        // highlighted.
        old->SetFlag(kCalcWorkHiBlack | kCalcWorkHiPaper, 3);
        repaint(old);
    }
    m_focusRow = row;
    if (VGdbRec* rec = m_pDlg->RowRec(row)) {
        rec->SetFlag(flag, 1);
        repaint(rec);
    }
    m_pDlg->RepaintPreview();
}

void CalcList::TClick(int column)
{
    if (column == 0) {
        SetSelect(-1, -1);
        return;
    }
    VSurvCompWork* work = m_pDlg ? m_pDlg->Work() : nullptr;
    if (!work || column > 4) return;
    static constexpr BYTE kKeys[5] = {0, VSURVCOMPWORK_SORT_TYPE, VSURVCOMPWORK_SORT_NAME, VSURVCOMPWORK_SORT_TIMEC,
                                      VSURVCOMPWORK_SORT_TIMEU};
    const BYTE key = kKeys[column];
    // The record is remembered by pointer, because its row number means nothing once the list is
    // sorted.
    const VGdbRec* focused = m_pDlg->RowRec(GetCurRec());
    // The direction turns on the list's current mode and not on the column clicked. From an
    // ascending sort by name, a click on the type column sorts by type descending, and the next
    // click on any sortable column sorts ascending.
    work->Sort(work->GetSortMode() >= VSURVCOMPWORK_SORT_DESC ? key : static_cast<BYTE>(key + VSURVCOMPWORK_SORT_DESC));
    const int row = focused ? work->RecToIdx(focused) : -1;
    if (row >= 0) {
        // The highlight stays on the same record, which now stands on another row.
        m_focusRow = row;
        // m_focusRow already names this row, so ChgItemFocus returns at once for it. Otherwise it
        // would clear the highlight of whichever record now stands on the old row.
        SetCurPos(row, column);
    }
    viewport()->update();
}

// Column 5 flips the hidden flag, column 6 opens the conditions of the row's type, and a double
// click elsewhere reopens the calculation at the cursor row.
void CalcList::LDblClick(int row, int column)
{
    VGdbRec* rec = m_pDlg ? m_pDlg->RowRec(row) : nullptr;
    if (column == 5) {
        if (!rec || IsNoFigureCalcType(rec->TypeNo())) return;
        // Mode 3 clears the flag and mode 1 sets it.
        rec->SetFlag(kCalcWorkHidden, rec->IsFlagOk(kCalcWorkHidden) ? 3 : 1);
        VRect r;
        if (m_pDlg->GetDocMgr() && m_pDlg->RecRect(rec, &r)) m_pDlg->GetDocMgr()->InvalidateEdit(r);
        ReDraw(row, 5);
        return;
    }
    if (column == 6) {
        if (!rec) return;
        if (m_pDlg->onCondition) m_pDlg->onCondition(static_cast<UINT>(rec->TypeNo() + 20000));
        viewport()->update();
        return;
    }
    if (m_pDlg) m_pDlg->EditCalcWork();
}

void CalcList::RClick(int row, int column)
{
    if (!m_pDlg) return;
    CRect cell;
    // The menu opens at the lower left corner of the cell. Without a cell rectangle, a rectangle
    // of no size at the grid's top left corner in screen coordinates takes its place.
    if (!GetRect(row, column, cell)) {
        const QPoint p = viewport()->mapToGlobal(QPoint(0, 0));
        cell = CRect(p.x(), p.y(), p.x(), p.y());
    }
    VCadPopup menu;
    if (column == 5) {
        // These ids hold for this menu alone: 1006 shows and 1007 hides. OnCommand takes 1006 for
        // CreateCalcZumen and 1007 for showing, so the result must not be passed on to it.
        menu = {{1006, "表示", {}}, {1007, "非表示", {}}};
        const UINT id = VCadTrackPopupMenu(menu, CPoint(cell.left, cell.bottom), this);
        if (id == 1006 || id == 1007) m_pDlg->ToggleShown(id == 1006 ? 1 : 0);
        return;
    }
    menu = {{1, "編集", {}}, {2, "削除", {}}, {3, "複写", {}}, {4, "図化作成", {}}, {5, "帳票配置", {}}};
    switch (VCadTrackPopupMenu(menu, CPoint(cell.left, cell.bottom), this)) {
    case 1: m_pDlg->EditCalcWork(); break;
    case 2: m_pDlg->DeleteCalcWork(); break;
    case 3: m_pDlg->CopyCalcWork(); break;
    case 4: m_pDlg->CreateCalcZumen(); break;
    case 5: m_pDlg->CreateCalcPrintList(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- the pane

CalcListDlg::CalcListDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent) {}

CalcListDlg::~CalcListDlg() = default;

QWidget* CalcListDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_List = new CalcList(this, parent);
    return m_List;
}

BOOL CalcListDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    // The template's size is what the pane opens with, not a lower bound for the dock.
    setMinimumSize(0, 0);
    // The template's spacing, kept for the rows the buttons wrap into.
    if (QWidget* first = GetDlgItem(static_cast<int>(kButtons[0].id))) {
        m_btnOrigin = first->pos();
        // QRect::right() is the last pixel inside, hence the extra 1. A first button from 2 to 77
        // and a second starting at 80 leave a gap of 80 - 77 - 1 = 2.
        if (QWidget* second = GetDlgItem(static_cast<int>(kButtons[1].id)))
            m_btnGap = std::max(0, second->x() - first->geometry().right() - 1);
        if (m_List) m_listGap = std::max(0, m_List->y() - first->geometry().bottom() - 1);
        // Resize events before this point are ignored, as the measured spacing does not exist yet;
        // the call that follows catches up with the current size.
        m_spacingTaken = 1;
        LayOut(width(), height());
    }
    if (!m_ToolTip.IsCreated()) m_ToolTip.Create(this);
    for (const ButtonDef& b : kButtons)
        if (QWidget* w = GetDlgItem(static_cast<int>(b.id))) m_ToolTip.AddTool(w, b.tip);
    if (m_List) {
        // The columns come first: ResetCalcWorkList runs FitNames, which compares the texts with
        // the column widths.
        m_List->InitColumns();
        ResetCalcWorkList();
        if (m_List->GetCnt() > 0) m_List->SetCurPos(0, 1);
    }
    return TRUE;
}

void CalcListDlg::OnDestroy()
{
    // The widths are read from the grid, so this comes before the base class handles the
    // destruction.
    if (m_List) m_List->SaveColumns();
    VCadDlgBase::OnDestroy();
}

void CalcListDlg::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    if (m_spacingTaken) LayOut(event->size().width(), event->size().height());
}

// Returns the y at which the grid starts below the buttons. With place off nothing moves, which
// lets sizeHint ask how many rows a width would need.
int CalcListDlg::LayOutButtons(int width, bool place)
{
    // A narrow pane wraps the buttons rather than cutting them off at its edge.
    int x = m_btnOrigin.x(), y = m_btnOrigin.y(), rowHeight = 0;
    for (const ButtonDef& b : kButtons) {
        QWidget* w = GetDlgItem(static_cast<int>(b.id));
        // isHidden() asks for the button's own state, so buttons count even before the pane is on
        // screen, when isVisible() would be false for all of them. The hidden search button takes
        // no room.
        if (!w || w->isHidden()) continue;
        // The right margin equals the left one. With margin 2, buttons 76 wide, gap 2 and a pane
        // of 200, buttons stand at 2 and 80; a third at 158 would end at 234, past 198, and wraps.
        // The first button of a row stays there however narrow the pane is, so no empty row
        // arises.
        if (x > m_btnOrigin.x() && x + w->width() > width - m_btnOrigin.x()) {
            x = m_btnOrigin.x();
            y += rowHeight + m_btnGap;
            rowHeight = 0;
        }
        if (place) w->move(x, y);
        x += w->width() + m_btnGap;
        rowHeight = std::max(rowHeight, w->height());
    }
    // With no button showing, the grid stays where it is.
    if (!rowHeight) return m_List ? m_List->y() : 0;
    return y + rowHeight + m_listGap;
}

void CalcListDlg::LayOut(int width, int height)
{
    const int top = LayOutButtons(width, true);
    if (!m_List) return;
    const int left = m_List->x();
    // The grid's left margin is kept on the right and at the bottom too. A pane smaller than its
    // margins gives a size of zero, not a negative one.
    m_List->setGeometry(left, top, std::max(width - 2 * left, 0), std::max(height - left - top, 0));
}

QSize CalcListDlg::sizeHint() const
{
    if (!m_List || !m_spacingTaken) return VCadDlgBase::sizeHint();
    // Number, type and name whole, and eight rows under the buttons the width leaves.
    const int left = m_List->x();
    const int frame = 2 * m_List->frameWidth();
    const int bar = m_List->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_List);
    int columns = 0;
    for (int c = 0; c < 3; ++c) columns += m_List->columnWidth(c);
    const int width = 2 * left + frame + columns + bar;
    const int rows = m_List->horizontalHeader()->sizeHint().height() + 8 * m_List->verticalHeader()->defaultSectionSize();
    // The width must be settled first, because it decides how many rows the buttons wrap into. The
    // cast does no harm to constness, as nothing is moved with place off.
    const int top = const_cast<CalcListDlg*>(this)->LayOutButtons(width, false);
    return QSize(width, top + rows + frame + bar + left);
}

BOOL CalcListDlg::OnCommand(UINT id)
{
    switch (id) {
    case 1004: EditCalcWork(); return TRUE;
    case 1003: DeleteCalcWork(); return TRUE;
    case 1005: ZoomCalcWork(); return TRUE;
    case 1007: ShowCalcWork(1); return TRUE;
    case 1008: ShowCalcWork(0); return TRUE;
    case 1049: UpCalcWork(); return TRUE;
    case 1050: DownCalcWork(); return TRUE;
    case 1006: CreateCalcZumen(); return TRUE;
    case 1010: CreateCalcPrintList(); return TRUE;
    case 1045:
        // The output itself is left to the callback; without one the button does nothing.
        if (onOutput) onOutput(id);
        return TRUE;
    case 1009:
    case 1011:
        if (m_pMan)
            if (auto* frame = dynamic_cast<CMainFrame*>(m_pMan->GetFrameWnd()))
                frame->OnMenuCommand(id == 1009 ? VCMD_SET_FIGURES : VCMD_SET_REPORTS);
        return TRUE;
    case 1000: return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

VSurvCompWork* CalcListDlg::Work() const { return m_pMan ? m_pMan->GetCalcWork() : nullptr; }

// Any row outside the list gives null, and callers count on it: ChgItemFocus passes -1 for no row,
// and DeleteCalcWork and CopyCalcWork probe for a neighbour that may not exist.
VGdbRec* CalcListDlg::RowRec(int row) const
{
    VSurvCompWork* work = Work();
    if (!work || row < 0 || row >= work->GetNum()) return nullptr;
    // The list hands out its entries read-only, but they are the page's own records.
    return const_cast<VGdbRec*>(work->GetRec(row));
}

int CalcListDlg::RecRect(const VGdbRec* rec, VRect* rect) const
{
    VCanvas* view = ViewOf(m_pMan);
    if (!rec || !view) return 0;
    const VMatrix& m = view->CPMat();
    // The extent depends on the view's scale, so the remembered one counts only for the same
    // record under an identical matrix. A remembered "no extent" is an answer as well: it returns
    // 0 and leaves rect untouched.
    if (rec == m_knownRec && m.m11 == m_knownMat.m11 && m.m12 == m_knownMat.m12 && m.m21 == m_knownMat.m21 &&
        m.m22 == m_knownMat.m22 && m.dx == m_knownMat.dx && m.dy == m_knownMat.dy) {
        if (m_knownFound) *rect = m_knownRect;
        return m_knownFound;
    }
    return VCadDocGetRect(rec, rect, m_pMan->GetAttr(-1), &m);
}

// Hands RecRect a result that was already measured. A null rect records that the record has no
// extent under m; a null rec or m forgets what was remembered.
void CalcListDlg::KnowRect(const VGdbRec* rec, const VRect* rect, const VMatrix* m)
{
    m_knownRec = rec && m ? rec : nullptr;
    m_knownFound = m_knownRec && rect ? 1 : 0;
    if (m_knownFound) m_knownRect = *rect;
    if (m_knownRec) m_knownMat = *m;
}

void CalcListDlg::RepaintPreview()
{
    if (m_pDispDlg) m_pDispDlg->update();
}

void CalcListDlg::ResetCalcWorkList()
{
    if (!m_pMan || !m_List) return;
    VSurvCompWork* work = Work();
    const int n = work ? work->GetNum() : 0;
    const VGdbRec* first = n > 0 ? work->GetRec(0) : nullptr;
    // With no focus row left over, ChgItemFocus cannot mistake a new record for the old one merely
    // because both have the same row number.
    m_List->SetFocusRow(-1);
    m_List->SetMaxCnt(n, n);
    m_List->FitNames();
    if (first) {
        const int row = work->RecToIdx(first);
        if (row != -1) {
            // The cursor keeps its column but stays off the number column: -1 and 0 become 1,
            // while 4 stays 4.
            m_List->SetCurPos(row, std::max(m_List->GetCurCol(), 1));
            RepaintPreview();
        }
    }
    m_List->viewport()->update();
}

void CalcListDlg::SetSelCalcWork(VGdbRec* rec)
{
    VSurvCompWork* work = Work();
    if (!m_List || !work || !rec) return;
    const int row = work->RecToIdx(rec);
    if (row == -1) return;
    m_List->SetCurPos(row, std::max(m_List->GetCurCol(), 1));
    RepaintPreview();
}

// This is the record at the cursor, which editing and zooming use. Deleting, copying, hiding and
// moving work on the selected rows instead.
VGdbRec* CalcListDlg::GetSelCalcWork()
{
    if (!m_List || !Work()) return nullptr;
    const int row = m_List->GetCurRec();
    return row == -1 ? nullptr : RowRec(row);
}

void CalcListDlg::EditCalcWork()
{
    VGdbRec* rec = GetSelCalcWork();
    VCanvas* view = ViewOf(m_pMan);
    if (!rec || !view) return;
    // A record can stay in this list after an undo has taken it out of the drawing. It must be
    // turned away here, since the command below receives the record's own pointer and works on it.
    if (!rec->IsOKRec()) {
        VMessageBox(this, "この計算ワークは図面にありません。元に戻す操作で取り消された可能性があります。",
                    "計算ワーク編集", MB_OK | MB_ICONWARNING);
        return;
    }
    // A reopened calculation replaces whatever runs.
    view->CmdRun(static_cast<UINT>(rec->TypeNo() + 20000), 1, reinterpret_cast<LPARAM>(rec), 0);
}

void CalcListDlg::DeleteCalcWork()
{
    VSurvCompWork* work = Work();
    const std::vector<int> rows = SelectedRows(m_List);
    if (!work || rows.empty()) return;
    if (VMessageBox(this, "計算ワークを削除してよろしいですか。", "計算ワーク削除", MB_OKCANCEL | MB_ICONSTOP) != IDOK)
        return;
    VRect box;
    int hasBox = 0, gone = 0, unselected = 0;
    // Deleting from the bottom keeps the remaining row numbers right. With rows 2 and 5 selected,
    // deleting 2 first would move the other record to row 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        VGdbRec* rec = RowRec(*it);
        if (!rec) continue;
        VRect r;
        // The extent has to be taken while the record still exists; the joined box is repainted
        // once at the end.
        if (RecRect(rec, &r)) {
            box = Join(hasBox, box, r);
            hasBox = 1;
        }
        // The order matters: the view's selection and the list let go of the record before its
        // memory is freed, so neither is left pointing at it.
        unselected |= DropFromSelection(m_pMan, rec);
        work->DelData(rec);
        delete rec;
        ++gone;
    }
    if (unselected)
        if (auto* frame = dynamic_cast<CMainFrame*>(m_pMan->GetFrameWnd())) frame->OnSelectionChanged();
    if (!gone) return;
    if (VCadDoc* doc = m_pMan->GetCadData()) doc->modified = 1;
    const int n = work->GetNum();
    // The topmost deleted row now holds the record that followed it. Deleting rows 2 and 5 of six
    // puts the cursor on the former row 3; deleting just the last row, 5, finds nothing there and
    // falls back to row 4.
    VGdbRec* next = RowRec(rows.front());
    if (!next) next = RowRec(rows.front() - 1);
    if (!next) next = RowRec(0);
    m_List->SetFocusRow(-1);
    m_List->SetMaxCnt(n, n);
    m_List->FitNames();
    m_List->setFocus();
    if (next) SetSelCalcWork(next);
    m_List->viewport()->update();
    if (hasBox) m_pMan->InvalidateEdit(box);
    if (VCanvas* view = ViewOf(m_pMan))
        if (VCadPage* page = m_pMan->GetCadPage(-1)) VCadDocSetDispArea(view, page);
    RepaintPreview();
}

void CalcListDlg::CopyCalcWork()
{
    VSurvCompWork* work = Work();
    const std::vector<int> rows = SelectedRows(m_List);
    if (!work || rows.empty() || !work->GetCalcBlk()) return;
    if (VMessageBox(this, "計算ワークを複写してよろしいですか。", "計算ワーク複写", MB_OKCANCEL | MB_ICONSTOP) != IDOK)
        return;
    // This count is also the first row beyond the old end, so with five rows before, the cursor
    // later goes to row 5.
    const int before = work->GetNum();
    // Taken once, so all copies of one operation carry the same creation and update time.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    int made = 0;
    for (int row : rows) {
        const VGdbRec* rec = RowRec(row);
        if (!rec) continue;
        VGdbRec* copy = VCExCopy(rec);
        if (!copy) continue;
        VCDataSetTime(copy, now);
        VCDataSetUpTime(copy, now);
        // The calculation block has to accept the copy before the work list gets it. A refused
        // copy still belongs to this function and is freed here; the others go on.
        if (!work->GetCalcBlk()->AddData(copy)) {
            delete copy;
            continue;
        }
        work->SetData(copy);
        ++made;
    }
    if (!made) return;
    if (VCadDoc* doc = m_pMan->GetCadData()) doc->modified = 1;
    VGdbRec* next = RowRec(before);
    if (!next) next = RowRec(rows.front() - 1);
    if (!next) next = RowRec(0);
    const int n = work->GetNum();
    m_List->SetFocusRow(-1);
    m_List->SetMaxCnt(n, n);
    m_List->FitNames();
    m_List->setFocus();
    if (next) SetSelCalcWork(next);
    m_List->viewport()->update();
}

// Sets a state rather than flipping it: a mixed selection ends up all shown or all hidden. Types
// without a figure are passed over.
void CalcListDlg::ToggleShown(int show)
{
    VRect box;
    int hasBox = 0;
    for (int row : SelectedRows(m_List)) {
        VGdbRec* rec = RowRec(row);
        if (!rec || IsNoFigureCalcType(rec->TypeNo())) continue;
        rec->SetFlag(kCalcWorkHidden, show ? 3 : 1);
        VRect r;
        if (RecRect(rec, &r)) {
            box = Join(hasBox, box, r);
            hasBox = 1;
        }
        m_List->ReDraw(row, 5);
    }
    // One repaint covers the union of all changed records.
    if (hasBox && m_pMan) m_pMan->InvalidateEdit(box);
}

void CalcListDlg::ShowCalcWork(int show)
{
    if (!Work()) return;
    ToggleShown(show);
}

void CalcListDlg::UpCalcWork()
{
    VSurvCompWork* work = Work();
    std::vector<int> rows = SelectedRows(m_List);
    // The move is all or nothing: with rows 0 and 3 selected, row 3 stays too. A null grid also
    // ends here, as it has no selected rows, so m_List can be used below.
    if (!work || rows.empty() || rows.front() == 0) {
        VMessageBox(this, "ワークデータを上へ移動できません。", "上へ", MB_OK | MB_ICONSTOP);
        return;
    }
    int row = 0, column = 0;
    m_List->GetCurPos(&row, &column);
    --row;
    // Going from the top lets each record move into the place just vacated. For rows 2 and 3,
    // record 2 goes to 1, then record 3 to 2; in the other order the same record would be moved
    // twice. The row numbers are changed along with it, ready for selecting again.
    for (int& r : rows) {
        work->UpRec(r);
        --r;
    }
    // The old selection names row numbers that now hold other records, so it is dropped and
    // rebuilt from the new numbers, the cursor's row first.
    m_List->ResetSelect(-1, -1);
    m_List->SetSelect(row, -1);
    m_List->SetCurPos(row, column);
    m_List->viewport()->update();
    for (int r : rows)
        if (r != row) m_List->SetSelect(r, -1);
}

void CalcListDlg::DownCalcWork()
{
    VSurvCompWork* work = Work();
    std::vector<int> rows = SelectedRows(m_List);
    // Refused as a whole when the lowest selected row is already the last one.
    if (!work || rows.empty() || rows.back() + 1 == work->GetNum()) {
        VMessageBox(this, "ワークデータを下へ移動できません。", "下へ", MB_OK | MB_ICONSTOP);
        return;
    }
    int row = 0, column = 0;
    m_List->GetCurPos(&row, &column);
    ++row;
    // The mirror of UpCalcWork: starting at the bottom, rows 1 and 2 become 3 for the lower record
    // and then 2 for the upper one.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        work->DownRec(*it);
        ++*it;
    }
    m_List->ResetSelect(-1, -1);
    m_List->SetSelect(row, -1);
    m_List->SetCurPos(row, column);
    m_List->viewport()->update();
    for (int r : rows)
        if (r != row) m_List->SetSelect(r, -1);
}

void CalcListDlg::ZoomCalcWork()
{
    VGdbRec* rec = GetSelCalcWork();
    VCanvas* view = ViewOf(m_pMan);
    if (!rec || !view) return;
    VRect r;
    // This first extent is taken without a view matrix and serves to set a provisional scale.
    if (!VCadDocGetRect(rec, &r, m_pMan->GetAttr(-1), nullptr)) return;
    view->SetZoomRect(r);
    // Texts and point names take their size from the new scale, so the extent is taken again.
    if (VCadDocGetRect(rec, &r, m_pMan->GetAttr(-1), &view->CPMat())) {
        // The margin of 20 on each side goes on the second extent alone; if that one cannot be
        // taken, the first zoom stands without it.
        r.InflateRect(20, 20, 20, 20);
        view->SetZoomRect(r);
    }
}
