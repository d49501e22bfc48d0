#pragma once
// The database library's process-wide state: the folder of the private files that back the
// images of image records. It is made unique to this process, and each backing file is unique
// within it, so that running instances never share a file.

#include "CString.h"

#include <QString>

#include <functional>

class QIODevice;

class CVGdbApp {
public:
    CVGdbApp() = default;
    CVGdbApp(const CVGdbApp&) = delete;
    CVGdbApp& operator=(const CVGdbApp&) = delete;
    // The folder goes with the library.
    ~CVGdbApp();

    static CVGdbApp& Get();

    // Empty until the folder is first chosen.
    QString m_folder;
    // The running instance's name, part of the folder's name so that a later instance can tell
    // whether the program that made a folder still runs; empty for a library used alone.
    QString m_owner;
};

// Names the instance whose folder is chosen next ("TEMPIMG-<owner>-XXXXXX"); call before the
// first reset. An owner holding '-' or '/' is not taken.
void VGdbSetTempImageOwner(const QString& owner);
// Removes the folders under the system temporary folder that instances left behind: those named
// for an owner that `running` says no longer runs, never this instance's own folder nor a folder
// without an owner. The count removed.
int VGdbRemoveStaleTempImages(const std::function<bool(const QString& owner)>& running);
// Chooses the folder under the system temporary folder the first time or once that temporary
// folder has changed, and makes it again when it has been removed.
void VGdbResetTempImage();
// Deletes the folder with everything in it; the path stays, so a later reset makes it again.
void VGdbRemoveTempImage();
// The folder path, chosen on first use.
QString VGdbGetTempImagePath();
// A new backing file holding every byte the source delivers; empty when it cannot be made or the
// source cannot be read to its end.
QString VGdbNewTempImageFile(QIODevice* source);
// A new backing file that is a byte copy of the file at path; empty on failure.
QString VGdbNewTempImageFileCopy(const QString& path);
// A new empty backing file name, made and closed; empty on failure.
QString VGdbNewTempImageName();
