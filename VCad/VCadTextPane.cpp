/*
 * Shows seven numbers of the current text parameters in a two-column grid and lets the user edit
 * them in place. The grid holds no copy of the values: it fetches the parameters through the
 * pane's document manager on each read and write, so a repaint is enough to bring it up to date. A
 * row number is the one key that ties a title, a parameter field and an attribute code together.
 */
#include "VCadTextPane.h"

#include "VCadDlgColor.h"
#include "VCadOpsAttr.h"
#include "VDocMgr.h"
#include "VStringPrm.h"
#include "VWidgetColor.h"

#include <QResizeEvent>
#include <algorithm>

namespace {

constexpr int kGridId = 1016;
constexpr VDlgItem kItems[] = {{kGridId, VDlgKind::Custom, 2, 2, 96, 76, nullptr, VDS_BORDER}};
constexpr VDlgTemplate kTemplate = VMakeDlgTemplate(100, 80, nullptr, "MS UI Gothic", 9, VDS_RESIZABLE, kItems);

// Indexed by row like kCodes and the switch in Field, so a row that is moved or added has to
// change in all three places.
const char* const kTitles[7] = {"高さ", "横幅", "文字間", "行間", "離れ横", "離れ縦", "装飾"};
// Rows 4 and 5 are the offsets across and up, in that order on screen.
constexpr UINT kCodes[7] = {VCADOPS_ATTR_STRHEIGHT,    VCADOPS_ATTR_STRWIDTH, VCADOPS_ATTR_STRSPACE,
                            VCADOPS_ATTR_STRLINESPACE, VCADOPS_ATTR_STRSHIFT, VCADOPS_ATTR_STRGAP,
                            VCADOPS_ATTR_STRSOUGAP};

} // namespace

AttrStrList::AttrStrList(AttrStrDlg* pane, QWidget* parent) : VEditList(parent), m_pDlg(pane)
{
    setObjectName(QString::fromLatin1("attrStrList"));
}

// Returns a pointer into the parameters themselves, so reading and writing share one row mapping.
// Null for a row outside 0 to 6.
double* AttrStrList::Field(VStringPrm* s, int row) const
{
    switch (row) {
    case 0: return &s->height;
    case 1: return &s->width;
    case 2: return &s->charSpace;
    case 3: return &s->lineSpace;
    case 4: return &s->shift;
    case 5: return &s->baseGap;
    case 6: return &s->souGap;
    default: return nullptr;
    }
}

int AttrStrList::GetItemDrawMode(int, int column) { return column == 1 ? 3 : 0; }
int AttrStrList::GetItemEditMode(int, int column) { return column == 1 ? 1 : 0; }
int AttrStrList::GetItemPosMode(int, int column) { return column == 0 ? 1 : column == 1 ? 3 : 0; }

int AttrStrList::GetItemBackColor(int, int column, COLORREF* colour)
{
    if (column != 0) return 0;
    *colour = VWidgetChgColorDarke(10, VCadGetDlgBkColor());
    return 1;
}

void AttrStrList::GetItemText(int row, int column, CString& text)
{
    if (column == 0 && row >= 0 && row < 7) text = kTitles[row];
}

void AttrStrList::GetItemDblMinMax(int row, int, double& minimum, double& maximum, int& digits, int& round)
{
    // Height and width must stay above zero; the spacings, offsets and decoration size may go down
    // to -1000.
    minimum = row <= 1 ? 0.001 : -1000.0;
    maximum = 1000.0;
    digits = 2;
    round = 10;
}

void AttrStrList::GetItemDbl(int row, int column, double& value)
{
    // Without a manager or parameters the value is left as the caller set it.
    VStringPrm* s = m_pDlg->m_pMan ? m_pDlg->m_pMan->GetSPrm(-1) : nullptr;
    if (column != 1 || !s) return;
    if (double* f = Field(s, row)) value = *f;
}

int AttrStrList::SetItemDbl(int row, int column, const double& value)
{
    VDocMgr* man = m_pDlg->m_pMan;
    VStringPrm* s = man ? man->GetSPrm(-1) : nullptr;
    // The row is tested here because Field's result is dereferenced unchecked below.
    if (column != 1 || !s || row < 0 || row > 6) return 1;
    *Field(s, row) = value;
    // Comes after the write, so whoever is notified finds the new value. An edit in row 3 stores
    // lineSpace and passes VCADOPS_ATTR_STRLINESPACE as the single changed code.
    VCadAttrNotifyApply(man, 1, &kCodes[row], 0);
    return 1;
}

AttrStrDlg::AttrStrDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent)
{
    setObjectName(QString::fromLatin1("attrPane317"));
}

AttrStrDlg::~AttrStrDlg()
{
    // Another pane may have taken the slot by now, so it is cleared only while it still points
    // here.
    if (m_pBars && m_pBars->str == this) m_pBars->str = nullptr;
}

QWidget* AttrStrDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_list = new AttrStrList(this, parent);
    return m_list;
}

BOOL AttrStrDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (!m_list) return TRUE;
    // The position given by the template is kept as the margin that resizeEvent works with.
    m_left = m_list->geometry().left();
    m_top = m_list->geometry().top();
    m_list->AddItem("タイトル", 50, LVCFMT_LEFT);
    m_list->AddItem("サイズ", 100, LVCFMT_RIGHT);
    m_list->SetHeight(18);
    m_list->SetSingleSelect(1);
    m_list->SetMaxCnt(7, 7);
    m_list->SetCurPos(0, 1);
    return TRUE;
}

void AttrStrDlg::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    if (!m_list) return;
    // The left margin is kept on both sides: with a margin of 6 and a width of 300 the grid gets
    // 288, and the value column gets 288 less the title column and 4. The clamps to 0 keep a very
    // small pane from giving negative sizes.
    const int w = std::max(0, event->size().width() - 2 * m_left);
    m_list->setGeometry(m_left, m_top, w, std::max(0, event->size().height() - m_top));
    m_list->setColumnWidth(1, std::max(0, w - m_list->columnWidth(0) - 4));
}

void AttrStrDlg::Refresh()
{
    if (m_list) m_list->viewport()->update();
    if (m_pBars)
        for (VCADATTRKIND k : {VCADATTR_STRSTYLE, VCADATTR_STRPOS, VCADATTR_STRHAITIW, VCADATTR_STRSOU})
            m_pBars->RedrawCtrl(k);
}
