// The report print driven headless: its layout on the printer's paper, the page-number and date
// overlays, navigation, the jobs of its copies, the settings kept per user, and a PDF of it.

#include "VPlotTestPrinter.h"

#include "DetailDlg.h"
#include "VCadPlot.h"
#include "VCmdCalcPrintOut.h"
#include "VEdit.h"
#include "VPrintLDlg.h"
#include "VSysReg.h"

#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

const char* const kApp = "ALVANECAD";
const char* const kSection = "PRINTLISTPRM";

// The report of an element of `rows` rows through the entry.
struct Report {
    VPlotTestDoc doc{1};
    VPlotTestElm elm;
    explicit Report(int rows)
    {
        elm.rows = rows;
        elm.Init(&doc.man, nullptr);
    }
    int Run(const std::function<void(VPrintLDlg*)>& drive)
    {
        VTestWhenShown<VPrintLDlg>(drive);
        VCadPlotCalcListPrm prm;
        prm.elm = &elm;
        return VCadPlotCalcListOut("試験計算", &prm, nullptr);
    }
};

// Forgets the kept report settings, so each test starts from the defaults.
void ForgetSettings() { VSysDelUserReg(kApp, "", kSection); }

std::string Joined(const VPlotTestPrinter::Page& p)
{
    std::string all;
    for (const std::string& t : p.texts) all += t;
    return all;
}

const VString* TextOf(const VGdbRec* r)
{
    auto* e = dynamic_cast<const VCElm*>(r);
    return e ? dynamic_cast<const VString*>(e->GetVShape()) : nullptr;
}

} // namespace

// Defaults with a report of three pages: "1/3ﾍﾟｰｼﾞ" at the top right, the date at the top left,
// the title naming the page; navigation moves through the pages and their numbers.
TEST(VPrintLDlgTest, LaysOutPagesWithNumbersAndDate)
{
    ForgetSettings();
    VPlotTestPrinter printer;
    Report r(150);
    r.Run([](VPrintLDlg* dlg) {
        ASSERT_GE(dlg->GetPageNum(), 2);
        const int n = dlg->GetPageNum();
        CString title;
        title.Format("試験計算-%s [ 1-%d ]", dlg->GetPage(0)->GetName().GetString(), n);
        EXPECT_EQ(VGetWindowText(dlg), title);
        ASSERT_EQ(dlg->GetOverlay().GetNum(), 2);
        const VString* num = TextOf(dlg->GetOverlay().Get(0));
        CString want;
        want.Format("1/%dﾍﾟｰｼﾞ", n);
        EXPECT_EQ(num->text, want);
        EXPECT_EQ(num->p1, (VPt{200, 292}));
        const VString* date = TextOf(dlg->GetOverlay().Get(1));
        EXPECT_EQ(date->text.GetLength(), 19); // "%Y/%m/%d %H:%M:%S"
        EXPECT_EQ(date->p1, (VPt{10, 292}));
        EXPECT_FALSE(VGetDlgItem(dlg, 15013)->isEnabled());
        EXPECT_TRUE(VGetDlgItem(dlg, 15015)->isEnabled());
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("VPrintLDlg")));
        VPlotPress(dlg, 15015);
        EXPECT_EQ(dlg->m_Jkn.curPage, 1);
        want.Format("2/%dﾍﾟｰｼﾞ", n);
        EXPECT_EQ(TextOf(dlg->GetOverlay().Get(0))->text, want);
        VPlotPress(dlg, 15016);
        EXPECT_EQ(dlg->m_Jkn.curPage, n - 1);
        EXPECT_FALSE(VGetDlgItem(dlg, 15015)->isEnabled());
        VPlotPress(dlg, 15013);
        EXPECT_EQ(dlg->m_Jkn.curPage, 0);
        // An empty date prints no date even with 日付配置 on.
        VPlotType(dlg, 3030, "");
        EXPECT_EQ(dlg->GetOverlay().GetNum(), 1);
        VPlotPress(dlg, IDCANCEL);
    });
    EXPECT_TRUE(printer.jobs.empty());
}

// Each copy is one job holding every page of the range, each page with its own number; 選択
// prints the current page only.
TEST(VPrintLDlgTest, EachCopyIsOneJobOfAllPages)
{
    ForgetSettings();
    VPlotTestPrinter printer;
    Report r(150);
    int n = 0;
    r.Run([&](VPrintLDlg* dlg) {
        n = dlg->GetPageNum();
        QComboBox* copies = VGetDlgItemAs<QComboBox>(dlg, 3006);
        copies->setCurrentIndex(1);
        Q_EMIT copies->activated(1);
        VPlotPress(dlg, IDOK);
    });
    ASSERT_EQ(printer.jobs.size(), 2u);
    for (const auto& j : printer.jobs) {
        EXPECT_EQ(j.doc, CString("試験計算[ データ ]"));
        ASSERT_EQ(static_cast<int>(j.pages.size()), n);
        for (int i = 0; i < n; ++i) {
            CString want;
            want.Format("%d/%dﾍﾟｰｼﾞ", i + 1, n);
            EXPECT_NE(Joined(j.pages[static_cast<size_t>(i)]).find(want.GetString()), std::string::npos) << i;
        }
    }
    EXPECT_NE(Joined(printer.jobs[0].pages[0]).find("試験計算書"), std::string::npos);
    EXPECT_NE(Joined(printer.jobs[0].pages[0]).find("R1"), std::string::npos);
    printer.jobs.clear();
    r.Run([](VPrintLDlg* dlg) {
        VPlotPress(dlg, 15015);
        VPlotPress(dlg, 3016);
        VPlotPress(dlg, IDOK);
    });
    ASSERT_EQ(printer.jobs.size(), 1u);
    ASSERT_EQ(printer.jobs[0].pages.size(), 1u);
    CString want;
    want.Format("2/%dﾍﾟｰｼﾞ", n);
    EXPECT_NE(Joined(printer.jobs[0].pages[0]).find(want.GetString()), std::string::npos);
}

// Auto scale on A4 upright with the report margins 10 and 10 fits a 380 mm table into the 180 mm
// that the page has right of its corner 10 mm in, and the preview returns to page 1; Enter in a box never prints. Before that the table does not fit, and
// the user is told so once (this printer cannot turn its paper).
TEST(VPrintLDlgTest, AutoScaleFitsTheWidestTable)
{
    ForgetSettings();
    VPlotTestPrinter printer;
    VPlotAnswers answers;
    Report r(150);
    r.elm.widths[0] = 180;
    r.elm.widths[1] = 200;
    r.Run([&](VPrintLDlg* dlg) {
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_NE(std::string(answers.boxes[0].text.GetString()).find("用紙の幅に収まりません"), std::string::npos);
        EXPECT_EQ(answers.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        VPlotType(dlg, 3022, "12");
        EXPECT_EQ(answers.boxes.size(), 1u) << "told once, not at every change";
        VPlotPress(dlg, 15015);
        VPlotPress(dlg, 3002);
        EXPECT_EQ(dlg->m_AutoScale, 1);
        EXPECT_NEAR(r.elm.GetListFormColSize(0, 0), 180.0 * (210 - 10 - 20) / 380, 1e-9);
        EXPECT_EQ(dlg->m_Jkn.curPage, 0);
        EXPECT_FALSE(VGetDlgItem(dlg, 3013)->isEnabled());
        VPlotType(dlg, 3022, "15");
        EXPECT_TRUE(printer.jobs.empty());
        EXPECT_EQ(dlg->m_Jkn.PGDx, 15);
        EXPECT_EQ(answers.boxes.size(), 1u);
        VPlotPress(dlg, IDCANCEL);
    });
}

// A table past the right report margin is told of only where the printer cuts its columns off:
// on A4 upright with 5 mm unprintable, a table whose page ends at the printable edge (10 mm corner,
// 10 mm report margin, 185 mm of columns) prints whole and says nothing; half a millimetre more
// is cut and told.
TEST(VPrintLDlgTest, OnlyColumnsReallyCutOffAreTold)
{
    ForgetSettings();
    VPlotTestPrinter printer;
    VPlotAnswers answers;
    for (const double width : {185.0, 185.5}) {
        Report r(20);
        r.elm.widths[0] = width - 100;
        r.elm.widths[1] = 100;
        const size_t before = answers.boxes.size();
        r.Run([&](VPrintLDlg* dlg) {
            EXPECT_EQ(answers.boxes.size(), before + (width > 185.0 ? 1 : 0)) << width;
            VPlotPress(dlg, IDCANCEL);
        });
    }
}

// A report too wide for the upright sheet of a printer nobody set up opens on the turned sheet,
// which holds it, without a word; a table that fits neither way is reported.
TEST(VPrintLDlgTest, AWideReportTurnsTheUnsetPrintersPaper)
{
    ForgetSettings();
    VPlotAnswers answers;
    QPrinter* kept = CVCadPlotApp::Get().GetPrinter();
    kept->setOutputFormat(QPrinter::PdfFormat);
    kept->setPageSize(QPageSize(QPageSize::A4));
    kept->setPageOrientation(QPageLayout::Portrait);
    kept->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    for (const double width : {120.0, 400.0}) {
        Report r(20);
        r.elm.widths[0] = width;
        r.elm.widths[1] = 100;
        const size_t before = answers.boxes.size();
        r.Run([&](VPrintLDlg* dlg) {
            const bool fits = width + 100 <= 297 - 10 - 20;
            EXPECT_NEAR(dlg->GetPaperRect().GetDx(), fits ? 297 : 210, 0.5) << width;
            EXPECT_EQ(answers.boxes.size(), before + (fits ? 0 : 1)) << width;
            VPlotPress(dlg, IDCANCEL);
        });
        kept->setPageOrientation(QPageLayout::Portrait);
    }
}

// Placement, scales and overlay settings come back after キャンセル and in a new run (a restart
// reads the same store); the centre flag and auto scale do not.
TEST(VPrintLDlgTest, SettingsComeBackAfterCancelAndRestart)
{
    ForgetSettings();
    VPlotTestPrinter printer;
    {
        Report r(20);
        r.Run([](VPrintLDlg* dlg) {
            VPlotType(dlg, 3011, "25");
            VPlotType(dlg, 3014, "0.8");
            VPlotPress(dlg, 15022);
            VPlotType(dlg, 3027, " 頁");
            VPlotPress(dlg, 15021);
            VPlotPress(dlg, 3003);
            VPlotPress(dlg, IDCANCEL);
        });
    }
    Report r(20);
    r.Run([](VPrintLDlg* dlg) {
        EXPECT_EQ(dlg->m_Place.Pos0x, 25);
        EXPECT_EQ(dlg->m_Place.Scly, 0.8);
        EXPECT_EQ(dlg->m_Jkn.PGPos, 2);
        EXPECT_EQ(dlg->m_Jkn.PGUStr, CString(" 頁"));
        EXPECT_EQ(dlg->m_Jkn.Flag & VCADPLOT_LIST_TOTAL, 0);
        EXPECT_EQ(dlg->m_Center, 0);
        EXPECT_TRUE(VPlotButton(dlg, 15022)->isChecked());
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 3011)), CString("25.00"));
        EXPECT_EQ(TextOf(dlg->GetOverlay().Get(0))->text, CString("1 頁"));
        VPlotPress(dlg, IDCANCEL);
    });
}

// Stored values out of their range take their defaults: a corner 7, a scale -3 or 0, a size 0.
TEST(VPrintLDlgTest, BadStoredSettingsTakeTheirDefaults)
{
    ForgetSettings();
    const std::int32_t corner = 7;
    const double negative = -3, zero = 0, huge = 1e9;
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGPos", &corner, sizeof corner);
    VSysSetUserReg(kApp, kSection, "m_Jkn.DTPos", &corner, sizeof corner);
    VSysSetUserReg(kApp, kSection, "Sclx", &negative, sizeof negative);
    VSysSetUserReg(kApp, kSection, "Scly", &zero, sizeof zero);
    VSysSetUserReg(kApp, kSection, "m_Jkn.LEStrSize", &zero, sizeof zero);
    VSysSetUserReg(kApp, kSection, "Pos0x", &huge, sizeof huge);
    VCadPlotListJkn jkn;
    VCadPlotListPlace place;
    VCadPlotListJknRead(&jkn, &place);
    EXPECT_EQ(jkn.PGPos, 1);
    EXPECT_EQ(jkn.DTPos, 0);
    EXPECT_EQ(place.Sclx, 1.0);
    EXPECT_EQ(place.Scly, 1.0);
    EXPECT_EQ(jkn.LEStrSize, 4.0);
    EXPECT_EQ(place.Pos0x, 10.0);
    // A value of the wrong size is missing, not read in part.
    const std::int16_t shortCorner = 3;
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGPos", &shortCorner, sizeof shortCorner);
    VCadPlotListJknRead(&jkn, &place);
    EXPECT_EQ(jkn.PGPos, 1);
    ForgetSettings();
}

// The page-number and date details: sizes clamped to 0.01..10000, colours into both bytes, Enter
// in a size box moves on, cancel keeps everything.
TEST(VPrintLDlgTest, DetailDialogSizesAndColours)
{
    VCadPlotListJkn jkn;
    VCadDraw draw;
    VTestWhenShown<DetailLDlg>([](DetailLDlg* d) {
        EXPECT_EQ(VGetWindowText(VGetDlgItem(d, 15031)), CString("4.00"));
        EXPECT_TRUE(d->grab().save(VTestShotPath("DetailLDlg")));
        VPlotType(d, 15031, "0");
        EXPECT_TRUE(d->isVisible());
        VPlotType(d, 15030, "20000");
        EXPECT_TRUE(d->isVisible());
        d->SetValue(15012, 6);
        d->SetValue(15016, 2);
        VPlotPress(d, IDOK);
    });
    {
        DetailLDlg dlg(&jkn, &draw, nullptr);
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_EQ(jkn.LEStrSize, 0.01);
    EXPECT_EQ(jkn.SEStrSize, 10000.0);
    EXPECT_EQ(jkn.LEAattr.color, 6);
    EXPECT_EQ(jkn.LEAattr.textColor, 6);
    EXPECT_EQ(jkn.SEAattr.font, 2);
    const VCadPlotListJkn before = jkn;
    VTestWhenShown<DetailLDlg>([](DetailLDlg* d) {
        d->SetValue(15014, 9);
        VPlotType(d, 15031, "7");
        VPlotPress(d, IDCANCEL);
    });
    {
        DetailLDlg dlg(&jkn, &draw, nullptr);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(jkn.LEAattr.pen, before.LEAattr.pen);
    EXPECT_EQ(jkn.LEStrSize, 0.01);
}

// Through Qt's PDF printer: every page of the report in one file, with its numbers and rows.
TEST(VPrintLDlgTest, PdfOfTheReport)
{
    ForgetSettings();
    VPlotAnswers answers;
    Report r(150);
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    const QString pdf = VPlotOutPath("VPrintLDlg_report") + ".pdf";
    QFile::remove(pdf);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    int n = 0;
    r.Run([&](VPrintLDlg* dlg) {
        n = dlg->GetPageNum();
        VPlotPress(dlg, IDOK);
    });
    printer->setOutputFileName(QString());
    EXPECT_TRUE(answers.boxes.empty());
    QByteArray info, text, unused;
    if (!VTestTool("pdfinfo", {pdf}, &info)) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains(QByteArray("Pages:           ") + QByteArray::number(n))) << info.constData();
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", pdf, "-"}, &text));
    const QList<QByteArray> pages = text.split('\f');
    ASSERT_GE(pages.size(), n);
    for (int i = 0; i < n; ++i) {
        const QString want = QString("%1/%2").arg(i + 1).arg(n) + VToQString("ﾍﾟｰｼﾞ");
        EXPECT_TRUE(QString::fromUtf8(pages[i]).contains(want)) << i << pages[i].constData();
    }
    EXPECT_TRUE(QString::fromUtf8(pages[0]).contains(VToQString("試験計算書")));
    EXPECT_TRUE(pages[0].contains("R1"));
    EXPECT_TRUE(pages[n - 1].contains("R150"));
    ASSERT_TRUE(VTestTool(
        "pdftoppm", {"-r", "100", "-png", "-f", "1", "-l", "1", pdf, VPlotOutPath("VPrintLDlg_report")}, &unused));
}

// After プリンタの設定 the report is laid out again for the new paper and shows page 1; after a
// cancelled setup nothing changes.
TEST(VPrintLDlgTest, PrinterSetupLaysTheReportOutAgainOnlyWithOk)
{
    ForgetSettings();
    VPlotTestPrinter printer;
    Report r(150);
    int answer = 0;
    auto old = CVCadPlotApp::Get().SetSetupHandler([&](QPrinter*) {
        if (answer) printer.SetPaper(297, 420, 5, 5, 5, 5, 100);
        return answer;
    });
    r.Run([&](VPrintLDlg* dlg) {
        const int pagesA4 = dlg->GetPageNum();
        VPlotPress(dlg, 15015);
        VPlotPress(dlg, 3000);
        EXPECT_EQ(dlg->m_Jkn.curPage, 1);
        answer = 1;
        VPlotPress(dlg, 3000);
        EXPECT_EQ(dlg->m_Jkn.curPage, 0);
        EXPECT_EQ(dlg->GetPaperRect(), VRect(0, 0, 297, 420));
        EXPECT_LT(dlg->GetPageNum(), pagesA4); // a taller sheet holds more rows
        VPlotPress(dlg, IDCANCEL);
    });
    CVCadPlotApp::Get().SetSetupHandler(old);
}
