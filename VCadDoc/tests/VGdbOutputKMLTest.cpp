// The KML document of a page, read back by independent readers: xmllint for the XML, GDAL's KML
// driver for the placemarks and their geometry, and PROJ for the latitudes and longitudes.

#include "VGdbOutputKML.h"
#include "VCadDocTestUtil.h"
#include "VCalcKeiPrm.h"
#include "VGdbAttr.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VString.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A tree with the tables its elements refer to by index, in the order they are added here: pens 0,
// 1 and 2 are 0.1, 3.4 and 10.0 wide, colour 0 is black and colour 1 is red, held in the low byte.
// Tests pass these indices, so inserting an entry in the middle shifts what they expect.
struct KmlPage : TestTree {
    VGdbAttr attr;
    VCalcKeiPrm prm;

    KmlPage()
    {
        // Zone 9 has to stay in step with EPSG:6677 in the comparison with PROJ.
        VCalcGetKeiPrm(9, &prm);
        attr.Clear();
        for (double w : {0.1, 3.4, 10.0}) attr.AddPen(VCPen{"", w, 0});
        for (DWORD c : {0x000000u, 0x0000FFu}) attr.AddColor(VCColor{"", c});
        for (int i = 0; i < 3; ++i) attr.AddDispNo();
    }

    // Each point gets a block of its own, and the name is set on that block, not on the point.
    // Calling this twice with the same arguments therefore makes two separate records, which is
    // what the test for duplicate pins needs.
    VCElm* Point(const CString& name, VPt at)
    {
        VCBlk* blk = VCBlkClone();
        grp->AddData(blk);
        blk->SetTypeNo(100);
        blk->SetName(name);
        return Add(new VPoint(at), blk);
    }

    VCElm* Line(VPt a, VPt b, BYTE pen, BYTE color, BYTE dispNo)
    {
        VCElm* e = Add(new VLine(a, b));
        e->GetElmAttr()->pen = pen;
        e->GetElmAttr()->color = color;
        e->GetElmAttr()->dispNo = dispNo;
        return e;
    }

    // Builds a new writer on each call, so points remembered from an earlier document cannot
    // suppress pins in this one. The projection parameters are set before CreateKML, which needs
    // them to turn page coordinates into latitude and longitude.
    std::string Kml()
    {
        VGdbOutputKML kml;
        kml.m_KeiPrm = prm;
        kml.Init(&attr, nullptr, nullptr);
        kml.CreateKML(root.get());
        return kml.Text();
    }
};

// Returns what the program printed to standard output. If it cannot be started the result is empty
// and *code is left untouched, so a caller that starts from -1 can tell this from an exit code of
// 0.
QString RunTool(const QString& program, const QStringList& args, const QByteArray& input = {}, int* code = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) return QString();
    if (!input.isEmpty()) p.write(input);
    // Signals the end of the input. A tool that reads standard input to its end, as cs2cs does
    // here, would otherwise keep waiting until the time limit of 60 seconds.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (code) *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The QFile is closed when the function returns, which flushes the text before another program
// opens the path. The file lasts only as long as dir, so the caller keeps dir alive while the
// tools run.
QString WriteTemp(const QTemporaryDir& dir, const std::string& text)
{
    const QString path = dir.filePath("page.kml");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// Counts only lines ended by CR LF: "a\r\nb" gives just "a". A line written with a bare LF would
// merge with the next one and upset the counts and indices in the test of the empty page.
std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t e = s.find("\r\n", at);
        if (e == std::string::npos) break;
        out.push_back(s.substr(at, e - at));
        at = e + 2;
    }
    return out;
}

} // namespace

TEST(VGdbOutputKMLTest, EmptyPageHasHeaderStylesAndTrailerOnly)
{
    KmlPage page;
    const std::string s = page.Kml();
    const auto lines = Lines(s);
    // Three header lines at 0 to 2, style lines at 3 to 23 and two closing lines at 24 and 25; the
    // indices below rely on this layout.
    ASSERT_EQ(lines.size(), 3u + 21u + 2u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(lines[2], "    <Document>");
    EXPECT_EQ(lines[3], "        <Style id=\"PlotR_Style\">");
    EXPECT_EQ(lines[6], "                <scale>1.0</scale>");
    EXPECT_EQ(lines[20], "                <scale>0.1</scale>");
    EXPECT_NE(lines[5].find("/mapfiles/kml/shapes/placemark_square.png</href></Icon>"), std::string::npos);
    EXPECT_EQ(lines[24], "    </Document>");
    EXPECT_EQ(lines[25], "</kml>");
    // Eight characters are the six of the closing tag plus CR LF, so nothing may follow the last
    // line end.
    EXPECT_EQ(s.substr(s.size() - 8), "</kml>\r\n");
}

TEST(VGdbOutputKMLTest, PlacemarksWidthsColoursAndOrder)
{
    KmlPage page;
    page.Point("測点&<1", VPt{-1000.0, 2000.0});
    page.Point("測点&<1", VPt{-1000.0, 2000.0}); // the same name at the same place: one pin
    page.Point("測点&<1", VPt{-1500.0, 2000.0}); // at another place: a second pin
    page.Line(VPt{0, 0}, VPt{10, 10}, 2, 1, 2);  // written last: display number 2
    page.Line(VPt{0, 0}, VPt{20, 20}, 1, 0, 1);
    page.Line(VPt{0, 0}, VPt{30, 30}, 0, 1, 0);
    page.Add(new VRectAng(0.0, 0.0, 100.0, 50.0, 0.0));
    VString* text = new VString();
    text->text = "A&B<C";
    text->p1 = VPt{5, 5};
    text->p2 = VPt{15, 5};
    page.Add(text);
    const std::string s = page.Kml();

    // Converts to UTF-8 first and escapes afterwards. The comparison with a literal on the next
    // line checks the two helpers themselves, so the searches in the document do not rest on an
    // unverified string.
    const std::string name = "<name>" + VKmlEscape(VCp932ToUtf8("測点&<1")) + "</name>";
    EXPECT_EQ(name, u8"<name>測点&amp;&lt;1</name>");
    std::size_t pins = 0;
    for (std::size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1)) ++pins;
    EXPECT_EQ(pins, 2u);
    EXPECT_NE(s.find("<name>A&amp;B&lt;C</name>"), std::string::npos);
    EXPECT_NE(s.find(",0.</coordinates></Point> \r\n"), std::string::npos);
    // Widths 0.1 -> 2, 3.4 -> 3, 10 -> 5 and red as alpha, blue, green, red; by display number.
    const std::size_t w0 = s.find("<width>2</width>"), w1 = s.find("<width>3</width>"), w2 = s.find("<width>5</width>");
    ASSERT_NE(w0, std::string::npos);
    ASSERT_NE(w1, std::string::npos);
    ASSERT_NE(w2, std::string::npos);
    // The lines were added with display numbers 2, 1, 0, so ascending positions show that the
    // writer orders by display number and not by place in the tree.
    EXPECT_LT(w0, w1);
    EXPECT_LT(w1, w2);
    // KML writes colours as alpha, blue, green, red. Colour 1 is 0x0000FF with red in the low
    // byte, so its digits follow the opaque alpha unchanged: ff, then 0000ff.
    EXPECT_NE(s.find("<color>#ff0000ff</color>"), std::string::npos);
    EXPECT_NE(s.find("<color>#ff000000</color>"), std::string::npos);

    QTemporaryDir dir;
    const QString path = WriteTemp(dir, s);
    int code = -1;
    RunTool("xmllint", {"--noout", path}, {}, &code);
    EXPECT_EQ(code, 0);
    const QString info = RunTool("ogrinfo", {"-ro", "-al", path}, {}, &code);
    ASSERT_EQ(code, 0) << info.toStdString();
    // Three points are the two distinct pins and the text; four line strings are the three lines
    // and the rectangle.
    EXPECT_EQ(info.count(QRegularExpression("^\\s*POINT (Z )?\\(", QRegularExpression::MultilineOption)), 3);
    EXPECT_EQ(info.count(QRegularExpression("^\\s*LINESTRING (Z )?\\(", QRegularExpression::MultilineOption)), 4);
    EXPECT_TRUE(info.contains(QString::fromUtf8(u8"測点&<1")));
    EXPECT_TRUE(info.contains("A&B<C"));
    // The closed rectangle: five vertices, the first again at the end.
    const QRegularExpression rect("LINESTRING (?:Z )?\\(([^)]*)\\)");
    int five = 0;
    for (auto it = rect.globalMatch(info); it.hasNext();) {
        // Commas separate vertices here, and the coordinates within a vertex are separated by
        // spaces, so the number of pieces is the number of vertices.
        const QStringList v = it.next().captured(1).split(',');
        if (v.size() == 5 && v.first().trimmed() == v.last().trimmed()) ++five;
    }
    EXPECT_EQ(five, 1);
}

// Flag 0x1 alone keeps a record out of the document, but with 0x1000 set as well it is written, so
// one of the two lines remains.
TEST(VGdbOutputKMLTest, HiddenRecordsAreLeftOut)
{
    KmlPage page;
    VCElm* hidden = page.Line(VPt{0, 0}, VPt{10, 10}, 0, 0, 0);
    hidden->SetFlag(0x1, 1);
    VCElm* shown = page.Line(VPt{0, 0}, VPt{20, 20}, 0, 0, 0);
    shown->SetFlag(0x1 | 0x1000, 1);
    const std::string s = page.Kml();
    std::size_t n = 0;
    for (std::size_t at = s.find("<LineString>"); at != std::string::npos; at = s.find("<LineString>", at + 1)) ++n;
    EXPECT_EQ(n, 1u);
}

TEST(VGdbOutputKMLTest, LatitudesAndLongitudesAgreeWithProj)
{
    // Zone IX on JGD2011 (EPSG:6677, x north and y east) to latitude and longitude (EPSG:6668).
    KmlPage page;
    const VPt pts[] = {{-35000.0, -8000.0}, {0.0, 0.0}, {12345.678, 23456.789}};
    QByteArray input;
    // One point a line, x (north) before y (east), which is the axis order of EPSG:6677.
    for (const VPt& p : pts) input += QByteArray::number(p.x, 'f', 6) + ' ' + QByteArray::number(p.y, 'f', 6) + '\n';
    int code = -1;
    const QStringList out =
        RunTool("cs2cs", {"-f", "%.12f", "EPSG:6677", "EPSG:6668"}, input, &code).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(out.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList f = out[i].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(f.size(), 2);
        double b = 0, l = 0;
        ASSERT_TRUE(VCalcXYtoBL(page.prm, pts[i].x, pts[i].y, &b, &l, nullptr, nullptr));
        // VCalcXYtoBL answers in radians and cs2cs in degrees. A tolerance of 1e-8 degrees is
        // about a millimetre on the ground.
        EXPECT_NEAR(VRadToDeg(b), f[0].toDouble(), 1e-8) << i;
        EXPECT_NEAR(VRadToDeg(l), f[1].toDouble(), 1e-8) << i;
        page.Point(CString("P") + CString(std::to_string(i).c_str()), pts[i]);
    }
    const std::string s = page.Kml();
    for (int i = 0; i < 3; ++i) {
        const QStringList f = out[i].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        char want[96];
        // PROJ prints latitude first for EPSG:6668 while KML wants longitude first, hence f[1]
        // before f[0]. The text carries six decimals, so this match is coarser than the numeric
        // check above.
        std::snprintf(want, sizeof want, "<coordinates>%f,%f,0.</coordinates>", f[1].toDouble(), f[0].toDouble());
        EXPECT_NE(s.find(want), std::string::npos) << want;
    }
}

TEST(VGdbOutputKMLTest, CopyOwnsItsOwnData)
{
    KmlPage page;
    page.Point("A", VPt{0, 0});
    auto kml = std::make_unique<VGdbOutputKML>();
    kml->m_KeiPrm = page.prm;
    kml->Init(&page.attr, nullptr, nullptr);
    kml->CreateKML(page.root.get());
    VGdbOutputKML copy(*kml);
    // Destroys the original before the copy is used, so a copy that still pointed into its data
    // would fail here.
    kml.reset();
    // The copy still knows the point it wrote, so the same point is not written twice.
    copy.CreateKML(page.root.get());
    std::size_t n = 0;
    const std::string s = copy.Text();
    for (std::size_t at = s.find("<name>A</name>"); at != std::string::npos; at = s.find("<name>A</name>", at + 1)) ++n;
    // The one name is from the first run and came over with the copied text; a copy that had lost
    // its list of points would give two.
    EXPECT_EQ(n, 1u);
}

// The symbol's only line runs from (-1000, 2000) to (-1010, 2010), so the pin belongs at the
// middle, (-1005, 2005). The line serves to give the symbol its extent and must not appear as a
// line string.
TEST(VGdbOutputKMLTest, PlacedSymbolIsOneUnnamedPinAtItsCentre)
{
    KmlPage page;
    VCPartsElm* symbol = VCPartsElmClone();
    page.grp->AddData(symbol);
    symbol->SetTypeNo(102);
    page.Add(new VLine(VPt{-1000.0, 2000.0}, VPt{-1010.0, 2010.0}), symbol);
    const std::string s = page.Kml();
    EXPECT_EQ(s.find("<LineString>"), std::string::npos); // the symbol's own lines are not visited
    ASSERT_NE(s.find("<styleUrl>#PlotC_Style</styleUrl>"), std::string::npos);
    // The symbol was given no name, and the document must then have no name element at all, not an
    // empty one.
    EXPECT_EQ(s.find("<name>"), std::string::npos);
    double b = 0, l = 0;
    ASSERT_TRUE(VCalcXYtoBL(page.prm, -1005.0, 2005.0, &b, &l, nullptr, nullptr));
    char want[96];
    std::snprintf(want, sizeof want, "<coordinates>%f,%f,0.</coordinates>", VRadToDeg(l), VRadToDeg(b));
    EXPECT_NE(s.find(want), std::string::npos) << s;
}
