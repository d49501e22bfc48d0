// The calculation command base, driven headless: its panes, its monitor window and the drawing
// attributes it keeps per calculation.

#include "VCmdCalcEventBase.h"
#include "CDC.h"
#include "CRect.h"
#include "DispDlg.h"
#include "VCElmAttr.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VStringPrm.h"
#include "VSurvCompDocFixture.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TestCalcCmd : public VCmdCalcEventBase {
public:
    TestCalcCmd(VDocMgr* man, const char* name) : VCmdCalcEventBase(man), m_name(name), m_panel(&m_widget) {}
    CString GetCalcName() override { return m_name; }
    int GetCmdPanelType(UINT pane) override { return pane == 341 ? 1 : pane == 343 ? 2 : 0; }
    CWnd* GetCmdPanelAttachUserWnd(UINT pane) override { return pane == 341 ? &m_panel : nullptr; }
    void OnMoniWndPaint(UINT pane, CDC* dc, const CRect& r) override
    {
        ++paints;
        paintedPane = pane;
        CBrush fill(RGB(0, 200, 0));
        CRect inner(r.left + 20, r.top + 20, r.left + 40, r.top + 40);
        dc->FillRect(&inner, &fill);
    }
    void OnMoniWndMouseEvent(UINT pane, UINT message, UINT, const CPoint& p) override
    {
        clicks.push_back({pane, message});
        lastClick = p;
    }

    CWnd* Panel() { return &m_panel; }
    int paints = 0;
    UINT paintedPane = 0;
    std::vector<std::pair<UINT, UINT>> clicks;
    CPoint lastClick;

private:
    CString m_name;
    QWidget m_widget;
    CWnd m_panel;
};

struct CmdDoc : VSurvCompDoc {
    CmdDoc()
    {
        page->curAttr.color = 3;
        page->curFaceType = 2;
        man.ShowPanel(300);
        man.ShowPanel(305);
    }
};

} // namespace

TEST(VCmdCalcEventBase, GivesPanesToTheCommandAndPutsThemBack)
{
    CmdDoc d;
    TestCalcCmd cmd(&d.man, "試験計算P");
    cmd.Begin();
    EXPECT_EQ(d.man.IsShowPanel(300), 0);
    EXPECT_EQ(d.man.IsShowPanel(305), 0);
    EXPECT_EQ(d.man.IsShowPanel(341), 1);
    EXPECT_EQ(d.man.IsLockPanel(341), 0);
    EXPECT_EQ(d.man.GetPanel(341), cmd.Panel());
    EXPECT_EQ(d.man.IsShowPanel(340), 0); // untouched
    ASSERT_TRUE(cmd.OnMoniWndGetDrawWnd(343));
    EXPECT_EQ(cmd.OnMoniWndGetDrawWnd(340), nullptr);
    EXPECT_EQ(cmd.OnMoniWndGetDrawWnd(999), nullptr);
    auto* moni = dynamic_cast<DispDlg*>(d.man.GetPanel(343));
    ASSERT_TRUE(moni);
    EXPECT_EQ(static_cast<CWnd*>(moni->GetStatic()), cmd.OnMoniWndGetDrawWnd(343));

    // The monitor draws its frame and hands the drawing area to the command; red on a black ruler.
    // The pane shows the window; a shown window gets its resize at once.
    moni->show();
    moni->resize(300, 200);
    DispStatic* area = moni->GetStatic();
    const QRect g = area->geometry();
    EXPECT_EQ(g.width(), 300 - 2 * g.x());
    EXPECT_EQ(g.height(), 200 - g.y() - g.x());
    QImage shot(area->size(), QImage::Format_RGB32);
    area->render(&shot);
    EXPECT_EQ(cmd.paints, 1);
    EXPECT_EQ(cmd.paintedPane, 343u);
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(30, 30)), QColor(0, 200, 0));
    QDir().mkpath("screenshots");
    shot.save("screenshots/VCmdCalcEventBase_monitor.png");
    cmd.OnMoniWndInvalidate(343);
    cmd.OnMoniWndInvalidate(340);

    // Clicks in the drawing area reach the command in the area's own coordinates.
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    ASSERT_EQ(cmd.clicks.size(), 2u);
    EXPECT_EQ(cmd.clicks[0], std::make_pair(343u, 513u));
    EXPECT_EQ(cmd.clicks[1], std::make_pair(343u, 516u));
    EXPECT_EQ(cmd.lastClick.x, 7);
    EXPECT_EQ(cmd.lastClick.y, 8);

    cmd.End();
    EXPECT_EQ(d.man.IsLockPanel(341), 1);
    EXPECT_EQ(d.man.GetPanel(341), nullptr);
    EXPECT_EQ(d.man.GetPanel(343), nullptr);
    EXPECT_EQ(d.man.GetPanelText(341), CString());
    EXPECT_EQ(cmd.OnMoniWndGetDrawWnd(343), nullptr);
    EXPECT_EQ(d.man.IsShowPanel(300), 1);
    EXPECT_EQ(d.man.IsShowPanel(305), 1);
    EXPECT_EQ(d.man.IsShowPanel(341), 0);
}

// The first run starts from the defaults; what the user changes while it runs is kept for that
// calculation alone, and ordinary drawing gets its own attributes back.
TEST(VCmdCalcEventBase, KeepsAttributesPerCalculation)
{
    CmdDoc d;
    {
        TestCalcCmd cmd(&d.man, "試験計算A");
        cmd.Begin();
        EXPECT_EQ(d.man.GetFaceType(-1), 0);
        const VCElmAttr* a = d.man.GetEAttr(-1);
        EXPECT_EQ(a->color, 0);
        EXPECT_EQ(a->flags, 0x10);
        EXPECT_EQ(a->arrowScaleS, 1.0);
        const VCElmFace* f = d.man.GetFAttr(-1);
        EXPECT_EQ(f->type, 10);
        EXPECT_EQ(f->style, 1);
        EXPECT_EQ(f->hatch, 1);
        EXPECT_EQ(f->scale, 100);
        EXPECT_EQ(d.man.GetHAttr(-1)->type, 2);
        EXPECT_EQ(d.man.GetSPrm(-1)->height, 10.0);
        d.man.GetEAttr(-1)->color = 5;
        d.man.SetNowFaceType(1);
        cmd.End();
    }
    EXPECT_EQ(d.man.GetEAttr(-1)->color, 3);
    EXPECT_EQ(d.man.GetFaceType(-1), 2);
    {
        TestCalcCmd again(&d.man, "試験計算A");
        again.Begin();
        EXPECT_EQ(d.man.GetEAttr(-1)->color, 5);
        EXPECT_EQ(d.man.GetFaceType(-1), 1);
        again.End();
    }
    {
        TestCalcCmd other(&d.man, "試験計算B");
        other.Begin();
        EXPECT_EQ(d.man.GetEAttr(-1)->color, 0);
        other.End();
    }
    EXPECT_EQ(d.man.GetEAttr(-1)->color, 3);
}

// Content is centred at 80 % of the scale that fits it; content narrower or lower than the least
// extent (a line along one axis, one point, points close together) is fitted as if it were that
// wide or high, not blown up to the window.
TEST(VCmdCalcEventBase, FitsContentIntoTheWindow)
{
    VMatrix m;
    VCmdCalcEventBaseCreatePCMat(VRect(0, 0, 100, 50), VRect(0, 0, 200, 200), &m);
    const VPt c = VPt{50, 25} * m;
    EXPECT_NEAR(c.x, 100, 1e-9);
    EXPECT_NEAR(c.y, 100, 1e-9);
    const VPt corner = VPt{100, 50} * m;
    EXPECT_NEAR(corner.x, 180, 1e-9);
    EXPECT_NEAR(corner.y, 60, 1e-9);

    const double least = kVCmdCalcPreviewLeastExtent;
    struct Row {
        VRect content;
        double scale; // device units a paper unit, y turned down
    } const rows[] = {
        {VRect(5, 5, 5, 50), 160 / 45.0}, // a line up the window: fitted by its length
        {VRect(5, 5, 5, 5), 160 / least}, // one point
        {VRect(5, 5, 6, 6), 160 / least}, // two points a unit apart
        {VRect(0, 0, 2 * least, 1), 80 / least},
    };
    for (const Row& r : rows) {
        VCmdCalcEventBaseCreatePCMat(r.content, VRect(0, 0, 200, 200), &m);
        const VPt mid{(r.content.x1 + r.content.x2) / 2, (r.content.y1 + r.content.y2) / 2};
        const VPt centre = mid * m, up = VPt{mid.x, mid.y + 1} * m;
        EXPECT_NEAR(centre.x, 100, 1e-9);
        EXPECT_NEAR(centre.y, 100, 1e-9);
        EXPECT_NEAR(centre.y - up.y, r.scale, 1e-9) << r.content.x2 << " " << r.content.y2;
    }
}
