// The point chooser of the calculation panels, driven through its window: listing, the starting
// cursor, single and multiple choice, Enter in the grid, Cancel and an empty table.

#include "VSurvCompDocFixture.h"

#include "SelZahyoDlg.h"
#include "VCadZahyo.h"
#include "VCadZahyoSelDlg.h"
#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VTestWindows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Gives the centre of a cell in viewport pixels, where mouse events are sent. The vertical scroll
// bar is taken to count rows and every row to have the default height: with the bar at 1 and rows
// 20 high, row 2 gives (2 - 1) * 20 + 10 = 30.
QPoint CellCentre(SelZahyoList* g, int row, int column)
{
    const int x = g->columnViewportPosition(column) + g->columnWidth(column) / 2;
    const int h = g->verticalHeader()->defaultSectionSize();
    return QPoint(x, (row - g->verticalScrollBar()->value()) * h + h / 2);
}

CString Cell(SelZahyoDlg* d, int row, int column)
{
    CString s;
    d->m_List->GetItemText(row, column, s);
    return s;
}

// Points numbered 2, 5 and 7 (slots between them empty): with a height, without a position.
struct Points {
    // Declared before the table, so it is destroyed after it; the table works on this document's
    // storage.
    VSurvCompDoc doc;
    VCadZahyo table;
    Points()
    {
        const VPt a{100.5, 200.25}, c{-3, 4};
        const double h = 12.5;
        // T2 has position and height, T5 neither and T7 only a position, so each kind of blank
        // cell occurs once.
        doc.zahyo->AddData(VCadCreateZahyo(2, "T2", doc.matNo, &a, &h, nullptr, nullptr));
        doc.zahyo->AddData(VCadCreateZahyo(5, "T5", doc.matNo, nullptr, nullptr, nullptr, nullptr));
        doc.zahyo->AddData(VCadCreateZahyo(7, "T7", doc.matNo, &c, nullptr, nullptr, nullptr));
        table.Init(doc.cdb());
    }
};

} // namespace

TEST(VCadZahyoSelDlgTest, ListsThePointsAndTakesADoubleClickedRow)
{
    Points p;
    VCadZahyoSelDlg sel;
    // Set up before SelDialog, which returns only once the window has closed; the checks and
    // clicks run while it is open.
    VTestWhenShown<SelZahyoDlg>([&p](SelZahyoDlg* d) {
        EXPECT_EQ(VGetWindowText(d), CString("座標選択"));
        EXPECT_EQ(d->m_List->GetCnt(), 3);
        int row = -1, column = -1;
        d->m_List->GetCurPos(&row, &column);
        // Rows hold only the filled slots, so points 2, 5 and 7 are rows 0, 1 and 2, and starting
        // number 5 means row 1.
        EXPECT_EQ(row, 1) << "the cursor starts on point 5";
        EXPECT_EQ(column, 1);
        // Column 0 counts rows from 1; it is not the point number, which is 2 here.
        EXPECT_STREQ(Cell(d, 0, 0), "1");
        EXPECT_STREQ(Cell(d, 0, 1), "T2");
        // The expected text comes from the document's own rounding, so the check doesn't depend on
        // the number of decimals set there.
        EXPECT_EQ(Cell(d, 0, 2), p.doc.man.ZRndText(100.5, 0));
        EXPECT_EQ(Cell(d, 0, 3), p.doc.man.ZRndText(200.25, 0));
        EXPECT_EQ(Cell(d, 0, 4), p.doc.man.ZRndText(12.5, 0));
        EXPECT_STREQ(Cell(d, 1, 1), "T5");
        EXPECT_STREQ(Cell(d, 1, 2), "") << "no position";
        EXPECT_STREQ(Cell(d, 1, 3), "");
        EXPECT_STREQ(Cell(d, 2, 4), "") << "no height";
        EXPECT_TRUE(d->grab().save(VTestShotPath("SelZahyoDlg")));
        // A double click's first press picks the row, as the user's does.
        QTest::mouseClick(d->m_List->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(d->m_List, 2, 1));
        QTest::mouseDClick(d->m_List->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(d->m_List, 2, 1));
    });
    ASSERT_EQ(sel.SelDialog(&p.doc.man, &p.table, 5, 1, nullptr), 1);
    ASSERT_EQ(sel.GetSelCnt(), 1);
    // The result is the point number, not the row (2) or the table slot (6).
    EXPECT_EQ(sel.GetSelPtNo(0), 7);
    // Point numbers start at 1, so 0 can stand for no point.
    EXPECT_EQ(sel.GetSelPtNo(1), 0) << "out of range";
    EXPECT_EQ(sel.GetSelPtNo(-1), 0);
}

TEST(VCadZahyoSelDlgTest, SeveralRowsAreTakenOnlyFromTheOkButton)
{
    Points p;
    VCadZahyoSelDlg sel;
    VTestWhenShown<SelZahyoDlg>([](SelZahyoDlg* d) {
        int row = -1, column = -1;
        d->m_List->GetCurPos(&row, &column);
        EXPECT_EQ(row, 0) << "no starting point";
        SelZahyoList* g = d->m_List;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(g, 0, 1));
        // Ctrl adds row 2 and leaves row 1 out, so the result must be 2 and 7 without 5.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(g, 2, 1));
        ASSERT_EQ(g->GetSelectCnt(), 2);
        // Enter in the grid moves the focus on; the window stays.
        g->setFocus();
        // With the focus in the grid, this takes the path of the Enter key.
        QMetaObject::invokeMethod(d, "accept");
        EXPECT_TRUE(d->isVisible());
        EXPECT_NE(QApplication::focusWidget(), g);
        QWidget* ok = VGetDlgItem(d, IDOK);
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_EQ(sel.SelDialog(&p.doc.man, &p.table, -1, 0, nullptr), 1);
    ASSERT_EQ(sel.GetSelCnt(), 2);
    EXPECT_EQ(sel.GetSelPtNo(0), 2);
    EXPECT_EQ(sel.GetSelPtNo(1), 7);

    // Cancel ends with an empty result, also after an earlier choice.
    VTestWhenShown<SelZahyoDlg>(
        [](SelZahyoDlg* d) { QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, IDCANCEL), Qt::LeftButton); });
    // The same object still holds two points from the call before, so a count of 0 shows that they
    // were dropped.
    EXPECT_EQ(sel.SelDialog(&p.doc.man, &p.table, 2, 0, nullptr), 0);
    EXPECT_EQ(sel.GetSelCnt(), 0);
}

TEST(VCadZahyoSelDlgTest, AnEmptyTableIsReportedToTheParentOnly)
{
    VSurvCompDoc doc;
    VCadZahyo table;
    table.Init(doc.cdb());
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r);
        return IDOK;
    });
    VCadZahyoSelDlg sel;
    // Nothing is set up here to close a window, so these calls must return without opening one.
    EXPECT_EQ(sel.SelDialog(&doc.man, &table, -1, 1, nullptr), 0);
    EXPECT_TRUE(boxes.empty());
    QWidget parentWidget;
    CWnd parent(&parentWidget);
    EXPECT_EQ(sel.SelDialog(&doc.man, &table, -1, 1, &parent), 0);
    // A null table is reported like an empty one, which makes the second of the two boxes.
    EXPECT_EQ(sel.SelDialog(&doc.man, nullptr, -1, 1, &parent), 0);
    // Restored before the ASSERT below can leave the test, as the handler refers to the local list
    // of boxes.
    VSetMessageBoxHandler(old);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_STREQ(boxes[0].text, "選択する座標データがありません。");
    EXPECT_STREQ(boxes[0].caption, "座標選択");
    EXPECT_EQ(boxes[0].type, UINT(MB_OK | MB_ICONERROR));
    EXPECT_EQ(sel.GetSelCnt(), 0);
}
