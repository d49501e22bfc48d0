// Each traverse and inverse command typed and computed, then one input changed without 計算 (an
// observation, a target's position or name, the side of a free station): the CSV button and 確定
// hand on what the edited rows give, and 確定 enters the points as the edited rows place them.

#include "TravEnteredPoints.h"
#include "TravUiFixture.h"
#include "VSurvCompOutputs.h"

#include <cmath>
#include <functional>

using namespace travui;

namespace {

struct StaleCase {
    const char* what;
    UINT command;
    std::function<void(TravFixture&)> type; // the rows, ready for 計算
    std::function<void(TravFixture&)> edit; // one input changed
    TravEnteredPoint expect;                // a point as the edited input places it (name null: none)
};

const double kDeg = kPi / 180;

const StaleCase kCases[] = {
    {"閉合",
     1,
     [](TravFixture& f) { f.TypeSquare(); },
     [](TravFixture& f) {
         f.Go(f.Obs(), 1, 3);
         Cells({"100.02"});
     },
     {}},
    {"結合",
     2,
     [](TravFixture& f) {
         f.Go(f.Known(), 0, 2);
         Cells({"-10", "0"});
         f.Go(f.Known(), 1, 2);
         Cells({"0", "0", "0"});
         f.Go(f.Known(), 2, 2);
         Cells({"210", "0"});
         f.Go(f.Known(), 3, 2);
         Cells({"200", "0", "0"});
         f.Go(f.Obs(), 0, 1);
         Cells({"Q1", "180", "100", "Q2", "180", "100.02", "Q3", "180", "33"});
     },
     [](TravFixture& f) {
         f.Go(f.Obs(), 0, 3);
         Cells({"99.9"});
     },
     {}},
    {"放射",
     4,
     [](TravFixture& f) {
         f.Go(f.Known(), 1, 1);
         Cells({"K1"});
         f.Go(f.Known(), 0, 1);
         Cells({"K2"});
         f.Go(f.Obs(), 0, 1);
         Cells({"R1", "90", "10", "R2", "180", "5"});
     },
     [](TravFixture& f) {
         f.Go(f.Obs(), 1, 2);
         Cells({"170"});
     },
     {"R2", 5 * std::cos(170 * kDeg), 5 * std::sin(170 * kDeg)}},
    {"放射(任意点)",
     5,
     [](TravFixture& f) {
         f.Go(f.Known(), 0, 1);
         Cells({"FA", "0", "0", "70.71067811865476"});
         f.Go(f.Known(), 1, 1);
         Cells({"FB", "100", "0", "70.71067811865476"});
         f.Go(f.Obs(), 0, 1);
         Cells({"S1", "90", "10"});
     },
     [](TravFixture& f) {
         f.Go(f.Known(), 1, 4);
         Cells({"80"});
     },
     {}},
    // From O1 north-looking: A 120 m to the east once its distance is typed anew, B 50 m north of A.
    {"開放",
     3,
     [](TravFixture& f) {
         f.Go(f.Known(), 0, 4);
         Cells({"0"});
         f.Go(f.Known(), 1, 1);
         Cells({"O1", "0", "0"});
         f.Go(f.Obs(), 0, 1);
         Cells({"A", "", "90", "100"});
         f.Go(f.Obs(), 1, 1);
         Cells({"B", "", "90", "50"});
     },
     [](TravFixture& f) {
         f.Go(f.Obs(), 0, 4);
         Cells({"120"});
     },
     {"B", 50, 120}},
    {"逆計算(単点)",
     6,
     [](TravFixture& f) {
         f.Go(f.Known(), 1, 1);
         Cells({"S0", "0", "0"});
         f.Go(f.Known(), 0, 4);
         Cells({"0"});
         f.Go(f.Obs(), 0, 1);
         Cells({"T1", "0", "1"});
         f.Go(f.Obs(), 1, 1);
         Cells({"T2", "5", "5"});
     },
     [](TravFixture& f) {
         f.Go(f.Obs(), 1, 2);
         Cells({"8"});
     },
     {"T2", 8, 5}},
    // A target renamed: the stored point and the report take the new name.
    {"逆計算(連続)",
     7,
     [](TravFixture& f) {
         f.Go(f.Known(), 1, 1);
         Cells({"S0", "0", "0"});
         f.Go(f.Known(), 0, 4);
         Cells({"0"});
         f.Go(f.Obs(), 0, 1);
         Cells({"T1", "0", "1"});
         f.Go(f.Obs(), 1, 1);
         Cells({"T2", "5", "5"});
     },
     [](TravFixture& f) {
         f.Go(f.Obs(), 1, 1);
         Cells({"T9"});
     },
     {"T9", 5, 5}},
    // A and B 10 m from the station: 左 puts it on the other spot.
    {"逆計算(任意点)",
     8,
     [](TravFixture& f) {
         f.Go(f.Known(), 0, 1);
         Cells({"FA", "10", "0", "10"});
         f.Go(f.Known(), 1, 1);
         Cells({"FB", "0", "10", "10"});
         f.Go(f.Known(), 2, 1);
         Cells({"ST"});
         f.Go(f.Obs(), 0, 1);
         Cells({"T1", "17", "-4"});
     },
     [](TravFixture& f) {
         QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(&f.Dlg(), TRAVDLG_ID_CCW), Qt::LeftButton);
     },
     {}},
};

} // namespace

TEST(TravDlg, OutputsAfterAnEditGiveTheEditedRows)
{
    QTemporaryDir dir;
    for (const StaleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TravFixture f(c.command);
        ASSERT_TRUE(f.cmd);
        f.answer = IDYES;
        c.type(f);
        f.boxes.clear();
        VSurvCompExpectOutputsFollowEdit(
            f.Dlg(), [&] { c.edit(f); }, dir.path());
        TravExpectComputedPointsEntered(f.Elm(), *f.Table());
        if (c.expect.name) {
            TravExpectEnteredAt(*f.Table(), c.expect.name, c.expect.x, c.expect.y, nullptr);
        }
        for (const auto& b : f.boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
    }
}

// An edit after 計算 that leaves nothing to compute (Ｂ点's distance too short to meet Ａ点's): CSV
// and 確定 say why, write and store nothing, and the dialog stays for the correction.
TEST(TravDlg, OutputsAfterAnEditThatFailsWriteAndStoreNothing)
{
    QTemporaryDir dir;
    TravFixture f(5);
    ASSERT_TRUE(f.cmd);
    f.Go(f.Known(), 0, 1);
    Cells({"FA", "0", "0", "70.71067811865476"});
    f.Go(f.Known(), 1, 1);
    Cells({"FB", "100", "0", "70.71067811865476"});
    f.Go(f.Obs(), 0, 1);
    Cells({"S1", "90", "10"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    ASSERT_FALSE(VSurvCompCsvByButton(f.Dlg(), dir.filePath("before.csv")).empty());
    f.Go(f.Known(), 1, 4);
    Cells({"1"});
    f.boxes.clear();
    int asked = 0;
    EXPECT_TRUE(VSurvCompCsvByButton(f.Dlg(), dir.filePath("after.csv"), &asked).empty());
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_NE(std::string(f.boxes[0].text.GetString()).find(VTravStatusText(VTRAV_NOSTATION)), std::string::npos);
    f.boxes.clear();
    f.Press(TRAVDLG_BTN_OK);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_NE(std::string(f.boxes[0].text.GetString()).find(VTravStatusText(VTRAV_NOSTATION)), std::string::npos);
    EXPECT_EQ(f.doc.work.GetNum(), 0);
    EXPECT_EQ(f.Table()->NameToIdx("S1"), -1);
    EXPECT_TRUE(f.Dlg().isVisible());
    f.boxes.clear();
}

// The free station's side switched through the dialog's own command, as a control set from code
// gives it without a key or a click: the CSV button computes again before it writes, so the
// station and its sights it writes belong together.
TEST(TravDlg, SideSwitchedWithoutUserInputStillComputesBeforeWriting)
{
    QTemporaryDir dir;
    TravFixture f(8);
    ASSERT_TRUE(f.cmd);
    f.Go(f.Known(), 0, 1);
    Cells({"FA", "10", "0", "10"});
    f.Go(f.Known(), 1, 1);
    Cells({"FB", "0", "10", "10"});
    f.Go(f.Obs(), 0, 1);
    Cells({"T1", "17", "-4"});
    f.Press(TRAVDLG_BTN_CALC);
    ASSERT_TRUE(f.Elm().IsCalc());
    const std::string before = VSurvCompCsvByButton(f.Dlg(), dir.filePath("before.csv"));
    f.Press(TRAVDLG_ID_CCW);
    const std::string switched = VSurvCompCsvByButton(f.Dlg(), dir.filePath("switched.csv"));
    EXPECT_NE(switched, before);
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_EQ(VSurvCompCsvByButton(f.Dlg(), dir.filePath("computed.csv")), switched);
    for (const auto& b : f.boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// The 観測精度 box shows the last precision in the grids' stale colour once an observation
// changes, and plainly again once computed.
TEST(TravDlg, PrecisionBoxShowsStaleAfterAnEdit)
{
    TravFixture f(1);
    ASSERT_TRUE(f.cmd);
    f.answer = IDYES;
    f.TypeSquare();
    f.Press(TRAVDLG_BTN_CALC);
    auto* box = VGetDlgItemAs<QLineEdit>(&f.Dlg(), TRAVDLG_ID_PRECISION);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->text().isEmpty());
    const QColor plain = box->palette().color(QPalette::Text);
    const COLORREF c = GetCCBListFontCol(0);
    const QColor stale(GetRValue(c), GetGValue(c), GetBValue(c));
    ASSERT_NE(plain, stale);
    f.Go(f.Obs(), 1, 3);
    Cells({"100.02"});
    EXPECT_EQ(box->palette().color(QPalette::Text), stale);
    f.Press(TRAVDLG_BTN_CALC);
    EXPECT_EQ(box->palette().color(QPalette::Text), plain);
    for (const auto& b : f.boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// A traverse of too few rows computes nothing: 計算 and 確定 say how many stations it needs and
// how many it has, not a fault of the angles, and 確定 stores nothing and leaves the panel open.
// A closed loop of one station (whose angle sum is a whole turn off) and of two say so alike.
TEST(TravDlg, TooFewRowsSayWhyAndStoreNothing)
{
    TravFixture f(1);
    ASSERT_TRUE(f.cmd);
    const auto refused = [&f](const char* given) {
        const CString want = CString("閉合トラバースには測点が3点以上必要です（入力されているのは") + given +
                             "点です）。測点の行を追加してください。";
        for (UINT button : {TRAVDLG_BTN_CALC, TRAVDLG_BTN_OK}) {
            f.boxes.clear();
            f.Press(button);
            ASSERT_EQ(f.boxes.size(), 1u) << button;
            EXPECT_EQ(f.boxes[0].text, want) << VCp932ToUtf8(f.boxes[0].text);
        }
        EXPECT_FALSE(f.Elm().IsCalc());
    };
    f.Go(f.Obs(), 0, 1);
    Cells({"P1"}); // a name alone is the grid's empty last row
    refused("0");
    f.Go(f.Obs(), 0, 2);
    Cells({"90", "100"});
    refused("1");
    f.Go(f.Obs(), 1, 1);
    Cells({"P2", "90", "100"});
    refused("2");
    EXPECT_EQ(f.doc.work.GetNum(), 0);
    EXPECT_EQ(f.Table()->NameToIdx("P1"), -1);
    EXPECT_TRUE(f.Dlg().isVisible());
    f.boxes.clear();
}
