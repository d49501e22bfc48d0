/*
 * Checks how single DXF records turn into pairs of group code and value, and back. A test sets up
 * a record by hand or fills it from text with VDxfReadInto, writes it with VDxfBytesOf and splits
 * the bytes with VDxfPairsOf. The pairs are then compared as a whole or as a slice, or searched
 * with ValueOf and CountOf. Whole lists and slices also fix the order of the pairs, so a pair
 * added to a writer moves the indexes that the slices rely on. Much of the input is uneven on
 * purpose: wrong counts, missing coordinates and codes that the record does not take.
 */
#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The value of the first pair with code after the pair at index from; empty when there is none.
std::string ValueOf(const VPairs& pairs, const std::string& code, size_t from = 0)
{
    // The pair at index from is itself part of the search.
    for (size_t i = from; i < pairs.size(); ++i)
        if (pairs[i].first == code) return pairs[i].second;
    // This text differs from an empty value, so a pair that is written but empty, such as code 1
    // of a new dimension, is not mistaken for a missing one.
    return "<none>";
}

int CountOf(const VPairs& pairs, const std::string& code)
{
    int n = 0;
    for (const auto& p : pairs) n += p.first == code;
    return n;
}

} // namespace

TEST(VDxfEntity, NewLineWritesDefaults)
{
    // The list is the whole output: a line with nothing set writes its colour 256 and zero
    // coordinates, but no layer (8), line type (6) or line weight (370).
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(VDxfLine())), (VPairs{{"0", "LINE"},
                                                            {"5", "0"},
                                                            {"100", "AcDbEntity"},
                                                            {"62", "256"},
                                                            {"100", "AcDbLine"},
                                                            {"10", "0.0"},
                                                            {"20", "0.0"},
                                                            {"30", "0.0"},
                                                            {"11", "0.0"},
                                                            {"21", "0.0"},
                                                            {"31", "0.0"}}));
}

TEST(VDxfEntity, SimpleEntitiesWriteTheirForms)
{
    VDxfArc arc;
    arc.Radius = 2.5;
    // Both angles lie outside 0 to 360 and must come out unchanged, since the writer does not
    // normalise them.
    arc.StartAngle = 400.0;
    arc.EndAngle = -10.0;
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(arc)), (VPairs{{"0", "ARC"},
                                                     {"5", "0"},
                                                     {"100", "AcDbEntity"},
                                                     {"62", "256"},
                                                     {"100", "AcDbCircle"},
                                                     {"10", "0.0"},
                                                     {"20", "0.0"},
                                                     {"30", "0.0"},
                                                     {"40", "2.5"},
                                                     {"100", "AcDbArc"},
                                                     {"50", "400.0"},
                                                     {"51", "-10.0"}}));
    VDxfPoint point;
    // The 0 pair starts the next record and ends this one. Codes 39 and 50 reach the fields
    // Thickness and Angle, but the list below shows that neither is written back.
    VDxfReadInto(point, "10\r\n1\r\n39\r\n2\r\n50\r\n30\r\n0\r\nEOF\r\n");
    EXPECT_DOUBLE_EQ(point.Thickness, 2.0);
    EXPECT_DOUBLE_EQ(point.Angle, 30.0);
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(point)), (VPairs{{"0", "POINT"},
                                                       {"5", "0"},
                                                       {"100", "AcDbEntity"},
                                                       {"62", "256"},
                                                       {"100", "AcDbPoint"},
                                                       {"10", "1.0"},
                                                       {"20", "0.0"},
                                                       {"30", "0.0"}}));
    const VPairs ellipse = VDxfPairsOf(VDxfBytesOf(VDxfEllipse()));
    EXPECT_EQ(ValueOf(ellipse, "40"), "0.0");
    EXPECT_EQ(ValueOf(ellipse, "41"), "0.0");
    // Two pi rounded to ten decimals: 6.28318530717... becomes 6.2831853072.
    EXPECT_EQ(ValueOf(ellipse, "42"), "6.2831853072");
}

TEST(VDxfEntity, ReadKeepsLastValueAndSkipsUnknownCodes)
{
    VDxfLine line;
    // Code 10 comes twice, so the start X is first 1 and then 2, and the later value stays. The
    // pairs 210 and 330 lie between known ones to show that skipping them does not put the reader
    // out of step.
    const std::string text = "5\r\n1A\r\n8\r\nL1\r\n10\r\n1\r\n10\r\n2\r\n39\r\n5\r\n210\r\n1\r\n330\r\n1F\r\n"
                             "370\r\n30\r\n48\r\n2\r\n6\r\nDASHED\r\n67\r\n1\r\n62\r\n5\r\n";
    // No 0 pair closes the text, so the reader has to run to its end and report a position there
    // or beyond.
    EXPECT_GE(VDxfReadInto(line, text), text.size());
    // Handles are hexadecimal in the file: 1A is 26.
    EXPECT_EQ(line.Handle, 0x1Au);
    EXPECT_DOUBLE_EQ(line.StartX, 2.0);
    EXPECT_EQ(line.Enti.Layer, "L1");
    EXPECT_EQ(line.Enti.LineWeight, 30);
    EXPECT_EQ(line.Enti.PaperSpace, 1);
    EXPECT_EQ(line.Enti.Color, 5);
    EXPECT_EQ(line.Enti.LType, "DASHED");
    EXPECT_DOUBLE_EQ(line.Enti.LTypeScale, 2.0);
    EXPECT_EQ(CountOf(VDxfPairsOf(VDxfBytesOf(line)), "210"), 0);
}

TEST(VDxfEntity, SolidCornersKeepTheirCodes)
{
    VDxfSolid solid;
    // The first digit of a code picks the axis and the second the corner: 13 is X[3], 21 is Y[1]
    // and 32 is Z[2]. The corners come out of order and incomplete, so each value has to be placed
    // by its code and not by its position in the text.
    VDxfReadInto(solid, "13\r\n4\r\n10\r\n1\r\n23\r\n44\r\n21\r\n22\r\n32\r\n3.5\r\n39\r\n1\r\n");
    EXPECT_DOUBLE_EQ(solid.X[3], 4.0);
    EXPECT_DOUBLE_EQ(solid.X[0], 1.0);
    EXPECT_DOUBLE_EQ(solid.Y[3], 44.0);
    EXPECT_DOUBLE_EQ(solid.Y[1], 22.0);
    EXPECT_DOUBLE_EQ(solid.Z[2], 3.5);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(solid));
    // Skips the five pairs before the corners: 0, 5, 100, 62 and 100. Corners that were not read
    // are still written, as 0.0.
    const VPairs corners(p.begin() + 5, p.end());
    EXPECT_EQ(corners, (VPairs{{"10", "1.0"},
                               {"20", "0.0"},
                               {"30", "0.0"},
                               {"11", "0.0"},
                               {"21", "22.0"},
                               {"31", "0.0"},
                               {"12", "0.0"},
                               {"22", "0.0"},
                               {"32", "3.5"},
                               {"13", "4.0"},
                               {"23", "44.0"},
                               {"33", "0.0"}}));
    // The thickness given under 39 in the text is not written back.
    EXPECT_EQ(CountOf(p, "39"), 0);
}

// New inserts place the block once: other readers draw nothing for a grid of 0 by 0.
TEST(VDxfEntity, InsertDimensionLeaderDefaults)
{
    const VPairs insert = VDxfPairsOf(VDxfBytesOf(VDxfInsert()));
    EXPECT_EQ(ValueOf(insert, "41"), "1.0");
    EXPECT_EQ(ValueOf(insert, "43"), "1.0");
    EXPECT_EQ(ValueOf(insert, "70"), "1");
    EXPECT_EQ(ValueOf(insert, "71"), "1");
    const VPairs dim = VDxfPairsOf(VDxfBytesOf(VDxfDim()));
    // Codes 16 and 36 are the X and Z of point 6, the last one, so a new dimension writes its
    // points even when none is set.
    EXPECT_EQ(CountOf(dim, "16"), 1);
    EXPECT_EQ(CountOf(dim, "36"), 1);
    EXPECT_EQ(ValueOf(dim, "71"), "2");
    EXPECT_EQ(ValueOf(dim, "1"), "");
    const VPairs leader = VDxfPairsOf(VDxfBytesOf(VDxfLeader()));
    EXPECT_EQ(ValueOf(leader, "76"), "0");
    // The annotation handle is written as 0 when there is none, whereas a leader without points
    // writes no 10 pair at all.
    EXPECT_EQ(ValueOf(leader, "340"), "0");
    EXPECT_EQ(CountOf(leader, "10"), 0);
}

TEST(VDxfEntity, LeaderArraysMayDiffer)
{
    VDxfLeader leader;
    // The text announces 9 points but holds three 10 pairs and a single 20. The number of points
    // follows the X values read, and the 76 written further down is that 3 and not the 9.
    VDxfReadInto(leader, "76\r\n9\r\n10\r\n1\r\n20\r\n2\r\n10\r\n3\r\n10\r\n5\r\n340\r\n2F\r\n");
    EXPECT_EQ(leader.PtCnt(), 3);
    EXPECT_EQ(leader.AnnotHandle, 0x2Fu);
    // Only one Y was read, so Y(1) lies past the end of its array and gives 0.0, as the indexes -1
    // and 3 do for X.
    EXPECT_DOUBLE_EQ(leader.Y(1), 0.0);
    EXPECT_DOUBLE_EQ(leader.X(-1), 0.0);
    EXPECT_DOUBLE_EQ(leader.X(3), 0.0);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(leader));
    EXPECT_EQ(ValueOf(p, "76"), "3");
    // The writer fills the gaps: one Y was read, yet each of the three points gets its 20.
    EXPECT_EQ(CountOf(p, "20"), 3);
    VDxfLeader copy(leader);
    // Copying evens out the arrays: Y and Z grow to the number of X values, here from 1 and 0 to
    // 3.
    EXPECT_EQ(copy.YArray.size(), 3u);
    EXPECT_EQ(copy.ZArray.size(), 3u);
    const VDxfLeader& same = copy;
    // This assigns the leader to itself. An operator that cleared its arrays before copying would
    // lose the three points here.
    copy = same;
    EXPECT_EQ(copy.PtCnt(), 3);
    copy.ClearPt();
    EXPECT_EQ(copy.PtCnt(), 0);
}

TEST(VDxfEntity, DimensionPointsByCode)
{
    VDxfDim dim;
    // The last digit of a code is the index of the point, so 13 and 23 go to point 3 and 36 goes
    // to the Z of point 6. Codes 2 and 3 are texts and no coordinates.
    VDxfReadInto(dim, "10\r\n1\r\n13\r\n4\r\n23\r\n5\r\n36\r\n7\r\n3\r\nISO\r\n2\r\n*D1\r\n");
    EXPECT_DOUBLE_EQ(dim.PtX[0], 1.0);
    EXPECT_DOUBLE_EQ(dim.PtX[3], 4.0);
    EXPECT_DOUBLE_EQ(dim.PtY[3], 5.0);
    EXPECT_DOUBLE_EQ(dim.PtZ[6], 7.0);
    EXPECT_EQ(dim.StyleName, "ISO");
    EXPECT_EQ(dim.BlockName, "*D1");
    VDxfDim copy(dim);
    EXPECT_DOUBLE_EQ(copy.PtZ[6], 7.0);
}

TEST(VDxfEntity, PolylineWritesVerticesAndSeqEnd)
{
    // The polyline and its vertices are made with new and handed over with AddData; the test
    // deletes none of them itself.
    VDxfTbl owner;
    auto* poly = new VDxfPoly;
    owner.AddData(poly);
    poly->Handle = 0x90;
    poly->SeqEndHandle = 0x93;
    auto* v = new VDxfVertex;
    v->Handle = 0x91;
    // This layer must not show up in the file: the vertex is expected with 0 under code 8.
    v->Enti.Layer = "L";
    v->Bulge = 5e-9;
    poly->AddData(v);
    auto* w = new VDxfVertex;
    w->Bulge = -1e-8;
    poly->AddData(w);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(*poly));
    // The eleven pairs of the polyline itself come first. The first vertex takes the next ten, and
    // the last four belong to SEQEND.
    const VPairs head(p.begin(), p.begin() + 11);
    EXPECT_EQ(head, (VPairs{{"0", "POLYLINE"},
                            {"5", "90"},
                            {"100", "AcDbEntity"},
                            {"62", "256"},
                            {"100", "AcDb2dPolyline"},
                            {"66", "1"},
                            {"10", "0.0"},
                            {"20", "0.0"},
                            {"30", "0.0"},
                            {"70", "0"},
                            {"75", "0"}}));
    const VPairs vertex(p.begin() + 11, p.begin() + 21);
    // The 330 pair holds the handle of the polyline, 90, and ties the vertex to its owner.
    EXPECT_EQ(vertex, (VPairs{{"0", "VERTEX"},
                              {"5", "91"},
                              {"330", "90"},
                              {"100", "AcDbEntity"},
                              {"8", "0"},
                              {"100", "AcDbVertex"},
                              {"100", "AcDb2dVertex"},
                              {"10", "0.0"},
                              {"20", "0.0"},
                              {"30", "0.0"}}));
    // Of the two bulges only one is written: 5e-9 counts as zero, while -1e-8 is large enough. The
    // limit goes by size, so a negative bulge must not be dropped for its sign.
    EXPECT_EQ(CountOf(p, "42"), 1);
    const VPairs tail(p.end() - 4, p.end());
    EXPECT_EQ(tail, (VPairs{{"0", "SEQEND"}, {"5", "93"}, {"100", "AcDbEntity"}, {"8", "0"}}));
    std::unique_ptr<VDxfRec> clone(poly->Clone());
    // Clone copies the record without its vertices; code that needs them has to copy them itself.
    EXPECT_EQ(static_cast<VDxfPoly*>(clone.get())->Count, 0);
    // A vertex that is in no polyline has no owner to name, so the 330 pair is left out.
    EXPECT_EQ(CountOf(VDxfPairsOf(VDxfBytesOf(VDxfVertex())), "330"), 0);
}

TEST(VDxfEntity, LightweightPolylineBulgesByVertex)
{
    // The 42 ahead of the first 10 belongs to no vertex and is dropped. After that a bulge goes to
    // the vertex read last: 0.5 to vertex 0 and 0.25 to vertex 1. The announced count of 5 gives
    // way to the four 10 pairs.
    VDxfLWPoly lw;
    VDxfReadInto(lw, "90\r\n5\r\n42\r\n9\r\n10\r\n1\r\n20\r\n1\r\n42\r\n0.5\r\n10\r\n2\r\n20\r\n2\r\n42\r\n0.25\r\n"
                     "10\r\n3\r\n10\r\n4\r\n20\r\n4\r\n");
    EXPECT_EQ(lw.PtCnt(), 4);
    // The array ends at the last vertex that has a bulge; F gives 0.0 for vertices beyond it.
    EXPECT_EQ(lw.FArray.size(), 2u);
    EXPECT_DOUBLE_EQ(lw.F(0), 0.5);
    EXPECT_DOUBLE_EQ(lw.F(3), 0.0);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(lw));
    EXPECT_EQ(ValueOf(p, "90"), "4");
    EXPECT_EQ(CountOf(p, "42"), 2);
    // Unlike bulges, Y values are stored in the order read. No 20 follows the X of 3, so the Y
    // values are 1, 2 and 4, and the fourth vertex is written with 0.0.
    EXPECT_EQ(p.back(), (std::pair<std::string, std::string>{"20", "0.0"}));
    // A negative index is refused with 0. An index past the end is accepted and grows the array,
    // so SetF(7) leaves 8 bulges beside 4 points.
    EXPECT_EQ(lw.SetF(-1, 1.0), 0);
    EXPECT_EQ(lw.SetF(7, 1.0), 1);
    EXPECT_EQ(lw.FArray.size(), 8u);
    VDxfLWPoly copy(lw);
    // The copy is cut or filled to the number of points: 8 bulges become 4, and 3 Y values become
    // 4.
    EXPECT_EQ(copy.FArray.size(), 4u);
    EXPECT_EQ(copy.YArray.size(), 4u);
    // Reading into a record that already has points adds to them: 4 and 1 make 5.
    VDxfReadInto(copy, "10\r\n9\r\n");
    EXPECT_EQ(copy.PtCnt(), 5);
}

TEST(VDxfEntity, SplineListsAndWeights)
{
    const VPairs fresh = VDxfPairsOf(VDxfBytesOf(VDxfSpline()));
    EXPECT_EQ(ValueOf(fresh, "230"), "1.0");
    EXPECT_EQ(ValueOf(fresh, "71"), "3");
    // Small numbers are written with plain decimals and no exponent, and ten decimals are just
    // enough for this one.
    EXPECT_EQ(ValueOf(fresh, "42"), "0.0000000001");
    EXPECT_EQ(CountOf(fresh, "40"), 0);

    VDxfSpline s;
    // Four control points come with three weights. The 9 stands before the first point and is
    // dropped, as the leading weights do not form a full set; 1 and 0.5 go to points 0 and 1. The
    // count under 73 is wrong as well, and 12 adds neither a control point nor a fit point.
    VDxfReadInto(s,
                 "73\r\n5\r\n41\r\n9\r\n40\r\n0\r\n40\r\n1\r\n10\r\n1\r\n20\r\n1\r\n41\r\n1\r\n10\r\n2\r\n41\r\n0.5\r\n"
                 "10\r\n3\r\n30\r\n3\r\n10\r\n4\r\n11\r\n7\r\n21\r\n7\r\n31\r\n7\r\n12\r\n1\r\n");
    EXPECT_EQ(s.PtCnt(), 4);
    EXPECT_EQ(s.NotCnt(), 2);
    EXPECT_EQ(s.WArray.size(), 2u);
    EXPECT_EQ(s.ZArray.size(), 1u);
    EXPECT_EQ(s.FPtCnt(), 1);
    EXPECT_DOUBLE_EQ(s.FZ(0), 7.0);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(s));
    // Both counts are taken from the arrays when writing: 4 control points and 1 fit point, not
    // the 5 that was read.
    EXPECT_EQ(ValueOf(p, "73"), "4");
    EXPECT_EQ(ValueOf(p, "74"), "1");
    // Writing leaves the short weight list as it is, with 2 entries, while the copy below fills it
    // up to the 4 control points.
    EXPECT_EQ(CountOf(p, "41"), 2);
    VDxfSpline copy(s);
    EXPECT_EQ(copy.WArray.size(), 4u);
    EXPECT_DOUBLE_EQ(copy.W(1), 0.5);
    EXPECT_EQ(copy.FPtCnt(), 1);

    // A weight for every control point, as one run before or after them all, is taken in order.
    for (const char* text : {"41\r\n2\r\n41\r\n3\r\n41\r\n4\r\n10\r\n0\r\n10\r\n1\r\n10\r\n2\r\n",
                             "10\r\n0\r\n10\r\n1\r\n10\r\n2\r\n41\r\n2\r\n41\r\n3\r\n41\r\n4\r\n"}) {
        VDxfSpline run;
        VDxfReadInto(run, text);
        ASSERT_EQ(run.WArray.size(), 3u) << text;
        EXPECT_EQ(run.WArray, (std::vector<double>{2, 3, 4})) << text;
    }
}

TEST(VDxfEntity, ImageClipBoundaryIsWrittenUnder14And24)
{
    const VPairs fresh = VDxfPairsOf(VDxfBytesOf(VDxfImage()));
    // In an image the colour 62 follows the AcDbImage marker, where a line has it before its own.
    // Without a clip boundary the count 91 is 0 and closes the record.
    const VPairs expect{{"0", "IMAGE"}, {"5", "0"},    {"100", "AcDbEntity"}, {"100", "AcDbImage"}, {"62", "256"},
                        {"90", "0"},    {"10", "0.0"}, {"20", "0.0"},         {"30", "0.0"},        {"11", "0.0"},
                        {"21", "0.0"},  {"31", "0.0"}, {"12", "0.0"},         {"22", "0.0"},        {"32", "0.0"},
                        {"13", "0"},    {"23", "0"},   {"340", "0"},          {"70", "1"},          {"280", "1"},
                        {"281", "50"},  {"282", "50"}, {"283", "0"},          {"71", "1"},          {"91", "0"}};
    EXPECT_EQ(fresh, expect);
    // DXF files give the Y of the boundary under 24; our own older files gave it under 15.
    for (const char* ycode : {"24", "15"}) {
        VDxfImage image;
        const std::string y = ycode;
        // For an image 13 and 23 are its size, kept as whole numbers although the text has 640.0
        // and 480.0. The axis vector stays under 11, which fills CoordX[1]. The boundary X is
        // under 14, and only the code of its Y changes between the two passes.
        VDxfReadInto(image, "13\r\n640.0\r\n23\r\n480.0\r\n11\r\n0.25\r\n91\r\n2\r\n14\r\n1\r\n" + y +
                                "\r\n2\r\n14\r\n3\r\n" + y + "\r\n4\r\n");
        EXPECT_EQ(image.SizeU, 640);
        EXPECT_EQ(image.SizeV, 480);
        EXPECT_DOUBLE_EQ(image.CoordX[1], 0.25);
        EXPECT_EQ(image.PtCnt(), 2);
        EXPECT_DOUBLE_EQ(image.Y(1), 4.0);
        const VPairs p = VDxfPairsOf(VDxfBytesOf(image));
        // The last five pairs are the count and two points. Both inputs must give the same output,
        // with Y under 24.
        const VPairs tail(p.end() - 5, p.end());
        EXPECT_EQ(tail, (VPairs{{"91", "2"}, {"14", "1.0"}, {"24", "2.0"}, {"14", "3.0"}, {"24", "4.0"}}));
    }
    // Three X values against two Y values: assignment has to fill the missing Y with 0.0, just as
    // the copy constructors above do.
    VDxfImage image;
    image.AddX(1);
    image.AddX(2);
    image.AddX(3);
    image.AddY(1);
    image.AddY(2);
    VDxfImage copy;
    copy = image;
    EXPECT_EQ(copy.YArray.size(), 3u);
    EXPECT_DOUBLE_EQ(copy.Y(2), 0.0);
}

TEST(VDxfEntity, ImageDefinition)
{
    // An image definition has neither colour nor layer among its pairs, and its size under 10 and
    // 20 is written without decimals.
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(VDxfImageInfo())), (VPairs{{"0", "IMAGEDEF"},
                                                                 {"5", "0"},
                                                                 {"100", "AcDbEntity"},
                                                                 {"100", "AcDbImageDef"},
                                                                 {"90", "0"},
                                                                 {"1", ""},
                                                                 {"10", "0"},
                                                                 {"20", "0"},
                                                                 {"11", "0.0"},
                                                                 {"21", "0.0"},
                                                                 {"280", "1"},
                                                                 {"281", "0"}}));
    VDxfImageInfo def;
    // Code 8 means nothing to this record and is skipped. The space in the file name has to
    // survive.
    VDxfReadInto(def, "5\r\n7F\r\n1\r\nphoto 1.jpg\r\n8\r\nX\r\n280\r\n0\r\n281\r\n5\r\n");
    EXPECT_EQ(def.Handle, 0x7Fu);
    EXPECT_EQ(def.FileName, "photo 1.jpg");
    EXPECT_EQ(def.Loaded, 0);
    EXPECT_EQ(def.Units, 5);
}

TEST(VDxfEntity, DictionaryAndGroup)
{
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(VDxfDic())), (VPairs{{"0", "DICTIONARY"},
                                                           {"5", "0"},
                                                           {"102", "{ACAD_REACTORS"},
                                                           {"330", "0"},
                                                           {"102", "}"},
                                                           {"330", "0"},
                                                           {"100", "AcDbDictionary"},
                                                           {"281", "1"}}));
    VDxfDic dic;
    // Each name under 3 goes with the handle under 350 that follows it. The 340 at the end is no
    // entry of a dictionary, so two handles remain and not three.
    VDxfReadInto(dic,
                 "5\r\nC\r\n330\r\n0\r\n3\r\nACAD_GROUP\r\n350\r\nD\r\n3\r\nACAD_LAYOUT\r\n350\r\n1A\r\n340\r\n5\r\n");
    EXPECT_EQ(dic.NameCnt(), 2);
    EXPECT_EQ(dic.Handle(1), 26u);
    // VDxfDic has a method named Handle, which hides the field of the same name in the base class.
    // The record's own handle therefore needs the qualified name; C is 12.
    EXPECT_EQ(dic.VDxfRec::Handle, 12u);
    // Out-of-range reads give empty values instead of throwing into the caller.
    EXPECT_EQ(dic.Name(-1), "");
    EXPECT_EQ(dic.Handle(2), 0u);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(dic));
    EXPECT_EQ(VPairs(p.end() - 4, p.end()),
              (VPairs{{"3", "ACAD_GROUP"}, {"350", "D"}, {"3", "ACAD_LAYOUT"}, {"350", "1A"}}));
    VDxfDic copy;
    copy = dic;
    // Clearing the names leaves the handles alone, as the count of 2 below shows, so the two lists
    // can differ in length afterwards. The copy keeps its own names.
    dic.ClearName();
    EXPECT_EQ(copy.NameCnt(), 2);
    EXPECT_EQ(dic.HandleCnt(), 2);

    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(VDxfGroup())), (VPairs{{"0", "GROUP"},
                                                             {"5", "0"},
                                                             {"102", "{ACAD_REACTORS"},
                                                             {"330", "0"},
                                                             {"102", "}"},
                                                             {"330", "0"},
                                                             {"100", "AcDbGroup"},
                                                             {"300", ""},
                                                             {"70", "1"},
                                                             {"71", "1"}}));
    VDxfGroup group;
    // A group takes its members from 340 and ignores 350, the reverse of a dictionary. The 350
    // between the members must not break their order, so A2 is still at index 2.
    VDxfReadInto(group, "300\r\n杭\r\n340\r\nA0\r\n340\r\nA1\r\n350\r\n9\r\n340\r\nA2\r\n");
    EXPECT_EQ(group.HandleCnt(), 3);
    EXPECT_EQ(group.Handle(2), 0xA2u);
    EXPECT_EQ(CountOf(VDxfPairsOf(VDxfBytesOf(group)), "340"), 3);
}

TEST(VDxfEntity, HeaderKeepsItsVariables)
{
    const VPairs fresh = VDxfPairsOf(VDxfBytesOf(VDxfHeader()));
    EXPECT_EQ(fresh,
              (VPairs{{"0", "SECTION"},  {"2", "HEADER"},   {"9", "$ACADVER"}, {"1", "AC1015"},  {"9", "$DWGCODEPAGE"},
                      {"3", "ANSI_932"}, {"9", "$LTSCALE"}, {"40", "1.0"},     {"9", "$LIMMIN"}, {"10", "0.0"},
                      {"20", "0.0"},     {"9", "$LIMMAX"},  {"10", "0.0"},     {"20", "0.0"},    {"9", "$EXTMIN"},
                      {"10", "0.0"},     {"20", "0.0"},     {"9", "$EXTMAX"},  {"10", "0.0"},    {"20", "0.0"},
                      {"9", "$PDMODE"},  {"70", "2"},       {"9", "$PDSIZE"},  {"40", "0.0"},    {"0", "ENDSEC"}}));
    // The file has the structure of AC1015 and Shift-JIS texts: older versions and the UTF-8
    // versions from AC1021 on are written as AC1015.
    const struct {
        const char* version;
        // Only exact, known version names are replaced. The lower case ac1009 and the unknown X
        // pass through unchanged.
        const char* written;
    } versions[] = {
        {"AC1009", "AC1015"}, {"AC1012", "AC1015"}, {"ac1009", "ac1009"}, {"AC1015", "AC1015"},
        {"AC1018", "AC1018"}, {"AC1021", "AC1015"}, {"AC1032", "AC1015"}, {"X", "X"},
    };
    for (const auto& row : versions) {
        VDxfHeader h;
        h.Version = row.version;
        const VPairs p = VDxfPairsOf(VDxfBytesOf(h));
        // Index 3 is the value of $ACADVER and index 5 that of $DWGCODEPAGE, counted from the
        // SECTION pair at 0. A comment set on the header would move both by one.
        EXPECT_EQ(p[3].second, row.written);
        EXPECT_EQ(p[5].second, "ANSI_932");
    }
    VDxfHeader h;
    // Values count only under a variable the header knows. The first 40 has no variable before it,
    // and those of $TEXTSIZE and of "$LTSCALE " with its trailing space must not replace the 2.5.
    // In the same way the 10 of $INSBASE must not overwrite ExtMaxX, which was read just before.
    const std::string text =
        "40\r\n9\r\n9\r\n$ACADVER\r\n1\r\nAC1012\r\n9\r\n$MENU\r\n1\r\n.\r\n9\r\n$LTSCALE\r\n40\r\n2.5\r\n"
        "9\r\n$TEXTSIZE\r\n40\r\n7\r\n9\r\n$LIMMAX\r\n10\r\n420\r\n20\r\n297\r\n30\r\n5\r\n"
        "9\r\n$EXTMAX\r\n10\r\n1\r\n20\r\n2\r\n9\r\n$INSBASE\r\n10\r\n8\r\n9\r\n$LTSCALE \r\n40\r\n9\r\n"
        "0\r\nENDSEC\r\n";
    // The reader stops after the code line of the closing 0 pair, so the position it returns is
    // where the value ENDSEC begins.
    EXPECT_EQ(VDxfReadInto(h, text), text.find("ENDSEC"));
    // Reading keeps the version as found; the change to AC1015 happens only when the header is
    // written.
    EXPECT_EQ(h.Version, "AC1012");
    EXPECT_DOUBLE_EQ(h.LtScale, 2.5);
    EXPECT_DOUBLE_EQ(h.LimMaxX, 420.0);
    EXPECT_DOUBLE_EQ(h.LimMaxY, 297.0);
    EXPECT_DOUBLE_EQ(h.ExtMaxX, 1.0);
    h.Comment = "注記";
    const VPairs withComment = VDxfPairsOf(VDxfBytesOf(h));
    // The comment goes in front of the SECTION pair, as the first pair of the output.
    EXPECT_EQ(withComment[0], (std::pair<std::string, std::string>{"999", "注記"}));
}

TEST(VDxfEntity, BlockWritesHeaderEntitiesAndEnd)
{
    VDxfBlockTbl blocks;
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(blocks)), (VPairs{{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "ENDSEC"}}));
    auto* b = new VDxfBlock;
    blocks.AddData(b);
    // The last pair has an empty value, so the text ends in a blank line that still counts as a
    // value. Taking it for padding would shift the pairs after it. The owner handle under 330 is
    // accepted but does not appear in the pairs written below.
    const std::string head =
        "5\r\n1F\r\n330\r\n1A\r\n100\r\nAcDbEntity\r\n8\r\n0\r\n2\r\n杭\r\n70\r\n0\r\n10\r\n1\r\n3\r\n杭\r\n1\r\n\r\n";
    // The 3 bytes past the head are the code line "0\r\n" of ENDBLK; its value is left for the
    // caller.
    EXPECT_EQ(VDxfReadInto(*b, head + "0\r\nENDBLK\r\n"), head.size() + 3);
    EXPECT_EQ(b->Handle, 0x1Fu);
    EXPECT_EQ(b->Name, "杭");
    b->AddData(new VDxfLine);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(*b));
    EXPECT_EQ(VPairs(p.begin(), p.begin() + 12), (VPairs{{"0", "BLOCK"},
                                                         {"5", "1F"},
                                                         {"100", "AcDbEntity"},
                                                         {"8", "0"},
                                                         {"100", "AcDbBlockBegin"},
                                                         {"2", "杭"},
                                                         {"70", "0"},
                                                         {"10", "1.0"},
                                                         {"20", "0.0"},
                                                         {"30", "0.0"},
                                                         {"3", "杭"},
                                                         {"1", ""}}));
    // The entities of the block stand between its twelve header pairs and ENDBLK.
    EXPECT_EQ(p[12].second, "LINE");
    // ENDBLK has no handle of its own to set and takes the next one after the block: 1F + 1 = 20
    // in hexadecimal.
    EXPECT_EQ(VPairs(p.end() - 5, p.end()),
              (VPairs{{"0", "ENDBLK"}, {"5", "20"}, {"100", "AcDbEntity"}, {"8", "0"}, {"100", "AcDbBlockEnd"}}));
    // The largest 32-bit handle has no successor: adding 1 wraps around to 0, and the end of the
    // block is written with that 0. The handle is the fourth pair from the end.
    b->Handle = 0xFFFFFFFFu;
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(*b)).end()[-4].second, "0");
    std::unique_ptr<VDxfRec> clone(b->Clone());
    // As with a polyline, Clone leaves out the contained records but keeps the block's own fields,
    // such as its name.
    EXPECT_EQ(static_cast<VDxfBlock*>(clone.get())->Count, 0);
    EXPECT_EQ(static_cast<VDxfBlock*>(clone.get())->Name, "杭");
}
