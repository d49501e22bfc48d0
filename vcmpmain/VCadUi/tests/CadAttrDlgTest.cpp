// The attribute table pages and the attribute dialog, driven headless: the grids edit the tables
// in place with their rules (duplicate layers, 16-bit arrow sizes, line kinds renaming defaults),
// and the dialog returns 0, 1 or 2, reads and writes attribute files and keeps the tables no
// smaller than the drawing uses.

#include "CadAttrDlg.h"
#include "CadAttrSubDlg.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VChooser.h"
#include "VEdit.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPopupMenu.h"
#include "VRect.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers every message box, keeping what it said.
struct Boxes {
    std::vector<VMessageBoxRequest> seen;
    int answer = IDOK;
    VMessageBoxHandler old;
    Boxes()
    {
        old = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            seen.push_back(r);
            return answer;
        });
    }
    ~Boxes() { VSetMessageBoxHandler(old); }
};

// Answers every file dialog with the next path of the list (an empty path cancels).
struct Files {
    std::vector<CString> answers;
    std::vector<VFileChooserRequest> seen;
    VFileChooserHandler old;
    Files()
    {
        old = VSetFileChooserHandler([this](const VFileChooserRequest& r, CString* path) {
            seen.push_back(r);
            if (answers.empty() || answers.front().IsEmpty()) {
                if (!answers.empty()) answers.erase(answers.begin());
                return 0;
            }
            *path = answers.front();
            answers.erase(answers.begin());
            return 1;
        });
    }
    ~Files() { VSetFileChooserHandler(old); }
};

CString Cp(const QString& s) { return VFromQString(s); }

// A page standing alone on its tables.
template <typename Page> struct PageFixture {
    VGdbAttr attr;
    Page page{nullptr};
    PageFixture()
    {
        page.m_pAttr = &attr;
        page.Create();
        page.resize(400, 300);
    }
    ~PageFixture() { page.DestroyWindow(); }
    auto* list() { return page.GetTypedList(); }
};

} // namespace

TEST(CadAttrSubDlg, LayerNamesStayUnique)
{
    PageFixture<CadALayerDlg> f;
    f.attr.ClearLayer();
    for (const char* n : {"A", "B", "C", "D"}) f.attr.AddLayer(VCLayer{n});
    f.page.ResetDataNum();
    Boxes boxes;
    EXPECT_EQ(f.list()->GetCnt(), 4);
    EXPECT_EQ(f.list()->SetItemText(3, 1, "A"), 0);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, CString("同一名は、登録できません。"));
    EXPECT_EQ(boxes.seen[0].caption, CString("レイヤ"));
    EXPECT_EQ(f.attr.GetLayer(3)->name, CString("D"));
    EXPECT_EQ(f.list()->SetItemText(3, 1, "D"), 1); // its own name
    EXPECT_EQ(f.list()->SetItemText(3, 1, ""), 1);  // empty allowed
    EXPECT_EQ(boxes.seen.size(), 1u);
    CString text;
    f.list()->GetItemText(2, 0, text);
    EXPECT_EQ(text, CString("3"));
    EXPECT_EQ(f.list()->IsInsert() + f.list()->IsDelete() + f.list()->IsMove(), 0);
    EXPECT_EQ(f.list()->IsClipboard(), 1);
}

TEST(CadAttrSubDlg, ColourChannelsAndRightClick)
{
    PageFixture<CadAColorDlg> f;
    f.attr.ClearColor();
    for (int i = 0; i < 6; ++i) f.attr.AddColor(VCColor{CString(), RGB(255, 0, 0)});
    f.page.ResetDataNum();
    EXPECT_EQ(f.list()->SetItemInt(0, 4, 128), 1);
    EXPECT_EQ(f.attr.GetColor(0)->color, RGB(255, 128, 0));
    int g = 0;
    f.list()->GetItemInt(0, 4, g);
    EXPECT_EQ(g, 128);
    // Rows 2 and 5 selected: a colour chosen from row 5 goes to both.
    auto old = VSetColorChooserHandler([](COLORREF current, COLORREF* chosen) {
        EXPECT_EQ(current, RGB(255, 0, 0));
        *chosen = RGB(1, 2, 3);
        return 1;
    });
    f.list()->SetSelect(2, -1);
    f.list()->SetSelect(5, -1);
    f.list()->RClick(5, 1);
    VSetColorChooserHandler(old);
    EXPECT_EQ(f.attr.GetColor(2)->color, RGB(1, 2, 3));
    EXPECT_EQ(f.attr.GetColor(5)->color, RGB(1, 2, 3));
    EXPECT_EQ(f.attr.GetColor(3)->color, RGB(255, 0, 0));
    f.page.show();
    EXPECT_TRUE(f.page.grab().save(VTestShotPath("CadAColorDlg")));
}

TEST(CadAttrSubDlg, LineKindsRenameOnlyDefaultNames)
{
    PageFixture<CadALineDlg> f;
    f.attr.ClearLine();
    const struct {
        const char* name;
        BYTE kind;
    } lines[] = {{"破線", 2}, {"私の線", 2}, {"", 2}, {"", 4}, {"", 0}};
    for (const auto& l : lines) {
        VCLine e;
        e.name = l.name;
        e.num = l.kind;
        f.attr.AddLine(e);
    }
    f.page.ResetDataNum();
    f.list()->ApplyKind({0, 1, 2}, 4);
    EXPECT_EQ(f.attr.GetLine(0)->name, CString("１点鎖線"));
    EXPECT_EQ(f.attr.GetLine(1)->name, CString("私の線"));
    EXPECT_EQ(f.attr.GetLine(2)->name, CString("１点鎖線"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.attr.GetLine(i)->num, 4);
    // Kind 4 offers サイズ1 to サイズ4 and greys the rest; kind 0 greys all ten.
    for (int c = 3; c <= 12; ++c) {
        EXPECT_EQ(f.list()->GetItemEditMode(3, c), c <= 6 ? 1 : 0) << c;
        EXPECT_EQ(f.list()->GetItemEditMode(4, c), 0) << c;
        COLORREF bk = 0;
        EXPECT_EQ(f.list()->GetItemBackColor(4, c, &bk), 1);
        EXPECT_EQ(bk, RGB(192, 192, 192));
    }
    // The kind chooser from a right click: a click on the 5th kind (２点鎖線, 6).
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible()) {
                CRect r;
                p->GetGrid()->GetRect(4, &r);
                QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
            }
    });
    f.page.show();
    f.list()->RClick(4, 5);
    EXPECT_EQ(f.attr.GetLine(4)->num, 6);
    EXPECT_EQ(f.attr.GetLine(4)->name, CString("２点鎖線"));
}

TEST(CadAttrSubDlg, ArrowSizesFitSixteenBits)
{
    PageFixture<CadAArrowDlg> f;
    f.attr.ClearArrow();
    for (BYTE k : {3, 10, 19, 1}) {
        VCArrow a;
        a.type = k;
        f.attr.AddArrow(a);
    }
    f.page.ResetDataNum();
    // Which columns a kind uses.
    const struct {
        int row;
        int size1, size2, angle;
    } uses[] = {{0, 1, 0, 0}, {1, 1, 0, 1}, {2, 1, 1, 0}};
    for (const auto& u : uses) {
        EXPECT_EQ(f.list()->GetItemEditMode(u.row, 2), u.size1) << u.row;
        EXPECT_EQ(f.list()->GetItemEditMode(u.row, 3), u.size2) << u.row;
        EXPECT_EQ(f.list()->GetItemEditMode(u.row, 4), u.angle) << u.row;
    }
    Boxes boxes;
    EXPECT_EQ(f.list()->SetItemDbl(3, 2, 2.5), 1);
    EXPECT_EQ(f.attr.GetArrow(3)->size1, 250);
    double v = 0;
    f.list()->GetItemDbl(3, 2, v);
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_EQ(f.list()->SetItemDbl(3, 3, 655.35), 1);
    EXPECT_EQ(f.attr.GetArrow(3)->size2, 65535);
    // 655.36 would wrap to 0 in 16 bits: refused with a message, the value kept.
    EXPECT_EQ(f.list()->SetItemDbl(3, 3, 655.36), 0);
    EXPECT_EQ(f.list()->SetItemDbl(3, 2, 1000000.0), 0);
    EXPECT_EQ(f.attr.GetArrow(3)->size1, 250);
    EXPECT_EQ(f.attr.GetArrow(3)->size2, 65535);
    EXPECT_EQ(boxes.seen.size(), 2u);
    // A value pasted into a column the kind does not use is ignored.
    EXPECT_EQ(f.list()->SetItemDbl(0, 3, 1.0), 0);
    EXPECT_EQ(f.list()->SetItemInt(1, 4, 45), 1);
    EXPECT_EQ(f.attr.GetArrow(1)->size2, 45);
}

TEST(VCadSetVGdbAttrDialog, ResultsFilesAndMinimums)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString file = Cp(dir.path() + "/five.vea");
    // A file with 5 pens.
    VGdbAttr five;
    five.ClearPen();
    for (int i = 0; i < 5; ++i) five.AddPen();
    ASSERT_EQ(five.WriteT(file), 1);

    // A drawing that uses pen 12.
    VCCdb cdb;
    auto grp = std::make_unique<VCGrp>();
    VCElmAttr ea;
    ea.pen = 12;
    std::unique_ptr<VCElm> elm(VCElmClone(std::make_unique<VRect>(0, 0, 1, 1).release(), &ea));
    ASSERT_EQ(grp->AddData(elm.release()), 1);
    ASSERT_EQ(cdb.AddData(grp.release()), 1);

    VGdbAttr attr;
    attr.ClearPen();
    for (int i = 0; i < 20; ++i) attr.AddPen();
    CString path;
    Files files;
    Boxes boxes;

    auto run = [&](const std::function<void(CadAttrDlg*)>& user) {
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<CadAttrDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            user(dlg);
        });
        return VCadSetVGdbAttrDialog(&path, &attr, &cdb, nullptr);
    };

    // Opening the 5-pen file grows the pens to 13 with a message naming ペン; cancel keeps attr
    // and the path names the file.
    files.answers = {file};
    EXPECT_EQ(run([&](CadAttrDlg* d) {
                  d->GetTab()->Bar()->setCurrentIndex(1);
                  EXPECT_EQ(d->m_CurPage, 1);
                  EXPECT_EQ(d->GetPage(1)->m_MinNum, 13);
                  static_cast<QPushButton*>(d->GetDlgItem(25004))->click();
                  EXPECT_EQ(d->m_pAttr->GetPenNum(), 13);
                  EXPECT_TRUE(d->grab().save(VTestShotPath("CadAttrDlg")));
                  static_cast<QPushButton*>(d->GetDlgItem(IDCANCEL))->click();
              }),
              0);
    EXPECT_EQ(attr.GetPenNum(), 20);
    EXPECT_EQ(path, file);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, CString("\"ペン\"は、すでに存在するデータがありますので数を自動調整します。"));
    EXPECT_EQ(files.seen.at(0).defExt, CString("vea"));
    EXPECT_EQ(files.seen.at(0).flags, 0x80000eu);

    // Typing 12 in the count field keeps 13; confirming after the shrink returns 2.
    EXPECT_EQ(run([&](CadAttrDlg* d) {
                  d->SelectPage(1);
                  auto* count = static_cast<VEdit*>(d->GetDlgItem(25010));
                  count->setText("12");
                  d->OnKillFocusCount();
                  EXPECT_EQ(d->m_pAttr->GetPenNum(), 13);
                  d->EndDialog(IDOK);
              }),
              2);
    EXPECT_EQ(attr.GetPenNum(), 13);

    // Growing only returns 1; a layer L3 already there names the new third layer L3_1.
    attr.ClearLayer();
    attr.AddLayer(VCLayer{"L3"});
    attr.AddLayer(VCLayer{"X"});
    EXPECT_EQ(run([&](CadAttrDlg* d) {
                  d->SetTableNum(0, 3);
                  d->EndDialog(IDOK);
              }),
              1);
    ASSERT_EQ(attr.GetLayerNum(), 3);
    EXPECT_EQ(attr.GetLayer(2)->name, CString("L3_1"));

    // Saving as parts.txt writes parts.vea, which reads back the same tables.
    files.answers = {Cp(dir.path() + "/parts.txt")};
    run([&](CadAttrDlg* d) {
        static_cast<QPushButton*>(d->GetDlgItem(25006))->click();
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(path, Cp(dir.path() + "/parts.vea"));
    VGdbAttr back;
    ASSERT_EQ(back.ReadT(path), 1);
    EXPECT_EQ(back.GetPenNum(), 13);
    EXPECT_EQ(back.GetLayerNum(), 3);
    EXPECT_EQ(back.GetLayer(2)->name, CString("L3_1"));

    // A file that does not read: a message, the work copy untouched.
    boxes.seen.clear();
    QFile bad(dir.path() + "/bad.vea");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("garbage\r\n");
    bad.close();
    files.answers = {Cp(dir.path() + "/bad.vea")};
    run([&](CadAttrDlg* d) {
        d->SelectPage(1);
        static_cast<QPushButton*>(d->GetDlgItem(25005))->click();
        EXPECT_EQ(d->m_pAttr->GetPenNum(), 13);
        d->EndDialog(IDCANCEL);
    });
    ASSERT_FALSE(boxes.seen.empty());
    EXPECT_EQ(boxes.seen.back().caption, CString("図形属性部分読み込み"));
}

TEST(VCadSetVGdbAttrDialog, WithoutDatabaseEveryMinimumIsOne)
{
    VGdbAttr attr;
    CString path;
    std::vector<int> mins;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CadAttrDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < CadAttrDlg::kPageNum; ++i) mins.push_back(d->GetPage(i)->m_MinNum);
        d->EndDialog(IDOK);
    });
    EXPECT_EQ(VCadSetVGdbAttrDialog(&path, &attr, nullptr, nullptr), 1);
    EXPECT_EQ(mins, std::vector<int>(6, 1));
}

// A file with too few layers and fonts for the drawing: both grown, named in one message, レイヤ
// first; a partial read takes only the current page's table.
TEST(VCadSetVGdbAttrDialog, OpenNamesEveryGrownTable)
{
    QTemporaryDir dir;
    const CString file = Cp(dir.path() + "/small.vea");
    VGdbAttr small;
    small.ClearLayer();
    small.AddLayer(VCLayer{"only"});
    small.ClearFont();
    small.AddFont();
    small.ClearPen();
    for (int i = 0; i < 7; ++i) small.AddPen();
    ASSERT_EQ(small.WriteT(file), 1);

    VCCdb cdb;
    auto grp = std::make_unique<VCGrp>();
    VCElmAttr ea;
    ea.font = 2;
    std::unique_ptr<VCElm> elm(VCElmClone(std::make_unique<VRect>(0, 0, 1, 1).release(), &ea));
    elm->SetLayerNo(3);
    ASSERT_EQ(grp->AddData(elm.release()), 1);
    ASSERT_EQ(cdb.AddData(grp.release()), 1);

    VGdbAttr attr;
    CString path;
    Files files;
    files.answers = {file, file};
    Boxes boxes;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CadAttrDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        static_cast<QPushButton*>(d->GetDlgItem(25004))->click();
        EXPECT_EQ(d->m_pAttr->GetLayerNum(), 4);
        EXPECT_EQ(d->m_pAttr->GetFontNum(), 3);
        EXPECT_EQ(d->m_pAttr->GetPenNum(), 7);
        // Partial read of the pen page from a file: only the pens are replaced.
        d->SelectPage(1);
        d->SetTableNum(1, 2);
        d->SetTableNum(0, 9);
        static_cast<QPushButton*>(d->GetDlgItem(25005))->click();
        EXPECT_EQ(d->m_pAttr->GetPenNum(), 7);
        EXPECT_EQ(d->m_pAttr->GetLayerNum(), 9);
        d->EndDialog(IDOK);
    });
    const VGdbAttr def;
    const bool shrunk = 7 < def.GetPenNum() || 3 < def.GetFontNum() || 9 < def.GetLayerNum();
    EXPECT_EQ(VCadSetVGdbAttrDialog(&path, &attr, &cdb, nullptr), shrunk ? 2 : 1);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text,
              CString("\"レイヤ、フォント\"は、すでに存在するデータがありますので数を自動調整します。"));
}

// A failed open or save tells the user once: the system's reason when there is one, else the
// plain failure text.
TEST(VCadSetVGdbAttrDialog, FailedOpenAndSaveShowOneMessage)
{
    QTemporaryDir dir;
    const CString junk = Cp(dir.path() + "/absent.vea");
    const CString missing = Cp(dir.path() + "/none/x.vea");
    VGdbAttr attr;
    CString path;
    Files files;
    files.answers = {junk, missing};
    Boxes boxes;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CadAttrDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        static_cast<QPushButton*>(d->GetDlgItem(25004))->click();
        EXPECT_EQ(boxes.seen.size(), 1u);
        static_cast<QPushButton*>(d->GetDlgItem(25006))->click();
        EXPECT_EQ(boxes.seen.size(), 2u);
        d->EndDialog(IDCANCEL);
    });
    VCadSetVGdbAttrDialog(&path, &attr, nullptr, nullptr);
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_FALSE(boxes.seen[0].text.IsEmpty());
    EXPECT_FALSE(boxes.seen[1].text.IsEmpty());
}

TEST(CadAttrSubDlg, FaceListHasNoVerticalFaces)
{
    for (const CString& f : VCadAttrFaceNames()) {
        EXPECT_FALSE(f.IsEmpty());
        EXPECT_NE(f.GetAt(0), '@');
    }
}

namespace {

// Clicks cell item of the popup that opens next.
void ClickNextPopup(int item, int* count)
{
    QTimer::singleShot(0, [item, count] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible() && !p->IsEnding()) {
                *count = p->m_count;
                CRect r;
                p->GetGrid()->GetRect(item, &r);
                QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                return;
            }
    });
}

} // namespace

// Right-clicking any cell of an arrow row opens the kind chooser of 18 kinds; the choice goes to
// the selected rows and keeps their values. The face chooser gives a face to every selected row.
TEST(CadAttrSubDlg, KindAndFaceChoosersGoToSelectedRows)
{
    PageFixture<CadAArrowDlg> arrows;
    arrows.attr.ClearArrow();
    for (int i = 0; i < 3; ++i) {
        VCArrow a;
        a.type = 1;
        a.size1 = 300;
        arrows.attr.AddArrow(a);
    }
    arrows.page.ResetDataNum();
    arrows.page.show();
    arrows.list()->SetSelect(0, -1);
    arrows.list()->SetSelect(2, -1);
    int count = 0;
    ClickNextPopup(7, &count);
    arrows.list()->RClick(2, 2);
    EXPECT_EQ(count, 18);
    EXPECT_EQ(arrows.attr.GetArrow(0)->type, 7);
    EXPECT_EQ(arrows.attr.GetArrow(1)->type, 1);
    EXPECT_EQ(arrows.attr.GetArrow(2)->type, 7);
    EXPECT_EQ(arrows.attr.GetArrow(2)->size1, 300);

    const std::vector<CString> faces = VCadAttrFaceNames();
    if (faces.empty()) GTEST_SKIP() << "no Japanese font installed";
    PageFixture<CadAFontDlg> fonts;
    fonts.attr.ClearFont();
    fonts.attr.AddFont();
    fonts.attr.AddFont();
    fonts.page.ResetDataNum();
    fonts.page.show();
    const int pick = static_cast<int>(faces.size()) - 1;
    ClickNextPopup(pick, &count);
    fonts.list()->RClick(1, 1);
    EXPECT_EQ(count, static_cast<int>(faces.size()));
    EXPECT_EQ(fonts.attr.GetFont(1)->font.face, faces.back());
}

// Return in the count field commits the count and moves on instead of closing; Return on OK closes.
TEST(VCadSetVGdbAttrDialog, ReturnCommitsTheCountAndOnlyOkCloses)
{
    VGdbAttr attr;
    attr.ClearPen();
    attr.AddPen();
    CString path;
    bool open = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CadAttrDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        d->SelectPage(1);
        auto* count = static_cast<VEdit*>(d->GetDlgItem(25010));
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, "15");
        QTest::keyClick(count, Qt::Key_Return);
        EXPECT_EQ(d->m_pAttr->GetPenNum(), 15);
        open = d->isVisible();
        auto* ok = d->GetDlgItem(IDOK);
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QPointer<CadAttrDlg> left(d);
        QTimer::singleShot(0, [left] {
            if (left && left->isVisible()) left->EndDialog(IDCANCEL);
        });
    });
    EXPECT_EQ(VCadSetVGdbAttrDialog(&path, &attr, nullptr, nullptr), 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(attr.GetPenNum(), 15);
}
