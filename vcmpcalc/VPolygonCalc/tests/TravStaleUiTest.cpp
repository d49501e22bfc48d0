// Each traverse command typed and computed, then one observation typed anew without 計算: the CSV
// button and 確定 hand on what the edited rows give.

#include "TravUiFixture.h"
#include "VSurvCompOutputs.h"

#include <functional>

using namespace travui;

namespace {

struct StaleCase {
    const char* what;
    UINT command;
    std::function<void(TravFixture&)> type;  // the rows, ready for 計算
    std::function<void(TravFixture&)> edit;  // one observation typed anew
};

const StaleCase kCases[] = {
    {"閉合", 1, [](TravFixture& f) { f.TypeSquare(); },
     [](TravFixture& f) {
         f.Go(f.Obs(), 1, 3);
         Cells({"100.02"});
     }},
    {"結合", 2,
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
     }},
    {"放射", 4,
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
     }},
    {"放射(任意点)", 5,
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
     }},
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
        VSurvCompExpectOutputsFollowEdit(f.Dlg(), [&] { c.edit(f); }, dir.path());
        for (const auto& b : f.boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
    }
}
