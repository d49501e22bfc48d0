// The shared base of the calculation grids: column table and remembered widths and locks, colours,
// caption locking, upper-digit completion, the right-click menu, and new point numbers.

#include "VSurvCompTestUtil.h"

#include "CMenu.h"
#include "CmdCalcBaseList.h"
#include "VCadDlgColor.h"
#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "VWidgetColor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Column 0 is a number column, 1 a name, 2 an X coordinate with completion, 3 a result column
// whose first row is a caption-style cell.
class Grid : public CmdCalcBaseList {
public:
    // Four rows of four columns, the same size that Panel gives the grid.
    std::vector<std::vector<CString>> cells = std::vector<std::vector<CString>>(4, std::vector<CString>(4));
    // Menu items of the grid itself, by id and text; they come ahead of the shared ones.
    std::vector<std::pair<int, const char*>> own;
    std::set<int> allowed; // empty: every item
    // Ids that reached the command hook, and below them the rows at which an insert was asked for.
    // Both let a test tell which way a menu choice went.
    std::vector<int> commands;
    std::vector<int> inserted;

    // Mode 0 is a caption-style cell, which takes no input.
    int GetItemDrawMode(int row, int column) override
    {
        if (column == 0) return 0;
        return column == 3 && row == 0 ? 0 : 1;
    }
    void GetItemText(int row, int column, CString& text) override
    {
        text = row >= 0 && row < 4 && column >= 0 && column < 4 ? cells[row][column] : CString();
    }
    int SetItemText(int row, int column, const CString& text) override
    {
        // The base class has to run first: it completes the digits in text itself, through the
        // reference. Stored before that call, the cell would keep the bare typed value.
        CmdCalcBaseList::SetItemText(row, column, text);
        cells[row][column] = text;
        return 1;
    }
    int RClickIsPupupMenu(int, int, int id) override { return allowed.empty() || allowed.count(id) ? 1 : 0; }
    void RClickPupupMenu(int, int, CMenu* menu) override
    {
        for (const auto& item : own) menu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(item.first), item.second);
    }
    void RClickPupupMenuCommand(int, int, int id) override { commands.push_back(id); }
    int InsRec(int row, int count) override
    {
        inserted.push_back(row);
        return CmdCalcBaseList::InsRec(row, count);
    }
};

// xFlags and xKind touch only column 2, the coordinate column. The widths are 60 to 63, so a
// column whose width was restored or mixed up can be told apart.
std::vector<CCBaseListColPrm> Columns(BYTE xFlags = CCBLIST_COL_KETAKOTEI, char xKind = 0)
{
    std::vector<CCBaseListColPrm> cols(4);
    const char* const titles[4] = {"№", "点名", "X座標", "結果"};
    for (int i = 0; i < 4; ++i) {
        cols[i].title = titles[i];
        cols[i].width = 60 + i;
    }
    cols[2].flags = xFlags;
    cols[2].kind = xKind;
    return cols;
}

// A shown and active grid with its document. man is declared before grid and so outlives it, as
// the grid is given its address. Widths and locks are remembered under key; a test uses a key of
// its own unless it wants to meet earlier settings.
struct Panel {
    VDocMgr man;
    Grid grid;
    explicit Panel(const char* key, std::vector<CCBaseListColPrm> cols = Columns(), VCadZahyo* points = nullptr)
    {
        grid.Init(&man, points, key, std::move(cols));
        grid.SetMaxCnt(4, 4);
        grid.resize(400, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        // Keys sent to the focused widget need an active window, so this waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    }
};

// In viewport coordinates. The scroll bar counts rows, not pixels: with rows 20 high and one row
// scrolled off, row 2 is centred at y = 1 * 20 + 10 = 30.
QPoint CellCentre(Grid& g, int row, int column)
{
    const int x = g.columnViewportPosition(column) + g.columnWidth(column) / 2;
    const int h = g.verticalHeader()->defaultSectionSize();
    return QPoint(x, (row - g.verticalScrollBar()->value()) * h + h / 2);
}

void ClickCaption(Grid& g, int column)
{
    QHeaderView* header = g.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// Right-clicks the cell and reads the menu that opens ("-" for a separator), then picks the item
// whose text is pick (none: dismisses the menu).
std::vector<std::string> RightClickMenu(Grid& g, int row, int column, const char* pick = nullptr)
{
    std::vector<std::string> items;
    bool opened = false;
    // Queued before the click because an open menu holds up the click until it is closed; the
    // timer then runs inside the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            const std::string text = a->isSeparator() ? "-" : VFromQString(a->text()).GetString();
            items.push_back(text);
            if (pick && text == pick) chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // Without a choice the menu must still be closed, or the click would not return.
            menu->close();
        }
    });
    QTest::mouseClick(g.viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(g, row, column));
    if (!opened) items.push_back("(no menu)");
    return items;
}

} // namespace

TEST(CmdCalcBaseListTest, Palettes)
{
    // Numbers 1 to 5 have their own colour; 0 and 6 lie outside and fall back to white.
    const std::pair<UINT, COLORREF> brush[] = {{1, 0xD2E6E6}, {2, 0xFFE6C8}, {3, 0x969696}, {4, 0xC0C0C0},
                                               {5, 0xC080FF}, {0, 0xFFFFFF}, {6, 0xFFFFFF}};
    for (const auto& c : brush) EXPECT_EQ(GetCCBListBrushCol(c.first), c.second) << c.first;
    EXPECT_EQ(GetCCBListFontCol(0), 0x0000FFu);
    EXPECT_EQ(GetCCBListFontCol(1), 0xFFFFFFu);
    EXPECT_EQ(GetCCBListFontCol(7), 0xFFFFFFu);
}

// Typed numbers take the sign and the upper integer digits of the row above, only where the
// setting and the column ask for it and never in the first row.
TEST(CmdCalcBaseListTest, UpperDigitCompletion)
{
    Panel p("CCBListKeta");
    // Bit 0x01 of the calculation settings turns the completion on; the column has to ask for it
    // as well.
    p.man.GetCalcJkn()->flags = 0x01;
    p.grid.cells[0][2] = "-123.45";
    // The same value above column 1, so that what differs there is the column's flag and not a
    // missing pattern.
    p.grid.cells[0][1] = "-123.45";
    // Above stands -123.45. One typed integer digit replaces the last of 123, so 6.1 gives -126.1.
    // A typed sign wins, and +7 gives 127. Empty input takes -123 whole, and 987.4 has all its
    // digits and gains only the sign. In 1a2 the letter drops out, leaving 12 and so -112.
    const std::pair<const char*, const char*> cases[] = {
        {"6.1", "-126.1"}, {"+7", "127"}, {"", "-123"}, {"987.4", "-987.4"}, {"1a2", "-112"}};
    for (const auto& c : cases) {
        CString typed = c.first;
        EXPECT_EQ(p.grid.SetItemText(1, 2, typed), 1);
        EXPECT_STREQ(p.grid.cells[1][2], c.second) << c.first;
    }

    CString typed = "6.1";
    p.grid.SetItemText(0, 2, typed);
    EXPECT_STREQ(p.grid.cells[0][2], "6.1") << "first row";
    typed = "6.1";
    p.grid.SetItemText(1, 1, typed);
    EXPECT_STREQ(p.grid.cells[1][1], "6.1") << "column without completion";
    p.man.GetCalcJkn()->flags = 0;
    typed = "6.1";
    p.grid.SetItemText(1, 2, typed);
    EXPECT_STREQ(p.grid.cells[1][2], "6.1") << "setting off";

    // Through the in-cell editor, as the user types it.
    p.man.GetCalcJkn()->flags = 0x01;
    // The first row was overwritten with 6.1 above, so the pattern has to be put back.
    p.grid.cells[0][2] = "-123.45";
    p.grid.setFocus();
    p.grid.SetCurPos(1, 2);
    // Each key goes to whatever has the focus, as typing does: the first opens the cell's editor.
    for (const char c : std::string("6.1")) QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_STREQ(p.grid.cells[1][2], "-126.1");

    // Pasted values are completed as typed ones.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    p.grid.SetCurPos(1, 2);
    p.grid.Paste();
    EXPECT_STREQ(p.grid.cells[1][2], "-127");
}

// A caption click locks an input column (grey, skipped by the cursor) and a second unlocks it; the
// lock and the widths outlive the grid under the same key, the completion bit stays the command's.
TEST(CmdCalcBaseListTest, CaptionClickLocksAndTheLockIsRemembered)
{
    const COLORREF header = VWidgetChgColorDarke(10, VCadGetDlgBkColor());
    // Receives each background colour; it is meaningful only where the call returned 1.
    COLORREF c = 0;
    {
        Panel p("CCBListLock");
        EXPECT_EQ(p.grid.GetItemEditMode(1, 2), 1);
        EXPECT_EQ(p.grid.GetItemBackColor(1, 2, &c), 0);
        EXPECT_EQ(p.grid.GetItemEditMode(1, 0), 0);
        ASSERT_EQ(p.grid.GetItemBackColor(1, 0, &c), 1);
        EXPECT_EQ(c, header);
        ASSERT_EQ(p.grid.GetBackColor(0, &c), 1);
        EXPECT_EQ(c, VWidgetChgColorLighte(40, VCadGetDlgBkColor()));

        ClickCaption(p.grid, 2);
        EXPECT_EQ(p.grid.GetItemEditMode(1, 2), 0);
        ASSERT_EQ(p.grid.GetItemBackColor(1, 2, &c), 1);
        // The locked grey is the colour that the brush palette gives for 3.
        EXPECT_EQ(c, 0x969696u);
        EXPECT_TRUE(p.grid.grab().save(VTestShotPath("CmdCalcBaseList")));
        ClickCaption(p.grid, 2);
        EXPECT_EQ(p.grid.GetItemEditMode(1, 2), 1);
        // Column 1 stays locked while column 2 was unlocked again, so the next grid has to tell
        // the two apart.
        ClickCaption(p.grid, 1);
        p.grid.setColumnWidth(3, 91);
        // Called while the grid still exists, after the lock and the width have changed, so that
        // the grid built next under the same key finds them.
        p.grid.EndBaseList();
    }
    // This time the command asks for no completion. Column 2 must come up without it although the
    // grid before had it on.
    Panel again("CCBListLock", Columns(0));
    EXPECT_EQ(again.grid.GetColPrm(1)->flags, CCBLIST_COL_LOCK);
    EXPECT_EQ(again.grid.GetColPrm(2)->flags, 0) << "bit 1 never comes from the settings";
    EXPECT_EQ(again.grid.GetColPrm(3)->width, 91);
    EXPECT_EQ(again.grid.columnWidth(3), 91);
    EXPECT_EQ(again.grid.GetColPrm(0)->width, 60);
}

TEST(CmdCalcBaseListTest, CaptionClickOnAColumnWithoutInputCellsClearsTheSelection)
{
    Panel p("CCBListSel");
    p.grid.SetSelect(1, -1);
    p.grid.SetSelect(2, -1);
    ASSERT_EQ(p.grid.GetSelectCnt(), 2);
    ClickCaption(p.grid, 3);
    EXPECT_EQ(p.grid.GetSelectCnt(), 0);
    // The click must not lock the column either: its flags stay 0.
    EXPECT_EQ(p.grid.GetColPrm(3)->flags, 0);
}

TEST(CmdCalcBaseListTest, RightClickMenuGroups)
{
    using Items = std::vector<std::string>;
    {
        Panel p("CCBListMenu1");
        // With one item allowed no separator may be left over.
        p.grid.allowed = {CCBLIST_ID_COPY};
        EXPECT_EQ(RightClickMenu(p.grid, 1, 1), Items({"コピー"})) << "a result grid";
    }
    {
        Panel p("CCBListMenu2");
        p.grid.own = {{200, "前の点"}, {201, "次の点"}};
        EXPECT_EQ(RightClickMenu(p.grid, 1, 1),
                  Items({"前の点", "次の点", "切り取り", "コピー", "貼り付け", "-", "行挿入", "行削除"}));
        EXPECT_EQ(RightClickMenu(p.grid, 2, 1, "次の点"),
                  Items({"前の点", "次の点", "切り取り", "コピー", "貼り付け", "-", "行挿入", "行削除"}));
        // Only the grid's own item reaches the command hook; the row insert below goes to InsRec
        // with the clicked row instead.
        EXPECT_EQ(p.grid.commands, std::vector<int>({201}));
        RightClickMenu(p.grid, 2, 1, "行挿入");
        EXPECT_EQ(p.grid.inserted, std::vector<int>({2}));
    }
    {
        // The kind 'n' is what brings the coordinate list item into the menu of column 2; the
        // default kind 0 shows none.
        Panel p("CCBListMenu3", Columns(CCBLIST_COL_KETAKOTEI, 'n'));
        p.grid.own = {{200, "前の点"}};
        p.grid.allowed = {200, CCBLIST_ID_ZAHYOLIST, CCBLIST_ID_INSERT};
        EXPECT_EQ(RightClickMenu(p.grid, 1, 2, "座標リスト選択"), Items({"前の点", "-", "座標リスト選択", "行挿入"}))
            << "no clipboard item, so no separator before the row items";
        EXPECT_EQ(p.grid.commands, std::vector<int>({CCBLIST_ID_ZAHYOLIST}));
        p.grid.own.clear();
        // No item has this id, so all are refused and no menu opens at all.
        p.grid.allowed = {999};
        EXPECT_EQ(RightClickMenu(p.grid, 1, 1), Items({"(no menu)"})) << "every item refused";
    }
}

TEST(CmdCalcBaseListTest, NewPointNumbersAndTakenNames)
{
    CalcPage page;
    page.Add(1, "A", 0, 0);
    page.Add(2, "B", 1, 1);
    VCadZahyo table;
    table.Init(page.cdb.get());
    Panel p("CCBListPt", Columns(), &table);

    p.grid.CreatePtNo(3);
    const int i = table.PtNoToIdx(3);
    // Stops the test here if the record is missing, since the lines below dereference it.
    ASSERT_NE(table.GetRec(i), nullptr);
    EXPECT_EQ(table.GetPtNo(i), 3u);
    EXPECT_EQ(table.GetName(i), CString());
    EXPECT_EQ(table.GetPt(i), nullptr);
    EXPECT_EQ(table.GetRec(i)->TypeNo(), VCALC_TYPE_ZAHYO);
    EXPECT_EQ(table.GetRec(i)->GetFlag() & VCALC_REC_FLAG, VCALC_REC_FLAG);
    EXPECT_EQ(table.GetRec(i)->MatNo(), page.matNo);
    // Comparing the address later shows that the record itself was kept, not replaced by an equal
    // one.
    const VGdbRec* made = table.GetRec(i);
    p.grid.CreatePtNo(3);
    p.grid.CreatePtNo(1);
    EXPECT_EQ(table.GetRec(i), made) << "an existing number is left alone";
    EXPECT_EQ(table.GetZhyoCnt(), 3);
    // A second table built from the same data finds the new point only if it was stored there and
    // not just in the first table.
    VCadZahyo rebuilt;
    rebuilt.Init(page.cdb.get());
    EXPECT_EQ(rebuilt.GetZhyoCnt(), 3) << "stored in the point block";

    std::vector<VMessageBoxRequest> boxes;
    int answer = IDYES;
    VMessageBoxHandler old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r);
        return answer;
    });
    EXPECT_EQ(p.grid.IsCreatePtNo("A", 1, 0), 1) << "the same point";
    EXPECT_EQ(p.grid.IsCreatePtNo("C", 4, 0), 1) << "a free name";
    // The last argument decides what a taken name does: 0 refuses it with an error, 1 asks the
    // user, and 2 accepts it without a word.
    EXPECT_EQ(p.grid.IsCreatePtNo("A", 4, 2), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(p.grid.IsCreatePtNo("A", 4, 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text, "点名( A )はすでに存在しています。登録できません。");
    EXPECT_STREQ(boxes[0].caption, "新点登録");
    EXPECT_EQ(boxes[0].type, UINT(MB_OK | MB_ICONERROR));
    EXPECT_EQ(p.grid.IsCreatePtNo("B", 4, 1), 1);
    answer = IDNO;
    EXPECT_EQ(p.grid.IsCreatePtNo("B", 4, 1), 0);
    // One refusal and two questions; the calls with a free name, the same point or mode 2 added
    // none.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_STREQ(boxes[2].text, "点名( B )はすでに存在しています。よろしいですか。");
    EXPECT_STREQ(boxes[2].caption, "同一点名確認");
    // The second button is the default, so pressing Enter alone does not accept a duplicate name.
    EXPECT_EQ(boxes[2].type, UINT(MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2));
    // The handler refers to local variables of this test and must be gone before they are.
    VSetMessageBoxHandler(old);

    Panel bare("CCBListPt");
    // With no point table the call has nowhere to store a point and must simply return.
    bare.grid.CreatePtNo(9);
    EXPECT_EQ(bare.grid.IsCreatePtNo("A", 4, 0), 1) << "no table";
}
