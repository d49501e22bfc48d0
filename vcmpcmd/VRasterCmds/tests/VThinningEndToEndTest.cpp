// Thinning end to end through the real program: an image placed by its command, thinned as a
// whole with the preview switched on in the value dialog, then inside a rectangle, each applied in
// one undo step as a 1-bit image and undone.

#include "VRasterEndToEnd.h"

#include "VCadOpsImageThinning.h"
#include "VImgBridge.h"
#include "VThinImage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

using namespace vrastertest;

namespace {

QImage Pixels(VCImage* image) { return static_cast<VImageBitmap*>(image->GetBitmap())->image; }

int DarkInColumn(const QImage& img, int x)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += qGray(img.pixel(x, y)) < 100;
    return n;
}

void PressOk(NoiseDlg* dlg)
{
    QWidget* ok = dlg->GetDlgItem(IDOK);
    QApplication::setActiveWindow(dlg->window());
    ok->setFocus();
    static_cast<QAbstractButton*>(ok)->click();
}

} // namespace

TEST_F(RasterEndToEnd, ThinningTheWholeImageWithPreviewThenARectangleAndUndo)
{
    const QString png = dir.filePath("bar.png");
    ASSERT_TRUE(Bar(120, 60).save(png, "PNG"));
    VCImage* original = Place(png);
    ASSERT_TRUE(original);
    const QImage before = Pixels(original);
    // What the command works on: the black-and-white form after the JPEG step.
    const cv::Mat thinned = VThinImage(VImgToBinary(original, 1), 10, nullptr);
    ASSERT_FALSE(thinned.empty());

    ASSERT_TRUE(Start(VCMD_IMAGE_THINNING));
    auto* thin = dynamic_cast<VCadOpsImageThinning*>(Running());
    ASSERT_TRUE(thin);
    EXPECT_EQ(10, thin->GetPrm().value);
    EXPECT_EQ(0, thin->GetPrm().preview);
    VRect box;
    ASSERT_TRUE(original->GetRect().Get(&box));
    AnswerModal("全体");
    Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
    ASSERT_EQ(original, thin->GetHeld());
    ASSERT_TRUE(thin->GetWorkCopy());
    ASSERT_TRUE(thin->GetDlg());
    EXPECT_TRUE(thin->GetDlg()->isVisible());
    // Preview off: the working copy still shows the image as it was.
    EXPECT_EQ(Dark(before), Dark(Pixels(thin->GetWorkCopy())));
    auto* check = dynamic_cast<QCheckBox*>(thin->GetDlg()->GetDlgItem(NOISEDLG_PREVIEW));
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isVisible());
    check->click();
    Flush(view);
    EXPECT_EQ(1, thin->GetPrm().preview);
    EXPECT_EQ(0, thin->IsBusy());
    EXPECT_EQ(0, thin->GetDlg()->m_block);
    EXPECT_EQ(QImage::Format_Mono, Pixels(thin->GetWorkCopy()).format());
    const int skeleton = cv::countNonZero(thinned == 0);
    EXPECT_EQ(skeleton, Dark(Pixels(thin->GetWorkCopy())));
    EXPECT_LT(skeleton * 4, Dark(before));

    // The thinning lets events through while it works: the progress window is up with its message.
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == VToQString("画像細線化"))
                for (QLabel* l : w->findChildren<QLabel*>()) shown = l->text();
    });
    watch.start(0);
    PressOk(thin->GetDlg());
    watch.stop();
    Flush(view);
    EXPECT_EQ(VToQString("細線化中........"), shown);
    ASSERT_EQ(1u, Images().size());
    VCImage* whole = Images()[0];
    EXPECT_NE(original, whole);
    EXPECT_EQ(CString("画像細線化"), LastJob());
    EXPECT_EQ(1, whole->GetBitsPixel());
    const QImage result = Pixels(whole);
    EXPECT_EQ(before.dotsPerMeterX(), result.dotsPerMeterX());
    int wrong = 0;
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            wrong += (qGray(result.pixel(x, y)) > 128) != (thinned.at<uchar>(y, x) > 128);
    EXPECT_EQ(0, wrong);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(nullptr, thin->GetHeld()); // the whole-image mode goes back to picking
    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(view);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(original, Images()[0]);
    EXPECT_EQ(Dark(before), Dark(Pixels(original)));

    // The left half only: columns outside keep the bar's full height, inside it is one pixel.
    ASSERT_TRUE(Start(VCMD_IMAGE_THINNING));
    thin = dynamic_cast<VCadOpsImageThinning*>(Running());
    ASSERT_TRUE(thin);
    EXPECT_EQ(1, thin->GetPrm().preview); // kept from the last run
    AnswerModal("四角形指定");
    Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
    ASSERT_EQ(original, thin->GetHeld());
    Click(At(VPt{box.x1 - 1, box.y1 - 1}));
    Click(At(VPt{(box.x1 + box.x2) / 2, box.y2 + 1}));
    ASSERT_TRUE(thin->GetDlg()->isVisible());
    PressOk(thin->GetDlg());
    Flush(view);
    // The rectangle mode goes on with the result, beside a new working copy of it.
    VCImage* half = thin->GetHeld();
    ASSERT_TRUE(half);
    EXPECT_NE(original, half);
    EXPECT_EQ(1, half->GetBitsPixel());
    EXPECT_EQ(CString("画像細線化"), LastJob());
    EXPECT_EQ(1, DarkInColumn(Pixels(half), 30));
    EXPECT_EQ(DarkInColumn(before, 90), DarkInColumn(Pixels(half), 90));
    EXPECT_EQ(6, DarkInColumn(Pixels(half), 90));
    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(half, Images()[0]);
    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(view);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(original, Images()[0]);
}
