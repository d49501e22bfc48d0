// The printed sheets of the traverse families through the real print dialog onto Qt's PDF printer,
// A4 turned landscape with 5 mm it cannot print at each edge, at the user's scale 1: the pages,
// read back with pdftoppm, keep their ink inside the printable area, and the table's right frame
// and last column are on the paper.

#include "TravHATestData.h"
#include "TravTestData.h"

#include "CVCadPlotApp.h"
#include "VCadPlot.h"
#include "VCmdCalcPrintOut.h"
#include "VPrintLDlg.h"
#include "VSurvCompDocFixture.h"
#include "VSysReg.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kPaperW = 297.0, kPaperH = 210.0, kUnprintable = 5.0;
constexpr int kDpi = 50;

int Px(double mm) { return static_cast<int>(mm / 25.4 * kDpi); }

// Prints e's sheet through the print dialog as a user does (印刷 focused, then clicked) and gives
// the first page as pdftoppm reads it; a null image when nothing came out.
QImage PrintFirstPage(VSurvCompElm& e, const QString& name, QString* text)
{
    VSysDelUserReg("ALVANECAD", "", "PRINTLISTPRM");
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    QDir().mkpath("screenshots");
    const QString pdf = QDir("screenshots").absoluteFilePath(name + ".pdf");
    QFile::remove(pdf);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(kUnprintable, kUnprintable, kUnprintable, kUnprintable), QPageLayout::Millimeter);
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler oldBox = VSetMessageBoxHandler([&boxes](const VMessageBoxRequest& r) {
        boxes.push_back(r);
        return VMessageBoxDefaultAnswer(r.type);
    });
    VTestWhenShown<VPrintLDlg>([](VPrintLDlg* dlg) {
        QWidget* ok = VGetDlgItem(dlg, IDOK);
        QApplication::setActiveWindow(dlg->window());
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    VCadPlotCalcListPrm prm;
    prm.elm = &e;
    VCadPlotCalcListOut("トラバース", &prm, nullptr);
    VSetMessageBoxHandler(oldBox);
    printer->setOutputFileName(QString());
    for (const VMessageBoxRequest& b : boxes) ADD_FAILURE() << "message: " << b.text.GetString();
    QByteArray out, unused;
    if (!VTestTool("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"}, &out)) return QImage();
    *text = QString::fromUtf8(out);
    const QString png = QDir("screenshots").absoluteFilePath(name);
    if (!VTestTool("pdftoppm",
                   {"-r", QString::number(kDpi), "-gray", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, png},
                   &unused))
        return QImage();
    return QImage(png + ".png");
}

bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

struct Ink {
    QRect box; // every dark pixel
    // The rightmost vertical line at least minRun pixels long (x, first and last row), and whether
    // any ink lies right of it along its rows.
    int frameX = -1, top = 0, bottom = 0;
    bool beyond = false;
};

Ink InkOf(const QImage& img, int minRun)
{
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Dark(img, x, y)) ink.box |= QRect(x, y, 1, 1);
    for (int x = ink.box.right(); x >= ink.box.left() && ink.frameX < 0; --x) {
        int run = 0;
        for (int y = ink.box.top(); y <= ink.box.bottom() + 1; ++y) {
            if (y <= ink.box.bottom() && Dark(img, x, y)) {
                ++run;
                continue;
            }
            if (run >= minRun) {
                ink.frameX = x;
                ink.top = y - run;
                ink.bottom = y - 1;
                break;
            }
            run = 0;
        }
    }
    for (int y = ink.top; ink.frameX >= 0 && y <= ink.bottom; ++y)
        for (int x = ink.frameX + 1; x < img.width(); ++x) ink.beyond = ink.beyond || Dark(img, x, y);
    return ink;
}

} // namespace

TEST(TravPrint, EveryFamilysSheetStaysOnA4Landscape)
{
    using namespace travha;
    VSurvCompDoc d;
    VCmdCalcPrintListJkn* jkn = d.man.GetCalcPrintListJkn();
    ASSERT_NE(jkn, nullptr);
    // Site coordinates of six figures before the point make the widest columns.
    const double x0 = -35123.456;
    auto haSquare = [&](VTravData& e) {
        e.name = "外周";
        e.known[0] = Pt("K1", x0, -x0);
        e.AddRec(Sight("K1", 0, 100));
        e.AddRec(Sight("P1", kPi / 2, 100));
        e.AddRec(Sight("P2", kPi, 100));
        e.AddRec(Sight("P3", 3 * kPi / 2, 100.04));
    };
    // The plain square of interior angles, at the same site.
    auto square = [&](VTravData& e) {
        e.name = "街区1";
        e.known[0] = travtest::Pt("B1", x0 - 100, -x0, kPi);
        e.known[1] = travtest::Pt("K1", x0, -x0, kPi);
        for (const char* n : {"K1", "P1", "P2"}) e.AddRec(travtest::Obs(n, kPi / 2, 100));
        e.AddRec(travtest::Obs("P3", kPi / 2, 100.04));
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<VTravData>()> make;
    };
    const Case cases[] = {
        {"TravPrint_closedHA",
         [&] {
             auto e = std::make_unique<TravCHAData>();
             haSquare(*e);
             return e;
         }},
        {"TravPrint_linkHA",
         [&] {
             auto e = std::make_unique<TravJHAData>();
             e->name = "路線";
             e->known[0] = Pt("S", x0, -x0);
             e->known[1] = Pt("E", x0, -x0 + 200);
             e->AddRec(Sight("S", kPi / 2, 100));
             e->AddRec(Sight("Q", kPi / 2, 100));
             e->AddRec(Sight("E", 1.0, 50));
             return e;
         }},
        {"TravPrint_closed",
         [&] {
             auto e = std::make_unique<TravCData>();
             square(*e);
             return e;
         }},
        {"TravPrint_closedCP",
         [&] {
             auto e = std::make_unique<TravCCPData>();
             haSquare(*e);
             return e;
         }},
        {"TravPrint_closed3D",
         [&] {
             auto e = std::make_unique<TravC3DData>();
             square(*e);
             e->known[1].height = 10;
             for (int i = 0; i < e->GetNum(); ++i) {
                 TravObsRec* r = e->Rec(i);
                 r->slope = r->dist;
                 r->zenith = kPi / 2;
             }
             e->Rec(0)->ih = 1.5;
             e->Rec(0)->th = 1.2;
             e->Rec(0)->flags |= TRAVOBS_IH | TRAVOBS_TH;
             return e;
         }},
    };
    const double rowHeight = jkn->rowHeight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<VTravData> e = c.make();
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        ASSERT_EQ(e->ReCalc(), VTRAV_OK);
        QString text;
        const QImage page = PrintFirstPage(*e, c.name, &text);
        if (page.isNull()) GTEST_SKIP() << "pdftotext or pdftoppm (poppler-utils) is not installed";
        ASSERT_GT(page.width(), page.height()) << "the sheet is turned";
        const Ink ink = InkOf(page, Px(3 * rowHeight));
        ASSERT_FALSE(ink.box.isEmpty());
        EXPECT_GE(ink.box.left(), Px(kUnprintable)) << "ink in the unprintable strip at the left";
        EXPECT_LE(ink.box.right(), Px(kPaperW - kUnprintable)) << "ink in the unprintable strip at the right";
        EXPECT_LE(ink.box.bottom(), Px(kPaperH - kUnprintable));
        // The table's right frame closes it: the rightmost long line has nothing right of it.
        ASSERT_GE(ink.frameX, 0) << "no frame line";
        EXPECT_FALSE(ink.beyond) << "the table runs on past the line at " << ink.frameX << " px";
        EXPECT_TRUE(text.contains(VToQString(CString("測点")))) << text.toStdString();
        EXPECT_EQ(jkn->rowHeight, rowHeight) << "the conditions are given back";
    }
}
