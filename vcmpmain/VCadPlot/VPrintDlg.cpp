/*
 * Runs the dialog that prints the pages of a drawing, with a preview of the current page. The
 * caller sets the public members before DoModal: the settings, the page count and an array with
 * one output record per page, which stays the caller's. Controls write into these through
 * OnCommand, OnComboChange and OnEditKillFocus, and ForPages decides whether an edit reaches the
 * whole array or the current page. GetPageMatrix turns a record into the matrix and range that
 * both the preview and the print use, so the two place a page alike.
 */
#include "VPrintDlg.h"

#include "CVCadPlotApp.h"
#include "VCCdb.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VEdit.h"
#include "VPrintGeom.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

#include <vector>

namespace {

enum : int {
    kAuto = 3002,
    kCentre = 3003,
    kOrgX = 3007,
    kOrgY = 3008,
    kWidth = 3009,
    kHeight = 3010,
    kOutX = 3011,
    kOutY = 3012,
    kSclX = 3013,
    kSclY = 3014,
    // kAll, kCur and kRange must stay consecutive and in the order of pageMode, because OnCommand
    // stores id - kAll: 3016 gives 1, the current page.
    kAll = 3015,
    kCur = 3016,
    kRange = 3017,
    kAllPages = 3018,
    kFrom = 3020,
    kTo = 3021,
    kCursor = 15031,
};

std::vector<VDlgItem> MakeItems()
{
    const DWORD tab = VDS_TABSTOP;
    std::vector<VDlgItem> v = {
        {VPRINT_ID_PREVIEW, VDlgKind::Frame, 4, 4, 250, 305, nullptr, VDS_SUNKEN},
        {IDOK, VDlgKind::Button, 258, 4, 74, 18, "印刷   ", tab | VDS_DEFAULT},
        {IDCANCEL, VDlgKind::Button, 336, 4, 75, 18, "キャンセル", tab},
        {VPRINT_ID_SETUP, VDlgKind::Button, 258, 25, 153, 14, "プリンタの設定", tab},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 42, 153, 24, "出力色", 0},
        {VPRINT_ID_COLOR, VDlgKind::RadioButton, 264, 52, 60, 10, "カラー", tab | VDS_GROUP},
        {VPRINT_ID_BLACK, VDlgKind::RadioButton, 330, 52, 60, 10, "ブラック", tab},
        {VDLG_NOID, VDlgKind::Static, 260, 73, 24, 8, "部数", 0},
        {VPRINT_ID_COPIES, VDlgKind::ComboBox, 286, 70, 40, 120, nullptr, tab | VDS_VSCROLL | VDS_GROUP},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 86, 153, 40, "出力ページ", 0},
        {kAll, VDlgKind::RadioButton, 264, 97, 44, 10, "全指定", tab | VDS_GROUP},
        {kCur, VDlgKind::RadioButton, 310, 97, 40, 10, "選択", tab},
        {kRange, VDlgKind::RadioButton, 352, 97, 56, 10, "指定範囲", tab},
        {kFrom, VDlgKind::ComboBox, 264, 110, 44, 100, nullptr, tab | VDS_VSCROLL | VDS_GROUP},
        {VDLG_NOID, VDlgKind::Static, 310, 112, 10, 8, "～", VDS_CENTER},
        {kTo, VDlgKind::ComboBox, 322, 110, 44, 100, nullptr, tab | VDS_VSCROLL},
        {kAllPages, VDlgKind::CheckBox, 368, 112, 40, 10, "全ページ", VDS_HIDDEN | VDS_DISABLED},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 130, 153, 44, "図面出力範囲", 0},
        {VDLG_NOID, VDlgKind::Static, 262, 143, 28, 8, "原点X", VDS_RIGHT},
        {kOrgX, VDlgKind::Custom, 292, 140, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::Static, 336, 143, 28, 8, "原点Y", VDS_RIGHT},
        {kOrgY, VDlgKind::Custom, 366, 140, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::Static, 262, 159, 28, 8, "横ｻｲｽﾞ", VDS_RIGHT},
        {kWidth, VDlgKind::Custom, 292, 156, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::Static, 336, 159, 28, 8, "縦ｻｲｽﾞ", VDS_RIGHT},
        {kHeight, VDlgKind::Custom, 366, 156, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 178, 153, 44, "出力原点", 0},
        {kCentre, VDlgKind::CheckBox, 264, 189, 60, 10, "用紙中央", tab},
        {kCursor, VDlgKind::Custom, 328, 187, 80, 14, "カーソル原点指示", tab},
        {VDLG_NOID, VDlgKind::Static, 262, 207, 28, 8, "原点X", VDS_RIGHT},
        {kOutX, VDlgKind::Custom, 292, 204, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::Static, 336, 207, 28, 8, "原点Y", VDS_RIGHT},
        {kOutY, VDlgKind::Custom, 366, 204, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 226, 153, 44, "縮率", 0},
        {kAuto, VDlgKind::CheckBox, 264, 237, 60, 10, "自動縮率", tab},
        {VDLG_NOID, VDlgKind::Static, 262, 255, 28, 8, "縮尺X", VDS_RIGHT},
        {kSclX, VDlgKind::Custom, 292, 252, 42, 13, nullptr, tab | VDS_BORDER},
        {VDLG_NOID, VDlgKind::Static, 336, 255, 28, 8, "縮尺Y", VDS_RIGHT},
        {kSclY, VDlgKind::Custom, 366, 252, 42, 13, nullptr, tab | VDS_BORDER},
    };
    return v;
}

const VDlgTemplate& Template()
{
    // Static for the same reason as the template below: that one points into this vector's
    // storage.
    static const std::vector<VDlgItem> items = MakeItems();
    static const VDlgTemplate t{415, 313, "印刷", "ＭＳ ゴシック", 10, 0, items.data(), static_cast<int>(items.size())};
    return t;
}

// One row per number box, with its limits, its decimals and the record field behind it. Set-up,
// display and editing loop over these rows, so a new box needs a template item and a row here.
struct Number {
    int id;
    double lo, hi;
    int digits;
    double VPrintPageRec::*field;
};
const Number kNumbers[] = {
    {kOrgX, -10000.0, 10000.0, 2, &VPrintPageRec::originX}, {kOrgY, -10000.0, 10000.0, 2, &VPrintPageRec::originY},
    {kWidth, 1.0, 10000.0, 2, &VPrintPageRec::width},       {kHeight, 1.0, 10000.0, 2, &VPrintPageRec::height},
    {kOutX, -10000.0, 10000.0, 2, &VPrintPageRec::outX},    {kOutY, -10000.0, 10000.0, 2, &VPrintPageRec::outY},
    {kSclX, 0.01, 1000.0, 3, &VPrintPageRec::scaleX},       {kSclY, 0.01, 1000.0, 3, &VPrintPageRec::scaleY},
};

void Enable(QWidget* w, bool on)
{
    if (w) w->setEnabled(on);
}

} // namespace

VPrintDlg::VPrintDlg(CWnd* parent) : VPrintDlgBase(Template(), parent) {}

VPrintDlg::~VPrintDlg() = default;

// The cursor-origin item becomes a push button that stays down, so that its checked state can show
// whether the pointing mode is on.
QWidget* VPrintDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == kCursor) {
        auto* b = new QPushButton(VToQString(item.text), parent);
        b->setCheckable(true);
        return b;
    }
    return VPrintDlgBase::CreateCustomControl(item, parent);
}

int VPrintDlg::IsNumberEdit(int id) const
{
    for (const Number& n : kNumbers)
        if (n.id == id) return 1;
    return 0;
}

// The range check for page indexes: a missing array, a negative index or one at m_PageNum or
// beyond gives null, and callers test for that.
VPrintPageRec* VPrintDlg::GetPageRec(int index) const
{
    if (!m_pPageRec || index < 0 || index >= m_PageNum) return nullptr;
    return &m_pPageRec[index];
}

// Gives 0 and leaves the outputs alone when the page has no record; otherwise the result depends
// on the record and the printable area.
int VPrintDlg::GetPageMatrix(int index, VMatrix* m, VRect* range) const
{
    const VPrintPageRec* rec = GetPageRec(index);
    if (!rec) return 0;
    return VPrintGetPageMatrix(*rec, m_PrintRect, m, range);
}

BOOL VPrintDlg::OnInitDialog()
{
    // The settings arrive through a public member after construction, so they are passed to the
    // base here, before its own OnInitDialog runs.
    m_pJkn = m_pSettings;
    // The printer is asked to follow the current page's orientation before UpdatePrinterPaper
    // below reads it. A page without paper leaves the printer alone.
    if (const VPrintPageRec* rec = GetPageRec(m_pSettings ? m_pSettings->curPage : 0);
        rec && rec->page && rec->page->paper)
        CVCadPlotApp::Get().FollowPaperOrientation(rec->page->paper->Dx(), rec->page->paper->Dy());
    VPrintDlgBase::OnInitDialog();
    // The limits are set before ShowPageRec fills the boxes.
    for (const Number& n : kNumbers)
        if (VEdit* e = Edit(n.id)) e->SetInitDouble(n.lo, n.hi, n.digits, -1);
    // Entry i - 1 shows page i, so a combo's index is the 0-based page the settings hold. The
    // entries must exist before ShowJkn selects among them.
    for (int id : {kFrom, kTo})
        if (QComboBox* c = Combo(id))
            for (int i = 1; i <= m_PageNum; ++i) c->addItem(QString::number(i));
    CreatePreview();
    ShowJkn();
    ShowPageRec();
    UpdatePrinterPaper();
    if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

// Copies the settings into the controls. The copies list is chosen by index, so 1 copy is entry 0,
// and the from and to lists are enabled in range mode alone.
void VPrintDlg::ShowJkn()
{
    if (!m_pSettings) return;
    const VCadPlotJkn& j = *m_pSettings;
    if (QComboBox* c = Combo(VPRINT_ID_COPIES)) c->setCurrentIndex(j.copies - 1);
    SetButtonChecked(VPRINT_ID_COLOR, j.colorMode == 0);
    SetButtonChecked(VPRINT_ID_BLACK, j.colorMode == 1);
    SetButtonChecked(kAll, j.pageMode == 0);
    SetButtonChecked(kCur, j.pageMode == 1);
    SetButtonChecked(kRange, j.pageMode == 2);
    Enable(GetDlgItem(kFrom), j.pageMode == 2);
    Enable(GetDlgItem(kTo), j.pageMode == 2);
    if (QComboBox* c = Combo(kFrom)) c->setCurrentIndex(j.fromPage);
    if (QComboBox* c = Combo(kTo)) c->setCurrentIndex(j.toPage);
}

void VPrintDlg::ShowPageRec()
{
    const VPrintPageRec* rec = m_pSettings ? GetPageRec(m_pSettings->curPage) : nullptr;
    if (!rec) return;
    for (const Number& n : kNumbers)
        if (VEdit* e = Edit(n.id)) e->SetDouble(rec->*n.field);
    EnableFlags();
}

// Greys out the boxes whose values are worked out automatically: the output position while
// centring is on, the two scales while automatic scale is on. The stored numbers stay in the
// record and count again when the flag is cleared.
void VPrintDlg::EnableFlags()
{
    const VPrintPageRec* rec = m_pSettings ? GetPageRec(m_pSettings->curPage) : nullptr;
    if (!rec) return;
    SetButtonChecked(kCentre, rec->centre != 0);
    Enable(GetDlgItem(kOutX), !rec->centre);
    Enable(GetDlgItem(kOutY), !rec->centre);
    SetButtonChecked(kAuto, rec->autoScale != 0);
    Enable(GetDlgItem(kSclX), !rec->autoScale);
    Enable(GetDlgItem(kSclY), !rec->autoScale);
}

// Renews the printer and shows the page in the title, counted from 1: page 0 of 5 reads [ 1-5 ].
void VPrintDlg::UpdatePrinterPaper()
{
    if (m_pSettings) {
        CString title;
        title.Format("%s 印刷 [ %d-%d ]", m_pSettings->name.GetString(), m_pSettings->curPage + 1, m_PageNum);
        VSetWindowText(this, title);
    }
    RenewPrinter();
}

// Applies one change to the records it is meant for: the whole array when m_IsAllPage is set, as
// VCadPlotOut sets it, else the current page's record if there is one.
void VPrintDlg::ForPages(const std::function<void(VPrintPageRec&)>& f)
{
    if (m_IsAllPage) {
        for (int i = 0; i < m_PageNum; ++i) f(m_pPageRec[i]);
    } else if (VPrintPageRec* rec = m_pSettings ? GetPageRec(m_pSettings->curPage) : nullptr) {
        f(*rec);
    }
}

BOOL VPrintDlg::OnCommand(UINT id)
{
    VCadPlotJkn* j = m_pSettings;
    switch (static_cast<int>(id)) {
    case VPRINT_ID_COLOR:
    case VPRINT_ID_BLACK:
        // Colour is part of the settings and not of a page record, so it holds for the whole
        // print.
        if (j) j->colorMode = id == VPRINT_ID_COLOR ? 0 : 1;
        if (m_IsDrawPage) Redraw();
        return TRUE;
    case kAll:
    case kCur:
    case kRange:
        if (j) j->pageMode = static_cast<BYTE>(id - kAll);
        Enable(GetDlgItem(kFrom), id == kRange);
        Enable(GetDlgItem(kTo), id == kRange);
        return TRUE;
    case kCentre:
    case kAuto: {
        const BYTE on = IsButtonChecked(static_cast<int>(id)) ? 1 : 0;
        // Both check boxes share this path; the id picks the flag to set. EnableFlags then follows
        // with the boxes that depend on it.
        ForPages([&](VPrintPageRec& r) { (id == kCentre ? r.centre : r.autoScale) = on; });
        EnableFlags();
        Redraw();
        return TRUE;
    }
    case kCursor:
        m_IsCursorOrg = IsButtonChecked(kCursor) ? 1 : 0;
        // Tells the view to change its cursor; the redraw is needed because DrawPreview leaves out
        // the clip in this mode.
        if (m_pView) m_pView->SetCursorType(static_cast<BYTE>(m_IsCursorOrg));
        Redraw();
        return TRUE;
    case kAllPages: m_IsAllPage = IsButtonChecked(kAllPages) ? 1 : 0; return TRUE;
    default: return VPrintDlgBase::OnCommand(id);
    }
}

// Keeps fromPage at or below toPage. The index is checked against the page count first, so an
// empty selection of -1 changes nothing.
void VPrintDlg::OnComboChange(int id, int index)
{
    VCadPlotJkn* j = m_pSettings;
    if (!j || index < 0 || index >= m_PageNum) return;
    if (id == kFrom) {
        j->fromPage = index;
        // The end follows a start moved past it: with 2 to 3 stored, choosing 5 as the start gives
        // 5 to 5. The setting is stored before the list is moved, so a change notice from the list
        // would find the range already in order.
        if (j->toPage < j->fromPage) {
            j->toPage = j->fromPage;
            if (QComboBox* c = Combo(kTo)) c->setCurrentIndex(j->toPage);
        }
    } else if (id == kTo) {
        // An end page before the start page is refused.
        if (index >= j->fromPage) j->toPage = index;
        // Selecting the stored page puts the list back when the choice was refused.
        if (QComboBox* c = Combo(kTo)) c->setCurrentIndex(j->toPage);
    }
}

// Stores the number of the box just left in the records ForPages picks, then redraws. Ids that are
// not in the table are ignored.
void VPrintDlg::OnEditKillFocus(int id)
{
    for (const Number& n : kNumbers) {
        if (n.id != id) continue;
        VEdit* e = Edit(id);
        if (!e) return;
        const double v = e->GetDouble();
        ForPages([&](VPrintPageRec& r) { r.*n.field = v; });
        Redraw();
        // The box is filled again from the current record, so that it shows what was stored.
        if (const VPrintPageRec* rec = m_pSettings ? GetPageRec(m_pSettings->curPage) : nullptr)
            e->SetDouble(rec->*n.field);
        return;
    }
}

// Moves the output range's origin by the point picked in the preview and leaves the pointing mode.
void VPrintDlg::SetCursorOrigin(const VPt& p)
{
    const VPrintPageRec* cur = m_pSettings ? GetPageRec(m_pSettings->curPage) : nullptr;
    // Both values are worked out before ForPages runs, because cur is itself one of the records it
    // overwrites. With originX 10 and p.x 3, the pages it reaches get 7, the current page's
    // result, whatever their own origin was.
    const double x = (cur ? cur->originX : 0.0) - p.x;
    const double y = (cur ? cur->originY : 0.0) - p.y;
    ForPages([&](VPrintPageRec& r) {
        r.originX = x;
        r.originY = y;
    });
    if (cur) {
        if (VEdit* e = Edit(kOrgX)) e->SetDouble(cur->originX);
        if (VEdit* e = Edit(kOrgY)) e->SetDouble(cur->originY);
    }
    // One point ends the mode, so flag, button and cursor are reset together.
    m_IsCursorOrg = 0;
    SetButtonChecked(kCursor, false);
    if (m_pView) m_pView->SetCursorType(0);
    Redraw();
}

// Draws the current page through its record's matrix, then the printable area in red and the
// output range in blue. The two outlines also appear when the page has no content to draw.
void VPrintDlg::DrawPreview(CDC* dc, const VMatrix& v)
{
    if (!m_pSettings) return;
    const VPrintPageRec* rec = GetPageRec(m_pSettings->curPage);
    VMatrix m;
    VRect range;
    if (!rec || !GetPageMatrix(m_pSettings->curPage, &m, &range)) return;
    // First page to paper, then paper to view.
    VMatrix mv = m;
    mv *= v;
    dc->SaveDC();
    VCadPage* page = rec->page;
    if (m_IsDrawPage && page && page->draw && page->cdb) {
        VCadDraw draw;
        SetupRenderer(&draw, *page->draw, 0x70);
        // Set after SetupRenderer, so that the page's own switches decide what is shown.
        draw.SetVCadSw(page->sw.get());
        // While an origin is being pointed at, the page is left unclipped, so that parts outside
        // the present range can be seen and picked.
        if (!m_IsCursorOrg) VPrintClipTo(dc, range, mv, 1.0);
        draw.Begin(dc, mv);
        VPrintSetArea(&draw, dc, mv);
        draw.Draw(page->cdb.get());
        draw.End();
    }
    // Drops the clip to the range, which would otherwise cut the outlines below.
    dc->RestoreDC(-1);
    VPrintDrawFrame(dc, m_PrintRect, v, RGB(255, 0, 0));
    VPrintDrawFrame(dc, range, mv, RGB(0, 0, 255));
}

// Draws one page for a print job, called from the lambda in PrintPages. A page without record,
// renderer or drawing data leaves the context untouched.
void VPrintDlg::DrawPage(int index, CDC* dc, const VMatrix& job)
{
    const VPrintPageRec* rec = GetPageRec(index);
    VMatrix m;
    VRect range;
    if (!rec || !rec->page || !rec->page->draw || !rec->page->cdb || !GetPageMatrix(index, &m, &range)) return;
    VCadDraw draw;
    SetupRenderer(&draw, *rec->page->draw, 0x31);
    draw.SetVCadSw(rec->page->sw.get());
    // The page's matrix is extended by the job's, so one matrix leads from the drawing to the
    // device, and the clip and the renderer must both use it.
    m *= job;
    VPrintClipTo(dc, range, m, 5.0);
    draw.Begin(dc, m);
    VPrintSetArea(&draw, dc, m);
    draw.Draw(rec->page->cdb.get());
    draw.End();
}

// Works out the pages to print and sends them. Returns true when there is nothing to do, and false
// when BeginJobs fails or EndJobs reports it.
bool VPrintDlg::PrintPages()
{
    if (!m_pSettings) return true;
    const VCadPlotJkn& j = *m_pSettings;
    // Page numbers are 0-based and last is included. These starting values cover mode 0, all
    // pages.
    int first = 0, last = m_PageNum - 1;
    if (j.pageMode == 1)
        first = last = j.curPage;
    else if (j.pageMode == 2)
        first = j.fromPage, last = j.toPage;
    // Catches a drawing without pages, where last is -1, before any job is begun.
    if (last < first) return true;
    if (!BeginJobs()) return false;
    const CString doc = j.name + "[ データ ]";
    // Gathers the jobs for EndJobs: pages 0 to 2 in 2 copies make six documents, in the page order
    // 0, 0, 1, 1, 2, 2.
    Jobs jobs;
    // One job per copy and page: the copies of a page together.
    for (int i = first; i <= last; ++i)
        for (int c = 0; c < j.copies; ++c)
            RunJob(
                doc, 1, [&](int, CDC* dc, const VMatrix& job) { DrawPage(i, dc, job); }, &jobs);
    return EndJobs(jobs);
}
