// End to end through the real program, in-process: each of the eight checks started from its
// command id on a drawing of lines and an arc, driven by mouse events (clicks in the view, the
// right-button window's typed point entry), shows its exact result; afterwards the drawing saves
// to the same bytes, undo holds no new job and the drawing is not marked modified.

#include "MainFrm.h"
#include "RBtnDlg.h"
#include "VArc.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadCKPtBL.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadStrMeas.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGdbAttr.h"
#include "VGeom.h"
#include "VString.h"
#include "VStringPrm.h"
#include "VCadTestProgram.h"
#include "VCalcKeiPrm.h"
#include "VCmdIds.h"
#include "VDialogTemplate.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VOpenUrl.h"
#include "VPoly.h"
#include "VRect.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "ArcTriCalc2Th.h"
#include "VInspectStrTextDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

std::vector<QUrl> g_opened;

class InspectEndToEnd : public ProgramTest {
protected:
    InspectEndToEnd() : ProgramTest(QStringLiteral(VINSPECTCMDS_PLUGIN), QStringLiteral("VInspectCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        g_opened.clear();
        m_prevOpen = VSetOpenUrlUi([](const QUrl& u) {
            g_opened.push_back(u);
            return 1;
        });
    }
    void TearDown() override
    {
        VSetOpenUrlUi(m_prevOpen);
        ProgramTest::TearDown();
    }

    VCadOpsEvent* Cmd() const { return dynamic_cast<VCadOpsEvent*>(Running()); }
    VCElm* Add(VShape* s)
    {
        VCElm* e = VCElmClone(s, &Man().GetCadPage(-1)->curAttr);
        e->SetMatNo(-1);
        Grp()->AddData(e);
        return e;
    }
    VPt Centre() { return PaperOf(QPoint(view->viewport()->width() / 2, view->viewport()->height() / 2)); }
    VPt UserOf(VPt paper)
    {
        VMatrixPU(paper, ~view->UPMat());
        return paper;
    }
    // The next result window ("確認"): its text is kept and it is closed with OK.
    // With a name, the frame with the highlighted figure and the window are saved as screenshots.
    QPointer<QTimer> TakeResult(CString* text, const char* shot = nullptr)
    {
        auto* poll = new QTimer(frame);
        QWidget* main = frame;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, text, shot, main] {
            QWidget* dlg = QApplication::activeModalWidget();
            auto* edit = dlg ? VGetDlgItemAs<QPlainTextEdit>(dlg, STRTEXTDLG_TEXT) : nullptr;
            if (!edit || VFromQString(dlg->windowTitle()) != CString("確認")) return;
            poll->stop();
            poll->deleteLater();
            if (shot) {
                QApplication::processEvents();
                main->grab().save(VTestShotPath((std::string(shot) + "_view").c_str()));
                dlg->grab().save(VTestShotPath((std::string(shot) + "_result").c_str()));
            }
            QString t = edit->toPlainText();
            t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            *text = VFromQString(t);
            VGetDlgItemAs<QPushButton>(dlg, IDOK)->click();
        });
        poll->start(0);
        return poll;
    }
    // A point typed in the right-button window's point entry, which reaches the command as a click.
    void Typed(const char* point)
    {
        VCadOpsEvent* cmd = Cmd();
        ASSERT_NE(cmd, nullptr);
        cmd->ShowRButtonWnd(1);
        RBtnDlg* wnd = cmd->GetRButtonWnd();
        ASSERT_NE(wnd, nullptr);
        QPushButton* entry = wnd->GetBtn(6);
        ASSERT_NE(entry, nullptr);
        AnswerPointEntry(point);
        QTest::mouseClick(entry, Qt::LeftButton);
        Flush(view);
    }
    CString XY(double x, double y) { return "X=" + Man().ZRndText(x) + ",Y=" + Man().ZRndText(y) + "\r\n"; }
    CString D(double v) { return Man().DRndText(v); }
    CString A(double v) { return Man().ARndText(v); }
    QByteArray Saved(const char* name)
    {
        const QString path = root.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(Doc()->Write(Cp(path)));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    VOpenUrlUi m_prevOpen = nullptr;
};

} // namespace

TEST_F(InspectEndToEnd, EachCheckShowsItsResultAndLeavesTheDrawingAlone)
{
    // A closed region: three sides of a square and an arc bulging over the fourth.
    const VPt c = Centre();
    VCElm* bottom = Add(new VLine(VPt{c.x - 10, c.y - 10}, VPt{c.x + 10, c.y - 10}));
    Add(new VLine(VPt{c.x + 10, c.y - 10}, VPt{c.x + 10, c.y + 10}));
    Add(new VLine(VPt{c.x - 10, c.y + 10}, VPt{c.x - 10, c.y - 10}));
    Add(new VArc(VPt{c.x + 10, c.y + 10}, VPt{c.x, c.y + 15}, VPt{c.x - 10, c.y + 10}));
    ASSERT_TRUE(VCalcGetKeiPrm(9, &Doc()->keiPrm));
    view->Invalidate();
    // The view takes its pick aperture into the page at the first pointer move, before any check.
    Move(At(c) + QPoint(150, 100));
    const QByteArray before = Saved("before.vcd");
    ASSERT_EQ(Doc()->modified, 0);
    const int jobs = Doc()->undo.GetNum();

    struct PointCheck {
        UINT id;
        std::vector<const char*> points;
        CString want;
    };
    const double s = std::sqrt(2.0);
    const PointCheck checks[] = {
        {VCMD_CHECK_PT2DIST, {"10,20", "13,24"}, XY(10, 20) + XY(13, 24) + "\r\nD=" + D(5) + ",A=" + A(std::atan2(4.0, 3.0)) + "\r\n"},
        // Lines y = x and x + y = 10 meet at (5, 5), outside both segments.
        {VCMD_CHECK_PT4CROSS, {"0,0", "1,1", "10,0", "9,1"}, XY(0, 0) + XY(1, 1) + XY(10, 0) + XY(9, 1) + "\r\n" + XY(5, 5)},
        // Vertex first: from the arm to the north-east the east arm is 45° clockwise.
        {VCMD_CHECK_INANG, {"0,0", "1,1", "0,2"},
         XY(0, 0) + XY(1, 1) + XY(0, 2) + "\r\nA=" + A(M_PI / 4) + "\r\n\r\nD=" + D(s) + "\r\nD=" + D(2) +
             "\r\n\r\n3点目は、右側にあります。\r\n"},
        {VCMD_CHECK_PT3VERT, {"0,0", "10,0", "4,-3"},
         XY(0, 0) + XY(10, 0) + XY(4, -3) + "\r\nD=" + D(3) + ",A=" + A(M_PI / 2) + "\r\n\r\n3点目は、左側にあります。\r\n"},
    };
    for (const PointCheck& check : checks) {
        ASSERT_TRUE(StartFromMenu(static_cast<int>(check.id))) << check.id;
        ASSERT_NE(Cmd(), nullptr) << check.id;
        CString got;
        for (std::size_t i = 0; i < check.points.size(); ++i) {
            if (i + 1 == check.points.size()) TakeResult(&got, check.id == VCMD_CHECK_PT4CROSS ? "CheckCommands_fourPointCrossing" : nullptr);
            Typed(check.points[i]);
            if (i == 0 && check.id == VCMD_CHECK_PT3VERT) {
                // The band follows the cursor from the first point.
                Move(At(c) + QPoint(120, -60));
                EXPECT_TRUE(frame->grab().save(VTestShotPath("CheckCommands_bandWhileResultShows")));
            }
        }
        EXPECT_EQ(got, check.want) << check.id;
        EXPECT_EQ(Cmd()->GetPtNum(), 0) << check.id;
        // A right click with no point ends the check.
        Click(At(c) + QPoint(200, 0), Qt::RightButton);
        EXPECT_EQ(view->GetCmdEventNum(), 0) << check.id;
    }

    // 図形確認: a click on the bottom line reports it.
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_ELM));
    {
        CString got;
        TakeResult(&got, "CheckCommands_elementReport");
        Click(At(VPt{c.x + 3, c.y - 10}));
        const VLine l = *static_cast<const VLine*>(bottom->GetVShape());
        EXPECT_EQ(got, XY(l.start.x, l.start.y) + XY(l.end.x, l.end.y) + "\r\nD=" + D(20) + ",A=" + A(0) + "\r\n");
        Click(At(c), Qt::RightButton);
    }

    // 面積 in point mode: typed vertices, committed with a right click; the shoelace formula.
    VSysSetUserReg("VCAD", "VCadCKMen", "m_IsPtArea", std::vector<char>(4, 0).data(), 4);
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_MEN));
    {
        const double px[] = {0, 40, 35, -5}, py[] = {0, 5, 30, 20};
        double twice = 0;
        for (int i = 0; i < 4; ++i) twice += px[i] * py[(i + 1) % 4] - px[(i + 1) % 4] * py[i];
        Typed("0,0");
        Typed("40,5");
        Typed("35,30");
        Typed("-5,20");
        CString got;
        TakeResult(&got);
        Click(At(c), Qt::RightButton);
        EXPECT_EQ(got, Man().MRndText(std::fabs(twice) / 2) + "㎡");
    }
    // Region mode: a click inside the lines and the arc; the area of the square and the arc's
    // segment by a fine polygon of the arc.
    ASSERT_TRUE(dynamic_cast<VCadOpsEvent*>(Running()));
    Cmd()->ButtonMouseMoveRun(4);
    {
        std::vector<VPt> ring = {{c.x - 10, c.y - 10}, {c.x + 10, c.y - 10}};
        const VPt o{c.x, c.y + 2.5};
        const double r = 12.5, a0 = std::atan2(7.5, 10.0);
        for (int i = 0; i <= 20000; ++i) {
            const double a = a0 + (M_PI - 2 * a0) * i / 20000.0;
            ring.push_back(VPt{o.x + r * std::cos(a), o.y + r * std::sin(a)});
        }
        double twice = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const VPt p = UserOf(ring[i]), q = UserOf(ring[(i + 1) % ring.size()]);
            twice += p.x * q.y - q.x * p.y;
        }
        CString got;
        TakeResult(&got, "CheckCommands_areaOfRegion");
        Click(At(VPt{c.x + 1, c.y + 2}));
        // The fine polygon is a few 1e-7 short of the arc, so the value is compared, not its last digit.
        ASSERT_GE(got.GetLength(), 3);
        EXPECT_EQ(got.Right(2), CString("㎡"));
        EXPECT_NEAR(std::atof(got.GetString()), std::fabs(twice) / 2, 1e-6 * std::fabs(twice));
        Click(At(c), Qt::RightButton);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }

    // GoogleMaps位置確認: the zone's origin, then a second point; two queries, the second text kept.
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_PTBL));
    Typed("0,0");
    Typed("1000,-2000");
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0].toString().toStdString(), "https://www.google.com/maps?q=E139.833333%2CN36.000000");
    double lat = 0, lon = 0;
    ASSERT_TRUE(VCadCKPtToDeg(Doc()->keiPrm, VPt{1000, -2000}, &lat, &lon));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), VToQString(VCadCKPtBLText(lat, lon)));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\r\n\r\n")));
    Click(At(c), Qt::RightButton);

    // 円弧三角計算: the window opens with the command and the command ends with it.
    CString g;
    WhenModal([&g](QWidget* dlg) {
        for (auto [id, text] : {std::pair<int, const char*>{ARCTRI_R, "10"}, {ARCTRI_TH, "90"}}) {
            auto* e = VGetDlgItemAs<QLineEdit>(dlg, id);
            e->setFocus();
            e->setText(text);
            QTest::keyClick(e, Qt::Key_Return);
        }
        g = VGetDlgItemText(dlg, ARCTRI_G);
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_TRICALC));
    Flush(view);
    EXPECT_STREQ(g, "14.1421");
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    EXPECT_EQ(Doc()->undo.GetNum(), jobs);
    EXPECT_EQ(Doc()->modified, 0);
    EXPECT_EQ(Saved("after.vcd"), before);
}

// Esc during the boundary search asks to stop, as the stop button does; the search ends, the
// user is told no region was found, and the command waits for the next click.
TEST_F(InspectEndToEnd, EscEndsTheBoundarySearch)
{
    const VPt c = Centre();
    Add(new VLine(VPt{c.x - 10, c.y - 10}, VPt{c.x + 10, c.y - 10}));
    Add(new VLine(VPt{c.x + 10, c.y - 10}, VPt{c.x + 10, c.y + 10}));
    Add(new VLine(VPt{c.x + 10, c.y + 10}, VPt{c.x - 10, c.y + 10}));
    Add(new VLine(VPt{c.x - 10, c.y + 10}, VPt{c.x - 10, c.y - 10}));
    int region = 1;
    VSysSetUserReg("VCAD", "VCadCKMen", "m_IsPtArea", &region, sizeof region);
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_MEN));
    int escaped = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&escaped, &poll] {
        if (QAbstractButton* stop = VisibleButton("中止")) {
            poll.stop();
            // The key goes to the progress window itself, not to the frame that owns it.
            QTest::keyClick(stop->window(), Qt::Key_Escape);
            ++escaped;
        }
    });
    poll.start(0);
    // Should the search end before the Esc arrives, its result window is closed, so the test fails
    // instead of waiting.
    CString unstopped;
    QPointer<QTimer> guard = TakeResult(&unstopped);
    Click(At(VPt{c.x + 1, c.y + 2}));
    poll.stop();
    EXPECT_EQ(escaped, 1);
    EXPECT_TRUE(unstopped.IsEmpty()) << unstopped.GetString();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("領域を取得することが出来ませんでした。"));
    ASSERT_NE(Running(), nullptr);
    delete guard.data();
    CString got;
    TakeResult(&got);
    Click(At(VPt{c.x + 1, c.y + 2}));
    EXPECT_FALSE(got.IsEmpty());
}


// 図形確認 picks the selected element first, wherever the click falls near it; Shift+click on a
// rectangle reports the side under the cursor as a line, without Shift the rectangle itself.
// 面積 steps back one vertex on Shift+right click, and the mode chosen is the next run's mode,
// each mode naming the other on the right-button drag and itself in the window.
TEST_F(InspectEndToEnd, PickPrioritiesAndAreaSteps)
{
    const VPt c = Centre();
    VCElm* rect = Add(new VRect(VPt{c.x - 20, c.y - 10}, VPt{c.x + 20, c.y + 10}));
    VCElm* line = Add(new VLine(VPt{c.x - 20, c.y - 12}, VPt{c.x + 20, c.y - 12}));
    // An open polyline whose first segment is an arc (chord 20, height 3, so R = 109 / 6): Shift on
    // the arc reports the arc, Shift on the last vertex the last segment, a plain click the polyline.
    const VPt pa{c.x - 60, c.y + 25}, pb{c.x - 40, c.y + 25}, pc{c.x - 40, c.y + 35}, pm{c.x - 50, c.y + 28};
    VPoly poly;
    poly.AddPt(pa);
    poly.AddPt(pb);
    poly.AddPt(pc);
    poly.SetHalf(0, pm);
    Add(new VPoly(poly));
    view->Invalidate();
    Move(At(c) + QPoint(150, 100));
    const QByteArray before = Saved("before.vcd");

    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_ELM));
    CString got;
    TakeResult(&got);
    Click(At(VPt{c.x + 5, c.y + 10}), Qt::LeftButton, Qt::ShiftModifier);
    // The top side, from the corner (x + 20, y + 10) to (x - 20, y + 10) or the reverse.
    EXPECT_NE(got.Find("D=" + D(40) + ",A="), -1) << got.GetString();
    EXPECT_EQ(got.Find("DX="), -1);
    TakeResult(&got);
    Click(At(VPt{c.x + 5, c.y + 10}));
    EXPECT_EQ(got, XY(c.x - 20, c.y - 10) + "DX=" + D(40) + ",DY=" + D(20) + "\r\nA=" + A(0) + "\r\n\r\nL=" + D(120) + "\r\n");
    // With the line selected, a click on the rectangle's bottom side, 2 mm from the line, reports
    // the line.
    Man().GetSelBuff()->Add(line);
    TakeResult(&got);
    Click(At(VPt{c.x, c.y - 10.5}));
    EXPECT_EQ(got, XY(c.x - 20, c.y - 12) + XY(c.x + 20, c.y - 12) + "\r\nD=" + D(40) + ",A=" + A(0) + "\r\n");
    Man().GetSelBuff()->Clear();
    EXPECT_EQ(Running()->GetRButtonMouseMoveCmdID(6), 0u);
    TakeResult(&got);
    Click(At(pm), Qt::LeftButton, Qt::ShiftModifier);
    const CString arcHead = XY(pa.x, pa.y) + XY(pb.x, pb.y) + XY(pm.x, pm.y);
    EXPECT_EQ(got.Left(arcHead.GetLength()), arcHead);
    EXPECT_NE(got.Find("R=" + D(109 / 6.0) + "\r\n"), -1) << got.GetString();
    TakeResult(&got);
    Click(At(pc), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(got, XY(pb.x, pb.y) + XY(pc.x, pc.y) + "\r\nD=" + D(10) + ",A=" + A(M_PI / 2) + "\r\n");
    TakeResult(&got);
    Click(At(pc));
    const CString polyHead = XY(pa.x, pa.y) + XY(pb.x, pb.y) + XY(pc.x, pc.y) + "\r\nL=";
    EXPECT_EQ(got.Left(polyHead.GetLength()), polyHead);
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    (void)rect;

    int pointMode = 0;
    VSysSetUserReg("VCAD", "VCadCKMen", "m_IsPtArea", &pointMode, sizeof pointMode);
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_MEN));
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdTitle(3), CString("領域指定"));
    EXPECT_EQ(Cmd()->GetRButtonWndCmdTitle(3), CString("多角点指定"));
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdID(2), 3u);
    Typed("0,0");
    Typed("10,0");
    Typed("99,99");
    Click(At(c), Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(Cmd()->GetPtNum(), 2);
    EXPECT_EQ(Man().GetMessageText(), CString("[面積] 3点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)"));
    Typed("10,10");
    TakeResult(&got);
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(got, Man().MRndText(50) + "㎡");
    // Switching the mode drops the vertices; the region mode is kept for the next run.
    Typed("5,5");
    Cmd()->ButtonMouseMoveRun(4);
    EXPECT_EQ(Cmd()->GetPtNum(), 0);
    EXPECT_EQ(Man().GetMessageText(), CString("[面積] 領域を指定してください。"));
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_MEN));
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdTitle(3), CString("多角点指定"));
    EXPECT_EQ(Cmd()->GetRButtonWndCmdTitle(3), CString("領域指定"));
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdID(2), 0u);
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdID(6), 201u);
    Click(At(c), Qt::RightButton);

    // A point check steps back on a right click and on 戻る; typed entry asks for what is missing.
    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_PT4CROSS));
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdID(6), 204u);
    Typed("0,0");
    Typed("1,0");
    EXPECT_EQ(Cmd()->GetRButtonMouseMoveCmdID(6), 202u);
    Cmd()->ButtonMouseMoveRun(2);
    EXPECT_EQ(Cmd()->GetPtNum(), 1);
    EXPECT_EQ(Man().GetMessageText(), CString("[４点交点] 線分１の終点を入力してください。"));
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(Cmd()->GetPtNum(), 0);
    EXPECT_EQ(view->GetCmdEventNum(), 1);
    Click(At(c), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    EXPECT_EQ(Doc()->modified, 0);
    EXPECT_EQ(Saved("after.vcd"), before);
}

// A direction-angle dimension lays its text on the line it measures: 図形確認 clicked there
// reports the line, not the text (a kind it has no report for).
TEST_F(InspectEndToEnd, CheckReportsTheLineUnderADimensionText)
{
    const VPt c = Centre();
    const VPt a{c.x - 30, c.y - 15}, b{c.x + 30, c.y + 15};
    VCElm* line = Add(new VLine(a, b));
    VString text;
    text.text = Man().ARndText2(VGGetAngle(a, b), 0);
    if (const VStringPrm* s = Man().GetSPrm(-1)) text.prm = *s;
    if (const VCFont* f = Man().GetAttr(-1)->GetFont(Man().GetEAttr(-1)->font))
        text.SetFont(const_cast<VStrFont*>(&f->font), 0);
    VCadStrMeasPrm prm;
    prm.kind = 3;
    prm.bits = prm.shortBits = VCADSTRMEAS_TEXT;
    const VPt ends[2] = {a, b};
    VCParts* dim = VCadStrCreateMeas(&text, -1, 0, Man().GetEAttr(-1), nullptr, &prm, 2, ends, nullptr);
    ASSERT_NE(dim, nullptr);
    Grp()->AddData(dim);
    view->Invalidate();
    Move(At(c) + QPoint(150, 100));

    ASSERT_TRUE(StartFromMenu(VCMD_CHECK_ELM));
    CString got;
    QPointer<QTimer> poll = TakeResult(&got, "CheckCommands_lineUnderDimension");
    Click(At(VPt{c.x + 2, c.y + 1}));
    const VLine l = *static_cast<const VLine*>(line->GetVShape());
    EXPECT_EQ(got, XY(l.start.x, l.start.y) + XY(l.end.x, l.end.y) + "\r\nD=" + D(VGGetDist(a, b)) + ",A=" +
                       A(VGGetAngle(a, b)) + "\r\n");

    // A click on the text alone, away from the line, is no hit: no window opens.
    VRect box;
    VGdbRec* textRec = dim->TopData();
    ASSERT_NE(textRec, nullptr);
    ASSERT_TRUE(VShapeToVRect(static_cast<VCElm*>(textRec)->GetVShape(), &box));
    const VPt mid{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
    VPt foot;
    VGGetVertST(a, b, mid, &foot);
    const VPt away{mid.x + (mid.x - foot.x) * 0.5, mid.y + (mid.y - foot.y) * 0.5};
    got = "none";
    QPointer<QTimer> none = TakeResult(&got);
    Click(At(away));
    EXPECT_EQ(got, CString("none")) << "a window opened for the text";
    EXPECT_FALSE(none.isNull());
    if (none) {
        none->stop();
        none->deleteLater();
    }
    Click(At(c), Qt::RightButton);
}
