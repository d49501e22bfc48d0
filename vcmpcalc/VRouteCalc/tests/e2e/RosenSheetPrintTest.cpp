// End to end, in-process: a route with three IPs (a simple curve, a symmetric clothoid curve and a
// convex clothoid), stored in the drawing and reopened, prints its report from the route dialog's
// 印刷 through the report print dialog into a PDF; pdftotext finds the five sheets, the page
// numbers and the IP coordinates. The PDF stays beside the tests for a person to look at.

#include "CVCadPlotApp.h"
#include "MainFrm.h"
#include "RosenCmd.h"
#include "RosenSheetRoute.h"
#include "VCadApp.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VPrintLDlg.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompPrintFixture.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vcadtest;

namespace {

class RosenSheetPrint : public ProgramTest {
protected:
    RosenSheetPrint() : ProgramTest(QStringLiteral(VROUTECALC_PLUGIN), QStringLiteral("VRouteCalc.so")) {}
    void TearDown() override
    {
        CVCadPlotApp::Get().GetPrinter()->setOutputFileName(QString());
        ProgramTest::TearDown();
    }
};

} // namespace

TEST_F(RosenSheetPrint, ThreeIPRouteReportFromTheDialogToPdf)
{
    // The route as the route by IP points would hand it over, stored as a calculation.
    VGdbRec* rec = nullptr;
    {
        RosenData d;
        ASSERT_EQ(d.Init(&view->m_docMgr, nullptr), 1);
        rosentest::ThreeIPRoute(d);
        d.title = "本線";
        d.m_OutFlag &= static_cast<BYTE>(~0x1F);
        ASSERT_EQ(d.MakePoints(-1), ROSEN_OK);
        rec = d.StoreCalcWork(nullptr);
        ASSERT_NE(rec, nullptr);
    }
    view->CmdRun(20227, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    auto* cmd = view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsRosen*>(view->GetCmdEvent(0)) : nullptr;
    ASSERT_NE(cmd, nullptr);
    CmdRosenDlg& dlg = cmd->GetDlg();
    ASSERT_EQ(dlg.Data().m_IPList.size(), 5u);
    std::vector<std::pair<double, double>> ips;
    for (const auto& ip : dlg.Data().m_IPList) ips.emplace_back(ip->m_X, ip->m_Y);

    const QString shot = VTestShotPath("RosenSheetPrint_report");
    const QString pdf = shot.left(shot.size() - 4) + ".pdf";
    QFile::remove(pdf);
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);

    bool shown = false;
    int pages = 0;
    auto* timer = new QTimer;
    int tries = 0;
    // The watch goes on until the dialog opens, however late: a dialog that opened after the
    // wait gave up would otherwise stay open and hold the test for ever.
    QObject::connect(timer, &QTimer::timeout, [&] {
        ++tries;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<VPrintLDlg*>(w); d && d->isVisible()) {
                timer->stop();
                if (tries > 3000) {
                    ADD_FAILURE() << "the report print dialog opened only after " << tries << " ticks";
                    Press(d, IDCANCEL);
                    return;
                }
                shown = true;
                pages = d->GetPageNum();
                QApplication::processEvents();
                EXPECT_TRUE(d->grab().save(VTestShotPath("RosenSheetPrint_dialog")));
                Press(d, 3002); // 自動縮率
                Press(d, IDOK);
                return;
            }
        }
    });
    timer->start(10);
    {
        VSurvCompMenuAnswer menu("帳票印刷");
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(VCMDCALC_BTN_PRINT))->click();
    }
    delete timer;
    ASSERT_TRUE(shown);
    EXPECT_GE(pages, 5);
    EXPECT_TRUE(boxes.empty());

    QByteArray info, text, unused;
    if (!VTestTool("pdftotext", {"-layout", pdf, "-"}, &text))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_TRUE(VTestTool("pdfinfo", {pdf}, &info));
    // Fitting to the width enlarges every sheet on its own, so there are more pages than the
    // dialog counted at its natural scale.
    const int at = info.indexOf("Pages:");
    ASSERT_GE(at, 0);
    const int printed = info.mid(at + 6).trimmed().split('\n').first().toInt();
    EXPECT_GE(printed, pages);
    const std::string t = text.toStdString();
    for (const char* want :
         {"路線座標計算", "主要点計算書", "諸元計算書", "中間点計算書", "中間点計算書(要素別)", "本線"})
        EXPECT_NE(t.find(rosentest::U8(want)), std::string::npos) << rosentest::U8(want) << "\n" << t;
    CString last;
    last.Format("%d/%dﾍﾟｰｼﾞ", printed, printed);
    CString first;
    first.Format("1/%dﾍﾟｰｼﾞ", printed);
    EXPECT_NE(t.find(rosentest::U8(first)), std::string::npos) << rosentest::U8(first);
    EXPECT_NE(t.find(rosentest::U8(last)), std::string::npos) << rosentest::U8(last);
    for (const auto& ip : ips) {
        EXPECT_NE(t.find(rosentest::Text(view->m_docMgr.ZRndText(ip.first, 0))), std::string::npos);
        EXPECT_NE(t.find(rosentest::Text(view->m_docMgr.ZRndText(ip.second, 0))), std::string::npos);
    }
    VTestTool("pdftoppm", {"-r", "60", "-png", "-f", "1", "-l", "3", pdf, shot.left(shot.size() - 4)}, &unused);
    Press(&dlg, VCMDCALC_BTN_CANCEL);
    Flush(view);
}
