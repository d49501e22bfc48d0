// The calculation-figure print driven headless: scale and rotation through their boxes and bars,
// the figure switches, dragging and 中央に配置, the sheet each copy prints, and a PDF of it.

#include "VPlotTestPrinter.h"

#include "DetailDlg.h"
#include "VCBuff.h"
#include "VCadPlot.h"
#include "VCmdCalcPrintOut.h"
#include "VEdit.h"
#include "VPrintCDlg.h"

#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A figure of a 100-unit square with a named corner, in a block as the framework hands it over.
struct Figure {
    VGdbAttr attr;
    VCadSw sw;
    std::unique_ptr<VCBlk> block{VCBlkClone()};
    VCadPlotCalcPrm prm;
    Figure()
    {
        VCElmAttr a;
        const double c[5][2] = {{1000, 2000}, {1100, 2000}, {1100, 2100}, {1000, 2100}, {1000, 2000}};
        for (int i = 0; i < 4; ++i)
            block->AddData(VCElmClone(new VLine(c[i][0], c[i][1], c[i + 1][0], c[i + 1][1]), &a));
        auto* t = new VString;
        t->text = "A1";
        t->p1 = t->p2 = VPt{1000, 2000};
        t->prm.height = t->prm.width = 3;
        block->AddData(VCElmClone(t, &a));
        prm.title = "閉合トラバース";
        prm.scaleText = "1/1000";
        prm.dateText = "26年12月17日";
        prm.draw.SetVCadSw(&sw);
        prm.draw.SetVGdbAttr(&attr);
        prm.recs.Add(block.get(), 0);
    }
};

int RunFigure(Figure& f, const std::function<void(VPrintCDlg*)>& drive)
{
    VTestWhenShown<VPrintCDlg>(drive);
    return VCadPlotCalcOut("閉合トラバース", &f.prm, nullptr);
}

double FirstLineLength(VGdbRec* block)
{
    auto* t = dynamic_cast<VGdbTbl*>(block);
    auto* blk = t ? dynamic_cast<VGdbTbl*>(t->GetData(0)) : nullptr;
    auto* e = blk ? dynamic_cast<VCElm*>(blk->GetData(0)) : nullptr;
    auto* l = e ? dynamic_cast<VLine*>(e->GetVShape()) : nullptr;
    return l ? std::hypot(l->end.x - l->start.x, l->end.y - l->start.y) : -1;
}

} // namespace

// 500.7 typed into the scale box draws at 1000/500.7 but writes "1/500" into the 縮尺 row and
// sets the bar to 500; the rotation bar stops at 360 and the scale bar at 1.
TEST(VPrintCDlgTest, ScaleAndRotationBoxesAndBars)
{
    VPlotTestPrinter printer;
    Figure f;
    RunFigure(f, [](VPrintCDlg* dlg) {
        EXPECT_EQ(VGetWindowText(dlg), CString("閉合トラバース 印刷"));
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 15007)), CString("1000.000"));
        EXPECT_EQ(dlg->ScaleBar()->value(), 1000);
        QApplication::processEvents();
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("VPrintCDlg")));
        VPlotType(dlg, 15007, "500.7");
        EXPECT_EQ(dlg->GetPrm()->scale, 500.7);
        EXPECT_EQ(dlg->GetPrm()->scaleText, CString("1/500"));
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 15002)), CString("1/500"));
        EXPECT_EQ(dlg->ScaleBar()->value(), 500);
        EXPECT_NEAR(FirstLineLength(dlg->GetFigureBlock()), 100 * 1000 / 500.7, 1e-9);
        VPlotType(dlg, 15007, "500");
        EXPECT_NEAR(FirstLineLength(dlg->GetFigureBlock()), 200, 1e-9); // 1 unit as 2 mm

        dlg->TurnBar()->setValue(355);
        dlg->TurnBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(dlg->TurnBar()->value(), 360);
        EXPECT_NEAR(dlg->GetPrm()->rotation, 2 * 3.14159265358979323846, 1e-12);
        dlg->ScaleBar()->setValue(1);
        dlg->ScaleBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(dlg->ScaleBar()->value(), 1);
        EXPECT_EQ(dlg->GetPrm()->scale, 1);
        EXPECT_EQ(VGetWindowText(VGetDlgItem(dlg, 15007)), CString("1.000"));
        dlg->ScaleBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(dlg->GetPrm()->scale, 51);
        VPlotType(dlg, 15009, "30");
        EXPECT_NEAR(dlg->GetPrm()->rotation, 30 * 3.14159265358979323846 / 180, 1e-9);
        EXPECT_EQ(dlg->TurnBar()->value(), 30);
        VPlotPress(dlg, IDCANCEL);
    });
    EXPECT_TRUE(printer.jobs.empty());
    // The caller gets the changed block back.
    EXPECT_EQ(f.prm.scale, 51);
}

// Unchecking XYZ hides the records of switches 108 and 109, checking shows both; a drag moves
// the figure and 中央に配置 brings its centre back; 枠 and 方位 off leave no frame parts.
TEST(VPrintCDlgTest, SwitchesDragAndCentre)
{
    VPlotTestPrinter printer;
    Figure f;
    RunFigure(f, [&](VPrintCDlg* dlg) {
        EXPECT_TRUE(VPlotButton(dlg, 15027)->isChecked());
        VPlotPress(dlg, 15027);
        EXPECT_EQ(f.sw.IsDrawOK(VCADSWID_TYPE, 108), VCADSW_OFF);
        EXPECT_EQ(f.sw.IsDrawOK(VCADSWID_TYPE, 109), VCADSW_OFF);
        VPlotPress(dlg, 15027);
        EXPECT_EQ(f.sw.IsDrawOK(VCADSWID_TYPE, 109), VCADSW_ON);
        VPlotPress(dlg, 15011);
        EXPECT_EQ(f.sw.IsDrawOK(VCADSWID_TYPE, 101), VCADSW_OFF);

        dlg->DragDone(VPt{10, 10}, VPt{25, 5});
        EXPECT_EQ(dlg->GetPrm()->x, 15);
        EXPECT_EQ(dlg->GetPrm()->y, -5);
        VPlotPress(dlg, 3002);
        EXPECT_EQ(dlg->GetPrm()->x, 0);
        EXPECT_EQ(dlg->GetPrm()->y, 0);
        ASSERT_TRUE(dlg->GetFrameParts());
        VPlotPress(dlg, 15000);
        VPlotPress(dlg, 15004);
        EXPECT_EQ(dlg->GetFrameParts(), nullptr);
        VPlotPress(dlg, 15000);
        VPlotPress(dlg, IDCANCEL);
    });
    EXPECT_EQ(f.prm.IsZwkSw, 1);
    EXPECT_EQ(f.prm.IsHouiSw, 0);
}

// 20 in 部数 prints 20 sheets, one job each, with the frame's texts and the figure.
TEST(VPrintCDlgTest, EachCopyIsOneSheet)
{
    VPlotTestPrinter printer;
    Figure f;
    RunFigure(f, [](VPrintCDlg* dlg) {
        QComboBox* copies = VGetDlgItemAs<QComboBox>(dlg, 3006);
        copies->setCurrentIndex(19);
        Q_EMIT copies->activated(19);
        VPlotPress(dlg, IDOK);
    });
    ASSERT_EQ(printer.jobs.size(), 20u);
    for (const auto& j : printer.jobs) {
        EXPECT_EQ(j.doc, CString("閉合トラバース[ データ ]"));
        ASSERT_EQ(j.pages.size(), 1u);
    }
    // Centred texts go out a character at a time; together they read as the texts.
    std::string all;
    for (const std::string& t : printer.jobs[0].pages[0].texts) all += t;
    for (const char* want : {"閉合トラバース", "1/1000", "26年12月17日", "A1", "名　称"})
        EXPECT_NE(all.find(want), std::string::npos) << VCp932ToUtf8(want);
}

// The detail dialog's choices reach the frame; cancelled, nothing changes.
TEST(VPrintCDlgTest, DetailChangesTheFrameAttributesOnlyWithOk)
{
    VPlotTestPrinter printer;
    Figure f;
    RunFigure(f, [](VPrintCDlg* dlg) {
        VTestWhenShown<DetailDlg>([](DetailDlg* d) {
            EXPECT_EQ(d->Value(15014), 3);
            EXPECT_TRUE(d->grab().save(VTestShotPath("DetailDlg")));
            d->SetValue(15014, 5);
            d->SetValue(15015, 7);
            VPlotPress(d, IDOK);
        });
        VPlotPress(dlg, 3003);
        VTestWhenShown<DetailDlg>([](DetailDlg* d) {
            d->SetValue(15014, 9);
            VPlotPress(d, IDCANCEL);
        });
        VPlotPress(dlg, 3003);
        VPlotPress(dlg, IDCANCEL);
    });
    EXPECT_EQ(f.prm.LEAattr.pen, 5);
    EXPECT_EQ(f.prm.SEAattr.color, 7);
    EXPECT_EQ(f.prm.SEAattr.textColor, 7);
}

// Through Qt's PDF printer: one A4 landscape page with the title block's texts.
TEST(VPrintCDlgTest, PdfOfTheSheet)
{
    VPlotAnswers answers;
    Figure f;
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    const QString pdf = VPlotOutPath("VPrintCDlg_figure") + ".pdf";
    QFile::remove(pdf);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    RunFigure(f, [](VPrintCDlg* dlg) { VPlotPress(dlg, IDOK); });
    printer->setOutputFileName(QString());
    EXPECT_TRUE(answers.boxes.empty());
    QByteArray info, text, unused;
    if (!VTestTool("pdfinfo", {pdf}, &info)) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains("Pages:           1")) << info.constData();
    EXPECT_TRUE(info.contains("842 x 595 pts (A4)")) << info.constData();
    ASSERT_TRUE(VTestTool("pdftotext", {"-layout", pdf, "-"}, &text));
    const QString t = QString::fromUtf8(text);
    for (const char* want : {"閉合トラバース", "1/1000", "年月日", "A1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(VCp932ToUtf8(want).c_str()))) << VCp932ToUtf8(want) << "\n"
                                                                               << text.constData();
    ASSERT_TRUE(VTestTool("pdftoppm", {"-r", "100", "-png", pdf, VPlotOutPath("VPrintCDlg_figure")}, &unused));
}
