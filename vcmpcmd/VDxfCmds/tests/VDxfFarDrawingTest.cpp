// Drawings far from the sheet's origin, opened as a user opens them: a plan at x = 3,000,000, a
// UTM drawing of Japan (northing 3,900,000), a GIS site at x = 3.2 million, and each side of the
// old 32-bit edge of the element boxes (2,147,483 units at 1:1000) and of the program's
// coordinate range (±10,000 km). Each is drawn in the view, fitted, picked with the mouse, saved
// and opened again as it was.

#include "VDxfTools.h"

#include "MainFrm.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VChooser.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

// A site 100 by 60 with a diagonal, in red, whose lower left corner is at (x0, y0) of the file.
QByteArray SiteDxf(double x0, double y0)
{
    const double pts[][4] = {{0, 0, 100, 0}, {100, 0, 100, 60}, {100, 60, 0, 60}, {0, 60, 0, 0}, {0, 0, 100, 60}};
    QByteArray out("  0\nSECTION\n  2\nENTITIES\n");
    for (const auto& p : pts)
        out += QString("  0\nLINE\n  8\nSITE\n 62\n1\n 10\n%1\n 20\n%2\n 11\n%3\n 21\n%4\n")
                   .arg(x0 + p[0], 0, 'f', 3)
                   .arg(y0 + p[1], 0, 'f', 3)
                   .arg(x0 + p[2], 0, 'f', 3)
                   .arg(y0 + p[3], 0, 'f', 3)
                   .toLatin1();
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

class FarDrawing : public ProgramTest {
protected:
    FarDrawing() : ProgramTest(QStringLiteral(VDXFCMDS_PLUGIN), QStringLiteral("VDxfCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        previous = VSetFileChooserHandler([this](const VFileChooserRequest&, CString* out) {
            if (choice.isEmpty()) return 0;
            *out = Cp(choice);
            return 1;
        });
    }
    void BeforeStart() override { ASSERT_TRUE(CopyAttrFile(ALVANE_BIN_DIR)); }
    void TearDown() override
    {
        VSetFileChooserHandler(previous);
        ProgramTest::TearDown();
    }

    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = root.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Opens a file as the file menu's 開く does once the user has chosen it.
    void Open(const QString& path)
    {
        frame->OpenByExtension(Cp(path), 1);
        Flush(view);
    }
    // Saves the drawing under path as 名前を付けて保存 does once the user has chosen it.
    bool SaveAs(const QString& path)
    {
        choice = path;
        const int saved = frame->OnFileSaveAs();
        choice.clear();
        return saved == 1;
    }
    // The view's pixels in the colour of the site's lines.
    int RedPixels(const char* shot)
    {
        Flush(view);
        const QImage img = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        img.save(VTestShotPath(shot));
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
            }
        return n;
    }
    // Clicks the middle of the site's lower edge (paper coordinates of the file) and tells whether
    // that picked a line of the drawing.
    bool PicksLowerEdge(double x0, double y0)
    {
        Man().GetSelBuff()->Clear();
        Click(At(VPt{x0 + 50, y0}));
        VCBuff* sel = Man().GetSelBuff();
        if (sel->GetNum() != 1) return false;
        const auto* e = dynamic_cast<const VCElm*>(sel->Get(0));
        VRect r;
        return e && e->GetRect().Get(&r) && std::fabs(r.y1 - y0) < 0.01 && std::fabs(r.y2 - y0) < 0.01;
    }
    // The element records of the last group the import added.
    std::vector<const VCElm*> Imported()
    {
        VCCdb* cdb = Man().GetCdb(-1);
        const VGdbTbl* last = nullptr;
        for (VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r))
            if (r->IsOKRec() && r->GetID() == VGDBID_GRP) last = static_cast<const VGdbTbl*>(r);
        std::vector<const VCElm*> out;
        for (VGdbRec* r = last ? last->TopData() : nullptr; r; r = last->NextData(r))
            if (r->IsOKRec() && r->GetID() == VGDBID_ELM) out.push_back(static_cast<const VCElm*>(r));
        return out;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string Said() const
    {
        std::string s;
        for (const auto& b : boxes) s += VCp932ToUtf8(b.text) + "\n";
        return s;
    }

    VFileChooserHandler previous;
    QString choice;
};

struct FarCase {
    const char* name;
    double x0, y0;
};

} // namespace

// Every drawing here lies within the program's coordinate range: the import says nothing and
// shows it fitted, the mouse picks its lines, and saved and opened again it is shown and picked
// again and saved to the same bytes.
TEST_F(FarDrawing, FarDrawingsAreShownFittedPickedAndOpenAgain)
{
    const FarCase cases[] = {
        {"x_3000000", 3000000, 1000000},  {"utm_japan", 500000, 3900000},
        {"gis_site", 3215400, 4060300},   {"south_west", -3000000, -3900000},
        {"old_edge", 2147383, 0},         {"old_edge_past", 2147484, 0},
        {"range_edge", 9999900, 9999940}, {"range_edge_low", -10000000, -10000000},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->CreateNewDocument();
        Flush(view);
        boxes.clear();
        Open(Write("far.dxf", SiteDxf(c.x0, c.y0)));
        EXPECT_TRUE(boxes.empty()) << Said();
        const VRect shown = view->GetDispRect();
        EXPECT_TRUE(shown.x1 < c.x0 && shown.x2 > c.x0 + 100 && shown.y1 < c.y0 && shown.y2 > c.y0 + 60)
            << shown.x1 << " " << shown.y1 << " " << shown.x2 << " " << shown.y2;
        EXPECT_LT(shown.GetDx(), 1000.0) << "fitted to the site";
        EXPECT_GT(RedPixels((std::string("FarDrawing_") + c.name).c_str()), 300);
        EXPECT_TRUE(PicksLowerEdge(c.x0, c.y0));

        const QString vcd = root.filePath(QString("%1.vcd").arg(c.name));
        ASSERT_TRUE(SaveAs(vcd));
        frame->CreateNewDocument();
        Flush(view);
        EXPECT_EQ(RedPixels("FarDrawing_new"), 0);
        Open(vcd);
        EXPECT_TRUE(boxes.empty()) << Said();
        // The whole view, of paper and site thousands of km apart, would show neither: the open
        // shows the site, and the whole view (全図) still holds it.
        EXPECT_GT(RedPixels((std::string("FarDrawing_reopened_") + c.name).c_str()), 300);
        EXPECT_TRUE(PicksLowerEdge(c.x0, c.y0));
        ASSERT_TRUE(view->IsZoom());
        view->ViewCommandRun(2);
        const VRect normal = view->GetRect();
        EXPECT_TRUE(normal.x1 < c.x0 && normal.x2 > c.x0 + 100 && normal.y1 < c.y0 && normal.y2 > c.y0 + 60)
            << normal.x1 << " " << normal.y1 << " " << normal.x2 << " " << normal.y2;
        // Opened and saved again, the file is the same to the byte.
        Man().GetSelBuff()->Clear();
        ASSERT_TRUE(SaveAs(root.filePath("again.vcd")));
        EXPECT_EQ(Bytes(root.filePath("again.vcd")), Bytes(vcd));
    }
}

// One step past the coordinate range the drawing is read whole and shown all the same, and the
// import says so with the extent and the range; a file in millimetres of a UTM drawing is told
// the sheet's scale at which it falls inside, and read again at that scale it does, silently.
// Saved and opened, the drawing past the range says so again.
TEST_F(FarDrawing, PastTheCoordinateRangeTheImportAndTheOpenSaySoAndKeepAll)
{
    struct Past {
        const char* name;
        double x0, y0;
        const char* extent; // in user coordinates: X is the file's y, Y its x
        const char* scale;  // what the notice proposes
        const char* past;   // the entities past the range: the site's side at x0 + 100 or x0 stays inside
    };
    const Past cases[] = {
        {"range_past", 9999901, 0, "X 0.000 〜 60.000、Y 9999901.000 〜 10000001.000", "1/100 に",
         "範囲を超える図形: LINE 4"},
        {"range_past_low", -10000001, -5000000, "X -5000000.000 〜 -4999940.000、Y -10000001.000 〜 -9999901.000",
         "1/100 に", "範囲を超える図形: LINE 4"},
        {"utm_in_mm", 500000000, 3900000000, "X 3900000000.000 〜 3900000060.000、Y 500000000.000 〜 500000100.000",
         "1/1 に", "範囲を超える図形: LINE 5"},
    };
    for (const Past& c : cases) {
        SCOPED_TRACE(c.name);
        frame->CreateNewDocument();
        Flush(view);
        boxes.clear();
        Open(Write("past.dxf", SiteDxf(c.x0, c.y0)));
        ASSERT_EQ(boxes.size(), 1u) << Said();
        EXPECT_EQ(boxes[0].caption, CString("DXF読み込み"));
        for (const char* part : {"扱える範囲（±10,000 km）を超えています", c.extent, "すべて読み込み", c.scale, c.past})
            EXPECT_GE(boxes[0].text.Find(part), 0) << VCp932ToUtf8(part) << "\n" << Said();
        EXPECT_EQ(Imported().size(), 5u) << "every line kept";
        EXPECT_GT(RedPixels((std::string("FarDrawing_") + c.name).c_str()), 300);
        EXPECT_TRUE(PicksLowerEdge(c.x0, c.y0));

        const QString vcd = root.filePath(QString("%1.vcd").arg(c.name));
        ASSERT_TRUE(SaveAs(vcd));
        boxes.clear();
        Open(vcd);
        ASSERT_EQ(boxes.size(), 1u) << Said();
        EXPECT_EQ(boxes[0].caption, CString("開く"));
        for (const char* part : {"扱える範囲（±10,000 km）を超えています", c.extent, "図形を移動"})
            EXPECT_GE(boxes[0].text.Find(part), 0) << VCp932ToUtf8(part) << "\n" << Said();
    }

    // Read again at the scale proposed, the UTM drawing in millimetres lands on its metres.
    frame->CreateNewDocument();
    Flush(view);
    VCMat* mat = Man().GetMat(-1, -2);
    ASSERT_TRUE(mat);
    VGMatrix up = mat->GetVGMat();
    up.Scale(1000.0);
    mat->SetVGMat(up);
    boxes.clear();
    Open(Write("past.dxf", SiteDxf(500000000, 3900000000)));
    EXPECT_TRUE(boxes.empty()) << Said();
    const std::vector<const VCElm*> lines = Imported();
    ASSERT_EQ(lines.size(), 5u);
    VRect user;
    ASSERT_TRUE(VShapeToVRect(lines[0]->GetVShape(), &user));
    user.Sort();
    EXPECT_NEAR(user.x1, 3900000.0, 1e-6) << "X north, in metres";
    EXPECT_NEAR(user.y1, 500000.0, 1e-6);
    EXPECT_NEAR(user.y2, 500000.1, 1e-6);
}

// A file of a line at 1e300 beside a good one: the import keeps both and tells the extent as the
// file has it, not where the boxes stop (±2,305,843,009,213,694), with the kinds that reach past
// the range; saved and opened, the drawing is told so again.
TEST_F(FarDrawing, AnAbsurdCoordinateIsToldAsTheFileHasIt)
{
    frame->CreateNewDocument();
    Flush(view);
    boxes.clear();
    Open(Write("absurd.dxf", "  0\nSECTION\n  2\nENTITIES\n"
                             "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n100\n 21\n60\n"
                             "  0\nLINE\n  8\n0\n 10\n1e300\n 20\n0\n 11\n1e300\n 21\n60\n  0\nENDSEC\n  0\nEOF\n"));
    ASSERT_EQ(boxes.size(), 1u) << Said();
    EXPECT_EQ(Imported().size(), 2u);
    for (const char* part : {"扱える範囲（±10,000 km）を超えています", "1.0000e+300", "範囲を超える図形: LINE 1"})
        EXPECT_GE(boxes[0].text.Find(part), 0) << VCp932ToUtf8(part) << "\n" << Said();
    EXPECT_LT(boxes[0].text.Find("2305843009213694"), 0) << Said();
    const QString vcd = root.filePath("absurd.vcd");
    ASSERT_TRUE(SaveAs(vcd));
    boxes.clear();
    Open(vcd);
    ASSERT_EQ(boxes.size(), 1u) << Said();
    EXPECT_GE(boxes[0].text.Find("1.0000e+300"), 0) << Said();
    EXPECT_LT(boxes[0].text.Find("2305843009213694"), 0) << Said();
}

// A far drawing saved before the boxes widened: its stored display area ends 2,147 km out, short
// of the plan. Opened now at the program's start, the plan is shown and the whole drawing holds it
// again; saved again, the file differs from the one it was only in that area's sides.
// The fixture is the plan of SiteDxf(3000000, 1000000) read and saved by that program.
TEST_F(FarDrawing, ADrawingSavedBeforeOpensWithItsWholeExtent)
{
    const QString vcd = root.filePath("before.vcd");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/far_saved_before.vcd"), vcd));
    boxes.clear();
    ASSERT_FALSE(view->IsZoom()) << "the program starts with the whole view";
    Open(vcd);
    EXPECT_TRUE(boxes.empty()) << Said();
    EXPECT_EQ(Doc()->modified, 0) << "opening changes nothing the user made";
    EXPECT_GT(RedPixels("FarDrawing_savedBefore"), 300);
    ASSERT_TRUE(view->IsZoom());
    view->ViewCommandRun(2);
    const VRect normal = view->GetRect();
    EXPECT_TRUE(normal.x2 > 3000100 && normal.y2 > 1000060) << normal.x2 << " " << normal.y2;

    ASSERT_TRUE(SaveAs(root.filePath("after.vcd")));
    const QByteArray before = Bytes(vcd), after = Bytes(root.filePath("after.vcd"));
    ASSERT_EQ(after.size(), before.size());
    int first = -1, last = -1;
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            if (first < 0) first = i;
            last = i;
        }
    ASSERT_GE(first, 0);
    EXPECT_LT(last - first, 32) << first << " " << last;
    // The area's four sides, stored as doubles, hold the bytes that changed: the old right side
    // at the old edge, the new one past the plan.
    bool found = false;
    for (int at = std::max(0, last - 31); at <= first && at + 32 <= before.size() && !found; ++at) {
        double a[4], b[4];
        std::memcpy(a, before.constData() + at, 32);
        std::memcpy(b, after.constData() + at, 32);
        found = std::max(a[0], a[2]) < 2147504 && std::max(b[0], b[2]) > 3000100;
    }
    EXPECT_TRUE(found) << "no display area among the bytes that changed";

    // From the whole view the user zooms in again and picks.
    view->SetZoomRect(VRect(3000000 - 20, 1000000 - 20, 3000000 + 120, 1000000 + 80));
    EXPECT_TRUE(PicksLowerEdge(3000000, 1000000));
}
