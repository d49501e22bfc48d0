// The settings store's file, as every settings read and write opens it. A store that does not
// read in full is never written over: a write then fails and leaves the file byte for byte. A store
// that reads is always written back (its file can never grow past the reader), every value read
// before reads the same after, and what was written reads into the same store: written again, it
// gives the same bytes.

#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VRegistry.h"
#include "VSysError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <string>
#include <vector>

namespace {

const char kFrame[] = "Software\\QUILLFEN\\ALVANECAD\\VFRAME";

QByteArray StoreBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Replace(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every probed key and value as the store answers: its result, kind and bytes.
// The key written to is made by the write: only its values are probed.
std::vector<std::string> Probe()
{
    std::vector<std::string> seen;
    for (const char* key :
         {kFrame, "Software\\QUILLFEN\\ALVANECAD2", "A\\B", "Software\\QUILLFEN\\ALVANECAD\\L1\\L2"}) {
        if (key != kFrame) seen.push_back(VRegKeyExists(VRegHive::CurrentUser, key) ? "key" : "none");
        for (const char* name : {"", "NormalLayout", "VCmdCalcPrintListJkn4", "x", "v"}) {
            VRegType type = VRegType::None;
            std::string value;
            const VRegResult r = VRegQueryValue(VRegHive::CurrentUser, key, name, &type, &value);
            seen.push_back(std::to_string(static_cast<int>(r)) + ":" + std::to_string(static_cast<int>(type)) + ":" +
                           value);
        }
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const QString path = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!Replace(path, input)) return 0;
    const std::vector<std::string> before = Probe();
    SetLastError(0);
    const bool wrote = VRegSetValue(VRegHive::CurrentUser, kFrame, "fuzz", VRegType::Dword, "\1\0\0\0", 4);
    if (!wrote) {
        if (StoreBytes(path) != input) vfuzz::Disagree("a failed settings write changed the store");
        if (GetLastError() == static_cast<DWORD>(EFBIG)) vfuzz::Disagree("a store that reads was too large to write");
        return 0;
    }
    if (Probe() != before) vfuzz::Disagree("a settings write changed another value");
    // What was written, read afresh (a comment makes the file another), gives the same bytes.
    const QByteArray written = StoreBytes(path);
    if (!Replace(path, written + "; again\n")) return 0;
    if (!VRegSetValue(VRegHive::CurrentUser, kFrame, "fuzz", VRegType::Dword, "\2\0\0\0", 4) ||
        !VRegSetValue(VRegHive::CurrentUser, kFrame, "fuzz", VRegType::Dword, "\1\0\0\0", 4))
        vfuzz::Disagree("the store as written could not be written again");
    else if (StoreBytes(path) != written)
        vfuzz::Disagree("the store as written reads into another store");
    return 0;
}
