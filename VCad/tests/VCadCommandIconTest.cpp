// The icons of the commands draw their pictures when first shown, and then give the very pixmaps
// an icon made of the three pictures gives, at every size and mode a widget asks for.

#include "VCadCommandIcon.h"
#include "VCadActions.h"
#include "VCadCommandPicture.h"
#include "VCmdIds.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The icon as the frame made it before its pictures were drawn late: the three pictures at once.
QIcon DrawnAtOnce(UINT id, const CString& caption)
{
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(VCadCommandPicture(id, caption, size)));
    return icon;
}

QImage Painted(const QIcon& icon, const QSize& area, QIcon::Mode mode)
{
    QImage img(area, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    icon.paint(&p, QRect(QPoint(1, 2), area - QSize(2, 3)), Qt::AlignCenter, mode, QIcon::Off);
    p.end();
    return img;
}

} // namespace

// Every action's icon, the group buttons' and a command without a drawing, at the bars' and
// menus' sizes and between them, in each mode: the pixmaps, the sizes and a paint into a larger
// cell are those of the icon drawn at once. Asking for them first draws the pictures.
TEST(VCadCommandIconTest, IconsGiveThePixmapsOfTheirPicturesDrawnAtOnce)
{
    std::vector<std::pair<UINT, CString>> commands;
    int count = 0;
    const VCadAction* actions = VCadActions(&count);
    for (int i = 0; i < count; ++i) commands.emplace_back(actions[i].id, CString("図形"));
    for (UINT g = 0; g < 7; ++g) commands.emplace_back(VCMD_GROUP_OPS_FIRST + g, CString("作図"));
    for (UINT g = 0; g < 5; ++g) commands.emplace_back(VCMD_GROUP_CALC_FIRST + g, CString("計算"));
    commands.emplace_back(59999u, CString("無名のコマンド"));
    ASSERT_GT(commands.size(), 100u);
    const QSize sizes[] = {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {48, 48}, {24, 16}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const auto& [id, caption] : commands) {
        const long before = VCadCommandPicturesMade();
        const QIcon lazy = VCadCommandIcon(id, caption);
        EXPECT_FALSE(lazy.isNull()) << id;
        EXPECT_EQ(VCadCommandPicturesMade(), before) << id;
        const QIcon once = DrawnAtOnce(id, caption);
        EXPECT_EQ(lazy.availableSizes(), once.availableSizes()) << id;
        for (const QSize& s : sizes)
            for (const QIcon::Mode m : modes) {
                EXPECT_EQ(lazy.actualSize(s, m), once.actualSize(s, m)) << id;
                EXPECT_EQ(lazy.pixmap(s, m).toImage(), once.pixmap(s, m).toImage()) << id << " " << s.width();
                EXPECT_EQ(Painted(lazy, s + QSize(6, 4), m), Painted(once, s + QSize(6, 4), m)) << id;
            }
        // A copy of a drawn icon, as a widget keeps one, draws nothing again.
        const long drawn = VCadCommandPicturesMade();
        const QIcon copy = lazy;
        EXPECT_EQ(copy.pixmap(24, 24).toImage(), once.pixmap(24, 24).toImage()) << id;
        EXPECT_EQ(VCadCommandPicturesMade(), drawn) << id;
    }
}

// A bar asks for one size of its buttons' icons: only that picture is drawn, and the others only
// when something asks for them or for the icon's list of sizes.
TEST(VCadCommandIconTest, OnlyThePictureOfTheSizeAskedForIsDrawn)
{
    const QIcon icon = VCadCommandIcon(59998u, CString("一枚だけ"));
    const long before = VCadCommandPicturesMade();
    EXPECT_EQ(QSize(24, 24), icon.pixmap(24, 24).size());
    EXPECT_EQ(QSize(20, 20), icon.pixmap(20, 20).size());
    EXPECT_EQ(VCadCommandPicturesMade(), before + 1);
    EXPECT_EQ(QSize(16, 16), icon.actualSize(QSize(16, 16)));
    EXPECT_EQ(VCadCommandPicturesMade(), before + 2);
    EXPECT_EQ((QList<QSize>{{16, 16}, {24, 24}, {32, 32}}), icon.availableSizes());
    EXPECT_EQ(VCadCommandPicturesMade(), before + 3);
    EXPECT_EQ(QSize(32, 32), icon.pixmap(48, 48).size());
    EXPECT_EQ(VCadCommandPicturesMade(), before + 3);
}
