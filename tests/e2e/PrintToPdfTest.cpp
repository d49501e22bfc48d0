// End to end, in-process: the program's 印刷 prints a two-page drawing to one PDF, and a closed
// traverse prints its figure and its report from its own dialog; the PDFs and pictures of their
// pages stay beside the tests for a person to look at.

#include "CVCadPlotApp.h"
#include "MainFrm.h"
#include "TravCmd.h"
#include "TravDlg.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPaper.h"
#include "VPostMessage.h"
#include "VPrintCDlg.h"
#include "VPrintDlg.h"
#include "VPrintLDlg.h"
#include "VString.h"
#include "VSurvCompPrintFixture.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vcadtest;

namespace {

// VTestShotPath gives a picture's path, and its last four characters, dot and extension, are cut
// off here. Callers put ".pdf" after the rest or hand it to pdftoppm as a prefix, so the PDF and
// its page pictures share one name.
QString OutPath(const char* name)
{
    const QString shot = VTestShotPath(name);
    return shot.left(shot.size() - 4);
}

// The kept printer as a PDF file of A4 landscape with 5 mm unprintable edges.
void PdfPrinter(const QString& path)
{
    // An old PDF has to go first: if printing wrote nothing, the checks would otherwise read the
    // file of an earlier run and pass.
    QFile::remove(path);
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// Puts one text and one horizontal line, 100 long from x, into the page's first group; x = 50
// gives a line from 50 to 150. The page must already hold a group. The ASSERT leaves only this
// helper, so the calling test goes on after a failure.
void AddDrawing(VCadPage* page, const char* label, double x)
{
    VGdbTbl* grp = nullptr;
    for (int i = 0; i < page->cdb->GetDataNum() && !grp; ++i) grp = dynamic_cast<VGdbTbl*>(page->cdb->GetData(i));
    ASSERT_NE(grp, nullptr);
    VCElmAttr a;
    auto* text = new VString;
    text->text = label;
    text->p1 = text->p2 = VPt{x, 150};
    text->prm.height = text->prm.width = 8;
    grp->AddData(VCElmClone(text, &a));
    grp->AddData(VCElmClone(new VLine(x, 100, x + 100, 100), &a));
}

// Acts on the window of type Dlg once it is shown, however many other windows (a popup menu)
// come before it; stops looking after a while, which fails the test.
template <typename Dlg> void WhenShown(std::function<void(Dlg*)> f)
{
    auto* timer = new QTimer;
    // The count is held through a pointer because a lambda that is not mutable cannot change an
    // int captured by value.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = dynamic_cast<Dlg*>(w); d && d->isVisible()) {
                // Stopped before f runs: f may process events or press buttons, and a timer still
                // ticking would then call f again for the same window. deleteLater is used because
                // this lambda is running inside the timer's own signal.
                timer->stop();
                timer->deleteLater();
                f(d);
                return;
            }
        }
        // At 10 ms a try, the 501st miss comes after about five seconds.
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the window did not open";
        }
    });
    // Returns at once. The caller then opens the window, whose event loop keeps the timer ticking,
    // so WhenShown has to be called before the click that opens it.
    timer->start(10);
}

class PrintToPdf : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        ASSERT_TRUE(CopyLists(ALVANE_BIN_DIR));
        // The plugin and the lists must be in the program folder before InitInstance runs.
        // QFile::copy does not overwrite, so a file already there fails the set-up.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VPOLYGONCALC_PLUGIN), prog + "/VPolygonCalc.so"));
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        frame->resize(1200, 800);
        QApplication::setActiveWindow(frame);
        view = frame->GetActiveView();
    }
    void TearDown() override
    {
        // Undoes the file name set by PdfPrinter; QPrinter takes an empty name as no printing to a
        // file.
        CVCadPlotApp::Get().GetPrinter()->setOutputFileName(QString());
        app.reset();
    }
    std::unique_ptr<CVCadApp> app;
    // Borrowed from app in SetUp, like view, and not to be used after app.reset().
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;
};

} // namespace

// A drawing of two pages printed with 全指定 from the program's 印刷: one PDF of two pages, each
// with its own drawing, the 100 mm line of each 100 mm long.
TEST_F(PrintToPdf, TwoPageDrawingFromThePrintCommand)
{
    VCadDoc* doc = frame->GetCadData();
    ASSERT_EQ(doc->GetPageNum(), 1);
    auto second = std::make_unique<VCadPage>();
    second->name = "2";
    second->cdb = std::make_unique<VCCdb>();
    second->attr = std::make_unique<VGdbAttr>();
    second->draw = std::make_unique<VCadDraw>();
    second->sw = std::make_unique<VCadSw>();
    // A copy of the first page's paper, so both pages print at the same size.
    second->paper = std::make_unique<VPaper>(*doc->GetPage(0)->paper);
    // AddDrawing looks for a group and fails on a page without one.
    second->cdb->AddData(VCGrpClone());
    second->Link();
    // release() gives up the test's ownership, so the page is reached through doc from here on.
    doc->AddPage(second.release());
    AddDrawing(doc->GetPage(0), "PAGE-ONE", 50);
    AddDrawing(doc->GetPage(1), "PAGE-TWO", 80);

    const QString pdf = OutPath("E2E_drawing") + ".pdf";
    PdfPrinter(pdf);
    bool shown = false;
    // Set up before the trigger below, which returns only when the dialog has been dealt with;
    // shown is checked right after it.
    VTestWhenShown<VPrintDlg>([&](VPrintDlg* dlg) {
        shown = true;
        EXPECT_EQ(VGetWindowText(dlg), CString("ALVANECAD 印刷 [ 1-2 ]"));
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("E2E_drawing_dialog")));
        Press(dlg, 3015);
        Press(dlg, IDOK);
    });
    MenuAction(frame, 57607)->trigger();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(boxes.empty());
    QByteArray info, text, unused;
    // Only the first tool call may skip the test. The later ones are asserted, since pdftotext and
    // pdftoppm come with the same package.
    if (!VTestTool("pdfinfo", {pdf}, &info)) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains("Pages:           2")) << info.constData();
    // A4 landscape is 297 x 210 mm; at 72 points to 25.4 mm that is 841.9 x 595.3, rounded to 842
    // x 595.
    EXPECT_TRUE(info.contains("842 x 595 pts (A4)")) << info.constData();
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", pdf, "-"}, &text));
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
    // empty; hence at least 2, not exactly 2.
    const QList<QByteArray> pages = text.split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("PAGE-ONE")) << pages[0].constData();
    EXPECT_TRUE(pages[1].contains("PAGE-TWO")) << pages[1].constData();
    const QString png = OutPath("E2E_drawing");
    ASSERT_TRUE(VTestTool("pdftoppm", {"-r", "254", "-gray", "-png", pdf, png}, &unused));
    for (const char* n : {"-1.png", "-2.png"}) {
        QImage page(png + n);
        ASSERT_FALSE(page.isNull()) << n;
        int best = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0, run = 0; x < page.width(); ++x)
                best = std::max(best, run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0);
        // Three pixels are 0.3 mm, so a line scaled by even half a percent (5 pixels) fails.
        EXPECT_NEAR(best, 1000, 3) << n;
    }
}

// The closed traverse computed in its dialog, then 印刷 → 図形印刷 and 印刷 → 帳票印刷, each
// printed to a PDF: the figure with its point names and title block, the report with its values.
TEST_F(PrintToPdf, ClosedTraverseFigureAndReportFromItsDialog)
{
    answer = IDYES;
    MenuAction(frame, 20202)->trigger();
    Flush(view);
    // The count is tested first, so that no command and a command of another type both end as null
    // and fail the assertion below.
    auto* cmd = view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsTrav*>(view->GetCmdEvent(0)) : nullptr;
    ASSERT_NE(cmd, nullptr);
    // The dialog belongs to the command, so dlg and both lists are used only while the command
    // lives; cancelling comes last.
    VTravDlg& dlg = cmd->GetDlg();
    VTravKnownList* known = dlg.GetKnownList();
    VTravObsList* obs = dlg.GetObsList();
    known->setFocus();
    known->SetCurPos(0, 4);
    Cells({"0"});
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"A1", "0", "0", "0"});
    obs->setFocus();
    obs->SetCurPos(0, 1);
    // Four angles of 90 add up to the 360 of a closed four-sided figure, while one side of 100.04
    // against 100 leaves a small misclosure to be adjusted.
    Cells({"A1", "90", "100", "A2", "90", "100", "A3", "90", "100", "A4", "90", "100.04"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_CALC))->click();
    ASSERT_TRUE(dlg.Elm().IsCalc());
    auto* print = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_PRINT));
    ASSERT_NE(print, nullptr);

    const QString figPdf = OutPath("E2E_traverse_figure") + ".pdf";
    PdfPrinter(figPdf);
    bool figShown = false;
    WhenShown<VPrintCDlg>([&](VPrintCDlg* d) {
        figShown = true;
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(VTestShotPath("E2E_traverse_figure_dialog")));
        Press(d, IDOK);
    });
    {
        // The inner scope limits this menu answer to one click; the second print sets its own.
        VSurvCompMenuAnswer menu("図形印刷");
        print->click();
    }
    ASSERT_TRUE(figShown);

    const QString listPdf = OutPath("E2E_traverse_report") + ".pdf";
    PdfPrinter(listPdf);
    bool listShown = false;
    int listPages = 0;
    WhenShown<VPrintLDlg>([&](VPrintLDlg* d) {
        listShown = true;
        // Read while the dialog is open, to be compared with the page count of the PDF later.
        listPages = d->GetPageNum();
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(VTestShotPath("E2E_traverse_report_dialog")));
        Press(d, 3002); // 自動縮率: the sheet's width on the paper
        Press(d, IDOK);
    });
    {
        VSurvCompMenuAnswer menu("帳票印刷");
        print->click();
    }
    ASSERT_TRUE(listShown);
    EXPECT_TRUE(boxes.empty());
    // Runs only when the check above has failed, and puts the text of each message box into the
    // test's output.
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);

    QByteArray info, text, unused;
    if (!VTestTool("pdfinfo", {figPdf}, &info)) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains("Pages:           1")) << info.constData();
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", figPdf, "-"}, &text));
    QString t = QString::fromUtf8(text);
    for (const char* want : {"A1", "A2", "A3", "A4", "年月日", "1/1000"})
        EXPECT_TRUE(t.contains(VToQString(want))) << VCp932ToUtf8(want) << "\n" << text.constData();
    // These pictures are only for looking at; no check reads them.
    ASSERT_TRUE(VTestTool("pdftoppm", {"-r", "100", "-png", figPdf, OutPath("E2E_traverse_figure")}, &unused));

    ASSERT_TRUE(VTestTool("pdfinfo", {listPdf}, &info));
    EXPECT_TRUE(info.contains(QByteArray("Pages:           ") + QByteArray::number(listPages))) << info.constData();
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", listPdf, "-"}, &text));
    t = QString::fromUtf8(text);
    // 100.02 was typed in no cell: it lies halfway between 100 and 100.04, so finding it shows
    // that the report holds adjusted values.
    for (const char* want : {"A1", "A3", "100.02", "ﾍﾟｰｼﾞ"})
        EXPECT_TRUE(t.contains(VToQString(want))) << VCp932ToUtf8(want) << "\n" << text.constData();
    ASSERT_TRUE(VTestTool("pdftoppm", {"-r", "100", "-png", listPdf, OutPath("E2E_traverse_report")}, &unused));
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_CANCEL))->click();
    Flush(view);
}
