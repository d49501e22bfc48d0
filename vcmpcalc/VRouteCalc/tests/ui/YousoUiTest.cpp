// 要素計算(円) and 要素計算(クロソイド) driven headless: typing into their one-row grids, 半径, both
// 計算 buttons, the stale results in red, cut and paste refused on computed rows, messages for
// inputs without an answer, 確定 and reopening the stored work, the reports as PDF and the HTML
// pages read by xmllint.

#include "RosenSheetRoute.h"
#include "RosenTyping.h"

#include "CCmdUI.h"
#include "CMemFile.h"
#include "RosenIPCmd.h"
#include "VCmdIds.h"
#include "VMessageBox.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompOutputs.h"
#include "YousoADlg.h"
#include "YousoCDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace rosentest;

namespace {

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

bool Red(VEditList* g, int column)
{
    COLORREF c = 0;
    return g->GetItemFontColor(0, column, &c) && c == GetCCBListFontCol(0);
}

// A command of the plug-in started on a document with calculation storage, its message boxes
// caught.
template <class Cmd> struct CmdFixture {
    VSurvCompDoc doc;
    std::unique_ptr<Cmd> cmd;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    UINT number;

    explicit CmdFixture(UINT n) : number(n)
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        Start(nullptr);
    }
    ~CmdFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    void Start(VGdbRec* rec)
    {
        if (cmd) cmd->End();
        cmd.reset(static_cast<Cmd*>(RouteCalcEntry(&doc.man, number, rec ? VSURVCOMP_ENTRY_EDIT : VSURVCOMP_ENTRY_NEW,
                                                   reinterpret_cast<LPARAM>(rec))));
        ASSERT_TRUE(cmd);
        cmd->Begin();
        auto& d = cmd->GetDlg();
        d.resize(700, 500);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    void Press(UINT id) { dynamic_cast<QAbstractButton*>(cmd->GetDlg().GetDlgItem(static_cast<int>(id)))->click(); }
    // The stored works of the calculation block.
    int Stored() const { return doc.calc->GetDataNum(); }
    VGdbRec* Work(int i) const { return doc.calc->GetData(i); }
    bool Enabled(UINT id)
    {
        CCmdUI ui(id);
        cmd->OnUpdateViewCommand(&ui);
        return ui.m_bEnabled;
    }
};

// The report laid out on A4 landscape as the print view does it.
std::vector<std::string> Report(VSurvCompElm& e, VDocMgr& man, const char* pdf, std::string* pdfText)
{
    VCmdCalcPrintListJkn jkn = *man.GetCalcPrintListJkn();
    VCBuff pages;
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    EXPECT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 297.0, 210.0), &pages, &jkn), 1);
    std::vector<std::string> texts;
    for (const auto& p : PageTexts(pages)) texts.insert(texts.end(), p.begin(), p.end());
    if (pdfText) *pdfText = PdfText(man, pages, pdf);
    pages.Clear(1);
    return texts;
}

void CheckHtml(VSurvCompElm& e, const char* file, std::initializer_list<const char*> want)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << VSurvCompHtmlReaders::Missing();
    CMemFile f;
    ASSERT_EQ(e.OutputHtml(&f, CString()), 1);
    std::string page(static_cast<size_t>(f.GetLength()), '\0');
    f.SeekToBegin();
    f.Read(page.data(), static_cast<UINT>(page.size()));
    QDir().mkpath("screenshots");
    const auto r = readers.Read(QDir("screenshots").absoluteFilePath(file), page);
    EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
    EXPECT_EQ(r.convExit, 0) << r.convErrors;
    for (const char* w : want) EXPECT_NE(r.utf8.find(U8(w)), std::string::npos) << U8(w) << "\n" << r.utf8;
}

} // namespace

TEST(YousoAUi, TypeRadiusComputeAndStore)
{
    CmdFixture<VCadOpsYousoA> f(1);
    CmdYousoADlg& d = f.cmd->GetDlg();
    YousoAData& e = d.Data();
    EXPECT_EQ(f.cmd->GetStatusText(), "[要素計算(円)] ");
    VSetDlgItemText(&d, VCMDCALC_ID_NAME, "BC1");
    Go(d.GetList(0), 0, 0);
    Cells({"90", "10"});
    EXPECT_NEAR(e.m_IA, kPi / 2, 1e-12);
    EXPECT_EQ(e.m_SL, 10);
    EXPECT_TRUE(Red(d.GetList(1), 0));

    f.Press(YOUSOADLG_BTN_RADIUS);
    EXPECT_EQ(Cell(d.GetList(0), 0, 2), "24.142");
    EXPECT_TRUE(Red(d.GetList(1), 1));
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_EQ(Cell(d.GetList(1), 0, 0), "24.142");
    EXPECT_EQ(Cell(d.GetList(1), 0, 1), "37.922");
    EXPECT_FALSE(Red(d.GetList(1), 0));
    EXPECT_TRUE(f.boxes.empty());

    // The result row takes no typing, cut or paste; copy stays.
    Go(d.GetList(1), 0, 0);
    EXPECT_FALSE(f.Enabled(VCMD_EDIT_CUT));
    EXPECT_FALSE(f.Enabled(VCMD_EDIT_PASTE));
    EXPECT_TRUE(f.Enabled(VCMD_EDIT_COPY));
    f.cmd->OnViewCommand(VCMD_EDIT_CUT);
    EXPECT_EQ(Cell(d.GetList(1), 0, 0), "24.142");
    EXPECT_EQ(d.GetList(1)->GetItemEditMode(0, 0), 0);
    Go(d.GetList(0), 0, 0);
    EXPECT_TRUE(f.Enabled(VCMD_EDIT_CUT));

    // Editing an input leaves the results, in red.
    Go(d.GetList(0), 0, 0);
    Cells({"60"});
    EXPECT_EQ(Cell(d.GetList(1), 0, 0), "24.142");
    EXPECT_TRUE(Red(d.GetList(1), 0));

    // A typed radius is the one 計算 works from.
    Go(d.GetList(0), 0, 1);
    Cells({"0", "100"});
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_EQ(Cell(d.GetList(1), 0, 0), "57.735");
    EXPECT_EQ(Cell(d.GetList(0), 0, 1), "15.470");

    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.Stored(), 1);
    VGdbRec* rec = f.Work(0);
    EXPECT_EQ(rec->GetTypeNo(), static_cast<int>(YOUSOA_ID));
    EXPECT_EQ(rec->GetName(), "BC1");

    // Reopened: the stored values, not red; 確定 rewrites the same work.
    f.Start(rec);
    CmdYousoADlg& again = f.cmd->GetDlg();
    EXPECT_EQ(Cell(again.GetList(1), 0, 1), "104.720");
    EXPECT_FALSE(Red(again.GetList(1), 1));
    f.Press(VCMDCALC_BTN_OK);
    EXPECT_EQ(f.Stored(), 1);
}

TEST(YousoAUi, AnglesWithoutAnAnswerAreRefusedWithAMessage)
{
    CmdFixture<VCadOpsYousoA> f(1);
    CmdYousoADlg& d = f.cmd->GetDlg();
    Go(d.GetList(0), 0, 1);
    Cells({"10"});
    f.Press(YOUSOADLG_BTN_RADIUS);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(Cell(d.GetList(0), 0, 2), "0.000");
    Go(d.GetList(0), 0, 0);
    Cells({"180", "0", "50"});
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 2u);
    EXPECT_TRUE(std::isfinite(d.Data().m_TL));
    EXPECT_TRUE(Red(d.GetList(1), 0));
}

TEST(YousoAUi, ReportAndHtml)
{
    CmdFixture<VCadOpsYousoA> f(1);
    YousoAData& e = f.cmd->GetDlg().Data();
    e.m_IA = kPi / 3;
    e.m_R = 100;
    e.m_Flag0 = YOUSOA_RGIVEN;
    e.Calc();
    e.title = "A&<B>";
    std::string pdf;
    const auto texts = Report(e, f.doc.man, "youso_circle", &pdf);
    for (const char* t : {"交角", "外線長(SL)", "半径", "接線長(TL)", "曲線長(CL)", "57.735", "104.720"})
        EXPECT_TRUE(Has(texts, t)) << t;
    if (!pdf.empty()) {
        EXPECT_NE(pdf.find("104.720"), std::string::npos) << pdf;
    }
    // Only the report is offered, the element draws no figure print.
    EXPECT_EQ(f.cmd->GetDlg().GetPrintChoice(), VSURVCOMP_PRINT_MENU_LIST);
    EXPECT_EQ(e.CreateVGdbRecPrintElm(nullptr, 0), nullptr);
    // The title is escaped by the writer.
    CheckHtml(e, "youso_circle.html", {"A&amp;&lt;B&gt;", "接線長(TL)", "57.735", "15.470"});
}

TEST(YousoCUi, ComputeInverseAndStore)
{
    CmdFixture<VCadOpsYousoC> f(2);
    CmdYousoCDlg& d = f.cmd->GetDlg();
    YousoCData& e = d.Data();
    EXPECT_EQ(Cell(d.GetList(0), 0, 0), "100.000");
    for (int l = 1; l < 4; ++l) EXPECT_TRUE(Red(d.GetList(l), 0)) << l;
    Go(d.GetList(0), 0, 1);
    Cells({"0.5"});
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_EQ(Cell(d.GetList(1), 0, 0), "100.000");
    EXPECT_EQ(Cell(d.GetList(1), 0, 2), "97.529");
    EXPECT_EQ(Cell(d.GetList(3), 0, 1), "67.561");
    for (int l = 1; l < 4; ++l) EXPECT_FALSE(Red(d.GetList(l), 0)) << l;

    // X given: 逆計算 finds τ again; the given X stays black, the others go red until 計算.
    Go(d.GetList(0), 0, 1);
    Cells({"0.1"});
    Go(d.GetList(1), 0, 2);
    Cells({"97.5288"});
    EXPECT_EQ(e.m_Given, YOUSOC_GIVEN_X);
    f.Press(YOUSOCDLG_BTN_INV);
    EXPECT_NEAR(e.m_Tau, 0.5, 1e-5);
    EXPECT_EQ(Cell(d.GetList(0), 0, 1), "0.500");
    EXPECT_FALSE(Red(d.GetList(1), 2));
    EXPECT_TRUE(Red(d.GetList(1), 0));
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_FALSE(Red(d.GetList(1), 0));

    // Cutting a value makes it the given one; the derived rows refuse cut and paste.
    Go(d.GetList(1), 0, 4);
    f.cmd->OnViewCommand(VCMD_EDIT_CUT);
    EXPECT_EQ(e.m_S, 0.0);
    EXPECT_EQ(e.m_Given, YOUSOC_GIVEN_S);
    Go(d.GetList(2), 0, 0);
    EXPECT_FALSE(f.Enabled(VCMD_EDIT_PASTE));
    const CString lr = Cell(d.GetList(2), 0, 0);
    f.cmd->OnViewCommand(VCMD_EDIT_CUT);
    EXPECT_EQ(Cell(d.GetList(2), 0, 0), lr);

    // A chord longer than any of the clothoid's: a message, τ as it was.
    Go(d.GetList(1), 0, 4);
    Cells({"500"});
    const double tau = e.m_Tau;
    f.Press(YOUSOCDLG_BTN_INV);
    EXPECT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(e.m_Tau, tau);

    f.Press(VCMDCALC_BTN_CALC);
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.Stored(), 1);
    f.Start(f.Work(0));
    EXPECT_EQ(Cell(f.cmd->GetDlg().GetList(1), 0, 0), "100.000");
    EXPECT_FALSE(Red(f.cmd->GetDlg().GetList(3), 0));
}

TEST(YousoCUi, ReportFormsAndHtml)
{
    CmdFixture<VCadOpsYousoC> f(2);
    YousoCData& e = f.cmd->GetDlg().Data();
    e.m_Tau = 0.5;
    e.Calc();
    std::string pdf;
    const auto texts = Report(e, f.doc.man, "youso_clothoid", &pdf);
    for (const char* t :
         {"パラメータA", "接線角T(DMS)", "距離L", "角度C", "L/R", "DR/R", "TK", "N", "97.529", "67.561"})
        EXPECT_TRUE(Has(texts, t)) << t;
    if (!pdf.empty()) {
        EXPECT_NE(pdf.find("67.561"), std::string::npos) << pdf;
    }
    // A row height of 4 halves the widths stated for 8 (the default element's values all fit);
    // a long value widens all of form 2 at once, and only its own pair in form 1.
    VCmdCalcPrintListJkn jkn = *f.doc.man.GetCalcPrintListJkn();
    YousoCData fresh;
    ASSERT_TRUE(fresh.Init(&f.doc.man, nullptr));
    fresh.InitListForm(nullptr);
    fresh.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_DOUBLE_EQ(fresh.GetListFormColSize(0, 0), 25.0);
    EXPECT_DOUBLE_EQ(fresh.GetListFormColSize(3, 2), 15.0);
    fresh.m_XM = 123456789012.0;
    fresh.m_X = 123456789012.0;
    fresh.InitListForm(nullptr);
    fresh.HeightToListFormColSize(&jkn, 4.0);
    EXPECT_GT(fresh.GetListFormColSize(2, 5), 15.0);
    EXPECT_DOUBLE_EQ(fresh.GetListFormColSize(2, 5), fresh.GetListFormColSize(2, 0));
    EXPECT_DOUBLE_EQ(fresh.GetListFormColSize(1, 3), fresh.GetListFormColSize(1, 2));
    EXPECT_GT(fresh.GetListFormColSize(1, 3), 15.0);
    EXPECT_DOUBLE_EQ(fresh.GetListFormColSize(1, 1), 15.0);
    EXPECT_DOUBLE_EQ(fresh.GetListFormColSize(3, 0), 15.0);
    CheckHtml(e, "youso_clothoid.html", {"要素計算(クロソイド)", "接線角T(ﾗｼﾞｱﾝ)", "97.529", "67.561"});
}

// A stored work whose block is cut short, or of another version, is not opened for editing: the
// user is told, and no command starts.
TEST(YousoUi, DamagedWorksAreNotOpened)
{
    CmdFixture<VCadOpsYousoC> f(2);
    f.cmd->GetDlg().Data().m_Tau = 0.5;
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.Stored(), 1);
    VGdbRec* rec = f.Work(0);
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    std::vector<BYTE> block(p, p + rec->GetUserDataSize(VCALC_KEY_DATA));
    std::vector<BYTE> other = block;
    other[0] = 2;
    std::vector<BYTE> cut(block.begin(), block.end() - 8);
    for (const auto& bad : {other, cut}) {
        rec->SetUserData(VCALC_KEY_DATA, bad.data(), static_cast<DWORD>(bad.size()));
        f.boxes.clear();
        EXPECT_EQ(RouteCalcEntry(&f.doc.man, 2, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec)), nullptr);
        EXPECT_EQ(f.boxes.size(), 1u);
    }
}

// The curve elements computed, then an input typed anew without 計算: the CSV button and 確定
// hand on the elements of the inputs as they now stand.
TEST(YousoAUi, OutputsAfterAnEditGiveTheEditedInputsElements)
{
    CmdFixture<VCadOpsYousoA> f(1);
    CmdYousoADlg& d = f.cmd->GetDlg();
    Go(d.GetList(0), 0, 0);
    Cells({"90", "10"});
    f.Press(YOUSOADLG_BTN_RADIUS);
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        d,
        [&] {
            Go(d.GetList(0), 0, 0);
            Cells({"60"});
        },
        dir.path());
    EXPECT_TRUE(f.boxes.empty());
}

TEST(YousoCUi, OutputsAfterAnEditGiveTheEditedInputsElements)
{
    CmdFixture<VCadOpsYousoC> f(2);
    CmdYousoCDlg& d = f.cmd->GetDlg();
    Go(d.GetList(0), 0, 1);
    Cells({"0.5"});
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        d,
        [&] {
            Go(d.GetList(0), 0, 1);
            Cells({"0.6"});
        },
        dir.path());
    EXPECT_TRUE(f.boxes.empty());
}
