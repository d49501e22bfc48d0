// The calculation element base: binding to a page, highlights, point names, the report layout
// table and the page builder that every calculation's report goes through.

#include "VSurvCompElm.h"
#include "CMemFile.h"
#include "CWnd.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadJkn.h"
#include "VCadZahyo.h"
#include "VCalcListScale.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// A calculation whose report rows are texts naming their form and row, so that a test sees on
// which page each one landed.
class RowsElm : public VSurvCompElm {
public:
    // Brace lists in the tests fill these fields in order, so {6, 1, 0, 1} is six main rows, one
    // header row, no footer and a form that must not split. Adding or reordering fields changes
    // every such list.
    struct Form {
        int rows = 0;
        int headers = 1;
        int footers = 0;
        int noSplit = 0;
        int block = 0;
    };
    std::vector<Form> forms;
    CString title;
    // Names that IsPtName reports as taken, which lets a test block names without storing points.
    std::vector<CString> used;

    unsigned int GetID() override { return 250; }
    CString GetCalcName() override { return "試験計算"; }
    int IsPtName(const CString& n) override
    {
        for (const CString& u : used)
            if (u == n) return 1;
        return 0;
    }
    CString GetPrintListTitle() override { return title; }
    // Clearing first makes this safe to call again after `forms` has changed. Each form gets two
    // columns of 20 and 30, and the width tests count on the sum of 50.
    int InitListForm(const CString*) override
    {
        ListFormClear();
        for (size_t i = 0; i < forms.size(); ++i) {
            AddListForm(2);
            *ListFormColSize(static_cast<int>(i), 0) = 20;
            *ListFormColSize(static_cast<int>(i), 1) = 30;
        }
        return 0;
    }
    // Each entry packs form and row into one number, so row 3 of form 1 is 1003. The array comes
    // from new[] and is not released in this class; a form without rows returns 0 and leaves the
    // pointer untouched.
    int SetListFormMainRecCacheData(int form, int** rows) override
    {
        const int n = forms[form].rows;
        if (n == 0) return 0;
        *rows = new int[n];
        for (int i = 0; i < n; ++i) (*rows)[i] = 1000 * form + i;
        return n;
    }
    int GetListFormHeaderRecNum(int form, int) override { return forms[form].headers; }
    int GetListFormFooterRecNum(int form, int) override { return forms[form].footers; }
    // Only the two questions about splitting and block forms get an answer from the form's
    // settings; every other mode gets 0.
    int GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn*, int form, int, int, std::uint64_t,
                                    std::int64_t) override
    {
        if (mode == VSURVCOMP_LISTMODE_NOSPLIT) return forms[form].noSplit;
        if (mode == VSURVCOMP_LISTMODE_BLOCK) return forms[form].block;
        return 0;
    }
    int CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form, int,
                                         int) override
    {
        for (int i = 0; i < forms[form].headers; ++i) Put(page, x, y, jkn, "H" + std::to_string(form));
        return 1;
    }
    // The range is inclusive at both ends. The pair -1 and -2 stands for an empty main part, which
    // leaves a marker text that takes up no height, so a test can see the call without shifting
    // the rows below it. The remainder by 1000 strips the form from the cached number, which works
    // for fewer than 1000 rows a form.
    int CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                       int from, int to) override
    {
        if (from == -1 && to == -2) {
            Put(page, x, y, jkn, "empty" + std::to_string(form), 0);
            return 1;
        }
        for (int i = from; i <= to; ++i)
            Put(page, x, y, jkn,
                "F" + std::to_string(form) + "R" + std::to_string(GetListFormMainRecToDataIdx(i) % 1000));
        return 1;
    }
    int CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form, int,
                                         int) override
    {
        for (int i = 0; i < forms[form].footers; ++i) Put(page, x, y, jkn, "foot" + std::to_string(form));
        return 1;
    }

private:
    // Heights fall down the page: the text is centred half a row below y, then y drops by `rows`
    // rows. Because y is a reference, the builder sees the space used; with rows = 0 it stays
    // where it was.
    void Put(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, const std::string& text, int rows = 1)
    {
        VCElmAttr attr;
        AddListText(page, text.c_str(), x, x + 10, y - 0.5 * jkn->rowHeight, 1.0, VSURVCOMP_ANCHOR_LM, 0, attr);
        y -= rows * jkn->rowHeight;
    }
};

// Each text drawn, with the page it is on and its base-line height.
struct Laid {
    int pages = 0;
    std::map<std::string, std::vector<int>> on;
    // Gives -1 both for a text that is missing and for one drawn more than once, so repeated
    // headers and titles have to be looked up in `on` instead.
    int Page(const std::string& t) const
    {
        auto it = on.find(t);
        return it == on.end() || it->second.size() != 1 ? -1 : it->second[0];
    }
};

// Ten rows of 10 mm fit a page: paper 110 high, top margin 10, no bottom margin, no title switches.
VCmdCalcPrintListJkn TenRows()
{
    VCmdCalcPrintListJkn j;
    VCmdCalcPrintListJknInit(&j);
    j.rowHeight = 10;
    j.marginTop = 10;
    j.marginBottom = 0;
    j.sw = 0;
    return j;
}

// Builds the report and records where each text landed. The form table is set up anew on each
// call, so a test may change `forms` and lay out again, and the settings come by value, so the
// caller's own stay as they were.
Laid Lay(RowsElm& e, VCmdCalcPrintListJkn jkn, const VRect& paper = VRect(0, 0, 100, 110))
{
    e.InitListForm(nullptr);
    VCBuff pages;
    EXPECT_EQ(e.CreateVGdbRecPrintList(paper, &pages, &jkn), 1);
    Laid l;
    l.pages = pages.GetNum();
    for (int i = 0; i < pages.GetNum(); ++i) {
        auto* page = static_cast<VGdbTbl*>(pages.Get(i));
        EXPECT_TRUE(page->TopData()) << "no empty page reaches the caller";
        for (int k = 0; k < page->GetDataNum(); ++k) {
            // Elements whose shape is not a text are passed over. A page number is added for every
            // drawing, so a text drawn twice on one page is entered twice and the vector's size
            // counts drawings, not pages.
            const auto* s = dynamic_cast<const VString*>(static_cast<VCElm*>(page->GetData(k))->GetVShape());
            if (s) l.on[s->text.GetString()].push_back(i);
        }
    }
    pages.Clear(1);
    return l;
}

} // namespace

// Init checks the manager, then the calculation group, then the coordinate system, and stops with
// a message at the first one it lacks.
TEST(VSurvCompElm, InitNamesTheFirstMissingPiece)
{
    std::vector<VMessageBoxRequest> shown;
    VSetMessageBoxHandler([&shown](const VMessageBoxRequest& r) {
        shown.push_back(r);
        return IDOK;
    });
    CWnd parent;
    RowsElm e;
    EXPECT_EQ(e.Init(nullptr, &parent), 0);
    VSurvCompDoc bare(0);
    EXPECT_EQ(e.Init(&bare.man, &parent), 0);

    VSurvCompDoc noMat;
    noMat.cdb()->GetVCMat(noMat.matNo)->SetTypeNo(0);
    EXPECT_EQ(e.Init(&noMat.man, &parent), 0);
    // Without a parent window the same failure stays silent, which is why four failed calls leave
    // only three messages.
    EXPECT_EQ(e.Init(&noMat.man, nullptr), 0);
    // The handler holds a reference to the local `shown`, so it is removed before the first
    // ASSERT, which could leave the test early.
    VSetMessageBoxHandler(nullptr);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, CString("計算データを作成できません。"));
    EXPECT_EQ(shown[1].text, CString("計算グループが存在しません。"));
    EXPECT_EQ(shown[2].text, CString("計算座標系が存在しません。"));
    EXPECT_EQ(shown[2].caption, CString("試験計算"));
    EXPECT_EQ(shown[2].type, static_cast<UINT>(MB_OK));

    VSurvCompDoc d;
    ASSERT_EQ(e.Init(&d.man, &parent), 1);
    EXPECT_EQ(e.GetDocMgr(), &d.man);
    EXPECT_EQ(e.GetGrp(), d.grp);
    EXPECT_EQ(e.GetBlk(), d.zahyo);
    EXPECT_EQ(e.GetMatNo(), d.matNo);
    ASSERT_TRUE(e.GetZahyo());
}

TEST(VSurvCompElm, HighlightsOneItemOfAStoredFigure)
{
    VSurvCompDoc d;
    RowsElm e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    EXPECT_EQ(rec->TypeNo(), 250);
    EXPECT_EQ(rec->GetFlag() & 0x1A0, 0x1A0u);
    auto* parts = static_cast<VGdbTbl*>(rec.get());
    // Two elements share tag 3, so selecting one item has to reach both of them.
    for (int tag : {3, 1, 3}) {
        VCElmAttr a;
        VGdbRec* c = VCadCreateZahyo(0, "x", d.matNo, nullptr, nullptr, &a, nullptr);
        VSurvCompElmSetNo(c, tag);
        parts->AddData(c);
    }
    // The colour flag of unselected elements depends on the background: 0x400000 when backCol is
    // 0, otherwise 0x200000, also when there are no CAD settings.
    const DWORD other = d.man.GetCadJkn() && d.man.GetCadJkn()->backCol == 0 ? 0x400000 : 0x200000;
    e.SetVGdbRecSelFlag(rec.get(), 3, 1);
    EXPECT_EQ(parts->GetData(0)->GetFlag() & 0x700000, 0x100000u);
    EXPECT_EQ(parts->GetData(1)->GetFlag() & 0x700000, other);
    EXPECT_EQ(parts->GetData(2)->GetFlag() & 0x700000, 0x100000u);
    // With the last argument 0 even the element tagged 1 gets the unselected flag, while the item
    // number -2 below clears the three flag bits altogether.
    e.SetVGdbRecSelFlag(rec.get(), 1, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(parts->GetData(i)->GetFlag() & 0x700000, other) << i;
    e.SetVGdbRecSelFlag(rec.get(), -2, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(parts->GetData(i)->GetFlag() & 0x700000, 0u) << i;
    e.SetVGdbRecSelFlag(nullptr, 1, 1);
}

// A report is titled with the calculation's own title, or with its name while the title is empty
// or the calculation keeps none.
TEST(VSurvCompElm, ReportTitleFallsBackToTheCalculationsName)
{
    struct Titled : RowsElm {
        CString* CalcTitle() override { return &title; }
    };
    // The text set here feeds only GetPrintListTitle. CalcTitle is not overridden in this class,
    // so the report title still falls back to the name.
    RowsElm untitled;
    untitled.title = "表題";
    EXPECT_EQ(untitled.ReportTitle(), CString("試験計算"));
    Titled e;
    EXPECT_EQ(e.ReportTitle(), CString("試験計算"));
    e.title = "表題";
    EXPECT_EQ(e.ReportTitle(), CString("表題"));
}

TEST(VSurvCompElm, NextPointNameStepsPastUsedNames)
{
    VSurvCompDoc d;
    const VPt at{0, 0};
    d.zahyo->AddData(VCadCreateZahyo(1, "P4", d.matNo, &at, nullptr, nullptr, nullptr));
    RowsElm e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    VCmdCalcJkn* jkn = d.man.GetCalcJkn();
    ASSERT_TRUE(jkn);
    jkn->ptNameStep = 0;
    EXPECT_EQ(e.NextPtName("P1", 1), CString());
    jkn->ptNameStep = 1;
    e.used = {"P2"};
    // With 0 as the second argument the next name comes back unchecked, although P2 is in use;
    // with 1 the search goes on to P3.
    EXPECT_EQ(e.NextPtName("P1", 0), CString("P2"));
    EXPECT_EQ(e.NextPtName("P1", 1), CString("P3"));
    e.used = {"P2", "P3"};
    EXPECT_EQ(e.NextPtName("P1", 1), CString("P5")); // P4 is a stored point
    // A name without a number at its end has nothing to count on from, so the result is empty. The
    // same goes for a step of -1 from P0, which would fall below zero.
    EXPECT_EQ(e.NextPtName("ABC", 1), CString());
    jkn->ptNameStep = -1;
    EXPECT_EQ(e.NextPtName("P0", 1), CString());
    EXPECT_EQ(e.NextPtName("", 1), CString());
}

// Every calculation's reports take their numbers from these: the manager's rule of each kind
// (with the mode passed on), or plain decimals for an element read outside a document, which the
// stored reports of such elements show byte for byte.
TEST(VSurvCompElm, NumberTextsFollowTheDocumentOrFallBackToDecimals)
{
    RowsElm unbound;
    VSurvCompDoc d;
    RowsElm bound;
    ASSERT_EQ(bound.Init(&d.man, nullptr), 1);
    const double v = 1234.56789012345;
    using Text = CString (VSurvCompElm::*)(const double&, int);
    using Rule = CString (VDocMgr::*)(const double&, int);
    // Unbound elements are compared with fixed text, three decimals or six for the angle texts.
    // Bound ones are compared with what the manager itself returns, so the test holds whatever
    // rounding the document is set to.
    const struct {
        Text text;
        Rule rule;
        int mode;
        const char* plain;
    } cases[] = {
        {&VSurvCompElm::DText, &VDocMgr::DRndText, 0, "1234.568"},
        {&VSurvCompElm::ZText, &VDocMgr::ZRndText, 0, "1234.568"},
        {&VSurvCompElm::HText, &VDocMgr::HRndText, 0, "1234.568"},
        {&VSurvCompElm::MText, &VDocMgr::MRndText, 0, "1234.568"},
        {&VSurvCompElm::AText, &VDocMgr::ARndText, 0, "1234.567890"},
        {&VSurvCompElm::AText, &VDocMgr::ARndText, 11, "1234.567890"},
        {&VSurvCompElm::ATextPrint, &VDocMgr::ARndText2, 0, "1234.567890"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((unbound.*c.text)(v, c.mode), CString(c.plain)) << c.plain;
        EXPECT_EQ((bound.*c.text)(v, c.mode), (d.man.*c.rule)(v, c.mode)) << c.mode;
    }
    // The angle rules differ by mode, so a mode dropped on the way shows.
    EXPECT_NE(bound.AText(0.5, 11), bound.AText(0.5, 12));
}

TEST(VSurvCompElm, LayoutTableWidthsAndStream)
{
    RowsElm e;
    ASSERT_EQ(e.AddListForm(3), 1);
    const double sizes[] = {15, 40, 30};
    for (int c = 0; c < 3; ++c) *e.ListFormColSize(0, c) = sizes[c];
    EXPECT_DOUBLE_EQ(e.GetListFormWidth(0, -1, -1), 85);
    // A start outside the columns counts as the first one, giving 15 + 40 = 55; an end past the
    // last stops there, giving 40 + 30 = 70.
    EXPECT_DOUBLE_EQ(e.GetListFormWidth(0, 5, 1), 55);
    EXPECT_DOUBLE_EQ(e.GetListFormWidth(0, 1, 9), 70);
    EXPECT_EQ(e.GetListFormWidth(1, -1, -1), 0.0);
    EXPECT_EQ(e.ListFormColSize(0, 3), nullptr);
    EXPECT_EQ(e.SetListForm(4, 2), -1);
    ASSERT_EQ(e.AddListForm(1), 1);
    *e.ListFormColSize(1, 0) = 100;
    EXPECT_DOUBLE_EQ(e.GetListFormMaxWidth(), 100);
    *e.ListFormFlag() = 0x5A;

    CMemFile f;
    ASSERT_EQ(e.ListFormWrite(&f), 1);
    // That is 49 bytes: the form count sits at offset 5, after the first 4 + 1 bytes, and each
    // form then stores a 4-byte column count and 8 bytes per width.
    EXPECT_EQ(f.GetLength(), 4u + 1 + 4 + (4 + 24) + (4 + 8));
    f.Seek(0, CFile::begin);
    RowsElm back;
    ASSERT_EQ(back.ListFormRead(&f), 1);
    EXPECT_EQ(back.GetListFormFlag(), 0x5A);
    ASSERT_EQ(back.GetListFormNum(), 2);
    EXPECT_EQ(back.GetListFormColNum(0), 3);
    EXPECT_DOUBLE_EQ(back.GetListFormColSize(0, 1), 40);
    EXPECT_DOUBLE_EQ(back.GetListFormColSize(1, 0), 100);

    // A count beyond what the stream holds is refused before anything is allocated.
    std::vector<BYTE> bad = f.Bytes();
    // Bytes 5 to 8 hold the form count, low byte first, so this turns it into 0x7FFFFFFF.
    bad[5] = 0xFF;
    bad[6] = 0xFF;
    bad[7] = 0xFF;
    bad[8] = 0x7F;
    CMemFile g(bad.data(), static_cast<UINT>(bad.size()));
    EXPECT_EQ(back.ListFormRead(&g), 0);
    // Deleting form 0 moves the other one down to index 0, so index 1 no longer exists for the
    // second call.
    EXPECT_EQ(e.DelListForm(0), 1);
    EXPECT_EQ(e.GetListFormNum(), 1);
    EXPECT_EQ(e.DelListForm(1), 0);
}

// A print scale stretches the widths across and the rows down, falls back to full size for a
// scale that is no positive finite number, and gives the settings their sizes back.
TEST(VSurvCompElm, ListScaleStretchesFormsAndGivesSizesBack)
{
    RowsElm e;
    e.forms.resize(2);
    e.InitListForm(nullptr);
    // The widest form is 50, so fitting it into 25 gives 0.5; a calculation without forms gives 1.
    EXPECT_DOUBLE_EQ(VCalcListScale::Fit(e, 25.0), 0.5);
    EXPECT_EQ(VCalcListScale::Fit(RowsElm(), 25.0), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The two directions are judged separately: in the last case -inf leaves the width at 50 while
    // 3 still stretches the row from 4 to 12.
    const struct {
        double across, down, width, row;
    } cases[] = {{2.0, 0.5, 100.0, 2.0}, {0.0, -1.0, 50.0, 4.0}, {nan, inf, 50.0, 4.0}, {-inf, 3.0, 50.0, 12.0}};
    for (const auto& c : cases) {
        // Sets the widths back to 50, so no stretch carries over from the round before.
        e.InitListForm(nullptr);
        VCmdCalcPrintListJkn jkn;
        jkn.rowHeight = 4.0;
        jkn.titleSize = 6.0;
        {
            // The stretched sizes last as long as this object, so the restored values are checked
            // only after its scope has closed.
            const VCalcListScale scale(&e, &jkn, c.across, c.down);
            EXPECT_DOUBLE_EQ(e.GetListFormWidth(1, -1, -1), c.width) << c.across;
            EXPECT_DOUBLE_EQ(jkn.rowHeight, c.row) << c.down;
            EXPECT_DOUBLE_EQ(jkn.titleSize, c.row * 1.5) << c.down;
            EXPECT_DOUBLE_EQ(scale.Across(), c.width / 50.0);
        }
        EXPECT_EQ(jkn.rowHeight, 4.0);
        EXPECT_EQ(jkn.titleSize, 6.0);
    }
}

TEST(VSurvCompElm, PagesBreakBetweenRows)
{
    RowsElm e;
    // The header repeats on each page and takes one of its ten rows, leaving nine for the main
    // part: rows 0 to 8, 9 to 17 and 18 to 24.
    e.forms = {{25}};
    const Laid l = Lay(e, TenRows());
    ASSERT_EQ(l.pages, 3);
    EXPECT_EQ(l.Page("F0R0"), 0);
    EXPECT_EQ(l.Page("F0R8"), 0);
    EXPECT_EQ(l.Page("F0R9"), 1);
    EXPECT_EQ(l.Page("F0R17"), 1);
    EXPECT_EQ(l.Page("F0R18"), 2);
    EXPECT_EQ(l.Page("F0R24"), 2);
    EXPECT_EQ(l.on.at("H0"), (std::vector<int>{0, 1, 2}));

    // A page of height 0 counts as 10000 mm: everything on one page.
    EXPECT_EQ(Lay(e, TenRows(), VRect(0, 0, 100, 0)).pages, 1);
}

TEST(VSurvCompElm, FormsMoveWholeWhenTheyMustNotSplit)
{
    RowsElm e;
    // Form 0 fills eight rows with its header. The two left over do not suffice for the header and
    // single row of form 1, as a following form cannot use all the space that remains.
    e.forms = {{7}, {1}};
    Laid l = Lay(e, TenRows());
    EXPECT_EQ(l.pages, 2);
    EXPECT_EQ(l.Page("F0R6"), 0);
    EXPECT_EQ(l.Page("H1"), 1);
    EXPECT_EQ(l.Page("F1R0"), 1);

    RowsElm keep;
    // Form 1 needs seven rows with its header, but at most four are left after form 0, so it moves
    // whole to the next page, where it fits.
    keep.forms = {{5}, {6, 1, 0, 1}};
    l = Lay(keep, TenRows());
    EXPECT_EQ(l.pages, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l.Page("F1R" + std::to_string(i)), 1) << i;

    // Without the question the same form splits at the page end.
    keep.forms[1].noSplit = 0;
    l = Lay(keep, TenRows());
    EXPECT_EQ(l.Page("F1R0"), 0);
    EXPECT_EQ(l.Page("F1R1"), 0);
    EXPECT_EQ(l.Page("F1R2"), 1);
}

TEST(VSurvCompElm, FooterMovesWithAnEmptyMainPart)
{
    RowsElm e;
    // The header and nine rows fill the page exactly, so the footer goes to a second page, where
    // the main part is called with its empty range.
    e.forms = {{9, 1, 1}};
    const Laid l = Lay(e, TenRows());
    ASSERT_EQ(l.pages, 2);
    EXPECT_EQ(l.Page("F0R8"), 0);
    EXPECT_EQ(l.Page("empty0"), 1);
    EXPECT_EQ(l.Page("foot0"), 1);
}

TEST(VSurvCompElm, TitleBlockAndEmptyReports)
{
    RowsElm e;
    // With neither forms nor title there are no pages, yet the builder still returns 1, as Lay
    // checks; a title alone is enough to produce a page.
    EXPECT_EQ(Lay(e, TenRows()).pages, 0);
    e.title = "題";
    VCmdCalcPrintListJkn j = TenRows();
    j.sw = VCMDCALCLIST_SW_TITLE;
    Laid l = Lay(e, j);
    EXPECT_EQ(l.pages, 1);
    EXPECT_EQ(l.Page("題"), 0);

    // The title repeats on every page only with its switch.
    e.forms = {{30}};
    l = Lay(e, j);
    EXPECT_EQ(l.on.at("題").size(), 1u);
    j.sw |= VCMDCALCLIST_SW_TITLEALL;
    l = Lay(e, j);
    EXPECT_EQ(l.on.at("題").size(), static_cast<size_t>(l.pages));

    // A block form is drawn through its header alone.
    RowsElm block;
    // No main rows, three header rows and the block answer set to 1. Three entries for H0 mean
    // that the header was drawn once, since a single call draws all three.
    block.forms = {{0, 3, 0, 0, 1}};
    l = Lay(block, TenRows());
    EXPECT_EQ(l.on.at("H0").size(), 3u);
}
