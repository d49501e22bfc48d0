// The editor of the figure conditions per calculation command, driven headless: one row per entry
// of the command list, file assignment and release, editing a command's conditions in place, and
// list files opened and saved.

#include "CPEJknWorkDlg.h"

#include "ElmJknDlg.h"
#include "VCadOpsList.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VSysReg.h"
#include "VTestWindows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

QAbstractButton* Button(QWidget* d, int id) { return VGetDlgItemAs<QAbstractButton>(d, id); }

// The focus moves to OK first, so a field still being edited has lost it by the time the click
// arrives.
void ClickOk(QWidget* d)
{
    QWidget* ok = VGetDlgItem(d, IDOK);
    ok->setFocus();
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Headings and commands as a calculation command list has them.
struct Commands {
    // An id of 0 makes a heading. Rows 0 and 3 are therefore headings and rows 1, 2 and 4
    // commands; the tests below address the rows by these numbers.
    VCadOpsList list;
    Commands()
    {
        const struct {
            UINT id;
            const char* name;
        } rows[] = {
            {0, "トラバース"}, {20202, "閉合トラバース"}, {20203, "結合トラバース"}, {0, "座標"}, {20210, "座標計算"}};
        for (const auto& r : rows) {
            VCadOpsListData* d = list.GetCmdData(list.AddCmd());
            d->id = r.id;
            d->name = r.name;
        }
    }
};

// Stands in for the user at file choosers and message boxes while it lives, and keeps each request
// for later checks. The handlers capture this, so the object has to outlive the dialog it answers
// for.
class Answers {
public:
    // Replies for the chooser, used up from the front. Once the queue is empty the chooser returns
    // 0 and leaves the path untouched.
    std::vector<CString> paths;
    std::vector<VFileChooserRequest> asked;
    std::vector<VMessageBoxRequest> boxes;
    int reply = -1; // -1: the default button
    Answers()
    {
        m_chooser = VSetFileChooserHandler([this](const VFileChooserRequest& r, CString* path) {
            asked.push_back(r);
            if (paths.empty()) return 0;
            *path = paths.front();
            paths.erase(paths.begin());
            return 1;
        });
        m_box = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return reply >= 0 ? reply : VMessageBoxDefaultAnswer(r.type);
        });
    }
    // Puts the earlier handlers back, since the installed ones point into this object.
    ~Answers()
    {
        VSetFileChooserHandler(m_chooser);
        VSetMessageBoxHandler(m_box);
    }

private:
    VFileChooserHandler m_chooser;
    VMessageBoxHandler m_box;
};

CString Cell(CPEJknWorkDlg* d, int row, int column)
{
    CString s;
    d->m_List->GetItemText(row, column, s);
    return s;
}

// Fills the list directly, past the dialog, so neither the extension nor the comma rule is applied
// to path.
void Assign(VCmdCalcPrintElmJknWork* w, unsigned int id, const CString& path)
{
    const int i = w->AddCmd();
    w->GetCmdData(i)->id = id;
    w->GetCmdData(i)->path = path;
}

} // namespace

// Rows follow the command list exactly; the hooks tell headings from commands.
TEST(CPEJknWorkDlgTest, RowsAndHooksFollowTheCommandList)
{
    Commands cmd;
    VCmdCalcPrintElmJknWork work;
    Assign(&work, 20203, "/data/結合.epj");
    Assign(&work, 20999, "/data/other.epj"); // a command the list does not have
    VGdbAttr attr;
    // The steps are registered before the dialog is opened, because the call that opens it returns
    // only after they have closed it.
    VTestWhenShown<CPEJknWorkDlg>([](CPEJknWorkDlg* d) {
        EXPECT_EQ(VGetWindowText(d), CString("計算図条件(計算ワーク別)"));
        CPEJknWorkList* l = d->m_List;
        EXPECT_EQ(l->GetCnt(), 5);
        EXPECT_EQ(l->GetMax(), 5);
        // Row 2 is the command 20203 that the call below passes as the one to start on.
        EXPECT_EQ(l->GetCurRec(), 2);
        const char* const expected[5][4] = {{"1", "TITLE", "トラバース", ""},
                                            {"2", "CMD", "閉合トラバース", ""},
                                            {"3", "CMD", "結合トラバース", "/data/結合.epj"},
                                            {"4", "TITLE", "座標", ""},
                                            {"5", "CMD", "座標計算", ""}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(Cell(d, r, c), CString(expected[r][c])) << r << "," << c;
        // {row, column, draw, edit, position, heading background}
        const int hooks[][6] = {{0, 0, 0, 0, 3, 0}, {0, 1, 1, 2, 2, 1}, {0, 3, 1, 2, 1, 1}, {0, 4, 1, 2, 2, 1},
                                {1, 0, 0, 0, 3, 0}, {1, 2, 1, 2, 1, 0}, {1, 4, 5, -1, 2, 0}};
        // The same column can differ by kind of row: column 4 of a heading gives draw 1 and edit
        // 2, that of a command draw 5 and edit -1.
        for (const auto& h : hooks) {
            EXPECT_EQ(l->GetItemDrawMode(h[0], h[1]), h[2]) << h[0] << "," << h[1];
            EXPECT_EQ(l->GetItemEditMode(h[0], h[1]), h[3]) << h[0] << "," << h[1];
            EXPECT_EQ(l->GetItemPosMode(h[0], h[1]), h[4]) << h[0] << "," << h[1];
            COLORREF back = 0;
            if (h[5]) {
                EXPECT_EQ(l->GetItemBackColor(h[0], h[1], &back), 1);
                // A COLORREF holds blue in the high byte, so this is red C0, green C8, blue F0, a
                // light blue.
                EXPECT_EQ(back, static_cast<COLORREF>(0xF0C8C0));
            } else if (l->GetItemBackColor(h[0], h[1], &back)) {
                // A command cell may have a background of its own or none; it just must not look
                // like a heading.
                EXPECT_NE(back, static_cast<COLORREF>(0xF0C8C0));
            }
        }
        // One sum covers all three: it is zero when inserting, deleting and moving rows are all
        // refused.
        EXPECT_EQ(l->IsInsert() + l->IsDelete() + l->IsMove(), 0);
        EXPECT_EQ(l->IsClipboard(), 1);
        EXPECT_TRUE(d->grab().save(VTestShotPath("CPEJknWorkDlg")));
        ClickOk(d);
    });
    EXPECT_EQ(VCmdCalcPrintElmJknWorkDlg(&work, &cmd.list, &attr, 20203, nullptr), 1);
}

// Files are assigned with the .epj extension (a dot in a folder does not count) and appended in
// the order of assignment; release asks first; headings take part in nothing. Cancel still
// leaves the edited list as it is, so callers hand in a copy.
TEST(CPEJknWorkDlgTest, AssignReleaseAndReleaseAll)
{
    Commands cmd;
    VCmdCalcPrintElmJknWork work;
    Assign(&work, 20203, "/data/b.epj");
    VGdbAttr attr;
    Answers answers;
    // One reply for each double-click that opens a chooser. The first has a dot only in its folder
    // and gains .epj, the second has .txt replaced by .epj, and the third is refused for its
    // comma.
    answers.paths = {"/data/v1.2/cond", "/data/cond.txt", "/data/a,b.epj"};
    // The remembered choice, which the first chooser has to start from because that command has no
    // file yet.
    VSysSetUserReg("ALVANECAD", "CPEJknWorkDlg", "folder2", CString("/data/start.epj"));
    VTestWhenShown<CPEJknWorkDlg>([&](CPEJknWorkDlg* d) {
        CPEJknWorkList* l = d->m_List;
        l->LDblClick(4, 4); // 座標計算: no entry yet
        l->LDblClick(1, 4); // 閉合トラバース
        l->LDblClick(0, 4); // a heading: nothing, no chooser
        l->LDblClick(2, 4); // a comma: refused
        EXPECT_EQ(work.GetNum(), 3);
        // Entry 0 was there before the dialog, so new entries follow it: 20210 at 1 and 20202 at
        // 2, in the order of the clicks and not of the rows.
        EXPECT_EQ(work.Id(1), 20210u);
        EXPECT_STREQ(work.Path(1)->GetString(), "/data/v1.2/cond.epj");
        EXPECT_EQ(work.Id(2), 20202u);
        EXPECT_STREQ(work.Path(2)->GetString(), "/data/cond.epj");
        EXPECT_STREQ(work.Path(0)->GetString(), "/data/b.epj");
        EXPECT_EQ(Cell(d, 4, 3), CString("/data/v1.2/cond.epj"));

        // The first release is declined and must leave all three entries; the same click is then
        // accepted. Button 4105 acts on the current row, 4103 on the whole list.
        answers.reply = IDCANCEL;
        l->SetCurPos(4, 2);
        QTest::mouseClick(Button(d, 4105), Qt::LeftButton);
        EXPECT_EQ(work.GetNum(), 3);
        answers.reply = IDOK;
        QTest::mouseClick(Button(d, 4105), Qt::LeftButton);
        EXPECT_EQ(work.IdToIdx(20210), -1);
        EXPECT_EQ(Cell(d, 4, 3), CString());
        QTest::mouseClick(Button(d, 4105), Qt::LeftButton); // nothing left to release
        QTest::mouseClick(Button(d, 4103), Qt::LeftButton);
        EXPECT_EQ(work.GetNum(), 0);
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(VCmdCalcPrintElmJknWorkDlg(&work, &cmd.list, &attr, 0, nullptr), 0);
    EXPECT_EQ(work.GetNum(), 0);

    // Four double-clicks but three choosers: the one on the heading asked for nothing.
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_EQ(answers.asked[0].initialName, CString("/data/start.epj"));
    EXPECT_EQ(answers.asked[1].initialName, CString("/data/v1.2/cond.epj")); // the last choice
    EXPECT_EQ(answers.asked[2].initialName, CString("/data/b.epj"));         // the command's own file
    std::vector<CString> texts;
    for (const auto& b : answers.boxes) texts.push_back(b.text);
    // In order: the refused comma, the declined and the accepted release, the release with nothing
    // assigned, and the release of all. Releasing an unassigned command gives a notice instead of
    // a question.
    EXPECT_EQ(texts, (std::vector<CString>{"パスに「,」を含むファイルは条件ファイルに指定できません。",
                                           "(座標計算)計算図条件を解除します。よろしいですか。",
                                           "(座標計算)計算図条件を解除します。よろしいですか。",
                                           "(座標計算)計算図条件が設定されていません。",
                                           "全条件ファイルを解除します。よろしいですか。"}));
    EXPECT_EQ(answers.boxes[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
}

// Editing opens the figure dialog on the command's file and writes it on OK; a file that is gone
// or damaged is not opened, so its bytes stay as they were.
TEST(CPEJknWorkDlgTest, EditConditionsOfACommand)
{
    QTemporaryDir dir;
    const CString folder(dir.path().toLocal8Bit().constData());
    const CString good = folder + "/closed.epj";
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    ASSERT_EQ(VCmdCalcPrintElmJknWrite(&jkn, good), 1);

    Commands cmd;
    VCmdCalcPrintElmJknWork work;
    Assign(&work, 20202, good);
    // This file is never written, so opening it has to fail.
    Assign(&work, 20203, folder + "/gone.epj");
    VGdbAttr attr;
    Answers answers;
    VTestWhenShown<CPEJknWorkDlg>([&](CPEJknWorkDlg* d) {
        // Registered inside the outer steps and ahead of the double-click, since the figure dialog
        // opens and closes within that click.
        VTestWhenShown<ElmJknDlg>([&](ElmJknDlg* e) {
            EXPECT_EQ(VGetWindowText(e), CString("計算図条件(") + good + ")");
            e->SizeBox(2)->SetDouble(8.75);
            ClickOk(e);
        });
        // Column 2 edits the conditions, whereas the double-clicks on column 4 in the test above
        // choose a file.
        d->m_List->LDblClick(1, 2);
        d->m_List->SetCurPos(2, 2);
        // Button 4107 edits the current row. Row 2 names the missing file and gives the read
        // error; row 4 has no file and gives the notice that none is set.
        QTest::mouseClick(Button(d, 4107), Qt::LeftButton);
        d->m_List->SetCurPos(4, 2);
        QTest::mouseClick(Button(d, 4107), Qt::LeftButton);
        d->m_List->LDblClick(3, 2); // a heading
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    // The outer dialog is cancelled, yet the new size is found in the file below: OK in the figure
    // dialog has already written it.
    EXPECT_EQ(VCmdCalcPrintElmJknWorkDlg(&work, &cmd.list, &attr, 0, nullptr), 0);

    VCmdCalcPrintElmJkn back;
    VCmdCalcPrintElmJknInit(&back);
    ASSERT_EQ(VCmdCalcPrintElmJknRead(&back, good), 1);
    EXPECT_DOUBLE_EQ(back.dist.size, 8.75);
    // Two boxes in all, so neither the successful edit nor the double-click on the heading showed
    // one.
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[0].text, CString("ファイルの読み込みに失敗しました。"));
    EXPECT_EQ(answers.boxes[0].caption, CString("計算図条件(計算ワーク別)"));
    EXPECT_EQ(answers.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(answers.boxes[1].text, CString("(座標計算)計算図条件が設定されていません。"));
}

TEST(CPEJknWorkDlgTest, OpenAndSaveListFiles)
{
    QTemporaryDir dir;
    const CString folder(dir.path().toLocal8Bit().constData());
    const CString saved = folder + "/list.txt";
    Commands cmd;
    VCmdCalcPrintElmJknWork work;
    Assign(&work, 20202, "/data/a.epj");
    VGdbAttr attr;
    Answers answers;
    // In order: the target of the save, a list that does not exist, and the saved list again.
    answers.paths = {saved, folder + "/missing.txt", saved};
    VTestWhenShown<CPEJknWorkDlg>([&](CPEJknWorkDlg* d) {
        QTest::mouseClick(Button(d, 4), Qt::LeftButton);
        // Emptied behind the dialog's back, so that the path seen later can only have come from
        // the file.
        work.Clear();
        QTest::mouseClick(Button(d, 3), Qt::LeftButton); // fails: the list stays empty
        EXPECT_EQ(work.GetNum(), 0);
        QTest::mouseClick(Button(d, 3), Qt::LeftButton);
        EXPECT_EQ(Cell(d, 1, 3), CString("/data/a.epj"));
        ClickOk(d);
    });
    EXPECT_EQ(VCmdCalcPrintElmJknWorkDlg(&work, &cmd.list, &attr, 0, nullptr), 1);
    EXPECT_EQ(work.GetNum(), 1);
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_EQ(answers.asked[0].open, 0);
    EXPECT_EQ(answers.asked[0].filter, CString("計算図条件(計算ワーク別) (*.txt)|*.txt||"));
    // The chooser after the failed open still starts at the saved list: a file that could not be
    // read is not remembered.
    EXPECT_EQ(answers.asked[2].initialName, saved);
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, CString("計算図条件(計算ワーク別)を開く"));
    CString remembered;
    // List files are remembered under folder1, apart from the condition files, which use folder2.
    VSysGetUserReg("ALVANECAD", "CPEJknWorkDlg", "folder1", &remembered);
    EXPECT_EQ(remembered, saved);
}
