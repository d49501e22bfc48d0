// 縦断曲線計算 end to end through the real program: started from its command id, the parameters
// and the start and end points typed into the real grids, computed, confirmed, reopened
// (operation 1) and its profile rebuilt (operation 30); the profile and the report printed from the
// dialog's 印刷 through the real print dialogs into PDFs read back by pdftotext.

#include "JDanDlg.h"
#include "MainFrm.h"
#include "RosenSheetRoute.h"
#include "RosenTyping.h"
#include "VCBuff.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VGdbTbl.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompOutputs.h"
#include "VSurvCompPrintDialogs.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class JDanEndToEnd : public ProgramTest {
protected:
    JDanEndToEnd() : ProgramTest(QStringLiteral(VROUTECALC_PLUGIN), QStringLiteral("VRouteCalc.so")) {}
    void TearDown() override
    {
        CVCadPlotApp::Get().GetPrinter()->setOutputFileName(QString());
        ProgramTest::TearDown();
    }
    template <class Cmd> Cmd* Top() { return dynamic_cast<Cmd*>(Running()); }
};

QString OutPath(const char* name)
{
    const QString shot = VTestShotPath(name);
    return shot.left(shot.size() - 4) + ".pdf";
}

std::string PdfText(const QString& pdf)
{
    QByteArray text;
    if (!VTestTool("pdftotext", {"-layout", pdf, "-"}, &text)) return std::string();
    return text.toStdString();
}

void Press(CmdJDanDlg& dlg, UINT id) { dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click(); }

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

} // namespace

TEST_F(JDanEndToEnd, TypedCurveComputedConfirmedReopened)
{
    view->CmdRun(20229, 0, 0, 0);
    Flush(view);
    auto* cmd = Top<VCadOpsJDan>();
    ASSERT_NE(cmd, nullptr);
    CmdJDanDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    VSetDlgItemText(&dlg, VCMDCALC_ID_NAME, "縦断1");
    // The worked example: 0+0 at 100 with +2 %, 5+0 with −2 %; a cant of 2.
    rosentest::Go(dlg.GetList0(), 0, 4);
    rosentest::Cells({"2"});
    // A numbered range names both points.
    rosentest::Go(dlg.GetList1(), 0, 1);
    rosentest::Cells({"K1~5", "0+0", "100", "2"});
    rosentest::Go(dlg.GetList1(), 1, 2);
    rosentest::Cells({"5+0"});
    rosentest::Go(dlg.GetList1(), 1, 4);
    rosentest::Cells({"-2"});
    JDanData& d = dlg.Data();
    EXPECT_EQ(d.m_Start.m_Name, CString("K1"));
    EXPECT_EQ(d.m_End.m_Name, CString("K2"));
    EXPECT_EQ(d.m_Cant, 2.0);
    // A range of more names than anybody types is refused with the limit, and leaves both rows.
    boxes.clear();
    rosentest::Go(dlg.GetList1(), 1, 1);
    rosentest::Cells({"K1~200000"});
    EXPECT_EQ(d.m_End.m_Name, CString("K2"));
    EXPECT_EQ(d.m_Start.m_Name, CString("K1"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, CString("点名の範囲「K1~200000」は100000点を超えるため、入力できません。"
                                     "100000点以下の範囲に分けて入力して下さい。"));
    boxes.clear();
    rosentest::Go(dlg.GetList1(), 1, 1);
    rosentest::Cells({"K2"});
    EXPECT_EQ(Cell(dlg.GetList1(), 1, 3), CString());

    Press(dlg, VCMDCALC_BTN_CALC);
    CmdJDanList* rows = dlg.GetList();
    ASSERT_EQ(rows->GetCnt(), 18);
    EXPECT_EQ(Cell(rows, 3, 1), CString("1"));
    EXPECT_EQ(Cell(rows, 4, 1), CString("1R10"));
    EXPECT_EQ(Cell(rows, 4, 5), CString("100.520"));
    EXPECT_EQ(Cell(rows, 5, 5), CString("100.120"));
    EXPECT_EQ(Cell(dlg.GetList1(), 1, 3), CString("100.000"));
    {
        // The HTML page, read back by xmllint.
        const QString html = root.filePath("report.html");
        ASSERT_EQ(d.OutputHtml(Cp(html), CString(), 1), 1);
        QFile f(html);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const VSurvCompHtmlReaders readers;
        if (readers.Found()) {
            const auto read = readers.Read(root.filePath("report2.html"), bytes.toStdString());
            EXPECT_EQ(read.lintExit, 0);
            EXPECT_EQ(read.lintErrors, "");
            EXPECT_NE(read.utf8.find("K1R10"), std::string::npos);
        }
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("JDanEndToEnd_computed")));

    // The profile and the report from 印刷, each through its print dialog into a PDF.
    auto* print = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(VCMDCALC_BTN_PRINT));
    const QString figPdf = OutPath("JDanEndToEnd_profile");
    EXPECT_TRUE(VSurvCompPrintFigure(print, figPdf));
    const QString listPdf = OutPath("JDanEndToEnd_report");
    EXPECT_TRUE(VSurvCompPrintList(print, listPdf));
    EXPECT_TRUE(boxes.empty());
    QFile fig(figPdf);
    ASSERT_TRUE(fig.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fig.read(5).startsWith("%PDF-"));
    const std::string listText = PdfText(listPdf);
    if (listText.empty()) {
        ADD_FAILURE() << "pdftotext read nothing from the report (poppler-utils missing?)";
    } else {
        for (const char* want : {"縦断曲線計算", "測点間隔", "始点", "終点", "№0", "№5", "K1R10", "100.480", "100.520"})
            EXPECT_NE(listText.find(rosentest::U8(want)), std::string::npos) << rosentest::U8(want) << "\n" << listText;
        EXPECT_EQ(listText.find("5+0"), std::string::npos) << listText;
    }

    Press(dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    VSurvCompWork* works = frame->GetCalcWork();
    VGdbRec* stored = nullptr;
    for (int i = 0; i < works->GetNum(); ++i)
        if (works->GetRec(i)->GetTypeNo(0) == static_cast<int>(JDAN_ID))
            stored = const_cast<VGdbRec*>(works->GetRec(i));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), CString("縦断1"));

    view->CmdRun(20229, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored), 0);
    Flush(view);
    cmd = Top<VCadOpsJDan>();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetDlg().GetList()->GetCnt(), 18);
    answer = IDYES;
    Press(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
    Flush(view);
    answer = IDOK;
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = stored;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), 20229,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    // Eighteen marks, their station names and the three lines.
    EXPECT_GE(static_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 21);
    figures.Clear(1);
}

// The profile computed, then the first gradient typed anew without 計算: the CSV button and 確定
// hand on the heights of the profile as it now stands.
TEST_F(JDanEndToEnd, OutputsAfterAnEditGiveTheEditedProfilesHeights)
{
    view->CmdRun(20229, 0, 0, 0);
    Flush(view);
    auto* cmd = Top<VCadOpsJDan>();
    ASSERT_NE(cmd, nullptr);
    CmdJDanDlg& dlg = cmd->GetDlg();
    rosentest::Go(dlg.GetList0(), 0, 4);
    rosentest::Cells({"2"});
    rosentest::Go(dlg.GetList1(), 0, 1);
    rosentest::Cells({"K1~5", "0+0", "100", "2"});
    rosentest::Go(dlg.GetList1(), 1, 2);
    rosentest::Cells({"5+0"});
    rosentest::Go(dlg.GetList1(), 1, 4);
    rosentest::Cells({"-2"});
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        dlg,
        [&] {
            rosentest::Go(dlg.GetList1(), 0, 4);
            rosentest::Cells({"3"});
        },
        dir.path());
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}
