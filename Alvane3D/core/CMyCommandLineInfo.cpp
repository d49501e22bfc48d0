/*
 * Sorts each parameter, stripped of one leading dash, into the delete flag or the path.
 */
#include "CMyCommandLineInfo.h"

#include "VSys3DHandOver.h"

#include <cstring>

void CMyCommandLineInfo::ParseParam(const char* param, BOOL, BOOL)
{
    if (!param) return;
    if (*param == '-') ++param;
    if (std::strcmp(param, kVSys3DMarker) == 0)
        m_Delete = 1;
    else
        m_Path = param;
}
