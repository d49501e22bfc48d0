#pragma once
// The system's folders: program, information, data and local folders stored as settings (section
// "VSYSENV", entry "PATH"), and the process's temporary folder.
//
// where: 1 per user, 2 per machine, 3 per user then per machine, 4 per machine then per user; any
// other value does nothing (tests 0, reads empty). A stored empty text counts as none. A folder
// stored per user is taken only when it is an absolute path of an existing folder.

#include "CString.h"

int VSysIsUserPath(const CString& name, int where);
CString VSysGetUserPath(const CString& name, int where);
void VSysSetUserPath(const CString& name, const CString& path, int where);

// The program folder: PROGRELEASE before PROG, in the order of where.
int VSysIsProgPath(int where);
CString VSysGetProgPath(int where);
void VSysSetProgPath(const CString& path, int where);

int VSysIsInfoPath(int where);
CString VSysGetInfoPath(int where);
void VSysSetInfoPath(const CString& path, int where);
int VSysIsDataPath(int where);
CString VSysGetDataPath(int where);
void VSysSetDataPath(const CString& path, int where);
int VSysIsLocalPath(int where);
CString VSysGetLocalPath(int where);
void VSysSetLocalPath(const CString& path, int where);

// Makes path (created with its missing parents) the temporary folder; 0, and no temporary folder,
// when it cannot be made.
int VSysSetTempPath(const CString& path);
// The temporary folder, else the local folder (where 3).
CString VSysGetTempPath();
// Deletes the temporary folder with everything in it; the setting stays. 1 when there is none.
int VSysDelTempPath();
