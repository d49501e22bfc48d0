// The command task panels: groups of a command list with their stored expanded states, captions
// drawn by the panels' theme, and links that run their command.

#include "VCadTaskPanel.h"
#include "VCadFrameTheme.h"
#include "VCadOpsList.h"
#include "VSysEnv.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }

void Click(VCadTaskPanel& panel, QTreeWidgetItem* item)
{
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, Qt::NoModifier, panel.visualItemRect(item).center());
}

} // namespace

// Captions are 23 pixels high and open or close at a click, and the state is what the next
// panel of the same section starts with; a link runs its command and carries its command's icon.
TEST(VCadTaskPanelTest, GroupsOpenAndCloseAndLinksRunTheirCommand)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("VCADOPS.TXT");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0,Basic,,0,0\r\n20001,Line,VCadTestCmd.so,1,0\r\n20002,Circle,VCadTestCmd.so,2,0\r\n"
               "0,More,,0,0\r\n20003,Text,VCadTestCmd.so,3,0\r\n");
    file.close();
    VCadOpsList list;
    ASSERT_TRUE(list.Read(Cp(path)));
    VSysDelUserReg("ALVANECAD", "", "PANELTEST");

    std::vector<UINT> ran;
    {
        VCadTaskPanel panel(nullptr, 30101, "PANELTEST", false);
        panel.onRun = [&](UINT id) { ran.push_back(id); };
        panel.Fill(list);
        panel.resize(240, 200);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        ASSERT_EQ(panel.GetGroupNum(), 2);
        QTreeWidgetItem* basic = panel.topLevelItem(0);
        EXPECT_TRUE(basic->isExpanded());
        EXPECT_EQ(panel.visualItemRect(basic).height(), VCadSlidersTheme::kCaptionHeight);
        QTreeWidgetItem* circle = panel.FindItem(20002);
        ASSERT_NE(circle, nullptr);
        EXPECT_FALSE(circle->icon(0).isNull());
        Click(panel, circle);
        EXPECT_EQ(ran, (std::vector<UINT>{20002}));
        panel.grab().save(VTestShotPath("AlvaneCAD_taskpanel"));
        // A click on a caption closes the group and runs nothing; the state is kept.
        Click(panel, basic);
        EXPECT_FALSE(basic->isExpanded());
        EXPECT_EQ(ran.size(), 1u);
        panel.SaveExpanded();
    }
    VCadTaskPanel next(nullptr, 30101, "PANELTEST", false);
    next.Fill(list);
    EXPECT_FALSE(next.topLevelItem(0)->isExpanded());
    EXPECT_TRUE(next.topLevelItem(1)->isExpanded());
    DWORD stored = 9;
    EXPECT_TRUE(VSysGetUserReg("ALVANECAD", "PANELTEST", "Expanded1", &stored));
    EXPECT_EQ(stored, 0u);
    VSysDelUserReg("ALVANECAD", "", "PANELTEST");
}
