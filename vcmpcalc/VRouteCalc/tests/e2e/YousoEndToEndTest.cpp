// 要素計算(円) and 要素計算(クロソイド) end to end through the real program: started from their
// menu items, values typed into the real grids, 半径 and both 計算 buttons clicked, the CSV and
// HTML written (the page read by xmllint), the report printed from 印刷 into a PDF read back by
// pdftotext, confirmed, the drawing saved and opened again and the clothoid reopened (operation
// 1); operation 30 gives no figure for either.

#include "CVCadPlotApp.h"
#include "MainFrm.h"
#include "RosenSheetRoute.h"
#include "RosenTyping.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadOpsList.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VPrintLDlg.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompPrintDialogs.h"
#include "VSurvCompPrintFixture.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "YousoADlg.h"
#include "YousoCDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace vcadtest;

namespace {

// Both tests run on the program that ProgramTest starts with the VRouteCalc plug-in. The helpers
// reach the running command, the stored works and operation 30 through the inherited frame and
// view.
class YousoEndToEnd : public ProgramTest {
protected:
    YousoEndToEnd() : ProgramTest(QStringLiteral(VROUTECALC_PLUGIN), QStringLiteral("VRouteCalc.so")) {}
    void TearDown() override
    {
        // The printer is shared through CVCadPlotApp::Get(), so an output file name set during a
        // test would still be there afterwards. An empty name turns Qt's printing to a file off
        // again.
        CVCadPlotApp::Get().GetPrinter()->setOutputFileName(QString());
        ProgramTest::TearDown();
    }
    // Gives nullptr when the running command is of another class, so callers assert on it before
    // use.
    template <class Cmd> Cmd* Top() { return dynamic_cast<Cmd*>(Running()); }
    // Searches the calc works in order and returns the first record of the type, or nullptr. The
    // works keep ownership. The const is cast away because the entry parameters take a plain
    // VGdbRec*.
    VGdbRec* Stored(unsigned int type)
    {
        VSurvCompWork* works = frame->GetCalcWork();
        for (int i = 0; i < works->GetNum(); ++i)
            if (works->GetRec(i)->GetTypeNo(0) == static_cast<int>(type)) return const_cast<VGdbRec*>(works->GetRec(i));
        return nullptr;
    }
    // Operation 30 of a stored work: the number of figures it appended.
    int PrintFigures(UINT id, VGdbRec* rec)
    {
        VCBuff figures;
        VSurvCompEntryPrintElmPrm prm;
        prm.rec = rec;
        prm.out = &figures;
        // A call that failed would also leave the buffer at 0 figures, so its success is checked
        // separately from the count.
        EXPECT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), id,
                                           VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
        // The count has to be taken before Clear(1) empties the buffer.
        const int n = figures.GetNum();
        figures.Clear(1);
        return n;
    }
};

// The id must name a button of the dialog. click() runs the handler before it returns, but events
// it posts wait for Flush, which the tests call after 確定 and キャンセル.
void Press(VCmdCalcDlgBase& dlg, UINT id)
{
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
}

// Reads row 0 only, as the grids checked here hold their values there.
CString Cell(VEditList* g, int column)
{
    CString t;
    g->GetItemText(0, column, t);
    return t;
}

// Binary mode keeps the \r\n pairs that the CSV checks compare. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(YousoEndToEnd, CircleTypedComputedAndConfirmed)
{
    ASSERT_TRUE(StartFromMenu(20230));
    auto* cmd = Top<VCadOpsYousoA>();
    ASSERT_NE(cmd, nullptr);
    CmdYousoADlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    VSetDlgItemText(&dlg, VCMDCALC_ID_NAME, "BC1");
    rosentest::Go(dlg.GetList(0), 0, 0);
    rosentest::Cells({"90", "10"});
    Press(dlg, YOUSOADLG_BTN_RADIUS);
    Press(dlg, VCMDCALC_BTN_CALC);
    // With 90° and 10, the radius is 10 / (1/cos 45° - 1) = 24.142, and the arc is that radius
    // times π/2 = 37.922.
    EXPECT_EQ(Cell(dlg.GetList(0), 2), CString("24.142"));
    EXPECT_EQ(Cell(dlg.GetList(1), 1), CString("37.922"));
    Press(dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VGdbRec* stored = Stored(YOUSOA_ID);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), CString("BC1"));
    EXPECT_EQ(PrintFigures(20230, stored), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(YousoEndToEnd, ClothoidBothCalculationsReportSavedAndReopened)
{
    ASSERT_TRUE(StartFromMenu(20231));
    auto* cmd = Top<VCadOpsYousoC>();
    ASSERT_NE(cmd, nullptr);
    CmdYousoCDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    VSetDlgItemText(&dlg, VCMDCALC_ID_NAME, "KA1");
    // A 100 as it stands; the point given by its X; 逆計算 finds τ, 計算 the rest.
    rosentest::Go(dlg.GetList(1), 0, 2);
    rosentest::Cells({"97.5288"});
    Press(dlg, YOUSOCDLG_BTN_INV);
    YousoCData& d = dlg.Data();
    // For τ = 0.5 and A = 100, L = A·√(2τ) = 100, and X = L·(1 - τ²/10 + τ⁴/216 - ...) = 97.5288,
    // the value typed.
    EXPECT_NEAR(d.m_Tau, 0.5, 1e-5);
    Press(dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(Cell(dlg.GetList(1), 0), CString("100.000"));
    // TL is X - Y/tan τ: with Y = 16.371 this is 97.529 - 29.968 = 67.561. TK in the CSV below is
    // Y/sin τ = 34.148.
    EXPECT_EQ(Cell(dlg.GetList(3), 1), CString("67.561"));

    // CSV and HTML through the framework's writers.
    d.title = "KA1";
    const QString csv = root.filePath("ka1.csv");
    const QString html = root.filePath("ka1.html");
    ASSERT_EQ(d.OutputCSV(Cp(csv), 1), 1);
    ASSERT_EQ(d.OutputHtml(Cp(html), CString(), 1), 1);
    const std::string c = ReadAll(csv);
    const std::string head = CString("KA1\r\n\r\nパラメータA,").str();
    const std::string tau = CString(",接線角T(DMS)\r\n100.000,0.500,").str();
    // rfind from position 0 can match only at the start, so this asks whether the file begins with
    // the heading.
    EXPECT_EQ(c.rfind(head, 0), 0u) << c;
    EXPECT_NE(c.find(tau), std::string::npos) << c;
    EXPECT_NE(c.find(CString("\r\nTK,TL,T0,N\r\n34.148,67.561,").str()), std::string::npos) << c;
    const VSurvCompHtmlReaders readers;
    // Without the reader tools the page's content goes unchecked, though writing it was still
    // asserted above. A missing pdftotext, by contrast, fails the test.
    if (readers.Found()) {
        const auto read = readers.Read(root.filePath("ka1_read.html"), ReadAll(html));
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find(rosentest::U8("接線角T(DMS)")), std::string::npos);
        EXPECT_NE(read.utf8.find("67.561"), std::string::npos);
    }

    // The report from 印刷, which offers it alone, into a PDF.
    auto* print = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(VCMDCALC_BTN_PRINT));
    const QString shot = VTestShotPath("YousoEndToEnd_report");
    // Replaces the last four characters, so the shot path must end in a dot and a three-letter
    // extension.
    const QString pdf = shot.left(shot.size() - 4) + ".pdf";
    EXPECT_TRUE(VSurvCompPrintList(print, pdf));
    QByteArray text;
    if (!VTestTool("pdftotext", {"-layout", pdf, "-"}, &text)) {
        ADD_FAILURE() << "pdftotext read nothing from the report (poppler-utils missing?)";
    } else {
        const std::string t = text.toStdString();
        for (const char* want :
             {"要素計算(クロソイド)", "KA1", "パラメータA", "距離L", "DR/R", "T0", "97.529", "67.561"})
            EXPECT_NE(t.find(rosentest::U8(want)), std::string::npos) << rosentest::U8(want) << "\n" << t;
    }

    Press(dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ASSERT_NE(Stored(YOUSOC_ID), nullptr);
    EXPECT_TRUE(boxes.empty());

    // Saved, opened again, reopened for editing with the stored values in black.
    const CString path = Cp(home + "/clothoid.vcd");
    Doc()->path = path;
    ASSERT_EQ(frame->OnFileSave(), 1);
    // IDYES is the answer only while the drawing is opened; IDOK is put back for what follows.
    answer = IDYES;
    frame->OpenByExtension(path);
    Flush(view);
    answer = IDOK;
    // Looked up afresh, since the works now come from the file just opened.
    VGdbRec* stored = Stored(YOUSOC_ID);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), CString("KA1"));
    view->CmdRun(20231, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored), 0);
    Flush(view);
    // 確定 ended the first command, so dlg and d from before must not be used here; everything below
    // goes through the new cmd.
    cmd = Top<VCadOpsYousoC>();
    ASSERT_NE(cmd, nullptr);
    EXPECT_NEAR(cmd->GetDlg().Data().m_Tau, 0.5, 1e-5);
    // 10000 is A², which equals R·L, here 100 · 100.
    EXPECT_EQ(Cell(cmd->GetDlg().GetList(2), 1), CString("10000.000"));
    // The reopened data counts as calculated without 計算 being pressed.
    EXPECT_TRUE(cmd->GetDlg().Data().IsCalced());
    Press(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_EQ(PrintFigures(20231, stored), 0);
}
