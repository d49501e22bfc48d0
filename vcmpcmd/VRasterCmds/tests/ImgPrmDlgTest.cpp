// The image parameter dialog on its own: the fixed aspect follows the natural size, unticking it
// frees the height, ticking it again resets the size; the colour modes store their flags.

#include "ImgPrmDlg.h"
#include "VEdit.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

void Type(ImgPrmDlg& dlg, int id, const char* text)
{
    auto* e = dynamic_cast<VEdit*>(dlg.GetDlgItem(id));
    ASSERT_TRUE(e);
    e->setText(text);
    Q_EMIT e->editingFinished();
}

void Toggle(ImgPrmDlg& dlg, int id)
{
    auto* b = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(id));
    ASSERT_TRUE(b);
    b->click();
}

} // namespace

TEST(ImgPrmDlg, FixedAspectAndColourModes)
{
    VImgPrmBlock block;
    block.naturalWidth = block.width = 200;
    block.naturalHeight = block.height = 100;
    ImgPrmDlg dlg(&block, 0, IMGPRMDLG_FULL, nullptr);
    ASSERT_TRUE(dlg.Create());
    Type(dlg, IMGPRMDLG_WIDTH, "50");
    EXPECT_DOUBLE_EQ(50, dlg.Work().width);
    EXPECT_DOUBLE_EQ(25, dlg.Work().height);
    Toggle(dlg, IMGPRMDLG_FIXASPECT);
    EXPECT_EQ(0, dlg.Work().fixAspect);
    Type(dlg, IMGPRMDLG_HEIGHT, "10");
    EXPECT_DOUBLE_EQ(50, dlg.Work().width);
    EXPECT_DOUBLE_EQ(10, dlg.Work().height);
    Toggle(dlg, IMGPRMDLG_FIXASPECT);
    EXPECT_DOUBLE_EQ(200, dlg.Work().width);
    EXPECT_DOUBLE_EQ(100, dlg.Work().height);

    Toggle(dlg, IMGPRMDLG_INVERT);
    EXPECT_EQ(VCIMAGEPRM_MONOINV, dlg.Work().prm.flags & (VCIMAGEPRM_MONOINV | VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB));
    Toggle(dlg, IMGPRMDLG_CHG);
    EXPECT_EQ(VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB,
              dlg.Work().prm.flags & (VCIMAGEPRM_MONOINV | VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB));
    EXPECT_TRUE(dlg.GetDlgItem(IMGPRMDLG_CHGA_FROM)->isEnabled());
    // Nothing reaches the caller's block before OK.
    EXPECT_DOUBLE_EQ(200, block.width);
    EXPECT_EQ(VCIMAGEPRM_FRAME, block.prm.flags);
    dlg.DestroyWindow();

    // The display-only form hides size and rotation.
    ImgPrmDlg display(&block, 0, IMGPRMDLG_DISPLAY, nullptr);
    ASSERT_TRUE(display.Create());
    EXPECT_FALSE(display.GetDlgItem(IMGPRMDLG_WIDTH)->isEnabled());
    EXPECT_TRUE(display.GetDlgItem(IMGPRMDLG_WIDTH)->isHidden());
    display.DestroyWindow();
}
