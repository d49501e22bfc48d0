#pragma once
// Reading georeferenced TIFF files: each becomes an image record at its georeferenced position,
// all in one undo job, and the first file that states its coordinate system sets the document's.

#include "CString.h"

#include <vector>

class VDocMgr;

// The files to read: the caller's one, else those the user chooses. Gives the number placed.
int VImageGeoTiffRead(VDocMgr* manager, const CString* path);
// The same for given files.
int VImageGeoTiffReadFiles(VDocMgr* manager, const std::vector<CString>& paths);
