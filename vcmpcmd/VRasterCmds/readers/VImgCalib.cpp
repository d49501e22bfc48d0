/*
 * Fits a camera to chessboard photographs, stores the result as XML, and uses such a file to
 * correct images. For fitting, the corners from VImgFindChart go as one list per photograph to
 * VImgCalibrate, whose result VImgWriteCalibFile saves. For correcting, the file's text is checked
 * for form before OpenCV parses it, then for sizes and values, and the corrected bitmap replaces
 * the record's own. Failures are reported as 0 or null, and a record is changed only once its new
 * bitmap exists. The corner order of VImgChartObjectPoints must match the order in which the
 * chart's corners are found.
 */
#include "VImgCalib.h"

#include "VCImage.h"
#include "VGdbSaveFile.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgCorrect.h"
#include "VTextCodec.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// A calibration file is a few kilobytes; anything far beyond is not one.
constexpr qint64 kMaxCalibBytes = 1 << 20;

// Flattens the channels and reshapes to the wanted row count, so a 3 x 1 vector from solvePnP
// becomes 1 x 3. A result of another shape comes back empty, which Finite then rejects.
cv::Mat Float(const cv::Mat& m, int rows, int cols)
{
    cv::Mat f;
    m.reshape(1, rows).convertTo(f, CV_32F);
    return f.rows == rows && f.cols == cols ? f : cv::Mat();
}

bool Finite(const cv::Mat& m) { return !m.empty() && cv::checkRange(m); }

// The storage's XML parser is not safe on damaged text, so only a well-formed document of plain
// matrices (rows, cols, dt, data of that many numbers) reaches it.
bool PlainMatrices(const std::string& text)
{
    // Depth 1 is the storage root, depth 2 a matrix and depth 3 one of its fields; anything deeper
    // is refused.
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    int depth = 0, rows = 0, cols = 0, values = -1;
    QString field;
    bool typed = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1 && xml.name() != QLatin1String("opencv_storage")) return false;
            if (depth == 2) {
                if (xml.attributes().value(QLatin1String("type_id")) != QLatin1String("opencv-matrix")) return false;
                // Reset for each matrix, so that one lacking a field cannot pass on the values of
                // the matrix before it. The -1 marks data not seen yet and can never equal rows *
                // cols.
                rows = cols = 0;
                values = -1;
                typed = false;
            }
            if (depth == 3) field = xml.name().toString();
            if (depth > 3) return false;
            break;
        case QXmlStreamReader::EndElement:
            // Checked at the closing tag, when the fields are known in whatever order they came: 3
            // rows and 3 cols need exactly 9 numbers. The limit of 16 also keeps the product
            // small.
            if (depth == 2 && (!typed || rows < 1 || cols < 1 || rows > 16 || cols > 16 || values != rows * cols))
                return false;
            --depth;
            break;
        case QXmlStreamReader::Characters: {
            // Between the fields only the whitespace of indentation is allowed.
            if (depth != 3) {
                if (!xml.isWhitespace()) return false;
                break;
            }
            const QString t = xml.text().toString().trimmed();
            bool ok = true;
            if (field == QLatin1String("rows"))
                rows = t.toInt(&ok);
            else if (field == QLatin1String("cols"))
                cols = t.toInt(&ok);
            else if (field == QLatin1String("dt"))
                ok = typed = t == QLatin1String("f") || t == QLatin1String("d");
            else if (field == QLatin1String("data")) {
                const QStringList parts = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                for (const QString& v : parts) {
                    v.toDouble(&ok);
                    if (!ok) break;
                }
                values = static_cast<int>(parts.size());
            } else
                ok = false;
            if (!ok) return false;
            break;
        }
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument: break;
        // Document type declarations, entity references, processing instructions and the parser's
        // own error token all end here.
        default: return false;
        }
    }
    return !xml.hasError() && depth == 0;
}

cv::Mat ReadNode(const cv::FileStorage& fs, const char* name)
{
    const cv::FileNode node = fs[name];
    if (node.empty() || !node.isMap()) return {};
    cv::Mat m;
    node >> m;
    return m;
}

cv::Mat ToColour(const cv::Mat& loaded)
{
    if (loaded.empty()) return {};
    cv::Mat m = loaded;
    // 16-bit samples are scaled so that 65535 / 257 = 255; other depths keep their values, clipped
    // to 0 to 255.
    if (m.depth() != CV_8U) m.convertTo(m, CV_8U, m.depth() == CV_16U ? 1.0 / 257.0 : 1.0);
    cv::Mat c;
    if (m.channels() == 1)
        cv::cvtColor(m, c, cv::COLOR_GRAY2BGR);
    else if (m.channels() == 4)
        cv::cvtColor(m, c, cv::COLOR_BGRA2BGR);
    else
        c = m;
    return c;
}

// The record takes the bitmap with the resolution of the one it replaces, and its palette when
// both are 1 bit per pixel.
void Adopt(VCImage* rec, std::unique_ptr<VImageBitmap> bitmap)
{
    // Resolution, depth and palette are read while the record still holds the old bitmap, before
    // the exchange below.
    auto* old = static_cast<VImageBitmap*>(rec->GetBitmap());
    if (old) {
        bitmap->image.setDotsPerMeterX(old->image.dotsPerMeterX());
        bitmap->image.setDotsPerMeterY(old->image.dotsPerMeterY());
        if (rec->GetBitsPixel() == 1 && bitmap->image.depth() == 1)
            bitmap->image.setColorTable(old->image.colorTable());
    }
    // The record takes over the new bitmap, and gone owns the one handed back, deleting it when
    // the function ends, after the image data has been reset.
    std::unique_ptr<VImageBitmap> gone(static_cast<VImageBitmap*>(rec->AttachBitmap(bitmap.release())));
    rec->ResetImageData();
}

int Undistort(VCImage* rec, const cv::Mat& colour, const CString& calibPath)
{
    if (!rec || colour.empty()) return 0;
    // The record's present depth is passed on for the new bitmap.
    std::unique_ptr<VImageBitmap> bmp = VImageHoseiCalib(colour, calibPath, rec->GetBitsPixel());
    if (!bmp) return 0;
    Adopt(rec, std::move(bmp));
    return 1;
}

} // namespace

std::vector<cv::Point3f> VImgChartObjectPoints()
{
    // Corner (k, l) lands at index 10k + l: k = 1, l = 2 is entry 12 at (24, 48, 0).
    std::vector<cv::Point3f> pts;
    for (int k = 0; k < VIMGCALIB_ROWS; ++k)
        for (int l = 0; l < VIMGCALIB_COLS; ++l)
            pts.emplace_back(static_cast<float>(VIMGCALIB_SQUARE * k), static_cast<float>(VIMGCALIB_SQUARE * l), 0.f);
    return pts;
}

int VImgFindChart(const cv::Mat& colour, std::vector<cv::Point2f>* corners)
{
    if (colour.empty() || !corners) return 0;
    corners->clear();
    const cv::Size pattern(VIMGCALIB_COLS, VIMGCALIB_ROWS);
    // The fast check gives up early on pictures without a board. After a 0 the vector may hold a
    // partial set, so only the return value tells whether it can be used.
    if (!cv::findChessboardCorners(colour, pattern, *corners, cv::CALIB_CB_ADAPTIVE_THRESH | cv::CALIB_CB_FAST_CHECK) ||
        corners->size() != static_cast<size_t>(VIMGCALIB_COLS * VIMGCALIB_ROWS))
        return 0;
    cv::Mat grey = colour;
    if (colour.channels() == 3) cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    // cornerSubPix needs one channel. The half window of 3 searches 7 x 7 pixels around each
    // corner, and refinement stops after 20 rounds or once a step is below 0.03 pixel.
    cv::cornerSubPix(grey, *corners, cv::Size(3, 3), cv::Size(-1, -1),
                     cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03));
    return 1;
}

int VImgCalibrate(const std::vector<std::vector<cv::Point2f>>& views, const cv::Size& size, VImgCalib* out)
{
    if (views.empty() || !out || size.width <= 0 || size.height <= 0) return 0;
    const std::vector<cv::Point3f> chart = VImgChartObjectPoints();
    // calibrateCamera pairs image and chart points by position, so each view must have all 70
    // corners.
    for (const auto& v : views)
        if (v.size() != chart.size()) return 0;
    std::vector<std::vector<cv::Point3f>> objects(views.size(), chart);
    cv::Mat camera = cv::Mat::eye(3, 3, CV_64F), dist = cv::Mat::zeros(1, 4, CV_64F), rvec, tvec;
    std::vector<cv::Mat> rvecs, tvecs;
    try {
        // Four coefficients are the model the file keeps: the fifth, k3, stays 0.
        cv::calibrateCamera(objects, views, size, camera, dist, rvecs, tvecs, cv::CALIB_FIX_K3);
        // Whatever shape the fit returns, the first four values are k1, k2, p1 and p2; clone
        // detaches them from the longer row.
        dist = dist.reshape(1, 1).colRange(0, 4).clone();
        // The pose of the first photograph is solved with the four kept coefficients, so that it
        // agrees with the model that is stored.
        if (!cv::solvePnP(chart, views.front(), camera, dist, rvec, tvec, false)) return 0;
    } catch (const cv::Exception&) {
        // Photographs that all show the chart at one angle leave the fit without a solution.
        return 0;
    }
    VImgCalib c;
    c.camera = Float(camera, 3, 3);
    c.distortion = Float(dist, 1, 4);
    c.rotation = Float(rvec, 1, 3);
    c.translation = Float(tvec, 1, 3);
    // out is assigned only after this test, so a failed fit leaves the caller's earlier
    // calibration as it was.
    if (!Finite(c.camera) || !Finite(c.distortion) || !Finite(c.rotation) || !Finite(c.translation)) return 0;
    *out = c;
    return 1;
}

std::string VImgCalibText(const VImgCalib& calib)
{
    // With the MEMORY flag the name only selects the format and no file is written. The text is
    // complete only after releaseAndGetString closes the document.
    cv::FileStorage fs(".xml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_XML);
    // VImgReadCalibText looks up "camera" and "distortion" by these names; the other two nodes are
    // not read back there.
    fs << "camera" << calib.camera;
    fs << "rotation" << calib.rotation;
    fs << "translation" << calib.translation;
    fs << "distortion" << calib.distortion;
    return fs.releaseAndGetString();
}

int VImgWriteCalibFile(const CString& path, const VImgCalib& calib)
{
    if (path.IsEmpty() || calib.camera.empty() || calib.distortion.empty()) return 0;
    const std::string text = VImgCalibText(calib);
    return VGdbSaveFile(path, std::vector<BYTE>(text.begin(), text.end()));
}

int VImgReadCalibText(const std::string& text, cv::Mat* camera, cv::Mat* distortion)
{
    if (text.empty() || !camera || !distortion) return 0;
    cv::Mat k, d;
    // Must come before the FileStorage below, which is to see only text that passed.
    if (!PlainMatrices(text)) return 0;
    try {
        cv::FileStorage fs(text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
        if (!fs.isOpened()) return 0;
        k = ReadNode(fs, "camera");
        d = ReadNode(fs, "distortion");
    } catch (const cv::Exception&) {
        return 0;
    }
    if (k.empty() || d.empty() || k.rows != 3 || k.cols != 3 || k.channels() != 1 || d.channels() != 1) return 0;
    // Coefficients may be stored as a row or a column; the reshape below turns 5 x 1 into 1 x 5.
    if (d.rows != 1 && d.cols != 1) return 0;
    const int n = static_cast<int>(d.total());
    if (n != 4 && n != 5 && n != 8 && n != 12 && n != 14) return 0;
    k.convertTo(*camera, CV_64F);
    d.reshape(1, 1).convertTo(*distortion, CV_64F);
    // The outputs are already written here, so after a 0 they may hold rejected values and must
    // not be used.
    if (!Finite(*camera) || !Finite(*distortion)) return 0;
    // Without positive focal lengths the camera maps no ray to a pixel.
    return camera->at<double>(0, 0) > 0 && camera->at<double>(1, 1) > 0 && camera->at<double>(2, 2) != 0 ? 1 : 0;
}

int VImgReadCalibFile(const CString& path, cv::Mat* camera, cv::Mat* distortion)
{
    QFile f(QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))));
    // The size is tested before reading, so an oversized file is never loaded into memory; one of
    // exactly 1048576 bytes is still accepted.
    if (path.IsEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > kMaxCalibBytes) return 0;
    const QByteArray bytes = f.readAll();
    return VImgReadCalibText(bytes.toStdString(), camera, distortion);
}

std::unique_ptr<VImageBitmap> VImageHoseiCalib(const cv::Mat& src, const CString& calibPath, int bitsPixel)
{
    cv::Mat camera, dist;
    if (src.empty() || !VImgReadCalibFile(calibPath, &camera, &dist)) return nullptr;
    return VImgCorrectToBitmap(VImgUndistortWhite(src, camera, dist), bitsPixel);
}

int VImgLoadUndistorted(VCImage* rec, const CString& imagePath, const CString& calibPath)
{
    if (!rec || imagePath.IsEmpty()) return 0;
    const cv::Mat loaded = VImgReadFile(imagePath, cv::IMREAD_ANYDEPTH | cv::IMREAD_ANYCOLOR);
    // An image that did not load stays empty through ToColour and makes Undistort return 0.
    return Undistort(rec, ToColour(loaded), calibPath);
}

int VImgUndistortRecord(VCImage* rec, const CString& calibPath)
{
    // Asking for colour gives 8-bit, three-channel pixels, so ToColour is not needed here.
    return rec ? Undistort(rec, VImgToMat(rec, 0, 1), calibPath) : 0;
}

std::vector<VRect> VImgChartSquares()
{
    std::vector<VRect> squares;
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 8; ++c)
            if ((r + c) % 2 == 0) {
                // Row 1, column 1 gives (10, 15) to (34, 39); row 11, column 7 gives (154, 255) to
                // (178, 279). The 8 x 11 squares meet in 7 x 10 inner corners, so these loop
                // limits must stay one above VIMGCALIB_ROWS and VIMGCALIB_COLS.
                const double x = 10.0 + 24.0 * (c - 1), y = 15.0 + 24.0 * (r - 1);
                squares.emplace_back(x, y, x + 24.0, y + 24.0);
            }
    return squares;
}
