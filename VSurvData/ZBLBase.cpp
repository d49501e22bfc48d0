/*
 * Carries the coordinate-system header of a calculation: datum, zone number, origin and scale
 * factor. It stores the header ahead of a record's rows, exchanges it with a point-file block, and
 * shows it as the first table of a report and the first form of a printed list. The origin is held
 * in radians and converted where it meets a block, which has degrees. KeiNo decides what Origin
 * gives: for 0 the values held here, for another number those looked up.
 */
#include "ZBLBase.h"

#include "VCadCalcGrp.h"
#include "VCalcKeiPrm.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcOutputHtml.h"
#include "VCmdCalcPrintJkn.h"
#include "VCoveRound.h"
#include "VDms.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VRound.h"
#include "VSurvDataHelper.h"

#include <utility>

ZBLBase::ZBLBase() : B0(VDegToRad(33.0)), L0(VDegToRad(129.5)) {}

double ZBLBase::SRnd(const CString& text) const
{
    double v = 0.0;
    VCoveRoundTextToDouble(text, -1000000.0, 1000000.0, 6, v);
    return v;
}

CString ZBLBase::SRndText(const double& v) const
{
    CString s;
    VCoveRoundDoubleToText(v, -1000000.0, 1000000.0, 1, 6, s);
    return s;
}

double ZBLBase::ARnd(const CString& text) const
{
    double a = 0.0;
    VCoveRoundTextToAngle(text, 10, a);
    return a;
}

CString ZBLBase::ARndText(const double& a) const
{
    CString s;
    VCoveRoundAngleToText(a, 10, 10, s);
    return s;
}

CString ZBLBase::ARndText8(const double& a) const
{
    VDms d;
    d.SetRad(a);
    CString s;
    VRound(10, 5, 1).ToText(d, &s, 1);
    return s;
}

void ZBLBase::Origin(double* b0, double* l0) const
{
    if (!KeiNo) {
        *b0 = B0;
        *l0 = L0;
        return;
    }
    // The starting values stand if the lookup fills in nothing for this number. Of its result only
    // the origin is handed on, not the scale factor.
    VCalcKeiPrm prm;
    prm.datum = 1;
    prm.B0 = prm.L0 = 0.0;
    prm.m0 = 0.9999;
    VCalcGetKeiPrm(KeiNo, &prm);
    *b0 = prm.B0;
    *l0 = prm.L0;
}

int ZBLBase::PutBlock(VGdbRec* rec, const std::function<int(VFileFieldWriter&)>& rows)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, 1, [&](CFile* f) {
        VFileFieldWriter w{f};
        return HeaderFields(*this, w) && rows(w);
    });
}

// A block that is missing, of another version, short or announcing more rows than it holds
// fails and leaves everything but the name as it was.
int ZBLBase::GetBlock(const VGdbRec* rec, const std::function<int(VFileFieldReader&)>& rows)
{
    if (!rec) return 0;
    Name = rec->GetName();
    ZBLHeader h;
    if (!GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) {
            VFileFieldReader rd{f};
            return HeaderFields(h, rd) && rows(rd);
        }))
        return 0;
    // Set only now that header and rows are both read. While rows runs, the members still hold the
    // former header, so it must not rely on them for the new KeiNo or Datum.
    CalcFlag = h.CalcFlag;
    Datum = h.Datum;
    KeiNo = h.KeiNo;
    B0 = h.B0;
    L0 = h.L0;
    M0 = h.M0;
    Reserved = h.Reserved;
    return 1;
}

void ZBLBase::SetHeaderFromBlock(const VBLXYData& block)
{
    Datum = static_cast<BYTE>(block.Type);
    KeiNo = static_cast<BYTE>(block.Kei);
    // KeiNo has to be set before Origin is called, which depends on it. With a zone the block's
    // own origin and scale factor are ignored; without one its degrees become radians.
    if (KeiNo) {
        Origin(&B0, &L0);
        M0 = 0.9999;
    } else {
        B0 = VDegToRad(block.B0);
        L0 = VDegToRad(block.L0);
        M0 = block.F0;
    }
    // The rows come in as input: nothing of them was computed here.
    CalcFlag &= static_cast<BYTE>(~0x01);
}

void ZBLBase::HeaderToBlock(VBLXYData* block, const char* name) const
{
    block->Name = name;
    block->Kei = KeiNo;
    block->Type = Datum;
    // For zones 1 to 19 the number stands for the origin, and the block gets fixed values: KeiNo 9
    // gives 0, 0 and 0.9999. With KeiNo 0 the held origin goes out in degrees, 33 and 129.5 for
    // the constructor's values.
    const bool zone = KeiNo >= 1 && KeiNo <= 19;
    block->B0 = zone ? 0.0 : VRadToDeg(B0);
    block->L0 = zone ? 0.0 : VRadToDeg(L0);
    block->F0 = zone ? 0.9999 : M0;
}

// The origin table: the datum, the zone where one is set, the origin and the scale factor.
VCalcReportTable& ZBLBase::OriginReport(VCalcReport* report, bool zoneScaleInCsv)
{
    report->title = report->heading = ReportTitle();
    const auto col = [](const char* head, const char* align, CString (*text)(const ZBLBase&)) {
        return VCalcHeadCol<ZBLBase>(head).Html(6).Align(align).Text([text](const ZBLBase& e, int) { return text(e); });
    };
    VCalcTable<ZBLBase> t;
    t.cols.push_back(col("測地系", "center", [](const ZBLBase& e) { return e.DatumText(); }));
    if (KeiNo)
        t.cols.push_back(col("座標系", "center", [](const ZBLBase& e) {
            CString zone;
            zone.Format("%d系", e.KeiNo);
            return zone;
        }));
    t.cols.push_back(col("原点緯度", nullptr, [](const ZBLBase& e) { return e.ARndText8(e.B0); }));
    t.cols.push_back(col("原点経度", nullptr, [](const ZBLBase& e) { return e.ARndText8(e.L0); }));
    t.cols.push_back(col("縮尺係数", nullptr, [](const ZBLBase& e) { return e.SRndText(e.M0); }));
    // Index of the column just added: 4 with a zone column, 3 without. The rule below uses it to
    // show a zone's scale factor in the HTML alone unless zoneScaleInCsv is set.
    const int scale = static_cast<int>(t.cols.size()) - 1;
    t.shows = [scale, zoneScaleInCsv](const ZBLBase& e, int c) {
        return c == scale && e.KeiNo && !zoneScaleInCsv ? VCalcShow::HtmlOnly : VCalcShow::Text;
    };
    VCalcReportTable& o = report->AddTable();
    CString width;
    width.Format("%d", static_cast<int>(VCOutputHtmlGetWidth(6)) * (KeiNo ? 5 : 4));
    o.TableWidth(width);
    VCalcTableReport(*this, t, std::vector<const ZBLBase*>{this}, &o);
    // The origin table is complete here; the caller gets a second table for its own content.
    return report->AddTable();
}

namespace {

// The origin line of the printed list: its datum, its zone, its origin and scale factor, each
// already as it prints.
struct ZBLOriginLine {
    CString datum, zone, b0, l0, scale;
};

// A column without a heading; m picks which text of the line it shows.
VCalcTableCol<ZBLOriginLine> OriginCol(double width, CString ZBLOriginLine::*m)
{
    return VCalcHeadCol<ZBLOriginLine>("").Width(width).Text([m](const ZBLOriginLine& l, int) { return l.*m; });
}

} // namespace

void ZBLBase::OriginSheet(VCalcSheet* sheet)
{
    sheet->unit = 0.125;
    sheet->forms.resize(2);
    double b0 = 0, l0 = 0;
    // Taken from Origin, so a zone prints its looked-up origin rather than B0 and L0.
    Origin(&b0, &l0);
    ZBLOriginLine line{DatumText(), "座標系", "B0=" + ARndText8(b0), "L0=" + ARndText8(l0), "縮尺係数=" + SRndText(M0)};
    // Zone 9 prints as "座標系 9系"; without a zone the label stands alone.
    if (KeiNo) line.zone.AppendFormat(" %d系", KeiNo);
    // An indent, then the texts on the row's lower edge, without a rule; they widen nothing.
    VCalcTable<ZBLOriginLine> t;
    t.cols = {VCalcHeadCol<ZBLOriginLine>("").Width(10), OriginCol(50, &ZBLOriginLine::datum),
              OriginCol(50, &ZBLOriginLine::zone),       OriginCol(80, &ZBLOriginLine::b0),
              OriginCol(80, &ZBLOriginLine::l0),         OriginCol(80, &ZBLOriginLine::scale)};
    t.nameStyle = t.numberStyle = VCALCSHEET_BASE;
    t.cell = [](const ZBLOriginLine&, int, bool) {
        VCalcTableCell c;
        c.measure = 0;
        return c;
    };
    VCalcTableSheet(*this, t, std::vector<const ZBLOriginLine*>{&line}, sheet, 0, 0);
    sheet->forms[0].headRule = true;
}
