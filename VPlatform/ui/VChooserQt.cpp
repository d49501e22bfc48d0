// Qt's file, folder and colour dialogs behind the choosers, installed when the UI half of the
// platform loads.

#include "CWnd.h"
#include "VChooser.h"
#include "VFileFilterQt.h"
#include "VFilesChooser.h"
#include "VTextCodec.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

QWidget* Owner(CWnd* parent) { return parent ? parent->GetWidget() : nullptr; }

int ChooseFile(const VFileChooserRequest& request, CString* path)
{
    QFileDialog dialog(Owner(request.parent));
    if (!request.title.IsEmpty()) dialog.setWindowTitle(VToQString(request.title));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so a request without the flag has to switch the
    // question off.
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = VFileFilterToQt(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // The index counts from 0, and the first filter needs no selecting. With three filters, 1 and
    // 2 are selected here, while 3 or a negative index leaves the first.
    if (request.filterIndex && *request.filterIndex > 0 && *request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(*request.filterIndex));
    const CString suffix = VFileChooserSuffix(request.defExt);
    if (!suffix.IsEmpty()) dialog.setDefaultSuffix(VToQString(suffix));
    dialog.setDirectory(VToQString(VFileChooserStartFolder(request)));
    // Only the file name part is proposed; the dialog's folder has been set from the request just
    // above.
    const QFileInfo initial(VToQString(request.initialName));
    // A name of patterns ("*.vcd") is no file name to propose.
    if (!request.initialName.IsEmpty() && !initial.fileName().contains(QLatin1Char('*')))
        dialog.selectFile(initial.fileName());
    // A cancelled dialog returns before the path, the kept folder or the filter index is touched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
    const QString chosen = dialog.selectedFiles().first();
    *path = VFromQString(QDir::toNativeSeparators(chosen));
    VFileChooserKeepFolder(*path);
    // Hands the user's filter back as a position in the same list. indexOf gives -1 when the name
    // is not in it, as when the request had no filters, and max turns that into 0.
    if (request.filterIndex)
        *request.filterIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return 1;
}

// Works like ChooseFile but takes several existing files to open, with no suffix or proposed name.
// The chosen paths are appended, so what the caller already had in the vector stays in front.
int ChooseFiles(const VFileChooserRequest& request, std::vector<CString>* paths)
{
    QFileDialog dialog(Owner(request.parent));
    if (!request.title.IsEmpty()) dialog.setWindowTitle(VToQString(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = VFileFilterToQt(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (request.filterIndex && *request.filterIndex > 0 && *request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(*request.filterIndex));
    dialog.setDirectory(VToQString(VFileChooserStartFolder(request)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
    for (const QString& chosen : dialog.selectedFiles())
        paths->push_back(VFromQString(QDir::toNativeSeparators(chosen)));
    // The selection was not empty, so back() is the last file just added, and its folder is the
    // one kept.
    VFileChooserKeepFolder(paths->back());
    if (request.filterIndex)
        *request.filterIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return 1;
}

int ChooseFolder(CWnd* parent, const CString& title, const CString& start, CString* folder)
{
    // A request holding nothing but the start folder lets this chooser find its starting place by
    // the same function as the file choosers.
    VFileChooserRequest request;
    request.initialFolder = start;
    const QString dir = QFileDialog::getExistingDirectory(Owner(parent), VToQString(title),
                                                          VToQString(VFileChooserStartFolder(request)));
    if (dir.isEmpty()) return 0;
    *folder = VFromQString(QDir::toNativeSeparators(dir));
    VFileChooserKeepFolder(*folder);
    return 1;
}

int ChooseColor(CWnd* parent, COLORREF current, COLORREF* chosen)
{
    const QColor initial(GetRValue(current), GetGValue(current), GetBValue(current));
    const QColor c = QColorDialog::getColor(initial, Owner(parent));
    // Cancelling yields an invalid colour, and the caller's value then stays as it was.
    if (!c.isValid()) return 0;
    *chosen = RGB(c.red(), c.green(), c.blue());
    return 1;
}

// The comma expression runs the four setters while this constant is initialised and ends in true;
// the value itself is not read.
[[maybe_unused]] const bool kInstalled = (VSetFileChooserUi(ChooseFile), VSetFilesChooserUi(ChooseFiles),
                                          VSetFolderChooserUi(ChooseFolder), VSetColorChooserUi(ChooseColor), true);

} // namespace

// "title|pattern|title|pattern||" as Qt's name filters "title (patterns)".
QStringList VFileFilterToQt(const CString& filter)
{
    // For example, "Text (*.txt)|*.txt|CSV|*.csv;*.tsv||" splits into six parts, the last two
    // empty, and gives "Text (*.txt)" and "CSV (*.csv *.tsv)".
    const QStringList parts = VToQString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Takes title and pattern in pairs; a last title without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString title = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        // The closing "||" shows up as an empty pair and ends the list, so anything after such a
        // pair is ignored.
        if (title.isEmpty() && patterns.isEmpty()) break;
        const QString tail = QStringLiteral("(") + patterns + QStringLiteral(")");
        // A title that already ends in its patterns is kept, so they are not shown twice.
        out << (title.endsWith(tail) ? title : title + QStringLiteral(" ") + tail);
    }
    return out;
}
