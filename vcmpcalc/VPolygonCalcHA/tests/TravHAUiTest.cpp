// The azimuth traverse dialogs as the real widgets over a document with a point table: a stored
// calculation opens with its 補正処理しない state, a stored point typed as the station brings its
// position, and a damaged record is not opened for editing.

#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"

#include "TravHATestData.h"
#include "VPolygonCalcHACmds.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace travha;

namespace {

struct HAFixture : VSurvCompCmdFixture<VCadOpsTrav> {
    explicit HAFixture(UINT command, VGdbRec* rec = nullptr) : VSurvCompCmdFixture(VTravHACmdEntry, QSize(600, 640))
    {
        AddPoint(1, "K1", 12.5, -3.25);
        Start(command, rec);
    }
    VTravDlg& Dlg() const { return cmd->GetDlg(); }
};

void Type(std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        for (const char* c = t; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

} // namespace

TEST(TravHADlg, StoredCalculationOpensWithItsCorrectionSwitch)
{
    VSurvCompDoc d;
    TravCHAData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.known[0] = Pt("K1", 0, 0);
    e.AddRec(Sight("K1", 0, 100));
    e.AddRec(Sight("P1", kPi / 2, 100));
    e.AddRec(Sight("P2", kPi * 5 / 4, 141.43));
    e.flags |= TRAV_FLAG_NOCORR;
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    ASSERT_NE(rec, nullptr);

    HAFixture f(1, rec.get());
    ASSERT_NE(f.cmd, nullptr);
    auto* box = dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(TRAVDLG_ID_NOCORR));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(f.Dlg().Elm().GetNum(), 3);
    EXPECT_TRUE(f.Dlg().Elm().IsCalc());
    // The hidden turn radios of the closed traverse are not there to press.
    EXPECT_EQ(f.Dlg().GetDlgItem(TRAVDLG_ID_CW), nullptr);
    box->click();
    EXPECT_FALSE(f.Dlg().Elm().flags & TRAV_FLAG_NOCORR);
    EXPECT_FALSE(f.Dlg().Elm().IsCalc());
}

TEST(TravHADlg, StoredStationNameBringsItsPosition)
{
    HAFixture f(3);
    ASSERT_NE(f.cmd, nullptr);
    f.Go(f.Dlg().GetKnownList(), 0, 1);
    Type({"K1"});
    const TravPtRec& k = f.Dlg().Elm().known[0];
    EXPECT_EQ(k.x, 12.5);
    EXPECT_EQ(k.y, -3.25);
    EXPECT_EQ(k.flags & (TRAVPT_X | TRAVPT_Y), TRAVPT_X | TRAVPT_Y);
    EXPECT_TRUE(f.boxes.empty());
}

TEST(TravHADlg, DamagedRecordIsNotOpened)
{
    VSurvCompDoc d;
    TravRHAData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.AddRec(Sight("P", 0, 1));
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    ASSERT_NE(rec, nullptr);
    std::vector<unsigned char> b = Block(e);
    b.resize(b.size() - 3);
    rec->SetUserData("計算DATA", b.data(), static_cast<DWORD>(b.size()));
    HAFixture f(4, rec.get());
    EXPECT_EQ(f.cmd, nullptr);
    EXPECT_FALSE(f.boxes.empty());
}
