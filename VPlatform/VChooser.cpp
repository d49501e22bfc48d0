#include "VChooser.h"

#include "VTextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace {

VFileChooserHandler& FileHandler()
{
    static VFileChooserHandler handler;
    return handler;
}

VFolderChooserHandler& FolderHandler()
{
    static VFolderChooserHandler handler;
    return handler;
}

VColorChooserHandler& ColorHandler()
{
    static VColorChooserHandler handler;
    return handler;
}

// The folder a file dialog was last confirmed in, for the callers that keep none of their own.
QString& LastFolder()
{
    static QString folder;
    return folder;
}

// The folder path stands for: itself, or for a stored file path the folder holding it; empty when
// neither exists.
QString ExistingFolder(const QString& path)
{
    if (path.isEmpty()) return QString();
    const QFileInfo info(path);
    if (info.isDir()) return info.absoluteFilePath();
    if (info.isAbsolute() && QFileInfo(info.absolutePath()).isDir()) return info.absolutePath();
    return QString();
}

// Plain pointers, set before any static constructor of a later library can install one.
VFileChooserUi g_fileUi = nullptr;
VFolderChooserUi g_folderUi = nullptr;
VColorChooserUi g_colorUi = nullptr;

} // namespace

VFileChooserHandler VSetFileChooserHandler(VFileChooserHandler handler)
{
    VFileChooserHandler old = FileHandler();
    FileHandler() = std::move(handler);
    return old;
}

int VFileChooser(const VFileChooserRequest& request, CString* path)
{
    if (!path) return 0;
    CString chosen;
    if (FileHandler()) {
        if (!FileHandler()(request, &chosen) || chosen.IsEmpty()) return 0;
    } else if (!g_fileUi || !g_fileUi(request, &chosen) || chosen.IsEmpty()) {
        return 0;
    }
    // A typed name without extension takes the default one, as the system's dialog does.
    const CString suffix = VFileChooserSuffix(request.defExt);
    if (!suffix.IsEmpty()) {
        const QFileInfo info(VToQString(chosen));
        if (info.suffix().isEmpty() && !info.fileName().endsWith(QLatin1Char('.'))) chosen += CString(".") + suffix;
    }
    *path = chosen;
    return 1;
}

CString VFileChooserSuffix(const CString& defExt)
{
    // Callers pass the text their filter shows ("*.csv"); only the part after the last dot counts.
    CString ext = defExt;
    ext.Trim();
    const int dot = ext.ReverseFind('.');
    if (dot >= 0) ext = ext.Mid(dot + 1);
    if (ext.Find('*') >= 0 || ext.Find('?') >= 0) ext.Empty();
    return ext;
}

CString VFileChooserStartFolder(const VFileChooserRequest& request)
{
    QString folder = ExistingFolder(VToQString(request.initialFolder));
    const QFileInfo initial(VToQString(request.initialName));
    if (folder.isEmpty() && initial.isAbsolute()) folder = ExistingFolder(initial.absolutePath());
    if (folder.isEmpty()) folder = ExistingFolder(LastFolder());
    if (folder.isEmpty()) folder = ExistingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (folder.isEmpty()) folder = QDir::homePath();
    return VFromQString(folder);
}

void VFileChooserKeepFolder(const CString& path)
{
    const QString folder = ExistingFolder(VToQString(path));
    if (!folder.isEmpty()) LastFolder() = folder;
}

VFileChooserUi VSetFileChooserUi(VFileChooserUi ui) { return std::exchange(g_fileUi, ui); }

VFolderChooserHandler VSetFolderChooserHandler(VFolderChooserHandler handler)
{
    VFolderChooserHandler old = FolderHandler();
    FolderHandler() = std::move(handler);
    return old;
}

int VFolderChooser(CWnd* parent, const CString& title, const CString& start, CString* folder)
{
    if (!folder) return 0;
    CString chosen;
    if (FolderHandler()) {
        if (!FolderHandler()(title, start, &chosen) || chosen.IsEmpty()) return 0;
    } else if (!g_folderUi || !g_folderUi(parent, title, start, &chosen) || chosen.IsEmpty()) {
        return 0;
    }
    *folder = chosen;
    return 1;
}

VFolderChooserUi VSetFolderChooserUi(VFolderChooserUi ui) { return std::exchange(g_folderUi, ui); }

VColorChooserHandler VSetColorChooserHandler(VColorChooserHandler handler)
{
    VColorChooserHandler old = ColorHandler();
    ColorHandler() = std::move(handler);
    return old;
}

VColorChooserUi VSetColorChooserUi(VColorChooserUi ui) { return std::exchange(g_colorUi, ui); }

int VColorChooser(CWnd* parent, COLORREF current, COLORREF* chosen)
{
    if (!chosen) return 0;
    COLORREF out = current;
    if (ColorHandler()) {
        if (!ColorHandler()(current, &out)) return 0;
    } else if (!g_colorUi || !g_colorUi(parent, current, &out)) {
        return 0;
    }
    *chosen = out & 0xFFFFFF;
    return 1;
}
