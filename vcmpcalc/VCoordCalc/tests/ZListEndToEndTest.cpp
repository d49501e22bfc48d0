// The coordinate list end to end through the real program, in-process, from its menu id: rows
// typed and registered, a stored point picked in the drawing, the check and the coordinates taken
// from the point table, a sort, the SIMA save from the main menu (read back by the SIMA reader),
// an exchange in each direction with an instrument played over a pseudo-terminal pair, the
// CSV, HTML and printed list written for a person to look at, and 確定 into the calc-work list.

#include "../../../VSurvComp/tests/VSurvCompHtmlReaders.h"
#include "../../../VSurvComp/tests/VSurvCompSheetPdf.h"
#include "ZTsPeer.h"

#include "CFile.h"
#include "VCBuff.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadSIMA.h"
#include "VCadTestProgram.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdCalcPrintListJkn.h"
#include "VCmdIds.h"
#include "VPoint.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VWinMsg.h"
#include "ZListCmd.h"
#include "ZRS232C.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vcadtest;
using namespace ztstest;

namespace {

std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Chooses the item of the pop-up menu that opens next, then OK in the settings dialog once it is
// up (looked for at every turn of the event loop, for ten seconds at most).
void ChooseThenAccept(const char* item)
{
    QTimer::singleShot(0, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (VFromQString(a->text()) == CString(item)) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock] {
        auto* d = dynamic_cast<RS232CDlg*>(QApplication::activeModalWidget());
        if (d) {
            d->grab().save(VTestShotPath("ZListEndToEnd_settings"));
            dynamic_cast<QAbstractButton*>(d->GetDlgItem(IDOK))->click();
        }
        if (d || clock->elapsed() > 10000) {
            poll->stop();
            poll->deleteLater();
            delete clock;
        }
    });
    poll->start(0);
}

class ZListEndToEnd : public ProgramTest {
protected:
    ZListEndToEnd() : ProgramTest(QStringLiteral(VCOORDCALC_PLUGIN), QStringLiteral("VCoordCalc.so")) {}

    VCCdb* Cdb() { return Man().GetCdb(-1); }
    VCadOpsZList* List() { return dynamic_cast<VCadOpsZList*>(Running()); }
    void Press(UINT id)
    {
        auto* button = dynamic_cast<QAbstractButton*>(List()->GetDlg().GetDlgItem(static_cast<int>(id)));
        // 登録 and 光波 show pictures of their own.
        if (id == ZLISTDLG_BTN_REGIST || id == ZLISTDLG_BTN_TS) {
            EXPECT_FALSE(button->icon().isNull());
        }
        button->click();
    }
    // A SHIFT+click on the drawing at the survey position, with SHIFT latched as its key is.
    void ShiftClick(const VPt& user)
    {
        VPt paper = user;
        VMatrixUP(paper, VCadGetCalcMat(Cdb())->GetVGMat());
        const QPoint at = At(paper);
        view->SetLockKey(VK_SHIFT);
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        view->UnLockKey(VK_SHIFT);
        Flush(view);
    }
};

} // namespace

TEST_F(ZListEndToEnd, ListFromMenuToInstrumentAndBack)
{
    QAction* item = MenuAction(frame, VCMD_CALC_ZLIST);
    ASSERT_NE(item, nullptr);
    item->trigger();
    Flush(view);
    VCadOpsZList* cmd = List();
    for (const auto& b : boxes) ADD_FAILURE() << b.text;
    ASSERT_NE(cmd, nullptr) << view->GetCmdEventNum();
    CmdZListDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    CmdZListList* grid = dlg.GetList();
    VCZWorkData& e = dlg.Elm();

    // Two points typed and registered into the point table.
    grid->setFocus();
    grid->SetCurPos(0, ZLIST_COL_NAME);
    Cells({"T1", "100", "200", "12.5", "BM"});
    grid->setFocus();
    grid->SetCurPos(1, ZLIST_COL_NAME);
    Cells({"T2", "150", "260", "", ""});
    ASSERT_GE(e.GetNum(), 2);
    EXPECT_EQ(e.Rec(0)->flags, VCZWORK_REC_PT | VCZWORK_REC_H);
    Press(ZLISTDLG_BTN_REGIST);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("座標管理に登録されました。"));
    VCadZahyo table;
    table.Init(Cdb());
    ASSERT_GE(table.NameToIdx("T1"), 0);
    ASSERT_NE(table.GetH(table.NameToIdx("T1")), nullptr);
    EXPECT_NEAR(*table.GetH(table.NameToIdx("T1")), 12.5, 1e-9);

    // T1 picked from the drawing into the third row; the check finds everything equal, a changed
    // X is marked and taken back from the point table.
    grid->setFocus();
    grid->SetCurPos(2, ZLIST_COL_NAME);
    ShiftClick(VPt{100, 200});
    ASSERT_GE(e.GetNum(), 3);
    EXPECT_EQ(e.Rec(2)->name, CString("T1"));
    EXPECT_NEAR(e.Rec(2)->h, 12.5, 1e-9);
    ASSERT_EQ(grid->SetItemText(1, ZLIST_COL_X, "151"), 1);
    Press(ZLISTDLG_BTN_CHECK);
    EXPECT_EQ(e.Rec(1)->flags & VCZWORK_REC_DIFFX, VCZWORK_REC_DIFFX);
    EXPECT_EQ(e.Rec(2)->flags & 0xF0, 0);
    Press(ZLISTDLG_BTN_TAKE);
    EXPECT_EQ(e.Rec(1)->x, 150.0);
    EXPECT_EQ(boxes.back().text, CString("座標管理からデータ情報が更新されました。"));

    // Sorted by name descending leaves T2 first.
    grid->RClickPupupMenuCommand(0, ZLIST_COL_NAME, 250);
    EXPECT_EQ(e.Rec(0)->name, CString("T2"));

    // SIMA from the main menu while the list runs, read back by the SIMA reader.
    const QString sima = prog + "/list.sim";
    auto previous = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* path) {
        *path = Cp(prog + "/list.txt");
        return 1;
    });
    QAction* save = MenuAction(frame, VCMD_FILE_SIMA_SAVE);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isEnabled());
    QAction* import = MenuAction(frame, VCMD_FILE_SIMA_IMPORT);
    ASSERT_NE(import, nullptr);
    EXPECT_FALSE(import->isEnabled());
    save->trigger();
    VSetFileChooserHandler(previous);
    {
        CFile in;
        ASSERT_TRUE(in.Open(Cp(sima), CFile::modeRead));
        VCZWorkData back;
        ASSERT_EQ(VCadReadSIMA(&in, &back, nullptr, 0), 1);
        int named = 0;
        for (int i = 0; i < back.GetNum(); ++i) named += back.Rec(i)->name.IsEmpty() ? 0 : 1;
        EXPECT_EQ(named, 3);
        EXPECT_EQ(back.Rec(0)->name, CString("T2"));
    }

    // To the instrument: each line answered; then points back from it into the list.
    Peer peer;
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
    peer.onLine = [](Peer& p, size_t, const std::string&) { QTimer::singleShot(0, [&p] { p.Write("\x06\r\n"); }); };
    const size_t before = boxes.size();
    ChooseThenAccept("座標リストから光波");
    Press(ZLISTDLG_BTN_TS);
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().text, CString("送信終了しました。"));
    EXPECT_EQ(boxes.back().caption, CString("座標リストから光波"));
    EXPECT_EQ(peer.early, 0);
    ASSERT_GE(peer.lines.size(), 5u);
    EXPECT_EQ(peer.lines[0], "A,01,Z,\r\n");
    EXPECT_EQ(peer.lines[1].rfind("G,T2,150.000,260.000,,", 0), 0u) << peer.lines[1];
    EXPECT_EQ(peer.lines.back(), "Z,&,\r\n");
    EXPECT_TRUE(PortFree(peer.path));

    Peer station;
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, station.path.c_str()));
    const std::vector<std::string> script = {"G,R1,300.5,400.25,7,X,\r\n", "G,R2,310,410,,X,\r\n", "Z,&,\r\n"};
    station.onLine = [&](Peer& p, size_t i, const std::string&) {
        if (i == 0)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* stop = dynamic_cast<R232CCanDlg*>(w); stop && stop->isVisible())
                    stop->grab().save(VTestShotPath("ZListEndToEnd_stop"));
        if (i < script.size()) QTimer::singleShot(0, [&p, &script, i] { p.Write(script[i]); });
    };
    const int rows = e.GetNum();
    ChooseThenAccept("光波から座標リスト");
    Press(ZLISTDLG_BTN_TS);
    EXPECT_EQ(boxes.back().text, CString("受信終了しました。"));
    ASSERT_EQ(e.GetNum(), rows + 2);
    EXPECT_EQ(grid->GetCnt(), e.GetNum());
    EXPECT_EQ(e.Rec(rows)->name, CString("R1"));
    EXPECT_EQ(e.Rec(rows)->h, 7.0);
    EXPECT_EQ(e.Rec(rows + 1)->flags, VCZWORK_REC_PT);
    // While it ran, the status line told how to stop; afterwards the command's own text is back.
    EXPECT_TRUE(dlg.isEnabled());

    // The reports for a person to look at, read back as others read them.
    QString base = VTestShotPath("ZListEndToEnd");
    base.chop(4);
    ASSERT_EQ(e.OutputCSV(Cp(base + ".csv"), 0), 1);
    EXPECT_NE(ReadAll(base + ".csv").find("R1"), std::string::npos);
    ASSERT_EQ(e.OutputHtml(Cp(base + ".html"), CString(), 0), 1);
    VSurvCompHtmlReaders readers;
    ASSERT_TRUE(readers.Found()) << VSurvCompHtmlReaders::Missing();
    const auto html = readers.Read(base + ".html", ReadAll(base + ".html"));
    EXPECT_EQ(html.lintExit, 0) << html.lintErrors;
    {
        VCmdCalcPrintListJkn jkn = *Man().GetCalcPrintListJkn();
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn), 1);
        const QString pdf = base + ".pdf";
        EXPECT_EQ(VSurvCompPagesToPdf(Man().GetDraw(-1), pages, pdf, QPageSize::A4, QPageLayout::Landscape, 210), 1);
        pages.Clear(1);
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const std::string out = text.readAllStandardOutput().toStdString();
        EXPECT_NE(out.find("R1"), std::string::npos) << out;
        EXPECT_NE(out.find("300.500"), std::string::npos) << out;
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ZListEndToEnd")));

    // 確定: one calculation of the list's type in the calc-work list.
    Press(VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetRec(0)->GetTypeNo(0), 257);
}

// Closing the program while points come in: the exchange ends first and lets the port go; the
// close then runs as ever (its question about the running command, the command quit) and frees
// the list only once nothing uses it.
TEST_F(ZListEndToEnd, CloseDuringReceive)
{
    QAction* item = MenuAction(frame, VCMD_CALC_ZLIST);
    ASSERT_NE(item, nullptr);
    item->trigger();
    Flush(view);
    ASSERT_NE(List(), nullptr);
    Peer station;
    ASSERT_TRUE(station.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, station.path.c_str()));
    bool closedDuring = false;
    station.onLine = [&](Peer& p, size_t i, const std::string&) {
        if (i == 0) QTimer::singleShot(0, [&p] { p.Write("G,R1,1,2,3,X,\r\n"); });
        if (i == 1)
            QTimer::singleShot(0, [&] {
                frame->close();
                closedDuring = !frame->isVisible();
            });
    };
    answer = IDYES;
    ChooseThenAccept("光波から座標リスト");
    Press(ZLISTDLG_BTN_TS);
    EXPECT_FALSE(closedDuring);
    EXPECT_TRUE(PortFree(station.path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 10000));
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    bool asked = false;
    for (const auto& b : boxes) {
        EXPECT_NE(b.text, CString("強制終了しました。"));
        asked = asked || b.text == CString("コマンド起動中です。終了してよろしいですか。");
    }
    EXPECT_TRUE(asked);
}
