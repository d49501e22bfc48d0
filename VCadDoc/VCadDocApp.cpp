/*
 * Keeps two process-wide values in function-local statics: the drawing extension, and the
 * clipboard transfer file, whose path stays the same from the first successful call on.
 */
#include "VCadDocApp.h"

#include "VTextCodec.h"

#include <QDir>
#include <QTemporaryFile>

#include <memory>

namespace {

CString& Ext()
{
    static CString ext("vcd");
    return ext;
}

// Removed with the library: the temporary file deletes itself.
std::unique_ptr<QTemporaryFile>& ClipFile()
{
    static std::unique_ptr<QTemporaryFile> file;
    return file;
}

} // namespace

CString GetVCadDocEXEC() { return Ext(); }

void SetVCadDocEXEC(const CString& ext) { Ext() = ext; }

CString VCExGetClipBordFilePath()
{
    auto& file = ClipFile();
    if (!file) {
        auto f = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/alvane-clip-XXXXXX.clb"));
        // On failure ClipFile stays empty, so the next call tries again.
        if (!f->open()) return CString();
        f->close();
        file = std::move(f);
    }
    return VFromQString(file->fileName());
}
