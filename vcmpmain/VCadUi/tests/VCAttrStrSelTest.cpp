// The text-style samples and pickers: one column of cells below the anchor, the clicked entry
// returned, and the pictogram in the square at the sample's left with the title after it.

#include "VCAttrStrSel.h"
#include "VRecordDC.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Opens four text-attribute pickers and clicks a cell from a zero timer that fires inside the
// picker's own event loop, then checks the result, the stored value and the popup's layout. The
// timer has to be queued before the picker is called, because that call returns only when the
// popup has ended. OpenPopup passes over popups that are already ending, so a later run can't pick
// up an earlier one's popup. The sample painters are checked apart, against recorded drawing
// calls.
VPopupDlg* OpenPopup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible() && !p->IsEnding()) return p;
    return nullptr;
}

const CRect kAnchor(50, 50, 150, 70);

} // namespace

TEST(VCAttrStrSel, EachPickerGivesTheClickedEntry)
{
    VSTRSTYLE style = VSTRSTYLE_HORZ;
    int pos = 0;
    VSTRHAITIW haiti = VSTRHAITIW_START;
    VSTRSOU sou = VSTRSOU_NONE;
    // value reads the variable its picker writes, cast to int where it is an enum, so that one
    // table serves them all. count is also the expected number of rows.
    const struct {
        const char* name;
        std::function<int()> pick;
        std::function<int()> value;
        int count, click;
    } rows[] = {
        {"VCAttrSelVStrStyle", [&] { return VCAttrSelVStrStyle(&style, kAnchor, nullptr, 0, 0); },
         [&] { return int(style); }, 3, 2},
        {"VCAttrSelVStrPosMode", [&] { return VCAttrSelVStrPosMode(&pos, kAnchor, nullptr, 0, 0); },
         [&] { return pos; }, 9, 8},
        {"VCAttrSelVStrHaitiW", [&] { return VCAttrSelVStrHaitiW(&haiti, kAnchor, nullptr, 0, 0); },
         [&] { return int(haiti); }, 4, 3},
        {"VCAttrSelVStrSou", [&] { return VCAttrSelVStrSou(&sou, kAnchor, nullptr, 0, 0); }, [&] { return int(sou); },
         6, 4},
    };
    const QString dir = QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots");
    QDir().mkpath(dir);
    for (const auto& r : rows) {
        int rowsSeen = 0, columns = 0, w = 0, h = 0;
        QTimer::singleShot(0, [&] {
            VPopupDlg* p = OpenPopup();
            ASSERT_NE(p, nullptr);
            rowsSeen = p->m_rows;
            columns = p->m_columns;
            w = p->m_cellWidth;
            h = p->m_cellHeight;
            EXPECT_TRUE(p->grab().save(dir + "/" + r.name + ".png"));
            CRect c;
            p->GetGrid()->GetRect(r.click, &c);
            QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2));
        });
        EXPECT_EQ(r.pick(), 1) << r.name;
        EXPECT_EQ(r.value(), r.click) << r.name;
        EXPECT_EQ(rowsSeen, r.count) << r.name;
        EXPECT_EQ(columns, 1) << r.name;
        EXPECT_EQ(w, 50) << r.name;
        EXPECT_EQ(h, 16) << r.name;
        // Escape leaves the value.
        QTimer::singleShot(0, [&] {
            if (VPopupDlg* p = OpenPopup()) QTest::keyClick(p->GetGrid(), Qt::Key_Escape);
        });
        EXPECT_EQ(r.pick(), 0) << r.name;
        // The first run left r.click in the variable, so Escape must neither clear nor reset it.
        EXPECT_EQ(r.value(), r.click) << r.name;
    }
}

TEST(VCAttrStrSel, SamplePlacesPictureAndTitle)
{
    // An 18-pixel row: the 16 x 15 picture centred in the 18 x 18 square, the title from x = 20.
    VRecordDC dc(200, 40);
    // The picture's offset is (18 - 16) / 2 = 1 across and (18 - 15) / 2 = 1 down by integer
    // division.
    VCAttrDrawVStrSou(&dc, CRect(0, 0, 120, 18), VSTRSOU_NONE, nullptr);
    bool picture = false, title = false;
    for (const VDCCall& c : dc.Calls()) {
        if (c.name == "DrawImage") picture = c.args.at(0) == 1 && c.args.at(1) == 1 && c.args.at(2) == 16;
        if (c.hasText) title = c.text == CString("装飾なし");
    }
    EXPECT_TRUE(picture) << dc.Text();
    EXPECT_TRUE(title) << dc.Text();
    // Values outside the lists draw nothing.
    VRecordDC none(200, 40);
    // Styles end at 2 and positions at 8, so 3 and 9 are the first values past them. One recorder
    // takes all three calls, so a single drawn item fails the test.
    VCAttrDrawVStrStyle(&none, CRect(0, 0, 120, 18), static_cast<VSTRSTYLE>(3), nullptr);
    VCAttrDrawVStrPosMode(&none, CRect(0, 0, 120, 18), 9, nullptr);
    VCAttrDrawVStrSou(&none, CRect(0, 0, 120, 18), static_cast<VSTRSOU>(-1), nullptr);
    EXPECT_TRUE(none.Calls().empty());
}
