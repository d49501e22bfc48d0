/*
 * Keeps one folder of image backing files for the process, with its path and owner name held in a
 * single global object. Making a file asks for the folder path, which chooses or remakes the
 * folder when needed. The owner becomes part of the folder name only at that choice, so it has to
 * be set earlier. The sweep for leftovers reads the owner back out of the same name form, so the
 * two must change together.
 */
#include "CVGdbApp.h"

#include "VSysPath.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {
// Made when the library is loaded, so that its destructor runs when it is unloaded.
CVGdbApp g_app;

// Creates the configured folder if needed, and falls back to Qt's temporary path when none is set
// or it cannot be made.
QString SystemTempFolder()
{
    const CString sys = VSysGetTempPath();
    if (!sys.IsEmpty()) {
        const QString path = QString::fromStdString(VPathToNative(sys));
        if (QDir().mkpath(path)) return path;
    }
    return QDir::tempPath();
}
} // namespace

CVGdbApp::~CVGdbApp()
{
    // The check matters: QDir of an empty path means the current directory, which would be deleted
    // instead.
    if (!m_folder.isEmpty()) QDir(m_folder).removeRecursively();
}

CVGdbApp& CVGdbApp::Get() { return g_app; }

void VGdbResetTempImage()
{
    QString& folder = CVGdbApp::Get().m_folder;
    // A program started again in the same process may have another temporary folder (each test
    // its own home): the old folder's path would make that home again once it is gone.
    if (!folder.isEmpty() && QFileInfo(folder).absolutePath() != QFileInfo(SystemTempFolder()).absoluteFilePath())
        folder.clear();
    if (folder.isEmpty()) {
        const QString& owner = CVGdbApp::Get().m_owner;
        const QString stem = owner.isEmpty() ? QStringLiteral("/TEMPIMG-") : QStringLiteral("/TEMPIMG-") + owner + '-';
        QTemporaryDir dir(SystemTempFolder() + stem + QStringLiteral("XXXXXX"));
        if (dir.isValid()) {
            // Otherwise the QTemporaryDir would delete the folder at the end of this block.
            dir.setAutoRemove(false);
            folder = dir.path();
        } else {
            // "TEMPIMG-<pid>" has a single hyphen, so the sweep's two-hyphen pattern passes it by.
            folder =
                SystemTempFolder() + QStringLiteral("/TEMPIMG-") + QString::number(QCoreApplication::applicationPid());
        }
    }
    if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
}

void VGdbSetTempImageOwner(const QString& owner)
{
    // A hyphen would blur where the owner ends in the folder name, and a slash would add a path
    // level. The previous owner stays.
    if (owner.contains('-') || owner.contains('/')) return;
    CVGdbApp::Get().m_owner = owner;
}

int VGdbRemoveStaleTempImages(const std::function<bool(const QString& owner)>& running)
{
    const QString own = QFileInfo(CVGdbApp::Get().m_folder).absoluteFilePath();
    int removed = 0;
    const QFileInfoList found =
        QDir(SystemTempFolder())
            .entryInfoList(QStringList{QStringLiteral("TEMPIMG-*-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : found) {
        if (f.isSymLink() || f.absoluteFilePath() == own) continue;
        const QString name = f.fileName();
        const int first = name.indexOf('-'), last = name.lastIndexOf('-');
        // For "TEMPIMG-app1-x1y2z3" first is 7 and last is 12, so the owner is the 4 characters
        // from 8, "app1". Adjacent hyphens mean an empty owner, and the folder is left alone.
        if (last <= first + 1) continue;
        const QString owner = name.mid(first + 1, last - first - 1);
        if (owner.contains('-') || (running && running(owner))) continue;
        if (QDir(f.absoluteFilePath()).removeRecursively()) ++removed;
    }
    return removed;
}

void VGdbRemoveTempImage()
{
    const QString& folder = CVGdbApp::Get().m_folder;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) QDir(folder).removeRecursively();
}

QString VGdbGetTempImagePath()
{
    const QString& folder = CVGdbApp::Get().m_folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) VGdbResetTempImage();
    return CVGdbApp::Get().m_folder;
}

QString VGdbNewTempImageFile(QIODevice* source)
{
    QTemporaryFile out(VGdbGetTempImagePath() + QStringLiteral("/tempXXXXXX.tif"));
    out.setAutoRemove(false);
    if (!out.open()) return QString();
    const QString name = out.fileName();
    bool ok = true;
    if (source) {
        char block[65536];
        for (;;) {
            const qint64 n = source->read(block, sizeof block);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            if (out.write(block, n) != n) {
                ok = false;
                break;
            }
        }
    }
    out.close();
    // Checked after close, which flushes what was still buffered. A partial file is removed, so a
    // returned name always stands for a complete copy.
    if (!ok || out.error() != QFileDevice::NoError) {
        QFile::remove(name);
        return QString();
    }
    return name;
}

QString VGdbNewTempImageFileCopy(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return QString();
    return VGdbNewTempImageFile(&in);
}

// Without a source the file stays empty but exists, which keeps the name taken.
QString VGdbNewTempImageName() { return VGdbNewTempImageFile(nullptr); }
