// The report-condition dialog driven headless: switch bits, numbers, text colours and the angle
// form on OK, and report files that open or fail without touching the dialog or the registry.

#include "ListJknDlg.h"

#include "CMemFile.h"
#include "VChooser.h"
#include "VCmdCalcPrintListJkn.h"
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
#include <QFontMetrics>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

QAbstractButton* Button(QWidget* d, int id) { return VGetDlgItemAs<QAbstractButton>(d, id); }

void ClickOk(QWidget* d)
{
    QWidget* ok = VGetDlgItem(d, IDOK);
    ok->setFocus();
    QTest::mouseClick(ok, Qt::LeftButton);
}

VCmdCalcPrintListJkn Defaults()
{
    VCmdCalcPrintListJkn j;
    VCmdCalcPrintListJknInit(&j);
    return j;
}

class Answers {
public:
    std::vector<CString> paths;
    std::vector<VMessageBoxRequest> boxes;
    Answers()
    {
        m_chooser = VSetFileChooserHandler([this](const VFileChooserRequest&, CString* path) {
            if (paths.empty()) return 0;
            *path = paths.front();
            paths.erase(paths.begin());
            return 1;
        });
        m_box = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return VMessageBoxDefaultAnswer(r.type);
        });
    }
    ~Answers()
    {
        VSetFileChooserHandler(m_chooser);
        VSetMessageBoxHandler(m_box);
    }

private:
    VFileChooserHandler m_chooser;
    VMessageBoxHandler m_box;
};

CString Folder1()
{
    CString s;
    VSysGetUserReg("ALVANECAD", "ListJknDlg", "folder1", &s);
    return s;
}

} // namespace

// Each drop-down face is wide enough for the longest entry of its table, clear of its arrow
// (「1:0.10」, a layer's name, 「1:実線/CONTINUOUS」); the controls moved to make room do not overlap
// and stay inside.
TEST(ListJknDlgTest, DropDownsFitTheirLongestEntries)
{
    VCmdCalcPrintListJkn jkn = Defaults();
    VGdbAttr attr;
    attr.AddColor(VCColor{"", RGB(0, 0, 0)});
    attr.AddPen(VCPen{"", 0.10, 0});
    attr.AddPen(VCPen{"", 12.25, 0});
    VCLine chain;
    chain.name = "二点鎖線";
    attr.AddLine(chain);
    VCLine named; // as a drawing's own tables name their line styles
    named.name = "実線/CONTINUOUS";
    attr.AddLine(named);
    attr.AddLayer(VCLayer{"IP", 0, 0, 0});
    attr.AddLayer(VCLayer{"道路中心線", 0, 0, 0});
    VCFont font;
    font.font.face = "ＭＳ ゴシック";
    attr.AddFont(font);
    // The longest text each column shows (layer, pen, colour, line), as the face writes it.
    CString longest[4];
    longest[0].Format(" %2d:道路中心線", attr.GetLayerNum());
    longest[1].Format(" %2d:12.25", attr.GetPenNum());
    longest[3].Format(" %2d:実線/CONTINUOUS", attr.GetLineNum());
    VTestWhenShown<ListJknDlg>([&longest](ListJknDlg* d) {
        // Each group's first face (layer, pen, colour, then font or line style).
        const int first[6] = {4107, 4111, 4118, 4122, 15015, 15019};
        for (int g = 0; g < 6; ++g) {
            for (int k = 0; k < 4; ++k) {
                const QWidget* b = VGetDlgItem(d, first[g] + k);
                ASSERT_NE(b, nullptr);
                const QFontMetrics fm(b->font());
                int need = fm.horizontalAdvance(VToQString(longest[k]));
                if (k == 3 && g < 3) need = 2 * fm.height() + fm.horizontalAdvance(VToQString(CString("ＭＳ ゴシック")));
                EXPECT_GE(b->width() - 5 - 12 - 2, need) << g << "," << k;
                if (k < 3) {
                    EXPECT_LT(b->geometry().right(), VGetDlgItem(d, first[g] + k + 1)->geometry().left());
                }
            }
        }
        // The size boxes, the angle forms and the buttons on the right stay clear and inside.
        EXPECT_LT(VGetDlgItem(d, 4110)->geometry().right(), VGetDlgItem(d, 4115)->geometry().left());
        const QWidget* angle = VGetDlgItem(d, 4129);
        EXPECT_GE(angle->width(), angle->sizeHint().width());
        for (int id : {4115, 4129, static_cast<int>(IDOK), 4}) EXPECT_LE(VGetDlgItem(d, id)->geometry().right(), d->width()) << id;
        EXPECT_LT(VGetDlgItem(d, 15022)->geometry().right(), VGetDlgItem(d, IDOK)->geometry().left());
        EXPECT_TRUE(d->grab().save(VTestShotPath("ListJknDlg_fitted")));
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(VCmdCalcPrintListJknDlg(&jkn, &attr, nullptr), 0);
}

TEST(ListJknDlgTest, OkCopiesSwitchesNumbersColoursAndAngleForm)
{
    VCmdCalcPrintListJkn jkn = Defaults();
    jkn.sw = 0x04; // bit 2 only: kept whatever the boxes say
    VGdbAttr attr;
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255)}) attr.AddColor(VCColor{"", c});
    VTestWhenShown<ListJknDlg>([](ListJknDlg* d) {
        EXPECT_EQ(VGetWindowText(d), CString("計算帳票条件"));
        EXPECT_EQ(VGetWindowText(VGetDlgItem(d, 4129)), CString("12°34′56.78″"));
        EXPECT_EQ(VGetWindowText(d->NumberBox(6)), CString("0.80"));
        EXPECT_TRUE(d->grab().save(VTestShotPath("ListJknDlg")));
        for (int id : {4105, 4126, 4106, 4127, 4128}) {
            EXPECT_FALSE(Button(d, id)->isChecked()) << id;
            Button(d, id)->setChecked(id != 4106);
        }
        // The item-data colour from its picker.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible() && !p->IsEnding()) {
                    CRect r;
                    p->GetGrid()->GetRect(2, &r);
                    QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                }
        });
        QTest::mouseClick(Button(d, 4120), Qt::LeftButton);
        d->NumberBox(1)->SetDouble(-2500); // a margin beyond the range
        d->NumberBox(7)->SetDouble(0.65);
        VGetDlgItemAs<QComboBox>(d, 4129)->setCurrentIndex(3);
        ClickOk(d);
    });
    ASSERT_EQ(VCmdCalcPrintListJknDlg(&jkn, &attr, nullptr), 1);
    EXPECT_EQ(jkn.sw,
              0x04 | VCMDCALCLIST_SW_TITLE | VCMDCALCLIST_SW_NAME | VCMDCALCLIST_SW_TITLEALL | VCMDCALCLIST_SW_NAMEALL);
    EXPECT_EQ(jkn.itemDataAttr.color, 2);
    EXPECT_EQ(jkn.itemDataAttr.textColor, 2);
    EXPECT_EQ(jkn.itemTitleAttr.textColor, 0);
    EXPECT_DOUBLE_EQ(jkn.marginLeft, -1000.0);
    EXPECT_DOUBLE_EQ(jkn.itemDataFactor, 0.65);
    EXPECT_EQ(jkn.angForm, 3);
}

// An old report file without the angle form opens with the default form; a damaged one fills
// nothing, is not remembered and says why.
TEST(ListJknDlgTest, OpenOldAndDamagedReportFiles)
{
    QTemporaryDir dir;
    const CString folder(dir.path().toLocal8Bit().constData());
    VCmdCalcPrintListJkn written = Defaults();
    written.rowHeight = 6.5;
    CMemFile mem;
    ASSERT_EQ(VCmdCalcPrintListJknWrite(&written, &mem), 1);
    std::string bytes(mem.Bytes().begin(), mem.Bytes().end());
    bytes[0] = 100;
    bytes.resize(VCmdCalcPrintListJkn::kOldStreamBytes);
    const CString old = folder + "/old.lpj";
    std::ofstream(old.GetString(), std::ios::binary) << bytes;
    const CString damaged = folder + "/damaged.lpj";
    std::ofstream(damaged.GetString(), std::ios::binary) << bytes.substr(0, 60);
    VSysSetUserReg("ALVANECAD", "ListJknDlg", "folder1", CString("/nowhere/start.lpj"));

    VCmdCalcPrintListJkn jkn = Defaults();
    jkn.angForm = 3;
    VGdbAttr attr;
    Answers answers;
    answers.paths = {damaged, folder + "/old", folder + "/none/x.lpj"};
    VTestWhenShown<ListJknDlg>([&](ListJknDlg* d) {
        QTest::mouseClick(Button(d, 3), Qt::LeftButton);
        EXPECT_EQ(VGetWindowText(VGetDlgItem(d, 4129)), CString("12 34 56.78"));
        EXPECT_EQ(Folder1(), CString("/nowhere/start.lpj"));
        QTest::mouseClick(Button(d, 3), Qt::LeftButton); // "old" takes the extension
        EXPECT_EQ(VGetDlgItemAs<QComboBox>(d, 4129)->currentIndex(), 1);
        EXPECT_DOUBLE_EQ(d->NumberBox(0)->GetDouble(), 6.5);
        EXPECT_EQ(Folder1(), old);
        QTest::mouseClick(Button(d, 4), Qt::LeftButton); // a folder that does not exist
        EXPECT_EQ(Folder1(), old);
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(VCmdCalcPrintListJknDlg(&jkn, &attr, nullptr), 0);
    EXPECT_EQ(jkn.angForm, 3);
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[0].text, CString("読み込みに失敗しました。"));
    EXPECT_EQ(answers.boxes[0].caption, CString("計算帳票条件を開く"));
    EXPECT_EQ(answers.boxes[1].caption, CString("計算帳票条件を保存"));
}
