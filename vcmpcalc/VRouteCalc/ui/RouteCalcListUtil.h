#pragma once
// What the plug-in's grids share: their column tables and the list's cell colours.

#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VCalcGrid.h"
#include "VCmdCalcHelper.h"
#include "VPoint.h"

#include <functional>

#include <algorithm>
#include <memory>
#include <vector>

struct RouteCalcCol {
    const char* title;
    int width;
    BYTE flags;
};

// The base grid's column table of the plug-in's columns.
template <size_t N> std::vector<CCBaseListColPrm> RouteCalcColumns(const RouteCalcCol (&cols)[N])
{
    std::vector<CCBaseListColPrm> t;
    for (const RouteCalcCol& c : cols) t.push_back({c.title, c.width, c.flags, 0});
    return t;
}

inline bool RouteCalcColour(UINT kind, COLORREF* c)
{
    *c = GetCCBListBrushCol(kind);
    return true;
}

// The intervals and width stakes of a route's settings row, columns 0 to 3; null for any other.
template <class Route> double* RouteCalcSettingsValue(Route& d, int column)
{
    switch (column) {
    case 0: return &d.m_StaPitch;
    case 1: return &d.m_CalcPitch;
    case 2: return &d.m_LeftWidth;
    case 3: return &d.m_RightWidth;
    default: return nullptr;
    }
}

// The settings row's intervals and width stakes as distance cells over the route's fields, read
// at each use (the dialog's element is its current one).
template <class Dlg> std::vector<VCalcGridCol> RouteCalcSettingsColumns(Dlg* dlg)
{
    const char* const titles[] = {"測点間隔", "計算間隔", "左幅杭", "右幅杭"};
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < 4; ++c)
        cols.push_back(VCalcGridValue(
            titles[c], 100, 0, [dlg, c](int) { return RouteCalcSettingsValue(dlg->Data(), c); },
            [dlg](const double& v) { return dlg->Data().DText(v); },
            [dlg](const CString& t) { return VCmdCalcReadNum(dlg->GetDocMgr(), t, VCmdCalcNum::Dist); }));
    return cols;
}
