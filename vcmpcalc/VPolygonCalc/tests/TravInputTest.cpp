// What the traverse grids take and what 確定 stores: a text that is no number in its cell's form
// (or a coordinate no plane rectangular system holds) is refused and the cell keeps its value;
// 確定 with nothing entered, or with a side shot at no distance from its station, stores nothing.

#include "TravUiFixture.h"

#include <QMainWindow>
#include <QStatusBar>

using namespace travui;

namespace {

constexpr double kTravInputDeg = kPi / 180.0;

} // namespace

// Each typed text, Return, and what the cell and the element hold afterwards: the well-formed
// ones stored (a sexagesimal 90.6100 carries to 91°01′00″), the others refused with the old value
// kept and the status bar saying so.
TEST(TravInput, TypedTextsAreStoredOrRefusedWhole)
{
    QMainWindow main;
    main.statusBar()->show();
    TravFixture f(1);
    ASSERT_TRUE(f.cmd);
    f.cmd->GetDlg().setParent(&main, Qt::Window);
    f.cmd->GetDlg().show();
    QApplication::setActiveWindow(&f.cmd->GetDlg());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.cmd->GetDlg()));
    f.Go(f.Known(), 1, 1);
    Cells({"A1", "100", "200"});
    f.Go(f.Obs(), 0, 1);
    Cells({"P1", "90", "100"});
    const TravObsRec& r = *f.Elm().Rec(0);
    const TravPtRec& k = f.Elm().known[1];
    struct Row {
        bool known;
        int column;
        const char* typed;
        bool refused;
    } rows[] = {
        {false, 3, "1e20", true},        {false, 3, "abc", true},        {false, 3, "12a", true},
        {false, 3, "1.2.3", true},       {false, 3, "--5", true},        {false, 2, "12a", true},
        {true, 2, "12a", true},          {true, 3, "abc", true},         {true, 2, "123456789012345678", true},
        {true, 2, "10000000.001", true}, // beyond 10,000 km
        {true, 3, "-20000000", true},    {true, 2, "-9999999.5", false}, {false, 3, "123.456", false},
        {false, 2, "90.6100", false},
    };
    for (const Row& row : rows) {
        VEditList* g = row.known ? static_cast<VEditList*>(f.Known()) : f.Obs();
        const int at = row.known ? 1 : 0;
        const CString before = Cell(g, at, row.column);
        const double values[] = {k.x, k.y, r.hAngle, r.dist};
        main.statusBar()->clearMessage();
        f.Go(g, at, row.column);
        Cells({row.typed});
        if (row.refused) {
            EXPECT_EQ(Cell(g, at, row.column), before) << row.typed;
            EXPECT_EQ(k.x, values[0]) << row.typed;
            EXPECT_EQ(k.y, values[1]) << row.typed;
            EXPECT_EQ(r.hAngle, values[2]) << row.typed;
            EXPECT_EQ(r.dist, values[3]) << row.typed;
            EXPECT_FALSE(main.statusBar()->currentMessage().isEmpty()) << row.typed;
        } else {
            EXPECT_NE(Cell(g, at, row.column), before) << row.typed;
        }
    }
    EXPECT_NEAR(k.x, -9999999.5, 1e-6);
    EXPECT_NEAR(r.dist, 123.456, 1e-9);
    EXPECT_NEAR(r.hAngle, (91 + 1 / 60.0) * kTravInputDeg, 1e-9);
    EXPECT_TRUE(f.boxes.empty());
    f.cmd->GetDlg().setParent(nullptr);
}

// 確定 of a traverse with nothing entered says so and stores nothing: no calculation, no point.
TEST(TravInput, CommitWithNothingEnteredStoresNothing)
{
    for (UINT command : {1u, 4u, 6u}) {
        TravFixture f(command, nullptr, false);
        ASSERT_TRUE(f.cmd) << command;
        f.Press(TRAVDLG_BTN_OK);
        ASSERT_EQ(f.boxes.size(), 1u) << command;
        EXPECT_EQ(f.boxes[0].text, CString("入力されたデータがありません。確定するものがないため、保存しません。"));
        EXPECT_EQ(f.doc.work.GetNum(), 0) << command;
        EXPECT_EQ(f.Table()->GetNum(), 0) << command;
    }
}

// A side shot at distance 0 has no direction from its station: 計算 says so, and 確定 refuses,
// storing neither the calculation nor its point.
TEST(TravInput, NoDirectionFromTheStationIsRefused)
{
    struct Row {
        UINT command;
        std::vector<const char*> obs;
    } rows[] = {
        {4, {"R1", "90", "10", "R2", "45", "0"}},
        {5, {"R1", "90", "10", "R2", "45", "0.00001"}},
    };
    for (const Row& row : rows) {
        TravFixture f(row.command);
        ASSERT_TRUE(f.cmd);
        if (row.command == 4) {
            f.Go(f.Known(), 1, 1);
            Cells({"K1"});
            f.Go(f.Known(), 0, 1);
            Cells({"K2"});
        } else {
            f.Go(f.Known(), 0, 1);
            Cells({"FA", "0", "0", "70.71067811865476"});
            f.Go(f.Known(), 1, 1);
            Cells({"FB", "100", "0", "70.71067811865476"});
        }
        f.Go(f.Obs(), 0, 1);
        for (const char* t : row.obs) Cells({t});
        f.boxes.clear();
        f.Press(TRAVDLG_BTN_CALC);
        ASSERT_EQ(f.boxes.size(), 1u) << row.command;
        EXPECT_NE(f.boxes[0].text.Find("距離が0"), -1) << row.command;
        EXPECT_FALSE(f.Elm().IsCalc());
        f.boxes.clear();
        f.Press(TRAVDLG_BTN_OK);
        ASSERT_EQ(f.boxes.size(), 1u) << row.command;
        EXPECT_NE(f.boxes[0].text.Find("2行目"), -1) << row.command;
        EXPECT_EQ(f.doc.work.GetNum(), 0) << row.command;
        VPt at;
        EXPECT_FALSE(f.PointAt("R2", &at)) << row.command;
    }
}
