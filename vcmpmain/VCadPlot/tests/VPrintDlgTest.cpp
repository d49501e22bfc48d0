// The drawing print driven headless through its real widgets: the jobs it gives the printer, the
// page range, the edits and Enter, the cursor origin, a print that cannot start, and a PDF of it
// measured on the rasterised page.

#include "VPlotTestPrinter.h"

#include "VCadPlot.h"
#include "VEdit.h"
#include "VPrintDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

QComboBox* Combo(QWidget* d, int id) { return VGetDlgItemAs<QComboBox>(d, id); }

void Choose(QWidget* d, int id, int index)
{
    QComboBox* c = Combo(d, id);
    c->setCurrentIndex(index);
    Q_EMIT c->activated(index);
}

// Runs the drawing print over the document's pages with the entry's own records.
struct PrintRun {
    VCadPlotJkn jkn;
    std::vector<VPrintPageRec> recs;
    int result = 0;
    PrintRun(VPlotTestDoc& d, int current, const std::function<void(VPrintDlg*)>& drive)
    {
        jkn.name = "ALVANECAD";
        jkn.curPage = current;
        jkn.toPage = static_cast<int>(d.pages.size()) - 1;
        for (VCadPage* p : d.pages) {
            VPrintPageRec r;
            r.page = p;
            r.originX = p->paper->LOff();
            r.originY = p->paper->BOff();
            r.width = p->paper->Dx();
            r.height = p->paper->Dy();
            recs.push_back(r);
        }
        VPrintDlg dlg(nullptr);
        dlg.m_pSettings = &jkn;
        dlg.m_PageNum = static_cast<int>(recs.size());
        dlg.m_pPageRec = recs.data();
        VTestWhenShown<VPrintDlg>(drive);
        result = dlg.DoModal();
    }
};

} // namespace

// The entry opens on the current page with page mode 選択 and the range 1 to 3; 全指定 with two
// copies gives six one-page jobs, the copies of a page together, and the dialog closes.
TEST(VPrintDlgTest, AllPagesTwoCopiesGiveSixOnePageJobsInPageOrder)
{
    VPlotTestPrinter printer;
    VPlotAnswers answers;
    VPlotTestDoc d(3);
    bool shown = false;
    VTestWhenShown<VPrintDlg>([&](VPrintDlg* dlg) {
        shown = true;
        EXPECT_EQ(VGetWindowText(dlg), CString("ALVANECAD 印刷 [ 3-3 ]"));
        EXPECT_TRUE(VPlotButton(dlg, 3016)->isChecked());
        EXPECT_FALSE(Combo(dlg, 3020)->isEnabled());
        EXPECT_EQ(Combo(dlg, 3021)->currentText(), QString("3"));
        EXPECT_EQ(Combo(dlg, 3021)->count(), 3);
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 3009)), CString("420.00"));
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 3014)), CString("1.000"));
        EXPECT_EQ(Combo(dlg, 3006)->count(), 20);
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("VPrintDlg")));
        VPlotPress(dlg, 3015);
        Choose(dlg, 3006, 1);
        VPlotPress(dlg, IDOK);
    });
    EXPECT_EQ(VCadPlotOut("ALVANECAD", 3, d.pages.data(), 2, nullptr), 1);
    ASSERT_TRUE(shown);
    ASSERT_EQ(printer.jobs.size(), 6u);
    for (const auto& j : printer.jobs) {
        EXPECT_EQ(j.doc, CString("ALVANECAD[ データ ]"));
        EXPECT_EQ(j.pages.size(), 1u);
        EXPECT_TRUE(j.ended);
    }
    EXPECT_EQ(printer.Firsts(), (std::vector<std::string>{"1", "1", "2", "2", "3", "3"}));
    EXPECT_TRUE(answers.boxes.empty());
}

// 20 in 部数 prints 20 copies; 選択 prints the current page only; a range prints from..to.
TEST(VPrintDlgTest, PageModesAndCopies)
{
    VPlotTestPrinter printer;
    VPlotTestDoc d(3);
    PrintRun a(d, 1, [](VPrintDlg* dlg) {
        Choose(dlg, 3006, 19);
        VPlotPress(dlg, IDOK);
    });
    EXPECT_EQ(a.jkn.copies, 20);
    EXPECT_EQ(printer.Firsts(), std::vector<std::string>(20, "2"));
    printer.jobs.clear();
    PrintRun b(d, 0, [](VPrintDlg* dlg) {
        VPlotPress(dlg, 3017);
        EXPECT_TRUE(Combo(dlg, 3020)->isEnabled());
        Choose(dlg, 3020, 1);
        Choose(dlg, 3021, 0); // before the start page: refused, shown again
        EXPECT_EQ(Combo(dlg, 3021)->currentIndex(), 2);
        Choose(dlg, 3021, 2);
        Choose(dlg, 3020, 2);
        Choose(dlg, 3020, 1); // the end page stays
        VPlotPress(dlg, IDOK);
    });
    EXPECT_EQ(b.jkn.fromPage, 1);
    EXPECT_EQ(b.jkn.toPage, 2);
    EXPECT_EQ(printer.Firsts(), (std::vector<std::string>{"2", "3"}));
}

// Enter in an edit box moves the focus on and stores the value in every page, never printing;
// auto scale and 用紙中央 switch their edits off.
TEST(VPrintDlgTest, EnterInAnEditStoresAndNeverPrints)
{
    VPlotTestPrinter printer;
    VPlotTestDoc d(2);
    PrintRun r(d, 0, [&](VPrintDlg* dlg) {
        VPlotType(dlg, 3014, "2.5");
        EXPECT_NE(QApplication::focusWidget(), VGetDlgItem(dlg, 3014));
        EXPECT_TRUE(printer.jobs.empty());
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 3014)), CString("2.500"));
        VPlotType(dlg, 3013, "0"); // clamped to 0.01
        VPlotPress(dlg, 3002);
        EXPECT_FALSE(VGetDlgItem(dlg, 3013)->isEnabled());
        VPlotPress(dlg, 3002);
        VPlotPress(dlg, 3003);
        EXPECT_FALSE(VGetDlgItem(dlg, 3011)->isEnabled());
        VPlotPress(dlg, IDCANCEL);
    });
    EXPECT_EQ(r.result, IDCANCEL);
    EXPECT_TRUE(printer.jobs.empty());
    for (const VPrintPageRec& p : r.recs) {
        EXPECT_EQ(p.scaleY, 2.5);
        EXPECT_EQ(p.scaleX, 0.01);
        EXPECT_EQ(p.autoScale, 0);
        EXPECT_EQ(p.centre, 1);
    }
}

// A click at paper point (10, 20) in cursor-origin mode on a page of origin (5, 5) stores the
// origin (-5, -15) in every page and ends the mode.
TEST(VPrintDlgTest, CursorOriginClickMovesTheRange)
{
    VPlotTestPrinter printer;
    VPlotTestDoc d(2);
    for (VCadPage* p : d.pages) p->paper->lOff() = p->paper->bOff() = 5;
    PrintRun r(d, 0, [](VPrintDlg* dlg) {
        VPlotPress(dlg, 15031);
        ASSERT_EQ(dlg->IsCursorOrigin(), 1);
        VPrintView* view = dlg->GetView();
        QApplication::processEvents();
        VPt p{60, 100};
        p *= view->PCMat();
        const QPoint at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        // The exact paper point of the pixel clicked.
        VPt back{double(at.x()), double(at.y())};
        back *= view->CPMat();
        VPlotClickView(view->viewport(), at);
        EXPECT_EQ(dlg->IsCursorOrigin(), 0);
        EXPECT_FALSE(VPlotButton(dlg, 15031)->isChecked());
        EXPECT_NEAR(dlg->GetPageRec(0)->originX, 5 - back.x, 1e-9);
        EXPECT_NEAR(dlg->GetPageRec(1)->originY, 5 - back.y, 1e-9);
        EXPECT_NEAR(back.x, 60, 1.0);
        EXPECT_NEAR(back.y, 100, 1.0);
        // The rule itself, with the exact point.
        dlg->GetPageRec(0)->originX = dlg->GetPageRec(0)->originY = 5;
        dlg->SetCursorOrigin(VPt{10, 20});
        EXPECT_EQ(dlg->GetPageRec(0)->originX, -5);
        EXPECT_EQ(dlg->GetPageRec(1)->originY, -15);
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 3008)), CString("-15.00"));
        VPlotPress(dlg, IDCANCEL);
    });
}

// A print that cannot start says so and the dialog stays open; without any printer too.
TEST(VPrintDlgTest, RefusedJobOrMissingPrinterSaysSoAndStaysOpen)
{
    VPlotTestPrinter printer;
    VPlotAnswers answers;
    VPlotTestDoc d(1);
    printer.refuseDoc = 1;
    PrintRun r(d, 0, [&](VPrintDlg* dlg) {
        VPlotPress(dlg, IDOK);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_EQ(answers.boxes[0].text, CString("印刷を開始できませんでした。プリンタの設定を確認して下さい。"));
        printer.refuseDoc = 0;
        printer.refusePage = 1;
        VPlotPress(dlg, IDOK);
        EXPECT_EQ(answers.boxes.size(), 2u);
        printer.refusePage = 0;
        printer.none = 1;
        VPlotPress(dlg, IDOK);
        ASSERT_EQ(answers.boxes.size(), 3u);
        EXPECT_EQ(answers.boxes[2].text,
                  CString("印刷できるプリンタがありません。プリンタの設定でプリンタを選んで下さい。"));
        EXPECT_TRUE(dlg->isVisible());
        printer.none = 0;
        VPlotPress(dlg, IDOK);
    });
    EXPECT_EQ(r.result, IDOK);
    EXPECT_EQ(answers.boxes.size(), 3u);
    ASSERT_EQ(printer.jobs.size(), 2u); // the one with the refused page, then the one that printed
    EXPECT_TRUE(printer.jobs[0].pages.empty());
    EXPECT_EQ(printer.jobs[1].pages.size(), 1u);
}

// Through Qt's PDF printer: both pages of 全指定 land in one file, A4, with their texts; a 100 mm
// line printed at 1:1 measures 100 mm on the page rasterised at 10 dots per millimetre.
TEST(VPrintDlgTest, PdfHoldsEveryPageAtTheScaleWritten)
{
    VPlotAnswers answers;
    VPlotTestDoc d(2);
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    const QString pdf = VPlotOutPath("VPrintDlg_drawing") + ".pdf";
    QFile::remove(pdf);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString());
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    answers.files.push_back(VPathFromNative(QFile::encodeName(pdf).toStdString()));
    PrintRun r(d, 0, [](VPrintDlg* dlg) {
        VPlotPress(dlg, 3015);
        VPlotType(dlg, 3011, "20");
        VPlotType(dlg, 3012, "20");
        VPlotPress(dlg, IDOK);
    });
    EXPECT_EQ(r.result, IDOK);
    EXPECT_TRUE(answers.boxes.empty());
    // The file asked for this print is asked for again next time.
    EXPECT_TRUE(printer->outputFileName().isEmpty());
    ASSERT_TRUE(QFile::exists(pdf));
    QByteArray info, text, unused;
    if (!VTestTool("pdfinfo", {pdf}, &info)) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains("Pages:           2")) << info.constData();
    EXPECT_TRUE(info.contains("842 x 595 pts (A4)")) << "the landscape plan turns the printer nobody set up\n"
                                                     << info.constData();
    EXPECT_TRUE(info.contains("ALVANECAD[ ")) << info.constData();
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", pdf, "-"}, &text));
    const QList<QByteArray> pages = text.split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[0].trimmed(), QByteArray("1"));
    EXPECT_EQ(pages[1].trimmed(), QByteArray("2"));
    const QString png = VPlotOutPath("VPrintDlg_drawing");
    ASSERT_TRUE(VTestTool("pdftoppm", {"-r", "254", "-gray", "-png", pdf, png}, &unused));
    QImage page1(png + "-1.png");
    ASSERT_FALSE(page1.isNull());
    EXPECT_NEAR(VPlotLongestDarkRun(page1), 1000, 3);
}

// The printer setup: Cancel gives 0 and keeps the printer; OK gives 1, and a dialog's プリンタの設定
// takes the new paper at once (the drawing print whatever the answer).
TEST(VPrintDlgTest, PrinterSetupKeepsTheChoiceForLaterPrints)
{
    VPlotTestPrinter printer;
    QPrinter* kept = CVCadPlotApp::Get().GetPrinter();
    kept->setPageSize(QPageSize(QPageSize::A4));
    auto old = CVCadPlotApp::Get().SetSetupHandler([](QPrinter*) { return 0; });
    EXPECT_EQ(VCadSetPrint(nullptr), 0);
    EXPECT_EQ(kept->pageLayout().pageSize().id(), QPageSize::A4);
    CVCadPlotApp::Get().SetSetupHandler([&](QPrinter* p) {
        p->setPageSize(QPageSize(QPageSize::A3));
        printer.SetPaper(297, 420, 5, 5, 5, 5, 100);
        return 1;
    });
    EXPECT_EQ(VCadSetPrint(nullptr), 1);
    EXPECT_EQ(kept->pageLayout().pageSize().id(), QPageSize::A3);

    printer.SetPaper(210, 297, 5, 5, 5, 5, 100);
    VPlotTestDoc d(1);
    PrintRun r(d, 0, [](VPrintDlg* dlg) {
        EXPECT_EQ(dlg->GetPaperRect(), VRect(0, 0, 210, 297));
        VPlotPress(dlg, 3000);
        EXPECT_EQ(dlg->GetPaperRect(), VRect(0, 0, 297, 420));
        EXPECT_EQ(dlg->GetView()->GetPaper().Dx(), 297);
        VPlotPress(dlg, IDCANCEL);
    });
    CVCadPlotApp::Get().SetSetupHandler(old);
    kept->setPageSize(QPageSize(QPageSize::A4));
}

// With no printer setup confirmed, the printer's paper turns to the plan's: an A3 landscape plan
// goes onto A4 landscape and keeps its right side; a confirmed setup is left as chosen. A PDF file
// the setup named that is already there is replaced only when the user says so.
TEST(VPrintDlgTest, AnUnsetPrinterFollowsThePlanAndAnOldPdfIsReplacedOnlyOnYes)
{
    VPlotAnswers answers;
    int reply = IDNO;
    auto oldBox = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        answers.boxes.push_back(r);
        return reply;
    });
    VPlotTestDoc d(1);
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    const QString pdf = VPlotOutPath("VPrintDlg_replace") + ".pdf";
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    printer->setOutputFileName(pdf);
    for (int pass = 0; pass < 2; ++pass) {
        reply = pass == 0 ? IDNO : IDYES;
        PrintRun r(d, 0, [&](VPrintDlg* dlg) {
            EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
            EXPECT_NEAR(dlg->GetPaperRect().GetDx(), 297, 0.5) << "A4 across";
            VPlotPress(dlg, IDOK);
            if (dlg->isVisible()) VPlotPress(dlg, IDCANCEL);
        });
        ASSERT_EQ(answers.boxes.size(), static_cast<size_t>(pass + 1));
        EXPECT_EQ(answers.boxes[pass].caption, CString("PDFファイルに印刷"));
        EXPECT_NE(std::string(answers.boxes[pass].text.GetString())
                      .find(VPathFromNative(QFile::encodeName(pdf).toStdString()).GetString()),
                  std::string::npos)
            << "the question says where";
        EXPECT_EQ(QFileInfo(pdf).size() == 3, pass == 0) << "No keeps the old file, Yes replaces it";
    }
    VSetMessageBoxHandler(oldBox);

    auto oldSetup = CVCadPlotApp::Get().SetSetupHandler([](QPrinter* p) {
        p->setPageOrientation(QPageLayout::Portrait);
        return 1;
    });
    ASSERT_EQ(CVCadPlotApp::Get().DoPrintDialog(nullptr), 1);
    CVCadPlotApp::Get().FollowPaperOrientation(420, 297);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait) << "the user's choice stays";
    CVCadPlotApp::Get().SetSetupHandler(oldSetup);
    printer->setOutputFileName(QString());
}
