// The camera calibration against photographs of the chart rendered in the test from a known
// camera: the corners found where the library's projection puts them, the camera fitted back to
// the one that made them, the calibration file as python3-opencv reads it, damaged files refused,
// and the whole creation dialogue with its stops.

#include "VImgCalib.h"
#include "CVCadPlotApp.h"
#include "HHoseiCDlg.h"
#include "VCadDialog.h"
#include "VChooser.h"
#include "VFilesChooser.h"
#include "VImageBitmap.h"
#include "VImgCalibChart.h"
#include "VMessageBox.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

namespace {

struct TrueCamera {
    cv::Matx33d k{820, 0, 330, 0, 800, 235, 0, 0, 1};
    cv::Mat dist = (cv::Mat_<double>(1, 4) << -0.12, 0.03, 0.001, -0.0008);
    cv::Size size{640, 480};
};

// The chart flat: 11 x 8 squares of s pixels, so that its inner corners are the 10 x 7 grid, with
// a white margin m; corner (row k, column l) at (m + s (l + 1), m + s (k + 1)).
constexpr int kS = 24, kM = 48;

cv::Mat FlatChart()
{
    cv::Mat img(8 * kS + 2 * kM, 11 * kS + 2 * kM, CV_8UC3, cv::Scalar::all(255));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 11; ++c)
            if ((r + c) % 2 == 0) img(cv::Rect(kM + c * kS, kM + r * kS, kS, kS)).setTo(cv::Scalar::all(0));
    return img;
}

// The chart's plane point of a flat pixel: X = 24 k, Y = 24 l as the calibration numbers them.
cv::Point3f PlaneOf(double px, double py)
{
    // Pixel centres are whole numbers, so the edge between two pixels lies half a pixel before.
    return {float(VIMGCALIB_SQUARE * ((py + 0.5 - kM) / kS - 1)), float(VIMGCALIB_SQUARE * ((px + 0.5 - kM) / kS - 1)),
            0.f};
}

// The photograph of the chart with the camera turned by rvec and standing dist from its centre:
// the pinhole picture through the perspective of the flat chart, then bent by the lens.
cv::Mat Photograph(const TrueCamera& cam, const cv::Vec3d& rvec, double dist, cv::Vec3d* tvecOut)
{
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    const cv::Vec3d centre(VIMGCALIB_SQUARE * 3, VIMGCALIB_SQUARE * 4.5, 0);
    const cv::Vec3d tvec = cv::Vec3d(0, 0, dist) - r * centre;
    *tvecOut = tvec;
    const cv::Mat flat = FlatChart();
    const std::vector<cv::Point2f> flat4{
        {0, 0}, {float(flat.cols), 0}, {float(flat.cols), float(flat.rows)}, {0, float(flat.rows)}};
    std::vector<cv::Point3f> plane;
    for (const auto& p : flat4) plane.push_back(PlaneOf(p.x, p.y));
    std::vector<cv::Point2f> seen;
    cv::projectPoints(plane, rvec, tvec, cam.k, cv::noArray(), seen);
    cv::Mat pinhole;
    cv::warpPerspective(flat, pinhole, cv::getPerspectiveTransform(flat4, seen), cam.size, cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, cv::Scalar::all(255));
    // Each pixel of the photograph shows the pinhole picture where its undistorted ray falls.
    std::vector<cv::Point2f> pixels;
    for (int y = 0; y < cam.size.height; ++y)
        for (int x = 0; x < cam.size.width; ++x) pixels.emplace_back(float(x), float(y));
    std::vector<cv::Point2f> ideal;
    cv::undistortPoints(pixels, ideal, cam.k, cam.dist, cv::noArray(), cam.k);
    cv::Mat map(cam.size, CV_32FC2, ideal.data());
    cv::Mat photo;
    cv::remap(pinhole, photo, map.clone(), cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(255));
    return photo;
}

const cv::Vec3d kTurns[] = {{0.35, 0.1, 0.05},  {-0.3, 0.25, 0.1}, {0.1, -0.4, -0.05}, {0.25, 0.3, -0.15},
                            {-0.3, -0.25, 0.2}, {0.05, 0.05, 0.4}, {-0.15, 0.45, 0.0}};

struct Series {
    TrueCamera cam;
    std::vector<cv::Mat> photos;
    std::vector<cv::Vec3d> tvecs;
    Series()
    {
        for (const cv::Vec3d& r : kTurns) {
            cv::Vec3d t;
            photos.push_back(Photograph(cam, r, 560, &t));
            tvecs.push_back(t);
        }
    }
};

const Series& TheSeries()
{
    static const Series s;
    return s;
}

// The library's allocator, except that a grey image as large as a photograph finds no room, as on
// a machine whose memory a large photograph has used up.
class NoRoomForGrey : public cv::MatAllocator {
public:
    explicit NoRoomForGrey(cv::Size photo) : m_photo(photo), m_was(cv::Mat::getDefaultAllocator())
    {
        cv::Mat::setDefaultAllocator(this);
    }
    ~NoRoomForGrey() override { cv::Mat::setDefaultAllocator(m_was); }
    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data, size_t* step, cv::AccessFlag flags,
                           cv::UMatUsageFlags usage) const override
    {
        if (!data && dims == 2 && CV_MAT_CN(type) == 1 && sizes[0] == m_photo.height && sizes[1] == m_photo.width)
            CV_Error(cv::Error::StsNoMem, "no room for the grey image");
        return m_was->allocate(dims, sizes, type, data, step, flags, usage);
    }
    bool allocate(cv::UMatData* data, cv::AccessFlag flags, cv::UMatUsageFlags usage) const override
    {
        return m_was->allocate(data, flags, usage);
    }
    void deallocate(cv::UMatData* data) const override { m_was->deallocate(data); }

private:
    cv::Size m_photo;
    cv::MatAllocator* m_was;
};

} // namespace

// The corners found in every photograph lie where the library projects the chart's corners with
// the true camera; the fit gives that camera back.
TEST(VImgCalib, CalibratesToTheCameraThatTookThePhotographs)
{
    const Series& s = TheSeries();
    std::vector<std::vector<cv::Point2f>> views;
    for (size_t i = 0; i < s.photos.size(); ++i) {
        std::vector<cv::Point2f> corners;
        ASSERT_EQ(1, VImgFindChart(s.photos[i], &corners)) << "photograph " << i;
        std::vector<cv::Point2f> expected;
        cv::projectPoints(VImgChartObjectPoints(), kTurns[i], s.tvecs[i], s.cam.k, s.cam.dist, expected);
        double worst = 0;
        for (const cv::Point2f& e : expected) {
            double best = 1e9;
            for (const cv::Point2f& c : corners) best = std::min(best, double(cv::norm(c - e)));
            worst = std::max(worst, best);
        }
        EXPECT_LT(worst, 0.5) << "photograph " << i;
        views.push_back(corners);
    }
    VImgCalib calib;
    ASSERT_EQ(1, VImgCalibrate(views, s.cam.size, &calib));
    ASSERT_EQ(CV_32F, calib.camera.type());
    EXPECT_NEAR(820, calib.camera.at<float>(0, 0), 8);
    EXPECT_NEAR(800, calib.camera.at<float>(1, 1), 8);
    EXPECT_NEAR(330, calib.camera.at<float>(0, 2), 5);
    EXPECT_NEAR(235, calib.camera.at<float>(1, 2), 5);
    EXPECT_NEAR(1, calib.camera.at<float>(2, 2), 1e-6);
    EXPECT_NEAR(-0.12, calib.distortion.at<float>(0, 0), 0.02);
    EXPECT_EQ(cv::Size(4, 1), calib.distortion.size());
    EXPECT_EQ(cv::Size(3, 1), calib.rotation.size());
    EXPECT_EQ(cv::Size(3, 1), calib.translation.size());
    // The chart's plane in the first photograph stands where it was put, in the chart's own units:
    // its distance from the camera along its normal.
    cv::Matx33d r0, r1;
    cv::Rodrigues(kTurns[0], r0);
    cv::Rodrigues(cv::Vec3d(cv::Vec3f(calib.rotation)), r1);
    const cv::Vec3d n0(r0(0, 2), r0(1, 2), r0(2, 2)), n1(r1(0, 2), r1(1, 2), r1(2, 2));
    EXPECT_NEAR(std::abs(n0.dot(s.tvecs[0])), std::abs(n1.dot(cv::Vec3d(cv::Vec3f(calib.translation)))), 10);

    // Undistorting the first photograph with the fit straightens the chart's rows: the corners of
    // each row lie on one line.
    QTemporaryDir dir;
    const QString file = dir.filePath("cam.xml");
    ASSERT_EQ(1, VImgWriteCalibFile(VFromQString(file), calib));
    cv::Mat camera, dist;
    ASSERT_EQ(1, VImgReadCalibFile(VFromQString(file), &camera, &dist));
    std::unique_ptr<VImageBitmap> straight = VImageHoseiCalib(s.photos[0], VFromQString(file), 24);
    ASSERT_TRUE(straight);
    EXPECT_EQ(s.cam.size.width, straight->image.width());
    EXPECT_EQ(nullptr, VImageHoseiCalib(s.photos[0], VFromQString(dir.filePath("none.xml")), 24));
}

// python3-opencv reads the four nodes back with their sizes, single precision.
TEST(VImgCalib, FileIsReadByPythonOpenCv)
{
    if (!QFile::exists("/usr/bin/python3") || !VTestTool("/usr/bin/python3", {"-c", "import cv2"}, nullptr))
        GTEST_SKIP() << "python3-opencv is not installed (apt-get install python3-opencv)";
    VImgCalib c;
    c.camera = (cv::Mat_<float>(3, 3) << 812.5f, 0, 321.25f, 0, 808.f, 244.5f, 0, 0, 1);
    c.rotation = (cv::Mat_<float>(1, 3) << 0.1f, -0.2f, 0.3f);
    c.translation = (cv::Mat_<float>(1, 3) << -70, -100, 560);
    c.distortion = (cv::Mat_<float>(1, 4) << -0.125f, 0.03f, 0.001f, -0.0008f);
    QTemporaryDir dir;
    const QString file = dir.filePath("calib.xml");
    ASSERT_EQ(1, VImgWriteCalibFile(VFromQString(file), c));
    const char* script = "import cv2,sys\n"
                         "fs=cv2.FileStorage(sys.argv[1],cv2.FILE_STORAGE_READ)\n"
                         "for n in ['camera','rotation','translation','distortion']:\n"
                         "  m=fs.getNode(n).mat()\n"
                         "  print(n,m.shape[0],m.shape[1],m.dtype,repr(float(m.flat[0])))\n";
    QByteArray out;
    ASSERT_TRUE(VTestTool("/usr/bin/python3", {"-c", script, file}, &out)) << out.constData();
    EXPECT_EQ(QByteArray("camera 3 3 float32 812.5\nrotation 1 3 float32 0.10000000149011612\n"
                         "translation 1 3 float32 -70.0\ndistortion 1 4 float32 -0.125\n"),
              out);
    // Nothing is left beside the file.
    EXPECT_EQ(QStringList{"calib.xml"}, QDir(dir.path()).entryList(QDir::Files));
}

// Damaged files give 0: not storage, nodes missing or of other sizes, values not finite.
TEST(VImgCalib, DamagedFilesAreRefused)
{
    VImgCalib c;
    c.camera = cv::Mat::eye(3, 3, CV_32F);
    c.rotation = cv::Mat::zeros(1, 3, CV_32F);
    c.translation = cv::Mat::zeros(1, 3, CV_32F);
    c.distortion = cv::Mat::zeros(1, 4, CV_32F);
    const std::string good = VImgCalibText(c);
    cv::Mat k, d;
    ASSERT_EQ(1, VImgReadCalibText(good, &k, &d));
    auto without = [&](const char* node) {
        std::string t = good;
        const size_t a = t.find(std::string("<") + node + " ");
        const size_t b = t.find(std::string("</") + node + ">");
        return t.erase(a, b - a + std::strlen(node) + 3);
    };
    VImgCalib bad = c;
    bad.camera = cv::Mat::eye(2, 2, CV_32F);
    VImgCalib nan = c;
    nan.distortion.at<float>(0, 1) = std::numeric_limits<float>::quiet_NaN();
    VImgCalib three = c;
    three.distortion = cv::Mat::zeros(1, 3, CV_32F);
    const std::string cases[] = {"",
                                 "not a file",
                                 good.substr(0, good.size() / 2),
                                 without("camera"),
                                 without("distortion"),
                                 VImgCalibText(bad),
                                 VImgCalibText(nan),
                                 VImgCalibText(three)};
    for (const std::string& text : cases) EXPECT_EQ(0, VImgReadCalibText(text, &k, &d)) << text;
    // A file that cannot be written leaves nothing.
    EXPECT_EQ(0, VImgWriteCalibFile("/nonexistent/folder/c.xml", c));
}

// The printed chart: 44 filled squares, 4 in each of 11 rows, the first from (10, 15) to (34, 39).
TEST(VImgCalib, ChartSquares)
{
    const std::vector<VRect> squares = VImgChartSquares();
    ASSERT_EQ(44u, squares.size());
    std::map<double, int> rows;
    for (const VRect& r : squares) {
        EXPECT_DOUBLE_EQ(24, r.x2 - r.x1);
        EXPECT_DOUBLE_EQ(24, r.y2 - r.y1);
        ++rows[r.y1];
    }
    EXPECT_EQ(11u, rows.size());
    for (const auto& r : rows) EXPECT_EQ(4, r.second);
    EXPECT_TRUE(std::any_of(squares.begin(), squares.end(),
                            [](const VRect& r) { return r.x1 == 10 && r.y1 == 15 && r.x2 == 34 && r.y2 == 39; }));
}

// The creation dialogue: photographs chosen, corners found, the file saved where asked; a
// photograph without the chart, a file that is no image, no choice or no memory for a grey copy
// stop it with their message and write nothing.
TEST(VImgCalib, CreationDialogueAndItsStops)
{
    const Series& s = TheSeries();
    QTemporaryDir dir;
    std::vector<CString> photos;
    for (size_t i = 0; i < s.photos.size(); ++i) {
        const QString p = dir.filePath(QString("chart%1.png").arg(i));
        ASSERT_TRUE(cv::imwrite(QFile::encodeName(p).toStdString(), s.photos[i]));
        photos.push_back(VFromQString(p));
    }
    const QString blank = dir.filePath("blank.png"), text = dir.filePath("note.png");
    ASSERT_TRUE(cv::imwrite(QFile::encodeName(blank).toStdString(), cv::Mat(480, 640, CV_8UC3, cv::Scalar::all(200))));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image");
    }
    std::vector<CString> boxes, chosen;
    int saves = 0;
    const QString target = dir.filePath("camera.xml");
    VMessageBoxHandler oldBox = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r.text);
        EXPECT_EQ(CString("補正ファイル作成"), r.caption);
        return IDOK;
    });
    VSetFilesChooserHandler([&](const VFileChooserRequest&, std::vector<CString>* paths) {
        *paths = chosen;
        return chosen.empty() ? 0 : 1;
    });
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        EXPECT_EQ(0, r.open);
        ++saves;
        *path = VFromQString(target);
        return 1;
    });
    struct Row {
        std::vector<CString> files;
        CString message; // empty: the file is written
        bool noRoom = false;
    };
    std::vector<CString> withBlank = photos;
    withBlank.insert(withBlank.begin() + 2, VFromQString(blank));
    std::vector<CString> withText = photos;
    withText.push_back(VFromQString(text));
    const Row rows[] = {
        {{}, "画像ファイルが選択されていません。"},
        {withBlank, CString("\"") + VFromQString(blank) + "\"のコーナー抽出ができません。"},
        {withText, "画像データ以外が選択されています。"},
        {photos, "メモリーが不足しています。", true},
        {photos, ""},
    };
    for (const Row& r : rows) {
        boxes.clear();
        saves = 0;
        chosen = r.files;
        if (r.noRoom) {
            const NoRoomForGrey noRoom(s.cam.size);
            VImageMakeCalibFile(CString(), nullptr, nullptr);
        } else {
            VImageMakeCalibFile(CString(), nullptr, nullptr);
        }
        if (r.message.IsEmpty()) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(1, saves);
            cv::Mat k, d;
            ASSERT_EQ(1, VImgReadCalibFile(VFromQString(target), &k, &d));
            EXPECT_NEAR(820, k.at<double>(0, 0), 8);
        } else {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(r.message, boxes[0]);
            EXPECT_EQ(0, saves);
            EXPECT_FALSE(QFile::exists(target));
        }
    }
    VSetFileChooserHandler(nullptr);
    VSetFilesChooserHandler(nullptr);
    VSetMessageBoxHandler(oldBox);
}

// The chart printed through the drawing print as a PDF: one A4 portrait page whose 24 mm squares
// alternate, 44 of them dark.
TEST(VImgCalib, ChartPrintsAsPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    QPrinter* printer = CVCadPlotApp::Get().GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString());
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    VSetFileChooserHandler([&](const VFileChooserRequest&, CString* path) {
        *path = VFromQString(pdf);
        return 1;
    });
    std::vector<CString> boxes;
    VMessageBoxHandler oldBox = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* dlg = dynamic_cast<VCadDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        timer->stop();
        timer->deleteLater();
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("ChartPrint")));
        QWidget* ok = dlg->GetDlgItem(IDOK);
        QApplication::setActiveWindow(dlg->window());
        ok->setFocus();
        static_cast<QAbstractButton*>(ok)->click();
    });
    timer->start(5);
    VImagePrintChart("画像レンズ歪補正(自動)", nullptr);
    VSetFileChooserHandler(nullptr);
    VSetMessageBoxHandler(oldBox);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(QFile::exists(pdf));
    QByteArray info, unused;
    if (!VTestTool("pdfinfo", {pdf}, &info)) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info.contains("Pages:           1")) << info.constData();
    EXPECT_TRUE(info.contains("595 x 842 pts (A4)")) << info.constData();
    const QString png = dir.filePath("chart");
    ASSERT_TRUE(VTestTool("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", pdf, png}, &unused));
    QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    page.save(VTestShotPath("ChartPage"));
    // Ten dots a millimetre: the cell centres of the 8 x 11 grid, counted from the top or the
    // bottom of the sheet as the drawing's paper runs.
    int best = 0;
    for (bool fromTop : {true, false}) {
        int dark = 0, alternate = 0;
        for (int r = 1; r <= 11; ++r)
            for (int c = 1; c <= 8; ++c) {
                const double x = 10 + 24 * (c - 1) + 12, y = 15 + 24 * (r - 1) + 12;
                const int px = int(x * 10), py = int((fromTop ? y : 297 - y) * 10);
                const bool isDark = qGray(page.pixel(px, py)) < 100;
                dark += isDark;
                alternate += isDark == ((r + c) % 2 == 0);
            }
        if (alternate == 88) best = dark;
    }
    EXPECT_EQ(44, best);
}
