#pragma once
// The viewer's command line: the marker word and the path of a handed-over 3D data file, the path
// alone, or nothing. Any parameter equal to the marker sets the delete flag; every other one
// replaces the path, so the last path wins.

#include "CString.h"
#include "VTypes.h"

class CMyCommandLineInfo {
public:
    int m_Delete = 0;
    CString m_Path;

    // One parameter as given; a leading "-" (a switch) is dropped first. A leading "/" stays: on
    // this platform it starts an absolute path.
    void ParseParam(const char* param, BOOL flag, BOOL last);
};
