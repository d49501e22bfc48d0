// The figure-condition dialog driven headless: the check boxes against the master switch, the
// text colours a colour pick carries, what saving and opening a condition file do, and that the
// caller's block changes only on OK.

#include "ElmJknDlg.h"

#include "CMemFile.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VPopupMenu.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

void ClickOk(QWidget* d)
{
    QWidget* ok = VGetDlgItem(d, IDOK);
    ok->setFocus();
    QTest::mouseClick(ok, Qt::LeftButton);
}

QAbstractButton* Button(QWidget* d, int id) { return VGetDlgItemAs<QAbstractButton>(d, id); }

// Picks entry item of the attribute popup that clicking button opens.
void Pick(QAbstractButton* button, int item)
{
    QTimer::singleShot(0, [item] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible() && !p->IsEnding()) {
                CRect r;
                p->GetGrid()->GetRect(item, &r);
                QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                return;
            }
        }
        ADD_FAILURE() << "the picker did not open";
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

VGdbAttr Tables()
{
    VGdbAttr a;
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 120, 0)}) a.AddColor(VCColor{"", c});
    return a;
}

VCmdCalcPrintElmJkn Defaults()
{
    VCmdCalcPrintElmJkn j;
    VCmdCalcPrintElmJknInit(&j);
    return j;
}

// Every file chooser answers with the next path of the queue.
class Chooser {
public:
    std::vector<CString> answers;
    std::vector<VFileChooserRequest> asked;
    Chooser()
    {
        m_previous = VSetFileChooserHandler([this](const VFileChooserRequest& r, CString* path) {
            asked.push_back(r);
            if (answers.empty()) return 0;
            *path = answers.front();
            answers.erase(answers.begin());
            return 1;
        });
    }
    ~Chooser() { VSetFileChooserHandler(m_previous); }

private:
    VFileChooserHandler m_previous;
};

// Every message box is noted and answered with its default button.
class Boxes {
public:
    std::vector<VMessageBoxRequest> shown;
    Boxes()
    {
        m_previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            shown.push_back(r);
            return VMessageBoxDefaultAnswer(r.type);
        });
    }
    ~Boxes() { VSetMessageBoxHandler(m_previous); }

private:
    VMessageBoxHandler m_previous;
};

std::vector<BYTE> Stream(const VCmdCalcPrintElmJkn& j)
{
    CMemFile f;
    VCmdCalcPrintElmJknWrite(&j, &f);
    return f.Bytes();
}

CString Folder1()
{
    CString s;
    VSysGetUserReg("ALVANECAD", "ElmJknDlg", "folder1", &s);
    return s;
}

} // namespace

// With the master switch every box is ticked; clearing one clears its item yet it still draws.
TEST(ElmJknDlgTest, MasterSwitchTicksAllAndStaysSet)
{
    VCmdCalcPrintElmJkn jkn = Defaults();
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALL, 0, &jkn);
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALLON, 1, &jkn);
    VGdbAttr attr = Tables();
    VTestWhenShown<ElmJknDlg>([](ElmJknDlg* d) {
        EXPECT_EQ(VGetWindowText(d), CString("計算図条件"));
        for (int id : {4004, 4005, 4012, 4013, 4019, 4020, 4014, 4015, 4016, 4017, 4018})
            EXPECT_TRUE(Button(d, id)->isChecked()) << id;
        // The sample buttons show samples, not their template captions.
        EXPECT_TRUE(Button(d, 15011)->text().isEmpty());
        EXPECT_EQ(VGetWindowText(VGetDlgItem(d, 4002)), CString("1:○"));
        EXPECT_TRUE(d->grab().save(VTestShotPath("ElmJknDlg")));
        Button(d, 4014)->setChecked(false);
        ClickOk(d);
    });
    ASSERT_EQ(VCmdCalcPrintElmJknDlg(&jkn, &attr, nullptr), 1);
    EXPECT_EQ(jkn.dist.sw & 0x01, 0);
    EXPECT_EQ(jkn.dirAng.sw & 0x01, 0x01);
    EXPECT_EQ(VCmdIsCalcPrintElmJknSw(&jkn, VCMDCALCPRINT_DIST), 1);
    EXPECT_NE(jkn.other.sw & VCMDCALCPRINT_MASTER, 0);
}

// The point-name colour becomes the text colour of the names and of the marks' labels; the marks'
// own colour stays. Sizes, kind and pickers reach the block on OK only.
TEST(ElmJknDlgTest, OkCopiesColoursSizesAndKind)
{
    VCmdCalcPrintElmJkn jkn = Defaults();
    jkn.plot.attr.color = 1;
    VGdbAttr attr = Tables();
    VTestWhenShown<ElmJknDlg>([](ElmJknDlg* d) {
        Pick(Button(d, 15025), 3); // point names: colour
        Pick(Button(d, 15029), 2); // distances: colour
        EXPECT_EQ(d->m_Value[14], 3);
        d->SizeBox(2)->SetDouble(7.5);   // distance size
        d->SizeBox(0)->SetDouble(250.0); // point marks: beyond the range
        VGetDlgItemAs<QComboBox>(d, 4002)->setCurrentIndex(4);
        ClickOk(d);
    });
    ASSERT_EQ(VCmdCalcPrintElmJknDlg(&jkn, &attr, nullptr), 1);
    EXPECT_EQ(jkn.pt.attr.color, 3);
    EXPECT_EQ(jkn.pt.attr.textColor, 3);
    EXPECT_EQ(jkn.plot.attr.textColor, 3);
    EXPECT_EQ(jkn.plot.attr.color, 1);
    EXPECT_EQ(jkn.dist.attr.color, 2);
    EXPECT_EQ(jkn.dist.attr.textColor, 2);
    EXPECT_DOUBLE_EQ(jkn.dist.size, 7.5);
    EXPECT_DOUBLE_EQ(jkn.plot.size, 100.0);
    EXPECT_EQ(jkn.plot.kind, 4);
}

TEST(ElmJknDlgTest, CancelAndEnterElsewhereLeaveTheBlock)
{
    VCmdCalcPrintElmJkn jkn = Defaults();
    const std::vector<BYTE> before = Stream(jkn);
    VGdbAttr attr = Tables();
    VCmdCalcPrintElmJknDlg2Prm prm;
    prm.caption = "計算図条件(/tmp/a.epj)";
    VTestWhenShown<ElmJknDlg>([](ElmJknDlg* d) {
        EXPECT_EQ(VGetWindowText(d), CString("計算図条件(/tmp/a.epj)"));
        Pick(Button(d, 15025), 2);
        d->SizeBox(1)->SetDouble(9.0);
        // Enter in a size box moves on and keeps the dialog open.
        d->SizeBox(1)->setFocus();
        QMetaObject::invokeMethod(d, "accept");
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(VCmdCalcPrintElmJknDlg2(&prm, &jkn, &attr, nullptr), 0);
    EXPECT_EQ(Stream(jkn), before);
}

// Saving writes the dialog's values over defaults; opening puts a file's values in the dialog
// only when the whole file reads, and remembers only the paths that worked.
TEST(ElmJknDlgTest, SaveAndOpenConditionFiles)
{
    QTemporaryDir dir;
    const CString folder(dir.path().toLocal8Bit().constData());
    const CString saved = folder + "/cond.epj";
    const CString damaged = folder + "/damaged.epj";
    VSysSetUserReg("ALVANECAD", "ElmJknDlg", "folder1", folder + "/start.epj");

    VCmdCalcPrintElmJkn jkn = Defaults();
    jkn.dist.attr.dispNo = 7; // not shown by the dialog
    jkn.area.size = 6.25;
    VGdbAttr attr = Tables();
    Chooser chooser;
    chooser.answers = {folder + "/cond.txt", damaged, saved};
    Boxes boxes;
    VTestWhenShown<ElmJknDlg>([&](ElmJknDlg* d) {
        QTest::mouseClick(Button(d, 4), Qt::LeftButton); // save, as cond.epj
        EXPECT_EQ(Folder1(), saved);
        // A file cut short opens nothing and is not remembered.
        std::ifstream in(saved.GetString(), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(damaged.GetString(), std::ios::binary) << whole.substr(0, whole.size() / 2);
        d->SizeBox(5)->SetDouble(1.5);
        QTest::mouseClick(Button(d, 3), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(d->SizeBox(5)->GetDouble(), 1.5);
        EXPECT_EQ(Folder1(), saved);
        QTest::mouseClick(Button(d, 3), Qt::LeftButton); // the saved file
        EXPECT_DOUBLE_EQ(d->SizeBox(5)->GetDouble(), 6.25);
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(VCmdCalcPrintElmJknDlg(&jkn, &attr, nullptr), 0);

    ASSERT_EQ(chooser.asked.size(), 3u);
    EXPECT_EQ(chooser.asked[0].open, 0);
    EXPECT_EQ(chooser.asked[0].initialName, folder + "/start.epj");
    EXPECT_EQ(chooser.asked[0].initialFolder, folder);
    EXPECT_EQ(chooser.asked[0].defExt, CString("epj"));
    EXPECT_EQ(chooser.asked[0].filter, CString("計算図条件 (*.epj)|*.epj||"));
    EXPECT_EQ(chooser.asked[1].open, 1);
    EXPECT_EQ(chooser.asked[2].initialName, saved);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, CString("読み込みに失敗しました。"));
    EXPECT_EQ(boxes.shown[0].caption, CString("計算図条件を開く"));
    EXPECT_EQ(Folder1(), saved);

    VCmdCalcPrintElmJkn back = Defaults();
    back.area.size = 0;
    ASSERT_EQ(VCmdCalcPrintElmJknRead(&back, saved), 1);
    EXPECT_DOUBLE_EQ(back.area.size, 6.25);
    EXPECT_EQ(back.dist.attr.dispNo, Defaults().dist.attr.dispNo);
}

// Each drop-down face is wide enough for the longest entry of its table, clear of its arrow; the
// controls moved to make room stay in their rows and groups without overlapping.
TEST(ElmJknDlgTest, DropDownsFitTheirLongestEntries)
{
    VCmdCalcPrintElmJkn jkn = Defaults();
    VGdbAttr attr = Tables();
    attr.AddPen(VCPen{"", 0.10, 0});
    attr.AddPen(VCPen{"", 12.25, 0});
    VCLine solid;
    solid.name = "実線";
    attr.AddLine(solid);
    VCLine chain;
    chain.name = "二点鎖線";
    attr.AddLine(chain);
    attr.AddLayer(VCLayer{"道路中心線", 0, 0, 0});
    // The longest text each column shows (layer, pen, colour, line), as the face writes it.
    CString longest[4];
    longest[0].Format(" %2d:道路中心線", attr.GetLayerNum());
    longest[1].Format(" %2d:12.25", attr.GetPenNum());
    longest[3].Format(" %2d:二点鎖線", attr.GetLineNum());
    VTestWhenShown<ElmJknDlg>([longest](ElmJknDlg* d) {
        const QWidget* first = VGetDlgItem(d, 15011);
        const QFontMetrics fm(first->font());
        for (int g = 0; g < 3; ++g) {
            for (int k = 0; k < 4; ++k) {
                const QWidget* b = VGetDlgItem(d, 15011 + g * 4 + k);
                ASSERT_NE(b, nullptr);
                const int room = b->width() - 5 - 12 - 2;
                EXPECT_GE(room, fm.horizontalAdvance(VToQString(longest[k]))) << g << "," << k;
                if (k < 3) {
                    EXPECT_LT(b->geometry().right(), VGetDlgItem(d, 15011 + g * 4 + k + 1)->geometry().left());
                }
            }
        }
        const QWidget* kind = VGetDlgItem(d, 4002);
        EXPECT_GE(kind->width(), kind->sizeHint().width());
        EXPECT_LT(VGetDlgItem(d, 15011 + 2 * 4 + 3)->geometry().right(), kind->geometry().left());
        EXPECT_LT(kind->geometry().right(), VGetDlgItem(d, 4003)->geometry().left());
        // The size boxes and the buttons on the right stay inside the dialog.
        EXPECT_LE(VGetDlgItem(d, 4003)->geometry().right(), d->width());
        EXPECT_LE(VGetDlgItem(d, IDOK)->geometry().right(), d->width());
        EXPECT_TRUE(d->grab().save(VTestShotPath("ElmJknDlg_fitted")));
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(VCmdCalcPrintElmJknDlg(&jkn, &attr, nullptr), 0);
}
