// Raster to vector end to end through the real program: an image of four thick lines placed by its
// command, converted inside a lower-right rectangle and then as a whole. The polylines must lie on
// the drawn lines in drawing coordinates (checked through the placing rectangle, not the command's
// own pixel matrix), each conversion is one undo step, and the image is never changed.

#include "VRasterEndToEnd.h"

#include "VCMat.h"
#include "VCadOpsImageRasVec.h"
#include "VGMatrix.h"
#include "VPoly.h"
#include "VRasterCmds.h"
#include "VSysReg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollBar>

#include <cmath>

using namespace vrastertest;

namespace {

constexpr int kW = 300, kH = 200;

struct Seg {
    const char* name;
    int x1, y1, x2, y2; // centre line in pixels, horizontal or vertical
    bool inCorner;      // wholly inside the lower-right rectangle
};
const Seg kLines[] = {
    {"top", 20, 41, 280, 41, false},
    {"left", 61, 60, 61, 180, false},
    {"lower", 170, 161, 280, 161, true},
    {"right", 251, 110, 251, 150, true},
};
// The lower-right rectangle in pixels.
constexpr int kCornerX = 150, kCornerY = 100;

QImage Lines()
{
    QImage img(kW, kH, QImage::Format_RGB888);
    img.fill(Qt::white);
    for (const Seg& s : kLines)
        for (int y = s.y1 - 1; y <= s.y2 + 1; ++y)
            for (int x = s.x1 - 1; x <= s.x2 + 1; ++x) img.setPixelColor(x, y, Qt::black);
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    return img;
}

QImage Pixels(VCImage* image) { return static_cast<VImageBitmap*>(image->GetBitmap())->image; }

void PressOk(NoiseDlg* dlg)
{
    QWidget* ok = dlg->GetDlgItem(IDOK);
    QApplication::setActiveWindow(dlg->window());
    ok->setFocus();
    static_cast<QAbstractButton*>(ok)->click();
}

double DistToSegment(const VPt& p, const VPt& a, const VPt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The image's unturned placing rectangle on paper, and its pixels there in both directions.
struct ImageFrame {
    double left = 0, right = 0, bottom = 0, top = 0;
    explicit ImageFrame(const VCImage* image)
    {
        VRect box;
        EXPECT_TRUE(image->GetRect().Get(&box));
        left = std::min(box.x1, box.x2);
        right = std::max(box.x1, box.x2);
        bottom = std::min(box.y1, box.y2);
        top = std::max(box.y1, box.y2);
    }
    VPt Paper(double col, double row) const
    {
        return VPt{left + col / kW * (right - left), top - row / kH * (top - bottom)};
    }
    VPt Pixel(const VPt& p) const { return {(p.x - left) / (right - left) * kW, (top - p.y) / (top - bottom) * kH}; }
};

class RasVecEndToEnd : public RasterEndToEnd {
protected:
    // The polylines of the drawing, in image pixels: user coordinates to paper through the
    // current matrix, paper to pixels through the image's unturned placing rectangle.
    std::vector<std::vector<VPt>> Traced(VCImage* image)
    {
        const ImageFrame placed(image);
        VCMat* mat = Man().GetMat(-1, -2);
        std::vector<std::vector<VPt>> out;
        for (VCElm* e : Live()) {
            const auto* poly = dynamic_cast<const VPoly*>(e->GetVShape());
            if (!poly) continue;
            EXPECT_EQ(Man().GetNowLayerNo(), e->LayerNo());
            EXPECT_EQ(Man().GetNowMatNo(), e->MatNo());
            std::vector<VPt> pts;
            for (int i = 0; i < poly->GetPtNum(); ++i) {
                VPt p = *poly->Pt(i);
                if (mat) mat->GetVGMat().ConvXYUP(&p.x, &p.y);
                pts.push_back(placed.Pixel(p));
            }
            out.push_back(pts);
        }
        return out;
    }
    // Every vertex on ink of the original image (one pixel of slack for the pixel's corner and the
    // JPEG step); the names of the lines some polyline runs along.
    std::vector<std::string> Check(const std::vector<std::vector<VPt>>& polys, const QImage& img)
    {
        for (const auto& pts : polys)
            for (const VPt& p : pts) {
                bool ink = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = int(std::lround(p.x)) + dx, y = int(std::lround(p.y)) + dy;
                        if (x >= 0 && y >= 0 && x < kW && y < kH && qGray(img.pixel(x, y)) < 100) ink = true;
                    }
                EXPECT_TRUE(ink) << "vertex off the lines at " << p.x << "," << p.y;
            }
        std::vector<std::string> found;
        for (const Seg& s : kLines) {
            bool all = true;
            // Samples along the line away from its ends, where thinning shortens it.
            for (int k = 1; k < 10; ++k) {
                const VPt q{s.x1 + (s.x2 - s.x1) * k / 10.0, s.y1 + (s.y2 - s.y1) * k / 10.0};
                double best = 1e9;
                for (const auto& pts : polys)
                    for (size_t i = 0; i + 1 < pts.size(); ++i)
                        best = std::min(best, DistToSegment(q, pts[i], pts[i + 1]));
                all = all && best <= 1.5;
            }
            if (all) found.push_back(s.name);
        }
        return found;
    }
    // The lines fixture placed through the placement command; null when it was not placed.
    VCImage* PlaceLines()
    {
        const QString png = dir.filePath("lines.png");
        return Lines().save(png, "PNG") ? Place(png) : nullptr;
    }
    VCadOpsImageRasVec* StartRasVec()
    {
        return Start(VCMD_IMAGE_RASVEC) ? dynamic_cast<VCadOpsImageRasVec*>(Running()) : nullptr;
    }
};

} // namespace

TEST_F(RasVecEndToEnd, RectangleThenWholeImageGiveThePolylinesOnTheLinesInOneUndoStepEach)
{
    VCImage* image = PlaceLines();
    ASSERT_TRUE(image);
    const QImage before = Pixels(image);
    const size_t elements = Live().size();
    const int jobs = Doc()->undo.GetUndoNum();

    VCadOpsImageRasVec* cmd = StartRasVec();
    ASSERT_TRUE(cmd);
    EXPECT_EQ(5, cmd->GetPrm().value);
    const ImageFrame placed(image);
    const auto paper = [&placed](double col, double row) { return placed.Paper(col, row); };

    // The lower-right rectangle, from inside the image to beyond its corner.
    AnswerModal("四角形指定");
    Click(At(paper(kW / 2.0, kH / 2.0)));
    ASSERT_EQ(image, cmd->GetHeld());
    EXPECT_EQ(nullptr, cmd->GetWorkCopy());
    EXPECT_TRUE(image->IsFlagOk(0x100000));
    Click(At(paper(kCornerX, kCornerY)));
    Click(At(paper(kW + 5, kH + 5)));
    ASSERT_TRUE(cmd->GetDlg());
    ASSERT_TRUE(cmd->GetDlg()->isVisible());
    auto* check = dynamic_cast<QCheckBox*>(cmd->GetDlg()->GetDlgItem(NOISEDLG_PREVIEW));
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->isVisible());
    PressOk(cmd->GetDlg());
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("ラスベク変換"), LastJob());
    std::vector<std::vector<VPt>> corner = Traced(image);
    ASSERT_FALSE(corner.empty());
    EXPECT_EQ(elements + corner.size(), Live().size());
    for (const auto& pts : corner)
        for (const VPt& p : pts) {
            EXPECT_GE(p.x, kCornerX - 3);
            EXPECT_GE(p.y, kCornerY - 3);
        }
    EXPECT_EQ((std::vector<std::string>{"lower", "right"}), Check(corner, before));
    // The same image stays held for the next rectangle.
    EXPECT_EQ(image, cmd->GetHeld());
    EXPECT_EQ(VIMGFILTER_AREA_RECT, cmd->GetAreaMode());
    EXPECT_EQ(before, Pixels(image));
    // A rectangle without ink adds nothing and leaves no undo step; the earlier polylines stay.
    Click(At(paper(285, -5)));
    Click(At(paper(kW + 5, 30)));
    ASSERT_TRUE(cmd->GetDlg()->isVisible());
    PressOk(cmd->GetDlg());
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(elements + corner.size(), Live().size());
    EXPECT_EQ(image, cmd->GetHeld());

    // Back to picking, then the whole image.
    cmd->ButtonMouseMoveRun(VIMGCMD_ID_BACK);
    EXPECT_EQ(nullptr, cmd->GetHeld());
    EXPECT_FALSE(image->IsFlagOk(0x100000));
    AnswerModal("全体");
    Click(At(paper(kW / 2.0, kH / 2.0)));
    ASSERT_EQ(image, cmd->GetHeld());
    ASSERT_TRUE(cmd->GetDlg()->isVisible());
    PressOk(cmd->GetDlg());
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(jobs + 2, Doc()->undo.GetUndoNum());
    const std::vector<std::vector<VPt>> all = Traced(image);
    EXPECT_EQ((std::vector<std::string>{"top", "left", "lower", "right"}), Check(all, before));
    EXPECT_EQ(nullptr, cmd->GetHeld());
    EXPECT_FALSE(image->IsFlagOk(0x100000));
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(image, Images()[0]);
    EXPECT_EQ(before, Pixels(image));

    // Each undo takes back one conversion whole; the image stays.
    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(view);
    EXPECT_EQ(elements + corner.size(), Live().size());
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(view);
    EXPECT_EQ(elements, Live().size());
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(image, Images()[0]);
    EXPECT_EQ(before, Pixels(image));
}

// A triangle whose bounding rectangle holds part of the lower line: only ink inside the triangle
// is traced.
TEST_F(RasVecEndToEnd, PolygonTracesOnlyTheInkInsideIt)
{
    VCImage* image = PlaceLines();
    ASSERT_TRUE(image);
    const QImage before = Pixels(image);
    VCadOpsImageRasVec* cmd = StartRasVec();
    ASSERT_TRUE(cmd);
    const ImageFrame placed(image);
    const auto paper = [&placed](double col, double row) { return placed.Paper(col, row); };
    const VPt tri[3] = {{240, 95}, {300, 95}, {240, 170}};
    AnswerModal("多角形指定");
    Click(At(paper(kW / 2.0, kH / 2.0)));
    ASSERT_EQ(image, cmd->GetHeld());
    ASSERT_EQ(VIMGFILTER_AREA_POLY, cmd->GetAreaMode());
    for (const VPt& v : tri) Click(At(paper(v.x, v.y)));
    Click(At(paper(tri[2].x, tri[2].y)), Qt::RightButton);
    ASSERT_TRUE(cmd->GetDlg());
    ASSERT_TRUE(cmd->GetDlg()->isVisible());
    PressOk(cmd->GetDlg());
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    const std::vector<std::vector<VPt>> got = Traced(image);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ((std::vector<std::string>{"right"}), Check(got, before));
    for (const auto& pts : got)
        for (const VPt& p : pts) {
            // Inside the triangle, or within the slack of a click's rounding of its edges.
            double d = 0;
            bool inside =
                p.x >= tri[0].x && p.y >= tri[0].y && (p.x - 300) * (170 - 95) + (p.y - 95) * (300 - 240) <= 0;
            if (!inside)
                for (int i = 0; i < 3; ++i)
                    d = i == 0 ? DistToSegment(p, tri[0], tri[1])
                               : std::min(d, DistToSegment(p, tri[i], tri[(i + 1) % 3]));
            EXPECT_TRUE(inside || d <= 2.0) << p.x << "," << p.y;
        }
    EXPECT_EQ(image, cmd->GetHeld());
    EXPECT_EQ(VIMGFILTER_AREA_POLY, cmd->GetAreaMode());
    EXPECT_EQ(before, Pixels(image));
}

// The stop button of the progress window, confirmed, while the whole image is converted: nothing
// is added, no undo step is left, and the command goes back to picking as after an apply.
TEST_F(RasVecEndToEnd, AStopAddsNothing)
{
    VCImage* image = PlaceLines();
    ASSERT_TRUE(image);
    const size_t elements = Live().size();
    const int jobs = Doc()->undo.GetUndoNum();
    VCadOpsImageRasVec* cmd = StartRasVec();
    ASSERT_TRUE(cmd);
    VRect box;
    ASSERT_TRUE(image->GetRect().Get(&box));
    AnswerModal("全体");
    Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
    ASSERT_TRUE(cmd->GetDlg() && cmd->GetDlg()->isVisible());

    std::vector<CString> asked;
    VMessageBoxHandler old = VSetMessageBoxHandler([&asked](const VMessageBoxRequest& r) {
        asked.push_back(r.text);
        return IDOK;
    });
    // The progress window lets events through as it updates; the first look at it presses 中止.
    int pressed = 0;
    QTimer stopper;
    stopper.setInterval(0);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QPushButton* b : w->isVisible() ? w->findChildren<QPushButton*>() : QList<QPushButton*>())
                if (!pressed && b->isVisible() && b->text() == VToQString("中止")) {
                    pressed = 1;
                    b->click();
                }
    });
    stopper.start();
    PressOk(cmd->GetDlg());
    Flush(view);
    stopper.stop();
    VSetMessageBoxHandler(old);
    EXPECT_EQ(1, pressed);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(CString("強制終了してよろしいですか"), asked[0]);
    EXPECT_EQ(elements, Live().size());
    EXPECT_EQ(jobs, Doc()->undo.GetUndoNum());
    EXPECT_EQ(nullptr, cmd->GetHeld());
    EXPECT_FALSE(image->IsFlagOk(0x100000));
}

// Cancel in the value dialog after a rectangle keeps the image held for the next one; the value
// is kept under "RasVec" and the preview switch is never stored.
TEST_F(RasVecEndToEnd, CancelKeepsTheImageAndTheValueIsKept)
{
    VCImage* image = PlaceLines();
    ASSERT_TRUE(image);
    const size_t elements = Live().size();
    VCadOpsImageRasVec* cmd = StartRasVec();
    ASSERT_TRUE(cmd);
    VRect box;
    ASSERT_TRUE(image->GetRect().Get(&box));
    AnswerModal("四角形指定");
    Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
    Click(At(VPt{box.x1 + 1, box.y1 + 1}));
    Click(At(VPt{box.x2 - 1, box.y2 - 1}));
    ASSERT_TRUE(cmd->GetDlg() && cmd->GetDlg()->isVisible());
    auto* bar = dynamic_cast<QScrollBar*>(cmd->GetDlg()->GetDlgItem(NOISEDLG_SCROLL));
    ASSERT_TRUE(bar);
    bar->setValue(7);
    Flush(view);
    EXPECT_EQ(7, cmd->GetPrm().value);
    QWidget* cancel = cmd->GetDlg()->GetDlgItem(IDCANCEL);
    QApplication::setActiveWindow(cmd->GetDlg()->window());
    cancel->setFocus();
    static_cast<QAbstractButton*>(cancel)->click();
    Flush(view);
    EXPECT_FALSE(cmd->GetDlg()->isVisible());
    EXPECT_EQ(image, cmd->GetHeld());
    EXPECT_EQ(VIMGFILTER_AREA_RECT, cmd->GetAreaMode());
    EXPECT_TRUE(image->IsFlagOk(0x100000));
    EXPECT_EQ(elements, Live().size());

    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    EXPECT_FALSE(image->IsFlagOk(0x100000));
    DWORD v = 0;
    EXPECT_TRUE(VSysGetUserReg("VCAD", "VCadOpsImageRasVec", "RasVec", &v));
    EXPECT_EQ(7u, v);
    EXPECT_FALSE(VSysGetUserReg("VCAD", "VCadOpsImageRasVec", "IsDispSw", &v));
    std::unique_ptr<VCadOpsEvent> again(VRasterCmdsCreate(&Man(), VRASTERCMD_RASVEC, nullptr));
    auto* next = dynamic_cast<VCadOpsImageRasVec*>(again.get());
    ASSERT_TRUE(next);
    EXPECT_EQ(7, next->GetPrm().value);
    EXPECT_EQ(1, next->GetPrm().preview);
    EXPECT_EQ(NOISEDLG_NOPREVIEW, next->GetPrm().flags);
}
