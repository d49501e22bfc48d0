#include "VDialogTemplate.h"
#include "VTextCodec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const VDlgItem kItems[] = {
    {100, VDlgKind::GroupBox, 4, 4, 100, 60, "測点", 0},
    {101, VDlgKind::RadioButton, 10, 14, 80, 10, "一", VDS_GROUP | VDS_TABSTOP},
    {102, VDlgKind::RadioButton, 10, 26, 80, 10, "二", 0},
    {103, VDlgKind::RadioButton, 10, 38, 80, 10, "三", VDS_GROUP | VDS_TABSTOP},
    {104, VDlgKind::RadioButton, 10, 50, 80, 10, "四", 0},
    {110, VDlgKind::Edit, 110, 4, 60, 12, "12", VDS_BORDER | VDS_NUMBER | VDS_TABSTOP},
    {111, VDlgKind::Edit, 110, 20, 60, 30, "複数行", VDS_MULTILINE | VDS_READONLY | VDS_TABSTOP},
    {112, VDlgKind::CheckBox, 110, 54, 60, 10, "確認", VDS_TABSTOP | VDS_DISABLED},
    {113, VDlgKind::ComboBox, 110, 68, 60, 60, nullptr, VDS_TABSTOP},
    {114, VDlgKind::ListView, 4, 68, 100, 40, nullptr, VDS_REPORT | VDS_TABSTOP},
    {115, VDlgKind::ListBox, 4, 110, 100, 20, nullptr, VDS_SORT},
    {116, VDlgKind::Custom, 110, 90, 20, 10, nullptr, 0},
    {117, VDlgKind::Static, 110, 104, 60, 8, "見えない", VDS_HIDDEN},
    {1, VDlgKind::Button, 180, 4, 50, 14, "OK", VDS_TABSTOP},
    {2, VDlgKind::Button, 180, 22, 50, 14, "キャンセル", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 180, 40, 50, 8, "注記", 0},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(240, 140, "試験", "MS UI Gothic", 9, 0, kItems);

class VDialogTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VBuildDialog(&dlg, kTemplate, [](const VDlgItem& item, QWidget* parent) -> QWidget* {
            return item.id == 116 ? new QLabel("custom", parent) : nullptr;
        });
    }
    QDialog dlg;
};

TEST_F(VDialogTemplateTest, PlacesControlsInDialogUnitsOfTheFont)
{
    const QSize u = VDialogBaseUnits(dlg.font());
    ASSERT_GT(u.width(), 0);
    ASSERT_GT(u.height(), 0);
    EXPECT_EQ(dlg.size(), QSize((240 * u.width() + 2) / 4, (140 * u.height() + 4) / 8));
    const QWidget* ok = VGetDlgItem(&dlg, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), VMapDialogRect(&dlg, 180, 4, 50, 14));
    EXPECT_EQ(ok->x(), qRound(180 * u.width() / 4.0));
    EXPECT_EQ(ok->height(), qRound(14 * u.height() / 8.0));
    EXPECT_EQ(dlg.windowTitle(), VToQString("試験"));
    EXPECT_EQ(VGetDlgCtrlID(ok), 1);
    EXPECT_EQ(VGetDlgItem(&dlg, 999), nullptr);
}

TEST_F(VDialogTemplateTest, MakesEachKindWithItsStyle)
{
    EXPECT_NE(VGetDlgItemAs<QGroupBox>(&dlg, 100), nullptr);
    auto* number = VGetDlgItemAs<QLineEdit>(&dlg, 110);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(VGetDlgItemText(&dlg, 110), "12");
    QTest::keyClicks(number, "a3");
    EXPECT_EQ(number->text(), "123"); // digits only
    auto* multi = VGetDlgItemAs<QPlainTextEdit>(&dlg, 111);
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(multi->isReadOnly());
    EXPECT_FALSE(VGetDlgItem(&dlg, 112)->isEnabled());
    EXPECT_NE(VGetDlgItemAs<QComboBox>(&dlg, 113), nullptr);
    EXPECT_NE(VGetDlgItemAs<QTreeWidget>(&dlg, 114), nullptr);
    auto* sorted = VGetDlgItemAs<QListWidget>(&dlg, 115);
    ASSERT_NE(sorted, nullptr);
    sorted->addItems({"b", "a"});
    EXPECT_EQ(sorted->item(0)->text(), "a");
    EXPECT_EQ(VGetDlgItemText(&dlg, 116), "custom");
    EXPECT_TRUE(VGetDlgItem(&dlg, 117)->isHidden());
    // The OK button is the default one when the table names none.
    EXPECT_TRUE(VGetDlgItemAs<QPushButton>(&dlg, 1)->isDefault());
    VSetDlgItemText(&dlg, 112, "変更");
    EXPECT_EQ(VGetDlgItemText(&dlg, 112), "変更");
}

TEST_F(VDialogTemplateTest, RadioButtonsAreExclusiveWithinTheirGroup)
{
    auto r = [&](int id) { return VGetDlgItemAs<QRadioButton>(&dlg, id); };
    r(101)->setChecked(true);
    r(103)->setChecked(true);
    EXPECT_TRUE(r(101)->isChecked()); // another group
    r(102)->click();
    EXPECT_FALSE(r(101)->isChecked());
    EXPECT_TRUE(r(103)->isChecked());
    r(104)->click();
    EXPECT_FALSE(r(103)->isChecked());
    EXPECT_TRUE(r(102)->isChecked());
}

TEST_F(VDialogTemplateTest, TabOrderFollowsTheTable)
{
    dlg.show();
    QWidget* w = VGetDlgItem(&dlg, 101);
    std::vector<int> order;
    for (int i = 0; i < 9; ++i) {
        order.push_back(VGetDlgCtrlID(w));
        w = w->nextInFocusChain();
        while (w != &dlg && (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus || VGetDlgCtrlID(w) == VDLG_NOID))
            w = w->nextInFocusChain();
    }
    EXPECT_EQ(order, (std::vector<int>{101, 102, 103, 104, 110, 111, 113, 114, 115}));
    QDir().mkpath("screenshots");
    dlg.grab().save("screenshots/VDialogTemplate.png");
}

} // namespace

// A narrow fixed dialog grows to show its title whole, the one of its table and one given later,
// with its controls kept in its middle; a wide one keeps its size.
TEST(VDialogTemplateCaption, ANarrowDialogGrowsForItsTitle)
{
    const VDlgItem items[] = {{1, VDlgKind::Button, 4, 4, 58, 16, "用紙領域", VDS_TABSTOP}};
    const VDlgTemplate narrow = VMakeDlgTemplate(66, 30, "モード設定", "MS Shell Dlg", 8, 0, items);
    QDialog dlg;
    VBuildDialog(&dlg, narrow);
    const int built = dlg.width();
    QWidget* button = VGetDlgItem(&dlg, 1);
    const int margin = built - button->geometry().right();
    const QString caption = VToQString("カラー点群画像化・モード設定");
    dlg.setWindowTitle(caption);
    dlg.show();
    EXPECT_GE(dlg.width(), VCaptionWidth(caption));
    EXPECT_GT(dlg.width(), built);
    EXPECT_EQ(dlg.minimumWidth(), dlg.maximumWidth()) << "still of fixed size";
    EXPECT_NEAR(button->x(), dlg.width() - button->geometry().right() - 1, 2) << "in the middle";
    EXPECT_GT(button->x(), margin);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    dlg.hide();

    QDialog wide;
    VBuildDialog(&wide, kTemplate);
    const QSize size = wide.size();
    wide.show();
    EXPECT_EQ(wide.size(), size);
}

// A one-line label too narrow for its text in the face at hand takes the free room on its right,
// never more than its text needs and never over the control beside it.
TEST(VDialogTemplateLabels, ClippedLabelsTakeTheFreeRoomBesideThem)
{
    const VDlgItem items[] = {
        {10, VDlgKind::Static, 4, 4, 8, 8, "ファイルの種類：", 0},
        {11, VDlgKind::Edit, 60, 3, 50, 12, nullptr, VDS_BORDER},
        {12, VDlgKind::Static, 4, 20, 8, 8, "ファイル名：", 0},
        {13, VDlgKind::Edit, 14, 19, 50, 12, nullptr, VDS_BORDER},
        {14, VDlgKind::Static, 4, 36, 16, 8, "名", 0},
        {15, VDlgKind::Static, 4, 50, 8, 8, "右端まで届く長い長い長い長い長い長い長い長い長い長い説明", 0},
    };
    const VDlgTemplate t = VMakeDlgTemplate(120, 62, "ラベル", "MS UI Gothic", 9, 0, items);
    QDialog dlg;
    VBuildDialog(&dlg, t);
    const auto* kind = VGetDlgItemAs<QLabel>(&dlg, 10);
    const QWidget* kindEdit = VGetDlgItem(&dlg, 11);
    EXPECT_EQ(kind->width(),
              std::min(kind->fontMetrics().horizontalAdvance(kind->text()) + 1, kindEdit->x() - 2 - kind->x()));
    EXPECT_LT(kind->geometry().right(), kindEdit->x());
    // An edit right beside it leaves the label no more than the gap up to it.
    EXPECT_LT(VGetDlgItem(&dlg, 12)->geometry().right(), VGetDlgItem(&dlg, 13)->x() - 1);
    // A label whose text fits keeps its width; one without a neighbour stops at the dialog's edge.
    EXPECT_EQ(VGetDlgItem(&dlg, 14)->width(), VMapDialogRect(&dlg, 4, 36, 16, 8).width());
    EXPECT_LE(VGetDlgItem(&dlg, 15)->geometry().right(), dlg.width() - 2);
    EXPECT_GT(VGetDlgItem(&dlg, 15)->width(), VMapDialogRect(&dlg, 4, 50, 8, 8).width());
}

// Check boxes and radio buttons too narrow for their text take the free room as labels do: the
// box, the gap and the text whole where there is room, never over the control beside them; one
// whose text stands before its box keeps the table's place.
TEST(VDialogTemplateLabels, ClippedCheckBoxesTakeTheFreeRoomBesideThem)
{
    const VDlgItem items[] = {
        {20, VDlgKind::CheckBox, 4, 4, 20, 10, "追距モード", 0},
        {21, VDlgKind::RadioButton, 4, 18, 12, 10, "右回り", 0},
        {22, VDlgKind::Edit, 40, 17, 40, 12, nullptr, VDS_BORDER},
        {23, VDlgKind::CheckBox, 4, 32, 20, 10, "追距モード", VDS_LEFTTEXT},
        {24, VDlgKind::CheckBox, 4, 46, 100, 10, "短い", 0},
    };
    const VDlgTemplate t = VMakeDlgTemplate(120, 60, "ボタン", "MS Shell Dlg", 8, 0, items);
    QDialog dlg;
    VBuildDialog(&dlg, t);
    const QWidget* whole = VGetDlgItem(&dlg, 20);
    EXPECT_EQ(whole->width(), whole->sizeHint().width());
    const QWidget* radio = VGetDlgItem(&dlg, 21);
    EXPECT_LT(radio->geometry().right(), VGetDlgItem(&dlg, 22)->x());
    EXPECT_GT(radio->width(), VMapDialogRect(&dlg, 4, 18, 12, 10).width());
    EXPECT_EQ(VGetDlgItem(&dlg, 23)->width(), VMapDialogRect(&dlg, 4, 32, 20, 10).width());
    EXPECT_EQ(VGetDlgItem(&dlg, 24)->width(), VMapDialogRect(&dlg, 4, 46, 100, 10).width());
}
