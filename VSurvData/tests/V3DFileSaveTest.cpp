// The 3D viewer's data file: the exact lines of every record, three decimals, CR LF, commas in
// texts that cannot cut a field, and a writer without a file that writes nothing.

#include "V3DFileSave.h"
#include "VTextCodec.h"

#include "VSurvDataTestUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vsurvdatatest;

TEST(V3DFileSave, ExactLines)
{
    QTemporaryDir dir;
    const CString path = VPathFromNative(dir.filePath("a.3d").toStdString());
    V3DFileSave f;
    EXPECT_EQ(f.AddLine(0, 0, 0, 1, 1, 1, 1, 2, 3, 4), 0);
    ASSERT_EQ(f.FileOpen(path), 1);
    EXPECT_EQ(f.GrpStart(""), 1);
    EXPECT_EQ(f.AddPt(" ", 12.6, -0.4, 10.7, 255, 0, 0, 15), 1);
    EXPECT_EQ(f.AddLine(1, 2, 3, 4, 5, 6.0004, 7, 8, 9, 10), 1);
    EXPECT_EQ(f.AddCir(1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4), 1);
    EXPECT_EQ(f.AddArc(-1, -2, -3, 0, 0, 0, 1.25, 2.5, 3.75, 0, 0, 0, 1), 1);
    EXPECT_EQ(f.AddStr("No.1,杭\r\n", 1, 2, 3, 1, 2, 3, 0, 0, 255, 15), 1);
    EXPECT_EQ(f.AddPolyS(1, 0, 10, 20, 30, 2), 1);
    EXPECT_EQ(f.AddPolyP(100.0, 200.0, -0.0004), 1);
    EXPECT_EQ(f.AddPolyE(), 1);
    EXPECT_EQ(f.GrpEnd(), 1);
    EXPECT_EQ(f.Add3D("/d/a.txt,1,0.500000,2.000000,10"), 1);
    EXPECT_EQ(f.FileClose(), 1);
    EXPECT_EQ(f.FileClose(), 1);
    EXPECT_EQ(f.AddPolyE(), 0);
    const std::string want = std::string("GS,\r\n") + "PT, ,12.600,-0.400,10.700,255,0,0,15\r\n" +
                             "LL,1.000,2.000,3.000,4.000,5.000,6.000,7,8,9,10\r\n" +
                             "CC,1.000,2.000,3.000,4.000,5.000,6.000,7.000,8.000,9.000,1,2,3,4\r\n" +
                             "AR,-1.000,-2.000,-3.000,0.000,0.000,0.000,1.250,2.500,3.750,0,0,0,1\r\n" + "SS,No.1" +
                             "，" + "杭  ,1.000,2.000,3.000,1.000,2.000,3.000,0,0,255,15\r\n" +
                             "PS,1,0,10,20,30,2\r\n" + "PP,100.000,200.000,-0.000\r\n" + "PE\r\n" + "GE\r\n" +
                             "PF,/d/a.txt,1,0.500000,2.000000,10\r\n";
    EXPECT_EQ(FileBytes(dir.filePath("a.3d")), want);
}

// A second open closes the first file; a path that cannot be created leaves the writer closed.
TEST(V3DFileSave, ReopenAndFailedOpen)
{
    QTemporaryDir dir;
    V3DFileSave f;
    ASSERT_EQ(f.FileOpen(VPathFromNative(dir.filePath("1.3d").toStdString())), 1);
    f.GrpEnd();
    ASSERT_EQ(f.FileOpen(VPathFromNative(dir.filePath("2.3d").toStdString())), 1);
    f.AddPolyE();
    f.FileClose();
    EXPECT_EQ(FileBytes(dir.filePath("1.3d")), "GE\r\n");
    EXPECT_EQ(FileBytes(dir.filePath("2.3d")), "PE\r\n");
    EXPECT_EQ(f.FileOpen(VPathFromNative(dir.filePath("no/such/3.3d").toStdString())), 0);
    EXPECT_EQ(f.GrpStart("a"), 0);
}
