// The settings store's file, as every settings read and write opens it. A store that does not
// read in full is never written over: a write then fails and leaves the file byte for byte.

#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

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
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(input);
    }
    for (const char* key : {"Software\\QUILLFEN\\ALVANECAD\\VFRAME", "Software\\QUILLFEN\\ALVANECAD2", "A\\B"}) {
        VRegKeyExists(VRegHive::CurrentUser, key);
        for (const char* name : {"", "NormalLayout", "VCmdCalcPrintListJkn4", "x"}) {
            VRegType type = VRegType::None;
            std::string value;
            VRegQueryValue(VRegHive::CurrentUser, key, name, &type, &value);
        }
    }
    const bool wrote = VRegSetValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD\\VFRAME", "fuzz",
                                    VRegType::Dword, "\1\0\0\0", 4);
    if (!wrote) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll() != input)
            vfuzz::Disagree("a failed settings write changed the store");
    }
    return 0;
}
