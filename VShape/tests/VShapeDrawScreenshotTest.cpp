/*
 * Draws sample shapes through VShapeDraw in two ways: onto a QImage through a painter DC, and into
 * recording DCs whose call lists can be compared as text. One builder supplies the same eighteen
 * shapes to the sheet test and to the identity test, so a kind added there reaches both. The sheet
 * test lays the shapes out on a grid, adds a rubber-band text in one more cell, counts coloured
 * pixels per cell and saves a PNG. The other two tests need no image: they check that drawing
 * through a VGMatrix agrees with drawing without one.
 */
#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VGMatrix.h"
#include "VItem.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeDraw.h"
#include "VSpline.h"
#include "VString.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A cell is the 140 x 110 paper area with a margin of 10 pixels on every side.
constexpr int kCellW = 160;
constexpr int kCellH = 130;
constexpr int kColumns = 6;

// One element of each kind, in paper units with y up, inside a 140 x 110 cell.
std::vector<std::unique_ptr<VShape>> OneOfEachKind()
{
    // The vector owns every shape; the raw pointers below serve only to fill in a shape before or
    // just after it is handed over.
    std::vector<std::unique_ptr<VShape>> v;
    v.emplace_back(new VPoint(70, 55));
    v.emplace_back(new VLine(10, 10, 130, 100));
    v.emplace_back(new VCircle(70, 55, 45));
    v.emplace_back(new VCir3Pt(VPt{20, 55}, VPt{70, 100}, VPt{120, 55}));
    v.emplace_back(new VArc(VPt{20, 20}, VPt{70, 100}, VPt{120, 20}));
    v.emplace_back(new VArcAng(VPt{70, 40}, 50.0, 0.3, 2.8, 1));
    v.emplace_back(new VRect(20, 20, 120, 90));
    v.emplace_back(new VRectAng(VPt{40, 10}, 90, 40, 0.5));
    auto* poly = new VPoly;
    poly->AddPt(10, 10);
    poly->AddPt(60, 90);
    poly->AddPt(100, 20);
    poly->AddPt(130, 80);
    // Turns segment 1, from (60, 90) to (100, 20), into an arc through (90, 70), so the polyline
    // mixes straight and curved segments.
    poly->SetHalf(1, VPt{90, 70});
    v.emplace_back(poly);
    auto* spline = new VSpline;
    for (const VPt& p : {VPt{10, 20}, VPt{50, 100}, VPt{90, 15}, VPt{130, 90}}) spline->AddPt(p, 0);
    spline->ResetDivPt(-1);
    v.emplace_back(spline);
    auto* bezier = new VBezier;
    for (const VPt& p : {VPt{10, 10}, VPt{40, 110}, VPt{100, -20}, VPt{130, 90}}) bezier->AddPt(p, 0);
    bezier->ResetDivPt();
    v.emplace_back(bezier);
    v.emplace_back(new VEllipse(VPt{70, 55}, 60, 30, 0.3));
    v.emplace_back(new VEllipseArc(VPt{70, 55}, 60.0, 35.0, 0.2, 3.9, 1, 0.2));
    auto* text = new VString;
    text->text = "測量 AB";
    text->p1 = VPt{10, 50};
    text->p2 = VPt{130, 70};
    text->prm.height = 20;
    text->prm.width = 20;
    v.emplace_back(text);
    auto* frame = new VFrame;
    frame->origin = VPt{15, 100};
    for (int i = 0; i < 3; ++i) frame->AddRec(25);
    for (int i = 0; i < 4; ++i) frame->AddCol(28);
    v.emplace_back(frame);
    auto* item = new VItem;
    item->text = "項目";
    item->p1 = VPt{20, 20};
    item->p2 = VPt{120, 90};
    item->prm.height = 20;
    item->prm.width = 20;
    item->prm.flag |= VSTRF_BOX;
    v.emplace_back(item);
    auto* mix = new VMix;
    // The three elements join end to end. Mode 0 carries the run on to the next element and the
    // final 2 closes it, so the chain is drawn as one polygon.
    mix->AddElm(new VLine(20, 20, 100, 20), 0);
    mix->AddElm(new VArc(VPt{100, 20}, VPt{125, 50}, VPt{100, 80}), 0);
    mix->AddElm(new VLine(100, 80, 20, 80), 2);
    v.emplace_back(mix);
    v.emplace_back(new VClothoid(10, 100, 0, 150, 0.2, 80, 0, 1));
    return v;
}

} // namespace

// Draws one element of every kind into its own cell and saves the sheet for a person to look at.
TEST(VShapeDrawScreenshotTest, EveryKindDrawsIntoItsCell)
{
    const auto shapes = OneOfEachKind();
    // The grid size and the extra cell's index follow from this count, so a kind added to the
    // builder must raise it too.
    ASSERT_EQ(shapes.size(), 18u);
    // Rounds up after adding the rubber-band cell: (18 + 1 + 5) / 6 gives 4 rows, hence a 960 x
    // 520 image.
    const int rows = (static_cast<int>(shapes.size()) + 1 + kColumns - 1) / kColumns;
    QImage img(kColumns * kCellW, rows * kCellH, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The block ends the painter DC's life before the image's pixels are read and saved.
        VPainterDC dc(&img);
        CPen pen(PS_SOLID, 0, RGB(0, 0, 160));
        CBrush brush(RGB(210, 230, 255));
        CFont font;
        font.CreateFont(20, 10, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        for (size_t i = 0; i < shapes.size(); ++i) {
            // Index 7 falls in column 1 of row 1, so its cell starts at (160, 130).
            const int cx = static_cast<int>(i) % kColumns * kCellW, cy = static_cast<int>(i) / kColumns * kCellH;
            VMatrix toDevice;
            // The flip must come before the move: paper y 0 then lands on cy + 120 and y 110 on cy
            // + 10, inside the cell.
            toDevice.Scale(1.0, -1.0);
            toDevice.Move(cx + 10, cy + 120);
            VShapeDraw(shapes[i].get(), &dc, &toDevice, nullptr);
        }
        // The last cell: a rubber-band text over a filled rectangle.
        const int i = static_cast<int>(shapes.size());
        const int cx = i % kColumns * kCellW, cy = i / kColumns * kCellH;
        const CRect band(cx + 10, cy + 40, cx + 150, cy + 90);
        dc.FillSolidRect(&band, RGB(60, 60, 60));
        VMatrix toDevice;
        toDevice.Scale(1.0, -1.0);
        toDevice.Move(cx + 10, cy + 120);
        VString rubber;
        rubber.text = "ラバー";
        rubber.p1 = VPt{10, 40};
        rubber.p2 = VPt{130, 40};
        rubber.prm.height = 30;
        rubber.prm.width = 30;
        CPen yellow(PS_SOLID, 0, RGB(255, 255, 0));
        dc.SelectObject(&yellow);
        VShapeRubberString(&rubber, &dc, &toDevice, nullptr, 1, 0);
    }
    // Runs one index past the shapes to take in the rubber-band cell.
    for (size_t i = 0; i <= shapes.size(); ++i) {
        const int cx = static_cast<int>(i) % kColumns * kCellW, cy = static_cast<int>(i) / kColumns * kCellH;
        int ink = 0;
        for (int y = cy; y < cy + kCellH; ++y)
            for (int x = cx; x < cx + kCellW; ++x) ink += img.pixel(x, y) != 0xFFFFFFFFu;
        // The point marker colours just three pixels, so a higher bound would fail its cell.
        EXPECT_GT(ink, 2) << "kind in cell " << i;
    }
    // QImage::save does not create directories, so the folder, relative to the working directory,
    // has to exist first.
    QDir().mkpath(QStringLiteral("screenshots"));
    ASSERT_TRUE(img.save(QStringLiteral("screenshots/VShapeDraw.png")));
}

// The user-to-paper form under the identity matrix issues exactly the calls of the device form.
TEST(VShapeDrawScreenshotTest, UserFormWithIdentityMatchesTheDeviceFormForEveryKind)
{
    const auto shapes = OneOfEachKind();
    VMatrix toDevice;
    toDevice.Scale(1.0, -1.0);
    toDevice.Move(10, 120);
    const VGMatrix identity;
    for (const auto& s : shapes) {
        VRecordDC device, user;
        VShapeDraw(s.get(), &device, &toDevice, nullptr);
        VShapeDraw(s.get(), &user, identity, &toDevice, nullptr);
        // Without this, a kind that draws nothing in either form would pass the comparison below.
        EXPECT_FALSE(device.Calls().empty()) << "kind " << s->GetID();
        EXPECT_EQ(device.Lines(), user.Lines()) << "kind " << s->GetID();
    }
}

// Under a swapping, scaling paper matrix a curve is drawn as its mapped copy would be.
TEST(VShapeDrawScreenshotTest, UserFormDrawsCurvesAsTheirPaperCopies)
{
    VGMatrix g;
    // The scale is equal on both axes, so a circle stays a circle, while the swap mirrors the
    // shapes and the unequal offsets 5 and 7 expose exchanged axes.
    g.swapXY = 1;
    g.Scale(2.0);
    g.Move(5, 7);
    VMatrix toDevice;
    toDevice.Scale(1.5);
    std::vector<std::unique_ptr<VShape>> shapes;
    shapes.emplace_back(new VCircle(30, 40, 12));
    shapes.emplace_back(new VArc(VPt{10, 0}, VPt{20, 8}, VPt{30, 0}));
    shapes.emplace_back(new VEllipse(VPt{30, 40}, 20, 8, 0.4));
    shapes.emplace_back(new VLine(1, 2, 30, 40));
    for (const auto& s : shapes) {
        // MatrixUP changes the shape it is called on, so it works on a clone and the original
        // stays in user coordinates for the first draw.
        std::unique_ptr<VShape> paper(s->Clone());
        paper->MatrixUP(g);
        VRecordDC viaUser, viaPaper;
        VShapeDraw(s.get(), &viaUser, g, &toDevice, nullptr);
        VShapeDraw(paper.get(), &viaPaper, &toDevice, nullptr);
        EXPECT_EQ(viaUser.Lines(), viaPaper.Lines()) << "kind " << s->GetID();
    }
}
