/*
 * Runs the report print dialog: it keeps the settings, has the calculation element lay out its
 * pages for the printer's paper, previews one page and prints the chosen range. A change to paper,
 * position or scale goes through Relayout to UpdatePrinterPaper and LayoutReport, which replace
 * m_Pages and go back to the first page. A change to page number or date text only rebuilds
 * m_Overlay and redraws. Preview and print both take a page's matrix from GetPagePlacement, so
 * they agree. m_Overlay holds the texts of one page at a time, so it has to be built for a page
 * before that page is drawn.
 */
#include "VPrintLDlg.h"

#include "CVCadPlotApp.h"
#include "DetailDlg.h"
#include "VCadDraw.h"
#include "VCmdCalcPrintOut.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGdbRec.h"
#include "VMessageBox.h"
#include "VPrintGeom.h"
#include "VSurvCompElm.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>

#include <ctime>
#include <vector>

namespace {

// Control ids. kAll, kCur and kRange must stay consecutive and in this order, because OnCommand
// stores c - kAll as pageMode: 3015 gives 0, 3016 gives 1, 3017 gives 2.
enum : int {
    kAuto = 3002,
    kCentre = 3003,
    kDetail = 3007,
    kPosX = 3011,
    kPosY = 3012,
    kSclX = 3013,
    kSclY = 3014,
    kAll = 3015,
    kCur = 3016,
    kRange = 3017,
    kAllPages = 3018,
    kPGDy = 3019,
    kFrom = 3020,
    kTo = 3021,
    kPGDx = 3022,
    kPGPlus = 3023,
    kAllPGPlus = 3024,
    kPGM = 3025,
    kPGN = 3026,
    kPGU = 3027,
    kDTDy = 3028,
    kDTDx = 3029,
    kDate = 3030,
    kFirst = 15013,
    kPrev = 15014,
    kNext = 15015,
    kLast = 15016,
    kPage = 15017,
    kTotal = 15021,
    kDateOn = 15020,
    kNow = 15028,
};
// Corner radios in the order upper left, upper right, lower left, lower right. The index in the
// array, not the id, is what PGPos and DTPos hold. The ids have gaps (15020 and 15021 are check
// boxes), so the index cannot be had by subtraction.
const int kPGCorner[4] = {15018, 15019, 15022, 15023};
const int kDTCorner[4] = {15024, 15025, 15026, 15027};

// Positions and sizes of all controls, in template order. VDS_GROUP on the first radio of a set
// parts it from the set before; without it the corner radios of page number and date would not be
// separate choices. Custom items are created by CreateCustomControl according to their id.
std::vector<VDlgItem> MakeItems()
{
    const DWORD tab = VDS_TABSTOP;
    const DWORD box = VDS_TABSTOP | VDS_BORDER;
    std::vector<VDlgItem> v = {
        {VPRINT_ID_PREVIEW, VDlgKind::Frame, 4, 4, 250, 367, nullptr, VDS_SUNKEN},
        {IDOK, VDlgKind::Button, 258, 4, 82, 18, "印刷   ", tab | VDS_DEFAULT},
        {IDCANCEL, VDlgKind::Button, 344, 4, 83, 18, "キャンセル", tab},
        {VPRINT_ID_SETUP, VDlgKind::Button, 258, 25, 82, 14, "プリンタの設定", tab},
        {kDetail, VDlgKind::Button, 344, 25, 83, 14, "詳細", tab},
        {kFirst, VDlgKind::Button, 258, 42, 40, 14, "<<", tab},
        {kPrev, VDlgKind::Button, 300, 42, 40, 14, "<", tab},
        {kNext, VDlgKind::Button, 344, 42, 40, 14, ">", tab},
        {kLast, VDlgKind::Button, 386, 42, 41, 14, ">>", tab},
        {VDLG_NOID, VDlgKind::Static, 260, 62, 24, 8, "部数", 0},
        {VPRINT_ID_COPIES, VDlgKind::ComboBox, 286, 59, 40, 120, nullptr, tab | VDS_VSCROLL},
        {kAllPages, VDlgKind::CheckBox, 330, 61, 50, 10, "全ページ", VDS_HIDDEN | VDS_DISABLED},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 75, 169, 23, "出力色", 0},
        {VPRINT_ID_COLOR, VDlgKind::RadioButton, 264, 85, 60, 10, "カラー", tab | VDS_GROUP},
        {VPRINT_ID_BLACK, VDlgKind::RadioButton, 330, 85, 60, 10, "ブラック", tab},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 100, 169, 38, "出力ページ", 0},
        {kAll, VDlgKind::RadioButton, 264, 110, 44, 10, "全指定", tab | VDS_GROUP},
        {kCur, VDlgKind::RadioButton, 310, 110, 40, 10, "選択", tab},
        {kRange, VDlgKind::RadioButton, 352, 110, 56, 10, "指定範囲", tab},
        {kFrom, VDlgKind::ComboBox, 264, 122, 44, 100, nullptr, tab | VDS_VSCROLL | VDS_GROUP},
        {VDLG_NOID, VDlgKind::Static, 310, 124, 10, 8, "～", VDS_CENTER},
        {kTo, VDlgKind::ComboBox, 322, 122, 44, 100, nullptr, tab | VDS_VSCROLL},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 140, 169, 36, "出力原点", 0},
        {kCentre, VDlgKind::CheckBox, 264, 150, 60, 10, "用紙中央", tab},
        {VDLG_NOID, VDlgKind::Static, 262, 163, 28, 8, "原点X", VDS_RIGHT},
        {kPosX, VDlgKind::Custom, 292, 160, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 336, 163, 28, 8, "原点Y", VDS_RIGHT},
        {kPosY, VDlgKind::Custom, 366, 160, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 178, 169, 36, "縮率", 0},
        {kAuto, VDlgKind::CheckBox, 264, 188, 60, 10, "自動縮率", tab},
        {VDLG_NOID, VDlgKind::Static, 262, 201, 28, 8, "縮尺X", VDS_RIGHT},
        {kSclX, VDlgKind::Custom, 292, 198, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 336, 201, 28, 8, "縮尺Y", VDS_RIGHT},
        {kSclY, VDlgKind::Custom, 366, 198, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 216, 169, 88, "ページ", 0},
        {kPage, VDlgKind::CheckBox, 264, 226, 60, 10, "ページ配置", tab},
        {kTotal, VDlgKind::CheckBox, 330, 226, 60, 10, "総数配置", tab},
        {kPGCorner[0], VDlgKind::RadioButton, 264, 240, 36, 10, "左上", tab | VDS_GROUP},
        {kPGCorner[1], VDlgKind::RadioButton, 302, 240, 36, 10, "右上", tab},
        {kPGCorner[2], VDlgKind::RadioButton, 340, 240, 36, 10, "左下", tab},
        {kPGCorner[3], VDlgKind::RadioButton, 378, 240, 36, 10, "右下", tab},
        {VDLG_NOID, VDlgKind::Static, 262, 257, 28, 8, "離れ横", VDS_RIGHT | VDS_GROUP},
        {kPGDx, VDlgKind::Custom, 292, 254, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 336, 257, 28, 8, "縦", VDS_RIGHT},
        {kPGDy, VDlgKind::Custom, 366, 254, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 262, 273, 28, 8, "ｵﾌｾｯﾄ", VDS_RIGHT | VDS_HIDDEN},
        {kPGPlus, VDlgKind::Custom, 292, 270, 42, 13, nullptr, box | VDS_HIDDEN | VDS_DISABLED},
        {kAllPGPlus, VDlgKind::Custom, 366, 270, 42, 13, nullptr, box | VDS_HIDDEN | VDS_DISABLED},
        {kPGM, VDlgKind::Custom, 264, 286, 40, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 306, 289, 10, 8, "1", VDS_CENTER},
        {kPGN, VDlgKind::Custom, 318, 286, 30, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 350, 289, 12, 8, "10", VDS_CENTER},
        {kPGU, VDlgKind::Custom, 364, 286, 56, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::GroupBox, 258, 306, 169, 66, "日付", 0},
        {kDateOn, VDlgKind::CheckBox, 264, 316, 60, 10, "日付配置", tab},
        {kDTCorner[0], VDlgKind::RadioButton, 264, 329, 36, 10, "左上", tab | VDS_GROUP},
        {kDTCorner[1], VDlgKind::RadioButton, 302, 329, 36, 10, "右上", tab},
        {kDTCorner[2], VDlgKind::RadioButton, 340, 329, 36, 10, "左下", tab},
        {kDTCorner[3], VDlgKind::RadioButton, 378, 329, 36, 10, "右下", tab},
        {VDLG_NOID, VDlgKind::Static, 262, 344, 28, 8, "離れ横", VDS_RIGHT | VDS_GROUP},
        {kDTDx, VDlgKind::Custom, 292, 341, 42, 13, nullptr, box},
        {VDLG_NOID, VDlgKind::Static, 336, 344, 28, 8, "縦", VDS_RIGHT},
        {kDTDy, VDlgKind::Custom, 366, 341, 42, 13, nullptr, box},
        {kDate, VDlgKind::Custom, 264, 356, 110, 13, nullptr, box},
        {kNow, VDlgKind::Button, 378, 356, 42, 14, "取得", tab},
    };
    return v;
}

const VDlgTemplate& Template()
{
    // Both objects are static because the template keeps a bare pointer into the vector's storage:
    // the items have to outlive each dialog and must not be changed after t is built. items stands
    // first since t reads its data and size.
    static const std::vector<VDlgItem> items = MakeItems();
    static const VDlgTemplate t{431, 375, "印刷", "ＭＳ ゴシック", 10, 0, items.data(), static_cast<int>(items.size())};
    return t;
}

// Limits and decimals of one floating-point field. OnInitDialog sets up the edits from this table
// and IsNumberEdit answers from it, so a new field of this kind needs an entry here. The scales
// start at 0.01, which keeps zero out of their range.
struct Number {
    int id;
    double lo, hi;
    int digits;
};
const Number kNumbers[] = {{kPosX, -10000, 10000, 2}, {kPosY, -10000, 10000, 2}, {kSclX, 0.01, 1000, 3},
                           {kSclY, 0.01, 1000, 3},    {kPGDx, -10000, 10000, 2}, {kPGDy, -10000, 10000, 2},
                           {kDTDx, -10000, 10000, 2}, {kDTDy, -10000, 10000, 2}};

void Enable(QWidget* w, bool on)
{
    if (w) w->setEnabled(on);
}

// Radios of one group all cleared, for a corner that none of them stands for.
void CheckCorner(QWidget* dlg, const int (&ids)[4], int pos)
{
    // The button whose index equals pos is checked and the others are cleared; a pos outside 0 to
    // 3, such as -1, matches none and leaves the whole group empty.
    for (int k = 0; k < 4; ++k) {
        auto* b = dynamic_cast<QAbstractButton*>(VGetDlgItem(dlg, ids[k]));
        if (!b) continue;
        // Qt does not let the checked button of an auto-exclusive group be unchecked by
        // setChecked(false), so exclusivity is lifted around the call and then put back as it was.
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(k == pos);
        b->setAutoExclusive(exclusive);
    }
}

} // namespace

CString VPrintDateNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&t, &local)) return CString();
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer's content is then undefined,
    // so n is tested before text is used. A four-digit year gives 19 characters, well within 64.
    const size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return n ? CString(text) : CString();
}

// m_pJkn is pointed at this dialog's own m_Jkn, so settings changed through either are the same
// ones. prm is only kept as a pointer and is not deleted here, so it has to outlive the dialog.
VPrintLDlg::VPrintLDlg(const CString& name, VCadPlotCalcListPrm* prm, CWnd* parent)
    : VPrintDlgBase(Template(), parent), m_pPrm(prm)
{
    m_Jkn.name = name;
    m_pJkn = &m_Jkn;
    VCadPlotListJknRead(&m_Jkn, &m_Place);
}

// Only m_Jkn and m_Place are written back. m_Center and m_AutoScale are not among them, so both
// begin at 0 in a new dialog.
VPrintLDlg::~VPrintLDlg()
{
    VCadPlotListJknWrite(m_Jkn, m_Place);
    m_Overlay.Clear(1);
    m_Pages.Clear(1);
}

// The whole-number and free-text fields become plain edits here; the floating-point fields of
// kNumbers go on to the base class.
QWidget* VPrintLDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    switch (item.id) {
    case kPGPlus:
    case kAllPGPlus:
    case kPGM:
    case kPGN:
    case kPGU:
    case kDate: return new VEdit(parent);
    default: return VPrintDlgBase::CreateCustomControl(item, parent);
    }
}

int VPrintLDlg::IsNumberEdit(int id) const
{
    for (const Number& n : kNumbers)
        if (n.id == id) return 1;
    return 0;
}

// The edits get their limits before ShowSettings puts values into them, and the first layout runs
// before ShowSettings because the page combos are filled there and can select an index only once
// they have items.
BOOL VPrintLDlg::OnInitDialog()
{
    VPrintDlgBase::OnInitDialog();
    ThemeButton(kDetail, "詳細設定をします");
    for (const Number& n : kNumbers)
        if (VEdit* e = Edit(n.id)) e->SetInitDouble(n.lo, n.hi, n.digits, -1);
    for (int id : {kPGPlus, kAllPGPlus})
        if (VEdit* e = Edit(id)) e->SetInitInt(0, 100000);
    CreatePreview();
    // The date is taken anew on each opening and replaces whatever text the kept settings held.
    m_Jkn.DTStr = VPrintDateNow();
    if (VEdit* e = Edit(kDate)) e->SetText(m_Jkn.DTStr);
    BuildOverlay(-1);
    Redraw();
    UpdatePrinterPaper(1);
    ShowSettings();
    EnableNavigation();
    if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

// Lays the pages out for the current m_PaperRect, so RenewPrinter has to come first. Page indexes
// go back to 0 because the old ones may not exist in the new layout; this also narrows a chosen
// range to the first page. m_Overlay stays empty until BuildOverlay runs again.
int VPrintLDlg::LayoutReport()
{
    m_Jkn.curPage = m_Jkn.fromPage = m_Jkn.toPage = 0;
    // The layout appends to m_Pages, so the old pages have to go first or they would be printed
    // along with the new ones.
    m_Pages.Clear(1);
    m_Overlay.Clear(1);
    VSurvCompElm* elm = m_pPrm ? m_pPrm->elm : nullptr;
    VDocMgr* man = elm ? elm->GetDocMgr() : nullptr;
    // Without an element or its document manager m_pDraw becomes null, and DrawPage and
    // DrawPreview then draw no content.
    m_pDraw = man ? man->GetDraw(-1) : nullptr;
    VPrintLayoutReport(elm, VPrintReportRoom(m_PaperRect.GetDx(), m_PaperRect.GetDy(), m_Place, m_Center), m_AutoScale,
                       m_Place, &m_Pages);
    return 1;
}

// To be called after m_Place, m_Center, m_AutoScale or the printer has changed. ShowSettings and
// EnableNavigation follow the layout because it resets the current page and range and may change
// the number of pages.
void VPrintLDlg::Relayout()
{
    UpdatePrinterPaper(1);
    ShowSettings();
    EnableNavigation();
    if (m_pFrame) m_pFrame->RecalcLayout(TRUE);
}

// With newLayout 0, as when turning pages, the laid-out pages and curPage stay and only paper,
// title and overlay are renewed. With 1 the report is laid out again, provided RenewPrinter
// succeeds; the combos are refilled from the page count in either case.
void VPrintLDlg::UpdatePrinterPaper(int newLayout)
{
    if (RenewPrinter()) {
        if (newLayout) {
            VSurvCompElm* elm = m_pPrm ? m_pPrm->elm : nullptr;
            // Judged on the pages as laid out, each layout for the paper at hand.
            const auto fits = [&] {
                LayoutReport();
                const VRect room = VPrintReportRoom(m_PaperRect.GetDx(), m_PaperRect.GetDy(), m_Place, m_Center);
                return VPrintReportFits(elm, m_Pages, room, m_AutoScale) != 0;
            };
            // Tables wider than the sheet: a printer nobody set up turns its paper when that holds
            // them; otherwise the user is told once, instead of losing the right columns.
            bool fit = fits();
            // The second turn is for a table that fits neither way: the paper is turned once more
            // and the report laid out again, since the pages at hand were made for the turned
            // sheet. For example, on 210 x 297 paper a report needing 250 mm fits after one turn,
            // while one needing 320 mm takes both.
            if (!fit && CVCadPlotApp::Get().TurnPaper() && RenewPrinter()) {
                fit = fits();
                if (!fit && CVCadPlotApp::Get().TurnPaper() && RenewPrinter()) fit = fits();
            }
            // Wider than the margins is only told where the printer would really cut columns off.
            const int tooWide = fit ? 0 : VPrintReportCut(m_Pages, m_PrintRect, m_PaperRect.GetDy(), m_Place, m_Center);
            if (tooWide && !m_TooWide)
                VMessageBox(this,
                            "計算書の表が用紙の幅に収まりません。右側の列は印刷されません。\n"
                            "プリンタの設定で用紙の向きか大きさを変えるか、自動縮小を選んで下さい。",
                            "印刷", MB_OK | MB_ICONWARNING);
            // Keeping the result stops the message from repeating at each relayout while the
            // report stays too wide. A layout that is not cut sets it back to 0, so a later
            // overflow is told again.
            m_TooWide = tooWide;
        }
        Redraw();
    }
    if (newLayout) {
        for (int id : {kFrom, kTo})
            if (QComboBox* c = Combo(id)) {
                c->clear();
                for (int i = 1; i <= GetPageNum(); ++i) c->addItem(QString::number(i));
            }
    }
    CString title;
    // curPage counts from 0 and the title from 1: the first of five pages shows "[ 1-5 ]". Without
    // a page the title becomes empty.
    if (VGdbRec* page = GetPage(m_Jkn.curPage))
        title.Format("%s-%s [ %d-%d ]", m_Jkn.name.GetString(), page->GetName().GetString(), m_Jkn.curPage + 1,
                     GetPageNum());
    VSetWindowText(this, title);
    BuildOverlay(-1);
}

// n is the page number counted from 1, and a negative n means the current page: with curPage 2, -1
// becomes 3. The old texts are cleared first because VPrintBuildOverlay appends.
void VPrintLDlg::BuildOverlay(int n)
{
    m_Overlay.Clear(1);
    if (n < 0) n = m_Jkn.curPage + 1;
    VPrintBuildOverlay(m_Jkn, n, GetPageNum(), m_PaperRect.GetDx(), m_PaperRect.GetDy(), &m_Overlay);
}

// Returns 0 and leaves m and box untouched when page i does not exist, which includes an empty
// report. Callers must then skip the page. box may be null, as PrintReport passes it.
int VPrintLDlg::GetPagePlacement(int i, VMatrix* m, VRect* box) const
{
    if (i < 0 || i >= GetPageNum()) return 0;
    return VPrintGetPagePlacement(GetPage(i), m_PrintRect, m_PaperRect.GetDy(), m_Place, m_Center, m, box);
}

// Draws whatever m_Overlay holds at the moment, so the caller has to build it for page i
// beforehand. Overlay and page need separate Begin/End pairs: the overlay is in sheet coordinates,
// while the page has its own placement matrix.
void VPrintLDlg::DrawPage(int i, CDC* dc, const VMatrix& m, const VMatrix& overlay, WORD flags)
{
    if (!m_pDraw) return;
    VCadDraw draw;
    SetupRenderer(&draw, *m_pDraw, flags);
    if (m_Overlay.GetNum() > 0) {
        draw.Begin(dc, overlay);
        draw.Draw(&m_Overlay);
        draw.End();
    }
    if (VGdbRec* page = GetPage(i)) {
        draw.Begin(dc, m);
        draw.Draw(page);
        draw.End();
    }
}

void VPrintLDlg::DrawPreview(CDC* dc, const VMatrix& v)
{
    VMatrix m;
    VRect box;
    if (!GetPagePlacement(m_Jkn.curPage, &m, &box)) return;
    // The placement takes the page to the sheet and v takes the sheet to the view, so the product
    // in this order draws the page directly. The overlay needs only v.
    m *= v;
    dc->SaveDC();
    VPrintClipTo(dc, m_PaperRect, v, 0.0);
    // The overlay first, unclipped by the page; the page within its box.
    if (m_pDraw && m_Overlay.GetNum() > 0) {
        VCadDraw draw;
        SetupRenderer(&draw, *m_pDraw, 0x70);
        draw.Begin(dc, v);
        draw.Draw(&m_Overlay);
        draw.End();
    }
    // The box is in the page's own coordinates, hence m and not v. This clip comes after the
    // overlay is drawn, otherwise page numbers and dates outside the box would vanish.
    VPrintClipTo(dc, box, m, 5.0);
    if (m_pDraw)
        if (VGdbRec* page = GetPage(m_Jkn.curPage)) {
            VCadDraw draw;
            SetupRenderer(&draw, *m_pDraw, 0x70);
            draw.Begin(dc, m);
            draw.Draw(page);
            draw.End();
        }
    // Lifts both clips, so the red frame of the printable area is drawn whole.
    dc->RestoreDC(-1);
    VPrintDrawFrame(dc, m_PrintRect, v, RGB(255, 0, 0));
}

bool VPrintLDlg::PrintReport()
{
    // first and last are page indexes, both included. A range with fromPage 2 and toPage 4 gives
    // three pages: k runs from 0 to 2, i from 2 to 4, and the overlay numbers are 3 to 5.
    int first = 0, last = GetPageNum() - 1;
    if (m_Jkn.pageMode == 1)
        first = last = m_Jkn.curPage;
    else if (m_Jkn.pageMode == 2)
        first = m_Jkn.fromPage, last = m_Jkn.toPage;
    // Nothing to print counts as success, and is settled before BeginJobs so that no job is
    // started.
    if (last < first || GetPageNum() == 0) return true;
    if (!BeginJobs()) return false;
    const CString doc = m_Jkn.name + "[ データ ]";
    Jobs jobs;
    for (int c = 0; c < m_Jkn.copies; ++c)
        RunJob(
            doc, last - first + 1,
            [&](int k, CDC* dc, const VMatrix& job) {
                const int i = first + k;
                VMatrix m;
                if (!GetPagePlacement(i, &m, nullptr)) return;
                m *= job;
                // The overlay is shared with the preview and is rewritten for each printed page,
                // as page numbers differ. After the last copy it is built for the current page
                // again.
                BuildOverlay(i + 1);
                DrawPage(i, dc, m, job, 0x31);
            },
            &jobs);
    BuildOverlay(-1);
    return EndJobs(jobs);
}

void VPrintLDlg::EnableNavigation()
{
    const int n = GetPageNum();
    const bool notFirst = n > 0 && m_Jkn.curPage > 0;
    const bool notLast = n > 0 && m_Jkn.curPage < n - 1;
    Enable(GetDlgItem(kFirst), notFirst);
    Enable(GetDlgItem(kPrev), notFirst);
    Enable(GetDlgItem(kNext), notLast);
    Enable(GetDlgItem(kLast), notLast);
}

// The text behind the total, kPGN, needs both the page and the total flag. Switching page numbers
// off only disables kTotal; its flag stays set and applies again when they are switched back on.
void VPrintLDlg::EnablePageGroup()
{
    const bool page = (m_Jkn.Flag & VCADPLOT_LIST_PAGE) != 0;
    for (int id : std::initializer_list<int>{kTotal, kPGCorner[0], kPGCorner[1], kPGCorner[2], kPGCorner[3], kPGDx,
                                             kPGDy, kPGM, kPGU})
        Enable(GetDlgItem(id), page);
    Enable(GetDlgItem(kPGN), page && (m_Jkn.Flag & VCADPLOT_LIST_TOTAL));
}

// Carries values from the members to the controls only. The page combos must already be filled.
// copies counts from 1 and the combo index from 0, so 1 copy selects index 0.
void VPrintLDlg::ShowSettings()
{
    if (QComboBox* c = Combo(VPRINT_ID_COPIES)) c->setCurrentIndex(m_Jkn.copies - 1);
    SetButtonChecked(VPRINT_ID_COLOR, m_Jkn.colorMode == 0);
    SetButtonChecked(VPRINT_ID_BLACK, m_Jkn.colorMode == 1);
    SetButtonChecked(kAll, m_Jkn.pageMode == 0);
    SetButtonChecked(kCur, m_Jkn.pageMode == 1);
    SetButtonChecked(kRange, m_Jkn.pageMode == 2);
    Enable(GetDlgItem(kFrom), m_Jkn.pageMode == 2);
    Enable(GetDlgItem(kTo), m_Jkn.pageMode == 2);
    if (QComboBox* c = Combo(kFrom)) c->setCurrentIndex(m_Jkn.fromPage);
    if (QComboBox* c = Combo(kTo)) c->setCurrentIndex(m_Jkn.toPage);
    SetButtonChecked(kCentre, m_Center != 0);
    if (VEdit* e = Edit(kPosX)) e->SetDouble(m_Place.Pos0x);
    if (VEdit* e = Edit(kPosY)) e->SetDouble(m_Place.Pos0y);
    Enable(GetDlgItem(kPosX), !m_Center);
    Enable(GetDlgItem(kPosY), !m_Center);
    SetButtonChecked(kAuto, m_AutoScale != 0);
    if (VEdit* e = Edit(kSclX)) e->SetDouble(m_Place.Sclx);
    if (VEdit* e = Edit(kSclY)) e->SetDouble(m_Place.Scly);
    Enable(GetDlgItem(kSclX), !m_AutoScale);
    Enable(GetDlgItem(kSclY), !m_AutoScale);
    SetButtonChecked(kPage, m_Jkn.Flag & VCADPLOT_LIST_PAGE);
    SetButtonChecked(kTotal, m_Jkn.Flag & VCADPLOT_LIST_TOTAL);
    SetButtonChecked(kDateOn, m_Jkn.Flag & VCADPLOT_LIST_DATE);
    CheckCorner(this, kPGCorner, m_Jkn.PGPos);
    CheckCorner(this, kDTCorner, m_Jkn.DTPos);
    if (VEdit* e = Edit(kPGPlus)) e->SetInt(m_Jkn.PGPlus);
    if (VEdit* e = Edit(kAllPGPlus)) e->SetInt(m_Jkn.AllPGPlus);
    if (VEdit* e = Edit(kPGDx)) e->SetDouble(m_Jkn.PGDx);
    if (VEdit* e = Edit(kPGDy)) e->SetDouble(m_Jkn.PGDy);
    if (VEdit* e = Edit(kDTDx)) e->SetDouble(m_Jkn.DTDx);
    if (VEdit* e = Edit(kDTDy)) e->SetDouble(m_Jkn.DTDy);
    if (VEdit* e = Edit(kPGM)) e->SetText(m_Jkn.PGMStr);
    if (VEdit* e = Edit(kPGN)) e->SetText(m_Jkn.PGNStr);
    if (VEdit* e = Edit(kPGU)) e->SetText(m_Jkn.PGUStr);
    if (VEdit* e = Edit(kDate)) e->SetText(m_Jkn.DTStr);
    EnablePageGroup();
    const bool date = (m_Jkn.Flag & VCADPLOT_LIST_DATE) != 0;
    for (int id :
         std::initializer_list<int>{kDTCorner[0], kDTCorner[1], kDTCorner[2], kDTCorner[3], kDTDx, kDTDy, kDate, kNow})
        Enable(GetDlgItem(id), date);
}

void VPrintLDlg::SetDateNow()
{
    m_Jkn.DTStr = VPrintDateNow();
    if (VEdit* e = Edit(kDate)) e->SetText(m_Jkn.DTStr);
    BuildOverlay(-1);
    Redraw();
}

void VPrintLDlg::OnComboChange(int id, int index)
{
    // Clearing a QComboBox sets its index to -1, so refilling the page lists can report an index
    // that is no page; such values must not reach fromPage or toPage.
    if (index < 0 || index >= GetPageNum()) return;
    if (id == kFrom) {
        m_Jkn.fromPage = index;
        // Keeps fromPage <= toPage. With pages 2 to 4 chosen, setting the start to 6 moves the end
        // to 6 as well; setting the end to 3 after that is refused and the box goes back to 6. The
        // members are changed before the combo, so a notification it sends finds a valid range.
        if (m_Jkn.toPage < m_Jkn.fromPage) {
            m_Jkn.toPage = m_Jkn.fromPage;
            if (QComboBox* c = Combo(kTo)) c->setCurrentIndex(m_Jkn.toPage);
        }
    } else if (id == kTo) {
        if (index >= m_Jkn.fromPage) m_Jkn.toPage = index;
        if (QComboBox* c = Combo(kTo)) c->setCurrentIndex(m_Jkn.toPage);
    }
}

void VPrintLDlg::OnEditKillFocus(int id)
{
    VEdit* e = Edit(id);
    if (!e) return;
    switch (id) {
    case kPosX:
    case kPosY:
    case kSclX:
    case kSclY: {
        // Position and scale decide the room and size of the report, so they need a new layout,
        // which also returns to the first page. The value has to be stored before Relayout, which
        // reads m_Place. The fields further down touch only the overlay.
        double* f = id == kPosX   ? &m_Place.Pos0x
                    : id == kPosY ? &m_Place.Pos0y
                    : id == kSclX ? &m_Place.Sclx
                                  : &m_Place.Scly;
        *f = e->GetDouble();
        Relayout();
        Redraw();
        e->SetDouble(*f);
        return;
    }
    case kPGDx:
        m_Jkn.PGDx = e->GetDouble();
        e->SetDouble(m_Jkn.PGDx);
        break;
    case kPGDy:
        m_Jkn.PGDy = e->GetDouble();
        e->SetDouble(m_Jkn.PGDy);
        break;
    case kDTDx:
        m_Jkn.DTDx = e->GetDouble();
        e->SetDouble(m_Jkn.DTDx);
        break;
    case kDTDy:
        m_Jkn.DTDy = e->GetDouble();
        e->SetDouble(m_Jkn.DTDy);
        break;
    case kPGPlus:
        m_Jkn.PGPlus = e->GetInt();
        e->SetInt(m_Jkn.PGPlus);
        break;
    case kAllPGPlus:
        m_Jkn.AllPGPlus = e->GetInt();
        e->SetInt(m_Jkn.AllPGPlus);
        break;
    case kPGM: m_Jkn.PGMStr = e->GetText(); break;
    case kPGN: m_Jkn.PGNStr = e->GetText(); break;
    case kPGU: m_Jkn.PGUStr = e->GetText(); break;
    case kDate: m_Jkn.DTStr = e->GetText(); break;
    default: return;
    }
    BuildOverlay(-1);
    Redraw();
}

BOOL VPrintLDlg::OnCommand(UINT id)
{
    const int n = GetPageNum();
    const int c = static_cast<int>(id);
    switch (c) {
    case kFirst:
    case kPrev:
    case kNext:
    case kLast: {
        int page = m_Jkn.curPage;
        page = c == kFirst ? 0 : c == kPrev ? page - 1 : c == kNext ? page + 1 : n - 1;
        // Stops at both ends: with 5 pages, going on from index 4 gives 5 and is dropped. In an
        // empty report every one of the four buttons ends here, the last-page button with -1.
        if (page < 0 || page >= n) return TRUE;
        m_Jkn.curPage = page;
        // 0 keeps the layout; a new one would set curPage back to 0 and undo the step.
        UpdatePrinterPaper(0);
        EnableNavigation();
        Redraw();
        return TRUE;
    }
    case kAll:
    case kCur:
    case kRange:
        m_Jkn.pageMode = static_cast<BYTE>(c - kAll);
        Enable(GetDlgItem(kFrom), c == kRange);
        Enable(GetDlgItem(kTo), c == kRange);
        return TRUE;
    case kCentre:
        if (m_Jkn.curPage < 0 || m_Jkn.curPage >= n) return TRUE;
        m_Center = IsButtonChecked(kCentre) ? 1 : 0;
        // A centred page has the whole sheet to itself: the room, and so the layout, change.
        Relayout();
        Enable(GetDlgItem(kPosX), !m_Center);
        Enable(GetDlgItem(kPosY), !m_Center);
        Redraw();
        return TRUE;
    case kAuto:
        if (m_Jkn.curPage < 0 || m_Jkn.curPage >= n) return TRUE;
        m_AutoScale = IsButtonChecked(kAuto) ? 1 : 0;
        Relayout();
        Redraw();
        return TRUE;
    case kPage:
    case kTotal:
    case kDateOn: {
        // One bit of Flag for each check box, so page number, total and date are switched
        // independently of each other. The layout is not affected, only the overlay.
        const BYTE bit = c == kPage ? VCADPLOT_LIST_PAGE : c == kTotal ? VCADPLOT_LIST_TOTAL : VCADPLOT_LIST_DATE;
        if (IsButtonChecked(c))
            m_Jkn.Flag |= bit;
        else
            m_Jkn.Flag &= static_cast<BYTE>(~bit);
        EnablePageGroup();
        if (c == kDateOn)
            for (int d : std::initializer_list<int>{kDTCorner[0], kDTCorner[1], kDTCorner[2], kDTCorner[3], kDTDx,
                                                    kDTDy, kDate, kNow})
                Enable(GetDlgItem(d), bit & m_Jkn.Flag);
        BuildOverlay(-1);
        Redraw();
        return TRUE;
    }
    case kNow: SetDateNow(); return TRUE;
    case kDetail: {
        if (m_Jkn.curPage < 0 || m_Jkn.curPage >= n) return TRUE;
        // The detail dialog works on m_Jkn through a pointer, so after OK only the overlay has to
        // be rebuilt from it.
        DetailLDlg dlg(&m_Jkn, m_pDraw, this);
        if (dlg.DoModal() == IDOK) {
            BuildOverlay(-1);
            Redraw();
        }
        return TRUE;
    }
    default: break;
    }
    // The corner's index is stored, not its id: 15022 is kPGCorner[2], so PGPos becomes 2, the
    // value CheckCorner takes to show it again.
    for (int k = 0; k < 4; ++k) {
        if (c == kPGCorner[k] || c == kDTCorner[k]) {
            (c == kPGCorner[k] ? m_Jkn.PGPos : m_Jkn.DTPos) = k;
            BuildOverlay(-1);
            Redraw();
            return TRUE;
        }
    }
    return VPrintDlgBase::OnCommand(id);
}
