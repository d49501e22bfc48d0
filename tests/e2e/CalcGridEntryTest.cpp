// Every typed cell of every calculation grid, typed into as a surveyor types, in the real program
// with every calculation plug-in, each command started from its menu item at 1366×768, on every
// kind of row the grid holds, makes at its end or opens by a drop-down's entry: in a number cell
// what no number is (letters, an exponent, several points) and an emptied box over a value are
// refused with the reason under the cell and nothing stored, and a number is stored as typed; a
// station cell refuses so what is neither a number nor two joined by "+", and a station further
// from the start than a coordinate reaches, and keeps a station as typed; a text cell keeps a text as typed, never a number read from it; and Enter walks the
// cursor through every column with its cell in sight. The grids and their columns are those the running commands
// show, so a new grid or column is covered as it comes.

#include "CalcProgramTest.h"
#include "CmdCalcBaseList.h"
#include "MainFrm.h"
#include "VCadPaneScroll.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCalcGrid.h"
#include "VInputRule.h"
#include "VLEdit.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

const QSize kScreen(1366, 768);

// The texts no number cell takes, and the reason it gives for each.
const char* const kNoNumbers[] = {"12a", "xyz", "1e20", "1e400", "1.2.3"};
// The texts no station cell takes: no number, a "+" without a number after it, two of them.
const char* const kNoStations[] = {"12a", "xyz", "1e400", "1.2.3", "12+", "1+2+3"};
const char* const kEmptied = "数値が入力されていません。元の値のままです。値を消すときは Delete キーを押してください。";
const char* const kStationEmptied =
    "測点が入力されていません。元の値のままです。測点を消すときは Delete キーを押してください。";
// Stations further than a coordinate reaches whatever the interval typed before (the limit itself
// is CalcStationCells').
const char* const kPastStations[] = {"0+999999999999999", "999999999999999+0"};

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Whether area shows the cell: whole, or from its left edge as far as a narrower area reaches.
bool Shows(const QRect& area, const QRect& cell)
{
    return area.contains(QRect(cell.topLeft(), cell.size().boundedTo(area.size())));
}

// One grid of a running command, in the pane that holds it.
struct PaneGrid {
    QDockWidget* pane;
    VCalcGrid* grid;
};

class CalcGridEntry : public CalcProgramTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        CalcProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(frame->size(), kScreen);
    }

    // The plug-in's commands.
    std::vector<int> Commands() const
    {
        std::vector<int> out;
        for (const CalcCommand& c : ListedCalcCommands())
            if (c.plugin == QString::fromStdString(GetParam())) out.push_back(c.id);
        return out;
    }
    // The shown grids of the running command's panes.
    // The cells typed into: numbers, stations, and the titles of the text cells.
    struct Typed {
        int numbers = 0, stations = 0;
        std::set<std::string> texts;
    };
    std::vector<PaneGrid> Grids() const
    {
        std::vector<PaneGrid> out;
        for (int p : {340, 341, 342, 343}) {
            QDockWidget* pane = frame->GetPane(p);
            QWidget* w = pane && !pane->isHidden() ? CMainFrame::PaneWindow(pane) : nullptr;
            if (!w) continue;
            for (VCalcGrid* g : w->findChildren<VCalcGrid*>())
                if (g->isVisibleTo(w) && g->GetColNum() > 0 && g->GetCnt() > 0) out.push_back({pane, g});
        }
        return out;
    }
    // The grid ready for keys: the main window active, the grid focused as the keyboard reaches
    // it (its pane comes to the front if a tab hid it) and its cursor on the cell.
    void Aim(const PaneGrid& at, int row, int column)
    {
        QApplication::setActiveWindow(frame);
        at.grid->setFocus(Qt::TabFocusReason);
        at.grid->SetCurPos(row, column);
        QApplication::processEvents();
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Focus(), key, mods); }
    // Typed into the cell under the cursor and entered, as a user types: a first character opens
    // the cell's box, an empty text is the box opened and emptied.
    static void Enter(const char* typed)
    {
        if (*typed) {
            for (const char* c = typed; *c; ++c) QTest::keyClick(Focus(), *c);
        } else {
            Key(Qt::Key_F2);
            Key(Qt::Key_A, Qt::ControlModifier);
            Key(Qt::Key_Backspace);
        }
        Key(Qt::Key_Return);
    }
    // The cell's place on the screen; empty when its row is out of the grid's page.
    static QRect CellOnScreen(VCalcGrid* g, int row, int column)
    {
        CRect r;
        if (!g->GetRect(row, column, r)) return QRect();
        return QRect(r.left, r.top, r.Width(), r.Height());
    }
    // The cell in sight: inside the grid's view, the pane's scroll view and the main window.
    void ExpectInSight(const PaneGrid& at, int row, int column, const std::string& what)
    {
        const QRect cell = CellOnScreen(at.grid, row, column);
        ASSERT_FALSE(cell.isEmpty()) << what << " row out of the grid's page";
        EXPECT_TRUE(Shows(OnScreen(at.grid->viewport()), cell))
            << what << " cell " << Text(cell) << " outside the grid's view " << Text(OnScreen(at.grid->viewport()));
        if (auto* scroll = qobject_cast<VCadPaneScroll*>(at.pane->widget())) {
            EXPECT_TRUE(Shows(OnScreen(scroll->viewport()), cell))
                << what << " cell " << Text(cell) << " outside the pane's view " << Text(OnScreen(scroll->viewport()));
        }
        EXPECT_TRUE(Shows(OnScreen(frame), cell))
            << what << " cell " << Text(cell) << " outside the main window " << Text(OnScreen(frame));
    }

    // One number (or station) cell: the texts that are no number (station) refused with their
    // reason and nothing stored, an empty text refused only over a value, a number (station) stored
    // as typed.
    void CheckNumberCell(const PaneGrid& at, int row, int column, const std::string& what, bool station = false)
    {
        VCalcGrid* g = at.grid;
        const auto cell = [&] {
            CString t;
            g->GetItemText(row, column, t);
            return t;
        };
        const auto refused = [&](const char* typed, const CString& reason, const CString& kept) {
            const std::string about = what + " \"" + typed + "\"";
            Aim(at, row, column);
            g->ResetTyped();
            const size_t boxes0 = boxes.size();
            Enter(typed);
            EXPECT_EQ(cell(), kept) << about;
            EXPECT_FALSE(g->IsTyped()) << about;
            EXPECT_EQ(boxes.size(), boxes0) << about << " asked in a window of its own";
            // The text stays in the cell's box, the reason whole in the note under the cell, on
            // the main window.
            VLEdit* box = g->GetEditBox();
            ASSERT_NE(box, nullptr) << about;
            EXPECT_TRUE(box->isVisible()) << about;
            EXPECT_EQ(box->GetCurText(), CString(typed)) << about;
            EXPECT_EQ(g->GetRefusal(), reason) << about;
            EXPECT_EQ(VFromQString(frame->statusBar()->currentMessage()), reason) << about;
            QWidget* note = g->RefusalNote();
            ASSERT_NE(note, nullptr) << about;
            EXPECT_TRUE(note->isVisible()) << about;
            EXPECT_TRUE(OnScreen(frame).contains(OnScreen(note))) << about << " note " << Text(OnScreen(note));
            const QRect at = CellOnScreen(g, row, column);
            EXPECT_TRUE(OnScreen(note).top() > at.bottom() || OnScreen(note).bottom() < at.top())
                << about << " note " << Text(OnScreen(note)) << " over the cell " << Text(at);
            Key(Qt::Key_Escape);
            EXPECT_EQ(cell(), kept) << about;
        };
        const CString before = cell();
        if (station) {
            for (const char* typed : kNoStations) refused(typed, VStationRefusedText(typed), before);
            for (const char* typed : kPastStations) {
                CString reason;
                reason.Format("「%s」は測点として大きすぎます（起点から±10,000km まで）。元の値のままです。", typed);
                refused(typed, reason, before);
            }
        } else {
            for (const char* typed : kNoNumbers) refused(typed, VNumberRefusedText(typed), before);
        }
        if (CString(before).Trim().IsEmpty()) {
            // Nothing typed into an empty cell stores nothing and says nothing.
            Aim(at, row, column);
            g->ResetTyped();
            Enter("");
            EXPECT_EQ(cell(), before) << what << " \"\"";
            EXPECT_FALSE(g->IsTyped()) << what << " \"\"";
            EXPECT_EQ(g->GetRefusal(), CString()) << what << " \"\"";
        } else {
            refused("", station ? kStationEmptied : kEmptied, before);
        }
        if (station) {
            // A station goes in, whole stations and a distance or a number alone, shown as typed.
            for (const char* typed : {"12+5.5", "7"}) {
                Aim(at, row, column);
                g->ResetTyped();
                Enter(typed);
                EXPECT_EQ(g->GetRefusal(), CString()) << what << " " << typed;
                EXPECT_TRUE(g->IsTyped()) << what << " " << typed;
                EXPECT_EQ(cell(), CString(typed)) << what << " " << typed;
            }
            refused("", kStationEmptied, cell());
            return;
        }
        // A number goes in, and the cell shows the number typed.
        const CCBaseListColPrm* prm = g->GetColPrm(column);
        const bool whole = prm && (prm->flags & CCBLIST_COL_INTEGER);
        const char* number = whole ? "12" : "12.5";
        Aim(at, row, column);
        g->ResetTyped();
        Enter(number);
        EXPECT_EQ(g->GetRefusal(), CString()) << what << " " << number;
        // Nor does the status bar still speak of the refusal before.
        EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty())
            << what << " " << number << ": " << frame->statusBar()->currentMessage().toStdString();
        EXPECT_TRUE(g->IsTyped()) << what << " " << number;
        const CString shown = cell();
        EXPECT_EQ(std::atof(shown.GetString()), std::atof(number)) << what << " " << number << " shown as " << shown;
        // Emptied over the value now held, the box is refused and the value stays.
        if (!CString(shown).Trim().IsEmpty()) refused("", kEmptied, shown);
    }

    // A text cell takes a text as typed, or refuses it and keeps its own: it never reads "12a" as
    // a number of its own making.
    void CheckTextCell(const PaneGrid& at, int row, int column, const std::string& what)
    {
        VCalcGrid* g = at.grid;
        CString before;
        g->GetItemText(row, column, before);
        Aim(at, row, column);
        const size_t boxes0 = boxes.size();
        Enter("12a");
        CString after;
        g->GetItemText(row, column, after);
        const bool refused = !g->GetRefusal().IsEmpty() || boxes.size() > boxes0;
        EXPECT_TRUE(after == CString("12a") || (refused && after == before))
            << what << " \"12a\" shown as \"" << VToQString(after).toStdString() << "\"";
        Key(Qt::Key_Escape);
    }

    // A numbered range longer than a grid takes, typed into a text cell: a name cell refuses it with
    // the limit in a box and keeps its value, making no rows; a cell of another text (a station, a
    // remark) keeps it as typed. Either way the grid holds no more rows than before.
    void CheckLongRange(const PaneGrid& at, int row, int column, const std::string& what)
    {
        VCalcGrid* g = at.grid;
        const char* const range = "P1~P200000";
        CString before;
        g->GetItemText(row, column, before);
        const int rows = g->GetCnt();
        Aim(at, row, column);
        const size_t boxes0 = boxes.size();
        Enter(range);
        CString after;
        g->GetItemText(row, column, after);
        EXPECT_LE(g->GetCnt(), rows + 1) << what << " made rows of the range";
        if (boxes.size() == boxes0) {
            EXPECT_EQ(after, CString(range)) << what << " neither took the text nor said why";
        } else {
            EXPECT_EQ(after, before) << what << " took the range it refused";
            EXPECT_EQ(boxes.back().text, CString("点名の範囲「P1~P200000」は100000点を超えるため、入力できません。"
                                                 "100000点以下の範囲に分けて入力して下さい。"))
                << what;
        }
        Key(Qt::Key_Escape);
    }

    // Which cells of the row take typing, and which of them numbers: rows alike in this are of one
    // kind (the traverse's stations and sights, a route's IP, start and element rows, an element's
    // kind).
    static std::vector<int> RowKind(VCalcGrid* g, int row)
    {
        std::vector<int> kind;
        for (int c = 0; c < g->GetColNum(); ++c)
            kind.push_back(g->GetItemEditMode(row, c) * 4 + (g->IsItemTextStation(row, c)  ? 2
                                                             : g->IsItemTextNumber(row, c) ? 1
                                                                                           : 0));
        return kind;
    }

    // Every typed cell of the row, once for each kind of row it stands in.
    void TypeIntoRow(int id, const PaneGrid& at, int row, std::set<std::pair<std::vector<int>, int>>& done,
                     Typed& count)
    {
        VCalcGrid* g = at.grid;
        const std::vector<int> kind = RowKind(g, row);
        for (int c = 0; c < g->GetColNum() && row < g->GetCnt(); ++c) {
            const VCalcGridCol* col = g->Col(c);
            if (!col || col->fixed || !col->set || g->GetItemEditMode(row, c) != 1) continue;
            if (!done.insert({kind, c}).second) continue;
            const std::string what = std::to_string(id) + " grid " + std::to_string(VGetDlgCtrlID(g)) + " column " +
                                     std::to_string(c) + " (" + VToQString(col->title).toStdString() + ") row " +
                                     std::to_string(row);
            if (g->IsItemTextStation(row, c)) {
                CheckNumberCell(at, row, c, what, true);
                ++count.stations;
            } else if (g->IsItemTextNumber(row, c)) {
                CheckNumberCell(at, row, c, what);
                ++count.numbers;
            } else {
                CheckLongRange(at, row, c, what);
                if (HasFatalFailure()) return;
                CheckTextCell(at, row, c, what);
                count.texts.insert(VToQString(col->title).toStdString());
            }
            if (HasFatalFailure()) return;
        }
    }

    // The grid's rows as the command opens, a row it makes at its end, and each row again with
    // every entry of each of its drop-downs picked (a route element's kind opens its radius).
    void TypeIntoEveryRowKind(int id, const PaneGrid& at, Typed& count)
    {
        VCalcGrid* g = at.grid;
        if (g->GetCnt() > 0 && g->GetCnt() < g->GetMax()) {
            const int last = g->GetCnt() - 1;
            int end = -1;
            for (int c = 0; c < g->GetColNum(); ++c)
                if (g->GetItemEditMode(last, c) > 0) end = c;
            if (end >= 0) {
                Aim(at, last, end);
                QTest::keyClick(g, Qt::Key_Return);
                Key(Qt::Key_Escape);
            }
        }
        std::set<std::pair<std::vector<int>, int>> done;
        for (int r = 0; r < g->GetCnt() && r < 40; ++r) {
            TypeIntoRow(id, at, r, done, count);
            for (int c = 0; c < g->GetColNum() && r < g->GetCnt(); ++c) {
                if (g->GetItemEditMode(r, c) != 3) continue;
                for (int e = 0; e < g->GetItemSelModeNum(r, c) && g->GetItemEditMode(r, c) == 3; ++e) {
                    Aim(at, r, c);
                    g->TakeComboPick(r, c, e);
                    TypeIntoRow(id, at, r, done, count);
                    if (HasFatalFailure()) return;
                }
            }
            if (HasFatalFailure()) return;
        }
    }

    // Enter from the first cell of each grid's first row through every column it stops on.
    void WalkGrids(int id)
    {
        for (const PaneGrid& at : Grids()) {
            VCalcGrid* g = at.grid;
            const std::string grid = std::to_string(id) + " grid " + std::to_string(VGetDlgCtrlID(g));
            std::set<int> stops, seen;
            for (int c = 0; c < g->GetColNum(); ++c)
                if (g->GetItemEditMode(0, c) > 0) stops.insert(c);
            if (stops.empty()) continue;
            Aim(at, 0, *stops.begin());
            for (size_t step = 0; step <= stops.size() && g->GetCurRec() == 0 && g->hasFocus(); ++step) {
                const int c = g->GetCurCol();
                seen.insert(c);
                ExpectInSight(at, 0, c, grid + " column " + std::to_string(c));
                if (HasFatalFailure()) return;
                QTest::keyClick(g, Qt::Key_Return);
            }
            // The cursor went on into the next row, or on to the next control.
            if (g->hasFocus() && g->GetCurRec() > 0)
                ExpectInSight(at, g->GetCurRec(), g->GetCurCol(), grid + " next row");
            EXPECT_EQ(seen, stops) << grid;
        }
    }
};

} // namespace

TEST_P(CalcGridEntry, NumberCellsRefuseWhatIsNoNumberAndTakeNumbers)
{
    const std::vector<int> commands = Commands();
    ASSERT_FALSE(commands.empty());
    Typed count;
    for (int id : commands) {
        ASSERT_TRUE(StartFromMenu(id)) << id;
        for (const PaneGrid& at : Grids()) {
            TypeIntoEveryRowKind(id, at, count);
            if (HasFatalFailure()) return;
        }
        view->CmdQuit(-1);
        Flush(view);
    }
    EXPECT_GT(count.numbers, 0);
    // The text cells by title, so that a number typed as text shows in the log.
    std::string texts;
    for (const std::string& t : count.texts) texts += (texts.empty() ? "" : ", ") + t;
    std::printf("%s: %d number cells and %d station cells typed into; text cells: %s\n", GetParam().c_str(),
                count.numbers, count.stations, texts.c_str());
}

// As a calculation opens, the keyboard is its grid's: the grid whose cursor cell shows has the
// focus, and a key typed at the window (as the window system delivers it) opens that cell.
TEST_P(CalcGridEntry, KeysTypedAsTheCalculationOpensGoIntoItsGrid)
{
    for (int id : Commands()) {
        ASSERT_TRUE(StartFromMenu(id)) << id;
        if (Grids().empty()) {
            view->CmdQuit(-1);
            Flush(view);
            continue;
        }
        auto* grid = qobject_cast<CmdCalcBaseList*>(QApplication::focusWidget());
        ASSERT_NE(grid, nullptr) << id << " focus on "
                                 << (QApplication::focusWidget()
                                         ? QApplication::focusWidget()->metaObject()->className()
                                         : "nothing");
        EXPECT_TRUE(grid->isVisible()) << id;
        const int row = grid->GetCurRec(), column = grid->GetCurCol();
        EXPECT_GE(row, 0) << id << " no cursor cell";
        if (row >= 0 && grid->GetItemEditMode(row, column) == 1) {
            QTest::keyClick(frame->windowHandle(), Qt::Key_1);
            ASSERT_NE(grid->GetEditBox(), nullptr) << id;
            EXPECT_TRUE(grid->GetEditBox()->isVisible()) << id;
            EXPECT_EQ(grid->GetEditBox()->GetCurText(), CString("1")) << id;
            Key(Qt::Key_Escape);
        }
        view->CmdQuit(-1);
        Flush(view);
    }
}

TEST_P(CalcGridEntry, EnterWalksEveryColumnInSight)
{
    for (int id : Commands()) {
        ASSERT_TRUE(StartFromMenu(id)) << id;
        WalkGrids(id);
        if (HasFatalFailure()) return;
        view->CmdQuit(-1);
        Flush(view);
    }
}

// Tab from the form's first control round its controls: the pane scrolls only when what takes
// the focus (a grid's cursor cell, any other control whole) lies out of its sight, and then only as
// far as that needs, so that the buttons at the form's top stay in view while the cells in sight
// take the cursor.
TEST_P(CalcGridEntry, TabScrollsThePaneOnlyAsFarAsNeeded)
{
    for (int id : Commands()) {
        ASSERT_TRUE(StartFromMenu(id)) << id;
        std::set<QDockWidget*> walked;
        for (const PaneGrid& at : Grids()) {
            auto* scroll = qobject_cast<VCadPaneScroll*>(at.pane->widget());
            QWidget* form = scroll ? scroll->widget() : nullptr;
            if (!form || at.grid->window() != frame || !walked.insert(at.pane).second) continue;
            QWidget* first = form->nextInFocusChain();
            while (first && form->isAncestorOf(first) &&
                   !((first->focusPolicy() & Qt::TabFocus) && first->isVisible() && first->isEnabled()))
                first = first->nextInFocusChain();
            if (!first || !form->isAncestorOf(first)) continue;
            scroll->verticalScrollBar()->setValue(0);
            scroll->horizontalScrollBar()->setValue(0);
            QApplication::setActiveWindow(frame);
            first->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // What the form shows, in the form's own coordinates.
            const auto shown = [&] {
                return QRect(form->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
            };
            for (int step = 0; step < 80; ++step) {
                const QRect before = shown();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QApplication::processEvents();
                QWidget* focus = QApplication::focusWidget();
                if (!focus || !form->isAncestorOf(focus) || focus == first) break;
                const std::string what = std::to_string(id) + " pane " + at.pane->objectName().toStdString() +
                                         " step " + std::to_string(step) + " " + focus->metaObject()->className();
                QRect target(focus->mapTo(form, QPoint(0, 0)), focus->size());
                if (auto* grid = qobject_cast<CmdCalcBaseList*>(focus); grid && grid->GetCurRec() >= 0) {
                    CRect r;
                    if (!grid->GetRect(grid->GetCurRec(), grid->GetCurCol(), r)) continue;
                    target = QRect(form->mapFromGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
                }
                const QRect after = shown();
                if (target.height() > before.height()) continue;
                const int needed = target.top() < before.top()         ? before.top() - target.top()
                                   : target.bottom() > before.bottom() ? target.bottom() - before.bottom()
                                                                       : 0;
                EXPECT_LE(std::abs(after.top() - before.top()), needed + 8)
                    << what << ": the pane scrolled from " << before.top() << " to " << after.top() << " for "
                    << Text(target) << " in " << Text(before);
            }
        }
        view->CmdQuit(-1);
        Flush(view);
    }
}

// One case a plug-in, so that the plug-ins run side by side.
INSTANTIATE_TEST_SUITE_P(PlugIns, CalcGridEntry, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const auto& plugin : ListedCalcPlugIns())
                                 names.push_back(plugin.second.toStdString());
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

// Tab goes on from every control of a command's panes to the next, also into a pane that shares
// its place with another as a tab: wherever the focus lands is in sight, inside the main window.
TEST_P(CalcGridEntry, TabReachesOnlyControlsInSight)
{
    for (int id : Commands()) {
        ASSERT_TRUE(StartFromMenu(id)) << id;
        const std::vector<PaneGrid> grids = Grids();
        if (grids.empty()) {
            view->CmdQuit(-1);
            Flush(view);
            continue;
        }
        Aim(grids.front(), 0, 1);
        // Round the panes once: a grid takes Tab from cell to cell before it lets the focus go.
        QWidget* first = QApplication::focusWidget();
        std::set<QWidget*> seen;
        for (int step = 0; step < 400; ++step) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || (focus == first && seen.size() > 1)) break;
            seen.insert(focus);
            const std::string what =
                std::to_string(id) + " step " + std::to_string(step) + " " + focus->metaObject()->className();
            // A control in a pane: its pane in front, inside the main window.
            for (QWidget* w = focus; w && w != frame; w = w->parentWidget())
                if (auto* pane = qobject_cast<QDockWidget*>(w)) {
                    EXPECT_TRUE(OnScreen(frame).contains(OnScreen(pane))) << what << " pane " << Text(OnScreen(pane));
                    break;
                }
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        EXPECT_GT(seen.size(), 1u) << id;
        view->CmdQuit(-1);
        Flush(view);
    }
}
