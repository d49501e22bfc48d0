/*
 * Keeps the column widths of the report forms and lays the report out on pages. InitListForm takes
 * forms and base widths from the shape of the calculation's sheet, HeightToListFormColSize widens
 * them, and CreateVGdbRecPrintList then goes through the forms. The full sheet is built when first
 * needed, kept by its angle form and dropped when the layout ends. Row and footer counts refer to
 * the form cached last, so SetListFormMainRecCache has to come before them. On a page y runs
 * upwards: drawing starts at the top and hands the lowered position on through the y reference.
 */
#include "VSurvCompElm.h"
#include "VSurvCompElmData.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadJkn.h"
#include "VCadZahyo.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VChooser.h"
#include "VCmdCalcOutputHtml.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VFileIO.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompCsv.h"
#include "VSurvCompFile.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTextCodec.h"
#include "VUndoJob.h"
#include "VWildCard.h"

#include "CDC.h"
#include "VCEx.h"
#include "VCadDraw.h"

#include "VOpenUrl.h"
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

using namespace vsurvcomp_elm;

// ---- report layout table

int VSurvCompElm::GetListFormNum() const { return static_cast<int>(m_pData->forms.size()); }
void VSurvCompElm::ListFormClear() { m_pData->forms.clear(); }

// Appends a form whose widths are all 0 until they are set through ListFormColSize. A form without
// columns is allowed; a negative count is refused with 0.
int VSurvCompElm::AddListForm(int columns)
{
    if (columns < 0) return 0;
    m_pData->forms.emplace_back(static_cast<size_t>(columns), 0.0);
    return 1;
}

// Gives the form's index, or -1 on a bad argument, so a result of 0 means success for the first
// form. The old widths are lost even when the column count stays the same.
int VSurvCompElm::SetListForm(int form, int columns)
{
    if (form < 0 || form >= GetListFormNum() || columns < 0) return -1;
    m_pData->forms[form].assign(static_cast<size_t>(columns), 0.0);
    return form;
}

int VSurvCompElm::DelListForm(int form)
{
    if (form < 0 || form >= GetListFormNum()) return 0;
    // The forms behind the deleted one move down by one index.
    m_pData->forms.erase(m_pData->forms.begin() + form);
    return 1;
}

BYTE VSurvCompElm::GetListFormFlag() const { return m_pData->listFlag; }
BYTE* VSurvCompElm::ListFormFlag() { return &m_pData->listFlag; }

int VSurvCompElm::GetListFormColNum(int form) const
{
    if (form < 0 || form >= GetListFormNum()) return 0;
    return static_cast<int>(m_pData->forms[form].size());
}

double VSurvCompElm::GetListFormColSize(int form, int column) const
{
    if (form < 0 || form >= GetListFormNum()) return 0.0;
    const std::vector<double>& f = m_pData->forms[form];
    return column >= 0 && column < static_cast<int>(f.size()) ? f[column] : 0.0;
}

// The pointer leads into the form's own storage, so it must not be used after that form is reset
// or deleted. It is null for a form or column outside the table.
double* VSurvCompElm::ListFormColSize(int form, int column)
{
    if (form < 0 || form >= GetListFormNum()) return nullptr;
    std::vector<double>& f = m_pData->forms[form];
    return column >= 0 && column < static_cast<int>(f.size()) ? &f[column] : nullptr;
}

// Sums the widths from..to, both included. A -1 on either side means the whole form, and another
// index outside the form falls back to the first or last column. With widths 10, 20 and 30, (1, 2)
// gives 50, (1, -1) gives 60 and (1, 9) gives 50; from behind to gives 0.
double VSurvCompElm::GetListFormWidth(int form, int from, int to) const
{
    if (form < 0 || form >= GetListFormNum()) return 0.0;
    const std::vector<double>& f = m_pData->forms[form];
    const int n = static_cast<int>(f.size());
    if (from == -1 || to == -1) {
        from = 0;
        to = n - 1;
    }
    if (from < 0 || from >= n) from = 0;
    if (to < 0 || to >= n) to = n - 1;
    double w = 0.0;
    for (int i = from; i <= to; ++i) w += f[i];
    return w;
}

double VSurvCompElm::GetListFormMaxWidth() const
{
    double w = 0.0;
    for (int i = 0; i < GetListFormNum(); ++i) w = std::max(w, GetListFormWidth(i, -1, -1));
    return w;
}

namespace {

// The sheet's list forms as stored: the flag, then each form's column widths.
template <class D, class Op> int ListFormFields(D& data, Op op)
{
    return op.Byte(data.listFlag) && op.Rows(data.forms, 4, [](auto& form, Op& w) {
        return w.Rows(form, sizeof(double), [](auto& width, Op& ww) { return ww.Dbl(width); });
    });
}

constexpr std::int32_t kListFormVersion = 1;

} // namespace

int VSurvCompElm::ListFormWrite(CFile* file) const
{
    VFileFieldWriter w{file};
    const VSurvCompElmData& data = *m_pData;
    return w.Int(kListFormVersion) && ListFormFields(data, w);
}

int VSurvCompElm::ListFormRead(CFile* file)
{
    // The forms in use are dropped before anything is read, so they are gone even when the version
    // does not match and 0 is returned.
    ListFormClear();
    std::int32_t version = 0;
    VFileFieldReader r{file};
    return r.Int(version) && version == kListFormVersion && ListFormFields(*m_pData, r) ? 1 : 0;
}

// A print starts here: the forms and base widths come from the sheet's shape, and a sheet left
// from an earlier print is dropped, since the element may have changed since.
int VSurvCompElm::InitListForm(const CString*)
{
    m_pData->sheet.reset();
    m_pData->sheetAngForm = -1;
    // Asks for the shape alone, which needs no computation. A calculation without a sheet leaves
    // here with 0 before the clearing, so forms set up in another way stay as they are.
    VCalcSheet shape;
    if (!CreateCalcSheet(&shape, 0, 1)) return 0;
    ListFormClear();
    for (int f = 0; f < shape.FormNum(); ++f) {
        AddListForm(shape.ColNum(f));
        const std::vector<double>& w = shape.forms[f].baseWidths;
        // Relies on a form having no more base widths than columns, as ListFormColSize gives null
        // past the last column.
        for (int c = 0; c < static_cast<int>(w.size()); ++c) *ListFormColSize(f, c) = w[c];
    }
    return 1;
}

// Gives the sheet for the angle form of jkn, of the document's conditions when jkn is null, or for
// form 0 when there are neither. The pointer is owned by the element and holds until the sheet is
// rebuilt for another angle form or dropped.
const VCalcSheet* VSurvCompElm::Sheet(VCmdCalcPrintListJkn* jkn)
{
    VSurvCompElmData& d = *m_pData;
    if (!jkn && d.mgr) jkn = d.mgr->GetCalcPrintListJkn();
    const int angForm = jkn ? jkn->angForm : 0;
    // The angle form is the whole key: a change in the element's data is not noticed here. That is
    // why InitListForm and the end of CreateVGdbRecPrintList drop the sheet.
    if (d.sheet && d.sheetAngForm == angForm) return d.sheet.get();
    auto sheet = std::make_unique<VCalcSheet>();
    // A sheet with a cell for a column it lacks is not printed: its builder put a value astray.
    if (!CreateCalcSheet(sheet.get(), angForm, 0) || sheet->Stray()) return nullptr;
    d.sheet = std::move(sheet);
    d.sheetAngForm = angForm;
    return d.sheet.get();
}

// Lets the sheet widen a copy of the present widths for the given height and writes the result
// back. It starts from the widths in the table, so InitListForm has to set the base widths first.
// Without a sheet nothing changes.
void VSurvCompElm::HeightToListFormColSize(VCmdCalcPrintListJkn* jkn, const double& height)
{
    const VCalcSheet* sheet = Sheet(jkn);
    if (!sheet) return;
    std::vector<std::vector<double>> w;
    for (int f = 0; f < GetListFormNum(); ++f) {
        w.emplace_back();
        for (int c = 0; c < GetListFormColNum(f); ++c) w.back().push_back(GetListFormColSize(f, c));
    }
    sheet->Widen(height, &w);
    for (int f = 0; f < GetListFormNum(); ++f)
        for (int c = 0; c < GetListFormColNum(f) && c < static_cast<int>(w[f].size()); ++c)
            *ListFormColSize(f, c) = w[f][c];
}

void VSurvCompElm::SetListFormMainRecCache(int form)
{
    ClearListFormMainRecCache();
    int* rows = nullptr;
    const int n = SetListFormMainRecCacheData(form, &rows);
    // Takes over the array that SetListFormMainRecCacheData allocated; an override must use new[],
    // because it is freed with delete[]. A null array counts as no rows, whatever number came with
    // it.
    m_pData->mainRows.reset(rows);
    m_pData->mainRowNum = rows ? std::max(n, 0) : 0;
}

int VSurvCompElm::SetListFormMainRecCacheData(int form, int** rows)
{
    *rows = nullptr;
    const VCalcSheet* sheet = Sheet(nullptr);
    if (!sheet || form < 0 || form >= sheet->FormNum()) return 0;
    const std::vector<int>& main = sheet->forms[form].main;
    // A form without main rows leaves rows null, which the cache takes as empty.
    if (main.empty()) return 0;
    std::unique_ptr<int[]> out(new int[main.size()]);
    std::copy(main.begin(), main.end(), out.get());
    *rows = out.release();
    return static_cast<int>(main.size());
}

void VSurvCompElm::ClearListFormMainRecCache()
{
    m_pData->mainRows.reset();
    m_pData->mainRowNum = 0;
}

int VSurvCompElm::GetListFormHeaderRecNum(int form, int)
{
    const VCalcSheet* sheet = Sheet(nullptr);
    if (!sheet || form < 0 || form >= sheet->FormNum()) return 0;
    const VCalcSheetForm& f = sheet->forms[form];
    // A count stated by the form wins, and 0 is such a count; a negative value means that the rows
    // are counted from the header itself.
    if (f.headerRows >= 0) return f.headerRows;
    return f.HeadRows();
}
int VSurvCompElm::GetListFormMainRecNum() const { return m_pData->mainRowNum; }

// Turns a position among the cached main rows into the sheet's own index for that row, or -1 when
// the position is outside the cache.
int VSurvCompElm::GetListFormMainRecToDataIdx(int row) const
{
    if (!m_pData->mainRows || row < 0 || row >= m_pData->mainRowNum) return -1;
    return m_pData->mainRows[row];
}

// The footer follows the last main record only.
int VSurvCompElm::GetListFormFooterRecNum(int form, int to)
{
    const VCalcSheet* sheet = Sheet(nullptr);
    // With 12 cached main rows, to = 11 gives the footer's rows and to = 7 gives 0. The form's
    // rows must be the ones in the cache, or the last row is not recognized.
    if (!sheet || form < 0 || form >= sheet->FormNum() || to != GetListFormMainRecNum() - 1) return 0;
    return static_cast<int>(sheet->forms[form].footer.size());
}
// An empty title or name is left out by CreateVGdbRecPrintListTitle and takes no room; a
// calculation that wants one overrides these.
CString VSurvCompElm::GetPrintListTitle() { return CString(); }
CString VSurvCompElm::GetPrintListName() { return CString(); }

// Draws title and name as the switches ask and lowers y to where the first form starts. With y
// 200, title size 5 and row height 6 the gap is 1.2: the title's base line is at 195 and y ends at
// 193.8. With a name below it, the name's line is at 187.8 and y ends at 186.5. When neither is
// drawn y stays.
int VSurvCompElm::CreateVGdbRecPrintListTitle(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn)
{
    if (!jkn) return 1;
    const double w = GetListFormMaxWidth();
    const double h = jkn->rowHeight;
    const double gap = 0.2 * h;
    double y1 = y;
    bool titled = false;
    const CString title = GetPrintListTitle();
    if ((jkn->sw & VCMDCALCLIST_SW_TITLE) && !title.IsEmpty()) {
        y1 = y - jkn->titleSize;
        // Position 1 centres the title and 2 sets it to the right, within the width of the widest
        // form; other values set it to the left.
        const int mode = jkn->titlePos == 1   ? VSURVCOMP_ANCHOR_CB
                         : jkn->titlePos == 2 ? VSURVCOMP_ANCHOR_RB
                                              : VSURVCOMP_ANCHOR_LB;
        AddListText(page, title, x, x + w, y1, jkn->titleSize, mode, jkn->titleLayer, jkn->titleAttr);
        titled = true;
    }
    const CString name = GetPrintListName();
    if ((jkn->sw & VCMDCALCLIST_SW_NAME) && !name.IsEmpty()) {
        // The name takes a full row height, whatever size itemTitleFactor gives its letters.
        const double y2 = y1 - gap - h;
        AddListText(page, name, x, x + w, y2, jkn->itemTitleFactor * h, VSURVCOMP_ANCHOR_LB, jkn->itemTitleLayer,
                    jkn->itemTitleAttr);
        y = y2 - 0.1 - gap;
    } else if (titled) {
        y = y1 - gap;
    }
    return 1;
}

// Draws the title block again on a following page, limited to the parts marked for all pages. It
// can only take switches away: a title that is switched off stays off even with TITLEALL set.
void VSurvCompElm::DrawRepeatTitle(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn)
{
    const BYTE sw = jkn->sw;
    if (!(sw & (VCMDCALCLIST_SW_TITLEALL | VCMDCALCLIST_SW_NAMEALL))) return;
    BYTE once = sw;
    if (!(sw & VCMDCALCLIST_SW_TITLEALL)) once &= static_cast<BYTE>(~VCMDCALCLIST_SW_TITLE);
    if (!(sw & VCMDCALCLIST_SW_NAMEALL)) once &= static_cast<BYTE>(~VCMDCALCLIST_SW_NAME);
    // The reduced switches are lent to jkn for one call and put back after it, since jkn belongs
    // to the caller or the document and the following pages need the full set.
    jkn->sw = once;
    CreateVGdbRecPrintListTitle(page, x, y, jkn);
    jkn->sw = sw;
}

int VSurvCompElm::CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                   int form, int, int)
{
    // The conditions are settled before Sheet is asked, so that the sheet and the drawing use the
    // same ones. The row and footer parts below do likewise, and without a sheet all three draw
    // nothing and give 0.
    if (!jkn && m_pData->mgr) jkn = m_pData->mgr->GetCalcPrintListJkn();
    const VCalcSheet* sheet = Sheet(jkn);
    return sheet ? VCalcSheetHeader(*sheet, this, page, x, y, jkn, form) : 0;
}

int VSurvCompElm::CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                 int form, int from, int to)
{
    if (!jkn && m_pData->mgr) jkn = m_pData->mgr->GetCalcPrintListJkn();
    const VCalcSheet* sheet = Sheet(jkn);
    return sheet ? VCalcSheetMain(*sheet, this, page, x, y, jkn, form, from, to) : 0;
}

int VSurvCompElm::CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn,
                                                   int form, int, int)
{
    if (!jkn && m_pData->mgr) jkn = m_pData->mgr->GetCalcPrintListJkn();
    const VCalcSheet* sheet = Sheet(jkn);
    return sheet ? VCalcSheetFooter(*sheet, this, page, x, y, jkn, form) : 0;
}

int VSurvCompElm::GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn* jkn, int form, int, int, std::uint64_t,
                                              std::int64_t)
{
    // Other questions get 0, which for the page builder means that a form may be split and that a
    // blank row follows it. A calculation that wants otherwise overrides this.
    if (mode != VSURVCOMP_LISTMODE_BLOCK) return 0;
    const VCalcSheet* sheet = Sheet(jkn);
    return sheet && form >= 0 && form < sheet->FormNum() && sheet->forms[form].block ? 1 : 0;
}

namespace {

VCParts* NewListPage() { return VCadCreateCalcList(); }

bool HasChildren(const VCParts* page) { return page && page->TopData(); }

} // namespace

// Measures rows first and draws them in chunks. y is where drawing has got to, est is where it
// would be with the waiting rows from..to and their header drawn too, and limit is the lowest y
// allowed. used is 0 on a new page that has at most a repeated title, and 1 once a block or chunk
// was drawn.
int VSurvCompElm::CreateVGdbRecPrintList(const VRect& paper, VCBuff* pages, VCmdCalcPrintListJkn* jkn)
{
    if (!jkn && GetDocMgr()) jkn = GetDocMgr()->GetCalcPrintListJkn();
    VCmdCalcPrintListJkn defaults;
    if (!jkn) jkn = &defaults;
    const double h = jkn->rowHeight;
    const double left = std::min(paper.x1, paper.x2);
    const double x = left + jkn->marginLeft;
    const double top = std::max(paper.y1, paper.y2) - jkn->marginTop;
    double H = std::max(paper.y1, paper.y2) - std::min(paper.y1, paper.y2);
    // Paper without height is treated as a very tall page instead of leaving no room for a single
    // row.
    if (H == 0.0) H = 10000.0;
    // For paper from y 0 to 297 with margins of 10 at the top and 15 at the bottom, top is 287 and
    // limit is 287 - 272 = 15.
    const double limit = top - (H - jkn->marginTop - jkn->marginBottom);

    std::unique_ptr<VCParts> page(NewListPage());
    int used = 1;
    double px = x;
    double y = top;
    CreateVGdbRecPrintListTitle(page.get(), px, y, jkn);
    double est = y;

    // The finished page goes to the caller and a fresh one takes its place.
    auto nextPage = [&]() {
        // A page without content is kept and used on, so no blank page is handed out. Without
        // pages the finished page is deleted when the new one replaces it.
        if (!HasChildren(page.get())) return;
        if (pages) pages->Add(page.release());
        page.reset(NewListPage());
    };
    auto repeatTitle = [&]() {
        px = x;
        DrawRepeatTitle(page.get(), px, y, jkn);
    };

    for (int f = 0; f < GetListFormNum(); ++f) {
        SetListFormMainRecCache(f);
        if (GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_BLOCK, jkn, f, 0, 0, 0, 0) == 1) {
            // A block is drawn whole by its header operation, so its header rows are its full
            // height. It moves to a new page when it does not fit, but not from a page that is
            // still unused, where moving would gain nothing.
            est -= GetListFormHeaderRecNum(f, 0) * h;
            if (est < limit && used == 1) {
                y = top;
                nextPage();
                repeatTitle();
            }
            px = x;
            CreateVGdbRecPrintListFormHeader(page.get(), px, y, jkn, f, 0, 0);
            used = 1;
            if (GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_NOBLANK, jkn, f, 0, 0, 0, 0) != 1) y -= h;
            est = y;
            ClearListFormMainRecCache();
            continue;
        }
        const int n = GetListFormMainRecNum();
        int from = 0;
        int to = 0;
        // Set at the first overflow in this form. That one may move the chunk as a whole; later
        // ones split it, so a chunk taller than a page cannot be moved forever.
        bool broken = false;
        est -= GetListFormHeaderRecNum(f, 0) * h;

        // Draws rows from..to with their header and footer; with pageBreak the rows after them
        // start a new page, on which the row that did not fit is already charged.
        auto emitChunk = [&](int j, bool pageBreak) {
            used = 1;
            // The drawing functions take px by reference and may change it, so it is set back to
            // the left edge before each of them.
            px = x;
            CreateVGdbRecPrintListFormHeader(page.get(), px, y, jkn, f, from, to);
            px = x;
            CreateVGdbRecPrintListFormMain(page.get(), px, y, jkn, f, from, to);
            const int k = GetListFormFooterRecNum(f, to);
            if (k != 0) {
                // A footer that does not fit goes to a new page under the repeated title. The
                // empty range -1..-2 calls the main part there without any row. The page has then
                // already been changed, so pageBreak is taken back to avoid a second change.
                if (y - k * h < limit) {
                    y = top;
                    nextPage();
                    repeatTitle();
                    px = x;
                    CreateVGdbRecPrintListFormMain(page.get(), px, y, jkn, f, -1, -2);
                    pageBreak = false;
                }
                px = x;
                CreateVGdbRecPrintListFormFooter(page.get(), px, y, jkn, f, from, to);
            }
            if (GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_NOBLANK, jkn, f, from, to, 0, 0) != 1) y -= h;
            est = y;
            from = to + 1;
            if (pageBreak) {
                y = top;
                est = top;
                if (from < n) {
                    nextPage();
                    used = 0;
                    repeatTitle();
                    // The new page is charged with the header and with row j, whose overflow
                    // caused the break. The loop goes on with j + 1, so row j would not be counted
                    // otherwise.
                    est = y - GetListFormHeaderRecNum(f, from) * h - h;
                    to = j;
                }
            } else if (from < n) {
                est = y - GetListFormHeaderRecNum(f, from) * h - h;
                to = j;
            }
        };

        for (int j = 0; j < n; ++j) {
            // With limit 15, row height 10 and est 40 after the header, rows 0 and 1 bring est to
            // 30 and 20. Row 2 would bring it to 10, so rows 0..1 are drawn and row 2 starts the
            // next page.
            est -= h;
            if (est >= limit) {
                to = j;
                if (j == n - 1) emitChunk(j, false);
            } else if (broken) {
                emitChunk(j, true);
            } else {
                broken = true;
                // If even the first row does not fit, a split would leave a header with no row
                // below it, so the chunk moves whole, as it does when the calculation asks for no
                // split.
                if (j > 0 && GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_NOSPLIT, jkn, f, from, to, 0, 0) != 1) {
                    emitChunk(j, true);
                } else {
                    // The chunk moves whole to a fresh page and is charged there again, row by row.
                    y = top;
                    if (used == 0) {
                        // An unused page may already have the repeated title on it. It is thrown
                        // away instead of handed out, so that the title drawn next does not appear
                        // twice.
                        page.reset(NewListPage());
                    } else {
                        nextPage();
                    }
                    used = 0;
                    repeatTitle();
                    est = y - GetListFormHeaderRecNum(f, from) * h;
                    // The loop's j++ makes this from, so the rows of the chunk are counted once
                    // more against the new page.
                    j = from - 1;
                }
            }
        }
        // A break at the last row leaves that row charged to the new page but not yet drawn.
        if (from < n) emitChunk(n - 1, false);
        ClearListFormMainRecCache();
    }
    // The next print builds its sheet from the element as it is then.
    m_pData->sheet.reset();
    m_pData->sheetAngForm = -1;
    // A last page on which nothing but a repeated title was drawn is not handed out.
    if (used == 0 || !HasChildren(page.get())) {
        page.reset();
    } else if (pages) {
        pages->Add(page.release());
    }
    return 1;
}

// ---- report texts

void VSurvCompElm::AddListText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                               const double& h, int mode, int layer, const VCElmAttr& attr)
{
    VSurvCompElmAddText(page, text, x1, x2, y, h, mode, layer, attr);
}

// The text of every report text, before it is placed: base line (x1, y) to (x2, y), size h.
static std::unique_ptr<VString> ReportString(const CString& text, const double& x1, const double& x2, const double& y,
                                             const double& h)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = VPt{x1, y};
    s->p2 = VPt{x2, y};
    s->prm.height = h;
    s->prm.width = h;
    return s;
}

static void AddReportString(VCParts* page, std::unique_ptr<VString> s, int layer, const VCElmAttr& attr)
{
    // The string is given up to VCElmClone, so s must not be used after this. The element is
    // deleted here when the page does not take it.
    VCElm* elm = VCElmClone(s.release(), &attr);
    if (!elm) return;
    elm->SetLayerNo(layer);
    if (!page->AddData(elm)) delete elm;
}

void VSurvCompElmAddText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                         const double& h, int mode, int layer, const VCElmAttr& attr)
{
    if (!page || text.IsEmpty()) return;
    std::unique_ptr<VString> s = ReportString(text, x1, x2, y, h);
    AnchorToAlign(mode, &s->prm);
    // Only the right-hand base line anchor also sets this field; the other modes keep the default
    // of the text parameters.
    if (mode == VSURVCOMP_ANCHOR_RB) s->prm.haitiw = VSTRHAITIW_END;
    AddReportString(page, std::move(s), layer, attr);
}

void VSurvCompElmAddPlacedText(VCParts* page, const CString& text, const double& x1, const double& x2, const double& y,
                               const double& size, int mode, const double& shift, int layer, const VCElmAttr& attr)
{
    if (!page || text.IsEmpty()) return;
    std::unique_ptr<VString> s = ReportString(text, x1, x2, y, size);
    VGSetVStrPosMode(mode, &s->prm);
    s->prm.shift = shift;
    AddReportString(page, std::move(s), layer, attr);
}

// ---- rule lines of the report forms

void CreateVGdbRecPrintListFormWLine(VCParts* page, const VSurvCompElm*, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, const double& height, const double& width, int topOnly)
{
    if (!page || !jkn) return;
    const int l = jkn->frameLayer;
    const VCElmAttr& a = jkn->frameAttr;
    // y is the upper edge and the box goes down by height. The order is top, right, bottom, left,
    // so topOnly can stop after the first line.
    VSurvCompElmAddLine(page, x, y, x + width, y, l, a);
    if (topOnly) return;
    VSurvCompElmAddLine(page, x + width, y, x + width, y - height, l, a);
    VSurvCompElmAddLine(page, x + width, y - height, x, y - height, l, a);
    VSurvCompElmAddLine(page, x, y - height, x, y, l, a);
}

void CreateVGdbRecPrintListFormHLine(VCParts* page, const VSurvCompElm*, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, int, int rows, const double& rowHeight,
                                     const double& width, int top, int bottom, int count, int* list)
{
    if (!page || !jkn) return;
    if (top) VSurvCompElmAddLine(page, x, y, x + width, y, jkn->frameLayer, jkn->frameAttr);
    for (int i = 0; i <= rows - 2; ++i) {
        // Line i lies below row i. A count of 0 draws all inner lines; otherwise only the indexes
        // in list are drawn, and none when list is null. With y 100, four rows of 6 and no list
        // the lines are at 94, 88 and 82; a list of just 1 leaves 88.
        if (count && !(list && std::find(list, list + count, i) != list + count)) continue;
        const double yi = y - (i + 1) * rowHeight;
        VSurvCompElmAddLine(page, x, yi, x + width, yi, jkn->innerLayer, jkn->innerAttr);
    }
    // Without rows the bottom line would fall on the top line, so it is left out.
    if (bottom && rows != 0) {
        const double yb = y - rows * rowHeight;
        VSurvCompElmAddLine(page, x, yb, x + width, yb, jkn->frameLayer, jkn->frameAttr);
    }
}

void CreateVGdbRecPrintListFormVLine(VCParts* page, const VSurvCompElm* elm, const double& x, const double& y,
                                     VCmdCalcPrintListJkn* jkn, int form, const double& height, int left, int right,
                                     int count, int* list)
{
    if (!page || !jkn || !elm) return;
    if (left) VSurvCompElmAddLine(page, x, y, x, y - height, jkn->frameLayer, jkn->frameAttr);
    const int n = elm->GetListFormColNum(form);
    double cx = x;
    for (int i = 0; i <= n - 2; ++i) {
        cx += elm->GetListFormColSize(form, i);
        // A column of width 0 is hidden, and its left line would coincide with its right one. With
        // widths 20, 0 and 30 the line at i = 0 is passed over and the one at i = 1 is drawn at x
        // + 20, so a list that wants this line must name 1.
        if (elm->GetListFormColSize(form, i + 1) == 0.0) continue;
        if (count && !(list && std::find(list, list + count, i) != list + count)) continue;
        VSurvCompElmAddLine(page, cx, y, cx, y - height, jkn->innerLayer, jkn->innerAttr);
    }
    if (right) {
        // The right frame line uses the full width of the form, so it is in the right place
        // whichever inner lines were left out.
        const double xr = x + elm->GetListFormWidth(form, -1, -1);
        VSurvCompElmAddLine(page, xr, y, xr, y - height, jkn->frameLayer, jkn->frameAttr);
    }
}

// The rule lines above are made here, as line elements with the given layer and attributes;
// without a page nothing is made.
void VSurvCompElmAddLine(VCParts* page, const double& x1, const double& y1, const double& x2, const double& y2,
                         int layer, const VCElmAttr& attr)
{
    if (!page) return;
    VCElm* elm = VCElmClone(new VLine(x1, y1, x2, y2), &attr);
    elm->SetLayerNo(layer);
    page->AddData(elm);
}
