// The real save dialog behind the file chooser: a name typed without extension gets the default
// one, whether the caller gave it bare, with a dot or as its filter's pattern.
// The real message box keeps room for its caption.

#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VChooserQt, TheDefaultExtensionIsTheWordAfterTheLastDot)
{
    const struct {
        const char* given;
        const char* suffix;
    } rows[] = {
        {"csv", "csv"}, {".csv", "csv"}, {"*.csv", "csv"}, {" *.html ", "html"}, {"*", ""}, {"*.*", ""}, {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(VFileChooserSuffix(r.given), CString(r.suffix)) << r.given;
}

TEST(VChooserQt, ARealSaveDialogAddsTheExtensionOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* filter;
        const char* defExt;
        const char* typed;
        const char* file;
    } rows[] = {
        {"csv (*.csv)|*.csv||", "*.csv", "trav", "trav.csv"},
        {"html (*.html)|*.html||", "*.html", "trav_report", "trav_report.html"},
        {"dxf (*.dxf)|*.dxf||", "dxf", "export_all", "export_all.dxf"},
        {"dxf (*.dxf)|*.dxf||", "dxf", "plan.dxf", "plan.dxf"},
    };
    for (const auto& r : rows) {
        VFileChooserRequest req;
        req.open = 0;
        req.title = "保存";
        req.filter = r.filter;
        req.defExt = r.defExt;
        req.initialFolder = VFromQString(dir.path());
        req.flags = OFN_OVERWRITEPROMPT;
        const QString typed = QString::fromLatin1(r.typed);
        bool shown = false;
        VTestWhenShown<QFileDialog>([&](QFileDialog* fd) {
            shown = true;
            if (std::string(r.typed) == "trav") fd->grab().save(VTestShotPath("VChooserQt_save"));
            auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            static_cast<QDialog*>(fd)->accept();
        });
        CString path;
        ASSERT_EQ(VFileChooser(req, &path), 1) << r.typed;
        EXPECT_TRUE(shown);
        EXPECT_EQ(VToQString(path), dir.filePath(QString::fromLatin1(r.file))) << r.typed;
    }
}

// Where the real dialog opens: a stored file path stands for its folder; a caller that keeps no
// folder gets the one the last dialog was confirmed in, never the program's current folder.
TEST(VChooserQt, TheDialogOpensInTheGivenOrTheLastFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b")));
    const QString a = QDir(dir.filePath(QStringLiteral("a"))).canonicalPath();
    const QString b = QDir(dir.filePath(QStringLiteral("b"))).canonicalPath();
    const auto run = [](const VFileChooserRequest& req, const QString& name, QString* openedIn) {
        VTestWhenShown<QFileDialog>([&](QFileDialog* fd) {
            *openedIn = QDir(fd->directory()).canonicalPath();
            fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
            static_cast<QDialog*>(fd)->accept();
        });
        CString path;
        return VFileChooser(req, &path) ? VToQString(path) : QString();
    };
    const struct {
        const char* folder;
        const char* name;
        const QString* expected;
    } rows[] = {
        {"a", "", &a},          // a folder
        {"b/list.txt", "", &b}, // a stored file path: its folder
        {"", "b/x.vea", &b},    // no folder: the folder of an absolute initial name
        {"", "", &b},           // nothing: where the last dialog was confirmed
    };
    for (const auto& r : rows) {
        VFileChooserRequest req;
        req.open = 0;
        req.filter = "txt (*.txt)|*.txt||";
        req.defExt = "txt";
        if (*r.folder) req.initialFolder = VFromQString(dir.filePath(QString::fromLatin1(r.folder)));
        if (*r.name) req.initialName = VFromQString(dir.filePath(QString::fromLatin1(r.name)));
        QString openedIn;
        const QString chosen = run(req, QStringLiteral("out"), &openedIn);
        EXPECT_EQ(openedIn, *r.expected) << r.folder << " " << r.name;
        EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("out.txt"));
    }
    // The row before confirmed in b; a dialog confirmed in a makes a the next start.
    VFileChooserRequest req;
    req.open = 0;
    req.initialFolder = VFromQString(a);
    QString openedIn;
    run(req, QStringLiteral("y"), &openedIn);
    req.initialFolder.Empty();
    run(req, QStringLiteral("z"), &openedIn);
    EXPECT_EQ(openedIn, a);
}

// The real message box of a short text is still wide enough for its caption whole.
TEST(VMessageBoxQt, AShortTextLeavesRoomForTheCaption)
{
    const VMessageBoxHandler old = VSetMessageBoxHandler(nullptr);
    const QString caption = VToQString("カラー点群画像化");
    int width = 0;
    VTestWhenShown<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        box->grab().save(VTestShotPath("VMessageBoxQt_caption"));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(VMessageBox(nullptr, "配置しました。", "カラー点群画像化", MB_OK), IDOK);
    VSetMessageBoxHandler(old);
    EXPECT_GE(width, VCaptionWidth(caption));
}
