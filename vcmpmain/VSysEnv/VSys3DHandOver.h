#pragma once
// How the main program hands a 3D data file to the viewer: it writes the file under one of its
// own temporary names in the local folder and starts the viewer with the marker word before the
// path. The viewer deletes a handed-over file only when it is one of those files, so a path typed
// on the command line after the marker is never removed.

#include "CString.h"

// The marker word (eight decimal digits), the same in both programs.
inline constexpr const char* kVSys3DMarker = "30570113";

// The name of the main program's temporary 3D data file number n (1 .. 999): the local folder
// joined with "alvane3d.%03d"; empty for a number out of range or without a local folder.
CString VSys3DTempName(int n);

// 1 when path is a plain file (not a link) in the local folder named "alvane3d." and three
// digits of 001 .. 999.
int VSysIs3DTempFile(const CString& path);
