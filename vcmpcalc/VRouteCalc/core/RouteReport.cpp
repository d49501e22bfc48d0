#include "RouteReport.h"

#include "RosenRec.h"
#include "VCalcReport.h"
#include "VCmdCalcOutputHtml.h"

const char* RouteKindText(BYTE kind)
{
    switch (kind) {
    case ROSEN_KIND_LINE: return "直線";
    case ROSEN_KIND_ARC: return "円";
    case ROSEN_KIND_CLOIN: return "Clo(in)";
    case ROSEN_KIND_CLOOUT: return "Clo(Out)";
    default: return "";
    }
}

VCalcReportTable& RoutePitchTable(VCalcReport* report)
{
    VCalcReportTable& t = report->AddTable();
    t.width.Format("%d", 5 * static_cast<int>(VCOutputHtmlGetWidth(6)));
    for (const char* title : {"測点間隔", "計算間隔", "左幅杭", "右幅杭"}) t.Col(title, 6, "right");
    return t;
}

void RouteElmCols(VCalcReportTable& t, bool input)
{
    t.NumberCol().Col("測点名", 0, "left").Col("測点", 0, "left").Col("線種", 0, "left").Width("100");
    if (input) t.Col("入力", 0, "left", true).Width("40");
    t.Col("長さ", 4, "right").Col("X座標", 3, "right").Col("Y座標", 3, "right").Col("接線方向角", 5, "right");
    t.Col("向き", 0, "center").Width("40").Col("半径", 4, "right").Col("パラメータA", 6, "right");
}
