/*
 * Runs a modal dialog over six attribute tables, with one tab page for each. VCadSetVGdbAttrDialog
 * copies the caller's VGdbAttr, lets CadAttrDlg and its pages edit the copy, and writes it back on
 * OK. Page numbers 0 to 5 tie the parts together: captions, maxima, page objects and the switches
 * that pick a table all use the same order. SetTableNum adjusts table sizes, either from the count
 * field or after a file load, when GrowToMinimum restores the number of entries that ScanMinimum
 * found in use. The grids are told their row count, so ResetDataNum has to follow a table change.
 */
#include "CadAttrDlg.h"

#include "CadAttrSubDlg.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VChooser.h"
#include "VEdit.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <algorithm>
#include <functional>

namespace {

constexpr int kOpenId = 25004, kPartId = 25005, kSaveId = 25006, kTabId = 25007, kLabelId = 25008, kCountId = 25010;

const VDlgItem kItems[] = {
    {kTabId, VDlgKind::Custom, 4, 4, 318, 222, nullptr, VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 328, 4, 52, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 328, 21, 52, 14, "キャンセル", VDS_TABSTOP},
    {kLabelId, VDlgKind::Static, 328, 42, 52, 8, "データ数", 0},
    {kCountId, VDlgKind::Custom, 328, 52, 52, 12, nullptr, VDS_TABSTOP | VDS_BORDER},
    {kOpenId, VDlgKind::Button, 328, 178, 52, 14, "開く", VDS_TABSTOP},
    {kPartId, VDlgKind::Button, 328, 195, 52, 14, "部分読み込み", VDS_TABSTOP},
    {kSaveId, VDlgKind::Button, 328, 212, 52, 14, "保存", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(384, 230, "図形属性", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);
const char* const kPlacement = "CadAttrDlg";
const char* const kFilter = "図形属性 (*.vea)|*.vea||";

const char* const kTitles[CadAttrDlg::kPageNum] = {"レイヤ", "ペン", "線種", "色", "矢印", "フォント"};
// Largest entry count for each page, in the order of kTitles. These bound the count field and cap
// the minimums from ScanMinimum, so a new page needs an entry here, in kTitles and in each switch
// over the page number.
constexpr int kMax[CadAttrDlg::kPageNum] = {32767, 255, 255, 256, 255, 65535};

int TableNum(const VGdbAttr& a, int page)
{
    switch (page) {
    case 0: return a.GetLayerNum();
    case 1: return a.GetPenNum();
    case 2: return a.GetLineNum();
    case 3: return a.GetColorNum();
    case 4: return a.GetArrowNum();
    case 5: return a.GetFontNum();
    default: return 0;
    }
}

// The new layer's default name: "L<n>", or "L<n>_<k>" with the first free k when taken.
CString NewLayerName(const VGdbAttr& a, int number)
{
    CString name;
    name.Format("L%d", number);
    // With number 3, L3 is tried first, then L3_1, L3_2 and so on; -1 from the lookup means the
    // name is free.
    for (int k = 1; a.GetLayerNameToIdx(name) != -1; ++k) name.Format("L%d_%d", number, k);
    return name;
}

// Turns a used index into the entry count it needs: index 4 needs 5 entries. A value of -1 gives 0
// and so leaves a minimum of 1 alone.
void Raise(int& minimum, int value)
{
    if (value + 1 > minimum) minimum = value + 1;
}

} // namespace

// ---------------------------------------------------------------- the tab control

CadAttrTabCtrl::CadAttrTabCtrl(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setExpanding(false);
}

QRect CadAttrTabCtrl::DisplayRect() const
{
    const int top = m_bar->sizeHint().height();
    // The height is held at 0 when the control is shorter than its tab bar, so the pages never get
    // a negative rectangle.
    return QRect(0, top, width(), std::max(0, height() - top));
}

void CadAttrTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
}

// ---------------------------------------------------------------- the dialog

CadAttrDlg::CadAttrDlg(CString* path, VGdbAttr* work, VCCdb* cdb, CWnd* parent)
    : VCadResizeDlgBase(kTemplate, parent), m_pPath(path), m_pAttr(work), m_pCdb(cdb)
{}

CadAttrDlg::~CadAttrDlg() = default;

int CadAttrDlg::MaxNum(int page) { return page >= 0 && page < kPageNum ? kMax[page] : 0; }
const char* CadAttrDlg::PageTitle(int page) { return page >= 0 && page < kPageNum ? kTitles[page] : ""; }

// Supplies the two Custom items of the template. The tab control is also kept in m_pTab, which
// OnInitDialog uses without a further lookup; the count field is found again by its id.
QWidget* CadAttrDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == kTabId) {
        m_pTab = new CadAttrTabCtrl(parent);
        return m_pTab;
    }
    if (item.id == kCountId) return new VEdit(parent);
    return nullptr;
}

BOOL CadAttrDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    const struct {
        int id;
        const char* tip;
    } tips[] = {{IDOK, "確定します"},
                {IDCANCEL, "キャンセルをします"},
                {kOpenId, "ファイルを開きます。"},
                {kPartId, "現在の属性のみファイルから読み込みます。"},
                {kSaveId, "ファイル保存をします。"}};
    for (const auto& t : tips)
        if (QWidget* b = GetDlgItem(t.id)) b->setToolTip(VToQString(t.tip));

    // A temporary wrapper that serves only as the constructor argument of the pages; the lasting
    // parent is set by setParent below.
    CWnd tabWnd(m_pTab);
    for (int i = 0; i < kPageNum; ++i) {
        m_pTab->Bar()->addTab(VToQString(kTitles[i]));
        std::unique_ptr<CadAttrSubDlg> page;
        switch (i) {
        case 0: page = std::make_unique<CadALayerDlg>(&tabWnd); break;
        case 1: page = std::make_unique<CadAPenDlg>(&tabWnd); break;
        case 2: page = std::make_unique<CadALineDlg>(&tabWnd); break;
        case 3: page = std::make_unique<CadAColorDlg>(&tabWnd); break;
        case 4: page = std::make_unique<CadAArrowDlg>(&tabWnd); break;
        default: page = std::make_unique<CadAFontDlg>(&tabWnd); break;
        }
        page->setParent(m_pTab, Qt::Widget);
        // Has to be set before Create, because the page's OnInitDialog hands this pointer to its
        // grid.
        page->m_pAttr = m_pAttr;
        page->Create();
        page->hide();
        // Owned by the tab control from here on, as Qt children are.
        m_Page[i] = page.release();
    }
    // Connected after the tabs are added: QTabBar already emits currentChanged for the first tab,
    // when the remaining pages do not exist yet.
    connect(m_pTab->Bar(), &QTabBar::currentChanged, this, [this](int i) { SelectPage(i); });
    if (auto* count = dynamic_cast<VEdit*>(GetDlgItem(kCountId)))
        connect(count, &QLineEdit::editingFinished, this, [this] { OnKillFocusCount(); });

    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kLabelId, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kCountId, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kOpenId, VSZ_BOTTOM_RIGHT, VSZ_BOTTOM_RIGHT);
    SetResize(kPartId, VSZ_BOTTOM_RIGHT, VSZ_BOTTOM_RIGHT);
    SetResize(kSaveId, VSZ_BOTTOM_RIGHT, VSZ_BOTTOM_RIGHT);
    SetResize(kTabId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    LoadPlacement(kPlacement);
    // Runs once the pages exist, as the result is stored in them, and before SelectPage, which
    // copies the minimum into the count field. Without a database the pages keep the minimum they
    // were built with.
    if (m_pCdb) ScanMinimum();
    LayoutPages();
    // m_CurPage is still -1 here, so this call is not taken for a repeat and page 0 is shown.
    SelectPage(0);
    return TRUE;
}

void CadAttrDlg::OnDestroy()
{
    SavePlacement(kPlacement);
    for (CadAttrSubDlg* p : m_Page)
        if (p) p->DestroyWindow();
    VCadResizeDlgBase::OnDestroy();
}

// Walks the whole drawing, nested tables included, and records for each page the smallest entry
// count that covers every index in use. Each count starts at 1, so an empty drawing still asks for
// one entry per table.
void CadAttrDlg::ScanMinimum()
{
    std::array<int, kPageNum> m;
    m.fill(1);
    std::function<void(const VGdbRec*)> visit = [&](const VGdbRec* rec) {
        if (!rec->IsOKRec()) return; // deleted but kept for undo, with its children
        // A layer number of -1 refers to no layer entry and is passed over.
        if (rec->LayerNo() != -1) Raise(m[0], rec->LayerNo());
        if (const auto* elm = dynamic_cast<const VCElm*>(rec)) {
            if (const VCElmAttr* a = elm->ElmAttr()) {
                Raise(m[1], a->pen);
                Raise(m[2], a->line);
                Raise(m[3], a->color);
                // Line colour and text colour index the same table, so both raise the colour
                // minimum; the two arrow ends do the same for arrows.
                Raise(m[3], a->textColor);
                Raise(m[4], a->arrowS);
                Raise(m[4], a->arrowE);
                Raise(m[5], a->font);
            }
        }
        // Records that are tables themselves are entered recursively, so the depth of the
        // recursion follows the nesting of the drawing.
        if (const auto* tbl = dynamic_cast<const VGdbTbl*>(rec))
            for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) visit(c);
    };
    for (const VGdbRec* c = m_pCdb->TopData(); c; c = m_pCdb->NextData(c)) visit(c);
    // Capping at kMax keeps the lower bound from passing the upper one, which std::clamp in
    // OnKillFocusCount requires.
    for (int i = 0; i < kPageNum; ++i)
        if (m_Page[i]) m_Page[i]->m_MinNum = std::min(m[i], kMax[i]);
}

void CadAttrDlg::LayoutPages()
{
    // A resize event can arrive before the tab control has been created.
    if (!m_pTab) return;
    QRect r = m_pTab->DisplayRect();
    r.adjust(0, 2, -4, -2);
    for (CadAttrSubDlg* p : m_Page)
        if (p) p->setGeometry(r);
}

void CadAttrDlg::resizeEvent(QResizeEvent* event)
{
    VCadResizeDlgBase::resizeEvent(event);
    LayoutPages();
}

void CadAttrDlg::SetCountField()
{
    auto* count = dynamic_cast<VEdit*>(GetDlgItem(kCountId));
    CadAttrSubDlg* page = GetPage(m_CurPage);
    if (!count || !page) return;
    // The range goes in before the value, so the field already has the limits of the new page when
    // its count is set.
    count->SetInitInt(page->m_MinNum, kMax[m_CurPage]);
    count->SetInt(page->GetDataNum());
}

void CadAttrDlg::SelectPage(int page)
{
    // Also ends the loop between tab bar and dialog: setCurrentIndex below emits currentChanged,
    // which calls back here. By then m_CurPage holds the new page, so the second call returns at
    // once.
    if (page == m_CurPage || !GetPage(page)) return;
    if (CadAttrSubDlg* old = GetPage(m_CurPage)) old->hide();
    m_CurPage = page;
    m_Page[page]->show();
    if (m_pTab && m_pTab->Bar()->currentIndex() != page) m_pTab->Bar()->setCurrentIndex(page);
    SetCountField();
}

// Adds or removes entries one at a time at the end of the table until it holds n. Either loop may
// stop early, so callers read the real size afterwards. n is not checked here; callers pass a
// value already within the page's limits.
int CadAttrDlg::SetTableNum(int page, int n)
{
    VGdbAttr& a = *m_pAttr;
    const int before = TableNum(a, page);
    if (n == before) return 0;
    while (TableNum(a, page) < n) {
        const int size = TableNum(a, page);
        int added = -1;
        switch (page) {
        case 0: {
            VCLayer layer;
            // Names follow the position counted from 1: the entry added to a table of 4 layers is
            // called L5 unless that name is taken.
            layer.name = NewLayerName(a, size + 1);
            added = a.AddLayer(layer);
            break;
        }
        case 1: added = a.AddPen(); break;
        case 2: added = a.AddLine(); break;
        case 3: added = a.AddColor(); break;
        case 4: added = a.AddArrow(); break;
        case 5: {
            VCFont font;
            font.font.face = "ＭＳ ゴシック";
            font.font.flags = 0;
            added = a.AddFont(font);
            break;
        }
        default: break;
        }
        // Without this check a table that refuses an entry, or a page number with no table, would
        // keep the loop running forever.
        if (added < 0 || TableNum(a, page) == size) break;
    }
    while (TableNum(a, page) > n) {
        // Removing from the end leaves the indexes of the remaining entries unchanged.
        const int last = TableNum(a, page) - 1;
        int ok = 0;
        switch (page) {
        case 0: ok = a.DelLayer(last); break;
        case 1: ok = a.DelPen(last); break;
        case 2: ok = a.DelLine(last); break;
        case 3: ok = a.DelColor(last); break;
        case 4: ok = a.DelArrow(last); break;
        case 5: ok = a.DelFont(last); break;
        default: break;
        }
        if (!ok) break;
    }
    // Compares real sizes instead of trusting n: growing from 5 towards 10 but stopping at 8 still
    // counts as a change, and the grid must learn of it.
    const int changed = TableNum(a, page) != before;
    if (changed && m_Page[page]) m_Page[page]->ResetDataNum();
    return changed;
}

void CadAttrDlg::OnKillFocusCount()
{
    auto* count = dynamic_cast<VEdit*>(GetDlgItem(kCountId));
    CadAttrSubDlg* page = GetPage(m_CurPage);
    if (!count || !page) return;
    // With a minimum of 5, typing 2 gives 5: entries the drawing refers to cannot be removed.
    const int n = std::clamp(count->GetInt(), page->m_MinNum, kMax[m_CurPage]);
    SetTableNum(m_CurPage, n);
    // Writes back the size actually reached, which differs from the typed number after clamping or
    // an early stop.
    count->SetInt(page->GetDataNum());
}

CString CadAttrDlg::GrowToMinimum(int first, int last)
{
    CString list;
    for (int i = first; i <= last; ++i) {
        // If the drawing uses pen index 7 the minimum is 8, so a loaded file with 3 pens gets 5
        // default pens added. Pages that already have enough entries stay out of the returned
        // list.
        if (!m_Page[i] || TableNum(*m_pAttr, i) >= m_Page[i]->m_MinNum) continue;
        SetTableNum(i, m_Page[i]->m_MinNum);
        if (!list.IsEmpty()) list += "、";
        list += kTitles[i];
    }
    return list;
}

// Returns 0 on cancel and leaves the path alone. Otherwise the choice is stored with the extension
// .vea before any reading or writing, so the path stays changed even if that step then fails.
int CadAttrDlg::ChooseFile(int open)
{
    VFileChooserRequest req;
    CWnd self(this);
    req.parent = &self;
    req.open = open;
    req.filter = kFilter;
    req.defExt = "vea";
    req.initialName = *m_pPath;
    req.initialFolder = VFileGetPathFromFolderName(*m_pPath);
    req.flags = open ? 0x80000e : 0x80000a;
    CString chosen;
    if (!VFileChooser(req, &chosen)) return 0;
    *m_pPath = VFileChgExt(chosen, ".vea");
    return 1;
}

void CadAttrDlg::OnOpen()
{
    if (!ChooseFile(1)) return;
    // Reading into a separate object keeps the work copy intact when the file cannot be read.
    VGdbAttr fresh;
    CWnd self(this);
    if (!fresh.ReadT(*m_pPath)) {
        if (VLastErrorMessageBox("図形属性を開く", &self))
            VMessageBox(&self, "読み込みに失敗しました。", "図形属性を開く", MB_OK | MB_ICONERROR);
        return;
    }
    *m_pAttr = fresh;
    // Has to follow the assignment, since it measures the tables just loaded against the drawing's
    // needs.
    const CString grown = GrowToMinimum(0, kPageNum - 1);
    if (!grown.IsEmpty()) {
        CString text;
        text.Format("\"%s\"は、すでに存在するデータがありますので数を自動調整します。", grown.GetString());
        VMessageBox(&self, text, "図形属性部分読み込み", MB_OK | MB_ICONERROR);
    }
    // GrowToMinimum resets only the pages it enlarged, while the load replaced the contents of all
    // six.
    for (CadAttrSubDlg* p : m_Page)
        if (p) p->ResetDataNum();
    SetCountField();
}

// Replaces just the table of the current page with the one from the file; the other five keep
// their edits. The whole file is read first, so a failed read changes no table.
void CadAttrDlg::OnPartRead()
{
    if (!GetPage(m_CurPage) || !ChooseFile(1)) return;
    VGdbAttr fresh;
    CWnd self(this);
    if (!fresh.ReadT(*m_pPath)) {
        if (VLastErrorMessageBox("図形属性部分読み込み", &self))
            VMessageBox(&self, "読み込みに失敗しました。", "図形属性部分読み込み", MB_OK | MB_ICONERROR);
        return;
    }
    VGdbAttr& a = *m_pAttr;
    switch (m_CurPage) {
    case 0:
        a.ClearLayer();
        for (int i = 0; i < fresh.GetLayerNum(); ++i) a.AddLayer(*fresh.GetLayer(i));
        break;
    case 1:
        a.ClearPen();
        for (int i = 0; i < fresh.GetPenNum(); ++i) a.AddPen(*fresh.GetPen(i));
        break;
    case 2:
        a.ClearLine();
        for (int i = 0; i < fresh.GetLineNum(); ++i) a.AddLine(*fresh.GetLine(i));
        break;
    case 3:
        a.ClearColor();
        for (int i = 0; i < fresh.GetColorNum(); ++i) a.AddColor(*fresh.GetColor(i));
        break;
    case 4:
        a.ClearArrow();
        for (int i = 0; i < fresh.GetArrowNum(); ++i) a.AddArrow(*fresh.GetArrow(i));
        break;
    // The GetPage test at the top limits the page to 0 to 5, so this branch stands for the font
    // page.
    default:
        a.ClearFont();
        for (int i = 0; i < fresh.GetFontNum(); ++i) a.AddFont(*fresh.GetFont(i));
        break;
    }
    const CString grown = GrowToMinimum(m_CurPage, m_CurPage);
    if (!grown.IsEmpty()) {
        CString text;
        text.Format("\"%s\"は、すでに存在するデータがありますので数を自動調整します。", grown.GetString());
        VMessageBox(&self, text, "図形属性部分読み込み", MB_OK | MB_ICONERROR);
    }
    m_Page[m_CurPage]->ResetDataNum();
    SetCountField();
}

// Writes the work copy with its edits so far; the caller's tables are not involved, and the dialog
// stays open whether or not writing succeeds.
void CadAttrDlg::OnSave()
{
    if (!ChooseFile(0)) return;
    if (!m_pAttr->WriteT(*m_pPath)) {
        CWnd self(this);
        if (VLastErrorMessageBox("図形属性を保存", &self))
            VMessageBox(&self, "書き込みに失敗しました。", "図形属性を保存", MB_OK | MB_ICONERROR);
    }
}

BOOL CadAttrDlg::OnCommand(UINT id)
{
    switch (id) {
    case kOpenId: OnOpen(); return TRUE;
    case kPartId: OnPartRead(); return TRUE;
    case kSaveId: OnSave(); return TRUE;
    default: return VCadResizeDlgBase::OnCommand(id);
    }
}

void CadAttrDlg::OnOK()
{
    // Enter elsewhere moves on, so that Enter in the count field commits the count.
    const bool onOk = IsOkFocused();
    if (QWidget* f = focusWidget()) {
        // Commits the count explicitly. Should the loss of focus then raise editingFinished too,
        // the second run finds the table already at that size and changes nothing.
        if (f == GetDlgItem(kCountId)) OnKillFocusCount();
        focusNextChild();
    }
    if (onOk) EndDialog(IDOK);
}

int VCadSetVGdbAttrDialog(CString* path, VGdbAttr* attr, VCCdb* cdb, CWnd* parent)
{
    if (!path || !attr) return 0;
    // Edits go to this copy, so leaving by anything but IDOK discards them without touching *attr.
    VGdbAttr work(*attr);
    CadAttrDlg dlg(path, &work, cdb, parent);
    if (dlg.DoModal() != IDOK) return 0;
    // Fewer entries in any table means stored indexes may now lie outside it.
    const int shrunk = work.GetPenNum() < attr->GetPenNum() || work.GetColorNum() < attr->GetColorNum() ||
                       work.GetLineNum() < attr->GetLineNum() || work.GetDispNoNum() < attr->GetDispNoNum() ||
                       work.GetArrowNum() < attr->GetArrowNum() || work.GetFontNum() < attr->GetFontNum() ||
                       work.GetLayerNum() < attr->GetLayerNum();
    *attr = work;
    // The comparison above has to come before the assignment, while *attr still holds the old
    // sizes. Going from 12 pens to 10 gives 2 even if another table grew.
    return shrunk ? 2 : 1;
}
