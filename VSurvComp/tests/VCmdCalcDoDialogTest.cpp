// The calculator window holder: each calculator is made once and keeps its values while its window
// comes and goes; the windows show the calculators' pictures; a parent that goes first takes the
// calculators along without a double delete.

#include "VCmdCalcDoDialog.h"

#include "ArcTriCalcDlg.h"
#include "CWnd.h"
#include "TriCalcDlg.h"
#include "VCalcFigure.h"
#include "VDialogTemplate.h"
#include "VTestWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <memory>

namespace {

class Holder : public VCmdCalcDoDialog {
public:
    using VCmdCalcDoDialog::GetCDialog;
};

int VisibleWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (dynamic_cast<ArcTriCalcDlg*>(w) || dynamic_cast<TriCalcDlg*>(w))) ++n;
    return n;
}

// The share of pixels of the picture that are not white: the figure was drawn.
double InkOf(QWidget* figure)
{
    const QImage image = figure->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return image.isNull() ? 0 : static_cast<double>(ink) / (image.width() * image.height());
}

} // namespace

TEST(VCmdCalcDoDialogTest, CalculatorsAreMadeOnceAndKeepTheirValues)
{
    QWidget frame;
    CWnd parent(&frame);
    Holder h;
    h.Init("計算", &parent);
    EXPECT_EQ(h.GetCDialog(1), nullptr);
    EXPECT_EQ(h.IsShowWindow(1), 0);

    h.ShowWindow(1, 1);
    VCadDialog* arc = h.GetCDialog(1);
    ASSERT_NE(arc, nullptr);
    h.ShowWindow(1, 1);
    EXPECT_EQ(h.GetCDialog(1), arc);
    EXPECT_EQ(h.IsShowWindow(1), 1);
    EXPECT_EQ(VisibleWindows(), 1);
    EXPECT_EQ(arc->parentWidget(), &frame);
    dynamic_cast<ArcTriCalcDlg*>(arc)->v.R = 12.5;

    h.ShowWindow(1, 0);
    EXPECT_EQ(h.IsShowWindow(1), 0);
    EXPECT_FALSE(arc->IsCreated());
    h.ShowWindow(1, 0); // no window: nothing
    EXPECT_EQ(h.IsShowWindow(1), 0);
    h.ShowWindow(1, 1);
    EXPECT_EQ(h.GetCDialog(1), arc);
    EXPECT_TRUE(arc->IsCreated());
    EXPECT_EQ(h.IsShowWindow(1), 1);
    EXPECT_DOUBLE_EQ(dynamic_cast<ArcTriCalcDlg*>(arc)->v.R, 12.5);

    // A window closed by the user comes back on the next show.
    arc->hide();
    EXPECT_EQ(h.IsShowWindow(1), 0);
    h.ShowWindow(1, 1);
    EXPECT_EQ(h.IsShowWindow(1), 1);

    h.ShowWindow(2, 1);
    ASSERT_NE(dynamic_cast<TriCalcDlg*>(h.GetCDialog(2)), nullptr);
    EXPECT_EQ(VisibleWindows(), 2);

    for (BYTE other : {0, 3, 255}) {
        h.ShowWindow(other, 1);
        EXPECT_EQ(h.IsShowWindow(other), 0);
        EXPECT_EQ(h.GetCDialog(other), nullptr);
    }
    EXPECT_EQ(VisibleWindows(), 2);
}

// Where the placeholders were, each window shows its drawn figure.
TEST(VCmdCalcDoDialogTest, CalculatorsShowTheirPictures)
{
    Holder h;
    h.Init("計算", nullptr);
    h.ShowWindow(1, 1);
    h.ShowWindow(2, 1);
    const struct {
        VCadDialog* dlg;
        int id;
        const char* shot;
    } rows[] = {{h.GetCDialog(1), 17000, "ArcTriCalcFigure"}, {h.GetCDialog(2), 17001, "TriCalcFigure"}};
    for (const auto& r : rows) {
        QWidget* figure = VGetDlgItem(r.dlg, r.id);
        ASSERT_NE(dynamic_cast<VCalcFigure*>(figure), nullptr) << r.id;
        EXPECT_GT(figure->width(), 50) << r.id;
        const double ink = InkOf(figure);
        EXPECT_GT(ink, 0.01) << r.id;
        EXPECT_LT(ink, 0.5) << r.id;
        EXPECT_TRUE(figure->grab().save(VTestShotPath(r.shot)));
    }
    EXPECT_NE(dynamic_cast<ArcTriCalcFigure*>(VGetDlgItem(rows[0].dlg, 17000)), nullptr);
    EXPECT_NE(dynamic_cast<TriCalcFigure*>(VGetDlgItem(rows[1].dlg, 17001)), nullptr);
}

TEST(VCmdCalcDoDialogTest, ParentGoingFirstTakesTheCalculatorsAlong)
{
    auto frame = std::make_unique<QWidget>();
    CWnd parent(frame.get());
    Holder h;
    h.Init("計算", &parent);
    h.ShowWindow(1, 1);
    h.ShowWindow(2, 1);
    frame.reset();
    EXPECT_EQ(h.GetCDialog(1), nullptr);
    EXPECT_EQ(h.IsShowWindow(2), 0);
}
