// The 印刷 button of each command opened from its menu item, clicked in the real panel: the menu
// under it offers only the prints the calculation has, and the report it offers is printed.

#include "MiscEndToEnd.h"
#include "VSurvCompPrintFixture.h"

TEST_F(MiscEndToEnd, PrintMenuOffersOnlyWhatTheCalculationPrints)
{
    const std::vector<std::string> reportOnly = {CString("帳票印刷").str()};
    const struct {
        UINT id;
        const char* shot;
        std::vector<std::string> offered;
    } cases[] = {
        {VCMD_CALC_HENSINK, "MiscPrintMenu_hensink", reportOnly},
        {VCMD_CALC_HENSINM, "MiscPrintMenu_hensinm", reportOnly},
        {VCMD_CALC_SUIJUN, "MiscPrintMenu_suijun", reportOnly},
        {VCMD_CALC_TRI, nullptr, reportOnly},
    };
    VSurvCompFakePlotter plot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        VCmdCalcCmd* cmd = nullptr;
        VMiscDlg* dlg = Open(c.id, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        const size_t printed = plot.lists.size();
        {
            VSurvCompMenuAnswer answer("帳票印刷", c.shot);
            Button(*dlg, VCMDCALC_BTN_PRINT);
            EXPECT_EQ(answer.shown, 1);
            EXPECT_EQ(answer.texts, c.offered);
        }
        // The report it offers is the one laid out.
        ASSERT_EQ(plot.lists.size(), printed + 1);
        EXPECT_EQ(plot.lists.back().second, &dlg->Elm());
        EXPECT_TRUE(plot.figs.empty());
        Button(*dlg, VCMDCALC_BTN_CANCEL);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
}
