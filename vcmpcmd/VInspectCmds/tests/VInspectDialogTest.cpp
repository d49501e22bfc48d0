// The calculator window of the checks and the result window, driven as the real widgets.

#include "VInspectStrTextDlg.h"
#include "VInspectTriCalcDlg.h"

#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Calculator {
    std::unique_ptr<VInspect::TriCalcDlg> dlg = std::make_unique<VInspect::TriCalcDlg>(nullptr);
    Calculator()
    {
        dlg->Create();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
    }
    ~Calculator() { dlg->DestroyWindow(); }
    void Enter(int id, const char* text)
    {
        auto* e = VGetDlgItemAs<QLineEdit>(dlg.get(), id);
        ASSERT_NE(e, nullptr) << id;
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    CString Text(int id) { return VGetDlgItemText(dlg.get(), id); }
};

const int kBoxes[8] = {ARCTRI_R, ARCTRI_TH, ARCTRI_G, ARCTRI_K, ARCTRI_H, ARCTRI_A, ARCTRI_B, ARCTRI_L};

} // namespace

// R 10 and θ 90 give g = 10√2, k = 5π, h = 10, a = 0, b = 10 and L = 10 − 5√2; θ stays packed.
TEST(InspectTriCalc, RadiusAndAngleFillTheEightBoxes)
{
    Calculator w;
    EXPECT_EQ(VFromQString(w.dlg->windowTitle()), CString("円弧三角計算"));
    EXPECT_EQ(VGetDlgItem(w.dlg.get(), ARCTRI_DEG), nullptr);
    w.Enter(ARCTRI_R, "10");
    EXPECT_STREQ(w.Text(ARCTRI_R), "10.0000");
    // The same box again keeps one value taken.
    w.Enter(ARCTRI_R, "10");
    EXPECT_EQ(w.dlg->state, 1);
    w.Enter(ARCTRI_TH, "90");
    EXPECT_EQ(w.dlg->state, 0);
    const char* want[8] = {"10.0000", "90.0000", "14.1421", "15.7080", "10.0000", "0.0000", "10.0000", "2.9289"};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(w.Text(kBoxes[i]), want[i]) << kBoxes[i];
    EXPECT_TRUE(w.dlg->grab().save(VTestShotPath("ArcTriangleCalculator")));
}

// "30.153" typed as the first value is 30°15′30″, shown packed with four places.
TEST(InspectTriCalc, AngleIsTypedAsPackedDegrees)
{
    Calculator w;
    w.Enter(ARCTRI_TH, "30.153");
    EXPECT_STREQ(w.Text(ARCTRI_TH), "30.1530");
    EXPECT_NEAR(w.dlg->v.th, (30 + 15 / 60.0 + 30 / 3600.0) * M_PI / 180, 1e-12);
    w.Enter(ARCTRI_K, "10");
    EXPECT_NEAR(w.dlg->v.R, 10 / w.dlg->v.th, 1e-9);
}

// A chord longer than the diameter has no arc: every box is emptied and the user is told.
TEST(InspectTriCalc, ImpossiblePairEmptiesTheBoxes)
{
    std::vector<CString> said;
    VMessageBoxHandler old = VSetMessageBoxHandler([&said](const VMessageBoxRequest& r) {
        said.push_back(r.text);
        return IDOK;
    });
    Calculator w;
    w.Enter(ARCTRI_R, "5");
    w.Enter(ARCTRI_G, "12");
    EXPECT_EQ(w.dlg->state, 0);
    for (int id : kBoxes) EXPECT_TRUE(w.Text(id).IsEmpty()) << id << " " << w.Text(id).GetString();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], CString("計算できません。値を確認して下さい。"));
    VSetMessageBoxHandler(old);
}

// The result window shows the lines read-only and answers 1 for OK, 0 for Esc.
TEST(InspectResultWindow, ShowsTheTextReadOnly)
{
    CString text = "X=1.000,Y=2.000\r\n\r\nD=5.000";
    QString shown;
    bool readOnly = false;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        auto* edit = VGetDlgItemAs<QPlainTextEdit>(dlg, STRTEXTDLG_TEXT);
        ASSERT_NE(edit, nullptr);
        shown = edit->toPlainText();
        readOnly = edit->isReadOnly();
        EXPECT_EQ(VFromQString(dlg->windowTitle()), CString("確認"));
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("CheckResultWindow")));
        VGetDlgItemAs<QPushButton>(dlg, IDOK)->click();
    });
    EXPECT_EQ(ShowStrTextDlg(&text, nullptr, 1, nullptr), 1);
    EXPECT_EQ(shown, QStringLiteral("X=1.000,Y=2.000\n\nD=5.000"));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(text, CString("X=1.000,Y=2.000\r\n\r\nD=5.000"));

    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(ShowStrTextDlg(&text, nullptr, 0, nullptr), 0);
}
