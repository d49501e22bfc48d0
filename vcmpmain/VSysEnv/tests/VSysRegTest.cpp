#include "VSysReg.h"
#include "VFullDisk.h"
#include "VLockHolder.h"
#include "VMessageBox.h"
#include "VPlainUserRights.h"
#include "VSysEnvTestStores.h"
#include "VTextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

class VSysRegTest : public VSysEnvTestStores {
protected:
    // The user's store made of the given text, as another program or an older copy left it; its path.
    static QString WriteStore(const std::string& text)
    {
        const QString path = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
        return path;
    }
};

TEST_F(VSysRegTest, ValuesRoundTripBelowTheProductKey)
{
    EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(0xDEADBEEF)), 1);
    EXPECT_EQ(VSysSetUserReg("A", "B", "T", CString("測点名")), 1);
    const BYTE block[6] = {0, 1, 2, 0xFF, '\\', 0};
    EXPECT_EQ(VSysSetUserReg("A", "B", "K", block, sizeof block), 1);
    DWORD n = 0;
    CString t;
    BYTE back[6] = {};
    EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
    EXPECT_EQ(n, 0xDEADBEEFu);
    EXPECT_EQ(VSysGetUserReg("A", "B", "T", &t), 1);
    EXPECT_EQ(t, "測点名");
    EXPECT_EQ(VSysGetUserReg("A", "B", "K", back, sizeof back), 1);
    EXPECT_EQ(std::memcmp(block, back, sizeof block), 0);
    // The number is stored as four bytes, low byte first.
    VRegType type;
    std::string raw;
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\A\\B", "N", &type, &raw),
              VRegResult::Ok);
    EXPECT_EQ(type, VRegType::Dword);
    EXPECT_EQ(raw, std::string("\xEF\xBE\xAD\xDE", 4));
    // The same call with another product writes elsewhere.
    VSysSetRegAPP("P");
    EXPECT_EQ(VSysGetRegAPP(), "P");
    EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 0);
    EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(7)), 1);
    EXPECT_TRUE(VRegKeyExists(VRegHive::CurrentUser, "Software\\QUILLFEN\\P\\A\\B"));
}

TEST_F(VSysRegTest, KeyPathsAndValueNames)
{
    struct Case {
        const char *section, *entry, *name, *key;
    } cases[] = {
        {"VSYSENV", "PATH", "DATA", "Software\\QUILLFEN\\ALVANECAD\\VSYSENV\\PATH"},
        {"VSYSENV", "", "DATA", "Software\\QUILLFEN\\ALVANECAD\\VSYSENV"},
        {"", "PATH", "DATA", "Software\\QUILLFEN\\ALVANECAD\\PATH"},
        {"", "", "", "Software\\QUILLFEN\\ALVANECAD"},
    };
    for (const Case& c : cases) {
        CString key, name;
        VSysMakeRegKey(c.section, c.entry, c.name, &key, &name);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(name, c.name);
    }
    VSysSetRegINC("MAKER");
    EXPECT_EQ(VSysGetRegINC(), "MAKER");
    CString key;
    VSysMakeRegKey("S", "E", "N", &key, nullptr);
    EXPECT_EQ(key, "Software\\MAKER\\ALVANECAD\\S\\E");
}

TEST_F(VSysRegTest, ReadsLeaveTheCallersValueWhenNothingFits)
{
    DWORD n = 5;
    CString t = "keep";
    BYTE b[4] = {9, 9, 9, 9};
    EXPECT_EQ(VSysGetUserReg("NO", "SUCH", "KEY", &n), 0);
    EXPECT_EQ(VSysGetUserReg("NO", "SUCH", "KEY", &t), 0);
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(t, "keep");
    // A number stored as a block is no number, and a number is no block or text.
    const BYTE four[4] = {1, 0, 0, 0};
    VSysSetUserReg("S", "E", "blk", four, 4);
    VSysSetUserReg("S", "E", "num", DWORD(3));
    EXPECT_EQ(VSysGetUserReg("S", "E", "blk", &n), 0);
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(VSysGetUserReg("S", "E", "num", b, 4), 0);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(VSysGetUserReg("S", "E", "num", &t), 0);
    EXPECT_EQ(t, "keep");
    EXPECT_EQ(VSysSizeUserReg("S", "E", "num"), 0u);
    EXPECT_EQ(VSysSizeUserReg("S", "E", "blk"), 4u);
    EXPECT_EQ(VSysSizeUserReg("S", "E", "none"), 0u);
    // A block reads only into a buffer large enough for it.
    BYTE small[3] = {};
    BYTE large[8] = {};
    EXPECT_EQ(VSysGetUserReg("S", "E", "blk", small, 3), 0);
    EXPECT_EQ(VSysGetUserReg("S", "E", "blk", large, 8), 1);
    EXPECT_EQ(large[0], 1);
}

TEST_F(VSysRegTest, TextKinds)
{
    setenv("VSYSREG_TEST", u8"/home/測量", 1); // the environment holds UTF-8
    const CString key = "Software\\QUILLFEN\\ALVANECAD\\S\\E";
    VRegSetValue(VRegHive::CurrentUser, key, "exp", VRegType::ExpandText, "%VSYSREG_TEST%/data", 20);
    VRegSetValue(VRegHive::CurrentUser, key, "multi", VRegType::MultiText, "first\0second\0", 14);
    VSysSetUserReg("S", "E", "plain", CString("%VSYSREG_TEST%/data"));
    CString t;
    EXPECT_EQ(VSysGetUserReg("S", "E", "exp", &t), 1);
    EXPECT_EQ(t, "/home/測量/data");
    EXPECT_EQ(VSysGetUserReg("S", "E", "plain", &t), 1);
    EXPECT_EQ(t, "%VSYSREG_TEST%/data");
    EXPECT_EQ(VSysGetUserReg("S", "E", "multi", &t), 1);
    EXPECT_EQ(t, "first");
    // Texts of any length read back whole.
    for (int n : {2047, 2048, 100000}) {
        const CString longText('x', n);
        EXPECT_EQ(VSysSetUserReg("S", "E", "long", longText), 1);
        EXPECT_EQ(VSysGetUserReg("S", "E", "long", &t), 1) << n;
        EXPECT_EQ(t.GetLength(), n);
    }
}

TEST_F(VSysRegTest, PresenceDefaultValueAndDeletion)
{
    VSysSetUserReg("S", "E", "emptyText", CString());
    VSysSetUserReg("S", "E", "emptyBlock", nullptr, 0);
    EXPECT_EQ(VSysIsUserReg("S", "E", "emptyText"), 1);
    EXPECT_EQ(VSysIsUserReg("S", "E", "emptyBlock"), 0);
    EXPECT_EQ(VSysIsUserReg("S", "E", "none"), 0);
    EXPECT_EQ(VSysIsMachineReg("S", "E", "emptyText"), 0);

    VSysSetUserReg("S", "E", "", CString("default"));
    CString t;
    EXPECT_EQ(VSysGetUserReg("S", "E", "", &t), 1);
    EXPECT_EQ(t, "default");

    VSysSetUserReg("A", "B", "v", DWORD(1));
    VSysSetUserReg("A", "C", "v", DWORD(1));
    EXPECT_EQ(VSysDelUserReg("A", "", "B"), 1); // one entry
    EXPECT_EQ(VSysIsUserReg("A", "B", "v"), 0);
    EXPECT_EQ(VSysIsUserReg("A", "C", "v"), 1);
    EXPECT_EQ(VSysDelUserReg("", "", "A"), 1); // a whole section
    EXPECT_EQ(VSysIsUserReg("A", "C", "v"), 0);
    EXPECT_EQ(VSysIsUserReg("S", "E", "emptyText"), 1);
    EXPECT_EQ(VSysDelUserReg("", "", "A"), 0);
    EXPECT_EQ(VSysDelUserReg("NO", "", "A"), 0);
}

TEST_F(VSysRegTest, MachineValuesAndAFailedWrite)
{
    EXPECT_EQ(VSysSetMachineReg("S", "E", "v", CString("machine")), 1);
    CString t;
    EXPECT_EQ(VSysGetMachineReg("S", "E", "v", &t), 1);
    EXPECT_EQ(t, "machine");
    EXPECT_EQ(VSysGetUserReg("S", "E", "v", &t), 0);
    // A write that fails leaves the old value in place.
    BreakStore(VRegHive::LocalMachine);
    EXPECT_EQ(VSysSetMachineReg("S", "E", "v", CString("new")), 0);
    EXPECT_EQ(VSysGetMachineReg("S", "E", "v", &t), 1);
    EXPECT_EQ(t, "machine");
}

// A store larger than its reader takes: every setting reads as missing (the callers' defaults),
// no write goes through and the file stays as it was, byte for byte; the user is told once, with
// the reason and the file, however many settings are read and written after it.
TEST_F(VSysRegTest, AStoreTooLargeToReadIsKeptAndToldOnce)
{
    ASSERT_EQ(VSysSetUserReg("A", "B", "N", DWORD(7)), 1);
    const QString path = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
    QFile store(path);
    const qint64 small = store.size();
    const qint64 huge = 64LL * 1024 * 1024 + 1;
    ASSERT_TRUE(store.resize(huge));
    const QDateTime written = QFileInfo(path).lastModified();
    std::vector<CString> told;
    DWORD n = 0;
    {
        Told box;
        CString t;
        EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 0);
        EXPECT_EQ(VSysGetUserReg("A", "B", "T", &t), 0);
        EXPECT_EQ(VSysIsUserReg("A", "B", "N"), 0);
        EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(1)), 0);
        EXPECT_EQ(VSysSetUserReg("A", "B", "T", CString("x")), 0);
        EXPECT_EQ(VSysDelUserReg("A", "B", "N"), 0);
        told = box.texts;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find("64 MB"), -1);
    EXPECT_NE(told[0].Find("読み込めません"), -1);
    EXPECT_NE(told[0].Find(VPathFromNative(VRegStoreFile(VRegHive::CurrentUser))), -1);
    EXPECT_EQ(QFileInfo(path).size(), huge);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    // The settings come back once the file is as it was.
    ASSERT_TRUE(store.resize(small));
    EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
    EXPECT_EQ(n, 7u);
}

// A store with a line not of its form still gives the values it holds, but is never written over,
// since that would drop the line: the user is told once, with the reason and the file, and the file
// keeps its bytes through writes and deletes.
TEST_F(VSysRegTest, AStoreWithAnUnreadableLineIsKeptAndToldOnce)
{
    const std::string text = "[Software\\QUILLFEN\\ALVANECAD\\A\\B]\nN=dword:07000000\nthis is no setting\n";
    const QString path = WriteStore(text);
    ASSERT_FALSE(HasFailure());
    std::vector<CString> told;
    {
        Told box;
        DWORD n = 0;
        EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
        EXPECT_EQ(n, 7u);
        EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(1)), 0);
        EXPECT_EQ(VSysSetUserReg("A", "B", "T", CString("x")), 0);
        EXPECT_EQ(VSysDelUserReg("A", "B", "N"), 0);
        told = box.texts;
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Find("読み取れない行"), -1);
    EXPECT_NE(told[0].Find(VPathFromNative(VRegStoreFile(VRegHive::CurrentUser))), -1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), text);
}

// A store that holds a key of 10,000 levels on one line takes new settings: each level is written
// once, so it never grows past the reader.
TEST_F(VSysRegTest, AStoreWithAVeryDeepKeyIsStillSaved)
{
    std::string key = "Software\\QUILLFEN\\ALVANECAD";
    for (int k = 0; k < 10000; ++k) key += "\\L" + std::to_string(k);
    WriteStore("[" + key + "]\nv=dword:01000000\n");
    ASSERT_FALSE(HasFailure());
    {
        Told box;
        EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(1)), 1);
        EXPECT_TRUE(box.texts.empty());
    }
    DWORD n = 0;
    EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, CString(key), "v", nullptr, nullptr), VRegResult::Ok);
}

} // namespace

namespace {

// Each way the user's store can fail under the program, with what the user is told: the step that
// failed, the system's cause, the file. Made and undone around the settings the program reads and
// writes; the file keeps its bytes meanwhile, and once the fault is gone the old values are there.
struct StoreFault {
    const char* what;
    // Makes the fault; the returned function undoes it.
    std::function<std::function<void()>(const QString& store)> make;
    bool readsBack;  // the settings stored before read back while the fault lasts
    bool reading;    // the message says the store cannot be read, so every setting is at its default
    const char* why; // the cause the message names; %F stands for the store's folder
};

void Chmod(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unread>");
}

void WriteText(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("in the way\n");
}

} // namespace

TEST_F(VSysRegTest, EveryFailureOfTheStoreIsToldOnceWithItsCause)
{
    const StoreFault faults[] = {
        {"read-only folder",
         [](const QString& store) {
             const QString folder = QFileInfo(store).absolutePath();
             Chmod(folder, 0555);
             return std::function<void()>([folder] { Chmod(folder, 0755); });
         },
         true, false, "アクセスが拒否されました。"},
        {"unreadable file",
         [](const QString& store) {
             Chmod(store, 0);
             return std::function<void()>([store] { Chmod(store, 0644); });
         },
         false, true, "アクセスが拒否されました。"},
        {"full disk",
         [](const QString& store) {
             auto full = std::make_shared<VFullDisk>(QFileInfo(store).absolutePath());
             return std::function<void()>([full]() mutable { full.reset(); });
         },
         true, false, "ディスクに十分な空き領域がありません。"},
        // No store can be there: nothing reads, and the first setting saved says why.
        {"folder on the way is a file",
         [](const QString& store) {
             const QString folder = QFileInfo(store).absolutePath();
             const QString aside = folder + ".aside";
             EXPECT_TRUE(QDir().rename(folder, aside));
             WriteText(folder);
             return std::function<void()>([folder, aside] {
                 QFile::remove(folder);
                 QDir().rename(aside, folder);
             });
         },
         false, false, "「%F」はファイルで、フォルダーではないため、設定ファイルを置くフォルダーを作れません。"},
    };
    VPlainUserRights plain;
    ASSERT_TRUE(plain.Holds());
    for (const StoreFault& f : faults) {
        SCOPED_TRACE(f.what);
        VSysDelUserReg("", "", "A");
        ASSERT_EQ(VSysSetUserReg("A", "B", "N", DWORD(7)), 1);
        ASSERT_EQ(VSysSetUserReg("A", "B", "T", CString("old")), 1);
        const QString path = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
        const QByteArray before = ReadAll(path);
        std::vector<CString> told;
        {
            const std::function<void()> undo = f.make(path);
            Told box;
            DWORD n = 0;
            CString t;
            EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), f.readsBack ? 1 : 0);
            EXPECT_EQ(VSysGetUserReg("A", "B", "T", &t), f.readsBack ? 1 : 0);
            EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(1)), 0);
            EXPECT_EQ(VSysSetUserReg("A", "B", "T", CString("new")), 0);
            EXPECT_EQ(VSysSetUserReg("A", "B", "Block", "xy", 2), 0);
            EXPECT_EQ(VSysDelUserReg("A", "", "B"), 0);
            told = box.texts;
            undo();
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].Find(f.reading ? "設定ファイルを読み込めません。" : "設定を保存できません。"), -1)
            << VToQString(told[0]).toStdString();
        CString why(f.why);
        why.Replace("%F", VPathFromNative(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString()));
        EXPECT_NE(told[0].Find(why), -1) << VToQString(told[0]).toStdString();
        if (f.reading) {
            EXPECT_NE(told[0].Find("既定の設定"), -1);
        }
        EXPECT_NE(told[0].Find(VPathFromNative(VRegStoreFile(VRegHive::CurrentUser))), -1);
        EXPECT_EQ(ReadAll(path), before);
        DWORD n = 0;
        CString t;
        EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
        EXPECT_EQ(n, 7u);
        EXPECT_EQ(VSysGetUserReg("A", "B", "T", &t), 1);
        EXPECT_EQ(t, "old");
    }
}

// Another program keeps the store's lock: the first change waits for it once and is told, with the
// cause and that the change is kept; later changes neither wait nor tell again. The session goes
// on with what was changed, and the close writes it once the lock is free, telling nothing more.
// Kept out at the close as well, one message says how many changes were not saved and that the
// file keeps what was saved before, and the next session reads that.
TEST_F(VSysRegTest, ALockKeptByAnotherProgramIsToldOnceAndTheChangesKept)
{
    ASSERT_EQ(VSysSetUserReg("A", "B", "N", DWORD(7)), 1);
    ASSERT_EQ(VSysSetUserReg("A", "B", "T", CString("old")), 1);
    ASSERT_EQ(VSysSetUserReg("A", "B2", "X", DWORD(9)), 1);
    const QString path = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
    const QByteArray before = ReadAll(path);
    const std::string lock = VRegStoreFile(VRegHive::CurrentUser) + ".lock";
    DWORD n = 0;
    CString t;
    {
        VLockHolder other(lock);
        ASSERT_TRUE(other.Holds());
        Told box;
        EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(1)), 0);
        EXPECT_EQ(VSysSetUserReg("A", "B", "T", CString("new")), 0);
        EXPECT_EQ(VSysDelUserReg("A", "", "B2"), 0);
        EXPECT_EQ(VRegLockWaits(), 1u);
        ASSERT_EQ(box.texts.size(), 1u);
        EXPECT_NE(
            box.texts[0].Find("設定を保存できません。プロセスはファイルにアクセスできません。別のプロセスが使用中です。"
                              "\n変更した設定はこのまま使い、設定ファイルが空いてから保存します。\n" +
                              VPathFromNative(VRegStoreFile(VRegHive::CurrentUser))),
            -1)
            << VToQString(box.texts[0]).toStdString();
        EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
        EXPECT_EQ(n, 1u);
        EXPECT_EQ(VSysGetUserReg("A", "B", "T", &t), 1);
        EXPECT_EQ(t, "new");
        EXPECT_EQ(VSysIsUserReg("A", "B2", "X"), 0);
        EXPECT_EQ(ReadAll(path), before);
        ASSERT_TRUE(other.Release());
        VSysRegBeginClose();
        VSysRegEndClose();
        EXPECT_EQ(box.texts.size(), 1u);
    }
    EXPECT_EQ(VRegUnsaved(VRegHive::CurrentUser), 0u);
    EXPECT_NE(ReadAll(path), before);
    // Read afresh from the file.
    WriteStore(ReadAll(path).toStdString() + "; read again\n");
    EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(VSysIsUserReg("A", "B2", "X"), 0);

    VLockHolder other(lock);
    ASSERT_TRUE(other.Holds());
    Told box;
    VSysRegBeginClose();
    // While the program closes, what the windows put back is taken and written once, at the end:
    // there the lock keeps it out, and nothing has been told before.
    EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(2)), 1);
    EXPECT_EQ(VSysSetUserReg("A", "B", "T", CString("newer")), 1);
    EXPECT_EQ(VSysSetUserReg("A", "B", "N", DWORD(3)), 1);
    EXPECT_TRUE(box.texts.empty());
    VSysRegEndClose();
    EXPECT_EQ(VRegLockWaits(), 1u);
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_NE(box.texts[0].Find(
                  "設定を保存できません。プロセスはファイルにアクセスできません。別のプロセスが使用中です。"
                  "\n変更した設定のうち 2 件は保存されていません。設定ファイルは前に保存したときのまま残してあり、"
                  "次の起動ではその設定で始まります。\n" +
                  VPathFromNative(VRegStoreFile(VRegHive::CurrentUser))),
              -1)
        << VToQString(box.texts[0]).toStdString();
    EXPECT_EQ(VSysGetUserReg("A", "B", "N", &n), 1);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(VSysGetUserReg("A", "B", "T", &t), 1);
    EXPECT_EQ(t, "new");
}
