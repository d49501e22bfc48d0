// End to end through the real program, in-process: 路線IP座標計算 started from its command id, IP
// rows typed into the real grids (a wildcard name filling rows from the point table, automatic
// names, the 線種 drop-down), computed, handed to 路線座標計算 by 転送, the route's five report
// sheets printed from its dialog into a PDF read back by pdftotext, both confirmed; the points
// in the point table; the drawing saved and opened again, the IP route reopened (operation 1) and
// its figure rebuilt (operation 30); its CSV and HTML written (the page read by xmllint) and its
// figure and report printed from the dialog into PDFs read back by pdftotext.

#include "CVCadPlotApp.h"
#include "MainFrm.h"
#include "RosenCmd.h"
#include "RosenIPCmd.h"
#include "RosenSheetRoute.h"
#include "RosenTyping.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadOpsList.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VGdbTbl.h"
#include "VLCombo.h"
#include "VPoint.h"
#include "VPrintCDlg.h"
#include "VPrintLDlg.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompPrintDialogs.h"
#include "VSurvCompPrintFixture.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

using namespace vcadtest;

namespace {

class RosenIPEndToEnd : public ProgramTest {
protected:
    RosenIPEndToEnd() : ProgramTest(QStringLiteral(VROUTECALC_PLUGIN), QStringLiteral("VRouteCalc.so")) {}
    void TearDown() override
    {
        CVCadPlotApp::Get().GetPrinter()->setOutputFileName(QString());
        ProgramTest::TearDown();
    }
    VCCdb* Cdb() { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    template <class Cmd> Cmd* Top() { return dynamic_cast<Cmd*>(Running()); }
};

void Press(CmdRosenIPDlg& dlg, UINT id)
{
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
}

std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

QString OutPath(const char* name)
{
    const QString shot = VTestShotPath(name);
    return shot.left(shot.size() - 4);
}

std::string PdfText(const QString& pdf)
{
    QByteArray text;
    if (!VTestTool("pdftotext", {"-layout", pdf, "-"}, &text)) return std::string();
    return text.toStdString();
}

} // namespace

TEST_F(RosenIPEndToEnd, TypedIPRouteHandedOverStoredReopenedAndPrinted)
{
    // Three stored points the wildcard finds: the start, the IP and the end of a right curve.
    VCGrp* grp = VCadGetCalcGrp(Cdb());
    ASSERT_NE(grp, nullptr);
    VCBlk* points = VCadGetZahyoBlk(grp);
    ASSERT_NE(points, nullptr);
    const int mat = VCadGetCalcMatNo(Cdb());
    const VPt at[] = {{0, 0}, {100, 0}, {100, 100}};
    const char* names[] = {"K1", "K2", "K3"};
    for (int i = 0; i < 3; ++i)
        points->AddData(VCadCreateZahyo(i + 1, names[i], mat, &at[i], nullptr, nullptr, nullptr));

    ASSERT_TRUE(StartFromMenu(20232));
    auto* cmd = Top<VCadOpsRosenIP>();
    ASSERT_NE(cmd, nullptr);
    CmdRosenIPDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_TRUE(cmd->GetElmDlg().isVisible());
    CmdRosenIPList* list = dlg.GetList();
    VSetDlgItemText(&dlg, VCMDCALC_ID_NAME, "本線IP");
    rosentest::Go(list, 0, 1);
    rosentest::Cells({"K*"});
    ASSERT_EQ(list->GetCnt(), 3);
    // The 線種 drop-down of the IP, opened from the keyboard.
    rosentest::Go(list, 1, 4);
    QTest::keyClick(list, Qt::Key_F2);
    auto* combo = list->findChild<VLCombo*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    combo->setCurrentIndex(ROSENIP_SIMPLE);
    QTest::keyClick(combo, Qt::Key_Return);
    rosentest::Go(list, 1, 5);
    rosentest::Cells({"50"});
    // An appended row is named after the row above it.
    Man().GetCalcJkn()->ptNameStep = 1;
    list->AddRec(1);
    EXPECT_EQ(rosentest::Text(dlg.Data().m_IPList[3]->m_Name), "K4");
    rosentest::Go(list, 3, 2);
    rosentest::Cells({"150", "100"});

    Press(dlg, VCMDCALC_BTN_CALC);
    RosenIPData& d = dlg.Data();
    d.title = "本線IP";
    // The straight to the IP, its arc, the straight to K3 (bent there without a curve), the last.
    ASSERT_EQ(d.m_ElmList.size(), 4u);
    EXPECT_EQ(cmd->GetElmDlg().GetList()->GetCnt(), 4);
    EXPECT_EQ(rosentest::Text(d.m_ElmList[2]->m_Sta), "6+8.54");
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("RosenIPEndToEnd_computed")));

    // CSV and HTML through the framework's writers.
    const QString csv = root.filePath("ip.csv");
    const QString html = root.filePath("ip.html");
    ASSERT_EQ(d.OutputCSV(Cp(csv), 1), 1);
    ASSERT_EQ(d.OutputHtml(Cp(html), CString(), 1), 1);
    const std::string c = ReadAll(csv);
    EXPECT_EQ(c.rfind(CString("本線IP\r\n\r\n").str(), 0), 0u);
    EXPECT_NE(c.find(CString("K2,100.000,0.000,単曲線,50.000\r\n").str()), std::string::npos) << c;
    EXPECT_NE(c.find(CString("K2En,2+10,円,78.540,50.000,0.000,").str()), std::string::npos) << c;
    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        const auto read = readers.Read(root.filePath("ip2.html"), ReadAll(html));
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        EXPECT_NE(read.utf8.find(rosentest::U8("本線IP")), std::string::npos);
        EXPECT_NE(read.utf8.find("K2En"), std::string::npos);
    }

    // The figure and the report from the dialog's 印刷, each into a PDF.
    auto* print = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(VCMDCALC_BTN_PRINT));
    const QString figPdf = OutPath("RosenIPEndToEnd_figure") + ".pdf";
    EXPECT_TRUE(VSurvCompPrintFigure(print, figPdf));
    const QString listPdf = OutPath("RosenIPEndToEnd_report") + ".pdf";
    EXPECT_TRUE(VSurvCompPrintList(print, listPdf));
    EXPECT_TRUE(boxes.empty());
    const std::string figText = PdfText(figPdf);
    if (figText.empty()) {
        ADD_FAILURE() << "pdftotext read nothing from the figure (poppler-utils missing?)";
    } else {
        for (const char* want : {"K1", "K2", "K3"}) EXPECT_NE(figText.find(want), std::string::npos) << figText;
    }
    const std::string listText = PdfText(listPdf);
    for (const char* want :
         {"路線IP座標計算", "本線IP", "測点間隔", "IP測点名", "パラメータA", "単曲線", "K2En", "№2+10", "78.540"})
        EXPECT_NE(listText.find(rosentest::U8(want)), std::string::npos) << rosentest::U8(want) << "\n" << listText;

    // 転送: the route by elements opens with the handed elements; the IP route is stored.
    Press(dlg, ROSENIPDLG_BTN_TRANS);
    Flush(view);
    auto* route = Top<VCadOpsRosen>();
    ASSERT_NE(route, nullptr);
    RosenData& r = route->GetDlg().Data();
    ASSERT_EQ(r.m_ElmList.size(), 6u);
    EXPECT_EQ(r.m_ElmList[5]->m_Kind, ROSEN_KIND_IPEND);
    EXPECT_EQ(r.m_IPList.size(), 4u);
    EXPECT_TRUE(r.m_Flag & ROSEN_FLAG_FIXED);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    dynamic_cast<QAbstractButton*>(route->GetDlg().GetDlgItem(ROSENDLG_BTN_ALL))->click();

    // The route's report from its own 印刷: its five sheets, the simple curve at K2 (R 50, the
    // tangents 100 m each way at right angles) as the textbook gives it: TL = R tan 45° = 50, CL =
    // R π/2 = 78.540, SL = R (√2 − 1) = 20.711, CD = 2R sin 45° = 70.711, SM = R (1 − cos 45°) =
    // 14.645, its centre (50, 50); its middle point 50 + 39.270 m from BP, at 4+9.27.
    auto* routePrint = dynamic_cast<QAbstractButton*>(route->GetDlg().GetDlgItem(VCMDCALC_BTN_PRINT));
    const QString routePdf = OutPath("RosenIPEndToEnd_route_report") + ".pdf";
    EXPECT_TRUE(VSurvCompPrintList(routePrint, routePdf));
    const std::string routeText = PdfText(routePdf);
    const size_t main = routeText.find(rosentest::U8("主要点計算書"));
    ASSERT_NE(main, std::string::npos) << routeText;
    for (const char* want : {"路線座標計算", "諸元計算書", "中間点計算書", "中間点計算書(要素別)"})
        EXPECT_NE(routeText.find(rosentest::U8(want)), std::string::npos) << rosentest::U8(want) << "\n" << routeText;
    for (const char* want : {"IA =", "50.000", "78.540", "20.711", "70.711", "14.645", "SP1", "4+9.27", "89.270"})
        EXPECT_NE(routeText.find(rosentest::U8(want), main), std::string::npos) << rosentest::U8(want) << "\n"
                                                                                << routeText;
    dynamic_cast<QAbstractButton*>(route->GetDlg().GetDlgItem(VCMDCALC_BTN_OK))->click();
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 2);
    {
        VCadZahyo table;
        table.Init(Cdb());
        EXPECT_GE(table.NameToIdx("K2En"), 0);
        EXPECT_GE(table.NameToIdx("K1"), 0);
    }
    EXPECT_TRUE(boxes.empty());

    // Saved, opened again, the IP route reopened and its figure rebuilt.
    const CString path = Cp(home + "/iproute.vcd");
    Doc()->path = path;
    ASSERT_EQ(frame->OnFileSave(), 1);
    answer = IDYES;
    frame->OpenByExtension(path);
    Flush(view);
    answer = IDOK;
    VSurvCompWork* works = frame->GetCalcWork();
    VGdbRec* stored = nullptr;
    for (int i = 0; i < works->GetNum(); ++i)
        if (works->GetRec(i)->GetTypeNo(0) == static_cast<int>(ROSENIP_ID))
            stored = const_cast<VGdbRec*>(works->GetRec(i));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), CString("本線IP"));
    view->CmdRun(20232, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored), 0);
    Flush(view);
    cmd = Top<VCadOpsRosenIP>();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetDlg().Data().m_ElmList.size(), 4u);
    EXPECT_EQ(cmd->GetDlg().GetList()->GetCnt(), 4);
    Press(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
    Flush(view);

    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = stored;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), 20232,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    // Four points with their marks and names, and the four elements.
    EXPECT_GE(static_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 8);
    figures.Clear(1);
}
