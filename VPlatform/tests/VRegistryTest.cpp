#include "VRegistry.h"
#include "VLockHolder.h"
#include "VSysError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

// Each test starts from empty stores in the test program's temporary settings folders.
class VRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (VRegHive h : {VRegHive::CurrentUser, VRegHive::LocalMachine})
            QFile::remove(QFile::decodeName(VRegStoreFile(h).c_str()));
    }
    static std::string Bytes(const char* s, size_t n) { return std::string(s, n); }
};

TEST_F(VRegistryTest, ValuesKeepTheirKindAndBytes)
{
    const char key[] = "Software\\QUILLFEN\\ALVANECAD\\測量\\表";
    struct Case {
        const char* name;
        VRegType type;
        std::string data;
    } cases[] = {
        {"text", VRegType::Text, Bytes("座標\0", 5)},
        {"expand", VRegType::ExpandText, Bytes("%HOME%\0", 7)},
        {"multi", VRegType::MultiText, Bytes("a\0b\0\0", 5)},
        {"number", VRegType::Dword, Bytes("\x2a\0\0\0", 4)},
        {"block", VRegType::Binary, Bytes("\0\n\r[]=%@;\xff", 10)},
        {"empty", VRegType::Binary, std::string()},
        {"=[]%@; ソ", VRegType::Text, Bytes("x\0", 2)}, // names with the file form's own characters
        {"", VRegType::Text, Bytes("default\0", 8)},
        {"@", VRegType::Text, Bytes("at\0", 3)},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, key, c.name, c.type, c.data.data(), c.data.size())) << c.name;
    for (const Case& c : cases) {
        VRegType type = VRegType::None;
        std::string data;
        ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, key, c.name, &type, &data), VRegResult::Ok) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // Per machine is another store.
    EXPECT_EQ(VRegQueryValue(VRegHive::LocalMachine, key, "text", nullptr, nullptr), VRegResult::NotFound);
    EXPECT_TRUE(QFile::exists(QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str())));
}

TEST_F(VRegistryTest, NamesMatchInEitherCaseAndWritesReplace)
{
    ASSERT_TRUE(VRegSetValue(VRegHive::LocalMachine, "Software\\A\\Key", "Name", VRegType::Dword, "\1\0\0\0", 4));
    ASSERT_TRUE(VRegSetValue(VRegHive::LocalMachine, "software\\a\\KEY", "NAME", VRegType::Text, "t", 2));
    VRegType type;
    std::string data;
    ASSERT_EQ(VRegQueryValue(VRegHive::LocalMachine, "SOFTWARE\\A\\key", "name", &type, &data), VRegResult::Ok);
    EXPECT_EQ(type, VRegType::Text);
    EXPECT_EQ(data, Bytes("t", 2));
    EXPECT_TRUE(VRegKeyExists(VRegHive::LocalMachine, "Software\\A")); // levels above are made too
    EXPECT_FALSE(VRegKeyExists(VRegHive::LocalMachine, "Software\\B"));
}

TEST_F(VRegistryTest, DeleteTreeRemovesEverythingBelowOnly)
{
    const VRegHive u = VRegHive::CurrentUser;
    for (const char* k : {"S\\A", "S\\A\\B", "S\\A\\B\\C", "S\\AB", "S\\X"})
        ASSERT_TRUE(VRegSetValue(u, k, "v", VRegType::Text, "1", 2));
    EXPECT_TRUE(VRegDeleteTree(u, "S\\A"));
    for (const char* gone : {"S\\A", "S\\A\\B", "S\\A\\B\\C"}) EXPECT_FALSE(VRegKeyExists(u, gone)) << gone;
    EXPECT_EQ(VRegQueryValue(u, "S\\AB", "v", nullptr, nullptr), VRegResult::Ok);
    EXPECT_EQ(VRegQueryValue(u, "S\\X", "v", nullptr, nullptr), VRegResult::Ok);
    EXPECT_FALSE(VRegDeleteTree(u, "S\\A"));
    EXPECT_TRUE(VRegDeleteValue(u, "S\\X", "v"));
    EXPECT_FALSE(VRegDeleteValue(u, "S\\X", "v"));
    EXPECT_TRUE(VRegKeyExists(u, "S\\X"));
}

TEST_F(VRegistryTest, BadKeyPathsAreRefused)
{
    for (const char* bad : {"", "\\S", "S\\", "S\\\\T"}) {
        EXPECT_FALSE(VRegSetValue(VRegHive::CurrentUser, bad, "v", VRegType::Text, "1", 2)) << bad;
        EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, bad, "v", nullptr, nullptr), VRegResult::NotFound);
    }
    // A level ending in a double-byte character whose second byte is a backslash is one level.
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, "S\\表", "v", VRegType::Text, "1", 2));
    EXPECT_TRUE(VRegKeyExists(VRegHive::CurrentUser, "S\\表"));
}

TEST_F(VRegistryTest, AStoreThatDoesNotParseIsNeverWrittenOver)
{
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, "S\\K", "old", VRegType::Text, "1", 2));
    {
        QFile f(QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str()));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("a line of somebody's own\n");
    }
    EXPECT_FALSE(VRegSetValue(VRegHive::CurrentUser, "S\\K", "old", VRegType::Text, "2", 2));
    std::string data;
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "S\\K", "old", nullptr, &data), VRegResult::Ok);
    EXPECT_EQ(data, Bytes("1", 2));
}

// Setting what the store already holds leaves its file alone; anything else, also the same bytes
// of another kind or a value somebody else changed meanwhile, is written.
TEST_F(VRegistryTest, OnlyAChangedValueRewritesTheStore)
{
    const VRegHive u = VRegHive::CurrentUser;
    const QString path = QFile::decodeName(VRegStoreFile(u).c_str());
    // The store is replaced whole when written, so a write shows as a new file.
    auto inode = [&path] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<long long>(st.st_ino) : -1LL;
    };
    ASSERT_TRUE(VRegSetValue(u, "S\\K", "x", VRegType::Dword, "\5\0\0\0", 4));
    const long long first = inode();
    ASSERT_GE(first, 0);
    EXPECT_TRUE(VRegSetValue(u, "S\\K", "X", VRegType::Dword, "\5\0\0\0", 4));
    EXPECT_EQ(inode(), first);

    EXPECT_TRUE(VRegSetValue(u, "S\\K", "x", VRegType::Binary, "\5\0\0\0", 4));
    EXPECT_NE(inode(), first);
    VRegType type = VRegType::None;
    ASSERT_EQ(VRegQueryValue(u, "S\\K", "x", &type, nullptr), VRegResult::Ok);
    EXPECT_EQ(type, VRegType::Binary);

    // Emptied by somebody else: the same value is written again.
    {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.commit());
    }
    ASSERT_EQ(VRegQueryValue(u, "S\\K", "x", nullptr, nullptr), VRegResult::NotFound);
    EXPECT_TRUE(VRegSetValue(u, "S\\K", "x", VRegType::Binary, "\5\0\0\0", 4));
    std::string data;
    ASSERT_EQ(VRegQueryValue(u, "S\\K", "x", &type, &data), VRegResult::Ok);
    EXPECT_EQ(type, VRegType::Binary);
    EXPECT_EQ(data, Bytes("\5\0\0\0", 4));
}

TEST_F(VRegistryTest, AStoreThatCannotBeMadeFailsTheWrite)
{
    const char* old = std::getenv("ALVANE_MACHINE_CONFIG");
    const std::string keep = old ? old : "";
    setenv("ALVANE_MACHINE_CONFIG", "/dev/null/machine", 1);
    EXPECT_FALSE(VRegSetValue(VRegHive::LocalMachine, "S\\K", "v", VRegType::Text, "1", 2));
    EXPECT_EQ(VRegQueryValue(VRegHive::LocalMachine, "S\\K", "v", nullptr, nullptr), VRegResult::NotFound);
    setenv("ALVANE_MACHINE_CONFIG", keep.c_str(), 1);
}

// Lookups keep what they read; a change to the file by anybody else must still be seen at once,
// including one of the same size, within the file system's time grain, or with its old time put back.
TEST_F(VRegistryTest, ChangesMadeBesideTheStoreAreSeenAtOnce)
{
    const VRegHive u = VRegHive::CurrentUser;
    const QString path = QFile::decodeName(VRegStoreFile(u).c_str());
    auto value = [] {
        std::string data;
        return VRegQueryValue(u, "S\\K", "v", nullptr, &data) == VRegResult::Ok ? data : std::string("-");
    };
    auto readFile = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto rewriteInPlace = [&path](QByteArray bytes, const QDateTime& when) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
        if (when.isValid()) {
            ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
        }
    };
    ASSERT_TRUE(VRegSetValue(u, "S\\K", "v", VRegType::Text, "1", 2));
    EXPECT_EQ(value(), Bytes("1", 2));
    QByteArray bytes = readFile();
    const int at = bytes.indexOf("sz:1");
    ASSERT_GE(at, 0);

    bytes[at + 3] = '2'; // the same size, at once
    rewriteInPlace(bytes, QDateTime());
    EXPECT_EQ(value(), Bytes("2", 2));

    // A change that puts the old modification time back is seen too.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    rewriteInPlace(bytes, old);
    EXPECT_EQ(value(), Bytes("2", 2));
    bytes[at + 3] = '3';
    rewriteInPlace(bytes, old);
    EXPECT_EQ(value(), Bytes("3", 2));

    bytes[at + 3] = '4'; // replaced by another file, as another program's store writes it
    {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        ASSERT_TRUE(f.commit());
    }
    EXPECT_EQ(value(), Bytes("4", 2));
    ASSERT_TRUE(VRegSetValue(u, "S\\K", "w", VRegType::Dword, "\1\0\0\0", 4)); // keeps the other's value
    EXPECT_EQ(value(), Bytes("4", 2));

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(value(), "-");
    EXPECT_FALSE(VRegKeyExists(u, "S\\K"));
}

TEST(VExpandEnvironmentStrings, ReplacesSetVariablesOnly)
{
    setenv("VREG_TEST_DIR", u8"/srv/測量", 1); // the environment holds UTF-8
    unsetenv("VREG_TEST_UNSET");
    struct Case {
        const char* in;
        CString out;
    } cases[] = {
        {"%VREG_TEST_DIR%\\data", "/srv/測量\\data"},
        {"a%VREG_TEST_UNSET%b", "a%VREG_TEST_UNSET%b"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"%VREG_TEST_DIR%%VREG_TEST_DIR%", "/srv/測量/srv/測量"},
    };
    for (const Case& c : cases) EXPECT_EQ(VExpandEnvironmentStrings(c.in), c.out) << c.in;
}

} // namespace

// The store is read to its own size, whatever that is: a large store reads back whole, and one
// beyond the limit is refused without being written over.
TEST_F(VRegistryTest, StoreReadsToItsOwnSize)
{
    const std::string big(3 * 1024 * 1024 + 7, '\x5a');
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, "Software\\A", "big", VRegType::Binary, big.data(), big.size()));
    std::string back;
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\A", "big", nullptr, &back), VRegResult::Ok);
    EXPECT_EQ(back, big);

    QFile store(QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str()));
    // At the limit it still reads: the bytes it was filled up with are no line of the store, so
    // only writes are refused.
    const qint64 limit = 64LL * 1024 * 1024;
    ASSERT_TRUE(store.resize(limit));
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\A", "big", nullptr, &back), VRegResult::Ok);
    EXPECT_EQ(back, big);
    const qint64 huge = limit + 1;
    ASSERT_TRUE(store.resize(huge));
    // Too large to read: every call says so through the last error, and the file stays.
    SetLastError(0);
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\A", "big", nullptr, nullptr), VRegResult::Failed);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EFBIG));
    SetLastError(0);
    EXPECT_FALSE(VRegKeyExists(VRegHive::CurrentUser, "Software\\A"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EFBIG));
    SetLastError(0);
    EXPECT_FALSE(VRegSetValue(VRegHive::CurrentUser, "Software\\A", "x", VRegType::Dword, "\1\0\0\0", 4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EFBIG));
    EXPECT_EQ(store.size(), huge);
    // Made small again, it reads as before.
    ASSERT_TRUE(store.resize(store.size() - 1));
    ASSERT_TRUE(store.resize(0));
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\A", "big", nullptr, nullptr), VRegResult::NotFound);
}

// A large store as the program used to write it, each key with its whole path (16,000 keys,
// mixed-case names, every kind of value, keys of double-byte names, one key of many values),
// reads in full and finds values in either case. Written back it takes each level once, and is
// smaller; a value changed and changed back then leaves the file byte for byte as it was, and
// deleting a key keeps the order of all others.
TEST_F(VRegistryTest, ALargeStoreReadsAndWritesBackByteForByte)
{
    // Every level above a key is a key of its own, as the store makes them.
    std::string text = "; AlvaneCAD settings: [key] lines, each followed by its name=type:data values\n"
                       "[Software]\n[Software\\QUILLFEN]\n[Software\\QUILLFEN\\ALVANECAD]\n";
    char line[256];
    for (int k = 0; k < 16000; ++k) {
        std::snprintf(line, sizeof line, "[Software\\QUILLFEN\\ALVANECAD\\Grid%05d]\n", k);
        text += line;
        std::snprintf(line, sizeof line,
                      "Width=dword:%08x\nHistory=sz:C:\\data\\%%e7%%be%%a9%d.vcd%%00\nRect=binary:0a00000014000000\n",
                      k, k);
        text += line;
    }
    text += "[Software\\QUILLFEN\\ALVANECAD\\%95\\]\n@=sz:root%00\n";
    text += "[Software\\QUILLFEN\\ALVANECAD\\History]\n";
    for (int v = 0; v < 4000; ++v) {
        std::snprintf(line, sizeof line, "File%04d=multi_sz:a%%00b%%00%%00\n", v);
        text += line;
    }
    const QString path = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
    auto write = [&] {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
    };
    auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    };
    write();

    VRegType type = VRegType::None;
    std::string data;
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "software\\quillfen\\alvanecad\\GRID15999", "width", &type, &data),
              VRegResult::Ok);
    EXPECT_EQ(type, VRegType::Dword);
    EXPECT_EQ(data, Bytes("\0\0\x3e\x7f", 4));
    ASSERT_EQ(
        VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\Grid00007", "History", &type, &data),
        VRegResult::Ok);
    EXPECT_EQ(data, Bytes("C:\\data\\\xe7\xbe\xa9"
                          "7.vcd\0",
                          17));
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\\x95\x5c", "", &type, &data),
              VRegResult::Ok);
    EXPECT_EQ(data, Bytes("root\0", 5));
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\History", "FILE3999", &type, &data),
              VRegResult::Ok);
    EXPECT_EQ(type, VRegType::MultiText);
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\Grid16000", "Width", &type, &data),
              VRegResult::NotFound);

    const char* key = "Software\\QUILLFEN\\ALVANECAD\\Grid08000";
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, key, "Width", VRegType::Dword, "\x01\0\0\0", 4));
    EXPECT_NE(bytes(), text);
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, key, "WIDTH", VRegType::Dword, "\0\0\x1f\x40", 4));
    const std::string nested = bytes();
    EXPECT_LT(nested.size(), text.size());
    // Each grid's key below the one before: its level alone.
    EXPECT_NE(nested.find("\n[\\\\Grid00001]\nWidth="), std::string::npos);
    EXPECT_EQ(nested.find("[Software\\QUILLFEN\\ALVANECAD\\Grid00001]"), std::string::npos);
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\\x95\x5c", "", &type, &data),
              VRegResult::Ok);
    EXPECT_EQ(data, Bytes("root\0", 5));
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, key, "Width", VRegType::Dword, "\x01\0\0\0", 4));
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, key, "WIDTH", VRegType::Dword, "\0\0\x1f\x40", 4));
    EXPECT_TRUE(bytes() == nested) << "the store changed";

    // A value added and deleted again, and a whole key deleted: the rest stays in its order.
    ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, key, "New", VRegType::Text, "n", 2));
    ASSERT_TRUE(VRegDeleteValue(VRegHive::CurrentUser, key, "new"));
    EXPECT_TRUE(bytes() == nested) << "the store changed";
    ASSERT_TRUE(VRegDeleteTree(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\Grid00001"));
    std::string without = nested;
    const size_t from = without.find("[\\\\Grid00001]");
    const size_t to = without.find("[\\\\Grid00002]");
    without.erase(from, to - from);
    EXPECT_TRUE(bytes() == without) << "the keys moved";
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\Grid00002", "Rect", &type, &data),
              VRegResult::Ok);
    EXPECT_FALSE(VRegKeyExists(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\Grid00001"));
}

// Deep keys: each level is written once, so a key of 10,000 levels makes a file that grows with
// its levels, reads back and writes again byte for byte. A store of 33 KB that holds a key of 5,000
// levels on one line, as an older writer or an editor leaves it, takes a new value and keeps
// every other; what the reader takes can always be written back.
TEST_F(VRegistryTest, DeepKeysWriteEachLevelOnce)
{
    const VRegHive u = VRegHive::CurrentUser;
    const QString path = QFile::decodeName(VRegStoreFile(u).c_str());
    auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
    };
    auto deep = [](int levels, const char* stem = "L") {
        std::string key = "Software";
        for (int k = 1; k < levels; ++k) key += "\\" + (stem + std::to_string(k));
        return key;
    };
    std::string data;
    ASSERT_TRUE(VRegSetValue(u, deep(10000).c_str(), "v", VRegType::Text, "deeper", 7));
    ASSERT_EQ(VRegQueryValue(u, deep(10000).c_str(), "v", nullptr, &data), VRegResult::Ok);
    EXPECT_EQ(data, Bytes("deeper", 7));
    const std::string written = bytes();
    EXPECT_LT(written.size(), deep(10000).size() + 300);
    // A value beside it at every 500th level: a line each, climbing from the one before, the
    // climbs together no more than the depth.
    for (int k = 500; k <= 10000; k += 500)
        ASSERT_TRUE(VRegSetValue(u, (deep(k) + "\\S").c_str(), "s", VRegType::Dword, "\1\0\0\0", 4)) << k;
    const std::string beside = bytes();
    EXPECT_LT(beside.size(), written.size() + 10000 + 20 * 40);
    ASSERT_TRUE(VRegSetValue(u, "Software", "w", VRegType::Dword, "\1\0\0\0", 4));
    ASSERT_TRUE(VRegDeleteValue(u, "Software", "w"));
    EXPECT_TRUE(bytes() == beside) << "the store changed";
    for (int k = 500; k <= 10000; k += 500) {
        EXPECT_EQ(VRegQueryValue(u, (deep(k) + "\\S").c_str(), "s", nullptr, nullptr), VRegResult::Ok) << k;
        EXPECT_TRUE(VRegKeyExists(u, deep(k).c_str())) << k;
    }
    EXPECT_FALSE(VRegKeyExists(u, deep(10001).c_str()));
    ASSERT_EQ(VRegQueryValue(u, deep(10000).c_str(), "v", nullptr, &data), VRegResult::Ok);

    const std::string one = "[" + deep(5000, "Lv") + "]\nv=sz:deeper%00\n[Software\\Other]\nx=dword:01000000\n";
    ASSERT_GT(one.size(), 33000u);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(one.data(), static_cast<qint64>(one.size())), static_cast<qint64>(one.size()));
    }
    EXPECT_TRUE(VRegKeyExists(u, deep(2500, "Lv").c_str()));
    ASSERT_TRUE(VRegSetValue(u, "Software\\Other", "y", VRegType::Dword, "\2\0\0\0", 4));
    EXPECT_LE(bytes().size(), one.size() + 200);
    ASSERT_EQ(VRegQueryValue(u, deep(5000, "Lv").c_str(), "v", nullptr, &data), VRegResult::Ok);
    EXPECT_EQ(data, Bytes("deeper", 7));
    ASSERT_EQ(VRegQueryValue(u, "Software\\Other", "x", nullptr, &data), VRegResult::Ok);
    ASSERT_EQ(VRegQueryValue(u, "Software\\Other", "y", nullptr, &data), VRegResult::Ok);
    EXPECT_EQ(data, Bytes("\2\0\0\0", 4));
}

// The file as the program wrote it before keys were written level by level, each with its whole
// path (tests/data/registry/whole-paths.conf): every value reads with its kind and bytes and every
// key, the empty one too, is there. The next write gives each level once
// (tests/data/registry/nested.conf, byte for byte), which reads the same.
TEST_F(VRegistryTest, TheFormOfWholePathsStillReads)
{
    const VRegHive u = VRegHive::CurrentUser;
    const QString path = QFile::decodeName(VRegStoreFile(u).c_str());
    auto fixture = [](const char* name) {
        QFile f(QStringLiteral(ALVANE_TEST_DATA "/registry/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    const std::string whole = fixture("whole-paths.conf");
    ASSERT_FALSE(whole.empty());
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(whole.data(), static_cast<qint64>(whole.size())), static_cast<qint64>(whole.size()));
    }
    const std::string base = "Software\\QUILLFEN\\ALVANECAD";
    const struct {
        std::string key;
        const char* name;
        VRegType type;
        std::string data;
    } kValues[] = {
        {base + "\\VFRAME", "NormalLayout", VRegType::Binary, Bytes("\0\1\2\xff[]", 6)},
        {base + "\\VFRAME", "Rect", VRegType::Dword, Bytes("\x10\0\0\0", 4)},
        {base + "\\VFRAME", "@", VRegType::Text, Bytes("at\0", 3)},
        {base + "\\測量\\座標", "text", VRegType::Text, Bytes("座標 X=1;[a]\0", 13)},
        {base + "\\測量\\座標", "", VRegType::Text, Bytes("default\0", 8)},
        {base + "\\測量", "expand", VRegType::ExpandText, Bytes("%HOME%/x\0", 9)},
        {base + "\\VFRAME\\Bar1", "multi", VRegType::MultiText, Bytes("a\0b\0\0", 5)},
        {"Software\\QUILLFEN\\ALVANECAD2", "none", VRegType::None, std::string()},
        {base + "\\ソ\\=%", "blk", VRegType::Binary, std::string()},
        {base + "\\D1\\D2\\D3\\D4\\D5\\D6", "v", VRegType::Dword, Bytes("\7\0\0\0", 4)},
    };
    auto expectAll = [&] {
        for (const auto& v : kValues) {
            VRegType type = VRegType::Binary;
            std::string data("<none>");
            ASSERT_EQ(VRegQueryValue(u, v.key.c_str(), v.name, &type, &data), VRegResult::Ok) << v.key << " " << v.name;
            EXPECT_EQ(type, v.type) << v.name;
            EXPECT_EQ(data, v.data) << v.name;
        }
        for (const char* key :
             {"Software", "Software\\QUILLFEN\\ALVANECAD\\Empty", "Software\\QUILLFEN\\ALVANECAD\\D1\\D2"})
            EXPECT_TRUE(VRegKeyExists(u, key)) << key;
        EXPECT_FALSE(VRegKeyExists(u, "Software\\QUILLFEN\\ALVANECAD\\D1\\D2\\D3\\D4\\D5\\D6\\D7"));
    };
    expectAll();
    ASSERT_TRUE(VRegSetValue(u, (base + "\\VFRAME").c_str(), "Added", VRegType::Dword, "\2\0\0\0", 4));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().toStdString() == fixture("nested.conf")) << "not the nested form";
    f.close();
    // Read afresh from the file, not from what the write kept.
    {
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::Append));
        again.write("; read again\n");
    }
    expectAll();
    EXPECT_EQ(VRegQueryValue(u, (base + "\\VFRAME").c_str(), "added", nullptr, nullptr), VRegResult::Ok);
}

// Key lines below the one before that name no key are not of the form: a store beginning with
// one, or climbing above the top, reads what it can and is never written over.
TEST_F(VRegistryTest, KeyLinesClimbingToNoKeyDoNotParse)
{
    const VRegHive u = VRegHive::CurrentUser;
    const QString path = QFile::decodeName(VRegStoreFile(u).c_str());
    for (const char* text :
         {"[\\A]\nv=dword:01000000\n[B]\nw=dword:01000000\n",
          "[A\\B]\n[\\\\\\C]\nv=dword:01000000\n[B]\nw=dword:01000000\n", "[A]\n[\\]\n[B]\nw=dword:01000000\n"}) {
        SCOPED_TRACE(text);
        {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        EXPECT_EQ(VRegQueryValue(u, "B", "w", nullptr, nullptr), VRegResult::Ok);
        EXPECT_FALSE(VRegKeyExists(u, "C"));
        EXPECT_FALSE(VRegSetValue(u, "B", "x", VRegType::Dword, "\1\0\0\0", 4));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), std::string(text));
    }
}

namespace {

QByteArray FileBytes(VRegHive hive)
{
    QFile f(QFile::decodeName(VRegStoreFile(hive).c_str()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string ValueOf(VRegHive hive, const char* key, const char* name)
{
    std::string data;
    return VRegQueryValue(hive, key, name, nullptr, &data) == VRegResult::Ok ? data : std::string("-");
}

} // namespace

// Another program keeps the store's lock: the first change waits for it once and is refused with
// EAGAIN, every later one is tried at once. None is lost: reads see them all, each value counted
// once at its last change, while the file keeps its bytes; once the lock is let go they are
// written over the file as the other program left it. Let go of unwritten, reads see the file.
TEST_F(VRegistryTest, ChangesTheLockKeepsOutAreKeptAndWrittenLater)
{
    const VRegHive u = VRegHive::CurrentUser;
    ASSERT_TRUE(VRegSetValue(u, "S\\K", "n", VRegType::Dword, "\7\0\0\0", 4));
    ASSERT_TRUE(VRegSetValue(u, "S\\K", "gone", VRegType::Text, "g", 2));
    ASSERT_TRUE(VRegSetValue(u, "S\\Old\\Below", "v", VRegType::Text, "o", 2));
    const QByteArray before = FileBytes(u);
    const QString file = QFile::decodeName(VRegStoreFile(u).c_str());
    {
        VLockHolder other(VRegStoreFile(u) + ".lock");
        ASSERT_TRUE(other.Holds());
        SetLastError(0);
        EXPECT_FALSE(VRegSetValue(u, "S\\K", "n", VRegType::Dword, "\1\0\0\0", 4));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EAGAIN));
        EXPECT_EQ(VRegLockWaits(), 1u);
        SetLastError(0);
        EXPECT_FALSE(VRegSetValue(u, "S\\K", "t", VRegType::Text, "new", 4));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EAGAIN));
        EXPECT_FALSE(VRegDeleteValue(u, "S\\K", "GONE"));
        EXPECT_FALSE(VRegDeleteTree(u, "s\\old"));
        EXPECT_FALSE(VRegSetValue(u, "S\\K", "N", VRegType::Dword, "\2\0\0\0", 4));
        // A value set back to what the file holds is a change still to write.
        EXPECT_FALSE(VRegSetValue(u, "S\\K2", "w", VRegType::Dword, "\3\0\0\0", 4));
        EXPECT_EQ(VRegLockWaits(), 1u);
        EXPECT_EQ(VRegUnsaved(u), 5u);
        EXPECT_EQ(ValueOf(u, "S\\K", "n"), Bytes("\2\0\0\0", 4));
        EXPECT_EQ(ValueOf(u, "S\\K", "t"), Bytes("new", 4));
        EXPECT_EQ(ValueOf(u, "S\\K", "gone"), "-");
        EXPECT_FALSE(VRegKeyExists(u, "S\\Old\\Below"));
        EXPECT_TRUE(FileBytes(u) == before) << "the file changed";
        SetLastError(0);
        EXPECT_FALSE(VRegSaveUnsaved(u));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EAGAIN));
        // The other program writes a value of its own meanwhile.
        QByteArray theirs = before;
        theirs += "[S\\Theirs]\nx=dword:05000000\n";
        QSaveFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(theirs);
        ASSERT_TRUE(f.commit());
        EXPECT_EQ(ValueOf(u, "S\\Theirs", "x"), Bytes("\5\0\0\0", 4));
        EXPECT_EQ(ValueOf(u, "S\\K", "n"), Bytes("\2\0\0\0", 4));
        ASSERT_TRUE(other.Release());
    }
    EXPECT_TRUE(VRegSaveUnsaved(u));
    EXPECT_EQ(VRegUnsaved(u), 0u);
    EXPECT_EQ(VRegLockWaits(), 1u);
    // Read afresh from the file.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("; read again\n");
    }
    EXPECT_EQ(ValueOf(u, "S\\K", "n"), Bytes("\2\0\0\0", 4));
    EXPECT_EQ(ValueOf(u, "S\\K", "t"), Bytes("new", 4));
    EXPECT_EQ(ValueOf(u, "S\\K2", "w"), Bytes("\3\0\0\0", 4));
    EXPECT_EQ(ValueOf(u, "S\\K", "gone"), "-");
    EXPECT_FALSE(VRegKeyExists(u, "S\\Old"));
    EXPECT_EQ(ValueOf(u, "S\\Theirs", "x"), Bytes("\5\0\0\0", 4));

    // Kept out again and let go of, once the user has been told: reads see the file again.
    VLockHolder again(VRegStoreFile(u) + ".lock");
    ASSERT_TRUE(again.Holds());
    EXPECT_FALSE(VRegSetValue(u, "S\\K", "n", VRegType::Dword, "\1\0\0\0", 4));
    EXPECT_EQ(VRegUnsaved(u), 1u);
    VRegDropUnsaved(u);
    EXPECT_EQ(VRegUnsaved(u), 0u);
    EXPECT_EQ(ValueOf(u, "S\\K", "n"), Bytes("\2\0\0\0", 4));
    EXPECT_EQ(VRegLockWaits(), 1u);
}

// A file where the store's folder or a folder above it goes: the write fails with ENOTDIR and
// the file in the way is named; where every folder is a folder, none is.
TEST_F(VRegistryTest, AFileInTheWayOfTheFolderIsNamed)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString folder = top.filePath("a/b"), above = top.filePath("a");
    const char* old = std::getenv("ALVANE_MACHINE_CONFIG");
    const std::string keep = old ? old : "";
    setenv("ALVANE_MACHINE_CONFIG", QFile::encodeName(folder).constData(), 1);
    const struct {
        const char* what;
        QString file; // made a file; the folders above it are made
        QString named;
    } cases[] = {
        {"the folder is a file", folder, folder},
        {"a folder above is a file", above, above},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(top.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.file).absolutePath()));
        {
            QFile f(c.file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        SetLastError(0);
        EXPECT_FALSE(VRegSetValue(VRegHive::LocalMachine, "S\\K", "v", VRegType::Text, "1", 2));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOTDIR));
        EXPECT_EQ(VRegFileInTheWay(VRegHive::LocalMachine), QFile::encodeName(c.named).toStdString());
        EXPECT_TRUE(QFileInfo(c.file).isFile());
    }
    QDir(top.path()).removeRecursively();
    EXPECT_EQ(VRegFileInTheWay(VRegHive::LocalMachine), "");
    ASSERT_TRUE(VRegSetValue(VRegHive::LocalMachine, "S\\K", "v", VRegType::Text, "1", 2));
    EXPECT_EQ(VRegFileInTheWay(VRegHive::LocalMachine), "");
    setenv("ALVANE_MACHINE_CONFIG", keep.c_str(), 1);
}

// A batch writes a table of values once, at the end of the outermost batch; reads see each value
// at once. A store that cannot be written fails the batch's end with its cause and keeps nothing.
TEST_F(VRegistryTest, ABatchWritesItsValuesOnceAtItsEnd)
{
    const std::uint64_t writes = VRegWrites(VRegHive::CurrentUser);
    VRegBeginBatch();
    VRegBeginBatch();
    for (int i = 0; i < 40; ++i) {
        const std::string name = "no" + std::to_string(i + 1);
        ASSERT_TRUE(VRegSetValue(VRegHive::CurrentUser, "S\\Size", name.c_str(), VRegType::Binary, &i, sizeof i));
    }
    ASSERT_TRUE(VRegDeleteValue(VRegHive::CurrentUser, "S\\Size", "no40"));
    int read = 0;
    std::string data;
    ASSERT_EQ(VRegQueryValue(VRegHive::CurrentUser, "S\\Size", "no7", nullptr, &data), VRegResult::Ok);
    std::memcpy(&read, data.data(), sizeof read);
    EXPECT_EQ(read, 6);
    EXPECT_TRUE(VRegEndBatch().empty());
    EXPECT_EQ(VRegWrites(VRegHive::CurrentUser), writes) << "the inner batch's end writes nothing";
    EXPECT_FALSE(QFile::exists(QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str())));
    EXPECT_TRUE(VRegEndBatch().empty());
    EXPECT_EQ(VRegWrites(VRegHive::CurrentUser), writes + 1);
    EXPECT_EQ(VRegUnsaved(VRegHive::CurrentUser), 0u);
    // Read afresh from the file: 39 values.
    QFile store(QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str()));
    ASSERT_TRUE(store.open(QIODevice::Append));
    store.write("; read again\n");
    store.close();
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "S\\Size", "no39", nullptr, nullptr), VRegResult::Ok);
    EXPECT_EQ(VRegQueryValue(VRegHive::CurrentUser, "S\\Size", "no40", nullptr, nullptr), VRegResult::NotFound);

    const char* old = std::getenv("ALVANE_MACHINE_CONFIG");
    const std::string keep = old ? old : "";
    setenv("ALVANE_MACHINE_CONFIG", "/dev/null/machine", 1);
    VRegBeginBatch();
    VRegSetValue(VRegHive::LocalMachine, "S\\K", "v", VRegType::Text, "1", 2);
    const auto failed = VRegEndBatch();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].first, VRegHive::LocalMachine);
    EXPECT_EQ(failed[0].second, static_cast<DWORD>(ENOTDIR));
    EXPECT_EQ(VRegUnsaved(VRegHive::LocalMachine), 0u);
    EXPECT_EQ(VRegQueryValue(VRegHive::LocalMachine, "S\\K", "v", nullptr, nullptr), VRegResult::NotFound);
    setenv("ALVANE_MACHINE_CONFIG", keep.c_str(), 1);
}
