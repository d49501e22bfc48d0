// オフセット end to end through the real program: started from its command id, the baseline and
// the points typed into the real grids, the signless check box clicked, computed, confirmed (the
// points registered), reopened (operation 1) and its figure rebuilt (operation 30); the figure and
// the report printed from 印刷 through the real print dialogs into PDFs read back by pdftotext.

#include "CVCadPlotApp.h"
#include "MainFrm.h"
#include "OffsetDlg.h"
#include "RosenTyping.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadOpsList.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompClick.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompPrintDialogs.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace vcadtest;

namespace {

class OffsetEndToEnd : public ProgramTest {
protected:
    OffsetEndToEnd() : ProgramTest(QStringLiteral(VROUTECALC_PLUGIN), QStringLiteral("VRouteCalc.so")) {}
    void TearDown() override
    {
        CVCadPlotApp::Get().GetPrinter()->setOutputFileName(QString());
        ProgramTest::TearDown();
    }
    VCCdb* Cdb() { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    template <class Cmd> Cmd* Top() { return dynamic_cast<Cmd*>(Running()); }
};

void Press(CmdOffsetDlg& dlg, UINT id)
{
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
}

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

} // namespace

TEST_F(OffsetEndToEnd, TypedBaselineComputedConfirmedReopened)
{
    view->CmdRun(20228, 0, 0, 0);
    Flush(view);
    auto* cmd = Top<VCadOpsOffset>();
    ASSERT_NE(cmd, nullptr);
    CmdOffsetDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    VSetDlgItemText(&dlg, VCMDCALC_ID_NAME, "基線A");

    // The baseline (0, 0) to (10, 10): the IP row, then the origin.
    CmdOffsetList0* base = dlg.GetList0();
    rosentest::Go(base, 0, 1);
    rosentest::Cells({"IP1", "10", "10"});
    rosentest::Go(base, 1, 1);
    rosentest::Cells({"BP", "0", "0"});
    CmdOffsetList* pts = dlg.GetList();
    // Three points, one of them with its foot at the origin.
    const char* rows[][3] = {{"A", "0", "10"}, {"B", "10", "0"}, {"C", "-5", "5"}};
    for (int i = 0; i < 3; ++i) {
        if (pts->GetCnt() <= i) pts->AddRec(1);
        rosentest::Go(pts, i, 1);
        rosentest::Cells({rows[i][0], rows[i][1], rows[i][2]});
    }
    OffsetData& d = dlg.Data();
    ASSERT_GE(d.m_PtList.size(), 3u);
    EXPECT_EQ(d.m_IP.m_X, 10.0);
    EXPECT_EQ(d.m_Org.m_Name, CString("BP"));

    // 確定 before 計算 would register nothing; 計算 fills the result cells.
    Press(dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(Cell(pts, 0, 4), CString("7.071"));
    EXPECT_EQ(Cell(pts, 0, 5), CString("7.071"));
    EXPECT_EQ(Cell(pts, 1, 5), CString("-7.071"));
    EXPECT_EQ(Cell(pts, 2, 4), CString("0.000"));
    EXPECT_EQ(Cell(pts, 2, 5), CString("7.071"));
    // The check box hides the sign on screen only.
    auto* box = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(OFFSETDLG_ID_UNSIGNED));
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_EQ(Cell(pts, 1, 5), CString("7.071"));
    EXPECT_LT(d.m_PtList[1]->m_B, 0.0);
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
            EXPECT_NE(read.utf8.find("IP1"), std::string::npos);
        }
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("OffsetEndToEnd_computed")));

    // The figure and the report from 印刷, each into a PDF.
    auto* print = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(VCMDCALC_BTN_PRINT));
    const QString shot = VTestShotPath("OffsetEndToEnd_printed");
    const QString figPdf = shot.left(shot.size() - 4) + "_figure.pdf";
    const QString listPdf = shot.left(shot.size() - 4) + "_report.pdf";
    EXPECT_TRUE(VSurvCompPrintFigure(print, figPdf));
    EXPECT_TRUE(VSurvCompPrintList(print, listPdf));
    EXPECT_TRUE(boxes.empty());
    for (const QString& pdf : {figPdf, listPdf}) {
        QByteArray bytes;
        if (!VTestTool("pdftotext", {"-layout", pdf, "-"}, &bytes)) {
            ADD_FAILURE() << "pdftotext read nothing from " << pdf.toStdString() << " (poppler-utils missing?)";
            continue;
        }
        const std::string text = bytes.toStdString();
        // The figure names its points; the report has its forms with the signless offsets.
        const bool report = pdf == listPdf;
        for (const char* want : {"IP1", "BP", "A", "B", "C"})
            EXPECT_NE(text.find(want), std::string::npos) << want << text;
        if (report) {
            for (const char* want : {"オフセット計算", "基線の原点", "支距", "7.071", "10.000"})
                EXPECT_NE(text.find(VCp932ToUtf8(want)), std::string::npos) << VCp932ToUtf8(want) << "\n" << text;
        }
    }

    Press(dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    {
        VCadZahyo table;
        table.Init(Cdb());
        for (const char* name : {"IP1", "BP", "A", "B", "C"}) EXPECT_GE(table.NameToIdx(name), 0) << name;
    }
    EXPECT_TRUE(boxes.empty());

    VSurvCompWork* works = frame->GetCalcWork();
    VGdbRec* stored = nullptr;
    for (int i = 0; i < works->GetNum(); ++i)
        if (works->GetRec(i)->GetTypeNo(0) == static_cast<int>(OFFSET_ID))
            stored = const_cast<VGdbRec*>(works->GetRec(i));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), CString("基線A"));

    view->CmdRun(20228, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored), 0);
    Flush(view);
    cmd = Top<VCadOpsOffset>();
    ASSERT_NE(cmd, nullptr);
    EXPECT_GE(cmd->GetDlg().Data().m_PtList.size(), 3u);
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(cmd->GetDlg().GetDlgItem(OFFSETDLG_ID_UNSIGNED))->isChecked());
    EXPECT_EQ(Cell(cmd->GetDlg().GetList(), 2, 5), CString("7.071"));
    {
        // A SHIFT click on a registered point fills the current row from the point table; a
        // plain click selects the nearest computed row.
        CmdOffsetDlg& again = cmd->GetDlg();
        CmdOffsetList* list = again.GetList();
        if (list->GetCnt() <= 3) list->AddRec(1);
        rosentest::Go(list, 3, 1);
        vcadtest::ClickAt(view, again.Data(), VPt{0, 10}, Qt::ShiftModifier);
        ASSERT_GE(again.Data().m_PtList.size(), 4u);
        EXPECT_EQ(again.Data().m_PtList[3]->m_Name, CString("A"));
        EXPECT_NEAR(again.Data().m_PtList[3]->m_X, 0.0, 1e-9);
        EXPECT_NEAR(again.Data().m_PtList[3]->m_Y, 10.0, 1e-9);
        vcadtest::ClickAt(view, again.Data(), VPt{9.8, 0.3}, Qt::NoModifier);
        EXPECT_EQ(list->GetCurRec(), 1);
    }
    // 取消 asks before throwing away the rows.
    answer = IDYES;
    Press(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
    Flush(view);
    answer = IDOK;
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = stored;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), 20228,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    // Five points, the baseline, three foot lines and the texts of the three offsets.
    EXPECT_GE(static_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 9);
    figures.Clear(1);
}
