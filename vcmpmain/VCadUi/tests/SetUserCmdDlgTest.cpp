// The user command list editor, driven headless: copies from the two source lists (appended or
// inserted), deletion and clearing, renaming title lines only, and import and export through text
// files; a list naming a plug-in by anything but a bare file name is not imported.

#include "SetUserCmdDlg.h"
#include "VCadOpsList.h"
#include "VChooser.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void Fill(VCadOpsList& list, std::initializer_list<VCadOpsListData> rows)
{
    for (const VCadOpsListData& r : rows) *list.GetCmdData(list.AddCmd()) = r;
}

struct Lists {
    VCadOpsList cmd, calc, user;
    Lists()
    {
        Fill(cmd, {{0, "作図", "", 0, 0}, {101, "線", "VSegCmds.so", 1, 0}, {102, "円", "VSegCmds.so", 2, 0}});
        Fill(calc, {{0, "計算", "", 0, 0}, {201, "トラバース", "VTrvCalc.so", 1, 1}});
    }
};

int RunEditor(Lists& l, const std::function<void(SetUserCmdDlg*)>& user)
{
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<SetUserCmdDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        user(d);
    });
    return VCadUserCmdListSet("ユーザーコマンドリスト", &l.cmd, &l.calc, &l.user, nullptr);
}

void Click(SetUserCmdDlg* d, int id) { static_cast<QPushButton*>(d->GetDlgItem(id))->click(); }

std::vector<std::string> Names(const VCadOpsList& l)
{
    std::vector<std::string> out;
    for (int i = 0; i < l.GetNum(); ++i) out.push_back(l.CmdName(i)->GetString());
    return out;
}

} // namespace

TEST(SetUserCmdDlg, CopiesDeletesAndRenames)
{
    Lists l;
    EXPECT_EQ(RunEditor(l,
                        [&](SetUserCmdDlg* d) {
                            EXPECT_EQ(d->windowTitle(), VToQString("ユーザーコマンドリスト"));
                            // Insert mode with no cursor row in the user grid appends.
                            static_cast<QCheckBox*>(d->GetDlgItem(25016))->click();
                            EXPECT_EQ(d->m_bInsert1, 1);
                            d->m_List[1]->SetCurPos(1);
                            Click(d, 4);
                            d->m_List[2]->LDblClick(1, 2);
                            // Inserted before the cursor entry (row 1, トラバース).
                            d->m_List[1]->SetCurPos(0);
                            d->m_List[0]->SetCurPos(1);
                            Click(d, 4);
                            QDir().mkpath(QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots"));
                            EXPECT_TRUE(d->grab().save(
                                QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots/SetUserCmdDlg.png")));
                            // A title line takes a new name, a command does not.
                            EXPECT_EQ(d->m_List[0]->GetItemEditMode(1, 2), 1);
                            EXPECT_EQ(d->m_List[0]->SetItemText(1, 2, "よく使う"), 1);
                            EXPECT_EQ(d->m_List[0]->GetItemEditMode(0, 2), 2);
                            EXPECT_EQ(d->m_List[0]->SetItemText(0, 2, "x"), 0);
                            CString type;
                            d->m_List[0]->GetItemText(1, 1, type);
                            EXPECT_EQ(type, CString("TITLE"));
                            // Deleting the last entry moves the cursor to the new last one.
                            d->m_List[0]->SetCurPos(2);
                            Click(d, 3);
                            EXPECT_EQ(d->m_List[0]->GetCurRec(), 1);
                            d->EndDialog(IDOK);
                        }),
              1);
    EXPECT_EQ(Names(l.user), (std::vector<std::string>{"線", "よく使う"}));
    EXPECT_EQ(*l.user.CmdDLL(0), CString("VSegCmds.so"));
    EXPECT_EQ(l.user.CmdID(0), 1);

    // Clearing asks first; cancelling the editor gives 0 with the list changed in place.
    auto old = VSetMessageBoxHandler([](const VMessageBoxRequest& r) {
        EXPECT_EQ(r.text, CString("全削除します。よろしいですか？"));
        return IDOK;
    });
    EXPECT_EQ(RunEditor(l,
                        [&](SetUserCmdDlg* d) {
                            Click(d, 8);
                            EXPECT_EQ(d->m_List[0]->GetCnt(), 0);
                            d->EndDialog(IDCANCEL);
                        }),
              0);
    VSetMessageBoxHandler(old);
    EXPECT_EQ(l.user.GetNum(), 0);
}

TEST(SetUserCmdDlg, ImportsOnlyBareplugInNamesAndRemembersTheFile)
{
    QTemporaryDir dir;
    const QString good = dir.path() + "/good.txt", bad = dir.path() + "/bad.txt", out = dir.path() + "/out.txt";
    auto write = [](const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(good, "0,TITLE,,0,0\r\n101,LINE,VSegCmds.so,1,0\r\n");
    write(bad, "101,LINE,/tmp/evil.so,1,0\r\n");
    std::vector<CString> answers = {VFromQString(bad), VFromQString(good), VFromQString(out)};
    std::vector<VFileChooserRequest> seen;
    auto oldFiles = VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        seen.push_back(r);
        *path = answers.at(seen.size() - 1);
        return 1;
    });
    std::vector<CString> boxes;
    auto oldBoxes = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    Lists l;
    Fill(l.user, {{102, "円", "VSegCmds.so", 2, 0}});
    RunEditor(l, [&](SetUserCmdDlg* d) {
        Click(d, 25015); // bad: refused, the list stays
        EXPECT_EQ(l.user.GetNum(), 1);
        EXPECT_EQ(boxes.size(), 1u);
        Click(d, 25015); // good: replaces the list
        EXPECT_EQ(d->m_List[0]->GetCnt(), 2);
        Click(d, 25006); // export
        d->EndDialog(IDOK);
    });
    VSetFileChooserHandler(oldFiles);
    VSetMessageBoxHandler(oldBoxes);
    EXPECT_EQ(Names(l.user), (std::vector<std::string>{"TITLE", "LINE"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].filter, CString("txt (*.txt)|*.txt||"));
    EXPECT_EQ(seen[0].flags, 0x80000eu);
    EXPECT_EQ(seen[2].flags, 0x80000au);
    // The next dialog starts at the file remembered by the last one.
    EXPECT_EQ(seen[2].initialFolder, VFromQString(good));
    VCadOpsList back;
    back.Read(VFromQString(out));
    EXPECT_EQ(Names(back), (std::vector<std::string>{"TITLE", "LINE"}));
}
