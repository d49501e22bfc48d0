// The real program over a settings store that cannot be saved or read: what the user changed is
// never lost without a word. The message comes once, names the cause and the file, and the store
// keeps what it held.

#include "MainFrm.h"
#include "VCadApp.h"
#include "VFullDisk.h"
#include "VLockHolder.h"
#include "VPlainUserRights.h"
#include "VRegistry.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include "VCadTestFolders.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class VCadSettingsStoreTest : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        ASSERT_TRUE(CopyLists(ALVANE_TEST_DATA));
    }
    std::unique_ptr<CVCadApp> Start()
    {
        auto app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(VPathFromNative(QFile::encodeName(prog).toStdString()));
        EXPECT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        return app;
    }
    // The messages about the store among those shown since from.
    std::vector<CString> StoreMessages(size_t from) const
    {
        const CString file = VPathFromNative(VRegStoreFile(VRegHive::CurrentUser));
        std::vector<CString> out;
        for (size_t i = from; i < boxes.size(); ++i)
            if (boxes[i].text.Find(file) != -1) out.push_back(boxes[i].text);
        return out;
    }
    QString Store() const { return QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str()); }
    QByteArray StoreBytes() const
    {
        QFile f(Store());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The first start's layout, stored by its close.
    void StoreFirstLayout()
    {
        auto app = Start();
        ASSERT_TRUE(app->GetMainFrame());
        ASSERT_TRUE(app->GetMainFrame()->close());
        app.reset();
        ASSERT_FALSE(StoreBytes().isEmpty());
    }
};

std::string Utf8(const CString& s) { return VToQString(s).toStdString(); }

void Chmod(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

} // namespace

// A layout changed while the program runs (a pane opened), then the store made unable to take it:
// a read-only folder, a full disk. Closing says once that the settings cannot be saved and why;
// the next start, with the store as it was, has the old layout.
TEST_F(VCadSettingsStoreTest, ChangesThatCannotBeSavedAreToldOnceAtClose)
{
    struct Fault {
        const char* what;
        std::function<std::function<void()>()> make;
        const char* why;
    };
    const Fault faults[] = {
        {"read-only folder",
         [this] {
             const QString folder = QFileInfo(Store()).absolutePath();
             Chmod(folder, 0555);
             return std::function<void()>([folder] { Chmod(folder, 0755); });
         },
         "アクセスが拒否されました。"},
        {"full disk",
         [this] {
             auto full = std::make_shared<VFullDisk>(QFileInfo(Store()).absolutePath());
             return std::function<void()>([full]() mutable { full.reset(); });
         },
         "ディスクに十分な空き領域がありません。"},
    };
    VPlainUserRights plain;
    ASSERT_TRUE(plain.Holds());
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        ASSERT_NO_FATAL_FAILURE(StoreFirstLayout());
        const QByteArray before = StoreBytes();
        const size_t from = boxes.size();
        {
            auto app = Start();
            CMainFrame* frame = app->GetMainFrame();
            ASSERT_TRUE(frame);
            frame->GetPane(306)->show();
            const std::function<void()> undo = f.make();
            EXPECT_TRUE(frame->close());
            app.reset();
            undo();
        }
        const std::vector<CString> told = StoreMessages(from);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find("設定を保存できません。"), -1) << Utf8(told[0]);
        EXPECT_NE(told[0].Find(f.why), -1) << Utf8(told[0]);
        EXPECT_EQ(StoreBytes(), before);
        auto next = Start();
        ASSERT_TRUE(next->GetMainFrame());
        EXPECT_TRUE(next->GetMainFrame()->GetPane(306)->isHidden());
        EXPECT_TRUE(StoreMessages(from + 1).empty());
        next.reset();
        QDir(QFileInfo(Store()).absolutePath()).removeRecursively();
    }
}

// A store the program may not read: the start says once that every setting is at its default and
// why; the session's changes are not saved over it, and no further message comes at the close.
TEST_F(VCadSettingsStoreTest, AStoreThatCannotBeReadIsToldOnceAtTheStart)
{
    {
        auto app = Start();
        ASSERT_TRUE(app->GetMainFrame());
        app->GetMainFrame()->GetPane(306)->show();
        ASSERT_TRUE(app->GetMainFrame()->close());
    }
    const QByteArray before = StoreBytes();
    VPlainUserRights plain;
    ASSERT_TRUE(plain.Holds());
    Chmod(Store(), 0);
    const size_t from = boxes.size();
    {
        auto app = Start();
        CMainFrame* frame = app->GetMainFrame();
        ASSERT_TRUE(frame);
        const std::vector<CString> told = StoreMessages(from);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find("設定ファイルを読み込めません。アクセスが拒否されました。"), -1) << Utf8(told[0]);
        EXPECT_NE(told[0].Find("既定の設定"), -1) << Utf8(told[0]);
        // The defaults: the pane the stored layout opened is closed.
        EXPECT_TRUE(frame->GetPane(306)->isHidden());
        frame->GetPane(308)->show();
        EXPECT_TRUE(frame->close());
    }
    EXPECT_EQ(StoreMessages(from).size(), 1u);
    Chmod(Store(), 0644);
    EXPECT_EQ(StoreBytes(), before);
}

// Another program keeps the store's lock over the close, as `flock` from a shell does: the close
// waits for it once, not again at each window putting its place back, and one message at its end
// says how many changes were not saved, why, and that the file keeps what was saved before. The
// next start has the stored layout and tells nothing.
TEST_F(VCadSettingsStoreTest, ACloseWhileAnotherProgramKeepsTheLockWaitsOnceAndSaysWhatIsLost)
{
    ASSERT_NO_FATAL_FAILURE(StoreFirstLayout());
    const QByteArray before = StoreBytes();
    const size_t from = boxes.size();
    const std::string lock = VRegStoreFile(VRegHive::CurrentUser) + ".lock";
    {
        auto app = Start();
        CMainFrame* frame = app->GetMainFrame();
        ASSERT_TRUE(frame);
        // Two changes to put back: a pane opened and the frame's size.
        frame->GetPane(306)->show();
        frame->resize(frame->width() - 40, frame->height() - 30);
        VLockHolder other(lock, VLockHolder::File::Keep);
        ASSERT_TRUE(other.Holds());
        EXPECT_TRUE(frame->close());
        // Nothing is told while the windows close.
        EXPECT_TRUE(StoreMessages(from).empty());
        app.reset();
        EXPECT_EQ(VRegLockWaits(), 1u);
        ASSERT_TRUE(other.Release());
    }
    // The shell's lock file stays behind; the store would take it for another program's a while.
    QFile::remove(QFile::decodeName(lock.c_str()));
    const std::vector<CString> told = StoreMessages(from);
    ASSERT_EQ(told.size(), 1u);
    const QString text = VToQString(told[0]);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral(u"設定を保存できません。プロセスはファイルにアクセスできません。別のプロセスが使用中です。")))
        << text.toStdString();
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral(u"変更した設定のうち (\\d+) 件は保存されていません。")).match(text);
    ASSERT_TRUE(count.hasMatch()) << text.toStdString();
    EXPECT_GE(count.captured(1).toInt(), 2);
    EXPECT_NE(text.indexOf(QStringLiteral(
                  u"設定ファイルは前に保存したときのまま残してあり、次の起動ではその設定で始まります。")),
              -1);
    EXPECT_EQ(StoreBytes(), before);
    auto next = Start();
    ASSERT_TRUE(next->GetMainFrame());
    EXPECT_TRUE(next->GetMainFrame()->GetPane(306)->isHidden());
    EXPECT_TRUE(StoreMessages(from + 1).empty());
}
