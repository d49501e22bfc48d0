#pragma once
// Joining and splitting paths. Paths are Shift-JIS texts; a split takes '/' and also '\' (stored
// texts from Windows keep it) for a separator, and never a byte that ends a double-byte character.

#include "CString.h"

// Joins name to path in place: an empty name leaves path alone, an empty path gives the name;
// otherwise the trailing separators of path go and one '/' joins the two.
void VFileAddName(CString& path, const CString& name);
CString VFileGetAddName(const CString& path, const CString& name);

// The text up to and including the last separator; empty when there is none.
CString VFileGetPathFromPathName(const CString& path);
// The text before the last separator; empty when there is none.
CString VFileGetPathFromFolderName(const CString& path);
// The text after the last separator; the whole text when there is none.
CString VFileGetPathFromFileName(const CString& path);

// The text before the last dot; the whole text when there is none.
CString VFileGetFileNameFromName(const CString& name);
// The text after the last dot; empty when there is none.
CString VFileGetFileNameFromExtName(const CString& name);
// The text from the last dot on, dot included; empty when there is none.
CString VFileGetFileNameFromExt(const CString& name);
// path with ext (".vea") in place of its file name's own extension, or added when it has none;
// a dot in a folder name does not count.
CString VFileChgExt(const CString& path, const char* ext);

// The process's current folder.
CString VFileGetCurrentFolder();
// The drive the current folder starts with ("C:"); empty on a platform without drives.
CString VFileGetCurrentDrive();
// The user's documents folder; empty when the platform does not know it.
CString VFileGetMyDocument();

// Position of the last separator ('/' or '\') of path, stepping over double-byte characters; -1
// when there is none.
int VFileFindLastSeparator(const CString& path);
// True when name holds a separator or is "." or "..", so that it could leave the folder it is
// joined to.
bool VFileNameLeavesFolder(const CString& name);
