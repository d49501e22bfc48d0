// The mark of the grid's cursor row in the calculation's figure, in the real program: 座標法面積計算
// filled with 「P1~P100000」 over 100,000 stored points, the view on the figure as an import
// leaves it, and the keys that walk and jump through the rows. After each key the figure marks
// the cursor row's parts and no other, and the view and the monitor show what they show when
// drawn whole: a mark that moved alone leaves nothing of its old place behind.

#include "CalcProgramTest.h"
#include "VCadCalcGrp.h"
#include "VCadDocRect.h"
#include "VCalcFigMarker.h"
#include "VCalcGrid.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcPanelDlg.h"
#include "VRecordDC.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace vcadtest;

namespace {

constexpr int kAreaByCoords = 20252;
constexpr int kRows = 100000;

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) n += p[c] != q[c] ? 1 : 0;
    }
    return n;
}

class CalcFigureMark : public CalcProgramTest {
protected:
    // The monitor's picture of the figure as a paint of part of it shows it (the rows round the
    // mark), and as a paint of the whole window does after the figure is fitted to it again.
    void ExpectMonitorAsDrawnWhole(VCmdCalcCmd* cmd, const std::string& what)
    {
        CWnd* moni = cmd->OnMoniWndGetDrawWnd(VDOCMGR_PANEL_CMD4);
        ASSERT_NE(moni, nullptr) << what;
        const QSize size = moni->GetWidget()->size();
        const CRect client(0, 0, size.width(), size.height());
        QImage part(size, QImage::Format_RGB32), whole(size, QImage::Format_RGB32);
        part.fill(Qt::black);
        whole.fill(Qt::black);
        {
            // Every pixel but the frame's, as painted through a clip of part of the window.
            VRecordDC dc(&part);
            dc.IntersectClipRect(1, 1, size.width() - 1, size.height() - 1);
            cmd->OnMoniWndPaint(VDOCMGR_PANEL_CMD4, &dc, client);
        }
        cmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD4);
        {
            VRecordDC dc(&whole);
            cmd->OnMoniWndPaint(VDOCMGR_PANEL_CMD4, &dc, client);
        }
        QImage plain(size, QImage::Format_RGB32);
        plain.fill(Qt::black);
        {
            const VCalcFigUnmarked unmarked(cmd->GetPanel().GetWorkFigure());
            cmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD4);
            VRecordDC dc(&plain);
            cmd->OnMoniWndPaint(VDOCMGR_PANEL_CMD4, &dc, client);
        }
        // The window itself fitted again now, so that the next key finds it as a key leaves it.
        cmd->OnMoniWndInvalidate(VDOCMGR_PANEL_CMD4);
        moni->GetWidget()->repaint();
        const QRect inner(1, 1, size.width() - 2, size.height() - 2);
        EXPECT_EQ(DifferingPixels(part.copy(inner), whole.copy(inner)), 0) << what << ": the monitor";
        // The mark shows: the figure drawn unmarked is another picture.
        EXPECT_GT(DifferingPixels(whole.copy(inner), plain.copy(inner)), 0) << what << ": no mark in the monitor";
    }
};

} // namespace

TEST_F(CalcFigureMark, KeysMoveTheMarkAndLeaveNothingBehindIn100000Rows)
{
    AddPoints(kRows);
    ASSERT_TRUE(StartFromMenu(kAreaByCoords));
    auto* cmd = dynamic_cast<VCmdCalcCmd*>(Running());
    ASSERT_NE(cmd, nullptr);
    VCmdCalcPanelDlg& dlg = cmd->GetPanel();
    auto* g = dynamic_cast<VCalcGrid*>(dlg.GetGrid(0));
    ASSERT_NE(g, nullptr);
    g->setFocus(Qt::TabFocusReason);
    g->SetCurPos(0, 1);
    QApplication::processEvents();
    Cells({"P1~P100000"});
    ASSERT_GE(g->GetCnt(), kRows);
    VGdbRec* fig = dlg.GetWorkFigure();
    ASSERT_NE(fig, nullptr);
    VRect box;
    ASSERT_TRUE(VCadDocGetRect(fig, &box, Man().GetAttr(-1), nullptr));
    VCadDocZoomTo(view, box);
    Flush(view);
    g->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* what;
    } steps[] = {
        {Qt::Key_Down, {}, "Down"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
        {Qt::Key_PageUp, {}, "PageUp"},
        {Qt::Key_PageUp, {}, "PageUp again"},
        {Qt::Key_Up, {}, "Up"},
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        {Qt::Key_PageDown, {}, "PageDown"},
        {Qt::Key_PageDown, {}, "PageDown again"},
        {Qt::Key_Down, {}, "Down again"},
    };
    int before = g->GetCurRec();
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key, s.mods);
        Flush(view);
        const int row = g->GetCurRec();
        EXPECT_NE(row, before) << s.what << ": the cursor stayed";
        before = row;
        // The figure marks the cursor row's parts (a name, a mark) and nothing else.
        const std::vector<VGdbRec*> marked = VCalcFigMarkedParts(fig);
        EXPECT_FALSE(marked.empty()) << s.what << " at row " << row;
        for (const VGdbRec* p : marked) EXPECT_EQ(VSurvCompElmGetNo(p), row) << s.what;
        // What the view shows after the key, and the view drawn whole.
        const QImage shown = view->viewport()->grab().toImage();
        view->UpdataDrawDataBmp(1);
        view->InvalidateRect(nullptr, FALSE);
        const QImage whole = view->viewport()->grab().toImage();
        EXPECT_EQ(DifferingPixels(shown, whole), 0) << s.what << ": the view";
        ExpectMonitorAsDrawnWhole(cmd, s.what);
    }
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    EXPECT_TRUE(frame->grab().save(VTestShotPath(x11 ? "CalcFigureMark_area_xcb" : "CalcFigureMark_area")));
    view->CmdQuit(-1);
    Flush(view);
}
