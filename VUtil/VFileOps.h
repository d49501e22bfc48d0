#pragma once
// Asking what a path is, making chains of folders, and removing and copying files and folder trees.
// Results are 1 for success and 0 for failure; the thread's last error tells why.

#include "CString.h"

// 0 when nothing is at path, 2 for a folder, 1 for anything else.
int VFileIsFile(const CString& path);

// Creates every missing folder on path up to its last separator; with lastToo the last component
// as well. 0 when a file stands in the way or a folder cannot be made.
int VFileCreate(const CString& path, int lastToo);

// Deletes the file at path (read-only or not), or the contents of the folder at path and, with
// folderToo, the folder itself. 0 when anything could not be removed, and for a missing path with
// folderToo; a missing path without folderToo gives 1. Symbolic links are removed, never followed.
int VFileRemove(const CString& path, int folderToo);

// Copies the file source to the file path destination, or the contents of the folder source into
// the existing folder destination (inside a folder named as source with withFolderName). Without
// overwrite, files already at the destination are kept; they count as done. Any file or folder
// that could not be copied gives 0.
int VFileCopy(const CString& source, const CString& destination, int withFolderName, int overwrite);

// Renames from to to; 0 when anything is at to already (it is never replaced) or the rename fails.
int VFileRename(const CString& from, const CString& to);

// 1 when the file at path exists and the owner may not write it.
int VFileIsReadOnly(const CString& path);
