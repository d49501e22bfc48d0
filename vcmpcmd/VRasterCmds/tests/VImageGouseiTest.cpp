// Compositing: the resolution rule and its ladder, and two overlapping images merged through the
// command ids, the result checked against the image library painting the same rectangles, the
// count-0 passes of the second command equal to the first, and one undo bringing both back.

#include "VImgEditEndToEnd.h"

#include "VCadTestProgram.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VImageGousei.h"
#include "VTestWindows.h"

using namespace vrastertest;

namespace {

std::unique_ptr<VCImage> Loose(int dpi, int bits, int w, double drawnWidth)
{
    VCElmAttr attr;
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{0, 0}, drawnWidth, 10, 0), &attr));
    QImage img = InDepth(Picture(w, 10), bits);
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    rec->AttachBitmap(new VImageBitmap(img));
    return rec;
}

QImage Solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    return img;
}

} // namespace

TEST(VImageGousei, ResolutionFollowsTheFinestDrawnImageAndStepsDown)
{
    // natural width = w / dpi * 25.4 mm; drawn at half of it doubles the resolution.
    const double natural200 = 200.0 / 200 * 25.4;
    struct Case {
        std::vector<std::array<double, 4>> images; // dpi, bits, pixels wide, drawn width
        int want;
        bool mono;
    };
    const Case cases[] = {
        {{{200, 1, 200, natural200}, {100, 1, 100, 25.4}}, 200, true},
        {{{200, 1, 200, natural200 / 2}, {100, 1, 100, 25.4}}, 400, true},
        {{{300, 1, 300, 25.4}, {150, 24, 150, 25.4}}, 150, false},
        {{{1500, 24, 1500, 25.4}, {100, 8, 100, 25.4}}, 1200, false},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<VCImage>> owned;
        std::vector<VCImage*> list;
        for (const auto& i : c.images) {
            owned.push_back(Loose(static_cast<int>(i[0]), static_cast<int>(i[1]), static_cast<int>(i[2]), i[3]));
            list.push_back(owned.back().get());
        }
        bool mono = false;
        const CSize r = VImageGouseiResolution(list, nullptr, &mono);
        EXPECT_EQ(c.want, r.cx) << c.want;
        EXPECT_EQ(c.want, r.cy) << c.want;
        EXPECT_EQ(c.mono, mono) << c.want;
    }
    const int ladder[][2] = {{1200, 1100}, {1100, 1000}, {399, 200}, {301, 200}, {300, 200},
                             {201, 200},   {200, 150},   {151, 150}, {150, 72},  {73, 72},
                             {72, 32},     {33, 32},     {32, 16},   {17, 16},   {16, 0}};
    for (const auto& [from, to] : ladder) EXPECT_EQ(to, VImageGouseiLadder(CSize(from, from)).cx) << from;
}

TEST_F(ImageEditTest, CompositeOfTwoOverlappingImagesReplacesThemInOneStep)
{
    VCImage* red = Add(Solid(60, 40, Qt::red), 0, 0, 30, 20);
    VCImage* blue = Add(Solid(60, 40, Qt::blue), 20, 10, 30, 20);
    const VRect rb = Box(red), bb = Box(blue);
    const VRect all = rb | bb;

    Select({red});
    RunOneShot(VCMD_IMAGE_GOUSEI);
    EXPECT_EQ(CString("複数の画像を選択してから実行してください。"), boxes.back());

    Select({blue, red});
    const int jobs = Jobs();
    RunOneShot(VCMD_IMAGE_GOUSEI);
    EXPECT_EQ(CString("画像の合成をします。よろしいですか。"), boxes.back());
    EXPECT_EQ(jobs + 1, Jobs());
    EXPECT_EQ(CString("画像合成"), LastJob());
    ASSERT_EQ(1u, Images().size());
    VCImage* comp = Images().front();
    const VRect cb = Box(comp);
    EXPECT_NEAR(all.x1, cb.x1, 1e-6);
    EXPECT_NEAR(all.x2, cb.x2, 1e-6);
    EXPECT_NEAR(all.y1, cb.y1, 1e-6);
    EXPECT_NEAR(all.y2, cb.y2, 1e-6);
    // 60 pixels of 100 dpi (15.24 mm) drawn 30 mm wide: 50 dpi over the 50 mm of both.
    EXPECT_NEAR(50 / 25.4 * 50, comp->GetWidth(), 1);

    // The same picture painted by the library: white, red, then blue on top (drawing order).
    const int w = static_cast<int>(comp->GetWidth()), h = static_cast<int>(comp->GetHeight());
    cv::Mat want(h, w, CV_8UC3, cv::Scalar::all(255));
    auto paint = [&](const VRect& r, cv::Scalar colour) {
        const cv::Point a(static_cast<int>(std::lround((r.x1 - all.x1) / (all.x2 - all.x1) * w)),
                          static_cast<int>(std::lround((all.y2 - r.y2) / (all.y2 - all.y1) * h)));
        const cv::Point b(static_cast<int>(std::lround((r.x2 - all.x1) / (all.x2 - all.x1) * w)),
                          static_cast<int>(std::lround((all.y2 - r.y1) / (all.y2 - all.y1) * h)));
        cv::rectangle(want, cv::Rect(a, b), colour, cv::FILLED);
    };
    paint(rb, cv::Scalar(0, 0, 255));
    paint(bb, cv::Scalar(255, 0, 0));
    cv::Mat d;
    cv::absdiff(Bgr(comp), want, d);
    cv::Mat far = d.reshape(1) > 60;
    // Only along the edges of the rectangles (a pixel either way) may the two disagree.
    EXPECT_LT(cv::countNonZero(far), (w + h) * 6);
    const cv::Mat first = Bgr(comp);
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ImageEdit_composite")));

    Undo();
    EXPECT_EQ((std::vector<VCImage*>{red, blue}), Images());

    // The second command with no extra pass draws the same image.
    Select({blue, red});
    OnNextModal([](QWidget* dlg) {
        if (!VGetDlgItem(dlg, GOUSEIDLG_COUNT)) return false;
        auto* e = dynamic_cast<VEdit*>(VGetDlgItem(dlg, GOUSEIDLG_COUNT));
        e->setText("0");
        Q_EMIT e->editingFinished();
        Press(dlg, IDOK);
        return true;
    });
    frame->OnMenuCommand(VCMD_IMAGE_GOUSEI2);
    Flush(view);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(CString("画像合成２"), LastJob());
    cv::absdiff(Bgr(Images().front()), first, d);
    EXPECT_EQ(0, cv::norm(d, cv::NORM_INF));
}
