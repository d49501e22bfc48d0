#include "InputDlg.h"

#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VPtBuff.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

TEST(InputDlgTest, TypedLinesBecomePointsAndTheTextIsKept)
{
    CString text = "1,2";
    VPtBuff out;
    const VPt base{100, 200};
    VTestWhenShown<InputDlg>([](InputDlg* d) {
        auto* edit = VGetDlgItemAs<QPlainTextEdit>(d, 16000);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("1,2"));
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        // Enter in the text makes a new line rather than closing the window.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "DX5,DY-5");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(VGetWindowText(d), CString("点入力"));
        EXPECT_TRUE(d->grab().save(VTestShotPath("InputDlg")));
        QTest::mouseClick(VGetDlgItemAs<QPushButton>(d, 1), Qt::LeftButton);
    });
    ASSERT_EQ(VCadOpsGetTextToPos(nullptr, 0, &base, &out, nullptr, &text), 2);
    EXPECT_STREQ(text, "1,2\nDX5,DY-5");
    EXPECT_DOUBLE_EQ(out.Get(1)->x, 6);
    EXPECT_DOUBLE_EQ(out.Get(1)->y, -3);
}

TEST(InputDlgTest, CancelLeavesTextAndPointsAlone)
{
    CString text = "X1";
    VPtBuff out;
    VTestWhenShown<InputDlg>([](InputDlg* d) {
        auto* edit = VGetDlgItemAs<QPlainTextEdit>(d, 16000);
        edit->setPlainText("5,6");
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(VCadOpsGetTextToPos(nullptr, 1, nullptr, &out, nullptr, &text), 0);
    EXPECT_STREQ(text, "X1");
    EXPECT_EQ(out.GetNum(), 0);
}

// A character the file code cannot hold is refused with a message and the window stays for
// correcting; once it is gone the text is taken.
TEST(InputDlgTest, CharactersOutsideTheCodePageAreRefused)
{
    std::vector<CString> boxes;
    VMessageBoxHandler before = VSetMessageBoxHandler([&boxes](const VMessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    CString text;
    VPtBuff out;
    VTestWhenShown<InputDlg>([](InputDlg* d) {
        auto* edit = VGetDlgItemAs<QPlainTextEdit>(d, 16000);
        edit->setPlainText(QString::fromUtf8("1,2\xF0\x9F\x98\x80"));
        auto* ok = VGetDlgItemAs<QPushButton>(d, 1);
        QTest::mouseClick(ok, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(d->isVisible());
        edit->setPlainText("1,2");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(VCadOpsGetTextToPos(nullptr, 0, nullptr, &out, nullptr, &text), 1);
    VSetMessageBoxHandler(before);
    EXPECT_STREQ(text, "1,2");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0], "入力された文字の中に、使用できない文字が含まれています。");
}
