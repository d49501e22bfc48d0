// The settings dialogs of the real program, opened through their frame commands and answered by
// typing into their controls: what OK stores, what is brought into range, what Cancel leaves,
// and that the stored settings come back in the next run.

#include "VCadAttrFixture.h"
#include "VCadDraw.h"
#include "VCadJkn.h"
#include "VCadRnd.h"
#include "VCadSettingDlg.h"
#include "VComboBox.h"
#include "VDialogTemplate.h"
#include "VSysReg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

using namespace vcadattrtest;

namespace {

class VCadSettingTest : public VCadAttrTest {
protected:
    // Runs the frame command; once its dialog is up, user acts on it (and presses OK unless it
    // closed the dialog itself).
    template <typename D> void RunDialog(UINT id, const std::function<void(D*)>& user, bool ok = true)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            seen = true;
            EXPECT_EQ(frame->GetHelpInProgress(), id);
            dlg->grab().save(VTestShotPath((std::string("AlvaneCAD_") + dlg->metaObject()->className()).c_str()));
            user(dlg);
            if (!dlg->isVisible()) return;
            QWidget* button = dlg->GetDlgItem(ok ? IDOK : IDCANCEL);
            QTest::mouseClick(button, Qt::LeftButton);
            // A refused OK leaves the dialog up; the test closes it.
            if (dlg->isVisible()) QTest::mouseClick(dlg->GetDlgItem(IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(frame->OnFrameCommand(id), 1);
        EXPECT_TRUE(seen);
        EXPECT_EQ(frame->GetHelpInProgress(), 0u);
    }
};

CString Text(QWidget* dlg, int id) { return VGetDlgItemText(dlg, id); }

} // namespace

// The move rate is kept between 1.01 and 2 and the aperture between 1 and 100; the dialog shows
// the stored values again as whole numbers, and the aperture is back after a restart.
TEST_F(VCadSettingTest, EnvironmentKeepsMoveRateAndApertureInRangeAndStoresThem)
{
    struct Row {
        const char* rate;
        const char* aperture;
        double storedRate;
        int storedAperture;
        const char* shownRate;
    };
    const Row rows[] = {{"-5", "0", 1.01, 1, "1"},
                        {"0", "50", 1.0, 50, "0"},
                        {"150", "250", 2.0, 100, "100"},
                        {"x", "abc", 1.0, 1, "0"}};
    for (const Row& r : rows) {
        RunDialog<SetProcDlg>(33003, [&](SetProcDlg* d) {
            VSetDlgItemText(d, 1041, r.rate);
            VSetDlgItemText(d, 1031, r.aperture);
        });
        EXPECT_NEAR(frame->GetCadJkn()->moveRate, r.storedRate, 1e-12) << r.rate;
        EXPECT_EQ(frame->GetCadJkn()->srchPosAreaSize, r.storedAperture) << r.aperture;
        EXPECT_EQ(view->GetPosAreaSize(), r.storedAperture);
        RunDialog<SetProcDlg>(
            33003,
            [&](SetProcDlg* d) {
                EXPECT_EQ(Text(d, 1041), CString(r.shownRate));
                EXPECT_EQ(std::atoi(Text(d, 1031).GetString()), r.storedAperture);
            },
            false);
    }
    RunDialog<SetProcDlg>(33003, [&](SetProcDlg* d) { VSetDlgItemText(d, 1031, "37"); });
    app.reset();
    app = std::make_unique<CVCadApp>();
    app->SetProgramFolder(Cp(root.filePath("prog")));
    ASSERT_TRUE(app->InitInstance({QStringLiteral("AlvaneCAD")}));
    frame = app->GetMainFrame();
    view = frame->GetActiveView();
    EXPECT_EQ(frame->GetCadJkn()->srchPosAreaSize, 37);
}

// The Shift angle step is shown and taken in whole degrees; a step under one degree is refused
// with a message and the dialog stays, so nothing is stored.
TEST_F(VCadSettingTest, ShiftAngleStepUnderOneDegreeIsRefused)
{
    const double before = frame->GetCadJkn()->snapShiftTurnAng;
    RunDialog<SetProcDlg>(33003, [&](SetProcDlg* d) {
        EXPECT_EQ(Text(d, 1032), CString("45"));
        VSetDlgItemText(d, 1032, "0");
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("環境設定"));
    EXPECT_DOUBLE_EQ(frame->GetCadJkn()->snapShiftTurnAng, before);
    RunDialog<SetProcDlg>(33003, [&](SetProcDlg* d) {
        VSetDlgItemText(d, 1032, "15");
        // Ticked means no start logo; the flag bits follow their boxes.
        VGetDlgItemAs<QCheckBox>(d, 1039)->setChecked(true);
        VGetDlgItemAs<QCheckBox>(d, 1046)->setChecked(false);
    });
    EXPECT_NEAR(frame->GetCadJkn()->snapShiftTurnAng, 15.0 * 3.14159265358979323846 / 180.0, 1e-12);
    EXPECT_EQ(frame->GetCadJkn()->flag & 0x10, 0);
    DWORD splash = 1;
    VSysGetUserReg("ALVANECAD", "VFRAME", "IsSplash", &splash);
    EXPECT_EQ(splash, 0u);
}

// Places and modes outside the lists open as their fallbacks ("秒", "4捨5入", nothing chosen) and
// are stored as them.
TEST_F(VCadSettingTest, RoundingOpensUnknownValuesAsTheirFallbacks)
{
    VCadRnd& rnd = frame->GetCadData()->rnd;
    rnd.disp[1].digits = 12;
    rnd.disp[3].digits = 1;
    rnd.disp[2].mode = 9;
    rnd.disp[6].digits = 7;
    RunDialog<SetRndDlg>(33002, [&](SetRndDlg* d) {
        EXPECT_EQ(VGetDlgItemAs<QComboBox>(d, 1030)->currentIndex(), -1);
        EXPECT_EQ(Text(d, 1034), CString("秒"));
        EXPECT_EQ(Text(d, 1033), CString("4捨5入"));
        EXPECT_EQ(Text(d, 1040), CString("7桁"));
        VGetDlgItemAs<QComboBox>(d, 1041)->setCurrentIndex(2);
    });
    EXPECT_EQ(rnd.disp[1].digits, 3);
    EXPECT_EQ(rnd.disp[3].digits, 4);
    EXPECT_EQ(rnd.disp[2].mode, 5);
    EXPECT_EQ(rnd.disp[6].mode, 10);
    // Stored for the next new drawing.
    VCadRnd next;
    VCadRndGetUserReg("ALVANECAD2", &next);
    EXPECT_EQ(next.disp[6].mode, 10);
    // Cancel changes nothing.
    RunDialog<SetRndDlg>(
        33002, [&](SetRndDlg* d) { VGetDlgItemAs<QComboBox>(d, 1041)->setCurrentIndex(0); }, false);
    EXPECT_EQ(rnd.disp[6].mode, 10);
}

// The display dialog writes the end-point marks switch and colours to the page's renderer.
TEST_F(VCadSettingTest, DisplaySettingsGoToThePageRenderer)
{
    VCadDraw* draw = Page()->draw.get();
    draw->SetFlag(256, 3);
    RunDialog<SetDispDlg>(33039, [&](SetDispDlg* d) {
        VGetDlgItemAs<QCheckBox>(d, 1041)->setChecked(true);
        VGetDlgItemAs<VCadColorButton>(d, 1037)->SetColor(RGB(1, 2, 3));
        VGetDlgItemAs<QCheckBox>(d, 1039)->setChecked(true);
    });
    EXPECT_TRUE(draw->IsFlag(256));
    EXPECT_EQ(draw->GetPosElmModeCol(VCD_POSELM_INNER), RGB(1, 2, 3));
    EXPECT_EQ(frame->GetCadJkn()->flag & 0x40, 0x40);
}

// Choosing zone 3 takes its origin and 0.9999, greys the three boxes and keeps the datum; OK
// copies the choice into the drawing. A latitude typed before Cancel is kept in its history.
TEST_F(VCadSettingTest, GeodeticZoneChoiceAndLatitudeHistory)
{
    VCadDoc* doc = frame->GetCadData();
    doc->keiNo = 0;
    doc->keiPrm.datum = 0;
    RunDialog<SetZKeiDlg>(33032, [&](SetZKeiDlg* d) {
        auto* zone = VGetDlgItemAs<QComboBox>(d, 6010);
        zone->setCurrentIndex(3);
        EXPECT_FALSE(VGetDlgItem(d, 6011)->isEnabled());
        EXPECT_EQ(VGetDlgItemAs<QComboBox>(d, 6014)->currentIndex(), 0);
        zone->setCurrentIndex(0);
        EXPECT_TRUE(VGetDlgItem(d, 6011)->isEnabled());
        // Return in a box moves on and does not close the dialog.
        QTest::keyClick(VGetDlgItemAs<VComboBox>(d, 6011)->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
    });
    VCalcKeiPrm zone3;
    VCalcGetKeiPrm(3, &zone3);
    EXPECT_EQ(doc->keiNo, 0);
    EXPECT_NEAR(doc->keiPrm.B0, zone3.B0, 1e-12);
    EXPECT_NEAR(doc->keiPrm.m0, 0.9999, 1e-12);
    EXPECT_EQ(doc->keiPrm.datum, 0);

    const VCalcKeiPrm kept = doc->keiPrm;
    RunDialog<SetZKeiDlg>(
        33032,
        [&](SetZKeiDlg* d) {
            auto* lat = VGetDlgItemAs<VComboBox>(d, 6011);
            lat->setFocus();
            lat->setEditText(QString::fromLatin1("35.3000"));
            Q_EMIT lat->lineEdit()->editingFinished();
        },
        false);
    EXPECT_DOUBLE_EQ(doc->keiPrm.B0, kept.B0);
    RunDialog<SetZKeiDlg>(
        33032,
        [&](SetZKeiDlg* d) {
            auto* lat = VGetDlgItemAs<VComboBox>(d, 6011);
            ASSERT_GE(lat->count(), 1);
            EXPECT_EQ(VFromQString(lat->itemText(0)), CString("35.3000"));
        },
        false);
}

// A latitude typed into its box and confirmed with a click on OK is committed: the box loses the
// focus to the button before the dialog closes.
TEST_F(VCadSettingTest, LatitudeTypedBeforeOkIsCommitted)
{
    VCadDoc* doc = frame->GetCadData();
    doc->keiNo = 0;
    RunDialog<SetZKeiDlg>(33032, [&](SetZKeiDlg* d) {
        auto* lat = VGetDlgItemAs<VComboBox>(d, 6011);
        QApplication::setActiveWindow(d);
        lat->setFocus();
        lat->lineEdit()->selectAll();
        QTest::keyClicks(lat->lineEdit(), QStringLiteral("36.1500"));
    });
    EXPECT_NEAR(doc->keiPrm.B0, 36.25 * 3.14159265358979323846 / 180.0, 1e-9);
}
