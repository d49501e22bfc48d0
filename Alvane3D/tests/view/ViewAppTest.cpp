// The viewer as the main program starts it: the handed-over file shown and, when it is one of the
// main program's own temporary files, deleted; the window placement kept between runs.

#include "CAlvane3DApp.h"
#include "CAlvane3DView.h"
#include "CMainFrame.h"
#include "V3DTestFiles.h"
#include "VCmdIds.h"
#include "VSys3DHandOver.h"
#include "VSysPath.h"
#include "ViewTestUtil.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const char* const kData = "GS,route\r\nPT,BP,100.000,200.000,10.000,255,0,0,5\r\n"
                          "LL,100.000,200.000,10.000,150.000,260.000,12.000,0,255,0,10\r\nGE\r\n";

QStringList Args(std::initializer_list<CString> params)
{
    QStringList args{QStringLiteral("Alvane3D")};
    for (const CString& p : params) args << VToQString(p);
    return args;
}

struct AppFixture : ::testing::Test {
    v3dtest::Folder local;
    void SetUp() override { VSysSetLocalPath(VFromQString(local.Dir()), 1); }
    void TearDown() override { VSysSetLocalPath("", 1); }
};

} // namespace

TEST_F(AppFixture, HandedOverTemporaryFileIsShownAndDeleted)
{
    const CString tmp = VSys3DTempName(1);
    local.Write("alvane3d.001", kData);
    CAlvane3DApp app;
    ASSERT_TRUE(app.InitInstance(Args({kVSys3DMarker, tmp})));
    CAlvane3DView* view = app.GetMainFrame()->GetView();
    ASSERT_EQ(view->Scene().m_Root.GetCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(VToQString(tmp)));
    EXPECT_EQ(app.GetMainFrame()->windowTitle(), QStringLiteral("AlvaneCAD - Alvane3D"));
    // Fitted and reset: the first point is north of the centre, the view at the start zoom.
    EXPECT_DOUBLE_EQ(view->Scene().m_Centre[0], 125);
    EXPECT_EQ(view->Nav().m_Zoom, 10);
    // Fitted to the view's own size, not the desktop's: at the start zoom the 50 m north extent
    // fills 80 per cent of the view's height.
    ASSERT_GT(view->height(), 0);
    EXPECT_LT(view->height(), 1000);
    EXPECT_NEAR(view->Scene().m_Scale * 50 * view->Nav().m_Zoom, view->height() * 0.8, 1e-6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainFrame(), v3dview::kShowWait));
    v3dview::Keep(app.GetMainFrame()->grab().toImage(), "alvane3d_frame.png");
}

// The first view of a handed-over traverse shows every point it holds: stations of a loop at site
// coordinates, far wider east-west than north-south, with heights, each drawn in its colour at its
// pixel inside the view as the viewer first opens.
TEST_F(AppFixture, FirstViewShowsEveryPointHandedOver)
{
    struct Station {
        double x, y, z;
    } const stations[] = {{-35120, 12000, 41}, {-35150, 12600, 58}, {-35060, 12900, 12}, {-35010, 12150, 30}};
    std::string data = "GS,loop\r\n";
    for (const Station& s : stations) {
        char line[128];
        std::snprintf(line, sizeof line, "PT,K,%.3f,%.3f,%.3f,255,0,0,9\r\n", s.x, s.y, s.z);
        data += line;
    }
    data += "GE\r\n";
    local.Write("alvane3d.001", data);
    CAlvane3DApp app;
    ASSERT_TRUE(app.InitInstance(Args({kVSys3DMarker, VSys3DTempName(1)})));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainFrame(), v3dview::kShowWait));
    CAlvane3DView* view = app.GetMainFrame()->GetView();
    const QImage img = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    v3dview::Keep(img, "alvane3d_first_view.png");
    for (const Station& s : stations) {
        const QPoint p = v3dview::Project(*view, s.x, s.y, s.z);
        EXPECT_TRUE(img.rect().contains(p)) << s.x << "," << s.y << " at " << p.x() << "," << p.y();
        EXPECT_TRUE(v3dview::HasColour(img, p, 0xFF0000, 2)) << s.x << "," << s.y;
    }
}

// After the marker, a file that is not the main program's temporary file is shown and kept; so
// is any file given without the marker.
TEST_F(AppFixture, OtherFilesAreNeverDeleted)
{
    v3dtest::Folder elsewhere;
    struct Case {
        CString path;
        bool marker;
    } cases[] = {
        {elsewhere.Write("alvane3d.001", kData), true},
        {local.Write("route.3dd", kData), true},
        {local.Write("alvane3d.002", kData), false},
    };
    for (const Case& c : cases) {
        CAlvane3DApp app;
        ASSERT_TRUE(app.InitInstance(c.marker ? Args({kVSys3DMarker, c.path}) : Args({c.path})));
        EXPECT_EQ(app.GetMainFrame()->GetView()->Scene().m_Root.GetCount(), 1) << c.path.str();
        EXPECT_TRUE(QFileInfo::exists(VToQString(c.path))) << c.path.str();
    }
    // The marker alone, or nothing: an empty view, nothing deleted.
    for (const QStringList& args : {Args({kVSys3DMarker}), Args({})}) {
        CAlvane3DApp app;
        ASSERT_TRUE(app.InitInstance(args));
        EXPECT_EQ(app.GetMainFrame()->GetView()->Scene().m_Root.GetCount(), 0);
        EXPECT_EQ(app.GetMainFrame()->windowTitle(), QStringLiteral("AlvaneCAD - Alvane3D"));
    }
    // A temporary name that does not exist is no error.
    CAlvane3DApp app;
    EXPECT_TRUE(app.InitInstance(Args({kVSys3DMarker, VSys3DTempName(9)})));
}

// A window closed in the normal state comes back at its rectangle; closed maximised, maximised.
TEST_F(AppFixture, PlacementIsRestoredOnTheNextStart)
{
    {
        CAlvane3DApp app;
        ASSERT_TRUE(app.InitInstance(Args({})));
        app.GetMainFrame()->setGeometry(60, 70, 700, 500);
        // The move and resize reach the frame before it closes.
        QCoreApplication::processEvents();
        app.GetMainFrame()->close();
    }
    {
        CAlvane3DApp app;
        ASSERT_TRUE(app.InitInstance(Args({})));
        EXPECT_EQ(app.GetMainFrame()->geometry(), QRect(60, 70, 700, 500));
        EXPECT_FALSE(app.GetMainFrame()->isMaximized());
        app.GetMainFrame()->showMaximized();
        app.GetMainFrame()->close();
    }
    CAlvane3DApp app;
    ASSERT_TRUE(app.InitInstance(Args({})));
    EXPECT_TRUE(app.GetMainFrame()->windowState() & Qt::WindowMaximized);
}

TEST_F(AppFixture, MenuHasTheCommandsAndTheirState)
{
    CAlvane3DApp app;
    ASSERT_TRUE(app.InitInstance(Args({})));
    CMainFrame* frame = app.GetMainFrame();
    struct Case {
        UINT id;
        const char* text;
        bool enabled;
    } cases[] = {
        {VCMD_FILE_OPEN, "開く...\tCtrl+O(&O)", true},     {VCMD_3D_ADD_READ, "追加読み込み", true},
        {VCMD_3D_SAVE_POINTS, "保存\tCtrl+S(&S)", true},   {VCMD_EDIT_COPY, "コピー\tCtrl+C(&C)", false},
        {VCMD_HELP_FINDER, "Alvane3Dのヘルプ(&H)", false}, {VCMD_APP_ABOUT, "バージョン情報(&A)...", true},
    };
    for (const Case& c : cases) {
        QAction* a = frame->FindAction(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->text(), VToQString(c.text));
        EXPECT_EQ(a->isEnabled(), c.enabled);
    }
    EXPECT_EQ(frame->FindAction(VCMD_FILE_OPEN)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_FALSE(frame->statusBar()->isHidden());
    frame->OnCommand(VCMD_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_FALSE(frame->FindAction(VCMD_VIEW_STATUS_BAR)->isChecked());
    EXPECT_EQ(frame->statusBar()->currentMessage(), VToQString("レディ"));
    // The status bar says how to turn the view, beside the ready message.
    auto* hint = frame->statusBar()->findChild<QLabel*>(QStringLiteral("viewMouseHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), VToQString("Shift+左ドラッグ: 回転　左ドラッグ: 移動　ホイール: 拡大・縮小"));

    // The About box names the program in its caption.
    QString caption;
    QTimer::singleShot(0, [&caption] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            caption = w->windowTitle();
            v3dview::Keep(w->grab().toImage(), "alvane3d_about.png");
            w->close();
        }
    });
    frame->OnCommand(VCMD_APP_ABOUT);
    EXPECT_EQ(caption, VToQString("バージョン情報　ALVANE3D(x64)"));
}
