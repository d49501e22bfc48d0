#include "TriCalcDlg.h"

#include "TriCalcSolve.h"
#include "VDialogTemplate.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window as the holder shows it, with the message boxes it raises collected.
struct Window {
    std::unique_ptr<TriCalcDlg> dlg = std::make_unique<TriCalcDlg>(nullptr);
    std::vector<std::string> boxes;
    VMessageBoxHandler old;

    Window()
    {
        old = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(std::string(r.caption.GetString()) + "|" + r.text.GetString());
            return IDOK;
        });
        dlg->isDeg = 1;
        dlg->Create();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
    }
    ~Window()
    {
        dlg->DestroyWindow();
        VSetMessageBoxHandler(old);
    }
    QLineEdit* Edit(int id) { return VGetDlgItemAs<QLineEdit>(dlg.get(), id); }
    // Types text key by key over what the field held and presses Enter there.
    void Enter(int id, const char* text)
    {
        QLineEdit* e = Edit(id);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QString::fromUtf8(text));
        QTest::keyClick(e, Qt::Key_Return);
    }
    CString Text(int id) { return VGetDlgItemText(dlg.get(), id); }
};

enum { a = 24001, A = 24002, ha = 24003, b = 24004, B = 24005, hb = 24006, c = 24007, C = 24008, hc = 24009 };

} // namespace

TEST(TriCalcDlgTest, TwoSidesAndAnAngleShowBothTriangles)
{
    Window w;
    w.Enter(a, "5");
    w.Enter(b, "8");
    EXPECT_STREQ(w.Text(c), ""); // two sides compute nothing
    w.Enter(A, "30");
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_STREQ(w.Text(c), "9.9282");
    EXPECT_STREQ(w.Text(B), "53.1301");
    EXPECT_STREQ(w.Text(hc), "4.0000");
    EXPECT_STREQ(w.Text(24016), "3.9282");   // c2
    EXPECT_STREQ(w.Text(24014), "126.8699"); // B2
    EXPECT_STREQ(w.Text(24010), "");         // a2 is given, not shown again
    EXPECT_STREQ(w.Text(24019), "19.8564");
    // Only the given fields stay editable.
    EXPECT_FALSE(w.Edit(a)->isReadOnly());
    EXPECT_TRUE(w.Edit(c)->isReadOnly());
    EXPECT_TRUE(w.Edit(hb)->isReadOnly());
    EXPECT_TRUE(w.dlg->grab().save(VTestShotPath("TriCalcDlg")));

    // Switching to DMS shows the same angles as ddd.mmss.
    VGetDlgItemAs<QRadioButton>(w.dlg.get(), 4104)->click();
    EXPECT_EQ(w.dlg->isDeg, 0);
    EXPECT_STREQ(w.Text(A), "30.0000");
    // Enter on a locked field only moves the focus.
    w.Edit(c)->setFocus();
    QTest::keyClick(w.Edit(c), Qt::Key_Return);
    EXPECT_STREQ(w.Text(c), "9.9282");

    // Clearing a given field solves again with the rest: two sides, nothing.
    w.Enter(A, "");
    EXPECT_EQ(w.dlg->given, TRI_A_SIDE | TRI_B_SIDE);
    EXPECT_STREQ(w.Text(c), "");
    EXPECT_FALSE(w.Edit(c)->isReadOnly());
}

TEST(TriCalcDlgTest, ImpossibleValuesShowTheMessageAndNoTriangle)
{
    Window w;
    w.Enter(A, "100");
    w.Enter(B, "90");
    ASSERT_EQ(w.boxes.size(), 1u);
    const std::string expected = std::string("三角計算ERROR") + "|" + "計算できません。値を確認して下さい。";
    EXPECT_EQ(w.boxes[0], expected);
    EXPECT_STREQ(w.Text(A), "100.0000");
    EXPECT_STREQ(w.Text(B), "90.0000");
    EXPECT_STREQ(w.Text(C), "");

    // An obtuse angle opposite the shorter side: the arcsine would give another triangle.
    QTest::mouseClick(VGetDlgItem(w.dlg.get(), 4103), Qt::LeftButton);
    EXPECT_EQ(w.dlg->given, 0);
    w.Enter(a, "5");
    w.Enter(b, "8");
    w.Enter(A, "120");
    EXPECT_EQ(w.boxes.size(), 2u);
    EXPECT_STREQ(w.Text(c), "");
    EXPECT_STREQ(w.Text(24019), "");
}

TEST(TriCalcDlgTest, SideAndHeightGiveTheAreaOnly)
{
    Window w;
    w.Enter(a, "6");
    w.Enter(ha, "4");
    EXPECT_STREQ(w.Text(24019), "12.0000");
    EXPECT_STREQ(w.Text(b), "");
    EXPECT_FALSE(w.Edit(b)->isReadOnly());
}

// Typed values are read as typed, angles in the unit the window shows them in; the triangle of
// three sides checked by the law of cosines.
TEST(TriCalcDlgTest, TypedValuesAreReadAsTyped)
{
    Window w;
    w.Enter(a, "3.7");
    w.Enter(b, " 4.1");
    w.Enter(c, "5.3");
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(w.dlg->a, 3.7);
    EXPECT_EQ(w.dlg->b, 4.1);
    EXPECT_EQ(w.dlg->c, 5.3);
    EXPECT_NEAR(w.dlg->A, std::acos((4.1 * 4.1 + 5.3 * 5.3 - 3.7 * 3.7) / (2 * 4.1 * 5.3)), 1e-12);

    // As packed degrees, minutes and seconds: 45°30'.
    QTest::mouseClick(VGetDlgItem(w.dlg.get(), 4103), Qt::LeftButton);
    VGetDlgItemAs<QRadioButton>(w.dlg.get(), 4104)->click();
    w.Enter(b, "7");
    w.Enter(A, "45.3");
    w.Enter(c, "9");
    EXPECT_NEAR(w.dlg->A, VDegToRad(45.5), 1e-12);
    EXPECT_NEAR(w.dlg->a, std::sqrt(49 + 81 - 2 * 7 * 9 * std::cos(VDegToRad(45.5))), 1e-9);
    EXPECT_STREQ(w.Text(A), "45.3000");
}

// A text that is no number is refused with a message: the value and what was solved stay, the text
// stays in its field to be corrected, and the corrected text is taken.
TEST(TriCalcDlgTest, TextThatIsNoNumberIsRefused)
{
    Window w;
    w.Enter(a, "3");
    for (const char* bad : {"4..1", "4a", "1e3", "-"}) {
        w.boxes.clear();
        w.Enter(b, bad);
        const CString typed(bad);
        ASSERT_EQ(w.boxes.size(), 1u) << bad;
        EXPECT_EQ(w.boxes[0], std::string("入力エラー|「") + typed.GetString() +
                                  "」は数値として正しくないため、入力できません。元の値のままです。");
        EXPECT_EQ(w.dlg->given, TRI_A_SIDE) << bad;
        EXPECT_EQ(w.dlg->b, 0.0) << bad;
        EXPECT_EQ(w.Text(b), typed);
        EXPECT_EQ(VGetDlgCtrlID(w.dlg->focusWidget()), b) << bad;
    }
    w.boxes.clear();
    w.Enter(b, "4");
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(w.dlg->b, 4.0);
}
