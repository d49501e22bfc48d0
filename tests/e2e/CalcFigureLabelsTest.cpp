// The report figure of a closed traverse typed into the real program as a surveyor types it: five
// stations A to E, oriented on E, their angles in degrees, minutes and seconds and their distances
// to the millimetre. The figure the HTML report shows (drawn with the document's own figure
// conditions) keeps every label clear of every leg and station circle by a gap the eye sees, and
// names each station once.

#include "CalcCommandList.h"
#include "MainFrm.h"
#include "TravCmd.h"
#include "TravDlg.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCalcImageLabels.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

// What the figure draws: station circles, lines and the outline of each text.
struct FigureParts {
    struct Mark {
        VPt c;
        double r;
    };
    struct Text {
        std::string text;
        VPt q[4];
    };
    std::vector<Mark> marks;
    std::vector<std::pair<VPt, VPt>> lines;
    std::vector<Text> texts;
};

void ReadParts(const VGdbRec* rec, FigureParts* d)
{
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* c = t->GetData(i);
        if (c->TypeNo() == VCMDCALCPRINT_PLOT_TYPE) {
            VRect b;
            VCExGetRectP(c, nullptr, nullptr, &b);
            b.Sort();
            d->marks.push_back({VPt{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}, std::max(b.x2 - b.x1, b.y2 - b.y1) / 2});
        } else if (const auto* e = dynamic_cast<const VCElm*>(c)) {
            if (const auto* s = dynamic_cast<const VString*>(e->GetVShape())) {
                FigureParts::Text x;
                x.text = VCp932ToUtf8(s->text);
                if (s->Get4Pt(x.q)) d->texts.push_back(x);
            } else if (const auto* l = dynamic_cast<const VLine*>(e->GetVShape())) {
                d->lines.emplace_back(l->start, l->end);
            }
        } else if (dynamic_cast<const VGdbTbl*>(c)) {
            ReadParts(c, d);
        }
    }
}

class CalcFigureLabels : public ProgramTest {
protected:
    CalcFigureLabels() : ProgramTest(ListedCalcPlugIns()) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        SettleAt(frame, QSize(1366, 768));
        QApplication::setActiveWindow(frame);
        (void)QTest::qWaitForWindowActive(frame, kWindowSystemWait);
        AnswerAskingWindowsNo(m_closer);
    }
    void TearDown() override
    {
        m_closer.stop();
        ProgramTest::TearDown();
    }
    QTimer m_closer;
};

} // namespace

TEST_F(CalcFigureLabels, TypedPentagonsFigureKeepsItsLabelsClear)
{
    ASSERT_TRUE(StartFromMenu(20202));
    auto* cmd = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    VTravKnownList* known = dlg.GetKnownList();
    VTravObsList* obs = dlg.GetObsList();
    // The backsight is the loop's last station, E; the base point A.
    known->setFocus();
    known->SetCurPos(0, 1);
    Cells({"E", "100", "-10"});
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"A", "0", "0", "0"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_ID_CCW))->click();
    obs->setFocus();
    obs->SetCurPos(0, 1);
    Cells({"A", "108.1422", "92.195", "B", "109.2836", "94.340", "C", "107.2336", "92.195", "D", "112.0959", "94.868",
           "E", "102.4328", "100.499"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_CALC))->click();
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_TRUE(boxes.empty());

    std::unique_ptr<VGdbRec> fig(dlg.Elm().CreateImageLayout(400, 300));
    ASSERT_TRUE(fig);
    FigureParts d;
    ReadParts(fig.get(), &d);
    ASSERT_GE(d.marks.size(), 5u); // the backsight's mark lies on E's
    ASSERT_GE(d.lines.size(), 5u);
    for (const FigureParts::Text& t : d.texts) {
        for (const FigureParts::Mark& m : d.marks)
            EXPECT_GE(VCalcQuadDistance(m.c, t.q), m.r + 1.5)
                << t.text << " on the circle at " << m.c.x << "," << m.c.y;
        for (const auto& l : d.lines)
            EXPECT_GE(VCalcQuadDistance(l.first, l.second, t.q), 1.0)
                << t.text << " touched by the line " << l.first.x << "," << l.first.y << " - " << l.second.x << ","
                << l.second.y;
    }
    for (const char* name : {"A", "B", "C", "D", "E"})
        EXPECT_EQ(std::count_if(d.texts.begin(), d.texts.end(),
                                [name](const FigureParts::Text& t) { return t.text == name; }),
                  1)
            << name << " labelled other than once";
    // Each leg's distance is written along it.
    for (const char* distance : {"92.195", "94.340", "94.868", "100.499"})
        EXPECT_TRUE(std::any_of(d.texts.begin(), d.texts.end(), [distance](const FigureParts::Text& t) {
            return t.text == distance;
        })) << distance;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pentagon.png"));
    ASSERT_EQ(dlg.Elm().OutputImage(Cp(path), 0, 0, 0), 1);
    EXPECT_TRUE(QImage(path).save(VTestShotPath("CalcFigureLabels_pentagon")));
    view->CmdQuit(-1);
    Flush(view);
}
