// The coordinate list's printed sheet, CSV and HTML page as the fixture holds them: with and
// without heights and the remark column, an empty row among the points.

#include "VCZWorkData.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompReportFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

VCZWorkRec* ListRow(const char* name, double x, double y, BYTE flags, double h = 0.0, const char* remark = "")
{
    auto* r = new VCZWorkRec;
    r->name = name;
    r->x = x;
    r->y = y;
    r->h = h;
    r->remark = remark;
    r->flags = flags;
    return r;
}

} // namespace

TEST(VCZWorkReports, SheetsAndReportsKeepTheirTexts)
{
    VSurvCompDoc d;
    VCZWorkData z;
    ASSERT_EQ(z.Init(&d.man, nullptr), 1);
    z.title = "街区";
    z.AddRec(ListRow("P1", 12345.6789, -2.5, VCZWORK_REC_PT));
    z.AddRec(ListRow("", 0, 0, 0));
    z.AddRec(ListRow("長い点名2", -0.0004, 100000.125, VCZWORK_REC_PT));
    std::vector<std::pair<std::string, std::string>> texts;
    texts.emplace_back("plain", VSurvCompReportsText(z, 0));
    z.SetZWFlag(VCZWORK_FLAG_REMARK);
    z.Rec(0)->flags |= VCZWORK_REC_H;
    z.Rec(0)->h = 45.6785;
    z.Rec(0)->remark = "境界杭";
    z.Rec(1)->remark = "空き行";
    texts.emplace_back("heights-remarks", VSurvCompReportsText(z, 0));
    VSurvCompCheckReports(ALVANE_TEST_DATA "/czwork_reports.txt", texts);
}
