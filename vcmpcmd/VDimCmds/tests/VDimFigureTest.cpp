// The figures of the dimension dialogs, each dialog opened by its runner as the commands open it:
// the figure stands whole in the dialog at its first size, covers no control, and draws every mark
// of its lengths readable and apart, on the side of the dimension its length belongs to. A
// screenshot of each dialog is kept.

#include "VDimFigure.h"
#include "VDimMeasPrm.h"
#include "VDimPrmDlg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct DialogCase {
    const char* shot;
    std::function<int(VCadStrMeasPrm*)> run;
    int figure; // 0: the dialog has none
    VDimFigureKind kind;
    std::vector<const char*> marks;
};

// The share of the box's pixels that differ from the figure's white ground.
double InkIn(const QImage& img, const QRect& box)
{
    int ink = 0, all = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x, ++all)
            if (img.valid(x, y) && img.pixelColor(x, y) != Qt::white) ++ink;
    return all ? static_cast<double>(ink) / all : 0;
}

// Where the marks stand against each other, by the dimension they explain.
void ExpectSides(const VDimFigure& f, const std::vector<VDimFigure::Mark>& m)
{
    const double mid = f.Area().center().x();
    auto c = [&](size_t i) { return m[i].box.center(); };
    if (f.Kind() == VDimFigureKind::Whiskers) {
        // ① the start whisker on the left, ② the end whisker on the right.
        EXPECT_LT(c(0).x(), mid);
        EXPECT_GT(c(1).x(), mid);
        return;
    }
    // ①②③ along the start extension line, from the measured point up; ④⑤ along the end's.
    for (size_t i : {0, 1, 2}) EXPECT_LT(c(i).x(), mid) << i;
    for (size_t i : {3, 4}) EXPECT_GT(c(i).x(), mid) << i;
    EXPECT_GT(c(0).y(), c(1).y());
    EXPECT_GT(c(1).y(), c(2).y());
    EXPECT_GT(c(3).y(), c(4).y());
    // ⑥ outside the start, beyond ①..③; ⑦ outside the end, beyond ④ and ⑤; both above the gaps.
    EXPECT_LT(c(5).x(), c(0).x());
    EXPECT_GT(c(6).x(), c(3).x());
    EXPECT_LT(c(5).y(), c(0).y());
    EXPECT_LT(c(6).y(), c(3).y());
}

void ExpectFigure(VDimPrmDlg* d, const DialogCase& k)
{
    for (int id : {VDIMDLG_FIGURE_LINEAR, VDIMDLG_FIGURE_WHISKERS, VDIMDLG_FIGURE_ARC})
        if (id != k.figure) {
            EXPECT_EQ(d->GetDlgItem(id), nullptr) << id;
        }
    if (!k.figure) return;
    auto* f = dynamic_cast<VDimFigure*>(d->GetDlgItem(k.figure));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Kind(), k.kind);
    ASSERT_TRUE(f->isVisible());
    // Whole inside the dialog as it first opens, and over no other control.
    const QRect at(f->mapTo(d, QPoint(0, 0)), f->size());
    EXPECT_TRUE(d->rect().contains(at)) << k.shot;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (w == f || !w->isVisible() || w->isAncestorOf(f) || f->isAncestorOf(w)) continue;
        const QRect other(w->mapTo(d, QPoint(0, 0)), w->size());
        EXPECT_FALSE(at.intersects(other)) << k.shot << " covers " << w->metaObject()->className();
    }
    const std::vector<VDimFigure::Mark> marks = f->Marks();
    ASSERT_EQ(marks.size(), k.marks.size());
    const QImage img = f->grab().toImage();
    const double text = f->fontMetrics().height();
    EXPECT_GE(f->Area().height(), 4 * text) << k.shot;
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].text, VToQString(k.marks[i])) << i;
        EXPECT_TRUE(f->Area().contains(marks[i].box)) << k.shot << " cuts " << k.marks[i];
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(marks[i].box.intersects(marks[j].box)) << k.marks[i] << " on " << k.marks[j];
        EXPECT_GT(InkIn(img, marks[i].box.toAlignedRect()), 0.05) << k.shot << " draws no " << k.marks[i];
    }
    ExpectSides(*f, marks);
}

} // namespace

// Every dialog that edits lengths shows the figure of its lengths; the element dialog has only
// its buttons.
TEST(DimFigure, EachDialogShowsItsLengthsMarked)
{
    const std::vector<const char*> whiskers = {"①", "②"};
    const std::vector<const char*> seven = {"①", "②", "③", "④", "⑤", "⑥", "⑦"};
    int ptType = 3;
    const DialogCase cases[] = {
        {"Meas2PtDlg", [](VCadStrMeasPrm* p) { return RunMeas2PtDlg(p, 0, 1, nullptr); }, VDIMDLG_FIGURE_WHISKERS,
         VDimFigureKind::Whiskers, whiskers},
        {"MeasRDlg", [](VCadStrMeasPrm* p) { return RunMeasRDlg(p, 0, 1, nullptr); }, VDIMDLG_FIGURE_WHISKERS,
         VDimFigureKind::Whiskers, whiskers},
        {"MeasInAngDlg", [](VCadStrMeasPrm* p) { return RunMeasInAngDlg(p, 0, 1, nullptr); }, VDIMDLG_FIGURE_WHISKERS,
         VDimFigureKind::Whiskers, whiskers},
        {"MeasPVHDlg", [&ptType](VCadStrMeasPrm* p) { return RunMeasPVHDlg(p, &ptType, 0, 1, nullptr); },
         VDIMDLG_FIGURE_LINEAR, VDimFigureKind::Linear, seven},
        {"MeasArcDlg", [](VCadStrMeasPrm* p) { return RunMeasArcDlg(p, 0, 1, nullptr); }, VDIMDLG_FIGURE_ARC,
         VDimFigureKind::Arc, seven},
        {"MeasElmDlg",
         [](VCadStrMeasPrm* p) { return RunMeasElmDlg(p, 0, 1, nullptr); },
         0,
         VDimFigureKind::Whiskers,
         {}},
    };
    for (const DialogCase& k : cases) {
        SCOPED_TRACE(k.shot);
        VCadStrMeasPrm prm = VDimMeasPrmDefault();
        bool seen = false;
        VTestWhenShown<VDimPrmDlg>([&](VDimPrmDlg* d) {
            seen = true;
            ExpectFigure(d, k);
            EXPECT_TRUE(d->grab().save(VTestShotPath(k.shot)));
            d->GetDlgButton(VDIMDLG_CANCEL3)->click();
        });
        EXPECT_EQ(k.run(&prm), 0);
        EXPECT_TRUE(seen);
    }
}
