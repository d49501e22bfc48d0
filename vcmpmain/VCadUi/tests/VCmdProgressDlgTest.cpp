// The progress window: updates keep the interface alive so that "中止" answers, a confirmed stop
// sets m_Abort, the parent's frame is disabled only while the window is open, and an update made
// from a handler during another update does not dispatch again.

#include "VCmdProgressDlg.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QPushButton* StopButton(VCmdProgressDlg& p)
{
    for (QPushButton* b : p.GetWindow()->findChildren<QPushButton*>())
        if (b->text() == VToQString("中止")) return b;
    return nullptr;
}

} // namespace

TEST(VCmdProgressDlg, StopIsConfirmedAndReachesTheOperation)
{
    QMainWindow frame;
    frame.show();
    QWidget* child = new QWidget(&frame);
    CWnd parent(child);
    int answer = IDCANCEL, asked = 0;
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        ++asked;
        EXPECT_EQ(r.text, CString("強制終了してよろしいですか"));
        EXPECT_EQ(r.caption, CString("強制終了"));
        EXPECT_EQ(r.type & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2));
        return answer;
    });
    VCmdProgressDlg p;
    ASSERT_EQ(p.Begin("計算中", 1, &parent), 1);
    EXPECT_FALSE(frame.isEnabled());
    ASSERT_NE(StopButton(p), nullptr);
    EXPECT_TRUE(StopButton(p)->isEnabled());
    p.SetProcessMax(10);
    p.SetMessageText("点を計算しています");
    QDir().mkpath(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots"));
    EXPECT_TRUE(p.GetWindow()->grab().save(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots/VCmdProgressDlg.png")));

    // The click waits in the queue until the next update lets it through; Cancel keeps going.
    QTimer::singleShot(0, StopButton(p), &QPushButton::click);
    p.SetProcessPos(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p.m_Abort, 0);
    EXPECT_TRUE(p.GetWindow()->isVisible());
    answer = IDOK;
    QTimer::singleShot(0, StopButton(p), &QPushButton::click);
    p.SetProcessPos(10); // the last position is always shown, however soon it comes
    EXPECT_EQ(p.m_Abort, 1);
    p.End();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(p.GetWindow(), nullptr);
    p.End(); // twice does nothing
    VSetMessageBoxHandler(old);
}

// Escape in the window asks to stop, as the prompts that name the key promise.
TEST(VCmdProgressDlg, EscapeAsksToStop)
{
    int asked = 0;
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        ++asked;
        EXPECT_EQ(r.caption, CString("強制終了"));
        return IDOK;
    });
    VCmdProgressDlg p;
    ASSERT_EQ(p.Begin("色塗り", 1, nullptr), 1);
    QWidget* w = p.GetWindow();
    QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
    p.SetProcessPos(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p.m_Abort, 1);
    p.End();
    VSetMessageBoxHandler(old);
}

TEST(VCmdProgressDlg, WithoutAbortOrParent)
{
    VCmdProgressDlg p;
    p.End(); // without Begin
    p.SetProcessPos(3);
    ASSERT_EQ(p.Begin("保存", 0, nullptr), 1);
    EXPECT_FALSE(StopButton(p)->isEnabled());
    p.SetProcessPos(1);
    EXPECT_EQ(p.m_Abort, 0);
}

TEST(VCmdProgressDlg, DestroyedWhileOpenEnablesTheFrame)
{
    QMainWindow frame;
    CWnd parent(&frame);
    {
        VCmdProgressDlg p;
        ASSERT_EQ(p.Begin("a", 1, &parent), 1);
        EXPECT_FALSE(frame.isEnabled());
        // A second Begin replaces the window.
        ASSERT_EQ(p.Begin("b", 1, &parent), 1);
        EXPECT_FALSE(frame.isEnabled());
    }
    EXPECT_TRUE(frame.isEnabled());
}

// The frame under the window takes no input but keeps what it shows: disabling it paints nothing
// and leaves its menus' items as they were (the bars showing them are not laid out again), and
// once it is enabled only what was painted meanwhile, in the disabled colours, is painted again.
TEST(VCmdProgressDlg, TheFrameIsPaintedAgainOnlyWhereItWasPaintedDisabled)
{
    struct Counting : QWidget {
        using QWidget::QWidget;
        int paints = 0;
        bool enabledWhenPainted = true, toldEnabled = true;
        void paintEvent(QPaintEvent*) override
        {
            ++paints;
            enabledWhenPainted = isEnabled();
        }
        void changeEvent(QEvent* e) override
        {
            if (e->type() == QEvent::EnabledChange) toldEnabled = isEnabled();
            QWidget::changeEvent(e);
        }
    };
    QWidget frame;
    frame.resize(300, 100);
    auto* left = new Counting(&frame);
    left->setGeometry(0, 0, 100, 100);
    auto* right = new Counting(&frame);
    right->setGeometry(100, 0, 100, 100);
    auto* button = new QPushButton(QStringLiteral("OK"), &frame);
    button->setGeometry(200, 0, 100, 30);
    auto* menu = new QMenu(&frame);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::processEvents();
    const int left0 = left->paints, right0 = right->paints;

    CWnd parent(left);
    VCmdProgressDlg p;
    ASSERT_EQ(p.Begin("読み込み", 1, &parent), 1);
    p.SetProcessPos(1);
    EXPECT_FALSE(frame.isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    EXPECT_EQ(left->paints, left0);
    EXPECT_EQ(right->paints, right0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    // A widget that joins the frame meanwhile is told that it is disabled, so it is told again
    // when the frame is enabled.
    auto* late = new Counting;
    late->setParent(&frame);
    EXPECT_FALSE(late->toldEnabled);

    // A part of the frame that paints itself during the work shows that it is disabled; the frame
    // behind it is painted there, and only there again afterwards.
    frame.update(left->geometry());
    p.SetProcessMax(10);
    EXPECT_EQ(left->paints, left0 + 1);
    EXPECT_FALSE(left->enabledWhenPainted);

    p.End();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(left->paints, left0 + 2);
    EXPECT_TRUE(left->enabledWhenPainted);
    EXPECT_EQ(right->paints, right0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(late->toldEnabled);
}

TEST(VCmdProgressDlg, UpdateFromAHandlerDoesNotDispatchAgain)
{
    VCmdProgressDlg p;
    ASSERT_EQ(p.Begin("a", 1, nullptr), 1);
    int outer = 0, inner = 0;
    // The first handler updates again while the first update dispatches; the second handler must
    // not run inside that nested update, only after it.
    QTimer::singleShot(0, [&] {
        ++outer;
        QTimer::singleShot(0, [&] { inner = outer; });
        p.SetProcessPos(5);
        EXPECT_EQ(inner, 0);
    });
    p.SetProcessPos(1);
    p.End();
    QApplication::processEvents();
    EXPECT_EQ(outer, 1);
}

// A reader that reports every record gets about 25 updates a second, not one per record, and the
// bar ends on the last position.
TEST(VCmdProgressDlg, FrequentPositionsAreShownAboutTwentyFiveTimesASecond)
{
    VCmdProgressDlg p;
    ASSERT_EQ(p.Begin("読込み", 1, nullptr), 1);
    const int max = 200000;
    p.SetProcessMax(max);
    auto* bar = p.GetWindow()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    int shown = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, [&] { ++shown; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= max; ++i) p.SetProcessPos(i);
    // However fast or slow this machine runs the loop, no more than one update per interval.
    EXPECT_LE(shown, clock.elapsed() / VCmdProgressDlg::kUpdateMs + 2);
    EXPECT_EQ(bar->value(), max);
    p.End();
}
