/*
 * Drives the SIMA output dialog without a user and checks what its parameter block holds
 * afterwards. Each test registers its steps with VTestWhenShown before making the modal call,
 * because that call returns only once the steps have closed the dialog. The steps read and change
 * the list through row and column; the assertions after the call compare the return value and the
 * block, 1 for OK and 0 for cancel.
 */
#include "SIMAPutDlg.h"

#include "VDialogTemplate.h"
#include "VSimaArea.h"
#include "VSurvCompElm.h"
#include "VTestWindows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

class Parcel : public VSurvCompElm, public VSimaArea {
public:
    explicit Parcel(const char* t) : title(t) {}
    unsigned int GetID() override { return VSIMA_MENZ_ID; }
    CString GetSimaTitle() const override { return title; }
    void SetSimaTitle(const CString& t) override { title = t; }
    int GetSimaRowNum() const override { return 0; }
    VSimaAreaRow GetSimaRow(int) const override { return VSimaAreaRow(); }
    void AddSimaRow(const VSimaAreaRow&) override {}
    CString title;
};

// The block keeps the addresses of this object's own parcels, so an Offer must outlive the dialog
// call and not be copied. Choices start as 1, 0, 1, which the list shows as 〇, ×, 〇.
struct Offer {
    Parcel p1{"区画1"}, p2{"区画2"}, p3{"区画3"};
    VCWSIMASelElmDlgPrm prm;
    Offer()
    {
        for (Parcel* p : {&p1, &p2, &p3}) {
            // The cast to VSurvCompElm* comes first because Parcel has two bases and the integer
            // must carry that base's address.
            prm.elements.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(p)));
            prm.choice.Add(p == &p2 ? 0 : 1);
        }
    }
};

CString Cell(SIMAPutDlg* d, int row, int column)
{
    CString s;
    d->m_List->GetItemText(row, column, s);
    return s;
}

} // namespace

TEST(SIMAPutDlgTest, ToggleSelectAllAndConfirm)
{
    Offer o;
    VTestWhenShown<SIMAPutDlg>([](SIMAPutDlg* d) {
        EXPECT_EQ(VGetWindowText(d), CString("SIMA出力"));
        EXPECT_STREQ(Cell(d, 1, 0), "2");
        EXPECT_STREQ(Cell(d, 1, 1), "区画2");
        EXPECT_STREQ(Cell(d, 0, 2), "〇");
        EXPECT_STREQ(Cell(d, 1, 2), "×");
        d->m_List->LDblClick(1, 2);
        EXPECT_STREQ(Cell(d, 1, 2), "〇");
        // A double click on the name column toggles the mark too, so row 1 returns to ×.
        d->m_List->LDblClick(1, 1);
        EXPECT_STREQ(Cell(d, 1, 2), "×");
        EXPECT_TRUE(d->grab().save(VTestShotPath("SIMAPutDlg")));
        QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, 4103), Qt::LeftButton);
        QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, 4105), Qt::LeftButton);
        for (int r = 0; r < 3; ++r) EXPECT_STREQ(Cell(d, r, 2), "×");
        QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, 4104), Qt::LeftButton);
        EXPECT_STREQ(Cell(d, 2, 2), "〇");
        VGetDlgItemAs<QAbstractButton>(d, 4130)->setChecked(false);
        // Enter elsewhere only moves the focus on.
        VGetDlgItem(d, 4130)->setFocus();
        QMetaObject::invokeMethod(d, "accept");
        EXPECT_TRUE(d->isVisible());
        QWidget* ok = VGetDlgItem(d, 1);
        // OK needs the focus first: accept with the focus on 4130 has just left the dialog open.
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_EQ(VCadWriteSIMA_SelElmDlg("現場", &o.prm, nullptr), 1);
    EXPECT_EQ(o.prm.IsZahyoSW, 0);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(o.prm.choice.Get(r), 1);
}

TEST(SIMAPutDlgTest, CancelKeepsThePointTableSwitch)
{
    Offer o;
    VTestWhenShown<SIMAPutDlg>([](SIMAPutDlg* d) {
        EXPECT_TRUE(VGetDlgItemAs<QAbstractButton>(d, 4130)->isChecked());
        VGetDlgItemAs<QAbstractButton>(d, 4130)->setChecked(false);
        QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, 2), Qt::LeftButton);
    });
    EXPECT_EQ(VCadWriteSIMA_SelElmDlg("現場", &o.prm, nullptr), 0);
    // Offer never sets this switch, so 1 is the block's initial value, untouched by the cleared
    // box.
    EXPECT_EQ(o.prm.IsZahyoSW, 1);
}
