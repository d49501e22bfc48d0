/*
 * Builds hatches in memory or from literal DXF text and checks the pairs they write, the parts
 * they read back, and how a read fails. Boundary edges, polyline paths and pattern lines are
 * separate records held in the hatch's own tables, so most tests fill those tables, write the
 * hatch to bytes, and compare either the pair list or a second hatch read from the same bytes.
 * Codes such as 10, 20, 42, 72 and 73 mean different things in different sections, so the order of
 * pairs matters as much as their values.
 */
#include "VDxfHatch.h"
#include "VDxfPair.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

// Returns what follows the first pair that matches both code and value, so a test can skip the
// head of a record and compare only the section it cares about. With no match the result is empty,
// which differs from any non-empty expected list.
VPairs After(const VPairs& p, const std::string& code, const std::string& value)
{
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].first == code && p[i].second == value) return VPairs(p.begin() + i + 1, p.end());
    return {};
}

// Creates a part and hands it to the table; the tests keep the returned pointer only to fill in
// fields and never delete it.
template <class T> T* Add(VDxfTbl& t)
{
    auto* r = new T;
    t.AddData(r);
    return r;
}

} // namespace

TEST(VDxfHatch, DefaultHatch)
{
    // With no pattern lines the tail has no 52, 41, 77 or 78 pairs; the next test shows them once
    // one line is added. A seed point of (0, 0) is written even for an empty hatch.
    const VPairs p = VDxfPairsOf(VDxfBytesOf(VDxfHatch()));
    EXPECT_EQ(After(p, "71", "0"),
              (VPairs{{"91", "0"}, {"75", "0"}, {"76", "1"}, {"98", "1"}, {"10", "0.0"}, {"20", "0.0"}}));
}

// Every boundary path gets its own header, so an island never merges into the outer loop.
TEST(VDxfHatch, EachPathWrittenWithItsOwnHeader)
{
    VDxfHatch h;
    auto* poly = Add<VDxfHPoly>(h.PolyPaths);
    poly->Closed = 1;
    poly->AddX(0);
    poly->AddY(0);
    poly->AddX(1);
    poly->AddY(0);
    // This third X gets no matching Y. The writer counts vertices by their X values, so 93 is 3,
    // and the missing Y comes out as 20 = 0.0.
    poly->AddX(1);
    auto* a = Add<VDxfHLine>(h.Edges);
    a->EndX = 1;
    auto* b = Add<VDxfHArc>(h.Edges);
    b->Radius = 2;
    auto* c = Add<VDxfHEllipse>(h.Edges);
    // The line and the arc keep the default path number and share one path with 93 = 2. The
    // ellipse's different number gives it a path of its own with 93 = 1, so with the polyline 91
    // is 3.
    c->PathNo = 1;
    auto* p = Add<VDxfHPtrn>(h.PatternDefs);
    p->Angle = 45;
    p->AddD(1.0);
    const VPairs pairs = VDxfPairsOf(VDxfBytesOf(h));
    // Each path runs from its 92 to its 97. The 92 of the polyline path is 7, which includes the
    // polyline bit 2, while the edge paths have 1 and so carry an edge type in 72. The ellipse's
    // default end, 6.2831853072, is a full turn in radians.
    const VPairs expect{
        {"91", "3"},   {"92", "7"},   {"72", "0"},   {"73", "1"},    {"93", "3"},
        {"10", "0.0"}, {"20", "0.0"}, {"42", "0.0"}, {"10", "1.0"},  {"20", "0.0"},
        {"42", "0.0"}, {"10", "1.0"}, {"20", "0.0"}, {"42", "0.0"},  {"97", "0"},
        {"92", "1"},   {"93", "2"},   {"72", "1"},   {"10", "0.0"},  {"20", "0.0"},
        {"11", "1.0"}, {"21", "0.0"}, {"72", "2"},   {"10", "0.0"},  {"20", "0.0"},
        {"40", "2.0"}, {"50", "0.0"}, {"51", "0.0"}, {"73", "1"},    {"97", "0"},
        {"92", "1"},   {"93", "1"},   {"72", "3"},   {"10", "0.0"},  {"20", "0.0"},
        {"11", "0.0"}, {"21", "0.0"}, {"40", "1.0"}, {"50", "0.0"},  {"51", "6.2831853072"},
        {"73", "1"},   {"97", "0"},   {"75", "0"},   {"76", "1"},    {"52", "0.0"},
        {"41", "1.0"}, {"77", "0"},   {"78", "1"},   {"53", "45.0"}, {"43", "0.0"},
        {"44", "0.0"}, {"45", "0.0"}, {"46", "0.0"}, {"79", "1"},    {"49", "1.0"},
        {"98", "1"},   {"10", "0.0"}, {"20", "0.0"},
    };
    EXPECT_EQ(After(pairs, "71", "0"), expect);
}

TEST(VDxfHatch, ReadsPathsApart)
{
    // The text holds deliberate oddities: a layer pair sits inside the first edge, and the third
    // edge gives its type as 257, whose low byte is 1, and must still read as a line. Code 10
    // serves in turn as edge start, arc centre, polyline vertex and seed point, so the reader has
    // to know which section it is in.
    const std::string text =
        "8\r\nH\r\n2\r\nANSI31\r\n70\r\n0\r\n71\r\n1\r\n91\r\n4\r\n"
        // Two edge paths: a line and an arc, then one line.
        "92\r\n1\r\n93\r\n2\r\n72\r\n1\r\n8\r\nH\r\n10\r\n0\r\n20\r\n0\r\n11\r\n5\r\n21\r\n0\r\n"
        "72\r\n2\r\n10\r\n1\r\n20\r\n1\r\n40\r\n3\r\n50\r\n0\r\n51\r\n90\r\n73\r\n0\r\n97\r\n0\r\n"
        "92\r\n1\r\n93\r\n1\r\n72\r\n257\r\n10\r\n2\r\n20\r\n2\r\n11\r\n3\r\n21\r\n3\r\n97\r\n0\r\n"
        // Two polyline paths, the second directly after the first.
        "92\r\n7\r\n72\r\n1\r\n73\r\n1\r\n93\r\n2\r\n10\r\n0\r\n20\r\n0\r\n42\r\n0."
        "5\r\n10\r\n1\r\n20\r\n0\r\n97\r\n0\r\n"
        "92\r\n2\r\n72\r\n0\r\n73\r\n1\r\n93\r\n1\r\n10\r\n9\r\n20\r\n9\r\n97\r\n0\r\n"
        "75\r\n1\r\n76\r\n1\r\n52\r\n0\r\n41\r\n2\r\n77\r\n0\r\n78\r\n2\r\n"
        "53\r\n45\r\n43\r\n0\r\n44\r\n0\r\n45\r\n-1\r\n46\r\n1\r\n79\r\n2\r\n49\r\n1\r\n49\r\n-0.5\r\n"
        "53\r\n135\r\n43\r\n0\r\n44\r\n0\r\n45\r\n1\r\n46\r\n1\r\n79\r\n0\r\n"
        "98\r\n2\r\n10\r\n5\r\n20\r\n6\r\n10\r\n7\r\n20\r\n8\r\n30\r\n2\r\n0\r\nHATCH\r\n";
    VDxfHatch h;
    // The read stops at the next 0 pair and returns the offset of that pair's value, here the name
    // of the following entity.
    EXPECT_EQ(VDxfReadInto(h, text), text.find("HATCH"));
    EXPECT_EQ(h.Enti.Layer, "H");
    EXPECT_EQ(h.PatternName, "ANSI31");
    ASSERT_EQ(h.Edges.Count, 3);
    auto* e0 = h.Edges.TopData();
    auto* e1 = h.Edges.NextData(e0);
    auto* e2 = h.Edges.NextData(e1);
    ASSERT_EQ(e0->GetID(), VDXF_HLINE);
    ASSERT_EQ(e1->GetID(), VDXF_HARC);
    ASSERT_EQ(e2->GetID(), VDXF_HLINE);
    EXPECT_DOUBLE_EQ(static_cast<VDxfHLine*>(e0)->EndX, 5.0);
    EXPECT_EQ(static_cast<VDxfHArc*>(e1)->CounterClockwise, 0);
    EXPECT_DOUBLE_EQ(static_cast<VDxfHArc*>(e1)->Radius, 3.0);
    // Edges of all paths share one flat table, so the path number is the only thing that tells
    // where one boundary ends and the next begins.
    EXPECT_EQ(VDxfEdgePathNo(e0), VDxfEdgePathNo(e1));
    EXPECT_NE(VDxfEdgePathNo(e1), VDxfEdgePathNo(e2));
    ASSERT_EQ(h.PolyPaths.Count, 2);
    auto* p0 = static_cast<VDxfHPoly*>(h.PolyPaths.TopData());
    auto* p1 = static_cast<VDxfHPoly*>(h.PolyPaths.NextData(p0));
    EXPECT_EQ(p0->HasBulge, 1);
    EXPECT_EQ(p0->PtCnt(), 2);
    // Only the first vertex has a 42 pair. The second must read as 0.0 and not inherit 0.5, which
    // keeps bulges lined up with their vertices.
    EXPECT_DOUBLE_EQ(p0->F(0), 0.5);
    EXPECT_DOUBLE_EQ(p0->F(1), 0.0);
    EXPECT_EQ(p1->PtCnt(), 1);
    EXPECT_EQ(p1->HasBulge, 0);
    ASSERT_EQ(h.PatternDefs.Count, 2);
    auto* l0 = static_cast<VDxfHPtrn*>(h.PatternDefs.TopData());
    auto* l1 = static_cast<VDxfHPtrn*>(h.PatternDefs.NextData(l0));
    EXPECT_DOUBLE_EQ(l0->Angle, 45.0);
    EXPECT_EQ(l0->DCnt(), 2);
    EXPECT_DOUBLE_EQ(l1->Angle, 135.0);
    EXPECT_EQ(l1->DCnt(), 0);
    EXPECT_DOUBLE_EQ(h.PatternScale, 2.0);
    // Two seed points follow the 98, (5, 6) and then (7, 8); the last one is what remains in these
    // fields.
    EXPECT_DOUBLE_EQ(h.ElevationX, 7.0);
    EXPECT_DOUBLE_EQ(h.ElevationY, 8.0);
    EXPECT_DOUBLE_EQ(h.ElevationZ, 2.0);

    // Written again and read back, the same paths come out.
    const std::string written = VDxfBytesOf(h);
    VDxfHatch back;
    VDxfReadInto(back, VDxfBody(written));
    EXPECT_EQ(back.Edges.Count, 3);
    EXPECT_EQ(back.PolyPaths.Count, 2);
    EXPECT_EQ(back.PatternDefs.Count, 2);
    // Only the difference between the second and third edge is checked, because the numbers
    // themselves may change on a round trip as long as the grouping holds.
    EXPECT_NE(VDxfEdgePathNo(back.Edges.NextData(back.Edges.TopData())),
              VDxfEdgePathNo(back.Edges.NextData(back.Edges.NextData(back.Edges.TopData()))));
}

// Covers a spline edge without weights, including a Y list shorter than its X list and the
// separation of knots from control points.
TEST(VDxfHatch, SplineEdge)
{
    VDxfHatch h;
    auto* s = Add<VDxfHSpline>(h.Edges);
    s->AddNot(0);
    s->AddNot(1);
    s->AddX(1);
    s->AddX(2);
    s->AddX(3);
    s->AddY(1);
    s->AddY(2);
    const std::string written = VDxfBytesOf(h);
    const VPairs p = VDxfPairsOf(written);
    const VPairs spline(After(p, "72", "4"));
    // The 13 pairs are five for the header (degree, two flags, knot count, point count), two
    // knots, and three points of two pairs each. The third point has no Y and is written with 0.0.
    EXPECT_EQ(VPairs(spline.begin(), spline.begin() + 13), (VPairs{{"94", "3"},
                                                                   {"73", "0"},
                                                                   {"74", "0"},
                                                                   {"95", "2"},
                                                                   {"96", "3"},
                                                                   {"40", "0.0"},
                                                                   {"40", "1.0"},
                                                                   {"10", "1.0"},
                                                                   {"20", "1.0"},
                                                                   {"10", "2.0"},
                                                                   {"20", "2.0"},
                                                                   {"10", "3.0"},
                                                                   {"20", "0.0"}}));
    VDxfHatch back;
    VDxfReadInto(back, VDxfBody(written));
    ASSERT_EQ(back.Edges.Count, 1);
    auto* r = static_cast<VDxfHSpline*>(back.Edges.TopData());
    ASSERT_EQ(r->GetID(), VDXF_HSPLINE);
    EXPECT_EQ(r->Degree, 3);
    // Two knots are too few for a cubic with three control points, which would need 3 + 3 + 1 = 7.
    // The edge still reads, since the stated 95 agrees with the knots that follow.
    EXPECT_EQ(r->NotCnt(), 2);
    EXPECT_EQ(r->PtCnt(), 3);
    // Clearing the control points must leave the knots alone.
    r->ClearPt();
    EXPECT_EQ(r->NotCnt(), 2);
}

// A rational spline edge gives each control point its weight (42) after its coordinates, and reads
// back with them; one the file gives without weights writes none.
TEST(VDxfHatch, ASplineEdgesWeightsFollowTheirControlPoints)
{
    VDxfHatch h;
    auto* s = Add<VDxfHSpline>(h.Edges);
    s->Rational = 1;
    // Each pass adds two knots, giving 0 0 0 0 1 1 1 1: eight, as four control points of degree 3
    // need.
    for (int i = 0; i < 4; ++i) s->AddNot(i < 2 ? 0 : 1), s->AddNot(i < 2 ? 0 : 1);
    for (int i = 0; i < 4; ++i) s->AddX(i), s->AddY(i % 2);
    // Only the two middle weights are set; the first and last are expected as 1.0.
    s->SetW(1, 2.5);
    s->SetW(2, 0.5);
    const std::string written = VDxfBytesOf(h);
    const VPairs spline(After(VDxfPairsOf(written), "96", "4"));
    // Skips the eight knots after the point count, then takes four points of three pairs each, 12
    // in all.
    EXPECT_EQ(VPairs(spline.begin() + 8, spline.begin() + 20), (VPairs{{"10", "0.0"},
                                                                       {"20", "0.0"},
                                                                       {"42", "1.0"},
                                                                       {"10", "1.0"},
                                                                       {"20", "1.0"},
                                                                       {"42", "2.5"},
                                                                       {"10", "2.0"},
                                                                       {"20", "0.0"},
                                                                       {"42", "0.5"},
                                                                       {"10", "3.0"},
                                                                       {"20", "1.0"},
                                                                       {"42", "1.0"}}));
    VDxfHatch back;
    VDxfReadInto(back, VDxfBody(written));
    ASSERT_EQ(back.Edges.Count, 1);
    const auto* r = static_cast<const VDxfHSpline*>(back.Edges.TopData());
    EXPECT_EQ(r->Rational, 1);
    EXPECT_EQ(r->WArray, (std::vector<double>{1.0, 2.5, 0.5, 1.0}));
    EXPECT_EQ(VDxfBytesOf(back), written);
    // Written as one run after the points, the weights are the same.
    VPairs run;
    for (const auto& p : VDxfPairsOf(written))
        if (p.first != "42") run.push_back(p);
    // The first 20 = 1.0 belongs to the second control point, the fourth of the eight coordinate
    // pairs. Five further on is just past the last point, which is where the run of weights goes.
    const auto at = std::find(run.begin(), run.end(), std::make_pair(std::string("20"), std::string("1.0"))) + 5;
    run.insert(at, {{"42", "1.0"}, {"42", "2.5"}, {"42", "0.5"}, {"42", "1.0"}});
    VDxfHatch later;
    VDxfReadInto(later, VDxfBody(VDxfJoinPairs(run)));
    ASSERT_EQ(later.Edges.Count, 1);
    EXPECT_EQ(static_cast<const VDxfHSpline*>(later.Edges.TopData())->WArray,
              (std::vector<double>{1.0, 2.5, 0.5, 1.0}));
    s->Rational = 0;
    s->WArray.clear();
    // The line breaks on both sides make the search match a whole line, so a 42 within a longer
    // number does not count.
    EXPECT_EQ(VDxfBytesOf(h).find("\r\n42\r\n"), std::string::npos);
}

// Every count a hatch states is held to what follows it: a count the rest of the text cannot
// hold, or one that differs from the items that follow, fails the hatch at the count's line with
// what was counted; either number taken alone would make another boundary or pattern.
TEST(VDxfHatch, CountsThatDisagreeWithTheirItemsFailTheHatch)
{
    // One complete edge path holding a single line from (0, 0) to (1, 0), for rows whose fault
    // lies after the boundaries.
    const std::string path =
        "91\r\n1\r\n92\r\n1\r\n93\r\n1\r\n72\r\n1\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1\r\n21\r\n0\r\n97\r\n0\r\n";
    // A pattern line up to but without its dash count, so that each row can state its own 79 or
    // leave it out.
    const std::string line = "53\r\n45\r\n43\r\n0\r\n44\r\n0\r\n45\r\n-1\r\n46\r\n1\r\n";
    const struct {
        const char* what;
        std::string text;
        const char* reason; // empty for a hatch that reads
    } rows[] = {
        {"whole",
         path + "75\r\n0\r\n76\r\n1\r\n78\r\n1\r\n" + line +
             "79\r\n2\r\n49\r\n1\r\n49\r\n-1\r\n98\r\n1\r\n10\r\n0\r\n20\r\n0\r\n",
         ""},
        {"pattern lines beyond the text", "78\r\n2147483647\r\n" + line, "パターン線の数 (2147483647)"},
        {"pattern lines fewer than stated", "78\r\n2\r\n" + line, "パターン線の数 (2)"},
        {"dashes beyond the text", "78\r\n1\r\n" + line + "79\r\n2147483647\r\n49\r\n1\r\n",
         "パターン線の破線の数が不正です"},
        {"dashes more than stated", "78\r\n1\r\n" + line + "79\r\n1\r\n49\r\n1\r\n49\r\n1\r\n",
         "パターン線の破線の数 (1)"},
        {"paths fewer than stated",
         "91\r\n2\r\n92\r\n1\r\n93\r\n1\r\n72\r\n1\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1\r\n21\r\n0\r\n97\r\n0\r\n75\r\n0\r"
         "\n",
         "境界の数 (2)"},
        {"edges more than stated",
         "91\r\n1\r\n92\r\n1\r\n93\r\n1\r\n72\r\n1\r\n10\r\n0\r\n72\r\n1\r\n10\r\n1\r\n97\r\n0\r\n75\r\n0\r\n",
         "境界の辺の数 (1)"},
        {"vertices fewer than stated",
         "91\r\n1\r\n92\r\n2\r\n72\r\n0\r\n73\r\n1\r\n93\r\n3\r\n10\r\n0\r\n20\r\n0\r\n10\r\n1\r\n20\r\n0\r\n97\r\n0\r"
         "\n75\r\n0\r\n",
         "境界の頂点の数 (3)"},
        {"knots fewer than stated",
         "91\r\n1\r\n92\r\n1\r\n93\r\n1\r\n72\r\n4\r\n94\r\n3\r\n73\r\n0\r\n74\r\n0\r\n95\r\n4\r\n96\r\n1\r\n40\r\n0\r"
         "\n10\r\n0\r\n20\r\n0\r\n97\r\n0\r\n75\r\n0\r\n",
         "境界のスプラインのノットの数 (4)"},
        {"seeds more than stated", path + "75\r\n0\r\n98\r\n1\r\n10\r\n0\r\n20\r\n0\r\n10\r\n1\r\n20\r\n1\r\n",
         "シード点の数 (1)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        VDxfHatch h;
        // The 0 pair of a following entity closes the hatch, so lists that run short are met by a
        // proper end and not only by the end of the text.
        const std::string text = r.text + "0\r\nHATCH\r\n";
        const unsigned end = VDxfReadInto(h, text);
        unsigned at = 0;
        CString reason;
        const bool failed = VDxfTakeReadFailure(&at, &reason);
        if (!*r.reason) {
            EXPECT_EQ(end, text.find("HATCH"));
            EXPECT_FALSE(failed);
            EXPECT_EQ(h.PatternDefs.Count, 1);
            continue;
        }
        EXPECT_EQ(end, 0u);
        ASSERT_TRUE(failed);
        // The reason is matched as a substring, so a row gives just the part that names the count
        // and, in most rows, its stated number.
        EXPECT_GE(reason.Find(r.reason), 0) << reason.GetString();
        // The line named is the count's own value, after its code line.
        ASSERT_GE(at, 4u);
        // The offset points at the count's value. Going back 2 drops the line break after the
        // code, and the text after the previous line feed is the code itself. For a text starting
        // with 78 the offset is 4, and with no earlier line feed the search result plus one wraps
        // to 0, giving "78".
        const std::string before = text.substr(0, at - 2);
        const std::string code = before.substr(before.rfind('\n') + 1);
        EXPECT_TRUE(code == "78" || code == "79" || code == "91" || code == "93" || code == "95" || code == "98")
            << code;
    }
}

// A cloned hatch takes its plain fields but not the records in its tables, while point and dash
// arrays, being values of one record, are copied along.
TEST(VDxfHatch, CopiesHoldNoParts)
{
    VDxfHatch h;
    h.PatternName = "SOLID";
    Add<VDxfHLine>(h.Edges);
    Add<VDxfHPtrn>(h.PatternDefs);
    std::unique_ptr<VDxfRec> clone(h.Clone());
    auto* c = static_cast<VDxfHatch*>(clone.get());
    EXPECT_EQ(c->PatternName, "SOLID");
    EXPECT_EQ(c->Edges.Count, 0);
    EXPECT_EQ(c->PatternDefs.Count, 0);
    // The original's edge still counts one parent, so cloning has not tied it to a second table.
    EXPECT_EQ(h.Edges.TopData()->GetParentNum(), 1);
    VDxfHPoly path;
    path.AddX(1);
    path.AddX(2);
    path.AddX(3);
    path.AddY(1);
    path.AddY(2);
    path.AddY(3);
    path.AddY(4);
    path.SetF(0, 0.5);
    VDxfHPoly copy(path);
    // The path has three X values, four Y values and one bulge set. The copy is evened out to the
    // X count: the fourth Y is gone and there are three bulges.
    EXPECT_EQ(copy.YArray.size(), 3u);
    EXPECT_EQ(copy.FArray.size(), 3u);
    VDxfHPtrn line;
    line.AddD(2.0);
    std::unique_ptr<VDxfRec> lineClone(line.Clone());
    EXPECT_EQ(static_cast<VDxfHPtrn*>(lineClone.get())->DCnt(), 1);
}
