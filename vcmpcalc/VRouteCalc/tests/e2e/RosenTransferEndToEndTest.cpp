// 転送 through the real program: a typed route laid out, the 転送 button pressed and 逆計算(単点)
// picked from its menu. The route is stored first and the inverse calculation is the command left
// running, with the laid-out points in order; confirming the route must not end the command that
// receives them.

#include "MainFrm.h"
#include "RosenCmd.h"
#include "RosenTyping.h"
#include "VCZWorkData.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdCalcCmd.h"
#include "VCmdIds.h"
#include "VSurvCompWork.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

std::vector<std::pair<QString, QString>> Plugins()
{
    std::vector<std::pair<QString, QString>> p{{QStringLiteral(VROUTECALC_PLUGIN), QStringLiteral("VRouteCalc.so")}};
#ifdef VPOLYGONCALC_PLUGIN
    p.push_back({QStringLiteral(VPOLYGONCALC_PLUGIN), QStringLiteral("VPolygonCalc.so")});
#endif
    return p;
}

class RosenTransferEndToEnd : public ProgramTest {
protected:
    RosenTransferEndToEnd() : ProgramTest(Plugins()) {}
};

} // namespace

TEST_F(RosenTransferEndToEnd, TransferStoresTheRouteAndLeavesTheInverseCalculationRunning)
{
#ifndef VPOLYGONCALC_PLUGIN
    GTEST_SKIP() << "the inverse calculations' plug-in is not built";
#else
    ASSERT_TRUE(StartFromMenu(20227));
    auto* cmd = dynamic_cast<VCadOpsRosen*>(Running());
    ASSERT_NE(cmd, nullptr);
    CmdRosenDlg& dlg = cmd->GetDlg();
    rosentest::TypeRoute(dlg);
    const auto press = [&](UINT id) {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
        Flush(view);
    };
    press(VCMDCALC_BTN_CALC);
    press(ROSENDLG_BTN_ALL);
    std::vector<CString> names;
    for (const auto& p : dlg.Data().m_PtList)
        if (p->m_Flag & ROSENPT_VALID) names.push_back(p->m_Name);
    ASSERT_GT(names.size(), 30u);

    std::vector<CString> offered;
    ChooseFromNextMenu("逆計算(単点)", &offered);
    press(ROSENDLG_BTN_TRANS);
    Flush(view);
    const std::vector<CString> menu = {"逆計算(単点)", "逆計算(連続)", "逆計算(任意点)"};
    EXPECT_EQ(offered, menu);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    ASSERT_EQ(view->GetCmdEventNum(), 1);
    auto* inv = dynamic_cast<VCmdCalcCmd*>(Running());
    ASSERT_NE(inv, nullptr);
    ASSERT_EQ(inv->GetPanel().CalcElm().GetID(), 207u);
    EXPECT_TRUE(inv->GetPanel().isVisible());
    // The laid-out points arrive in order.
    const QString csv = root.filePath("inv.csv");
    ASSERT_EQ(inv->GetPanel().CalcElm().OutputCSV(Cp(csv), 0), 1);
    std::ifstream in(csv.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string handed = text.str();
    size_t at = 0;
    for (const CString& name : {names.front(), names[names.size() / 2], names.back()}) {
        const size_t next = handed.find(std::string(name.GetString()) + ",", at);
        ASSERT_NE(next, std::string::npos) << VCp932ToUtf8(name.GetString()) << "\n" << VCp932ToUtf8(handed.c_str());
        at = next;
    }
    view->CmdQuit(-1);
    Flush(view);
#endif
}
