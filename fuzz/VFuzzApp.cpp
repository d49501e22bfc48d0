/*
 * Gives a fuzz process a temporary folder of its own and points the settings, data, cache, home
 * and temporary paths into it, so that runs do not touch the user's files. The environment is set
 * before the Qt application is made, because Qt reads it while starting. Input bytes become files
 * in the same folder for code that reads from a path.
 */
#include "VFuzzTarget.h"

#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>

namespace vfuzz {

namespace {

std::string MakeFolder()
{
    // Removed with the process; a crash leaves it for the reproduction.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/alvane-fuzz-XXXXXX"));
    return dir.isValid() ? QFile::encodeName(dir.path()).toStdString() : std::string("/tmp");
}

} // namespace

const std::string& RunFolder()
{
    static const std::string folder = MakeFolder();
    return folder;
}

void InitEnv()
{
    // Later calls return at once, so a target may call this before every input.
    static bool done = false;
    if (done) return;
    done = true;
    const std::string& base = RunFolder();
    for (const char* sub : {"config", "data", "cache", "home"}) QDir().mkpath(QString::fromStdString(base + "/" + sub));
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base + "/cache").c_str(), 1);
    setenv("HOME", (base + "/home").c_str(), 1);
    setenv("TMPDIR", base.c_str(), 1);
    // The last argument 0 keeps a platform the caller has already chosen; the variables above are
    // overwritten.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::setlocale(LC_NUMERIC, "C");
}

void InitApp()
{
    InitEnv();
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static.
    static int argc = 1;
    static char arg0[] = "alvane-fuzz";
    static char* argv[] = {arg0, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    // The application sets the locale from the environment; numbers stay in the C locale.
    std::setlocale(LC_NUMERIC, "C");
}

CString InputFile(const std::uint8_t* data, std::size_t size, const char* name)
{
    const std::string path = RunFolder() + "/" + name;
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // An empty input still leaves an empty file, since opening truncates it. The same name is
        // reused for each input, so two files needed together must have different names.
        if (size) f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        f.close();
    }
    return VUtf8ToCp932(path.c_str());
}

void WriteSeed(const char* folder, const char* name, const std::string& bytes)
{
    QFile f(QString::fromLocal8Bit(folder) + "/" + QString::fromLocal8Bit(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace vfuzz
