// The commands that change placed images by a rectangle or a factor, driven through the view and
// their real dialogs: size adjustment (typed, two points and a distance, four points), clipping and
// cut-out, each checked against the image library cutting or blanking the same pixels itself.

#include "VImgEditEndToEnd.h"

#include "AutoPosDlg.h"
#include "ImgSizeDlg.h"
#include "VCadOpsImageClip.h"
#include "VCadOpsImageSize.h"
#include "VCadTestProgram.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VSysReg.h"

#include <QTest>

using namespace vrastertest;

namespace {

// Acts on the next modal dialog that holds a control with id.
void OnDialogWith(int id, std::function<void(QWidget*)> act)
{
    OnNextModal([id, act](QWidget* dlg) {
        if (!dlg->isVisible() || !VGetDlgItem(dlg, id)) return false;
        act(dlg);
        return true;
    });
}

double Shown(QWidget* dlg, int id)
{
    auto* e = dynamic_cast<QLineEdit*>(VGetDlgItem(dlg, id));
    return e ? e->text().toDouble() : -1;
}

VPt Centre(const VRect& r) { return VPt{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

} // namespace

class ImageSizeTest : public ImageEditTest {
protected:
    // The size dialog answered: text typed into the factor (unless null), then the button pressed.
    void AnswerSize(const char* text, int button, double* shown = nullptr)
    {
        OnDialogWith(IMGSIZEDLG_SCALE, [=](QWidget* dlg) {
            if (shown) *shown = Shown(dlg, IMGSIZEDLG_SCALE);
            if (text) TypeInto(dlg, IMGSIZEDLG_SCALE, text);
            Press(dlg, button);
        });
    }
    void ExpectScaled(const VRect& before, const VRect& after, double f)
    {
        const VPt c0 = Centre(before), c1 = Centre(after);
        EXPECT_NEAR(c0.x, c1.x, 1e-6);
        EXPECT_NEAR(c0.y, c1.y, 1e-6);
        EXPECT_NEAR((before.x2 - before.x1) * f, after.x2 - after.x1, 1e-6);
        EXPECT_NEAR((before.y2 - before.y1) * f, after.y2 - after.y1, 1e-6);
    }
};

TEST_F(ImageSizeTest, TypedFactorScalesEachImageAboutItsOwnCentreInOneStep)
{
    VCImage* a = Add(Picture(20, 10), 0, 0, 20, 10);
    VCImage* b = Add(Picture(20, 10), 60, 30, 40, 20);
    const VRect ba = Box(a), bb = Box(b);
    Select({a, b});
    const int jobs = Jobs();
    AnswerSize("2", IDOK);
    StartById(VCMD_IMAGE_SIZE);
    EXPECT_EQ(nullptr, Running());
    EXPECT_EQ(jobs + 1, Jobs());
    EXPECT_EQ(CString("画像サイズ調整"), LastJob());
    ExpectScaled(ba, Box(a), 2);
    ExpectScaled(bb, Box(b), 2);
    Undo();
    ExpectScaled(ba, Box(a), 1);

    // Nothing selected: the message, no change.
    Select({});
    AnswerSize("3", IDOK);
    StartById(VCMD_IMAGE_SIZE);
    EXPECT_EQ(CString("選択データがありません、選択後に処理してください。"), boxes.back());
    EXPECT_EQ(jobs, Jobs());
    ExpectScaled(ba, Box(a), 1);
}

TEST_F(ImageSizeTest, TwoPointsAndADistanceAndFourPointsMeasureTheFactor)
{
    VCImage* a = Add(Picture(20, 10), 0, 0, 20, 10);
    const VRect before = Box(a);
    Select({a});
    AnswerSize(nullptr, IMGSIZEDLG_TWOPOINTS);
    StartById(VCMD_IMAGE_SIZE);
    auto* cmd = dynamic_cast<VCadOpsImageSize*>(Running());
    ASSERT_TRUE(cmd);
    // Twice the distance shown (in the drawing's units) gives the factor 2.
    double measured = 0, factor = 0;
    OnDialogWith(IMGDISTDLG_DIST, [&](QWidget* dlg) {
        measured = Shown(dlg, IMGDISTDLG_DIST);
        TypeInto(dlg, IMGDISTDLG_DIST, QByteArray::number(2 * measured, 'f', 3).constData());
        AnswerSize(nullptr, IDOK, &factor);
        Press(dlg, IDOK);
    });
    Click(QPoint(300, 300));
    Click(QPoint(420, 300));
    EXPECT_GT(measured, 0);
    EXPECT_NEAR(2, factor, 1e-3);
    EXPECT_EQ(nullptr, Running());
    ExpectScaled(before, Box(a), factor);

    // Four points: the target pair three times the source pair; the right button drops a point.
    const VRect mid = Box(a);
    AnswerSize(nullptr, IMGSIZEDLG_FOURPOINTS);
    StartById(VCMD_IMAGE_SIZE);
    cmd = dynamic_cast<VCadOpsImageSize*>(Running());
    ASSERT_TRUE(cmd);
    EXPECT_EQ(IMGSIZE_MODE_FOURPOINTS, cmd->GetPrm().mode);
    Click(QPoint(300, 300));
    Click(QPoint(500, 500));
    Click(QPoint(500, 500), Qt::RightButton);
    Click(QPoint(340, 300));
    Click(QPoint(200, 200));
    AnswerSize(nullptr, IDOK, &factor);
    Click(QPoint(200, 320));
    EXPECT_NEAR(3, factor, 1e-3);
    ExpectScaled(mid, Box(a), 3);
}

TEST_F(ImageSizeTest, CoincidentPointsKeepTheFactorAndStoredFactorsAreClamped)
{
    const double huge = 1e9;
    VSysSetUserReg("VCAD", "VCadOpsImageSize", "Scl", &huge, sizeof(huge));
    VCImage* a = Add(Picture(20, 10), 0, 0, 20, 10);
    Select({a});
    double shown = 0, after = 0;
    AnswerSize(nullptr, IMGSIZEDLG_FOURPOINTS, &shown);
    StartById(VCMD_IMAGE_SIZE);
    EXPECT_DOUBLE_EQ(IMGSIZE_MAX, shown);
    for (QPoint p : {QPoint(300, 300), QPoint(300, 300), QPoint(310, 300)}) Click(p);
    AnswerSize("0.5", IDCANCEL, &after);
    Click(QPoint(330, 300));
    EXPECT_DOUBLE_EQ(IMGSIZE_MAX, after);
    EXPECT_EQ(nullptr, Running());
}

TEST_F(ImageSizeTest, TypedFactorsBeyondTheRangeAreClampedToIt)
{
    VCImage* a = Add(Picture(20, 10), 0, 0, 20, 10);
    const struct {
        const char* text;
        double factor;
    } cases[] = {{"99999999", IMGSIZE_MAX}, {"0.00001", IMGSIZE_MIN}, {"0", IMGSIZE_MIN}};
    // The placing rectangle, not the record's cached box: that saturates some 2 km out on the paper.
    auto width = [a] { return dynamic_cast<const VRectAng*>(a->GetVShape())->GetDx(); };
    const double before = width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Select({a});
        AnswerSize(c.text, IDOK);
        StartById(VCMD_IMAGE_SIZE);
        EXPECT_NEAR(c.factor, width() / before, c.factor * 1e-9);
        Undo();
        EXPECT_NEAR(before, width(), 1e-9);
    }
}

TEST_F(ImageSizeTest, TrackScaleButtonHandsTheTypedFactorToTheTrackingRead)
{
    AutoPosSetting{}.Save();
    VCImage* a = Add(Picture(20, 10), 0, 0, 20, 10);
    const VRect before = Box(a);
    Select({a});
    const int jobs = Jobs();
    int asked = 0;
    OnDialogWith(IMGSIZEDLG_SCALE, [&](QWidget* dlg) {
        TypeInto(dlg, IMGSIZEDLG_SCALE, "2.5");
        answer = [](const VMessageBoxRequest&) { return IDCANCEL; };
        Press(dlg, IMGSIZEDLG_TRACKSCALE);
        AutoPosSetting s;
        s.Load();
        EXPECT_DOUBLE_EQ(1.0, s.Scl) << "refused";
        answer = [](const VMessageBoxRequest&) { return IDOK; };
        Press(dlg, IMGSIZEDLG_TRACKSCALE);
        asked = static_cast<int>(boxes.size());
        EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open";
        Press(dlg, IDCANCEL);
    });
    StartById(VCMD_IMAGE_SIZE);
    answer = nullptr;
    EXPECT_EQ(2, asked);
    EXPECT_EQ(CString("画像（追尾）の縮尺に設定しますよろしいですか。"), boxes.back());
    AutoPosSetting s;
    s.Load();
    EXPECT_DOUBLE_EQ(2.5, s.Scl);
    EXPECT_EQ(jobs, Jobs());
    ExpectScaled(before, Box(a), 1);
}

class ImageClipTest : public ImageEditTest {
protected:
    // The pixel of the image under a paper point (the image axis-parallel, its top row at the box's
    // top edge), truncated.
    cv::Point PixelOf(VCImage* rec, VPt paper, const QSize& size)
    {
        const VRect b = Box(rec);
        return cv::Point(static_cast<int>((paper.x - b.x1) / (b.x2 - b.x1) * size.width()),
                         static_cast<int>((b.y2 - paper.y) / (b.y2 - b.y1) * size.height()));
    }
};

TEST_F(ImageClipTest, ClippingBlanksEachRectangleAsItsOwnUndoStep)
{
    for (int bits : {24, 8}) {
        const QImage src = InDepth(Picture(80, 60), bits);
        VCImage* rec = Add(src, 0, 100.0 * (bits == 8), 80, 60);
        Select({rec});
        StartById(VCMD_IMAGE_CLIP);
        auto* cmd = dynamic_cast<VCadOpsImageClip*>(Running());
        ASSERT_TRUE(cmd);
        ASSERT_EQ(rec, cmd->GetHeld());
        const VRect box = Box(rec);
        cv::Mat want = Jpeg(Bgr(src));
        const int jobs = Jobs();
        // One rectangle inside, one reaching past the image's corner.
        const VPt rects[][2] = {{{box.x1 + 10, box.y1 + 10}, {box.x1 + 30, box.y1 + 25}},
                                {{box.x2 - 15, box.y2 - 12}, {box.x2 + 20, box.y2 + 20}}};
        VCImage* last = rec;
        for (const auto& r : rects) {
            const QPoint c1 = At(r[0]), c2 = At(r[1]);
            Click(c1);
            Click(c2);
            // The clicked points as the view gives them back, in the held image's pixels.
            const cv::Point p1 = PixelOf(last, PaperOf(c1), src.size()), p2 = PixelOf(last, PaperOf(c2), src.size());
            cv::rectangle(want,
                          cv::Rect(cv::Point(std::min(p1.x, p2.x), std::min(p1.y, p2.y)),
                                   cv::Point(std::max(p1.x, p2.x) + 1, std::max(p1.y, p2.y) + 1)),
                          cv::Scalar::all(255), cv::FILLED);
            ASSERT_NE(last, cmd->GetHeld());
            last = cmd->GetHeld();
            EXPECT_EQ(24, last->GetBitsPixel()) << bits;
        }
        EXPECT_EQ(jobs + 2, Jobs());
        EXPECT_EQ(CString("画像クリッピング"), LastJob());
        cv::Mat got = Bgr(last), d;
        cv::absdiff(bits == 24 ? got : Grey(got), bits == 24 ? want : Grey(want), d);
        EXPECT_LE(cv::norm(d, cv::NORM_INF), bits == 24 ? 0 : 1) << bits;
        // A rectangle beside the image changes nothing.
        Click(At({box.x2 + 5, box.y1}));
        Click(At({box.x2 + 25, box.y1 + 10}));
        EXPECT_EQ(jobs + 2, Jobs());
        view->CmdQuit(view->GetCmdEventNum() - 1);
        Flush(view);
        Undo();
        Undo();
        EXPECT_EQ(rec, Images().back());
    }
}

TEST_F(ImageClipTest, CutOutKeepsWhatLiesInsideInOneStep)
{
    const QImage src = Picture(100, 80);
    VCImage* inside = Add(src, 30, 30, 10, 8);
    VCImage* outside = Add(src, 300, 300, 10, 8);
    VCImage* overlap = Add(src, 0, 0, 100, 80);
    VCImage* turned = Add(src, 60, 0, 50, 40, 0.5);
    Select({inside, outside, overlap, turned});
    StartById(VCMD_IMAGE_CUT);
    auto* cmd = dynamic_cast<VCadOpsImageCut*>(Running());
    ASSERT_TRUE(cmd);
    // The rectangle from pixel (20, 10) of the large image to (70, 50), exactly on pixel edges.
    const VRect b = Box(overlap);
    const double px = (b.x2 - b.x1) / 100, py = (b.y2 - b.y1) / 80;
    const VRect cut(b.x1 + 20 * px, b.y2 - 50 * py, b.x1 + 70 * px, b.y2 - 10 * py);
    ASSERT_TRUE(cut.x1 < Box(inside).x1 && Box(inside).x2 < cut.x2);
    const int jobs = Jobs();
    cmd->SetCutRect(cut);
    cmd->ButtonMouseMoveRun(VIMGCUT_ID_CUT);
    Flush(view);
    EXPECT_EQ(nullptr, Running());
    EXPECT_EQ(jobs + 1, Jobs());
    EXPECT_EQ(CString("画像切り抜き"), LastJob());
    const std::vector<VCImage*> now = Images();
    ASSERT_EQ(3u, now.size());
    EXPECT_EQ(inside, now[0]);
    VCImage* cropped = now[1];
    ASSERT_EQ(50u, cropped->GetWidth());
    ASSERT_EQ(40u, cropped->GetHeight());
    const VRect cb = Box(cropped);
    EXPECT_NEAR(cut.x1, cb.x1, 1e-6);
    EXPECT_NEAR(cut.y2, cb.y2, 1e-6);
    cv::Mat d;
    cv::absdiff(Bgr(cropped), Jpeg(Bgr(src))(cv::Rect(20, 10, 50, 40)), d);
    EXPECT_LE(cv::norm(d, cv::NORM_INF), 1);
    // The turned image is drawn anew, upright, over its overlap at 300 dots per inch.
    VCImage* drawn = now[2];
    const auto* stored = dynamic_cast<const VRectAng*>(drawn->GetVShape());
    ASSERT_TRUE(stored);
    VRectAng place = *stored;
    if (VCMat* mat = Man().GetMat(-1, -2)) place.MatrixUP(mat->GetVGMat());
    EXPECT_NEAR(0, std::remainder(place.angle, 2 * M_PI), 1e-9);
    const VRect db = Box(drawn);
    EXPECT_TRUE(db.x1 >= cut.x1 - 1e-6 && db.x2 <= cut.x2 + 1e-6 && db.y1 >= cut.y1 - 1e-6 && db.y2 <= cut.y2 + 1e-6);
    EXPECT_NEAR((db.x2 - db.x1) / 25.4 * 300, drawn->GetWidth(), 2);
    Undo();
    EXPECT_EQ((std::vector<VCImage*>{inside, outside, overlap, turned}), Images());
}

TEST_F(ImageClipTest, CutOutByTheMouseEndsAndAnEdgeTouchDeletes)
{
    VCImage* a = Add(Picture(40, 30), 0, 0, 40, 30);
    VCImage* b = Add(Picture(40, 30), 60, 0, 40, 30);
    Select({a, b});
    StartById(VCMD_IMAGE_CUT);
    const VRect ba = Box(a), bb = Box(b);
    // From beyond a's lower-left corner to exactly b's left edge: a kept whole, b touched only.
    const QPoint c1 = At({ba.x1 - 5, ba.y1 - 5});
    Click(c1);
    Click(c1, Qt::RightButton); // drops the point; the command goes on
    ASSERT_TRUE(Running());
    Click(c1);
    auto* cmd = dynamic_cast<VCadOpsImageCut*>(Running());
    ASSERT_TRUE(cmd);
    cmd->SetCutRect(VRect(PaperOf(c1).x, PaperOf(c1).y, bb.x1, bb.y2 + 5));
    cmd->ButtonMouseMoveRun(VIMGCUT_ID_CUT);
    Flush(view);
    EXPECT_EQ(std::vector<VCImage*>{a}, Images());

    // Without a selection: the warning, and the command ends.
    Select({});
    StartById(VCMD_IMAGE_CUT);
    EXPECT_EQ(CString("画像を選択してから実行してください。"), boxes.back());
    EXPECT_EQ(nullptr, Running());
}
