// The two-bar progress window: the stop button asks first, Enter and Escape change nothing, the
// frame is disabled while it is open.

#include "VCmdProgress2Dlg.h"
#include "VMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The button is found by its caption, so the text must match CANCEL exactly; with no match the
// null result ends the test at ASSERT_NE, before the pointer is used.
QPushButton* StopButton(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("CANCEL")) return b;
    return nullptr;
}

} // namespace

TEST(VCmdProgress2Dlg, StopAsksAndOnlyOkStops)
{
    QWidget frame;
    frame.show();
    CWnd parent(&frame);
    VCmdProgress2Dlg dlg;
    dlg.SetMessageText(0, "before");
    dlg.SetProcessPos(1, 5); // nothing open: nothing happens
    ASSERT_EQ(dlg.Begin("点群データ読み込み", 1, &parent), 1);
    QWidget* w = dlg.GetWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(frame.isEnabled());
    dlg.SetMessageText(1, "点読み込み中(10)");
    dlg.SetProcessMax(1, 10);
    dlg.SetProcessPos(1, 4);
    const auto bars = w->findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 2);
    // The bars are told apart by their maximum, not by their order among the children: only the
    // one set to 10 gives its value, and -1 stays if none has it.
    int lowerValue = -1;
    for (QProgressBar* b : bars)
        if (b->maximum() == 10) lowerValue = b->value();
    EXPECT_EQ(lowerValue, 4);

    std::vector<std::string> asked;
    int answer = IDCANCEL;
    // The handler holds answer by reference, so setting it to IDOK later changes the reply without
    // installing another handler.
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        asked.push_back(r.text.str() + "|" + r.caption.str());
        return answer;
    });
    QPushButton* stop = StopButton(w);
    ASSERT_NE(stop, nullptr);
    stop->click();
    EXPECT_EQ(dlg.m_Abort, 0);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dlg.m_Abort, 0);
    answer = IDOK;
    stop->click();
    EXPECT_EQ(dlg.m_Abort, 1);
    EXPECT_FALSE(w->isVisible());
    // One question per click; Escape or Return raising one would make the count larger.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::string("強制終了してよろしいですか|強制終了"));
    // The handler refers to locals of this test, so it must not stay installed after they are
    // gone.
    VSetMessageBoxHandler(old);

    dlg.End();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(dlg.GetWindow(), nullptr);
    EXPECT_EQ(dlg.m_Abort, 1); // never reset
}

// With 0 as the second argument the button is still there but disabled; a null parent is accepted.
TEST(VCmdProgress2Dlg, StopDisabledWhenNotAllowed)
{
    VCmdProgress2Dlg dlg;
    ASSERT_EQ(dlg.Begin("t", 0, nullptr), 1);
    QPushButton* stop = StopButton(dlg.GetWindow());
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(dlg.GetWindow()->windowTitle(), QStringLiteral("t"));
}
