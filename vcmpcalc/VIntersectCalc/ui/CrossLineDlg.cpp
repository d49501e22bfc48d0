#include "CrossLineDlg.h"

#include <memory>

namespace {

VCROSSDLG_TEMPLATE(kLL, 202, 263, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 263, 261));
VCROSSDLG_TEMPLATE(kLC, 202, 247, VCROSSDLG_GRIDITEM(CROSSDLG_ID_GRID1, 42, 247, 261));

} // namespace

VCrossLineDlg::VCrossLineDlg(const VDlgTemplate& t, std::unique_ptr<VCrossLineData> elm, Roles roles, const char* none)
    : VCrossRowsDlg(t, std::move(elm), std::move(roles)), m_None(none)
{}

int VCrossLineDlg::OnCompute()
{
    for (int base : LineRows())
        if (!Elm().LineOf(base).IsValid()) {
            Elm().Compute();
            return Computed(0, "直線の基点とIPが同じ位置です。直線が定まらないため、交点はありません。");
        }
    return Computed(Elm().Compute(), m_None);
}

// The base rows of two lines show their distance to the intersection.
CmdCrossLLDlg::CmdCrossLLDlg()
    : VCrossLineDlg(kLL, std::make_unique<CrossLLData>(),
                    {{"IP1", "直線1", "IP2", "直線2", "交点"},
                     4,
                     VCrossCol::Dist,
                     {},
                     {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2},
                     {CROSSLL_ROW_LINE1, CROSSLL_ROW_LINE2}},
                    "2つの直線は平行です。交点はありません。")
{}

CmdCrossLCDlg::CmdCrossLCDlg()
    : VCrossLineDlg(kLC, std::make_unique<CrossLCData>(),
                    {{"円", "IP", "直線", "交点１", "交点２"},
                     3,
                     VCrossCol::Radius,
                     {CROSSLC_ROW_CIRCLE},
                     {CROSSLC_ROW_LINE},
                     {CROSSLC_ROW_P1, CROSSLC_ROW_P2}},
                    "円と直線は交わりません。交点はありません。")
{}
