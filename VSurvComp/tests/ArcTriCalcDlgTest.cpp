#include "ArcTriCalcDlg.h"

#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VTestWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Window {
    std::unique_ptr<ArcTriCalcDlg> dlg = std::make_unique<ArcTriCalcDlg>(nullptr);
    Window()
    {
        dlg->Create();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
    }
    ~Window() { dlg->DestroyWindow(); }
    // Types text key by key over what the field held and presses Enter there.
    void Enter(int id, const char* text)
    {
        auto* e = VGetDlgItemAs<QLineEdit>(dlg.get(), id);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, QString::fromUtf8(text));
        QTest::keyClick(e, Qt::Key_Return);
    }
    CString Text(int id) { return VGetDlgItemText(dlg.get(), id); }
};

} // namespace

TEST(ArcTriCalcDlgTest, RadiusThenAngleSolvesTheArc)
{
    Window w;
    w.Enter(ARCTRI_R, "10");
    EXPECT_EQ(w.dlg->state, 1);
    w.Enter(ARCTRI_DEG, "60");
    EXPECT_EQ(w.dlg->state, 0);
    EXPECT_STREQ(w.Text(ARCTRI_R), "10.0000");
    EXPECT_STREQ(w.Text(ARCTRI_G), "10.0000");
    EXPECT_STREQ(w.Text(ARCTRI_K), "10.4720");
    EXPECT_STREQ(w.Text(ARCTRI_H), "8.6603");
    EXPECT_STREQ(w.Text(ARCTRI_A), "5.0000");
    EXPECT_STREQ(w.Text(ARCTRI_B), "5.0000");
    EXPECT_STREQ(w.Text(ARCTRI_L), "1.3397");
    EXPECT_STREQ(w.Text(ARCTRI_DEG), "60.0000");
    EXPECT_STREQ(w.Text(ARCTRI_TH), "60.0000");
    EXPECT_TRUE(w.dlg->grab().save(VTestShotPath("ArcTriCalcDlg")));
}

TEST(ArcTriCalcDlgTest, FirstValueIsRoundedAndTheAngleTypedAsDms)
{
    Window w;
    w.Enter(ARCTRI_R, "10.123456");
    EXPECT_STREQ(w.Text(ARCTRI_R), "10.1235");
    EXPECT_DOUBLE_EQ(w.dlg->v.R, 10.1235);
    EXPECT_STREQ(w.Text(ARCTRI_G), ""); // a new pair empties the fields
    // The same first field again only replaces the value.
    w.Enter(ARCTRI_R, "10");
    EXPECT_EQ(w.dlg->state, 1);
    w.Enter(ARCTRI_TH, "45.3"); // 45°30'
    EXPECT_STREQ(w.Text(ARCTRI_DEG), "45.5000");
    EXPECT_NEAR(w.dlg->v.k, 10 * 45.5 * 3.14159265358979 / 180, 1e-9);

    // An empty field changes nothing.
    w.Enter(ARCTRI_G, "");
    EXPECT_EQ(w.dlg->state, 0);
}

// A pair without an arc says so and leaves no values behind.
TEST(ArcTriCalcDlgTest, AnImpossiblePairIsToldAndEmptiesTheFields)
{
    std::vector<CString> boxes;
    VMessageBoxHandler before = VSetMessageBoxHandler([&boxes](const VMessageBoxRequest& r) {
        boxes.push_back(r.caption + ":" + r.text);
        return IDOK;
    });
    Window w;
    w.Enter(ARCTRI_R, "10");
    w.Enter(ARCTRI_G, "20"); // the diameter
    EXPECT_EQ(w.dlg->state, 0);
    EXPECT_STREQ(w.Text(ARCTRI_R), "");
    EXPECT_STREQ(w.Text(ARCTRI_G), "");
    // A pair with no arc at all: the search's least residual is no answer.
    w.Enter(ARCTRI_K, "10");
    w.Enter(ARCTRI_G, "12");
    EXPECT_STREQ(w.Text(ARCTRI_R), "");
    EXPECT_STREQ(w.Text(ARCTRI_DEG), "");
    // A pair that has its arc shows no box.
    w.Enter(ARCTRI_R, "10");
    w.Enter(ARCTRI_DEG, "60");
    VSetMessageBoxHandler(before);
    EXPECT_EQ(boxes, (std::vector<CString>(2, "円弧三角計算:計算できません。値を確認して下さい。")));
}

// A text that is no number is refused with a message before it changes what was taken, in the
// value fields and in both angle fields; the corrected text is then taken as typed.
TEST(ArcTriCalcDlgTest, TextThatIsNoNumberIsRefused)
{
    std::vector<CString> boxes;
    VMessageBoxHandler before = VSetMessageBoxHandler([&boxes](const VMessageBoxRequest& r) {
        boxes.push_back(r.caption + ":" + r.text);
        return IDOK;
    });
    Window w;
    for (int id : {ARCTRI_R, ARCTRI_TH, ARCTRI_DEG}) {
        boxes.clear();
        w.Enter(id, "12,5");
        ASSERT_EQ(boxes.size(), 1u) << id;
        EXPECT_EQ(boxes[0],
                  CString("入力エラー:「12,5」は数値として正しくないため、入力できません。元の値のままです。"));
        EXPECT_EQ(w.dlg->state, 0) << id;
        EXPECT_STREQ(w.Text(id), "12,5");
    }
    boxes.clear();
    w.Enter(ARCTRI_R, "12.5");
    EXPECT_EQ(w.dlg->v.R, 12.5);
    w.Enter(ARCTRI_TH, "x");
    EXPECT_EQ(w.dlg->state, 1);
    w.Enter(ARCTRI_TH, "72.3"); // 72°30'
    VSetMessageBoxHandler(before);
    EXPECT_EQ(boxes.size(), 1u);
    const double th = 72.5 * 3.14159265358979323846 / 180;
    EXPECT_NEAR(w.dlg->v.th, th, 1e-12);
    EXPECT_NEAR(w.dlg->v.g, 2 * 12.5 * std::sin(th / 2), 1e-9);
    EXPECT_NEAR(w.dlg->v.k, 12.5 * th, 1e-9);
}
