#include "VSaveFile.h"

#include "VFullDisk.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const char* text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// The target changes only on Commit or Close; an abandoned write leaves it and no stray file.
TEST(VSaveFile, ReplacesTargetOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(u8"保存.txt"));
    Put(path, "old");
    {
        VSaveFile f;
        ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
        f.Write("new", 3);
        EXPECT_EQ(f.GetLength(), 3u);
        EXPECT_EQ(Content(path), QByteArray("old"));
    }
    EXPECT_EQ(Content(path), QByteArray("old"));
    {
        VSaveFile f;
        ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
        f.Write("new", 3);
        f.Abort();
    }
    EXPECT_EQ(Content(path), QByteArray("old"));
    VSaveFile f;
    ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    f.Write("new", 3);
    EXPECT_TRUE(f.Commit());
    EXPECT_EQ(Content(path), QByteArray("new"));
    VSaveFile g;
    ASSERT_TRUE(g.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    g.Write("newer", 5);
    g.Close();
    EXPECT_EQ(Content(path), QByteArray("newer"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A work file copied into the user's place: the bytes in pieces, the permissions of a saved file
// (0666 less the mask for a new one, the old one's own for a replaced one), never the private
// work file's; a copy that cannot read its source leaves the target as it was.
TEST(VSaveFile, CopyOfAWorkFileHasTheUsersPermissions)
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work.bin"), target = dir.filePath("out.bin");
    QByteArray big(600 * 1024, 'x');
    for (int i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    QFile w(work);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(big);
    w.close();
    ASSERT_TRUE(QFile::setPermissions(work, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    for (const auto& row : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {077, 0600}}) {
        SCOPED_TRACE(row.first);
        QFile::remove(target);
        const mode_t old = ::umask(row.first);
        const int copied = VSaveFileCopy(VFromQString(work), VFromQString(target));
        ::umask(old);
        ASSERT_EQ(1, copied);
        EXPECT_EQ(Content(target), big);
        struct stat st {};
        ASSERT_EQ(0, ::stat(QFile::encodeName(target).constData(), &st));
        EXPECT_EQ(row.second, st.st_mode & 0777);
    }
    ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), 0604));
    Put(work, "again");
    ASSERT_EQ(1, VSaveFileCopy(VFromQString(work), VFromQString(target)));
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(target).constData(), &st));
    EXPECT_EQ(0604u, st.st_mode & 0777);
    EXPECT_EQ(0, VSaveFileCopy(VFromQString(dir.filePath("missing")), VFromQString(target)));
    EXPECT_EQ(static_cast<DWORD>(ENOENT), GetLastError());
    EXPECT_EQ(Content(target), QByteArray("again"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(VSaveFile, FailuresAreReported)
{
    VSaveFile f;
    CFileException e;
    EXPECT_FALSE(f.Open("/nonexistent-folder/x.txt", CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_NE(e.m_cause, CFileException::none);
    EXPECT_THROW(f.Write("x", 1), CFileException);
    EXPECT_FALSE(f.Commit());
    QTemporaryDir dir;
    EXPECT_FALSE(f.Open(VFromQString(dir.filePath("r.txt")), CFile::modeRead));
}

// Saving onto a folder says that the target is a folder, and leaves the folder as it was.
TEST(VSaveFile, OntoAFolderSaysSo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("drawing.vcd");
    ASSERT_TRUE(QDir().mkdir(target));
    VSaveFile f;
    CFileException e;
    SetLastError(0);
    EXPECT_FALSE(f.Open(VFromQString(target), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
    EXPECT_EQ(VSystemErrorText(GetLastError()), CString("ファイルではなくフォルダーが指定されました。"));
    EXPECT_TRUE(QFileInfo(target).isDir());

    // A folder that takes the target's place while the file is written: Commit refuses the same way.
    const QString later = dir.filePath("later.vcd");
    ASSERT_TRUE(f.Open(VFromQString(later), CFile::modeCreate | CFile::modeWrite));
    f.Write("abc", 3);
    ASSERT_TRUE(QDir().mkdir(later));
    EXPECT_FALSE(f.Commit());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EISDIR));
    EXPECT_TRUE(QFileInfo(later).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// Each cause a save can meet has the program's own message, and the cause reaches it from the
// file layer: a name too long for the file system and a folder that is not there say so, and a
// save in a folder the user may not write to says that access was refused.
TEST(VSaveFile, EveryCauseKeepsItsOwnMessage)
{
    const struct {
        int err;
        const char* text;
    } rows[] = {
        {ENOSPC, "ディスクに十分な空き領域がありません。"},
        {EDQUOT, "ディスクに十分な空き領域がありません。"},
        {EACCES, "アクセスが拒否されました。"},
        {EPERM, "アクセスが拒否されました。"},
        {EROFS, "メディアは書き込み禁止になっています。"},
        {ENAMETOOLONG, "ファイル名が長すぎます。"},
        {ETXTBSY, "プロセスはファイルにアクセスできません。別のプロセスが使用中です。"},
        {EAGAIN, "プロセスはファイルにアクセスできません。別のプロセスが使用中です。"},
        {EFBIG, "ファイル サイズが制限値を超えているため、操作を完了できません。"},
        {EIO, "I/O デバイス エラーです。"},
    };
    for (const auto& r : rows) EXPECT_EQ(VSystemErrorText(static_cast<DWORD>(r.err)), CString(r.text)) << r.err;

    QTemporaryDir dir;
    VSaveFile f;
    CFileException e;
    SetLastError(0);
    EXPECT_FALSE(f.Open(VFromQString(dir.filePath(QString(300, 'n'))), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENAMETOOLONG));
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    EXPECT_FALSE(f.Open(VFromQString(dir.filePath("none/x.vcd")), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
    if (::geteuid() != 0) {
        const QString locked = dir.filePath("locked");
        ASSERT_TRUE(QDir().mkdir(locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(f.Open(VFromQString(locked + "/x.vcd"), CFile::modeCreate | CFile::modeWrite, &e));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A file of several buffers goes out through the second thread: the bytes come out whole and in
// order, with the position known at every write and a field patched after a seek back (as a
// drawing's save writes its body's length); a disk that fills meanwhile fails the save, whether the
// writer's failure reaches a later write or only the commit, and the old file stays.
TEST(VSaveFile, ALargeFileWrittenBehindComesOutWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.vcd");
    QByteArray expected;
    {
        VSaveFile f;
        ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
        const UINT sizes[] = {1, 7, 4096, 1u << 20, 3u << 20, 13, 600 * 1024, 2};
        int step = 0;
        for (int round = 0; round < 3; ++round)
            for (const UINT n : sizes) {
                QByteArray piece(static_cast<int>(n), 0);
                for (UINT k = 0; k < n; ++k) piece[static_cast<int>(k)] = static_cast<char>(k * 31 + ++step);
                f.Write(piece.constData(), n);
                expected += piece;
                ASSERT_EQ(f.GetPosition(), static_cast<ULONGLONG>(expected.size()));
            }
        const ULONGLONG end = f.GetPosition();
        EXPECT_EQ(f.Seek(4, CFile::begin), 4u);
        f.Write("LEN!", 4);
        expected.replace(4, 4, "LEN!");
        EXPECT_EQ(f.GetPosition(), 8u);
        EXPECT_EQ(f.Seek(static_cast<LONGLONG>(end), CFile::begin), end);
        f.Write("tail", 4);
        expected += "tail";
        EXPECT_EQ(f.GetLength(), static_cast<ULONGLONG>(expected.size()));
        ASSERT_TRUE(f.Commit());
    }
    EXPECT_EQ(Content(path), expected);

    const QByteArray big(9 << 20, 'z');
    VSaveFile f;
    ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    bool failed = false;
    {
        VFullDisk full(dir.path());
        try {
            for (int k = 0; k < 9; ++k) f.Write(big.constData() + (k << 20), 1u << 20);
        } catch (const CFileException& e) {
            failed = true;
            EXPECT_EQ(e.m_lOsError, ENOSPC);
        }
        if (!failed) {
            SetLastError(0);
            EXPECT_FALSE(f.Commit());
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOSPC));
        }
        EXPECT_GT(full.Refused(), 0);
    }
    f.Abort();
    EXPECT_EQ(Content(path), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A writer filling the buffer in place gets the buffer's room, at least what it asks for, and the
// bytes it says it wrote come out between the ones written as usual, in order, through the second
// thread, a seek back and a full disk included.
TEST(VSaveFile, BytesWrittenInPlaceComeOutInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("inplace.vcd");
    QByteArray expected;
    {
        VSaveFile f;
        size_t room = 1;
        EXPECT_EQ(f.Room(1, &room), nullptr); // not open
        EXPECT_EQ(room, 0u);
        ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
        int step = 0;
        for (int round = 0; round < 40; ++round) {
            f.Write("head", 4);
            expected += "head";
            const size_t want = round % 3 == 0 ? 300 * 1024 : 1000;
            char* at = f.Room(want, &room);
            ASSERT_NE(at, nullptr);
            ASSERT_GE(room, want);
            const size_t n = want - round;
            for (size_t k = 0; k < n; ++k) at[k] = static_cast<char>(k * 7 + ++step);
            expected += QByteArray(at, static_cast<int>(n));
            f.Wrote(n);
            ASSERT_EQ(f.GetPosition(), static_cast<ULONGLONG>(expected.size()));
        }
        ASSERT_GT(expected.size(), 3 << 20);
        const ULONGLONG end = f.GetPosition();
        EXPECT_EQ(f.Seek(4, CFile::begin), 4u);
        char* at = f.Room(4, &room);
        ASSERT_NE(at, nullptr);
        std::memcpy(at, "LEN!", 4);
        f.Wrote(4);
        expected.replace(4, 4, "LEN!");
        EXPECT_EQ(f.Seek(static_cast<LONGLONG>(end), CFile::begin), end);
        ASSERT_TRUE(f.Commit());
    }
    EXPECT_EQ(Content(path), expected);

    VSaveFile f;
    ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    bool failed = false;
    {
        VFullDisk full(dir.path());
        try {
            for (int k = 0; k < 9 && !failed; ++k) {
                size_t room = 0;
                char* at = f.Room(1 << 20, &room);
                if (!at) {
                    failed = true;
                    break;
                }
                std::memset(at, 'z', room);
                f.Wrote(room);
            }
        } catch (const CFileException& e) {
            failed = true;
            EXPECT_EQ(e.m_lOsError, ENOSPC);
        }
        if (!failed) {
            EXPECT_FALSE(f.Commit());
        }
        EXPECT_GT(full.Refused(), 0);
    }
    f.Abort();
    EXPECT_EQ(Content(path), expected);
}

// A patch lands over the bytes written before it wherever they are: still in the buffer, with the
// writer, or across the two; bytes not yet written, and a closed file, refuse one and keep theirs.
TEST(VSaveFile, PatchesLandOverBytesAlreadyWrittenWhereverTheyAre)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("patched.vcd");
    QByteArray expected(5 * 1024 * 1024 + 123, '\0');
    for (int i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>(i * 13 + i / 4096);
    VSaveFile f;
    EXPECT_EQ(f.Patch(0, "x", 1), 0); // not open
    ASSERT_TRUE(f.Open(VFromQString(path), CFile::modeCreate | CFile::modeWrite));
    const int half = expected.size() / 2;
    f.Write(expected.constData(), static_cast<UINT>(half));
    struct Case {
        ULONGLONG at;
        const char* bytes;
    };
    // With the writer, at the start and across the first buffers' ends; then the buffer's last.
    const Case early[] = {{0, "FIRST"},
                          {1024 * 1024 - 2, "EDGE"},
                          {2 * 1024 * 1024 - 1, "ACROSS"},
                          {static_cast<ULONGLONG>(half) - 3, "END"}};
    for (const Case& c : early) {
        ASSERT_EQ(f.Patch(c.at, c.bytes, std::strlen(c.bytes)), 1) << c.at;
        expected.replace(static_cast<int>(c.at), static_cast<int>(std::strlen(c.bytes)), c.bytes);
    }
    EXPECT_EQ(f.Patch(static_cast<ULONGLONG>(half) - 2, "PAST", 4), 0);
    EXPECT_EQ(f.Patch(static_cast<ULONGLONG>(half) + 10, "X", 1), 0);
    f.Write(expected.constData() + half, static_cast<UINT>(expected.size() - half));
    // Over a patch still waiting, and over the first half's end, now well behind the buffer.
    const Case late[] = {{2, "AGAIN"}, {static_cast<ULONGLONG>(half) - 3, "LATER"}};
    for (const Case& c : late) {
        ASSERT_EQ(f.Patch(c.at, c.bytes, std::strlen(c.bytes)), 1) << c.at;
        expected.replace(static_cast<int>(c.at), static_cast<int>(std::strlen(c.bytes)), c.bytes);
    }
    EXPECT_EQ(f.GetPosition(), static_cast<ULONGLONG>(expected.size()));
    ASSERT_TRUE(f.Commit());
    EXPECT_EQ(f.Patch(0, "x", 1), 0);
    EXPECT_EQ(Content(path), expected);
}

// The new name is synced with its folder once the file is in place, as the system call trace of
// a save shows: a rename onto the target, then the folder opened and synced.
TEST(VSaveFile, TheFolderIsSyncedAfterTheRename)
{
    if (const char* target = std::getenv("ALVANE_SAVE_FOLDER_PROBE")) {
        ASSERT_EQ(VSaveFileBytes(CString(target), "saved", 5), 1);
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("plan.vcd");
    const QString trace = dir.filePath("trace.txt");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ALVANE_SAVE_FOLDER_PROBE", target);
    p.setProcessEnvironment(env);
    p.start("strace", {"-f", "-e", "trace=openat,fsync,rename", "-o", trace, QFile::symLinkTarget("/proc/self/exe"),
                       "--gtest_filter=VSaveFile.TheFolderIsSyncedAfterTheRename"});
    if (!p.waitForStarted(10000)) GTEST_SKIP() << "strace missing (scripts/packages.txt)";
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const int renamed =
        text.indexOf(QRegularExpression("rename\\([^\\n]*\"" + QRegularExpression::escape(target) + "\"\\) = 0"));
    ASSERT_GE(renamed, 0) << text.toStdString();
    const QRegularExpressionMatch opened =
        QRegularExpression("openat\\([^\\n]*\"" + QRegularExpression::escape(dir.path()) +
                           "\", O_RDONLY\\|O_CLOEXEC\\|O_DIRECTORY\\) = (\\d+)")
            .match(text, renamed);
    ASSERT_TRUE(opened.hasMatch()) << text.mid(renamed).toStdString();
    EXPECT_GE(text.indexOf(QRegularExpression("fsync\\(" + opened.captured(1) + "\\)\\s*= 0"), opened.capturedEnd()), 0)
        << text.mid(renamed).toStdString();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("saved"));
}
