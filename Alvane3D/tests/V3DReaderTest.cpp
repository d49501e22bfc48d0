// The 3D data file the main program hands over: every record kind, the reader's states, and the
// writer's own line forms read back.

#include "V3DProgress.h"
#include "V3DScene.h"
#include "V3DTestFiles.h"
#include "XYZColData.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

using v3dtest::CrLf;

namespace {

const V3DGrp* Group(const V3DScene& s, int i) { return dynamic_cast<const V3DGrp*>(s.m_Root.GetElm(i)); }

template <class T> const T* Elm(const V3DScene& s, int g, int i)
{
    const V3DGrp* grp = Group(s, g);
    return grp ? dynamic_cast<const T*>(grp->GetElm(i)) : nullptr;
}

int ReadText(V3DScene& scene, v3dtest::Folder& dir, const std::string& bytes)
{
    return scene.Read3DFile(dir.Write("data.3dd", bytes), nullptr);
}

std::string Fixture(const char* name, const QString& dataDir)
{
    QFile f(QStringLiteral(ALVANE_TEST_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = f.readAll();
    bytes.replace("@DATA@", QFile::encodeName(dataDir));
    return bytes.toStdString();
}

} // namespace

// Point lines as the main program writes them: blanks stay in names, a single blank is no
// name, and an empty field vanishes (so the next one becomes the name).
TEST(V3DReader, PointLines)
{
    struct Case {
        const char* line;
        const char* name;
        float x, y, z;
        int r, g, b, size;
    } cases[] = {
        {"PT,A 1,10,20,3,255,0,0,5", "A 1", 10, 20, 3, 255, 0, 0, 5},
        {"PT, ,1,2,3,0,0,0,3", "", 1, 2, 3, 0, 0, 0, 3},
        {"PT,,1,2,3,0,0,0,3", "1", 2, 3, 0, 0, 0, 3, 0},
        {"PT", "", 0, 0, 0, 0, 0, 0, 0},
        {"PT,P,-12.345,67890.125,  5.5,256,257,-1,15", "P", -12.345f, 67890.125f, 5.5f, 0, 1, 255, 15},
        {"PT,Q,1.5x,abc,2", "Q", 1.5f, 0, 2, 0, 0, 0, 0},
        {"PT,H,1e300,-1e39,inf", "H", 0, 0, 0, 0, 0, 0, 0}, // beyond a float: 0
    };
    v3dtest::Folder dir;
    for (const Case& c : cases) {
        V3DScene scene;
        ASSERT_EQ(ReadText(scene, dir, CrLf({"GS,g", c.line, "GE"})), 1) << c.line;
        const V3DPoint* p = Elm<V3DPoint>(scene, 0, 0);
        ASSERT_NE(p, nullptr) << c.line;
        EXPECT_EQ(p->m_Name.str(), c.name) << c.line;
        EXPECT_FLOAT_EQ(p->m_Pt.m_x, c.x) << c.line;
        EXPECT_FLOAT_EQ(p->m_Pt.m_y, c.y) << c.line;
        EXPECT_FLOAT_EQ(p->m_Pt.m_z, c.z) << c.line;
        EXPECT_EQ(p->m_R, c.r) << c.line;
        EXPECT_EQ(p->m_G, c.g) << c.line;
        EXPECT_EQ(p->m_B, c.b) << c.line;
        EXPECT_EQ(p->m_Size, c.size) << c.line;
        // Every point added widens the bounds, the origin of an empty line too.
        EXPECT_DOUBLE_EQ(scene.m_Min[0], c.x);
        EXPECT_DOUBLE_EQ(scene.m_Max[1], static_cast<float>(c.y));
    }
}

// A fixture of every record kind reads into the expected tree, the point cloud with its filter.
TEST(V3DReader, EveryRecordKind)
{
    V3DScene scene;
    v3dtest::Folder dir;
    const QString data = QStringLiteral(ALVANE_TEST_DATA);
    ASSERT_EQ(ReadText(scene, dir, Fixture("everykind.3dd", data)), 1);
    ASSERT_EQ(scene.m_Root.GetCount(), 2);
    const V3DGrp* route = Group(scene, 0);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->m_Name.str(), std::string("路線 A"));
    ASSERT_EQ(route->GetCount(), 7);
    const int kinds[] = {3, 3, 5, 7, 7, 8, 9};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(route->GetElm(i)->GetType(), kinds[i]) << i;

    const auto* unnamed = Elm<V3DPoint>(scene, 0, 0);
    EXPECT_TRUE(unnamed->m_Name.IsEmpty());
    EXPECT_EQ(unnamed->m_Size, 5);
    const auto* bp = Elm<V3DPoint>(scene, 0, 1);
    EXPECT_EQ(bp->m_Name.str(), std::string("BP.1"));
    EXPECT_FLOAT_EQ(bp->m_Pt.m_z, 11.5f);
    const auto* line = Elm<V3DLine>(scene, 0, 2);
    EXPECT_FLOAT_EQ(line->m_P2.m_y, 205);
    EXPECT_EQ(line->m_G, 255);
    EXPECT_EQ(line->m_Width, 10);
    const auto* circle = Elm<V3DArc>(scene, 0, 4);
    EXPECT_FLOAT_EQ(circle->m_P2.m_x, 105);
    EXPECT_EQ(circle->m_R + circle->m_G + circle->m_B + circle->m_Width, 1 + 2 + 3 + 4);
    const auto* text = Elm<V3DString>(scene, 0, 5);
    // The writer turns a comma inside a text into a full-width one, which the reader keeps.
    EXPECT_EQ(text->m_Text.str(), std::string("No.1，右"));
    EXPECT_EQ(text->m_Size, 15);
    const auto* poly = Elm<V3DPoly>(scene, 0, 6);
    EXPECT_EQ(poly->m_Flag, 3);
    EXPECT_EQ(poly->m_B, 30);
    EXPECT_EQ(poly->m_Width, 2);
    ASSERT_EQ(poly->Vertices().GetCount(), 3);
    EXPECT_FLOAT_EQ(dynamic_cast<const V3DPt*>(poly->Vertices().GetElm(2))->m_y, 205);

    const V3DGrp* cloudGrp = Group(scene, 1);
    EXPECT_EQ(cloudGrp->m_Name.str(), std::string("cloud.txt"));
    const auto* cloud = Elm<V3DPoints>(scene, 1, 0);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->m_Flag, 3);
    EXPECT_FLOAT_EQ(cloud->m_MaxH, 10);
    // Of the six lines: one too short, one at the maximum, one at the minimum.
    ASSERT_EQ(cloud->Data().GetCount(), 3);
    EXPECT_FLOAT_EQ(cloud->Data().Rec(2).z, 9.99f);
    EXPECT_EQ(cloud->Data().Rec(2).a, 128);
    EXPECT_DOUBLE_EQ(scene.m_Min[0], 1.5);
    EXPECT_DOUBLE_EQ(scene.m_Max[0], 110);
    EXPECT_DOUBLE_EQ(scene.m_Min[2], 3.5);
    EXPECT_TRUE(scene.Errors().IsEmpty());
}

// The open group and polygon: what is outside a group is dropped, a nested group start joins the
// open one, an unclosed group or polygon is dropped at the end, keywords are case-sensitive.
TEST(V3DReader, GroupAndPolygonStates)
{
    v3dtest::Folder dir;
    V3DScene scene;
    ASSERT_EQ(ReadText(scene, dir,
                       CrLf({"PT,before,1,1,1", "GS,a", "PT,a1,1,1,1", "GS,nested", "PT,a2,2,2,2", "gs,x",
                             "PS,0,0,1,2,3,1", "PS,1,1,9,9,9,9", "PP,1,1,1", "PP,2,2", "GE", "PT,after,3,3,3",
                             "PP,3,3,3", "GS,b", "PE", "GE", "GS,open", "PT,c,9,9,9"})),
              1);
    ASSERT_EQ(scene.m_Root.GetCount(), 2);
    const V3DGrp* a = Group(scene, 0);
    EXPECT_EQ(a->m_Name.str(), std::string("a"));
    ASSERT_EQ(a->GetCount(), 2);
    const V3DGrp* b = Group(scene, 1);
    ASSERT_EQ(b->GetCount(), 1);
    // The polygon stayed open over the first group's end and closed into the next group; the
    // second PS and the short PP were ignored, the PP after GE was taken.
    const auto* poly = Elm<V3DPoly>(scene, 1, 0);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->m_Flag, 0);
    EXPECT_EQ(poly->m_R, 1);
    ASSERT_EQ(poly->Vertices().GetCount(), 2);
    EXPECT_FLOAT_EQ(dynamic_cast<const V3DPt*>(poly->Vertices().GetElm(1))->m_x, 3);
    // Points outside a group never count; those of the unclosed group did while it was read.
    EXPECT_DOUBLE_EQ(scene.m_Min[0], 1);
    EXPECT_DOUBLE_EQ(scene.m_Max[0], 9);
}

// Lines are read whole, however long: a long text is one field, not a run of pieces.
TEST(V3DReader, LongLinesAreReadWhole)
{
    v3dtest::Folder dir;
    const std::string name(600, 'N');
    const std::string line = "SS," + name + ",1,2,3,4,5,6,10,20,30,15";
    V3DScene scene;
    ASSERT_EQ(ReadText(scene, dir, CrLf({"GS,g", line.c_str(), "GE"})), 1);
    ASSERT_EQ(Group(scene, 0)->GetCount(), 1);
    const auto* s = Elm<V3DString>(scene, 0, 0);
    EXPECT_EQ(s->m_Text.str(), name);
    EXPECT_FLOAT_EQ(s->m_P2.m_z, 6);
    EXPECT_EQ(s->m_Size, 15);
}

TEST(V3DReader, UnreadableOrBlankFilesFail)
{
    v3dtest::Folder dir;
    V3DScene scene;
    EXPECT_EQ(scene.Read3DFile(dir.Path("none.3dd"), nullptr), 0);
    EXPECT_EQ(ReadText(scene, dir, ""), 0);
    EXPECT_EQ(ReadText(scene, dir, "  \r\n\r\n\t \n"), 0);
    EXPECT_EQ(ReadText(scene, dir, "XX\r\n"), 1); // a line, just no keyword
    EXPECT_EQ(scene.m_Root.GetCount(), 0);
}

// A cloud that cannot be read still gives an element; an impossible preset count says why.
TEST(V3DReader, PointCloudReferences)
{
    v3dtest::Folder dir;
    const CString pts = dir.Write("p.txt", "1,2,3\n4,5,6\n");
    const std::string good = "PF," + pts.str() + ",0,-1000.000000,1000.000000,2";
    const std::string bad = "PF," + pts.str() + ",0,-1000.000000,1000.000000,-7";
    const std::string missing = "PF," + dir.Path("none.txt").str() + ",1,0,0,0";
    V3DScene scene;
    ASSERT_EQ(ReadText(scene, dir, CrLf({"GS,g", good.c_str(), bad.c_str(), missing.c_str(), "PF", "GE"})), 1);
    const V3DGrp* g = Group(scene, 0);
    ASSERT_EQ(g->GetCount(), 3);
    EXPECT_EQ(Elm<V3DPoints>(scene, 0, 0)->Data().GetCount(), 2);
    EXPECT_EQ(Elm<V3DPoints>(scene, 0, 1)->Data().GetCount(), 0);
    EXPECT_EQ(Elm<V3DPoints>(scene, 0, 2)->Data().GetCount(), 0);
    EXPECT_NE(scene.Errors().str().find("-7"), std::string::npos);
    // Clouds without points leave the bounds to the cloud that has them.
    EXPECT_DOUBLE_EQ(scene.m_Min[0], 1);
    EXPECT_DOUBLE_EQ(scene.m_Max[2], 6);
}

namespace {

class StopAt : public V3DProgress {
public:
    explicit StopAt(int pos) : m_pos(pos) {}
    void SetMessageText(int line, const CString& t) override
    {
        if (line == 0) upper.push_back(t.str());
    }
    void SetProcessMax(int bar, int max) override
    {
        if (bar == 0) upperMax = max;
    }
    void SetProcessPos(int bar, int pos) override
    {
        if (bar == 0 && pos >= m_pos) m_stopped = 1;
    }
    int IsStopped() const override { return m_stopped; }
    std::vector<std::string> upper;
    int upperMax = -1;

private:
    int m_pos;
    int m_stopped = 0;
};

} // namespace

// Stopping keeps every group closed so far and drops the open one.
TEST(V3DReader, StoppedReadKeepsClosedGroups)
{
    v3dtest::Folder dir;
    V3DScene scene;
    StopAt stop(5);
    ASSERT_EQ(scene.Read3DFile(dir.Write("d.3dd", CrLf({"GS,a", "PT,1,1,1,1", "GE", "", "GS,b", "PT,2,2,2,2",
                                                        "PT,3,3,3,3", "GE", "GS,c", "GE"})),
                               &stop),
              1);
    EXPECT_EQ(stop.upperMax, 9);
    ASSERT_GE(stop.upper.size(), 2u);
    EXPECT_EQ(stop.upper[1], std::string("読み込み中"));
    ASSERT_EQ(scene.m_Root.GetCount(), 1);
    EXPECT_EQ(Group(scene, 0)->m_Name.str(), std::string("a"));
}

// Records in the writer's forms (three decimals, as the writer is mended to write them) read back
// the same geometry within a float's precision.
TEST(V3DReader, WritersLineFormsReadBack)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> coord(-150000.0, 150000.0), height(-100.0, 3800.0);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string file = "GS,route\r\n";
    struct Line {
        double v[6];
        int c[4];
    };
    std::vector<Line> lines(50);
    char buf[512];
    for (Line& l : lines) {
        for (int i = 0; i < 6; ++i) l.v[i] = i % 3 == 2 ? height(rng) : coord(rng);
        for (int& c : l.c) c = byte(rng);
        std::snprintf(buf, sizeof buf, "LL,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d\r\n", l.v[0], l.v[1], l.v[2],
                      l.v[3], l.v[4], l.v[5], l.c[0], l.c[1], l.c[2], l.c[3]);
        file += buf;
    }
    std::snprintf(buf, sizeof buf, "PT,%s,%.3f,%.3f,%.3f,%d,%d,%d,%d\r\n", " ", 12.6, -0.4, 10.7, 255, 0, 0, 15);
    file += buf;
    std::snprintf(buf, sizeof buf, "PS,%d,%d,%d,%d,%d,%d\r\n", 1, 0, 10, 20, 30, 2);
    file += buf;
    file += "PP,1.000,2.000,3.000\r\nPE\r\nGE\r\n";

    v3dtest::Folder dir;
    V3DScene scene;
    ASSERT_EQ(ReadText(scene, dir, file), 1);
    const V3DGrp* g = Group(scene, 0);
    ASSERT_EQ(g->GetCount(), 52);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto* l = dynamic_cast<const V3DLine*>(g->GetElm(static_cast<int>(i)));
        ASSERT_NE(l, nullptr);
        const float got[6] = {l->m_P1.m_x, l->m_P1.m_y, l->m_P1.m_z, l->m_P2.m_x, l->m_P2.m_y, l->m_P2.m_z};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], lines[i].v[k], 0.01) << i << " " << k;
        EXPECT_EQ(l->m_R, lines[i].c[0]);
        EXPECT_EQ(l->m_Width, lines[i].c[3]);
    }
    const auto* p = dynamic_cast<const V3DPoint*>(g->GetElm(50));
    EXPECT_TRUE(p->m_Name.IsEmpty());
    EXPECT_NEAR(p->m_Pt.m_x, 12.6, 1e-5);
    EXPECT_NEAR(p->m_Pt.m_y, -0.4, 1e-6);
    const auto* poly = dynamic_cast<const V3DPoly*>(g->GetElm(51));
    EXPECT_EQ(poly->m_Flag, 1);
    EXPECT_EQ(poly->m_Width, 2);
}
