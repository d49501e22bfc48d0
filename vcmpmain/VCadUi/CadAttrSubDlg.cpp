/*
 * Shows one attribute table per page as an editable grid and writes accepted edits straight into
 * the VGdbAttr the page was given. CadAttrSubDlg hosts the grid, CadAttrSubList supplies row
 * numbers, grey cells and the selection, and the derived lists map a row to a table entry and a
 * column to a field. GetItem functions deliver modes, text and values; SetItem functions store
 * input and return 0 when they refuse it. RClick opens a chooser and applies the result to the
 * selected rows. m_pAttr must be set before OnInitDialog runs Setup.
 */
#include "CadAttrSubDlg.h"

#include "VCAttrDraw.h"
#include "VCAttrSel.h"
#include "VChooser.h"
#include "VDrawText.h"
#include "VFontCache.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QFontDatabase>
#include <QResizeEvent>
#include <cmath>

namespace {

constexpr int kGridId = 25011;
// The grid leaves 2 units free on every side of the page: 2 + 305 + 2 = 309 across and 2 + 191 + 2
// = 195 down.
const VDlgItem kPageItems[] = {
    {kGridId, VDlgKind::Custom, 2, 2, 305, 191, nullptr, VDS_TABSTOP | VDS_BORDER},
};
const VDlgTemplate kPageTemplate = VMakeDlgTemplate(309, 195, "", "MS Shell Dlg", 8, 0, kPageItems);

constexpr COLORREF kGrey = RGB(192, 192, 192);

// Line kinds in the order of the kind chooser.
constexpr int kLineKinds[] = {0, 1, 2, 4, 6, 8, 10};
// Must equal the length of kLineKinds, as it bounds both the menu items and the index into that
// array.
constexpr int kLineKindNum = 7;

CString RowNumber(int row)
{
    CString s;
    s.Format("%d", row + 1);
    return s;
}

// Only the low 24 bits of the colour are used. RestoreDC deselects the pen and brush before their
// destructors run at the end of the function.
void DrawSwatch(CDC& dc, const CRect& rect, COLORREF colour)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    CBrush brush(colour & 0xFFFFFF);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
}

// The arrow figure of a grid cell: narrowed by a tenth of the width each side, 1 pixel top and bottom.
void DrawArrowCell(CDC& dc, const CRect& rect, int kind)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    dc.SelectStockObject(BLACK_PEN);
    // A cell 80 pixels wide loses 8 on each side, which leaves 64 for the figure.
    const int dx = static_cast<int>(std::lround(0.1 * rect.Width()));
    CRect r(rect.left + dx, rect.top + 1, rect.right - dx, rect.bottom - 1);
    VCAttrDrawArrowFigure(&dc, r, kind, 1);
    dc.RestoreDC(saved);
}

// Draws the entries of the line kind chooser. An item is a position in kLineKinds, not the kind
// itself: item 3 stands for kind 4.
class lineVPupupMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override
    {
        if (item < 0 || item >= kLineKindNum) return;
        const int saved = dc.SaveDC();
        CFont font;
        VCAttrMakeFont(&font, rect.Height() - 2);
        dc.SelectObject(&font);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        VDrawText(&dc, VCAttrLineKindTitle(kLineKinds[item]), rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        // Puts the previous font back while the local one still exists, since font is destroyed
        // when the function returns.
        dc.RestoreDC(saved);
    }
};

class arrowVPupupMenu : public VPopupMenu {
public:
    void DrawData(CDC& dc, const CRect& rect, int item) override
    {
        // Here the item number is the arrow kind itself, with no table in between.
        if (item >= 0) DrawArrowCell(dc, rect, item);
    }
};

class fontVPupupMenu : public VPopupMenu {
public:
    explicit fontVPupupMenu(const std::vector<CString>& faces) : m_faces(faces) {}
    void DrawData(CDC& dc, const CRect& rect, int item) override
    {
        if (item >= 0 && item < static_cast<int>(m_faces.size()))
            VCAttrDrawFaceName(&dc, rect, m_faces[static_cast<size_t>(item)], rect.Height() - 2);
    }

private:
    // A reference, not a copy: the vector has to outlive the menu. SelFaceName keeps both as
    // locals and declares the vector first.
    const std::vector<CString>& m_faces;
};

} // namespace

// ---------------------------------------------------------------- the page

CadAttrSubDlg::CadAttrSubDlg(UINT, CWnd* parent) : VCadDlgBase(kPageTemplate, parent)
{
    // A page lives inside the tab control, not as a window of its own.
    setWindowFlags(Qt::Widget);
}

CadAttrSubDlg::~CadAttrSubDlg() = default;

// Each page type provides its own grid through MakeList; the pointer is kept because every later
// step of the page works on it.
QWidget* CadAttrSubDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_pList = MakeList(parent);
    return m_pList;
}

BOOL CadAttrSubDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    // Passes on the pointer that the owner of the page has to set before creating it.
    if (m_pList) m_pList->Setup(m_pAttr);
    return TRUE;
}

void CadAttrSubDlg::OnDestroy()
{
    if (m_pList) m_pList->EndVCadEditList();
    VCadDlgBase::OnDestroy();
}

// Reads the row count from the table again and hands it to the grid. Needed after every change
// made outside the grid, such as a new count or a loaded file.
void CadAttrSubDlg::ResetDataNum()
{
    if (!m_pList) return;
    const int n = m_pList->GetDataNum();
    m_pList->SetMaxCnt(n, n);
    // Requested explicitly because a loaded table may have the same number of rows with different
    // contents.
    m_pList->viewport()->update();
}

void CadAttrSubDlg::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    // The page can be resized before its grid has been created.
    if (!m_pList) return;
    // The grid keeps its left margin on the right too and reaches the bottom.
    const QRect g = m_pList->geometry();
    // With a left edge at 3 and a page width of 500 the grid becomes 494 wide; a page narrower
    // than both margins gives 0, not a negative width.
    const int w = std::max(0, width() - 2 * g.left());
    const int h = std::max(0, height() - g.top());
    m_pList->setGeometry(g.left(), g.top(), w, h);
}

// ---------------------------------------------------------------- the common grid

void CadAttrSubList::Setup(VGdbAttr* attr)
{
    // Comes first, because GetDataNum below reports 0 rows while this pointer is null.
    m_pAttr = attr;
    const std::vector<VCadEditListColPrm> cols = Columns();
    auto prm = std::make_unique<VCadEditListColPrm[]>(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) prm[i] = cols[i];
    // release() gives up the array, so this function no longer frees it once the grid has been
    // initialised.
    InitVCadEditList(Key(), static_cast<int>(cols.size()), prm.release(), 16);
    const int n = GetDataNum();
    SetMaxCnt(n, n);
}

// Defaults for the derived grids. In those, draw mode 1 goes with columns filled by GetItemText, 2
// with GetItemInt, 3 with GetItemDbl and 5 with UserDraw. Edit mode 0 goes with cells that take no
// input, 1 with those stored by a SetItem function and 2 with those set through RClick.
int CadAttrSubList::GetItemDrawMode(int row, int column) { return 0; }
int CadAttrSubList::GetItemEditMode(int row, int column) { return 0; }
int CadAttrSubList::GetItemPosMode(int row, int column) { return 3; }

void CadAttrSubList::GetItemText(int row, int column, CString& text)
{
    // Clearing first means that a column without text, or a row past the table, yields an empty
    // string. The overrides call this version before adding their own columns and rely on that.
    text.Empty();
    if (column == 0 && HasRow(row)) text = RowNumber(row);
}

int CadAttrSubList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    // The number column is never grey. The colour pointer may be null, in which case only the
    // return value tells that a colour applies.
    if (column != 0 && HasRow(row) && IsGrey(row, column)) {
        if (colour) *colour = kGrey;
        return 1;
    }
    return VCadEditList::GetItemBackColor(row, column, colour);
}

// Gives the rows a chooser result applies to. The clicked row counts only when the selection
// yields nothing: with rows 2 and 5 selected a click on 7 gives 2 and 5, with none selected it
// gives 7.
std::vector<int> CadAttrSubList::SelectedRows(int clicked) const
{
    std::vector<int> rows(static_cast<size_t>(std::max(0, GetCnt())));
    std::vector<int> out;
    const int n = GetSelectCnt();
    // The second bound keeps the loop inside the buffer if the selection count exceeds the row
    // count.
    if (n > 0 && GetSelect(static_cast<int>(rows.size()), rows.data()))
        for (int i = 0; i < n && i < static_cast<int>(rows.size()); ++i) out.push_back(rows[static_cast<size_t>(i)]);
    if (out.empty() && clicked >= 0) out.push_back(clicked);
    return out;
}

// ---------------------------------------------------------------- layers

int CadALayerList::GetDataNum() const { return m_pAttr ? m_pAttr->GetLayerNum() : 0; }
// The other methods test this before they dereference an entry, so a missing table and a row
// without an entry are handled in one place.
int CadALayerList::HasRow(int row) const { return m_pAttr && m_pAttr->GetLayer(row) ? 1 : 0; }

std::vector<VCadEditListColPrm> CadALayerList::Columns() const { return {{"№", 30}, {"レイヤ", 300}}; }

// Column 0 is the read-only row number; the name in column 1 is text that can be edited.
int CadALayerList::GetItemDrawMode(int row, int column) { return column == 0 ? 0 : 1; }
int CadALayerList::GetItemEditMode(int row, int column) { return column == 0 ? 0 : 1; }
int CadALayerList::GetItemPosMode(int row, int column) { return column == 0 ? 3 : 1; }

void CadALayerList::GetItemText(int row, int column, CString& text)
{
    CadAttrSubList::GetItemText(row, column, text);
    if (column == 1 && HasRow(row)) text = m_pAttr->GetLayer(row)->name;
}

// Keeps layer names unique. A refused name leaves the old one in place.
int CadALayerList::SetItemText(int row, int column, const CString& text)
{
    if (column != 1 || !HasRow(row)) return 0;
    const int other = m_pAttr->GetLayerNameToIdx(text);
    // -1 means that no layer has the name. Finding the row itself is allowed, so confirming an
    // unchanged name raises no message.
    if (other != -1 && other != row) {
        CWnd wnd(this);
        VMessageBox(&wnd, "同一名は、登録できません。", "レイヤ", MB_OK | MB_ICONERROR);
        return 0;
    }
    m_pAttr->Layer(row)->name = text;
    return 1;
}

// ---------------------------------------------------------------- pens

int CadAPenList::GetDataNum() const { return m_pAttr ? m_pAttr->GetPenNum() : 0; }
int CadAPenList::HasRow(int row) const { return m_pAttr && m_pAttr->GetPen(row) ? 1 : 0; }
std::vector<VCadEditListColPrm> CadAPenList::Columns() const { return {{"№", 30}, {"サイズ", 60}}; }

// The width is a floating-point column, so it is served by GetItemDbl and SetItemDbl and not by
// the text functions.
int CadAPenList::GetItemDrawMode(int row, int column) { return column == 0 ? 0 : 3; }
int CadAPenList::GetItemEditMode(int row, int column) { return column == 0 ? 0 : 1; }
int CadAPenList::GetItemPosMode(int, int) { return 3; }

void CadAPenList::GetItemDblMinMax(int, int, double& minimum, double& maximum, int& digits, int& round)
{
    // Pen widths run from 0.01 to 10.0 with two digits; the same limits hold for every row.
    minimum = 0.01;
    maximum = 10.0;
    digits = 2;
    round = 2;
}

void CadAPenList::GetItemDbl(int row, int column, double& value)
{
    if (column == 1 && HasRow(row)) value = m_pAttr->GetPen(row)->width;
}

int CadAPenList::SetItemDbl(int row, int column, const double& value)
{
    if (column != 1 || !HasRow(row)) return 0;
    m_pAttr->Pen(row)->width = value;
    return 1;
}

// ---------------------------------------------------------------- colours

int CadAColorList::GetDataNum() const { return m_pAttr ? m_pAttr->GetColorNum() : 0; }
int CadAColorList::HasRow(int row) const { return m_pAttr && m_pAttr->GetColor(row) ? 1 : 0; }

std::vector<VCadEditListColPrm> CadAColorList::Columns() const
{
    // The order matters: the methods below address the swatch as column 2 and R, G and B as
    // columns 3, 4 and 5.
    return {{"№", 30}, {"名称", 100}, {"色", 80}, {"R", 60}, {"G", 60}, {"B", 60}};
}

int CadAColorList::GetItemDrawMode(int, int column)
{
    switch (column) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 5;
    default: return 2;
    }
}

// The swatch in column 2 has no typed value; its colour comes from RClick or from the three
// component columns.
int CadAColorList::GetItemEditMode(int, int column) { return column == 0 ? 0 : column == 2 ? 2 : 1; }
int CadAColorList::GetItemPosMode(int, int column) { return column == 1 ? 1 : column == 2 ? 2 : 3; }

void CadAColorList::GetItemText(int row, int column, CString& text)
{
    CadAttrSubList::GetItemText(row, column, text);
    if (column == 1 && HasRow(row)) text = m_pAttr->GetColor(row)->name;
}

int CadAColorList::SetItemText(int row, int column, const CString& text)
{
    if (column != 1 || !HasRow(row)) return 0;
    m_pAttr->Color(row)->name = text;
    return 1;
}

void CadAColorList::GetItemIntMinMax(int, int, int& minimum, int& maximum)
{
    minimum = 0;
    maximum = 255;
}

void CadAColorList::GetItemInt(int row, int column, int& value)
{
    // For other cells value is left as the caller set it.
    if (!HasRow(row) || column < 3 || column > 5) return;
    const COLORREF c = m_pAttr->GetColor(row)->color;
    value = column == 3 ? GetRValue(c) : column == 4 ? GetGValue(c) : GetBValue(c);
}

// Replaces one component and keeps the other two: entering 128 in column 4 for RGB(255, 0, 0)
// gives RGB(255, 128, 0). Values outside 0 to 255 are refused, as they would not fit a component.
int CadAColorList::SetItemInt(int row, int column, int value)
{
    if (!HasRow(row) || column < 3 || column > 5 || value < 0 || value > 255) return 0;
    VCColor* e = m_pAttr->Color(row);
    int r = GetRValue(e->color), g = GetGValue(e->color), b = GetBValue(e->color);
    (column == 3 ? r : column == 4 ? g : b) = value;
    e->color = RGB(r, g, b);
    // The swatch in column 2 is derived from the components, so it has to be repainted when one of
    // them changes.
    ReDraw(row, 2);
    return 1;
}

void CadAColorList::UserDraw(int row, int column, CDC& dc, const CRect& rect)
{
    if (column == 2 && HasRow(row)) DrawSwatch(dc, rect, m_pAttr->GetColor(row)->color);
}

// Works from any column of an existing row. The clicked row supplies the starting colour, and the
// chosen one goes to all rows from SelectedRows; cancelling changes none.
void CadAColorList::RClick(int row, int)
{
    if (!HasRow(row)) return;
    COLORREF chosen = 0;
    CWnd wnd(this);
    if (!VColorChooser(&wnd, m_pAttr->GetColor(row)->color & 0xFFFFFF, &chosen)) return;
    for (int r : SelectedRows(row)) {
        if (!HasRow(r)) continue;
        m_pAttr->Color(r)->color = chosen & 0xFFFFFF;
        // The entire row is redrawn, since the swatch and all three component cells show the new
        // colour.
        ReDrawRec(r);
    }
}

// ---------------------------------------------------------------- line styles

int CadALineList::GetDataNum() const { return m_pAttr ? m_pAttr->GetLineNum() : 0; }
int CadALineList::HasRow(int row) const { return m_pAttr && m_pAttr->GetLine(row) ? 1 : 0; }

std::vector<VCadEditListColPrm> CadALineList::Columns() const
{
    std::vector<VCadEditListColPrm> cols = {{"№", 30}, {"名称", 100}, {"線種", 80}};
    // Adds ten length columns after the three fixed ones, so length n stands in column n + 2 and
    // in size[n - 1].
    for (int n = 1; n <= 10; ++n) {
        CString title;
        title.Format("サイズ%d", n);
        cols.push_back({title, 60});
    }
    return cols;
}

// A pattern length column (3 to 12) applies when the kind uses that many lengths.
int CadALineList::IsGrey(int row, int column)
{
    // For a kind with 4 lengths, column 6 gives 4 < 4 and stays active, while column 7 gives 4 < 5
    // and turns grey.
    return column >= 3 && HasRow(row) && m_pAttr->GetLine(row)->num < column - 2 ? 1 : 0;
}

int CadALineList::GetItemDrawMode(int row, int column)
{
    if (column == 0) return 0;
    // A grey cell is drawn as text, and GetItemText has none for these columns, so the stored
    // length is hidden and the cell stays blank.
    if (column <= 2 || IsGrey(row, column)) return 1;
    return 3;
}

int CadALineList::GetItemEditMode(int row, int column)
{
    if (column == 0 || !HasRow(row)) return 0;
    if (column == 1) return 1;
    if (column == 2) return 2;
    // Grey cells take no input; SetItemDbl applies the same test again before storing.
    return IsGrey(row, column) ? 0 : 1;
}

int CadALineList::GetItemPosMode(int, int column) { return column == 1 || column == 2 ? 1 : 3; }

void CadALineList::GetItemText(int row, int column, CString& text)
{
    CadAttrSubList::GetItemText(row, column, text);
    if (!HasRow(row)) return;
    if (column == 1) text = m_pAttr->GetLine(row)->name;
    if (column == 2) text = VCAttrLineKindTitle(m_pAttr->GetLine(row)->num);
}

int CadALineList::SetItemText(int row, int column, const CString& text)
{
    if (column != 1 || !HasRow(row)) return 0;
    m_pAttr->Line(row)->name = text;
    return 1;
}

void CadALineList::GetItemDblMinMax(int, int, double& minimum, double& maximum, int& digits, int& round)
{
    minimum = 0.01;
    maximum = 1000000.0;
    digits = 2;
    round = 2;
}

void CadALineList::GetItemDbl(int row, int column, double& value)
{
    // Columns 3 to 12 map to size[0] to size[9]. Grey cells leave value untouched.
    if (column >= 3 && column <= 12 && HasRow(row) && !IsGrey(row, column))
        value = m_pAttr->GetLine(row)->size[column - 3];
}

int CadALineList::SetItemDbl(int row, int column, const double& value)
{
    // The column limits also protect the array index below: column - 3 stays within 0 to 9.
    if (column < 3 || column > 12 || !HasRow(row) || IsGrey(row, column)) return 0;
    m_pAttr->Line(row)->size[column - 3] = value;
    return 1;
}

// Translates the kind to a menu position and back. *kind changes only when the menu is confirmed
// with a valid position; otherwise 0 is returned.
int CadALineList::SelLineKind(int* kind, const CRect& anchor, int cellWidth)
{
    // A kind that is not in kLineKinds starts the menu at its first entry.
    int sel = 0;
    for (int i = 0; i < kLineKindNum; ++i)
        if (kLineKinds[i] == *kind) sel = i;
    lineVPupupMenu menu;
    CWnd wnd(this);
    // A cell width of 0 falls back to 120, so the menu always has a usable width.
    if (!menu.DoModal(&sel, 1, kLineKindNum, cellWidth ? cellWidth : 120, 18, kLineKindNum, 1, anchor, &wnd)) return 0;
    if (sel < 0 || sel >= kLineKindNum) return 0;
    *kind = kLineKinds[sel];
    return 1;
}

void CadALineList::ApplyKind(const std::vector<int>& rows, int kind)
{
    for (int r : rows) {
        if (!HasRow(r)) continue;
        VCLine* e = m_pAttr->Line(r);
        // Rows that already have the kind are left alone, name included, and need no redraw.
        if (e->num == kind) continue;
        // A name the user typed stays; a default name follows the kind.
        if (e->name.IsEmpty() || e->name == VCAttrLineKindTitle(e->num)) e->name = VCAttrLineKindTitle(kind);
        // Assigned after the name test, which needs the old kind to recognise the old default
        // title.
        e->num = static_cast<BYTE>(kind);
        // Redraws the full row, because a new kind changes the name, the title and which length
        // cells are grey.
        ReDrawRec(r);
    }
}

void CadALineList::RClick(int row, int column)
{
    if (!HasRow(row)) return;
    CRect cell;
    GetRect(row, column, cell);
    // The clicked row decides the preselected kind; the result then goes to every selected row.
    int kind = m_pAttr->GetLine(row)->num;
    if (!SelLineKind(&kind, cell, cell.Width())) return;
    ApplyKind(SelectedRows(row), kind);
}

// ---------------------------------------------------------------- arrows

int CadAArrowList::GetDataNum() const { return m_pAttr ? m_pAttr->GetArrowNum() : 0; }
int CadAArrowList::HasRow(int row) const { return m_pAttr && m_pAttr->GetArrow(row) ? 1 : 0; }

std::vector<VCadEditListColPrm> CadAArrowList::Columns() const
{
    return {{"№", 30}, {"矢印", 80}, {"サイズ1", 60}, {"サイズ2", 60}, {"角度", 60}};
}

// Tells which of columns 2 to 4 a kind uses: two lengths, one length, or a length and an angle. No
// kind uses columns 3 and 4 together, which is what allows size2 to serve both. A kind not listed,
// such as 0, uses none.
int CadAArrowList::IsUsed(int kind, int column)
{
    switch (kind) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20: return column == 2 || column == 3;
    case 3:
    case 4:
    case 7: return column == 2;
    case 8:
    case 10:
    case 16:
    case 17:
    case 21: return column == 2 || column == 4;
    default: return 0;
    }
}

int CadAArrowList::IsGrey(int row, int column)
{
    // Looks at the row's current kind on each call, so the grey cells follow a change of kind
    // without further bookkeeping.
    return column >= 2 && HasRow(row) && !IsUsed(m_pAttr->GetArrow(row)->type, column) ? 1 : 0;
}

int CadAArrowList::GetItemDrawMode(int row, int column)
{
    if (column == 0) return 0;
    if (column == 1) return 5;
    // As text without content, an unused cell appears blank while its stored number is kept.
    if (IsGrey(row, column)) return 1;
    return column == 4 ? 2 : 3;
}

int CadAArrowList::GetItemEditMode(int row, int column)
{
    if (column == 0 || !HasRow(row)) return 0;
    if (column == 1) return 2;
    return IsGrey(row, column) ? 0 : 1;
}

int CadAArrowList::GetItemPosMode(int, int column) { return column == 1 ? 2 : 3; }

void CadAArrowList::GetItemDblMinMax(int, int, double& minimum, double& maximum, int& digits, int& round)
{
    // The editor takes any length; lengths a 16-bit value cannot keep are refused with a message.
    minimum = 0.01;
    maximum = 1000000.0;
    digits = 2;
    round = 2;
}

void CadAArrowList::GetItemDbl(int row, int column, double& value)
{
    if (!HasRow(row) || IsGrey(row, column)) return;
    const VCArrow* e = m_pAttr->GetArrow(row);
    // Lengths are stored as whole hundredths: 250 is shown as 2.5.
    if (column == 2) value = e->size1 / 100.0;
    if (column == 3) value = e->size2 / 100.0;
}

int CadAArrowList::SetItemDbl(int row, int column, const double& value)
{
    // The conversion below cuts to whole hundredths after adding 1e-9. Without that, 0.29 * 100
    // comes out just under 29 in floating point and would be stored as 28.
    if ((column != 2 && column != 3) || !HasRow(row) || IsGrey(row, column)) return 0;
    // Hundredths of 16 bits: anything above 655.35 would wrap to a small length.
    const double hundredths = std::trunc(value * 100.0 + 1e-9);
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(hundredths >= 0.0 && hundredths <= 65535.0)) {
        CWnd wnd(this);
        VMessageBox(&wnd, "矢印のサイズは 655.35 以下で入力して下さい。", "矢印", MB_OK | MB_ICONERROR);
        return 0;
    }
    VCArrow* e = m_pAttr->Arrow(row);
    (column == 2 ? e->size1 : e->size2) = static_cast<std::uint16_t>(hundredths);
    return 1;
}

void CadAArrowList::GetItemIntMinMax(int, int, int& minimum, int& maximum)
{
    minimum = 0;
    maximum = 360;
}

void CadAArrowList::GetItemInt(int row, int column, int& value)
{
    // The angle shares size2 with the second length but is not scaled: a stored 250 reads as 2.5
    // in column 3 and as 250 in column 4.
    if (column == 4 && HasRow(row) && !IsGrey(row, column)) value = m_pAttr->GetArrow(row)->size2;
}

int CadAArrowList::SetItemInt(int row, int column, int value)
{
    // Repeats the 0 to 360 limits of GetItemIntMinMax, so the cast to 16 bits below cannot lose
    // anything.
    if (column != 4 || !HasRow(row) || IsGrey(row, column) || value < 0 || value > 360) return 0;
    m_pAttr->Arrow(row)->size2 = static_cast<std::uint16_t>(value);
    return 1;
}

void CadAArrowList::UserDraw(int row, int column, CDC& dc, const CRect& rect)
{
    if (column == 1 && HasRow(row)) DrawArrowCell(dc, rect, m_pAttr->GetArrow(row)->type);
}

void CadAArrowList::RClick(int row, int column)
{
    if (!HasRow(row)) return;
    CRect cell;
    GetRect(row, column, cell);
    // Used in both directions: it preselects the clicked row's kind and receives the chosen item,
    // which is stored directly as the type.
    int kind = m_pAttr->GetArrow(row)->type;
    arrowVPupupMenu menu;
    CWnd wnd(this);
    if (!menu.DoModal(&kind, 1, 18, cell.Width() ? cell.Width() : 120, 18, 18, 1, cell, &wnd)) return;
    for (int r : SelectedRows(row)) {
        if (!HasRow(r)) continue;
        m_pAttr->Arrow(r)->type = static_cast<BYTE>(kind);
        // The size and angle cells may turn grey or active with the new kind, so redrawing the
        // figure alone would not do.
        ReDrawRec(r);
    }
}

// ---------------------------------------------------------------- fonts

int CadAFontList::GetDataNum() const { return m_pAttr ? m_pAttr->GetFontNum() : 0; }
int CadAFontList::HasRow(int row) const { return m_pAttr && m_pAttr->GetFont(row) ? 1 : 0; }
std::vector<VCadEditListColPrm> CadAFontList::Columns() const { return {{"№", 30}, {"フォント", 300}}; }

// The face name is painted by UserDraw, so each cell can show the name in its own way instead of
// as plain grid text.
int CadAFontList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 5; }
int CadAFontList::GetItemEditMode(int, int column) { return column == 0 ? 0 : 2; }
int CadAFontList::GetItemPosMode(int, int column) { return column == 0 ? 3 : 1; }

void CadAFontList::GetItemText(int row, int column, CString& text)
{
    CadAttrSubList::GetItemText(row, column, text);
    // The face is the clipboard text of the drawn cell.
    if (column == 1 && HasRow(row)) text = m_pAttr->GetFont(row)->font.face;
}

void CadAFontList::UserDraw(int row, int column, CDC& dc, const CRect& rect)
{
    if (column == 1 && HasRow(row)) VCAttrDrawFaceName(&dc, rect, m_pAttr->GetFont(row)->font.face, rect.Height() - 2);
}

// Offers the face list at the clicked cell and gives the chosen face to all selected rows. The
// clicked row's face is the one preselected.
void CadAFontList::RClick(int row, int column)
{
    if (!HasRow(row)) return;
    CRect cell;
    GetRect(row, column, cell);
    CString face = m_pAttr->GetFont(row)->font.face;
    CWnd wnd(this);
    if (!SelFaceName(&face, cell, &wnd)) return;
    for (int r : SelectedRows(row)) {
        if (!HasRow(r)) continue;
        VStrFont& f = m_pAttr->Font(r)->font;
        f.face = face;
        // Called after the face is assigned, so that it works on the new face and not the old one.
        VGSetVStrFontFlag(&f);
        ReDrawRec(r);
    }
}

// ---------------------------------------------------------------- faces

std::vector<CString> VCadAttrFaceNames()
{
    // Built anew on each call from the fonts installed at that moment; the result may be empty,
    // which SelFaceName treats as a cancel.
    std::vector<CString> faces;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
        // Names starting with @ are the variants Windows lists for vertical writing; they are
        // skipped along with fonts that do not scale.
        if (family.isEmpty() || family.startsWith('@') || !QFontDatabase::isScalable(family)) continue;
        bool lossless = false;
        const CString face = VFromQString(family, &lossless);
        // A family whose name does not survive the conversion is dropped, because the stored text
        // would no longer name that font.
        if (lossless && !face.IsEmpty()) faces.push_back(face);
    }
    return faces;
}

// Returns 1 only when *face has been replaced. A null pointer, an empty face list, a cancelled
// menu or a position out of range all return 0 and leave the face as it was.
int SelFaceName(CString* face, const CRect& anchor, CWnd* parent)
{
    if (!face) return 0;
    const std::vector<CString> faces = VCadAttrFaceNames();
    if (faces.empty()) return 0;
    const int n = static_cast<int>(faces.size());
    // A face that is not installed matches nothing below, so the menu then starts at the first
    // entry.
    int sel = 0;
    for (int i = 0; i < n; ++i)
        if (faces[static_cast<size_t>(i)] == *face) {
            sel = i;
            break;
        }
    fontVPupupMenu menu(faces);
    // One argument is limited to 33 while the full number is passed as well: 100 faces give 33 and
    // 100, 20 faces give 20 for both.
    if (!menu.DoModal(&sel, 1, std::min(n, 33), 120, 18, n, 1, anchor, parent)) return 0;
    if (sel < 0 || sel >= n) return 0;
    *face = faces[static_cast<size_t>(sel)];
    return 1;
}
