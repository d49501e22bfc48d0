// The calculations' row grid on a real panel: the rows it is bound to follow its add, insert and
// delete, a column table states what each cell shows and takes, and every accepted change, made
// by keys or by code, leaves the panel's results stale without the calculation saying so.

#include "VCalcGrid.h"
#include "VCadCalcGrp.h"
#include "VCadZahyo.h"
#include "VCalcGridNames.h"
#include "VCalcGridStations.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPickRow.h"
#include "VGdbTbl.h"
#include "VLCombo.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompEntryFixture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Row {
    CString name;
    double dist = 0.0;
    int kind = 0;
};

// A grid of its own on the test calculation's panel, over rows of the test.
struct GridFixture {
    VSurvCompEntryDoc d;
    std::unique_ptr<VCmdCalcCmd> cmd;
    std::unique_ptr<VCalcGrid> grid;
    std::vector<Row> rows;
    std::vector<int> changed;
    // The name column steps the name of the row above on ("A" to "A+").
    bool step = false;

    GridFixture()
    {
        VCadOpsEvent* made = nullptr;
        VSurvCompCallCalcEntry(&d.man, &d.commands, VSURVCOMPTEST_CMDID, VSURVCOMP_ENTRY_NEW, 0, &made);
        cmd.reset(dynamic_cast<VCmdCalcCmd*>(made));
        if (!cmd) return;
        cmd->Begin();
        grid = std::make_unique<VCalcGrid>(&cmd->GetPanel());
        VCalcGridCol name{"名称", 80};
        name.Left()
            .Shows([this](int r) { return VCalcGridRow(rows, r) ? rows[static_cast<size_t>(r)].name : CString(); })
            .Takes([this](int r, const CString& t) {
                // A name of X is refused.
                if (t == "X") return 0;
                VCalcGridAt(rows, r).name = t;
                return 1;
            })
            .Clears([this](int r) {
                if (!VCalcGridRow(rows, r)) return 0;
                rows[static_cast<size_t>(r)].name.Empty();
                return 1;
            })
            .Proposes([this](int r) {
                const Row* above = VCalcGridRow(rows, r - 1);
                return step && above && !above->name.IsEmpty() ? above->name + "+" : CString();
            });
        VCalcGridCol kind{"種類", 80};
        kind.Choices(
            {"直線", "円"}, [this](int r) { return VCalcGridRow(rows, r) ? rows[static_cast<size_t>(r)].kind : 0; },
            [this](int r, int e) {
                VCalcGridAt(rows, r).kind = e;
                return 1;
            });
        grid->SetChanged([this](int r) { changed.push_back(r); });
        grid->InitGrid("試験グリッド",
                       {VCalcGridRowNo(), name,
                        VCalcGridValue(
                            "距離", 80, CCBLIST_COL_NUMBER, [this](int r) { return &VCalcGridAt(rows, r).dist; },
                            [](const double& v) {
                                CString t;
                                t.Format("%.3f", v);
                                return t;
                            },
                            [](const CString& t) { return VCmdCalcReadNum(nullptr, t, VCmdCalcNum::Dist); }),
                        kind},
                       VCalcGridBind(rows), 5);
        grid->resize(400, 200);
        grid->show();
        QApplication::setActiveWindow(grid.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    }
    ~GridFixture()
    {
        grid.reset();
        if (cmd) cmd->End();
    }
    VCmdCalcPanelDlg& Panel() const { return cmd->GetPanel(); }
    // The panel as just computed.
    void Computed() { ASSERT_EQ(Panel().ComputeForOutput(true), 1); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Row& r : rows) out.push_back(r.name.GetString());
        return out;
    }
    void Type(int row, int column, const char* text)
    {
        grid->setFocus();
        grid->SetCurPos(row, column);
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

} // namespace

// Typed cells land in the bound rows through the column table; a refused name leaves the row and
// the results as they were, and the grid's fixed first column numbers the rows.
TEST(VCalcGrid, TypedCellsGoThroughTheColumnTable)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, 1, "A1");
    f.Type(0, 2, "12.5");
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A1"}));
    EXPECT_DOUBLE_EQ(f.rows[0].dist, 12.5);
    CString shown;
    f.grid->GetItemText(0, 2, shown);
    EXPECT_STREQ(shown.GetString(), "12.500");
    f.grid->GetItemText(0, 0, shown);
    EXPECT_STREQ(shown.GetString(), "1");
    EXPECT_EQ(f.grid->GetItemEditMode(0, 0), 0);
    EXPECT_EQ(f.grid->GetItemEditMode(0, 1), 1);
    EXPECT_EQ(f.grid->GetItemEditMode(0, 3), 3);

    f.Computed();
    f.changed.clear();
    EXPECT_EQ(f.grid->SetItemText(0, 1, "X"), 0);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A1"}));
    EXPECT_FALSE(f.Panel().IsStale());
    EXPECT_TRUE(f.changed.empty());
}

// Every accepted change marks the results stale, also when made by code and not by keys: a typed
// text, a cleared cell, a picked drop-down entry (at once, before the focus moves) and each row
// command; each says to the calculation which row it changed.
TEST(VCalcGrid, EveryChangeMarksTheResultsStale)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, 1, "A");
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"text", [&] { f.grid->SetItemText(0, 1, "B"); }},   {"clear", [&] { f.grid->InitCol(0, 1); }},
        {"choice", [&] { f.grid->SetItemSelIdx(0, 3, 1); }}, {"add", [&] { f.grid->AddRec(1); }},
        {"insert", [&] { f.grid->InsRec(0, 1); }},           {"delete", [&] { f.grid->DelRec(0, 1); }},
    };
    for (const auto& e : edits) {
        f.Computed();
        f.changed.clear();
        e.second();
        EXPECT_TRUE(f.Panel().IsStale()) << e.first;
        EXPECT_EQ(f.changed.size(), 1u) << e.first;
    }
    EXPECT_EQ(f.rows[0].kind, 1);
}

// A cell its column closes is shown as not editable, so no paste, cut or picked entry changes it
// either, and nothing is made stale.
TEST(VCalcGrid, ClosedCellsTakeNoPasteCutOrPick)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, 2, "12.5");
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < 4; ++c) cols.push_back(*f.grid->Col(c));
    for (int c : {2, 3}) cols[static_cast<size_t>(c)].EditableIf([](int row) { return row != 0; });
    f.grid->SetColumns(cols);
    f.Computed();
    f.changed.clear();
    EXPECT_EQ(f.grid->GetItemEditMode(0, 2), 0);
    f.grid->SetClipboardItem(0, 2, "7");
    f.grid->InitCol(0, 2);
    f.grid->SetClipboardItem(0, 3, "円");
    EXPECT_EQ(f.grid->SetItemSelIdx(0, 3, 1), 0);
    EXPECT_DOUBLE_EQ(f.rows[0].dist, 12.5);
    EXPECT_EQ(f.rows[0].kind, 0);
    EXPECT_FALSE(f.Panel().IsStale());
    EXPECT_TRUE(f.changed.empty());
}

// A grid told the kind of each row command still leaves the results stale on every one, and its
// changed hook is not run for them.
TEST(VCalcGrid, RowCommandsSayWhatTheyWere)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    std::vector<int> kinds;
    f.grid->SetRowsChanged([&kinds](int change) { kinds.push_back(change); });
    f.Type(0, 1, "A");
    const std::vector<std::function<void()>> commands = {[&] { f.grid->AddRec(1); }, [&] { f.grid->InsRec(0, 1); },
                                                         [&] { f.grid->DelRec(0, 1); }};
    for (const auto& c : commands) {
        f.Computed();
        f.changed.clear();
        c();
        EXPECT_TRUE(f.Panel().IsStale());
        EXPECT_TRUE(f.changed.empty());
    }
    EXPECT_EQ(kinds, std::vector<int>({VCALCGRID_ROWS_ADDED, VCALCGRID_ROWS_INSERTED, VCALCGRID_ROWS_DELETED}));
}

// A pick in the cell's drop-down goes into the row the moment it is chosen.
TEST(VCalcGrid, PickedEntryIsTakenAtOnce)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    f.Type(0, 1, "A");
    f.Computed();
    f.grid->setFocus();
    f.grid->SetCurPos(0, 3);
    QTest::keyClick(f.grid.get(), Qt::Key_F2);
    auto* combo = f.grid->findChild<VLCombo*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(f.rows[0].kind, 1);
    EXPECT_TRUE(f.Panel().IsStale());
    // A pasted entry text picks that entry.
    f.grid->SetClipboardItem(0, 3, "直線");
    EXPECT_EQ(f.rows[0].kind, 0);
}

// The rows follow the grid's own: appended, inserted and deleted where the grid does it, never
// beyond the grid's limit, and rows made outside the grid (one name found many points) appear
// without being named anew.
TEST(VCalcGrid, BoundRowsFollowTheGridsRows)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    for (int r = 0; r < 3; ++r) {
        if (r >= f.grid->GetCnt()) f.grid->AddRec(1);
        f.grid->SetItemText(r, 1, CString(std::string(1, static_cast<char>('A' + r)).c_str()));
    }
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "B", "C"}));
    f.grid->InsRec(1, 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "", "B", "C"}));
    EXPECT_EQ(f.grid->GetCnt(), 4);
    f.grid->DelRec(2, 2);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", ""}));
    EXPECT_EQ(f.grid->GetCnt(), 2);
    // The limit of five rows holds for the rows too.
    EXPECT_EQ(f.grid->AddRec(10), 3);
    EXPECT_EQ(f.rows.size(), 5u);
    EXPECT_EQ(f.grid->InsRec(0, 1), 0);
    EXPECT_EQ(f.rows.size(), 5u);

    f.grid->DelRec(0, 5);
    EXPECT_TRUE(f.rows.empty());
    for (const char* n : {"P1", "P2", "P3"}) {
        Row r;
        r.name = n;
        f.rows.push_back(r);
    }
    f.grid->SyncRows();
    EXPECT_EQ(f.grid->GetCnt(), 3);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"P1", "P2", "P3"}));
}

// Enter in an empty cell types what its column proposes, and so does a row the grid makes; a
// filled cell keeps its text, and rows made outside the grid are not named anew.
TEST(VCalcGrid, EmptyCellsTakeTheProposedText)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    f.step = true;
    f.Type(0, 1, "A");
    f.grid->AddRec(1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "A+"}));
    f.grid->InitCol(1, 1);
    f.Computed();
    f.grid->ReturnClick(1, 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "A+"}));
    EXPECT_TRUE(f.Panel().IsStale());
    f.grid->ReturnClick(1, 1);
    f.grid->ReturnClick(0, 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "A+"}));
    f.rows.push_back(Row());
    f.grid->SyncRows();
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "A+", ""}));
}

// A pick filled a bound row the calculation made: the grid takes the row as it is, opens the next
// one below the last (which takes the proposed name), and the cursor goes on in the same column.
TEST(VCalcGrid, APickedRowJoinsTheGridAndTheCursorGoesOn)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    f.step = true;
    // The grid's one empty row and a second one, named.
    ASSERT_EQ(f.rows.size(), 1u);
    f.rows[0].name = "P1";
    f.rows.push_back(Row());
    f.rows[1].name = "P2";
    f.grid->SyncRows();
    ASSERT_EQ(f.grid->GetCnt(), 2);
    // The pick into the first row: a row follows already, so none is made.
    f.rows[0].name = "K1";
    VCmdCalcShowPickedRow(&f.Panel(), f.grid.get(), 0, 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"K1", "P2"}));
    EXPECT_EQ(f.grid->GetCurRec(), 1);
    EXPECT_EQ(f.grid->GetCurCol(), 1);
    // The pick into the last row, made by the calculation beyond the grid's rows.
    Row picked;
    picked.name = "K3";
    f.rows.push_back(picked);
    f.grid->SyncRows();
    VCmdCalcShowPickedRow(&f.Panel(), f.grid.get(), 2, 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"K1", "P2", "K3", "K3+"}));
    EXPECT_EQ(f.grid->GetCnt(), 4);
    EXPECT_EQ(f.grid->GetCurRec(), 3);
}

// A name search fills the rows from the edited one on with every point found, with the stored
// point where there is one; rows it makes join the grid, a limit leaves the points beyond it out,
// and a text naming nothing changes nothing.
TEST(VCalcGrid, NameSearchFillsRowsFromTheEditedOne)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    VCadZahyo* table = f.grid->GetZahyo();
    ASSERT_NE(table, nullptr);
    const VPt p1{10, 1}, p2{20, 2}, p3{30, 3};
    for (const auto& p : {std::make_pair(1u, &p1), std::make_pair(2u, &p2), std::make_pair(3u, &p3)}) {
        CString name;
        name.Format("P%u", p.first);
        VCPartsElm* point = VCadCreateZahyo(p.first, name, f.d.matNo, p.second, nullptr, nullptr, nullptr);
        ASSERT_TRUE(f.d.zahyo->AddData(point));
        table->SetData(point);
    }
    std::vector<double> xs;
    const auto take = [&](int at, const VCalcGridName& found) {
        VCalcGridAt(f.rows, at).name = found.name;
        xs.push_back(found.point ? found.point->pt.x : -1.0);
    };
    f.Type(0, 1, "A");
    EXPECT_EQ(VCalcGridTakeNames(*f.grid, "P*", 1, 1, take), 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"A", "P1", "P2", "P3"}));
    EXPECT_EQ(xs, std::vector<double>({10, 20, 30}));
    EXPECT_EQ(f.grid->GetCnt(), 4);
    // A name no point bears is taken alone, without a point.
    xs.clear();
    EXPECT_EQ(VCalcGridTakeNames(*f.grid, "Q9", 1, 0, take), 1);
    EXPECT_EQ(xs, std::vector<double>({-1.0}));
    // Only rows below the limit are filled.
    EXPECT_EQ(VCalcGridTakeNames(*f.grid, "P*", 1, 3, take, 4), 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"Q9", "P1", "P2", "P1"}));
    EXPECT_EQ(VCalcGridTakeNames(*f.grid, "Z*", 1, 0, take), 0);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"Q9", "P1", "P2", "P1"}));

    // A refused point leaves its row to the next one; rows may take turns, the count offered may
    // be capped, and a text whose every point is refused is itself refused.
    const auto noP2 = [&](int at, const VCalcGridName& found) {
        if (found.name == CString("P2")) return false;
        VCalcGridAt(f.rows, at).name = found.name;
        return true;
    };
    EXPECT_EQ(VCalcGridTakeSomeNames(*f.grid, "P*", 1, 0, noP2), 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"P1", "P3", "P2", "P1"}));
    const auto turns = [](int at) { return (at + 1) % 2; };
    EXPECT_EQ(VCalcGridTakeSomeNames(*f.grid, "P*", 1, 1, noP2, 3, turns), 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"P3", "P1", "P2", "P1"}));
    EXPECT_EQ(VCalcGridTakeSomeNames(*f.grid, "P*", 1, 0, noP2, 1, turns), 1);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"P1", "P1", "P2", "P1"}));
    EXPECT_EQ(VCalcGridTakeSomeNames(*f.grid, "P2", 1, 0, noP2), 0);
    EXPECT_EQ(f.Names(), std::vector<std::string>({"P1", "P1", "P2", "P1"}));
}

// A numbered range names the edited row and those below it, either way round; a single name and a
// range of one are no range, and nothing is put for them. A range longer than anybody types is
// refused with the limit in a message, whether it is put as names or looked up in the point table.
TEST(VCalcGrid, RangeNamesOneRowEach)
{
    GridFixture f;
    ASSERT_TRUE(f.grid);
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r);
        return IDOK;
    });
    struct Case {
        const char* text;
        int row;
        int result;
        std::vector<std::string> put; // "row:name"
    };
    const Case cases[] = {
        {"G1~G3", 2, 3, {"2:G1", "3:G2", "4:G3"}},
        {"G3~G1", 0, 3, {"0:G3", "1:G2", "2:G1"}},
        {"G1", 0, 0, {}},
        {"G5~G5", 0, 0, {}},
        {"G1~G100001", 0, -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> put;
        const int n = VCalcGridPutRange(*f.grid, c.text, c.row, [&](int at, const CString& name) {
            put.push_back(std::to_string(at) + ":" + name.GetString());
        });
        EXPECT_EQ(put, c.put) << c.text;
        EXPECT_EQ(n, c.result) << c.text;
        EXPECT_EQ(boxes.size(), c.result < 0 ? 1u : 0u) << c.text;
        boxes.clear();
    }
    int last = -1;
    EXPECT_EQ(VCalcGridPutRange(*f.grid, "G1~G100000", 0, [&](int at, const CString&) { last = at; }),
              kVCalcGridMaxRangeRows);
    EXPECT_EQ(last, kVCalcGridMaxRangeRows - 1);
    EXPECT_TRUE(boxes.empty());

    // Looked up as names, the long range fills nothing and says why.
    int taken = 0;
    EXPECT_EQ(VCalcGridTakeNames(*f.grid, "G1~G200000", 0, 0, [&](int, const VCalcGridName&) { ++taken; }), 0);
    EXPECT_EQ(taken, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("点名の範囲「G1~G200000」は100000点を超えるため、入力できません。"
                                     "100000点以下の範囲に分けて入力して下さい。"));
    VSetMessageBoxHandler(old);
}

// A cell the cursor stops on takes no typing, centred where its column says.
TEST(VCalcGrid, StopCellsTakeNoText)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    VCalcGridCol mark{"UP", 50};
    mark.Center().Stops().Shows([](int) { return CString("○"); });
    f.grid->SetColumns({VCalcGridRowNo(), mark});
    EXPECT_EQ(f.grid->GetItemEditMode(0, 1), 2);
    EXPECT_EQ(f.grid->GetItemPosMode(0, 1), VCALCGRID_CENTER);
    f.changed.clear();
    EXPECT_EQ(f.grid->SetItemText(0, 1, "x"), 1);
    EXPECT_TRUE(f.changed.empty());
}

// A grid outside any panel over rows that stand for numbered points: delete empties the rows but
// keeps them, so that each keeps its number, and a mark column changes by a double click, takes
// the cursor and no typing.
TEST(VCalcGrid, KeptRowsAndMarksOutsideAPanel)
{
    std::vector<Row> rows(3);
    for (int i = 0; i < 3; ++i) rows[static_cast<size_t>(i)].name = std::string(1, static_cast<char>('A' + i)).c_str();
    std::vector<int> changed;
    VDocMgr* noDocument = nullptr;
    VCalcGrid grid(noDocument, nullptr);
    VCalcGridCol name{"名称", 80};
    name.Shows([&rows](int r) { return rows[static_cast<size_t>(r)].name; });
    VCalcGridCol mark{"表示", 50};
    mark.Center()
        .Shows([&rows](int r) { return CString(rows[static_cast<size_t>(r)].kind ? "×" : "○"); })
        .Toggles([&rows](int r) {
            if (rows[static_cast<size_t>(r)].name.IsEmpty()) return 0;
            rows[static_cast<size_t>(r)].kind ^= 1;
            return 1;
        });
    VCalcGridRows bound;
    bound.count = [&rows] { return static_cast<int>(rows.size()); };
    bound.insert = [](int, int) {};
    bound.erase = [&rows](int at, int n) {
        for (int r = at; r < at + n; ++r) rows[static_cast<size_t>(r)].name.Empty();
    };
    bound.keep = true;
    grid.SetChanged([&changed](int r) { changed.push_back(r); });
    grid.InitGrid("試験グリッド保持", {VCalcGridRowNo(), name, mark}, bound, 10);
    ASSERT_EQ(grid.GetCnt(), 3);

    EXPECT_EQ(grid.GetItemEditMode(0, 2), 2);
    EXPECT_EQ(grid.GetItemPosMode(0, 2), VCALCGRID_CENTER);
    grid.LDblClick(1, 2);
    EXPECT_EQ(rows[1].kind, 1);
    EXPECT_EQ(changed, std::vector<int>({1}));

    EXPECT_EQ(grid.DelRec(0, 2), 0);
    EXPECT_EQ(grid.GetCnt(), 3);
    EXPECT_TRUE(rows[0].name.IsEmpty() && rows[1].name.IsEmpty());
    EXPECT_STREQ(rows[2].name.GetString(), "C");
    EXPECT_EQ(changed, std::vector<int>({1, -1}));
    // An emptied row's mark stays as it is.
    grid.LDblClick(1, 2);
    EXPECT_EQ(rows[1].kind, 1);
    EXPECT_EQ(changed.size(), 2u);
}

// The grids of a stake layout: a typed name makes the extra stations (owned records here) up to its
// row, a typed station marks its row given and a cleared one gives it up; the stakes show each
// column for the kinds that have it, on the result colour and red while stale.
TEST(VCalcGrid, StakeLayoutGridsShowAndTakeTheirFields)
{
    GridFixture f;
    ASSERT_TRUE(f.cmd);
    VCadZahyo* table = f.grid->GetZahyo();
    ASSERT_NE(table, nullptr);
    const VPt p1{10, 1}, p2{20, 2};
    for (const auto& p : {std::make_pair(1u, &p1), std::make_pair(2u, &p2)}) {
        CString name;
        name.Format("P%u", p.first);
        VCPartsElm* point = VCadCreateZahyo(p.first, name, f.d.matNo, p.second, nullptr, nullptr, nullptr);
        ASSERT_TRUE(f.d.zahyo->AddData(point));
        table->SetData(point);
    }
    struct Station {
        CString name, station;
        BYTE flags = 0x01;
    };
    std::vector<std::unique_ptr<Station>> stations;
    VCalcGrid grid(&f.Panel());
    grid.InitGrid("試験測点",
                  VCalcGridStationCols(grid, stations, &Station::name, &Station::station, &Station::flags, 0x10),
                  VCalcGridBind(stations), 5);
    EXPECT_EQ(grid.SetItemText(1, 1, "P2"), 1);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[1]->name, CString("P2"));
    EXPECT_TRUE(stations[0]->name.IsEmpty());
    EXPECT_EQ(grid.SetItemText(0, 2, "2+5"), 1);
    EXPECT_EQ(stations[0]->flags, 0x11);
    CString shown;
    grid.GetItemText(0, 2, shown);
    EXPECT_EQ(shown, CString("2+5"));
    grid.InitCol(0, 2);
    EXPECT_EQ(stations[0]->flags, 0x01);
    grid.GetItemText(0, 2, shown);
    EXPECT_TRUE(shown.IsEmpty());
    grid.InitCol(1, 1);
    EXPECT_TRUE(stations[1]->name.IsEmpty());

    struct Stake {
        CString name, station;
        BYTE kind = 0;
        double width = 0, dist = 0, x = 0, y = 0, angle = 0;
        std::int32_t number = 0, reserved = 0;
        BYTE flags = 0;
    };
    std::vector<Stake> stakes = {{"C", "1", 0, 0, 12.5, 1, 2, 0}, {"CR5", "1", 1, 5, 12.5, 3, 4, 0}};
    bool stale = false;
    VCalcGrid list(&f.Panel());
    static constexpr auto kStake =
        VCalcStakeTable<Stake>(&Stake::kind, &Stake::number, &Stake::name, &Stake::reserved, &Stake::station,
                               &Stake::width, &Stake::dist, &Stake::x, &Stake::y, &Stake::angle, &Stake::flags);
    const VCalcStakeFields<Stake> fields = {VCalcFields<Stake>(kStake.data(), VCALCSTAKE_FIELDS), &Stake::kind, 0};
    list.InitGrid("試験杭", VCalcGridStakeCols(f.Panel().CalcElm(), stakes, fields, [&stale](int) { return stale; }),
                  static_cast<int>(stakes.size()));
    // Columns: 測点名, 測点, 幅, 距離, X座標, Y座標, 方向角 after the row number.
    const struct {
        int row, column;
        bool empty;
    } cells[] = {{0, 1, false}, {0, 3, true},  {0, 4, false}, {0, 7, false},
                 {1, 1, false}, {1, 3, false}, {1, 4, true},  {1, 7, true}};
    for (const auto& c : cells) {
        list.GetItemText(c.row, c.column, shown);
        EXPECT_EQ(shown.IsEmpty(), c.empty) << c.row << " " << c.column;
    }
    list.GetItemText(1, 5, shown);
    EXPECT_EQ(shown, f.Panel().CalcElm().ZText(3));
    EXPECT_EQ(list.GetItemEditMode(0, 1), 0);
    COLORREF colour = 0;
    EXPECT_EQ(list.GetItemBackColor(0, 5, &colour), 1);
    EXPECT_EQ(list.GetItemFontColor(0, 5, &colour), 0);
    stale = true;
    EXPECT_EQ(list.GetItemFontColor(0, 5, &colour), 1);
}
