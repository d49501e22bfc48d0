#include "VChooser.h"

#include "CWnd.h"
#include "VTextCodec.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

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

QWidget* Owner(CWnd* parent) { return parent ? parent->GetWidget() : nullptr; }

// "title|pattern|title|pattern||" as Qt's name filters "title (patterns)".
QStringList NameFilters(const CString& filter)
{
    const QStringList parts = VToQString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString title = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        if (title.isEmpty() && patterns.isEmpty()) break;
        const QString tail = QStringLiteral("(") + patterns + QStringLiteral(")");
        out << (title.endsWith(tail) ? title : title + QStringLiteral(" ") + tail);
    }
    return out;
}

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
    } else {
        QFileDialog dialog(Owner(request.parent));
        if (!request.title.IsEmpty()) dialog.setWindowTitle(VToQString(request.title));
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QStringList filters = NameFilters(request.filter);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        if (!request.defExt.IsEmpty()) dialog.setDefaultSuffix(VToQString(request.defExt));
        const QFileInfo initial(VToQString(request.initialName));
        QString folder = VToQString(request.initialFolder);
        if (folder.isEmpty() && !request.initialName.IsEmpty() && initial.isAbsolute()) folder = initial.absolutePath();
        if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
        if (!request.initialName.IsEmpty()) dialog.selectFile(initial.fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
        chosen = VFromQString(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    }
    // A typed name without extension takes the default one, as the system's dialog does.
    if (!request.defExt.IsEmpty()) {
        const QFileInfo info(VToQString(chosen));
        if (info.suffix().isEmpty() && !info.fileName().endsWith(QLatin1Char('.')))
            chosen += CString(".") + request.defExt;
    }
    *path = chosen;
    return 1;
}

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
    } else {
        const QString dir = QFileDialog::getExistingDirectory(Owner(parent), VToQString(title), VToQString(start));
        if (dir.isEmpty()) return 0;
        chosen = VFromQString(QDir::toNativeSeparators(dir));
    }
    *folder = chosen;
    return 1;
}

VColorChooserHandler VSetColorChooserHandler(VColorChooserHandler handler)
{
    VColorChooserHandler old = ColorHandler();
    ColorHandler() = std::move(handler);
    return old;
}

int VColorChooser(CWnd* parent, COLORREF current, COLORREF* chosen)
{
    if (!chosen) return 0;
    COLORREF out = current;
    if (ColorHandler()) {
        if (!ColorHandler()(current, &out)) return 0;
    } else {
        const QColor initial(GetRValue(current), GetGValue(current), GetBValue(current));
        const QColor c = QColorDialog::getColor(initial, Owner(parent));
        if (!c.isValid()) return 0;
        out = RGB(c.red(), c.green(), c.blue());
    }
    *chosen = out & 0xFFFFFF;
    return 1;
}
