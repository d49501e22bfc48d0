// The one-shot commands that replace every selected image: the flips and the colour changes, each
// checked pixel by pixel against the image library doing the same on the JPEG-passed pixels, with
// the depth the record keeps or gets, and undone in one step.

#include "VImgEditEndToEnd.h"

using namespace vrastertest;

namespace {

// The number of pixels where the two differ by more than tol in any channel.
int Diff(const cv::Mat& a, const cv::Mat& b, int tol = 0)
{
    // A size or type mismatch gives -1, which can't be taken for a count of 0, and keeps absdiff
    // from throwing on unlike matrices.
    if (a.size() != b.size() || a.type() != b.type()) return -1;
    cv::Mat d;
    cv::absdiff(a, b, d);
    // countNonZero takes a single channel only, so reshape lays the channels side by side. Each
    // channel value counts for itself: a BGR pixel off in two channels adds 2.
    return cv::countNonZero(d.reshape(1) > tol);
}

cv::Mat Bright(const cv::Mat& bgr)
{
    std::vector<cv::Mat> c;
    cv::split(bgr, c);
    // Each comparison yields 255 or 0, so a pixel stays 255 only if all three channels exceed 128:
    // (200, 200, 100) becomes 0. The result has one channel.
    return (c[0] > 128) & (c[1] > 128) & (c[2] > 128);
}

// The images from index base on.
std::vector<VCImage*> From(const std::vector<VCImage*>& all, size_t base)
{
    // Clamping base gives an empty list when there are fewer images than that, where begin() +
    // base would run past the end.
    return std::vector<VCImage*>(all.begin() + static_cast<long>(std::min(base, all.size())), all.end());
}

} // namespace

TEST_F(ImageEditTest, FlipsMirrorEveryDepthAndTwiceGiveTheImageBackInTwoUndoSteps)
{
    const QImage pic = Picture(64, 48);
    // For cv::flip, code 1 mirrors left to right and 0 top to bottom.
    for (const auto& [id, code] : {std::pair<UINT, int>{VCMD_IMAGE_FLIPLR, 1}, {VCMD_IMAGE_FLIPUD, 0}}) {
        // The first pass leaves its three originals in the drawing, so each pass looks only at the
        // images from its own base on.
        const size_t base = Images().size();
        std::vector<VCImage*> originals;
        std::vector<QImage> sources;
        for (int bits : {24, 8, 1}) {
            sources.push_back(InDepth(pic, bits));
            originals.push_back(Add(sources.back(), 10.0 * bits, 0, 32, 24));
        }
        Select({originals[0], originals[1], originals[2]});
        const int jobs = Jobs();
        RunOneShot(id);
        // Three images make one job, which is why a single Undo per flip is enough below.
        EXPECT_EQ(jobs + 1, Jobs());
        EXPECT_EQ(CString("画像変転"), LastJob());
        EXPECT_EQ(0, Man().GetSelBuff()->GetNum());
        std::vector<VCImage*> once = From(Images(), base);
        ASSERT_EQ(originals.size(), once.size());
        for (size_t i = 0; i < once.size(); ++i) {
            const int bits = sources[i].depth();
            // The flip puts a new record in the old one's place in the list, so index i still
            // pairs it with its source.
            EXPECT_NE(originals[i], once[i]);
            EXPECT_EQ(bits, once[i]->GetBitsPixel());
            EXPECT_EQ(100, once[i]->GetDpiX());
            cv::Mat expected;
            // The JPEG pass comes before the flip. It is lossy and works in blocks, so the other
            // order could give other pixels and fail the exact comparison.
            cv::flip(Jpeg(Bgr(sources[i])), expected, code);
            const cv::Mat got = bits == 24 ? Bgr(once[i]) : Grey(Bgr(once[i]));
            // Below 24 bits both sides are brought to one channel, since Diff rejects unlike
            // types.
            const cv::Mat want = bits == 24 ? expected : bits == 1 ? Bright(expected) : Grey(expected);
            EXPECT_EQ(0, Diff(got, want)) << bits << " bits, flip " << code;
        }
        // Twice gives the picture back, up to the two JPEG passes.
        Select({once[0], once[1], once[2]});
        RunOneShot(id);
        std::vector<VCImage*> twice = From(Images(), base);
        ASSERT_EQ(3u, twice.size());
        for (size_t i = 0; i < twice.size(); ++i)
            EXPECT_LT(Diff(Grey(Bgr(twice[i])), Grey(Bgr(sources[i])), 24), 40) << i;
        Undo();
        Undo();
        // Pointers are compared: undo must bring back the very same records, not equal copies.
        EXPECT_EQ(originals, From(Images(), base));
    }
}

TEST_F(ImageEditTest, FlipWithoutAnImageWarnsAndCancelChangesNothing)
{
    VCImage* rec = Add(Picture(16, 16), 0, 0, 10, 10);
    const int jobs = Jobs();
    Select({});
    RunOneShot(VCMD_IMAGE_FLIPUD);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("画像を選択してから実行してください。"), boxes[0]);
    Select({rec});
    answer = [](const VMessageBoxRequest&) { return IDCANCEL; };
    frame->OnMenuCommand(VCMD_IMAGE_FLIPLR);
    EXPECT_EQ(CString("画像の左右反転をします。よろしいですか。"), boxes.back());
    // The count was taken before both commands, so this covers the warning as well as the cancel.
    EXPECT_EQ(jobs, Jobs());
    // A completed flip empties the selection; a cancelled one leaves it.
    EXPECT_EQ(1, Man().GetSelBuff()->GetNum());
    EXPECT_EQ(rec, Images().front());
}

TEST_F(ImageEditTest, ColourChangesTakeTheirDepthsAndMatchTheLibrary)
{
    const QImage pic = Picture(40, 30);
    struct Case {
        UINT id;
        // In the order of depths below. 0 means the selected record must stay untouched while the
        // others are replaced.
        int accepts[3]; // for 24, 8 and 1 bit
        int result;     // depth made; 0: the record's own
    };
    const Case cases[] = {
        {VCMD_IMAGE_BINARY, {1, 1, 0}, 1},
        {VCMD_IMAGE_GREY, {1, 0, 1}, 8},
        {VCMD_IMAGE_COLOUR, {0, 1, 1}, 24},
        {VCMD_IMAGE_INVERT, {1, 1, 1}, 0},
    };
    const int depths[] = {24, 8, 1};
    for (const Case& c : cases) {
        const size_t base = Images().size();
        std::vector<VCImage*> originals;
        std::vector<QImage> sources;
        for (int bits : depths) {
            sources.push_back(InDepth(pic, bits));
            originals.push_back(Add(sources.back(), 10.0 * bits, 0, 20, 15));
        }
        Select({originals[0], originals[1], originals[2]});
        const int jobs = Jobs();
        RunOneShot(c.id);
        EXPECT_EQ(jobs + 1, Jobs()) << c.id;
        EXPECT_EQ(CString("画像BIT変更"), LastJob());
        const std::vector<VCImage*> now = From(Images(), base);
        ASSERT_EQ(3u, now.size());
        for (int i = 0; i < 3; ++i) {
            if (!c.accepts[i]) {
                EXPECT_EQ(originals[i], now[i]) << c.id << " " << depths[i];
                continue;
            }
            ASSERT_NE(originals[i], now[i]) << c.id << " " << depths[i];
            const int bits = c.result ? c.result : depths[i];
            EXPECT_EQ(bits, now[i]->GetBitsPixel()) << c.id << " " << depths[i];
            const cv::Mat jpeg = Jpeg(Bgr(sources[i]));
            cv::Mat want;
            // A grey of 64 turns black and 65 white.
            if (c.id == VCMD_IMAGE_BINARY) want = Grey(jpeg) > 64;
            if (c.id == VCMD_IMAGE_GREY) want = Grey(jpeg);
            if (c.id == VCMD_IMAGE_COLOUR) want = jpeg;
            if (c.id == VCMD_IMAGE_INVERT) {
                // The reduction to the record's depth must precede the inversion. For 1 bit, grey
                // 100 passes the threshold as 255 and inverts to 0; inverted first it would be 155
                // and end up 255.
                want = depths[i] == 1 ? Grey(jpeg) > 64 : depths[i] == 8 ? Grey(jpeg) : jpeg;
                cv::bitwise_not(want, want);
            }
            const cv::Mat got = bits == 24 ? Bgr(now[i]) : Grey(Bgr(now[i]));
            EXPECT_EQ(0, Diff(got, want)) << c.id << " " << depths[i];
        }
        Undo();
        EXPECT_EQ(originals, From(Images(), base));
    }
    // Nothing of a depth the command takes: its own warning.
    VCImage* colour = Add(pic, 0, 100, 20, 15);
    Select({colour});
    // Clears earlier messages so that the count of 1 is this command's alone.
    boxes.clear();
    RunOneShot(VCMD_IMAGE_COLOUR);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("カラー化できる画像を選択してから実行してください。"), boxes[0]);
    EXPECT_EQ(1, Man().GetSelBuff()->GetNum());
}

// A 1-bit scan kept white-is-zero (index 1 black) keeps its palette and still shows its own
// pixels, not their negative.
TEST_F(ImageEditTest, BinaryImagesOfEitherPaletteKeepTheirLook)
{
    for (bool whiteIsZero : {false, true}) {
        QImage mono = InDepth(Picture(40, 30), 1);
        if (whiteIsZero) {
            mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            // The new table only changes what the indices mean; turning the bits over as well
            // keeps the picture from becoming its negative.
            mono.invertPixels();
        }
        VCImage* rec = Add(mono, 0, 50.0 * whiteIsZero, 20, 15);
        // Taken from the placed record, so the expectation here needs no JPEG pass.
        const cv::Mat before = Grey(Bgr(rec));
        Select({rec});
        RunOneShot(VCMD_IMAGE_FLIPLR);
        VCImage* flipped = Images().back();
        cv::Mat want;
        cv::flip(before, want, 1);
        EXPECT_EQ(0, Diff(Grey(Bgr(flipped)), want)) << whiteIsZero;
        // Swapping both table and bits would pass the pixel check above, but not this one.
        EXPECT_EQ(mono.colorTable(), static_cast<VImageBitmap*>(flipped->GetBitmap())->image.colorTable());
        // Inverted twice, the same black and white.
        Select({flipped});
        RunOneShot(VCMD_IMAGE_INVERT);
        // want is carried along: this makes it the negative, and the second bitwise_not turns it
        // back to the flipped picture.
        cv::bitwise_not(want, want);
        EXPECT_EQ(0, Diff(Grey(Bgr(Images().back())), want)) << whiteIsZero;
        Select({Images().back()});
        RunOneShot(VCMD_IMAGE_INVERT);
        EXPECT_EQ(1, Images().back()->GetBitsPixel());
        cv::bitwise_not(want, want);
        EXPECT_EQ(0, Diff(Grey(Bgr(Images().back())), want)) << whiteIsZero;
    }
}
