// The viewer's command line and the rule of which handed-over files it may delete.

#include "CMyCommandLineInfo.h"
#include "V3DTestFiles.h"
#include "VSys3DHandOver.h"
#include "VSysPath.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(CMyCommandLineInfo, MarkerSetsTheFlagAndTheLastPathWins)
{
    const std::string m = kVSys3DMarker;
    struct Case {
        std::vector<std::string> args;
        int del;
        const char* path;
    } cases[] = {
        {{}, 0, ""},
        {{m}, 1, ""},
        {{m, "/tmp/a.001"}, 1, "/tmp/a.001"},
        {{"/tmp/a.001", m}, 1, "/tmp/a.001"},
        {{"/tmp/a", "/tmp/b"}, 0, "/tmp/b"},
        {{"-" + m, "-b.txt"}, 1, "b.txt"}, // switches lose their dash
        {{m + "0"}, 0, ""},                // exact comparison
    };
    cases[6].path = cases[6].args[0].c_str();
    for (const Case& c : cases) {
        CMyCommandLineInfo info;
        for (size_t i = 0; i < c.args.size(); ++i) info.ParseParam(c.args[i].c_str(), FALSE, i + 1 == c.args.size());
        EXPECT_EQ(info.m_Delete, c.del);
        EXPECT_EQ(info.m_Path.str(), c.path);
    }
    EXPECT_EQ(std::string(kVSys3DMarker).size(), 8u);
}

// Only a plain file of the main program's own names in the local folder counts as its temporary
// 3D file; anything else handed over after the marker is kept.
TEST(VSys3DHandOver, OnlyTheMainProgramsOwnTemporaryFiles)
{
    v3dtest::Folder local, other;
    VSysSetLocalPath(VFromQString(local.Dir()), 1);
    EXPECT_EQ(VSys3DTempName(3).str(), (local.Dir() + "/alvane3d.003").toStdString());
    EXPECT_TRUE(VSys3DTempName(0).IsEmpty());
    EXPECT_TRUE(VSys3DTempName(1000).IsEmpty());

    const CString own = local.Write("alvane3d.001", "GS,a\r\n");
    EXPECT_EQ(VSysIs3DTempFile(own), 1);
    for (const char* name :
         {"alvane3d.000", "alvane3d.01", "alvane3d.0012", "alvane3d.abc", "ALVANE3D.001", "drawing.vcd"})
        EXPECT_EQ(VSysIs3DTempFile(local.Write(name, "x")), 0) << name;
    EXPECT_EQ(VSysIs3DTempFile(other.Write("alvane3d.002", "x")), 0);
    EXPECT_EQ(VSysIs3DTempFile(local.Path("alvane3d.009")), 0); // not there
    QDir(local.Dir()).mkdir(QStringLiteral("alvane3d.004"));
    EXPECT_EQ(VSysIs3DTempFile(local.Path("alvane3d.004")), 0);
    // A link in the local folder to a file elsewhere is not the main program's file.
    const CString target = other.Write("keep.txt", "x");
    QFile::link(VToQString(target), local.Dir() + "/alvane3d.005");
    EXPECT_EQ(VSysIs3DTempFile(local.Path("alvane3d.005")), 0);
    // Reached through another spelling of the same folder it still counts.
    EXPECT_EQ(VSysIs3DTempFile(VFromQString(local.Dir() + "/./alvane3d.001")), 1);
    VSysSetLocalPath("", 1);
    EXPECT_EQ(VSysIs3DTempFile(own), 0);
}
