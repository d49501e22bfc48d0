#pragma once
// Images put straight into the drawing for the commands that change placed images, and the image
// library's view of their pixels for the checks.

#include "VRasterEndToEnd.h"

#include "VCElmAttr.h"
#include "VCMat.h"
#include "VDialogTemplate.h"
#include "VImgCmd.h"
#include "VRectAng.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace vrastertest {

// The pixels of a bitmap as three channels blue-green-red.
inline cv::Mat Bgr(const QImage& img)
{
    const QImage c = img.convertToFormat(QImage::Format_BGR888);
    return cv::Mat(c.height(), c.width(), CV_8UC3, const_cast<uchar*>(c.constBits()),
                   static_cast<size_t>(c.bytesPerLine()))
        .clone();
}

inline cv::Mat Bgr(VCImage* rec) { return Bgr(static_cast<VImageBitmap*>(rec->GetBitmap())->image); }

// The JPEG round trip the commands' pixels pass, done by the image library alone.
inline cv::Mat Jpeg(const cv::Mat& m)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", m, bytes);
    return cv::imdecode(bytes, cv::IMREAD_COLOR);
}

inline cv::Mat Grey(const cv::Mat& bgr)
{
    cv::Mat g;
    cv::cvtColor(bgr, g, cv::COLOR_BGR2GRAY);
    return g;
}

// A smooth colour picture (little for the JPEG step to lose) with a dark mark in one corner, so that
// every mirror and crop shows.
inline QImage Picture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor(40 + 180 * x / w, 60 + 150 * y / h, 200 - 120 * x / w));
    for (int y = 2; y < h / 4; ++y)
        for (int x = 2; x < w / 4; ++x) img.setPixelColor(x, y, Qt::black);
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    return img;
}

// The picture in the record's own depth: 1 (threshold at the mean grey), 8 (grey) or 24.
inline QImage InDepth(const QImage& colour, int bits)
{
    if (bits == 8)
        return colour.convertToFormat(QImage::Format_Indexed8, [] {
            QVector<QRgb> t;
            for (int i = 0; i < 256; ++i) t.push_back(qRgb(i, i, i));
            return t;
        }());
    if (bits == 1) return colour.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return colour;
}

// Types into a dialog's typed box as the user leaves it.
inline void TypeInto(QWidget* dlg, int id, const char* text)
{
    auto* e = dynamic_cast<QLineEdit*>(VGetDlgItem(dlg, id));
    ASSERT_TRUE(e);
    e->setText(text);
    Q_EMIT e->editingFinished();
}

inline QAbstractButton* Button(QWidget* dlg, int id) { return dynamic_cast<QAbstractButton*>(VGetDlgItem(dlg, id)); }

class ImageEditTest : public RasterEndToEnd {
protected:
    // The image placed as the placement command does: its lower-left corner at the paper point
    // (x, y), w by h, turned by angle on the paper, stored in the current matrix's coordinates.
    VCImage* Add(const QImage& img, double x, double y, double w, double h, double angle = 0)
    {
        VCElmAttr attr;
        auto* place = new VRectAng(VPt{x, y}, w, h, angle);
        if (VCMat* mat = Man().GetMat(-1, -2)) place->MatrixPU(~mat->GetVGMat());
        std::unique_ptr<VCImage> rec(VCImageClone(place, &attr));
        rec->AttachBitmap(new VImageBitmap(img));
        rec->ResetImageData();
        rec->SetMatNo(Man().GetNowMatNo());
        rec->SetLayerNo(Man().GetNowLayerNo());
        std::vector<std::unique_ptr<VCImage>> list;
        list.push_back(std::move(rec));
        std::vector<VCImage*> stored = VImgAddImages(&Man(), "画像配置", &list);
        return stored.empty() ? nullptr : stored.front();
    }
    void Select(std::initializer_list<VGdbRec*> recs)
    {
        Man().GetSelBuff()->Clear();
        for (VGdbRec* r : recs) Man().GetSelBuff()->Add(r);
    }
    // The record's box on the paper.
    VRect Box(VGdbRec* rec)
    {
        VRect r;
        rec->GetRect().Get(&r);
        r.Sort();
        return r;
    }
    // Runs the menu command, the question (if any) answered with OK.
    void RunOneShot(UINT id)
    {
        answer = [](const VMessageBoxRequest&) { return IDOK; };
        frame->OnMenuCommand(id);
        Flush(view);
        answer = nullptr;
    }
    // Starts the command as the view's context menu does, by its id.
    void StartById(UINT id)
    {
        frame->OnMenuCommand(id);
        Flush(view);
    }
    int Jobs() { return Doc()->undo.GetUndoNum(); }
    void Undo()
    {
        frame->OnMenuCommand(VCMD_EDIT_UNDO);
        Flush(view);
    }
};

} // namespace vrastertest
