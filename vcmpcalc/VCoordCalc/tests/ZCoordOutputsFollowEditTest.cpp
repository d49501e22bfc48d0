// Every coordinate command on the calculation frame, typed with keys into its real panel, then one
// input typed anew: CSV and 確定 (and the point file of the lat/long conversions, and the list's
// send to a total station) hand on what the edited inputs give, never the earlier results.

#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"
#include "ZTsPeer.h"

#include "VChooser.h"
#include "VSurvCompOutputs.h"
#include "VTextCodec.h"
#include "ZBLCmd.h"
#include "ZCoordCmd.h"
#include "ZHelmertData.h"
#include "ZListCmd.h"
#include "ZMat3Data.h"
#include "ZMatData.h"
#include "ZRS232C.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The text typed into a cell as the user does: the cursor put there, the keys, then Enter unless
// the editor is to stay open.
void Keys(VEditList* grid, int row, int column, const char* text, bool enter = true)
{
    if (row >= grid->GetCnt()) grid->AddRec(row + 1 - grid->GetCnt());
    grid->setFocus();
    grid->SetCurPos(row, column);
    for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A row typed cell after cell from column 1 on; empty texts skip their cell.
void KeyRow(VEditList* grid, int row, std::initializer_list<const char*> cells)
{
    int column = 1;
    for (const char* t : cells) {
        if (*t) Keys(grid, row, column, t);
        ++column;
    }
}

std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// What a panel button writes into the file the user chooses; empty when nothing was written.
std::string WrittenBy(VCmdCalcPanelDlg& dlg, UINT id, const QString& path)
{
    QFile::remove(path);
    VFileChooserHandler before = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        *out = VPathFromNative(QFile::encodeName(path).toStdString());
        return 1;
    });
    if (auto* button = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))) button->click();
    VSetFileChooserHandler(before);
    return ReadFile(path);
}

template <class Cmd> struct Fixture : VSurvCompCmdFixture<Cmd> {
    explicit Fixture(UINT command) : VSurvCompCmdFixture<Cmd>(VCoordCalcCmdEntry, QSize(900, 640))
    {
        this->AddPoint(1, "K1", 100, 200);
        this->Start(command, nullptr);
    }
};

} // namespace

// 座標変換(主→副) and (副→主): the origin, the angle and a point typed; the angle typed anew.
TEST(ZCoordOutputsFollowEdit, MainSubAngleTypedAnew)
{
    QTemporaryDir dir;
    for (UINT command : {ZCOORD_CMD_ZMAT1, ZCOORD_CMD_ZMAT2}) {
        SCOPED_TRACE(command);
        Fixture<VCadOpsZPair> f(command);
        ASSERT_TRUE(f.cmd);
        auto& dlg = static_cast<CmdZPairDlg&>(f.cmd->GetDlg());
        Keys(dlg.GetPrmList(), 0, 0, "10");
        Keys(dlg.GetPrmList(), 0, 1, "20");
        Keys(dlg.GetPrmList(), 0, 2, "30");
        KeyRow(dlg.GetPtList(), 0, {"P1", "150", "260", "S1"});
        KeyRow(dlg.GetPtList(), 1, {"P2", "-40.5", "12.25", "S2"});
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { Keys(dlg.GetPrmList(), 0, 2, "45"); }, dir.path());
        EXPECT_TRUE(f.boxes.empty());
        VPt at;
        ASSERT_TRUE(f.PointAt("S1", &at));
    }
}

// 座標変換(２点): both control rows and a point typed; a control point's target typed anew.
TEST(ZCoordOutputsFollowEdit, TwoPointControlTypedAnew)
{
    QTemporaryDir dir;
    Fixture<VCadOpsZPair> f(ZCOORD_CMD_ZMAT3);
    ASSERT_TRUE(f.cmd);
    CmdZPairDlg& dlg = f.cmd->GetDlg();
    KeyRow(dlg.GetPairList(), 0, {"A1", "0", "0", "B1", "1000", "2000"});
    KeyRow(dlg.GetPairList(), 1, {"A2", "100", "0", "B2", "1000", "2100"});
    KeyRow(dlg.GetPtList(), 0, {"P1", "50", "50", "Q1"});
    VSurvCompExpectOutputsFollowEdit(
        dlg, [&] { Keys(dlg.GetPairList(), 1, 6, "2200"); }, dir.path());
    EXPECT_TRUE(f.boxes.empty());
}

// BLXY変換 and XYBL変換: rows typed, one coordinate typed anew; the point file (VBL) saved straight
// after the edit holds the edited row's conversion too.
TEST(ZCoordOutputsFollowEdit, LatLongRowTypedAnew)
{
    QTemporaryDir dir;
    for (UINT command : {ZCOORD_CMD_BLXY, ZCOORD_CMD_XYBL}) {
        SCOPED_TRACE(command);
        Fixture<VCadOpsZBL> f(command);
        ASSERT_TRUE(f.cmd);
        CmdZBLDlg& dlg = f.cmd->GetDlg();
        CmdZBLList* grid = dlg.GetList();
        const bool toPlane = command == ZCOORD_CMD_BLXY;
        const int column = toPlane ? static_cast<int>(ZBLXY_COL_L) : static_cast<int>(ZXYBL_COL_Y);
        if (toPlane) {
            KeyRow(grid, 0, {"33.0100", "129.3100", "N1"});
            KeyRow(grid, 1, {"33.0200", "129.3000", "N2", "", "", "4.5"});
        } else {
            KeyRow(grid, 0, {"N1", "1000", "2000"});
            KeyRow(grid, 1, {"N2", "-500.25", "700"});
        }
        auto edit = [&](const char* text) { return [grid, column, text] { Keys(grid, 1, column, text); }; };
        f.Press(VCMDCALC_BTN_CALC);
        const std::string before = WrittenBy(dlg, ZBLDLG_BTN_SAVE, dir.path() + "/before.vbl");
        ASSERT_FALSE(before.empty());
        edit(toPlane ? "129.3200" : "750")();
        const std::string edited = WrittenBy(dlg, ZBLDLG_BTN_SAVE, dir.path() + "/edited.vbl");
        EXPECT_NE(edited, before);
        f.Press(VCMDCALC_BTN_CALC);
        EXPECT_EQ(WrittenBy(dlg, ZBLDLG_BTN_SAVE, dir.path() + "/computed.vbl"), edited);
        VSurvCompExpectOutputsFollowEdit(dlg, edit(toPlane ? "129.3300" : "800"), dir.path());
        EXPECT_TRUE(f.boxes.empty());
    }
}

// 座標リスト: rows typed, a coordinate typed anew; CSV and 確定 give the list as it now stands, and so
// does a send to the instrument whose cell editor was still open when 光波 was chosen.
TEST(ZCoordOutputsFollowEdit, ListRowTypedAnew)
{
    QTemporaryDir dir;
    Fixture<VCadOpsZList> f(ZCOORD_CMD_ZLIST);
    ASSERT_TRUE(f.cmd);
    CmdZListDlg& dlg = f.cmd->GetDlg();
    CmdZListList* grid = dlg.GetList();
    KeyRow(grid, 0, {"N1", "10", "20"});
    KeyRow(grid, 1, {"N2", "30", "40", "5"});
    VSurvCompExpectOutputsFollowEdit(
        dlg, [&] { Keys(grid, 1, ZLIST_COL_X, "35"); }, dir.path());

    f.Start(ZCOORD_CMD_ZLIST, nullptr);
    ASSERT_TRUE(f.cmd);
    CmdZListDlg& again = f.cmd->GetDlg();
    KeyRow(again.GetList(), 0, {"N1", "10", "20"});
    Keys(again.GetList(), 0, ZLIST_COL_Y, "25", false);
    ztstest::Peer peer;
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
    peer.onLine = [](ztstest::Peer& p, size_t, const std::string&) { p.Write("ok\r\n"); };
    // OK in the settings dialog once it is up.
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<RS232CDlg*>(QApplication::activeModalWidget());
        if (d) dynamic_cast<QAbstractButton*>(d->GetDlgItem(IDOK))->click();
        if (d || clock.elapsed() > 10000) poll.stop();
    });
    poll.start(0);
    again.RunTotalStation(ZLIST_TS_SEND);
    EXPECT_NE(peer.stream.find("G,N1,10.000,25.000,"), std::string::npos) << peer.stream;
}
