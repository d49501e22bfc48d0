// The photograph series: the direction modes on their own, the GPS tags read as the camera writes
// them (exiftool) and placed where PROJ's cs2cs puts their latitudes and longitudes, scaled by
// altitude and turned along the track; and the aligned placement's columns, through the real
// dialogs, with unreadable files and failed corrections reported.

#include "VImgEditEndToEnd.h"

#include "AutoPosDlg.h"
#include "CStringArray.h"
#include "VCImageTag.h"
#include "VCadOpsImageAutoPos2.h"
#include "VCadTestProgram.h"
#include "VCalcKeiPrm.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VFilesChooser.h"
#include "VGBounds.h"
#include "VImageTrackingRead.h"
#include "VImgSeries.h"
#include "VPoly.h"
#include "VTestTool.h"
#include "VTestWindows.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace vrastertest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Brings an angle into one turn counted from 0. fmod keeps the sign of its first argument, so a
// negative rest needs a full turn added: -90 degrees becomes 270.
double Norm(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// 600 x 300 pixels at 300 dpi: 50.8 x 25.4 mm.
QImage Photo()
{
    // 300 dots per inch is 300 / 0.0254 = 11811 dots per metre, the unit QImage takes. The
    // placement tests rely on the size in millimetres that follows from it.
    QImage img = Picture(600, 300);
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    return img;
}

// Works on a copy, so the record's own shape stays as it was. The copy goes through the matrix of
// the record's material, or comes back unchanged when there is none. The record must hold a
// VRectAng, as the cast is dereferenced unchecked.
VRectAng PaperPlace(VDocMgr& man, VCImage* rec)
{
    VRectAng r = *dynamic_cast<const VRectAng*>(rec->GetVShape());
    if (VCMat* mat = man.GetMat(-1, rec->MatNo())) r.MatrixUP(mat->GetVGMat());
    return r;
}

} // namespace

TEST(VImgTrack, DirectionModes)
{
    const double d45 = kPi / 4;
    const std::vector<VPt> line{{0, 0}, {5, 0}, {10, 0}, {15, 0}};
    // Two steps of 5 along x, then two steps of 5 at 45 degrees, so the bend is at the third
    // point.
    const std::vector<VPt> corner{{0, 0},
                                  {5, 0},
                                  {10, 0},
                                  {10 + 5 * std::cos(d45), 5 * std::sin(d45)},
                                  {10 + 10 * std::cos(d45), 10 * std::sin(d45)}};
    struct Case {
        const char* name;
        std::vector<VPt> p;
        int mode;
        std::vector<double> want;
    };
    // For the same three points, mode A gives each the direction to the next and the last repeats
    // it (90, 0, 0 degrees), while B gives the direction from the one before and the first borrows
    // the second's (90, 90, 0). In C the point at the bend keeps the old leg's direction, and a
    // second point only 0.5 away is passed over for the line from the first to the third. D gives
    // both points of a pair the direction between them.
    const Case cases[] = {
        {"A on one spot", {{3, 3}, {3, 3}}, AUTOPOS_MODE_A, {0, 0}},
        {"A", {{0, 0}, {0, 5}, {5, 5}}, AUTOPOS_MODE_A, {kPi / 2, 0, 0}},
        {"B along the step", {{0, 0}, {0, 5}, {5, 5}}, AUTOPOS_MODE_B, {kPi / 2, kPi / 2, 0}},
        {"C straight", line, AUTOPOS_MODE_C, {0, 0, 0, 0}},
        {"C corner keeps the leg", corner, AUTOPOS_MODE_C, {0, 0, 0, d45, d45}},
        {"C close second",
         {{0, 0}, {0.5, 0}, {0.5, 5}},
         AUTOPOS_MODE_C,
         {VGetAngle(0, 0, 0.5, 5), VGetAngle(0, 0, 0.5, 5), VGetAngle(0, 0, 0.5, 5)}},
        {"D pairs", {{0, 0}, {5, 0}, {5, 5}, {5, 10}}, AUTOPOS_MODE_D, {0, 0, kPi / 2, kPi / 2}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = VImgTrackDirections(c.p, c.mode);
        // The sizes must agree before the loop, which indexes both lists by the result's length.
        ASSERT_EQ(c.want.size(), got.size()) << c.name;
        for (size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(Norm(c.want[j]), Norm(got[j]), 1e-12) << c.name << " " << j;
    }
}

TEST(VImgTrack, GridColumns)
{
    // Seven images 100 wide, three to a column, 50 high with a gap of 5, the first top at (0, 100).
    const std::vector<VPt> got = VImgGridCorners({0, 100}, std::vector<double>(7, 100.0), 50, 5, 3);
    const double tops[] = {100, 45, -10};
    ASSERT_EQ(7u, got.size());
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ((i / 3) * 105.0, got[i].x) << i;
        EXPECT_DOUBLE_EQ(tops[i % 3] - 50, got[i].y) << i;
    }
    // The next column starts after the widest image placed so far.
    const std::vector<VPt> mixed = VImgGridCorners({0, 0}, {10, 30, 20}, 5, 1, 2);
    // Two to a column: the third image starts at 30 + 1, past the wider second image, not at 10 +
    // 1 past the first.
    EXPECT_DOUBLE_EQ(31, mixed[2].x);
}

// Gives the document a fixed plane coordinate system, so that positions can be compared with
// values worked out elsewhere, and lets a test answer the file and folder choosers without their
// windows.
class ImageSeriesTest : public ImageEditTest {
protected:
    void SetUp() override
    {
        ImageEditTest::SetUp();
        // Zone 9 has to stay in step with EPSG:6677, the plane system cs2cs is asked for in the
        // tracking test; with another zone the expected positions would be far off.
        Doc()->keiNo = 9;
        Doc()->keiPrm.datum = 1;
        VCalcGetKeiPrm(9, &Doc()->keiPrm);
    }
    void TearDown() override
    {
        // The handlers outlive the test body, and one of them captures locals of its test by
        // reference, so they are removed before anything else is torn down.
        VSetFilesChooserHandler(nullptr);
        VSetFolderChooserHandler(nullptr);
        ImageEditTest::TearDown();
    }
    // A name may include a subfolder, but the folder must exist already, since saving an image
    // does not create it.
    QString Jpeg(const QString& name)
    {
        const QString f = dir.filePath(name);
        EXPECT_TRUE(Photo().save(f, "JPEG"));
        return f;
    }
    void Files(const QStringList& files)
    {
        // The list is captured by value because the handler runs after this function has returned.
        // The paths are handed over in the order given, which the tests count on when they match
        // images to files.
        VSetFilesChooserHandler([files](const VFileChooserRequest&, std::vector<CString>* out) {
            for (const QString& f : files) out->push_back(VFromQString(f));
            return 1;
        });
    }
};

TEST_F(ImageSeriesTest, TrackingReadPlacesPhotographsWherePROJPutsThem)
{
    // Three photographs along a road, the first two with altitudes; the third without any.
    const double lat[] = {35.6812, 35.6815, 35.6821}, lon[] = {139.7671, 139.7677, 139.7680};
    const char* alt[] = {"100", "250", nullptr};
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        const QString f = Jpeg(QString("p%1.jpg").arg(i));
        QStringList args{"-q",
                         "-overwrite_original",
                         QString("-GPSLatitude=%1").arg(lat[i], 0, 'f', 7),
                         "-GPSLatitudeRef=N",
                         QString("-GPSLongitude=%1").arg(lon[i], 0, 'f', 7),
                         "-GPSLongitudeRef=E"};
        if (alt[i]) args << QString("-GPSAltitude=%1").arg(alt[i]);
        args << f;
        if (!VTestTool("exiftool", args, nullptr)) GTEST_SKIP() << "exiftool (libimage-exiftool-perl) missing";
        files << f;
    }
    // Put between two good files, so the checks by index below also show that a skipped file
    // leaves no gap: imgs[1] must be the second photograph with a position.
    files.insert(1, Jpeg("plain.jpg")); // no position: reported, left out
    QString in;
    // Latitude comes first, the axis order EPSG:6668 defines.
    for (int i = 0; i < 3; ++i) in += QString("%1 %2\n").arg(lat[i], 0, 'f', 7).arg(lon[i], 0, 'f', 7);
    const QString inFile = dir.filePath("in.txt");
    QFile fin(inFile);
    ASSERT_TRUE(fin.open(QIODevice::WriteOnly));
    fin.write(in.toUtf8());
    fin.close();
    QByteArray out;
    if (!VTestTool("cs2cs", {"-f", "%.6f", "EPSG:6668", "EPSG:6677", inFile}, &out)) GTEST_SKIP() << "cs2cs missing";
    std::vector<VPt> want;
    std::istringstream lines(out.toStdString());
    // cs2cs prints a height after the two coordinates, so three numbers are read for each point
    // and the third is dropped.
    for (double x, y, h; lines >> x >> y >> h;) want.push_back(VPt{x, y});
    ASSERT_EQ(3u, want.size());

    // Mode A, the track drawn, no fixed direction.
    OnNextModal([](QWidget* dlg) {
        if (!VGetDlgItem(dlg, AUTOPOSDLG_MODE)) return false;
        static_cast<QComboBox*>(VGetDlgItem(dlg, AUTOPOSDLG_MODE))->setCurrentIndex(AUTOPOS_MODE_A);
        // A click toggles the box, so it is made only when the box is ticked; otherwise it would
        // switch the fixed direction on.
        if (Button(dlg, AUTOPOSDLG_ANGSW)->isChecked()) Button(dlg, AUTOPOSDLG_ANGSW)->click();
        TypeInto(dlg, AUTOPOSDLG_SCL, "2");
        Press(dlg, AUTOPOSDLG_FILES);
        return true;
    });
    Files(files);
    const int jobs = Jobs();
    frame->OnMenuCommand(VCMD_IMAGE_TRACKING);
    Flush(view);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(VFromQString(files[1]) + "\r\nの読み込みに失敗しました。", boxes.back());
    EXPECT_EQ(jobs + 1, Jobs());
    EXPECT_EQ(CString("画像配置"), LastJob());
    const std::vector<VCImage*> imgs = Images();
    ASSERT_EQ(3u, imgs.size());
    VCMat* mat = Man().GetMat(-1, -2);
    // Record sizes are checked on paper, so the material's scale enters the expected widths;
    // without a material it is 1.
    const double s = mat ? mat->GetVGMat().GetScaleX() : 1.0;
    std::vector<VPt> paper = want;
    for (VPt& p : paper)
        if (mat) mat->GetVGMat().ConvXYUP(&p.x, &p.y);
    for (int i = 0; i < 3; ++i) {
        const VPt c = dynamic_cast<const VRectAng*>(imgs[i]->GetVShape())->GetCenter();
        EXPECT_NEAR(want[i].x, c.x, 1e-3) << i;
        EXPECT_NEAR(want[i].y, c.y, 1e-3) << i;
        const VRectAng p = PaperPlace(Man(), imgs[i]);
        // The altitude over 10000 scales the photograph and the typed 2 doubles it: at 100 the
        // width is 50.8 * 0.01 * 2 = 1.016 before the material's scale. Without an altitude the
        // factor is 1, giving 101.6.
        const double byAlt = alt[i] ? std::atof(alt[i]) / 10000.0 : 1.0;
        EXPECT_NEAR(50.8 * byAlt * 2 * s, p.GetDx(), 1e-6) << i;
        EXPECT_NEAR(25.4 * byAlt * 2 * s, p.GetDy(), 1e-6) << i;
        // Upper edge toward the next position; the last keeps the one before.
        const int k = i < 2 ? i : 1;
        // Taken between paper positions, because the angle compared is on paper too and the
        // material's matrix may turn the axes. The rectangle's angle runs along its width, a
        // quarter turn behind the direction its upper edge faces. The remainder makes angles a
        // full turn apart count as equal.
        const double dir = std::atan2(paper[k + 1].y - paper[k].y, paper[k + 1].x - paper[k].x);
        EXPECT_NEAR(0, std::remainder(p.angle - (dir - kPi / 2), 2 * kPi), 1e-6) << i;
    }
    // The track: one polyline through the three positions in load order.
    const VPoly* track = nullptr;
    for (VCElm* e : Live())
        if (const auto* poly = dynamic_cast<const VPoly*>(e->GetVShape())) track = poly;
    ASSERT_TRUE(track);
    ASSERT_EQ(3, track->GetPtNum());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(want[i].x, track->Pt(i)->x, 1e-3);
        EXPECT_NEAR(want[i].y, track->Pt(i)->y, 1e-3);
    }
    // One undo must remove the track as well as the photographs, so the whole document is checked
    // and not just its images.
    Undo();
    EXPECT_TRUE(Live().empty());
}

TEST_F(ImageSeriesTest, SecondsWithoutASlashAreTenths)
{
    auto bmp = std::make_unique<VImageBitmap>(Photo());
    VCImageTag tag;
    tag.SetBitmap(bmp.get());
    // As EXIF shorts the seconds are whole numbers in tenths: 12 means 1.2 seconds here, and the
    // 305 below means 30.5.
    const uint16_t lonShort[] = {139, 46, 12};
    tag.AddDataPtr(4, 3, const_cast<uint16_t*>(lonShort), sizeof(lonShort));
    const uint16_t plain[] = {35, 40, 305};
    tag.AddDataPtr(2, 3, const_cast<uint16_t*>(plain), sizeof(plain));
    double x1 = 0, y1 = 0;
    ASSERT_EQ(1, VImgGetGpsPos(&Man(), &tag, &x1, &y1, nullptr));
    // The same latitude as EXIF rationals, where 305 / 10 is already 30.5 seconds and must not be
    // divided again. Both forms have to give the same position.
    const uint32_t rational[] = {35, 1, 40, 1, 305, 10};
    tag.AddDataPtr(2, 5, const_cast<uint32_t*>(rational), sizeof(rational));
    double x2 = 0, y2 = 0, a = 7;
    ASSERT_EQ(1, VImgGetGpsPos(&Man(), &tag, &x2, &y2, &a));
    EXPECT_NEAR(x1, x2, 1e-9);
    EXPECT_NEAR(y1, y2, 1e-9);
    EXPECT_EQ(7, a); // no altitude tag: unchanged
    double want = 0;
    // An independent figure for the first coordinate: degrees, minutes and seconds are summed to
    // degrees, then turned into radians for the projection.
    VCalcBLtoXY(Doc()->keiPrm, (35 + 40 / 60.0 + 30.5 / 3600) * kPi / 180, (139 + 46 / 60.0 + 1.2 / 3600) * kPi / 180,
                &want, nullptr, nullptr, nullptr);
    EXPECT_NEAR(want, x1, 1e-6);
    tag.Flush();
}

TEST_F(ImageSeriesTest, AlignedPlacementFillsColumnsAndReportsFailures)
{
    QStringList files;
    for (int i = 0; i < 7; ++i) files << Jpeg(QString("a%1.jpg").arg(i));
    const QString broken = dir.filePath("broken.png");
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("not an image");
    b.close();
    // With the unreadable file fourth of eight, the photograph after it must take its place at the
    // head of the second column.
    files.insert(3, broken);
    const QString calib = dir.filePath("camera.xml");
    QFile c(calib);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("<opencv_storage/>");
    c.close();
    // The calibration file holds no camera: every photograph stays as it is and is listed.
    const AutoPos2Setting stored{1, VFromQString(calib), 5, 50.0, 5.0};
    // Saved before the command starts, so that the dialog opens with the correction file already
    // named and its button enabled.
    stored.Save();
    OnNextModal([](QWidget* dlg) {
        if (!VGetDlgItem(dlg, AUTOPOSDLG2_HCNT)) return false;
        EXPECT_TRUE(VGetDlgItem(dlg, AUTOPOSDLG_FILE)->isEnabled());
        EXPECT_EQ(VToQString("camera.xml"), Button(dlg, AUTOPOSDLG_FILE)->text());
        TypeInto(dlg, AUTOPOSDLG2_HCNT, "3");
        Press(dlg, AUTOPOSDLG_FILES);
        return true;
    });
    Files(files);
    frame->OnMenuCommand(VCMD_IMAGE_AUTOPOS2);
    Flush(view);
    auto* cmd = dynamic_cast<VCadOpsImageAutoPos2*>(Running());
    ASSERT_TRUE(cmd);
    // The unreadable file is still in the list at this stage, though it yields no image in the
    // end.
    EXPECT_EQ(8u, cmd->GetFileList().size());
    const int jobs = Jobs();
    Click(At({0, 100}));
    EXPECT_EQ(nullptr, Running());
    EXPECT_EQ(jobs + 1, Jobs());
    const std::vector<VCImage*> imgs = Images();
    ASSERT_EQ(7u, imgs.size());
    // The first image's top-left corner is the clicked point (as the view snapped it).
    auto exact = [this](VCImage* rec) {
        const VRectAng p = PaperPlace(Man(), rec);
        VRect r = VShapeToVRect(&p);
        // Orders the corners, so that x1 is the left edge and y2 the top whichever way the
        // rectangle was stored.
        r.Sort();
        return r;
    };
    const VPt at{exact(imgs[0]).x1, exact(imgs[0]).y2};
    const double w = 100; // 50.8 x 25.4 mm scaled to the height of 50
    for (int i = 0; i < 7; ++i) {
        const VRect r = exact(imgs[i]);
        // Image 4 lies one row down and one column across: 50 + 5 = 55 below the first top and 100
        // + 5 = 105 to the right.
        EXPECT_NEAR(at.y - (i % 3) * 55, r.y2, 1e-6) << i;
        EXPECT_NEAR(at.x + (i / 3) * (w + 5), r.x1, 1e-6) << i;
        EXPECT_NEAR(w, r.x2 - r.x1, 1e-6) << i;
        EXPECT_NEAR(50, r.y2 - r.y1, 1e-6) << i;
    }
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ImageEdit_alignedPlacement")));
    // One box for the file that could not be read and a single one listing every failed
    // correction, in that order.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(VFromQString(broken) + "\r\nの読み込みに失敗しました。", boxes[0]);
    CString all;
    // The unreadable file is left out of this list, as there was no picture of it to correct.
    for (const QString& f : files)
        if (f != broken) all += VFromQString(f) + "\r\n";
    EXPECT_EQ(all + "の歪補正に失敗しました。", boxes[1]);
    AutoPos2Setting after;
    after.Load();
    EXPECT_EQ(3, after.HCnt);
}

TEST_F(ImageSeriesTest, FolderChoiceTakesItsImagesAndRemembersTheFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("photos"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("empty"));
    Jpeg("photos/b.jpg");
    Jpeg("photos/a.jpg");
    // A file that is no image, which the folder's list must leave out.
    QFile note(dir.filePath("photos/note.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    QString chosen = dir.filePath("photos"), offered;
    // Captures by reference: changing the chosen folder later redirects the second run through the
    // same handler, and the start folder it is offered is kept for checking.
    VSetFolderChooserHandler([&](const CString&, const CString& start, CString* folder) {
        offered = VToQString(start);
        *folder = VFromQString(chosen);
        return 1;
    });
    auto byFolder = [](QWidget* dlg) {
        if (!VGetDlgItem(dlg, AUTOPOSDLG2_HCNT)) return false;
        Press(dlg, AUTOPOSDLG_FOLDER);
        return true;
    };
    OnNextModal(byFolder);
    frame->OnMenuCommand(VCMD_IMAGE_AUTOPOS2);
    Flush(view);
    auto* cmd = dynamic_cast<VCadOpsImageAutoPos2*>(Running());
    ASSERT_TRUE(cmd);
    ASSERT_EQ(2u, cmd->GetFileList().size());
    std::vector<QString> names;
    for (const CString& p : cmd->GetFileList()) names.push_back(QFileInfo(VToQString(p)).fileName());
    // Sorted because the test does not depend on the order in which the folder is read.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<QString>{"a.jpg", "b.jpg"}), names);
    Click(At({0, 100}));
    EXPECT_EQ(2u, Images().size());

    // The next run starts in the folder chosen last; a folder without images places nothing.
    chosen = dir.filePath("empty");
    OnNextModal(byFolder);
    frame->OnMenuCommand(VCMD_IMAGE_AUTOPOS2);
    Flush(view);
    EXPECT_EQ(dir.filePath("photos"), offered);
    // With nothing to place, the command must end by itself instead of waiting for a click; the
    // two images are those of the first run.
    EXPECT_EQ(nullptr, Running());
    EXPECT_EQ(2u, Images().size());
}
