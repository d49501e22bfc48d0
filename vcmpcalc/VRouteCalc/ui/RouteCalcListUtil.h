#pragma once
// What the plug-in's grids share: their column tables and the list's cell colours.

#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"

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

// A name typed into a grid's name column, looked up in the point table: each point a wildcard
// matches (one, the name itself, without a wildcard) goes into a row from row on, through take
// (the row, its point number and name, and the stored point or null); rows up to limit are
// created. 0 when nothing matches; *made counts the rows created.
template <class Row>
int RouteCalcTakeNames(VCadZahyo* table, const CString& text, int row, std::vector<std::unique_ptr<Row>>& rows,
                       bool grow, int* made,
                       const std::function<void(int, std::int32_t, const CString&, const VPoint*)>& take)
{
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, 1);
    const int found = search.GetNum();
    *made = 0;
    if (found <= 0) return 0;
    for (int k = 0; k < found; ++k) {
        const int at = row + k;
        if (at >= static_cast<int>(rows.size())) {
            if (!grow) break;
            while (static_cast<int>(rows.size()) <= at) rows.push_back(std::make_unique<Row>());
            ++*made;
        }
        const auto no = static_cast<std::int32_t>(search.GetPtNo(k));
        const int idx = no != 0 && table ? table->PtNoToIdx(static_cast<unsigned int>(no)) : -1;
        take(at, no, search.GetName(k), idx >= 0 ? table->GetPt(idx) : nullptr);
    }
    return 1;
}
