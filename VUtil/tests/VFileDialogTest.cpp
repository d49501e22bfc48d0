/*
 * Drives the file dialog with simulated mouse and key events against a small folder of test files,
 * and checks the name it gives back, the files on disk and the message boxes it raises. A test
 * fills a parameter block, opens the dialog on it and then works through the child widgets that
 * the fixture looked up. Message boxes are caught by a handler that records them and answers from
 * a queue, so no test waits for a person. The last tests run the modal entry point, with timers to
 * operate it, and the hook that connects it to its dialog.
 */
#include "VFileDialog.h"
#include "VDialogTemplate.h"
#include "VFileTestFolder.h"
#include "VMessageBox.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>

namespace {

// Records every message box and answers it from a queue (else with its default button).
struct Boxes {
    // The handler captures this object's address, so a Boxes must stay where it was built. The
    // tests declare it ahead of the dialog, which is therefore destroyed first, while the handler
    // is still in place.
    Boxes()
    {
        old = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            seen.push_back(r);
            if (answers.empty()) return VMessageBoxDefaultAnswer(r.type);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~Boxes() { VSetMessageBoxHandler(old); }
    // An index past the recorded boxes gives a marker text, so a missing box shows up as a failed
    // comparison and not as a read out of range.
    CString Text(size_t i) const { return i < seen.size() ? seen[i].text : CString("<none>"); }

    std::vector<VMessageBoxRequest> seen;
    std::deque<int> answers;
    VMessageBoxHandler old;
};

class VFileDlgTest : public VFileTestFolder {
protected:
    // The folder sub.sim matches the *.sim pattern on purpose: listing, opening, saving and
    // deleting each have to tell it from a file.
    void SetUp() override
    {
        Write(P("a.sim"), "a");
        Write(P("b.sim"), "b");
        Write(P("c.txt"), "c");
        MakeDir(P("sub.sim"));
    }

    // With mustExist at 1 the dialog picks an existing file to open; with 0 it picks a name to
    // save under. Titles and patterns run in parallel, and count gives their number.
    VFileDlgParam Param(int mustExist, int allowRename = 1, int allowDelete = 1)
    {
        VFileDlgParam p;
        p.title = "SIMAファイル";
        p.mustExist = mustExist;
        p.allowRename = allowRename;
        p.allowDelete = allowDelete;
        p.folder = P();
        p.count = 2;
        p.titles = {"SIMA", "テキスト"};
        p.patterns = {"*.sim", "*.txt"};
        return p;
    }

    // The dialog works on the caller's parameter block and puts the chosen name there, so p has to
    // outlive it. The widget pointers are overwritten on each call, so the helpers act on the
    // dialog opened last and are valid only while it lives.
    std::unique_ptr<VFileDlg> Open(VFileDlgParam& p)
    {
        auto d = std::make_unique<VFileDlg>(&p);
        d->show();
        d->activateWindow();
        (void)QTest::qWaitForWindowActive(d.get(), 2000);
        list = VGetDlgItemAs<QListWidget>(d.get(), IDC_VFILEDLG_LIST);
        name = VGetDlgItemAs<QLineEdit>(d.get(), IDC_VFILEDLG_NAME);
        type = VGetDlgItemAs<QComboBox>(d.get(), IDC_VFILEDLG_TYPE);
        // Control id 1 is the OK button, as in Windows dialogs.
        ok = VGetDlgItemAs<QPushButton>(d.get(), 1);
        del = VGetDlgItemAs<QPushButton>(d.get(), IDC_VFILEDLG_DELETE);
        return d;
    }

    QStringList Listed() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    void Click(int row)
    {
        // Item rectangles are in viewport coordinates, so the event goes to the viewport and not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // A double-click as a mouse delivers it: press, release, double-click, release.
    void DoubleClick(int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    void PressOk()
    {
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Edits item row in place and ends the edit with Enter.
    void Rename(int row, const QString& text)
    {
        list->setCurrentRow(row);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        // F2 opens the in-place editor as a line edit below the viewport. The assertion leaves
        // only this helper when there is none, and the calling test goes on.
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits through a queued call, and the dialog takes the edit in another.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    QListWidget* list = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* type = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* del = nullptr;
};

TEST_F(VFileDlgTest, ShowsTheFilesOfTheChosenType)
{
    VFileDlgParam p = Param(1);
    p.name = "start.sim";
    auto d = Open(p);
    EXPECT_EQ(d->windowTitle(), VToQString("SIMAファイル"));
    ASSERT_EQ(type->count(), 2);
    EXPECT_EQ(type->itemText(1), VToQString("テキスト"));
    EXPECT_EQ(Listed(), (QStringList{"a.sim", "b.sim"})); // the folder sub.sim is not listed
    EXPECT_EQ(name->text(), "start.sim");
    // The name box has the focus from the start, so a user can type at once.
    EXPECT_EQ(d->focusWidget(), name);
    EXPECT_TRUE(del->isEnabled());
    d->grab().save(VTestShotPath("VFileDlg"));
    // A change of type lists the folder again at once, with the second pattern.
    type->setCurrentIndex(1);
    EXPECT_EQ(Listed(), (QStringList{"c.txt"}));
}

TEST_F(VFileDlgTest, StartsWithTheInitialEntryAndDeleteDisabledWhenNotAllowed)
{
    VFileDlgParam p = Param(1, 1, 0);
    // The index counts from 0, so 1 picks the second pair and the list starts with the text file.
    p.initialIndex = 1;
    auto d = Open(p);
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(Listed(), (QStringList{"c.txt"}));
    EXPECT_FALSE(del->isEnabled());
}

TEST_F(VFileDlgTest, OpeningNeedsAnExistingFile)
{
    Boxes boxes;
    VFileDlgParam p = Param(1);
    auto d = Open(p);
    // Row 1 is b.sim; a single click copies its name into the box without closing the dialog.
    Click(1);
    EXPECT_EQ(name->text(), "b.sim");
    // The first name does not exist and the second is a folder. Both count as a missing file, each
    // with one message, and the dialog stays open.
    for (const char* missing : {"none.sim", "sub.sim"}) {
        name->setText(missing);
        PressOk();
        EXPECT_TRUE(d->isVisible()) << missing;
    }
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.Text(1), "ファイルが存在しません。");
    EXPECT_EQ(boxes.seen[1].caption, "SIMAファイル");
    EXPECT_EQ(boxes.seen[1].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    name->setText("a.sim");
    PressOk();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(p.name, "a.sim"); // the name alone, never the folder
}

TEST_F(VFileDlgTest, SavingAsksBeforeOverwritingAndTakesFoldersAndNewNames)
{
    Boxes boxes;
    VFileDlgParam p = Param(0);
    auto d = Open(p);
    // An empty name is refused before anything is looked up, and the dialog remains open for the
    // next steps.
    name->setText("");
    PressOk();
    EXPECT_EQ(boxes.Text(0), "ファイル名を指定してください。");

    boxes.answers = {IDNO};
    // A double-click takes the item's name and acts like OK, so it runs into the same overwrite
    // question. One question is expected for the whole gesture, making two boxes with the one
    // above.
    DoubleClick(0);
    EXPECT_EQ(boxes.Text(1), "ファイルが存在します、上書きしますか。");
    ASSERT_EQ(boxes.seen.size(), 2u);
    // The second button is the default, so a hasty Enter answers No and keeps the file.
    EXPECT_EQ(boxes.seen[1].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(d->isVisible());
    boxes.answers = {IDYES};
    DoubleClick(0);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(p.name, "a.sim");

    // Neither a new name nor the name of a folder raises the overwrite question; that is kept for
    // existing files. The folder's name is given back like any other.
    for (const char* fresh : {"new.sim", "sub.sim"}) {
        VFileDlgParam q = Param(0);
        auto e = Open(q);
        const size_t before = boxes.seen.size();
        name->setText(fresh);
        PressOk();
        EXPECT_EQ(e->result(), QDialog::Accepted) << fresh;
        EXPECT_EQ(q.name, fresh);
        EXPECT_EQ(boxes.seen.size(), before) << fresh; // no question
    }
}

TEST_F(VFileDlgTest, FixedExtensionReplacesTheTypedOne)
{
    // The last extension is cut off and the fixed one is put behind as it stands: "x.y.txt" loses
    // ".txt", and "x.y" plus "sim" gives "x.ysim". An empty fixed extension leaves the typed name
    // alone.
    struct Case {
        const char* typed;
        const char* fixedExt;
        const char* chosen;
    } cases[] = {
        {"x.txt", ".sim", "x.sim"},
        {"x", ".sim", "x.sim"},
        {"x.y.txt", "sim", "x.ysim"}, // appended as given, no dot added
        {"x.txt", "", "x.txt"},
    };
    for (const Case& c : cases) {
        VFileDlgParam p = Param(0);
        p.fixedExt = c.fixedExt;
        auto d = Open(p);
        name->setText(c.typed);
        PressOk();
        EXPECT_EQ(p.name, c.chosen) << c.typed << " " << c.fixedExt;
    }
}

TEST_F(VFileDlgTest, EnterActsOnlyInTheNameBox)
{
    VFileDlgParam p = Param(1);
    auto d = Open(p);
    // The name is valid and its file exists, so only the place of the focus can keep the dialog
    // open during the next two key presses.
    name->setText("a.sim");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(p.name, "a.sim");
}

TEST_F(VFileDlgTest, NamesWithAFolderAreRefused)
{
    Boxes boxes;
    MakeDir(P("inner"));
    Write(P("inner/x.sim"), "x");
    Write(P("outside.sim"), "keep");
    VFileDlgParam p = Param(1);
    // The dialog is confined to the inner folder, while outside.sim lies one level up as the file
    // that must not be touched.
    p.folder = P("inner");
    auto d = Open(p);
    // The second name leads back into the dialog's own folder and is refused all the same: the
    // text of the name decides, not where it ends up.
    for (const char* bad : {"../outside.sim", "../inner/x.sim", "sub.sim/x.sim", ".."}) {
        name->setText(bad);
        PressOk();
        EXPECT_TRUE(d->isVisible()) << bad;
        QTest::mouseClick(del, Qt::LeftButton);
    }
    // Four names, each tried with OK and then with Delete, give eight boxes, so deleting applies
    // the same rule as choosing.
    ASSERT_EQ(boxes.seen.size(), 8u);
    for (const auto& b : boxes.seen)
        EXPECT_EQ(b.text, "ファイル名にフォルダーの区切り（/ や \\）や「..」は指定できません。");
    EXPECT_EQ(Read(P("outside.sim")), "keep");
}

TEST_F(VFileDlgTest, RenameKeepsTheExtensionAndRefusesBadNames)
{
    Boxes boxes;
    VFileDlgParam p = Param(1);
    auto d = Open(p);
    // The typed extension is dropped and the old one kept, so "renamed.txt" turns a.sim into
    // renamed.sim, and the name box follows.
    Rename(0, "renamed.txt");
    EXPECT_EQ(Listed(), (QStringList{"renamed.sim", "b.sim"}));
    EXPECT_EQ(Read(P("renamed.sim")), "a");
    EXPECT_EQ(name->text(), "renamed.sim");

    // Without its extension this name is empty. It is treated like the empty name below: the old
    // text returns and no message appears.
    Rename(0, ".txt"); // only an extension
    Rename(0, "");
    EXPECT_EQ(Listed(), (QStringList{"renamed.sim", "b.sim"}));
    EXPECT_TRUE(boxes.seen.empty());

    // "b.x" becomes b.sim once the extension is put right, and that file exists. The comparison
    // has to use the finished name, or b.sim would be at risk. The caption shows that target name.
    Rename(0, "b.x");
    EXPECT_EQ(boxes.Text(0), "指定されたファイル名は既に存在します、別の名前を指定してください。");
    EXPECT_EQ(boxes.seen[0].caption, "b.sim");
    EXPECT_EQ(Read(P("b.sim")), "b");

    Rename(0, "../up.sim");
    EXPECT_EQ(boxes.Text(1), "ファイル名にフォルダーの区切り（/ や \\）や「..」は指定できません。");
    EXPECT_FALSE(Exists(P("../up.sim")));

    SetReadOnly(P("b.sim"));
    // Here the caption is the file being renamed, not the new name as in the collision above.
    Rename(1, "c");
    EXPECT_EQ(boxes.Text(2), "読み取り専用ファイルです変更できません。");
    EXPECT_EQ(boxes.seen[2].caption, "b.sim");
    EXPECT_EQ(Listed(), (QStringList{"renamed.sim", "b.sim"}));
}

TEST_F(VFileDlgTest, RenameNotAllowedIsUndone)
{
    VFileDlgParam p = Param(1, 0);
    auto d = Open(p);
    // The item can still be edited, since the helper finds its editor; the change is taken back
    // afterwards, and the file keeps its name.
    Rename(0, "other");
    EXPECT_EQ(Listed(), (QStringList{"a.sim", "b.sim"}));
    EXPECT_TRUE(Exists(P("a.sim")));
}

TEST_F(VFileDlgTest, DeleteActsOnTheNameInTheNameBox)
{
    Boxes boxes;
    VFileDlgParam p = Param(1);
    p.fixedExt = ".txt";
    auto d = Open(p);
    // The fixed extension makes "a.sim" address "a.txt", which does not exist: nothing happens.
    Click(0);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(Exists(P("a.sim")));

    // The list shows only *.sim at this point, so the file to delete need not be listed: the text
    // in the name box decides. Its extension is cut and the fixed ".txt" put back, giving the same
    // name.
    name->setText("c.txt");
    boxes.answers = {IDNO};
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(boxes.Text(0), "削除してよろしいですか。");
    EXPECT_EQ(boxes.seen[0].caption, "c.txt");
    EXPECT_TRUE(Exists(P("c.txt")));
    // Changing the type leaves the name box as it is, so the delete still addresses c.txt, and the
    // text list can then be seen to become empty.
    type->setCurrentIndex(1);
    boxes.answers = {IDYES};
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_FALSE(Exists(P("c.txt")));
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(Listed().isEmpty());
}

TEST_F(VFileDlgTest, DeleteRefusesReadOnlyFilesAndFailsOnFolders)
{
    Boxes boxes;
    VFileDlgParam p = Param(1);
    auto d = Open(p);
    SetReadOnly(P("b.sim"));
    name->setText("b.sim");
    QTest::mouseClick(del, Qt::LeftButton);
    // The refusal is the first box, so a read-only file is turned down before the user is asked to
    // confirm.
    EXPECT_EQ(boxes.Text(0), "読み込み専用ファイルです削除できません。");
    EXPECT_TRUE(Exists(P("b.sim")));

    // A folder does exist, so the question is asked, unlike for a missing name, where nothing
    // happens. Only the delete itself fails, and the third box reports it.
    name->setText("sub.sim");
    boxes.answers = {IDYES};
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(boxes.Text(1), "削除してよろしいですか。");
    EXPECT_EQ(boxes.Text(2), "削除が出来ませんでした確認してください。");
    EXPECT_TRUE(IsDir(P("sub.sim")));
}

TEST_F(VFileDlgTest, VFileDialogRunsModallyAndGivesTheName)
{
    CString chosen = "unchanged";
    // A filter text with no bars holds no title and pattern pair, so the call returns 0 at once
    // and leaves the output alone. No timer is running yet that could close a dialog.
    EXPECT_EQ(VFileDialog(nullptr, &chosen, "t", 1, 0, 0, P(), "", "no bars", 0), 0);
    EXPECT_EQ(chosen, "unchanged");

    // The call under test blocks until the dialog closes, so the input has to come from inside its
    // event loop. A timer of zero started beforehand fires there, once the dialog is up.
    QTimer driver;
    driver.setSingleShot(true);
    QObject::connect(&driver, &QTimer::timeout, [] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda, with the dialog still open; the guard timer
        // is what ends it then.
        ASSERT_NE(dlg, nullptr);
        auto* edit = VGetDlgItemAs<QLineEdit>(dlg, IDC_VFILEDLG_NAME);
        edit->setText("b.sim");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTimer guard; // ends the dialog should the driver fail, so the test cannot hang
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
    });
    driver.start(0);
    guard.start(20000);
    EXPECT_EQ(VFileDialog(nullptr, &chosen, "開く", 1, 0, 0, P(), "", "SIMA|*.sim|", 0), 1);
    EXPECT_EQ(chosen, "b.sim");

    // Drops the lambda connected above. Otherwise the restarted timer would run both, and the
    // first would accept the dialog before the second could cancel it.
    driver.disconnect();
    QObject::connect(&driver, &QTimer::timeout, [] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
    });
    driver.start(0);
    EXPECT_EQ(VFileDialog(nullptr, &chosen, "開く", 1, 0, 0, P(), "", "SIMA|*.sim|", 0), 0);
    // The name is left from the accepted call before, which shows that a cancelled dialog does not
    // write to the output.
    EXPECT_EQ(chosen, "b.sim");
}

} // namespace

// The dialog is the UI half's, installed when it loads; without it the call is cancelled.
TEST(VFileDialogUi, InstalledByTheUiHalfAndCancelledWithout)
{
    // Setting a hook returns the one it replaces, so this call both removes the dialog and keeps
    // it for putting back.
    const VFileDialogUi installed = VSetFileDialogUi(nullptr);
    EXPECT_NE(installed, nullptr);
    CString chosen = "unchanged";
    EXPECT_EQ(VFileDialog(nullptr, &chosen, "開く", 1, 0, 0, "/tmp", "", "SIMA|*.sim|", 0), 0);
    EXPECT_EQ(chosen, "unchanged");
    // The hook is shared by the whole process, so without this later tests would find no dialog.
    // The checks above are of the kind that continue after a failure, so this line is still
    // reached.
    VSetFileDialogUi(installed);
}
