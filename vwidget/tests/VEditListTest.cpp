#include "VEditListTestGrid.h"
#include "VInputRule.h"
#include "VLCombo.h"
#include "VLEdit.h"
#include "VMessageBox.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Log = std::vector<std::string>;

// A dialog with a control before the grid and one after it, as calculation dialogs have.
struct GridDialog {
    QWidget window;
    QLineEdit* before;
    TestGrid* grid;
    QLineEdit* after;
    explicit GridDialog(int rows = 3, int maximum = 10)
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new TestGrid(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        window.resize(420, 300);
        grid->SetMaxCnt(rows, maximum);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        grid->SetCurPos(0, 1);
        grid->log.clear();
    }
};

QWidget* Focus() { return QApplication::focusWidget(); }
void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Focus(), Qt::Key(key), mods); }
// Each key goes to whatever has the focus when it is pressed, as typing does.
void Type(const char* text)
{
    for (const QChar c : QString::fromUtf8(text)) QTest::keyClick(Focus(), c.toLatin1());
}
// Japanese arrives from the input method as a committed string (text in Shift-JIS).
void Compose(const CString& text)
{
    QInputMethodEvent e;
    e.setCommitString(VToQString(text));
    QApplication::sendEvent(Focus(), &e);
}

QPoint CellCentre(TestGrid* g, int row, int column)
{
    const int x = g->columnViewportPosition(column) + g->columnWidth(column) / 2;
    const int h = g->verticalHeader()->defaultSectionSize();
    return QPoint(x, (row - g->verticalScrollBar()->value()) * h + h / 2);
}

std::string Clip() { return VFromQString(QGuiApplication::clipboard()->text()).str(); }

} // namespace

// ---------------------------------------------------------------- rows

TEST(VEditList, RowCountsFollowTheMaximum)
{
    TestGrid g;
    g.SetMaxCnt(5, -1);
    EXPECT_EQ(g.GetCnt(), 5);
    EXPECT_EQ(g.GetMax(), 5);
    EXPECT_EQ(g.AddRec(1), 0);
    g.SetCurPos(2, 1);
    g.log.clear();
    g.InsertRec(1);
    EXPECT_EQ(g.GetCnt(), 5);
    EXPECT_EQ(g.log, Log({"JobStart(5)", "JobEnd(5)"}));

    // An empty grid with room keeps one initialised row, also after its last row is deleted.
    g.log.clear();
    g.SetMaxCnt(0, 10);
    EXPECT_EQ(g.GetCnt(), 1);
    EXPECT_EQ(g.log, Log({"InitRec(0)"}));
    g.log.clear();
    EXPECT_EQ(g.DelRec(0, 1), 1);
    EXPECT_EQ(g.GetCnt(), 1);
    EXPECT_EQ(g.log, Log({"DelRec(0,1)", "InitRec(0)"}));
}

TEST(VEditList, InsertAndDeleteMoveRowsInOrder)
{
    struct Row {
        int rows, maximum;
        const char* op;
        int at, count, result, after;
        Log log;
    } rows[] = {
        {5,
         10,
         "ins",
         2,
         3,
         3,
         8,
         {"MoveRec(7,4)", "MoveRec(6,3)", "MoveRec(5,2)", "InitRec(2)", "InitRec(3)", "InitRec(4)"}},
        {5, 6, "ins", 1, 3, 1, 6, {"MoveRec(5,4)", "MoveRec(4,3)", "MoveRec(3,2)", "MoveRec(2,1)", "InitRec(1)"}},
        {5, 10, "ins", 5, 2, 2, 7, {"InitRec(5)", "InitRec(6)"}},
        {5, 10, "del", 1, 2, 2, 3, {"DelRec(1,2)", "MoveRec(1,3)", "MoveRec(2,4)"}},
        {5, 10, "del", 3, 9, 2, 3, {"DelRec(3,9)"}},
        {5, 10, "del", 5, 1, 0, 5, {"DelRec(5,1)"}},
    };
    for (const Row& r : rows) {
        TestGrid g;
        g.SetMaxCnt(r.rows, r.maximum);
        g.log.clear();
        const int result = std::string(r.op) == "ins" ? g.InsRec(r.at, r.count) : g.DelRec(r.at, r.count);
        EXPECT_EQ(result, r.result) << r.op << " " << r.at;
        EXPECT_EQ(g.GetCnt(), r.after) << r.op << " " << r.at;
        EXPECT_EQ(g.log, r.log) << r.op << " " << r.at;
    }
}

TEST(VEditList, DeleteRecRemovesSelectedRowsFromTheLast)
{
    TestGrid g;
    g.SetMaxCnt(5, 10);
    g.SetCurPos(3, 1);
    g.SetSelect(1, -1);
    g.log.clear();
    g.DeleteRec();
    EXPECT_EQ(g.log, Log({"JobStart(4)", "DelRec(3,1)", "MoveRec(3,4)", "DelRec(1,1)", "MoveRec(1,2)", "MoveRec(2,3)",
                          "JobEnd(4)"}));
    EXPECT_EQ(g.GetCnt(), 3);
    EXPECT_EQ(g.GetCurRec(), 1);
    EXPECT_EQ(g.GetCurCol(), 1);
    EXPECT_EQ(g.GetSelectCnt(), 1);

    g.SetCurPos(1, 1);
    g.log.clear();
    g.InsertRec(2);
    EXPECT_EQ(g.GetCnt(), 5);
    EXPECT_EQ(g.GetCurRec(), 2);
    EXPECT_EQ(g.log.front(), "JobStart(5)");
    EXPECT_EQ(g.log.back(), "JobEnd(5)");
}

// ---------------------------------------------------------------- selection

TEST(VEditList, SelectionAndCursor)
{
    TestGrid g;
    g.SetMaxCnt(6, 10);
    g.SetCurPos(2, 3);
    EXPECT_EQ(g.IsSelect(2, -1), 1);
    EXPECT_EQ(g.IsSelect(2, 3), 1);
    EXPECT_EQ(g.IsSelect(2, 1), 0);
    g.SetSelect(4, 1);
    int rows[6] = {};
    EXPECT_EQ(g.GetSelect(6, rows), 1);
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 4);
    // One cell's mark cleared leaves its row selected.
    g.ResetSelect(4, 1);
    EXPECT_EQ(g.IsSelect(4, -1), 1);
    EXPECT_EQ(g.IsSelect(4, 1), 0);
    g.ResetSelect(-1, -1);
    EXPECT_EQ(g.GetCurRec(), -1);
    EXPECT_EQ(g.GetSelectCnt(), 0);

    // In single selection a selection elsewhere takes the cursor's row with it.
    g.SetSingleSelect(1);
    g.SetCurPos(1, 2);
    g.logSelect = true;
    g.SetSelect(3, 2);
    EXPECT_EQ(g.GetCurRec(), 3);
    EXPECT_EQ(g.GetCurCol(), 2);
    EXPECT_EQ(g.IsSelect(1, -1), 0);
    EXPECT_EQ(g.log, Log({"ChgSelect(1,0)", "ChgSelect(3,1)"}));
    g.SetSelect(-1, -1); // everything: not in single selection
    EXPECT_EQ(g.GetSelectCnt(), 1);
}

TEST(VEditList, ShiftArrowsKeepTheRowsSelected)
{
    GridDialog d(6);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.grid->GetCurRec(), 2);
    EXPECT_EQ(d.grid->GetSelectCnt(), 3);
    Key(Qt::Key_Down);
    EXPECT_EQ(d.grid->GetSelectCnt(), 1);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(d.grid->GetSelectCnt(), 6);
    d.grid->SetSingleSelect(1);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(d.grid->GetSelectCnt(), 1);
}

// ---------------------------------------------------------------- navigation and editing

TEST(VEditList, TabAndReturnWalkTheEditableCells)
{
    GridDialog d(2, 3);
    TestGrid* g = d.grid;
    Key(Qt::Key_Tab);
    EXPECT_EQ(g->GetCurCol(), 2);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(g->GetCurCol(), 4);
    Key(Qt::Key_Tab); // the fixed column is passed over
    EXPECT_EQ(g->GetCurRec(), 1);
    EXPECT_EQ(g->GetCurCol(), 1);
    Key(Qt::Key_Tab, Qt::ShiftModifier); // back to the previous row's last editable cell
    EXPECT_EQ(g->GetCurRec(), 0);
    EXPECT_EQ(g->GetCurCol(), 4);

    // Return on the last cell of the last row appends a row while the maximum allows.
    g->SetCurPos(1, 4);
    g->log.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(g->GetCnt(), 3);
    EXPECT_EQ(g->GetCurRec(), 2);
    EXPECT_EQ(g->GetCurCol(), 1);
    EXPECT_EQ(g->log, Log({"ReturnClick(1,4)", "InitRec(2)"}));
    // At the maximum the cursor stays and the focus goes on to the next control.
    g->SetCurPos(2, 4);
    Key(Qt::Key_Return);
    EXPECT_EQ(g->GetCnt(), 3);
    EXPECT_EQ(g->GetCurRec(), 2);
    EXPECT_EQ(Focus(), d.after);

    // Tab never appends: from the last cell it hands the focus on; Shift+Tab from the first goes back.
    d.grid->setFocus();
    g->SetCurPos(2, 4);
    Key(Qt::Key_Tab);
    EXPECT_EQ(g->GetCnt(), 3);
    EXPECT_EQ(Focus(), d.after);
    d.grid->setFocus();
    g->SetCurPos(0, 1);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), d.before);
}

TEST(VEditList, TypedValuesAreCommittedByReturnTabAndClicks)
{
    GridDialog d(3);
    TestGrid* g = d.grid;
    g->SetCurPos(0, 2);
    Type("5");
    VLEdit* edit = g->GetEditBox();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "5");
    Type("0x");
    EXPECT_EQ(edit->text(), "50x");
    // A text that is no integer leaves the cell as it was and the cursor on it; the text stays in
    // the box, selected, so that what is typed next replaces it.
    Key(Qt::Key_Return);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "50x");
    EXPECT_EQ(g->Cell(0, 2), "");
    EXPECT_EQ(g->GetCurCol(), 2);
    Type("50");
    Key(Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(g->Cell(0, 2), "50");
    EXPECT_EQ(g->GetCurCol(), 3);
    EXPECT_EQ(Focus(), g);

    // An integer above the limit commits the limit.
    g->SetCurPos(1, 2);
    Type("150");
    Key(Qt::Key_Tab);
    EXPECT_EQ(g->Cell(1, 2), "100");
    EXPECT_EQ(g->GetCurCol(), 3);

    // A number is rounded to the cell's decimals.
    Type("12.3456");
    EXPECT_EQ(edit->text(), "12.3456");
    Key(Qt::Key_Return);
    EXPECT_EQ(g->Cell(1, 3), "12.346");

    // Text cells take Japanese as typed; F2 keeps the old text with the caret at its end.
    g->SetCurPos(2, 1);
    Compose("基準点");
    Key(Qt::Key_Return);
    EXPECT_EQ(g->Cell(2, 1), "基準点");
    g->SetCurPos(2, 1);
    Key(Qt::Key_F2);
    EXPECT_EQ(VFromQString(edit->text()), "基準点");
    EXPECT_EQ(edit->cursorPosition(), 3);
    Type("1");
    // Clicking another control commits without moving the cursor.
    d.after->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(g->Cell(2, 1), "基準点1");
    EXPECT_EQ(g->GetCurRec(), 2);
    EXPECT_EQ(g->GetCurCol(), 1);
    EXPECT_EQ(Focus(), d.after);
}

TEST(VEditList, KeysThatLeaveTheBoxWithoutCommitting)
{
    GridDialog d(3);
    TestGrid* g = d.grid;
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int row, column;
    } rows[] = {
        {Qt::Key_Escape, Qt::NoModifier, 1, 2},
        {Qt::Key_Up, Qt::NoModifier, 0, 2},
        {Qt::Key_Down, Qt::NoModifier, 2, 2},
        {Qt::Key_Tab, Qt::ShiftModifier, 1, 1},
    };
    for (const auto& r : rows) {
        g->Cell(1, 2) = "7";
        g->SetCurPos(1, 2);
        Type("42");
        Key(r.key, r.mods);
        EXPECT_FALSE(g->GetEditBox()->isVisible()) << r.key;
        EXPECT_EQ(g->Cell(1, 2), "7") << r.key;
        EXPECT_EQ(g->GetCurRec(), r.row) << r.key;
        EXPECT_EQ(g->GetCurCol(), r.column) << r.key;
        EXPECT_EQ(Focus(), g) << r.key;
        EXPECT_TRUE(d.window.isVisible());
    }
}

TEST(VEditList, RefusedValueKeepsTheCursor)
{
    GridDialog d(3);
    TestGrid* g = d.grid;
    g->acceptInt = 0;
    g->SetCurPos(0, 2);
    Type("9");
    Key(Qt::Key_Return);
    EXPECT_FALSE(g->GetEditBox()->isVisible());
    EXPECT_EQ(g->GetCurRec(), 0);
    EXPECT_EQ(g->GetCurCol(), 2);
    EXPECT_EQ(g->log.back(), "SetItemInt(0,2)=9");

    // A cell of edit mode 2 stops Tab but opens nothing.
    g->editModes[3] = 2;
    g->SetCurPos(0, 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(g->GetCurCol(), 3);
    Type("5");
    EXPECT_FALSE(g->GetEditBox()->isVisible());
    EXPECT_EQ(g->GetCurCol(), 3);
}

TEST(VEditList, DropDownListInACell)
{
    GridDialog d(2);
    TestGrid* g = d.grid;
    g->SetCurPos(0, 4);
    Key(Qt::Key_Space);
    VLCombo* list = g->GetComboBox(0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(VFromQString(list->currentText()), "境界");
    EXPECT_EQ(Focus(), list);
    Key(Qt::Key_Down);
    g->log.clear();
    Key(Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(g->Cell(0, 4), "1");
    EXPECT_EQ(g->log.front(), "SetItemSelIdx(0,4)=1");
    EXPECT_EQ(g->GetCurRec(), 1);
    EXPECT_EQ(g->GetCurCol(), 1);
    EXPECT_EQ(g->GetItemAllText(0, 1, *std::make_unique<CString>()), 1);

    // Escape in the plain list commits its entry and steps back.
    g->SetCurPos(1, 4);
    Key(Qt::Key_F2);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_EQ(g->Cell(1, 4), "2");
    EXPECT_EQ(g->GetCurCol(), 3);
    EXPECT_TRUE(d.window.isVisible());
}

namespace {

// Owner-drawn entries: each paint reports the cell the list was opened for.
class DrawnGrid : public TestGrid {
public:
    std::vector<std::string> drawn;
    int GetItemEditMode(int, int column) override { return column == 4 ? 4 : editModes[column]; }
    int GetItemSelModeNum(int row, int) override { return 2 + row; }
    void ItemSelUserDraw(int row, int column, int entry, CDC& dc, const CRect& rect) override
    {
        drawn.push_back(Call("Draw", row, column) + ":" + std::to_string(entry));
        dc.FillSolidRect(&rect, entry == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    }
};

} // namespace

TEST(VEditList, OwnerDrawnListPaintsForItsCell)
{
    DrawnGrid g;
    g.resize(400, 200);
    g.SetMaxCnt(3, 10);
    g.show();
    for (int row : {0, 2}) {
        g.SetCurPos(row, 4);
        ASSERT_EQ(g.ShowCombo(row, 4), 1);
        VLCombo* list = g.GetComboBox(1);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 2 + row);
        EXPECT_EQ(list->GetRow(), row);
        g.drawn.clear();
        QImage image(40, 12, QImage::Format_RGB32);
        list->PaintEntry(image, 1, false);
        EXPECT_EQ(g.drawn, Log({TestGrid::Call("Draw", row, 4) + ":1"}));
        EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 255));
        g.ShowCombo(row == 0 ? 2 : 0, 1); // not a list cell: the list closes
        EXPECT_FALSE(list->isVisible());
    }
}

// ---------------------------------------------------------------- clipboard

TEST(VEditList, CopyWritesMarkedCellsAsTabbedLines)
{
    TestGrid g;
    g.SetMaxCnt(4, 10);
    g.Cell(1, 2) = "12";
    g.Cell(1, 4) = "1";
    g.Cell(2, 3) = "3.500";
    g.ResetSelect(-1, -1);
    g.SetSelect(1, 2);
    g.SetSelect(1, 4);
    g.SetSelect(2, 3);
    g.Copy();
    EXPECT_EQ(Clip(), "12\t\t1\r\n\t3.500\r\n");

    // Selected rows without marked cells give empty lines.
    g.ResetSelect(1, 2);
    g.ResetSelect(1, 4);
    g.ResetSelect(2, 3);
    g.Copy();
    EXPECT_EQ(Clip(), "\r\n\r\n");

    // A value holding a separator or a quote goes out quoted, and comes back as one field.
    g.Cell(3, 1) = "A,\"B\"";
    g.ResetSelect(-1, -1);
    g.SetSelect(3, -1);
    g.Copy();
    EXPECT_EQ(Clip(), "4\t\"A,\"\"B\"\"\"\t\t\t\r\n");
    g.SetCurPos(0, 1);
    g.Paste();
    EXPECT_EQ(g.Cell(0, 1), "4");
    EXPECT_EQ(g.Cell(0, 2), "A,\"B\"");
}

TEST(VEditList, PasteFillsCellsFromTheCursor)
{
    struct Row {
        int rows, maximum, insert;
        const char* text;
        int atRow, atColumn;
        Log pasted;
        int after;
    } rows[] = {
        // Two lines of three fields from (5, 1): the second line appends row 6.
        {6,
         10,
         1,
         "a\tb\tc\r\nd\te\tf\r\n",
         5,
         1,
         {"Paste(5,1)=a", "Paste(5,2)=b", "Paste(5,3)=c", "Paste(6,1)=d", "Paste(6,2)=e", "Paste(6,3)=f"},
         7},
        {6, 10, 1, "x,y", 0, 2, {"Paste(0,2)=x", "Paste(0,3)=y"}, 6},
        {6, -1, 1, "1\r\n2\r\n", 5, 1, {"Paste(5,1)=1"}, 6},
        {6, 10, 1, "1\r\n\r\n\n2", 0, 1, {"Paste(0,1)=1", "Paste(1,1)=2"}, 6},
        // Fields past the last column are dropped; an empty field still reaches its cell.
        {6, 10, 1, "p\t\tq\tr\ts", 0, 2, {"Paste(0,2)=p", "Paste(0,3)=", "Paste(0,4)=q"}, 6},
        {6, 10, 1, "a\t", 0, 1, {"Paste(0,1)=a"}, 6},
        // Quoted fields keep their tabs and commas; an unmatched quote is plain text.
        {6,
         10,
         1,
         "\"1,5\t2\"\tz\r\n\"open,x",
         0,
         1,
         {"Paste(0,1)=1,5\t2", "Paste(0,2)=z", "Paste(1,1)=\"open", "Paste(1,2)=x"},
         6},
        {6, 10, 0, "1\n2\n", 5, 1, {"Paste(5,1)=1"}, 6},
        {6, 10, 1, "点\t名", 0, 1, {"Paste(0,1)=点", "Paste(0,2)=名"}, 6},
    };
    for (const Row& r : rows) {
        TestGrid g;
        g.SetMaxCnt(r.rows, r.maximum);
        g.insertAllowed = r.insert;
        g.SetCurPos(r.atRow, r.atColumn);
        g.log.clear();
        QGuiApplication::clipboard()->setText(VToQString(CString(r.text)));
        g.Paste();
        Log pasted;
        for (const std::string& s : g.log)
            if (s.rfind("Paste", 0) == 0) pasted.push_back(s);
        EXPECT_EQ(pasted, r.pasted) << r.text;
        EXPECT_EQ(g.GetCnt(), r.after) << r.text;
        EXPECT_EQ(g.log.front(), "JobStart(3)");
        EXPECT_EQ(g.log.back(), "JobEnd(3)");
        EXPECT_EQ(g.GetCurRec(), r.atRow);
        EXPECT_EQ(g.GetCurCol(), r.atColumn);
    }
}

TEST(VEditList, ClipboardKeys)
{
    GridDialog d(3);
    TestGrid* g = d.grid;
    g->Cell(0, 1) = "P1";
    g->SetCurPos(0, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip(), "P1\r\n");
    g->SetCurPos(2, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g->Cell(2, 1), "P1");
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(g->Cell(2, 1), "");
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(g->Cell(2, 1), "P1");
    Key(Qt::Key_Delete);
    EXPECT_EQ(g->Cell(2, 1), "");
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(g->GetCnt(), 2);
}

// ---------------------------------------------------------------- mouse

TEST(VEditList, ClickingTheCursorCellOpensItsEditor)
{
    GridDialog d(6);
    TestGrid* g = d.grid;
    QWidget* vp = g->viewport();
    d.after->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 1));
    EXPECT_EQ(g->GetCurRec(), 2);
    EXPECT_EQ(Focus(), g);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 1));
    ASSERT_NE(g->GetEditBox(), nullptr);
    EXPECT_TRUE(g->GetEditBox()->isVisible());
    Type("A");
    // Clicking another cell commits the edit and moves the cursor.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 4, 3));
    EXPECT_EQ(g->Cell(2, 1), "A");
    EXPECT_EQ(g->GetCurRec(), 4);
    EXPECT_EQ(g->GetCurCol(), 3);
    EXPECT_EQ(g->log.back(), "LClick(4,3)");
}

TEST(VEditList, DraggingInTheFixedColumnSelectsWholeRows)
{
    GridDialog d(8);
    TestGrid* g = d.grid;
    QWidget* vp = g->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 0));
    QTest::mouseMove(vp, CellCentre(g, 5, 0));
    for (int r = 0; r < 8; ++r) EXPECT_EQ(g->IsSelect(r, -1), r >= 2 && r <= 5) << r;
    EXPECT_EQ(g->IsSelect(3, 2), 1);
    QTest::mouseMove(vp, CellCentre(g, 3, 0));
    for (int r = 0; r < 8; ++r) EXPECT_EQ(g->IsSelect(r, -1), r >= 2 && r <= 3) << r;
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 3, 0));
    EXPECT_EQ(g->GetCurRec(), 2);

    // Shift-click marks the block of cells between the cursor and the click.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 1, 1));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, CellCentre(g, 3, 2));
    EXPECT_EQ(g->GetSelectCnt(), 3);
    EXPECT_EQ(g->IsSelect(2, 2), 1);
    EXPECT_EQ(g->IsSelect(2, 3), 0);
    EXPECT_EQ(g->GetCurRec(), 1);
}

// Ctrl-click marks a cell, which becomes the cursor, and unmarks a marked one; in the fixed
// column it takes whole rows. A right click on an unselected row selects that cell alone; on a
// selected row it keeps the selection; either way the cursor goes there.
TEST(VEditList, CtrlAndRightClicksFollowTheSelectionRules)
{
    GridDialog d(6);
    TestGrid* g = d.grid;
    QWidget* vp = g->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 1, 1));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCentre(g, 3, 2));
    EXPECT_EQ(g->IsSelect(1, 1), 1);
    EXPECT_EQ(g->IsSelect(3, 2), 1);
    EXPECT_EQ(g->GetCurRec(), 3);
    EXPECT_EQ(g->GetCurCol(), 2);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCentre(g, 1, 1));
    EXPECT_EQ(g->IsSelect(1, 1), 0);
    EXPECT_EQ(g->GetCurRec(), 3); // unmarking leaves the cursor
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCentre(g, 5, 0));
    EXPECT_EQ(g->IsSelect(5, 1), 1);
    EXPECT_EQ(g->IsSelect(5, 4), 1);
    EXPECT_EQ(g->GetSelectCnt(), 3); // rows 1 (still selected, unmarked), 3 and 5

    g->log.clear();
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, CellCentre(g, 3, 3));
    EXPECT_EQ(g->GetSelectCnt(), 3);
    EXPECT_EQ(g->GetCurRec(), 3);
    EXPECT_EQ(g->GetCurCol(), 3);
    EXPECT_EQ(g->log.back(), "RClick(3,3)");
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, CellCentre(g, 4, 1));
    EXPECT_EQ(g->GetSelectCnt(), 1);
    EXPECT_EQ(g->IsSelect(4, 1), 1);
    EXPECT_EQ(g->GetCurRec(), 4);
    EXPECT_EQ(g->log.back(), "RClick(4,1)");

    // In single selection Ctrl marks only inside the cursor row; elsewhere the click is a plain one.
    g->SetSingleSelect(1);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCentre(g, 4, 3));
    EXPECT_EQ(g->IsSelect(4, 3), 1);
    EXPECT_EQ(g->GetCurCol(), 3);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, CellCentre(g, 2, 2));
    EXPECT_EQ(g->GetCurRec(), 2);
    EXPECT_EQ(g->GetSelectCnt(), 1);
    EXPECT_EQ(g->IsSelect(4, -1), 0);
}

TEST(VEditList, ButtonCellsReportClicksWithoutMovingTheCursor)
{
    GridDialog d(3);
    TestGrid* g = d.grid;
    g->editModes[3] = -1;
    g->SetCurPos(0, 1);
    g->log.clear();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(g, 1, 3));
    QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(g, 2, 3));
    EXPECT_EQ(g->log, Log({"LDblClick(1,3)", "RClick(2,3)"}));
    EXPECT_EQ(g->GetCurRec(), 0);

    // A header click is reported with its column.
    QHeaderView* header = g->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(g->log.back(), "TClick(2)");
}

TEST(VEditList, PageKeysWithoutAScrollBar)
{
    GridDialog d(3);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(d.grid->GetCurRec(), 2);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(d.grid->GetCurRec(), 0);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(d.grid->GetCurRec(), 2);
    EXPECT_EQ(d.grid->GetCurCol(), 4);
    Key(Qt::Key_Home);
    EXPECT_EQ(d.grid->GetCurCol(), 1);
}

// ---------------------------------------------------------------- painting

TEST(VEditList, CursorCellColoursAndFrame)
{
    GridDialog d(4);
    TestGrid* g = d.grid;
    g->Cell(0, 1) = "T1";
    g->Cell(0, 3) = "12.500";
    g->Cell(1, 1) = "基準点";
    g->SetCurPos(1, 2);
    g->SetSelect(2, -1);
    QApplication::processEvents();
    QImage shot = g->viewport()->grab().toImage();
    const int h = g->verticalHeader()->defaultSectionSize();
    const int x = g->columnViewportPosition(2);
    EXPECT_EQ(shot.pixelColor(x + 2, h + 3), QColor(255, 200, 100));
    EXPECT_EQ(shot.pixelColor(x, h + h / 2), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(g->columnViewportPosition(1) + 2, h + 3), QColor(255, 200, 150));
    EXPECT_EQ(shot.pixelColor(g->columnViewportPosition(1) + 2, 2 * h + 3), QColor(255, 215, 115));
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(175, 207, 255));
    EXPECT_TRUE(d.window.grab().save(VTestShotPath("VEditList")));

    d.after->setFocus();
    QApplication::processEvents();
    shot = g->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(x, h + h / 2), QColor(128, 128, 128));
}

TEST(VEditList, DraggingBelowTheRowsScrollsAndExtendsTheBlock)
{
    GridDialog d(30, 40);
    TestGrid* g = d.grid;
    QWidget* vp = g->viewport();
    const int h = g->verticalHeader()->defaultSectionSize();
    const int page = vp->height() / h;
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 1));
    QTest::mouseMove(vp, CellCentre(g, 3, 1));
    QTest::mouseMove(vp, QPoint(CellCentre(g, 3, 1).x(), vp->height() + 10));
    EXPECT_EQ(g->verticalScrollBar()->value(), 1);
    EXPECT_EQ(g->IsSelect(page, 1), 1); // the row that came into view
    EXPECT_EQ(g->IsSelect(page + 1, 1), 0);
    // While the pointer stays below, a line comes in every pause.
    QTRY_VERIFY_WITH_TIMEOUT(g->verticalScrollBar()->value() >= 3, 3000);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(CellCentre(g, 3, 1).x(), vp->height() + 10));
    const int top = g->verticalScrollBar()->value();
    EXPECT_EQ(g->IsSelect(top + page - 1, 1), 1);
    EXPECT_EQ(g->GetCurRec(), 2);
    // Released: the pause is over, and one that fires all the same scrolls nothing.
    auto* pause = g->findChild<QTimer*>(QStringLiteral("dragScroll"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isActive());
    pause->start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!pause->isActive(), 3000);
    EXPECT_EQ(g->verticalScrollBar()->value(), top);
}

TEST(VEditList, NumericCellsTypeWithoutTheInputMethod)
{
    GridDialog d(3);
    TestGrid* g = d.grid;
    g->SetCurPos(0, 1);
    EXPECT_TRUE(g->inputMethodQuery(Qt::ImEnabled).toBool());
    g->SetCurPos(0, 2);
    EXPECT_FALSE(g->inputMethodQuery(Qt::ImEnabled).toBool());
    Type("3");
    EXPECT_FALSE(g->GetEditBox()->inputMethodQuery(Qt::ImEnabled).toBool());
    Key(Qt::Key_Escape);
    d.after->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(g->inputMethodQuery(Qt::ImEnabled).toBool());
}

// Pasted text that Shift-JIS cannot hold is refused whole, with a message, rather than pasted as "?".
TEST(VEditList, PasteOutsideShiftJisIsRefused)
{
    std::vector<CString> messages;
    auto previous = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    TestGrid g;
    g.SetMaxCnt(3, 10);
    g.SetCurPos(0, 1);
    g.log.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("caf\u00e9\tx"));
    g.Paste();
    EXPECT_EQ(g.log, Log({"JobStart(3)", "JobEnd(3)"}));
    QTRY_COMPARE(messages.size(), size_t(1));
    VSetMessageBoxHandler(previous);
}

// A text cell that holds a number takes only a whole number text, typed or pasted; what it cannot
// take is reported and leaves the cell as it was.
TEST(VEditList, NumberTextCellsTakeOnlyNumbers)
{
    struct NumberGrid : TestGrid {
        int IsItemTextNumber(int, int column) override { return column == 1; }
        void ItemTextRefused(int row, int column, const CString& text) override
        {
            Log(Call("Refused", row, column) + "=" + text.str());
        }
        void ItemTypedRefused(int row, int column, const CString& text) override
        {
            Log(Call("Typed", row, column) + "=" + text.str());
        }
    };
    struct Row {
        const char* pasted;
        const char* kept;
        bool refused;
    } rows[] = {
        {"12.5", "12.5", false}, {"-0.003", "-0.003", false}, {" 7 ", " 7 ", false}, {"", "old", false},
        {"abc", "old", true},    {"1.2.3", "old", true},      {"--1", "old", true},  {"-", "old", true},
        {"1e5", "old", true},    {"１２", "old", true},
    };
    for (const Row& r : rows) {
        NumberGrid g;
        g.SetMaxCnt(2, 2);
        g.Cell(0, 1) = "old";
        g.SetCurPos(0, 1);
        g.log.clear();
        QGuiApplication::clipboard()->setText(VToQString(CString(r.pasted)));
        g.Paste();
        EXPECT_EQ(g.Cell(0, 1), r.kept) << r.pasted;
        const bool refused =
            std::find(g.log.begin(), g.log.end(), std::string("Refused(0,1)=") + r.pasted) != g.log.end();
        EXPECT_EQ(refused, r.refused) << r.pasted;
    }
    // Typed: the text is judged whole when the cell is left, and a text that is no number leaves
    // the cell as it was, with a message.
    struct Typed {
        const char* typed;
        const char* kept;
        bool refused;
    } typedRows[] = {
        {"-1.25", "-1.25", false},           {"12a", "old", true},   {"1e20", "old", true},
        {"x-1a.2.5", "old", true},           {"1.2.3", "old", true}, {"--1", "old", true},
        {"123456789012345678", "old", true},
    };
    for (const Typed& r : typedRows) {
        QWidget window;
        auto* g = new NumberGrid;
        g->setParent(&window);
        g->SetMaxCnt(2, 2);
        g->resize(300, 120);
        g->Cell(0, 1) = "old";
        window.show();
        QApplication::setActiveWindow(&window);
        g->setFocus();
        g->SetCurPos(0, 1);
        g->log.clear();
        Type(r.typed);
        ASSERT_NE(g->GetEditBox(), nullptr);
        EXPECT_EQ(g->GetEditBox()->text(), QString::fromLatin1(r.typed)) << r.typed;
        Key(Qt::Key_Return);
        EXPECT_EQ(g->Cell(0, 1), r.kept) << r.typed;
        const bool refused =
            std::find(g->log.begin(), g->log.end(), std::string("Typed(0,1)=") + r.typed) != g->log.end();
        EXPECT_EQ(refused, r.refused) << r.typed;
        EXPECT_EQ(g->GetCurRec(), 0) << r.typed;
        // A refused text stays in its box for correction.
        EXPECT_EQ(g->GetEditBox()->isVisible(), r.refused) << r.typed;
        if (r.refused) {
            EXPECT_EQ(g->GetEditBox()->text(), QString::fromLatin1(r.typed)) << r.typed;
        }
    }
}

// A station cell takes a number or whole stations, "+" and a distance (negative ones too, as a
// chainage before the start is written), typed or pasted; anything else, an exponent, a "+" with
// no number on one side or a second "+", is refused with the station's form named, the cell as it
// was. A station of too many digits is told so.
TEST(VEditList, StationCellsTakeOnlyStations)
{
    struct StationGrid : TestGrid {
        using TestGrid::TestGrid;
        int IsItemTextStation(int, int column) override { return column == 1; }
    };
    struct Row {
        const char* typed;
        bool taken;
    } rows[] = {
        {"12", true},     {"12.5", true},   {"12+5.5", true}, {"0+-15", true},
        {"-1+5", true},   {"1.5+0", true},  {"12a", false},   {"1.2.3", false},
        {"xyz", false},   {"1e400", false}, {"12+", false},   {"+5", false},
        {"1+2+3", false}, {"12 +5", false}, {"12+5a", false}, {"1234567890123456+1", false},
    };
    for (const Row& r : rows) {
        QWidget window;
        auto* g = new StationGrid(&window);
        g->setGeometry(10, 10, 300, 80);
        g->SetMaxCnt(2, 2);
        g->Cell(0, 1) = "3+2";
        window.resize(360, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        g->setFocus();
        g->SetCurPos(0, 1);
        Type(r.typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(g->Cell(0, 1), r.taken ? r.typed : "3+2") << r.typed;
        EXPECT_EQ(g->GetRefusal(), r.taken ? CString() : VStationRefusedText(r.typed)) << r.typed;
        Key(Qt::Key_Escape);
        // Pasted, the same texts go in or are refused alike.
        g->Cell(0, 1) = "3+2";
        g->SetCurPos(0, 1);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(r.typed));
        g->Paste();
        EXPECT_EQ(g->Cell(0, 1), r.taken ? r.typed : "3+2") << "pasted " << r.typed;
        EXPECT_EQ(g->GetRefusal().IsEmpty(), r.taken) << "pasted " << r.typed;
    }
    EXPECT_EQ(VStationRefusedText("12a"), CString("「12a」は測点として正しくないため、入力できません。測点は「12」か"
                                                  "「12+5.5」の形で入力して下さい。元の値のままです。"));
    EXPECT_EQ(
        VStationRefusedText("1234567890123456+1"),
        CString("「1234567890123456+1」は桁数が多すぎるため、入力できません（整数部は15桁まで）。元の値のままです。"));
}

// The grid's own refusal: the reason whole in a note under the cell, on the window, gone once the
// text is changed; the corrected text then goes in. An emptied box over a value is refused too,
// an empty cell left empty is not.
TEST(VEditList, RefusedEntriesAreExplainedUnderTheCell)
{
    struct NumberGrid : TestGrid {
        using TestGrid::TestGrid;
        int IsItemTextNumber(int, int column) override { return column == 1; }
    };
    QWidget window;
    auto* g = new NumberGrid(&window);
    g->setGeometry(10, 10, 200, 80);
    g->SetMaxCnt(2, 2);
    g->Cell(0, 1) = "old";
    window.resize(360, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    g->setFocus();
    g->SetCurPos(0, 1);
    Type("12a");
    Key(Qt::Key_Return);
    EXPECT_EQ(g->Cell(0, 1), "old");
    EXPECT_EQ(g->GetRefusal(), VNumberRefusedText("12a"));
    QWidget* note = g->RefusalNote();
    ASSERT_NE(note, nullptr);
    // On the window, below the cell, wider than the short grid lets it be, and not cut.
    EXPECT_EQ(note->parentWidget(), &window);
    EXPECT_TRUE(window.rect().contains(note->geometry()));
    EXPECT_GE(note->y(), g->viewport()->mapTo(&window, QPoint(0, g->verticalHeader()->defaultSectionSize())).y());
    EXPECT_GE(note->height(), static_cast<QLabel*>(note)->heightForWidth(note->width()));
    EXPECT_TRUE(window.grab().save(VTestShotPath("VEditList_refusal")));
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(g->GetRefusal(), CString());
    Key(Qt::Key_Return);
    EXPECT_EQ(g->Cell(0, 1), "12");
    EXPECT_EQ(g->GetCurCol(), 2);

    g->SetCurPos(0, 1);
    Key(Qt::Key_F2);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(g->Cell(0, 1), "12");
    EXPECT_NE(g->GetRefusal().Find("Delete"), -1);
    EXPECT_TRUE(g->GetEditBox()->isVisible());
    Key(Qt::Key_Escape);
    g->SetCurPos(1, 1);
    Key(Qt::Key_F2);
    Key(Qt::Key_Return);
    EXPECT_TRUE(g->Cell(1, 1).empty());
    EXPECT_FALSE(g->GetEditBox()->isVisible());
}

// The note goes with its refusal, whichever way the refusal ends: the box closed or left, the
// cursor on another cell, the focus on another control, in a dialog or on another tab, the form
// scrolled under it; the cell keeps its value throughout.
TEST(VEditList, TheRefusalNoteGoesWithTheRefusal)
{
    struct NumberGrid : TestGrid {
        using TestGrid::TestGrid;
        int IsItemTextNumber(int, int column) override { return column == 1; }
    };
    // A window as a calculation's pane: a scrolled form of tabs, the grid on the first, and a
    // control after the form.
    struct Pane {
        QWidget window;
        QScrollArea* area = new QScrollArea(&window);
        QTabWidget* tabs = new QTabWidget;
        NumberGrid* grid = new NumberGrid;
        QLineEdit* after = new QLineEdit(&window);
        Pane()
        {
            auto* form = new QWidget;
            auto* column = new QVBoxLayout(form);
            tabs->addTab(grid, "表1");
            tabs->addTab(new QLabel("表2"), "表2");
            tabs->setFixedHeight(160);
            column->addWidget(tabs);
            column->addSpacing(400);
            area->setWidget(form);
            area->setWidgetResizable(true);
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(area);
            layout->addWidget(after);
            window.resize(420, 300);
            grid->SetMaxCnt(3, 3);
            grid->Cell(1, 1) = "old";
            window.show();
            QApplication::setActiveWindow(&window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        // "12a" typed into the cell and refused, its note shown.
        void Refuse()
        {
            grid->setFocus();
            grid->SetCurPos(1, 1);
            Type("12a");
            Key(Qt::Key_Return);
            EXPECT_EQ(grid->GetRefusal(), VNumberRefusedText("12a"));
            ASSERT_NE(grid->RefusalNote(), nullptr);
            EXPECT_TRUE(grid->RefusalNote()->isVisible());
        }
    };
    struct Way {
        const char* name;
        std::function<void(Pane&)> end;
    } ways[] = {
        {"Escape", [](Pane&) { Key(Qt::Key_Escape); }},
        {"Up", [](Pane&) { Key(Qt::Key_Up); }},
        {"a click on another cell",
         [](Pane& p) { QTest::mouseClick(p.grid->viewport(), Qt::LeftButton, {}, CellCentre(p.grid, 2, 1)); }},
        {"the cursor moved", [](Pane& p) { p.grid->SetCurPos(0, 1); }},
        {"a click on the next control", [](Pane& p) { QTest::mouseClick(p.after, Qt::LeftButton); }},
        {"another tab", [](Pane& p) { p.tabs->setCurrentIndex(1); }},
        {"the form scrolled", [](Pane& p) { p.area->verticalScrollBar()->setValue(60); }},
        {"a dialog",
         [](Pane& p) {
             auto* ask = new QDialog(&p.window);
             ask->setAttribute(Qt::WA_DeleteOnClose);
             ask->setModal(true);
             ask->show();
             QApplication::setActiveWindow(ask);
             EXPECT_TRUE(QTest::qWaitForWindowActive(ask));
         }},
    };
    for (const Way& w : ways) {
        Pane p;
        p.Refuse();
        if (::testing::Test::HasFatalFailure()) return;
        w.end(p);
        QApplication::processEvents();
        EXPECT_EQ(p.grid->GetRefusal(), CString()) << w.name;
        EXPECT_FALSE(p.grid->RefusalNote()->isVisible()) << w.name;
        EXPECT_EQ(p.grid->Cell(1, 1), "old") << w.name;
    }
    // Gone past the grid, the refused text is dropped with its box: nothing of it is left to be
    // taken later, by Return back in the grid or by a program that takes the open boxes.
    for (const Way& w : ways) {
        const std::string name = w.name;
        if (name != "a click on the next control" && name != "another tab") continue;
        Pane p;
        p.Refuse();
        if (::testing::Test::HasFatalFailure()) return;
        w.end(p);
        QApplication::processEvents();
        EXPECT_TRUE(p.grid->GetEditBox()->isHidden()) << w.name;
        EXPECT_EQ(p.grid->TakeEditor(), 0) << w.name;
        p.tabs->setCurrentIndex(0);
        p.grid->setFocus();
        QApplication::processEvents();
        Key(Qt::Key_Return);
        EXPECT_EQ(p.grid->Cell(1, 1), "old") << w.name;
        EXPECT_FALSE(p.grid->GetEditBox()->isVisible() && p.grid->GetEditBox()->text() == "12a") << w.name;
    }
    // A window in front drops it too: back in its window, the box does not show the refused text
    // as if it were the cell's, the cell's own value being what a computation takes.
    {
        Pane p;
        p.Refuse();
        if (::testing::Test::HasFatalFailure()) return;
        auto* ask = new QDialog(&p.window);
        ask->setModal(true);
        ask->show();
        QApplication::setActiveWindow(ask);
        EXPECT_TRUE(QTest::qWaitForWindowActive(ask));
        delete ask;
        QApplication::setActiveWindow(&p.window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&p.window));
        EXPECT_TRUE(p.grid->GetEditBox()->isHidden());
        EXPECT_EQ(p.grid->TakeEditor(), 0);
        EXPECT_EQ(p.grid->Cell(1, 1), "old");
    }
    // A pasted text refused has no box: Escape on the grid ends it.
    Pane p;
    p.grid->setFocus();
    p.grid->SetCurPos(1, 1);
    QGuiApplication::clipboard()->setText("12a");
    p.grid->Paste();
    EXPECT_NE(p.grid->GetRefusal(), CString());
    Key(Qt::Key_Escape);
    EXPECT_EQ(p.grid->GetRefusal(), CString());
    // While the refusal lasts the note stays: a correction typed into the box is what ends it.
    p.Refuse();
    Key(Qt::Key_Left);
    EXPECT_NE(p.grid->GetRefusal(), CString());
}

// The cursor brings its cell into sight both ways, in the grid and in a scroll area the grid
// lies in.
TEST(VEditList, TheCursorCellIsScrolledIntoView)
{
    QScrollArea area;
    auto* host = new QWidget;
    auto* g = new TestGrid(host);
    for (int c = 0; c < 6; ++c) g->AddItem("列", 120, LVCFMT_RIGHT);
    g->setGeometry(0, 0, 300, 400);
    g->SetMaxCnt(40, 40);
    host->resize(300, 400);
    area.setWidget(host);
    area.resize(200, 150);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const auto inSight = [&](int row, int column) {
        CRect r;
        if (!g->GetRect(row, column, r)) return false;
        const QRect cell(r.left, r.top, r.Width(), r.Height());
        const QRect gridView(g->viewport()->mapToGlobal(QPoint(0, 0)), g->viewport()->size());
        const QRect areaView(area.viewport()->mapToGlobal(QPoint(0, 0)), area.viewport()->size());
        return gridView.contains(cell) && areaView.contains(cell);
    };
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 10}, {30, 10}, {30, 1}, {0, 7}, {5, 3}}) {
        g->SetCurPos(row, column);
        EXPECT_TRUE(inSight(row, column)) << row << "," << column;
    }
}
