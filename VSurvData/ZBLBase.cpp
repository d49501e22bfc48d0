#include "ZBLBase.h"

#include "VCadCalcGrp.h"
#include "VCalcKeiPrm.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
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
    const bool zone = KeiNo >= 1 && KeiNo <= 19;
    block->B0 = zone ? 0.0 : VRadToDeg(B0);
    block->L0 = zone ? 0.0 : VRadToDeg(L0);
    block->F0 = zone ? 0.9999 : M0;
}

VCalcReportTable& ZBLBase::OriginReport(VCalcReport* report, bool zoneScaleInCsv)
{
    report->title = report->heading = ReportTitle();
    VCalcReportTable& o = report->AddTable();
    CString width;
    width.Format("%d", static_cast<int>(VCOutputHtmlGetWidth(6)) * (KeiNo ? 5 : 4));
    o.TableWidth(width);
    o.Col("測地系", 6, "center");
    if (KeiNo) o.Col("座標系", 6, "center");
    o.Col("原点緯度", 6, "right").Col("原点経度", 6, "right").Col("縮尺係数", 6, "right");
    o.Row().Text(DatumText());
    if (KeiNo) {
        CString zone;
        zone.Format("%d系", KeiNo);
        o.Text(zone);
    }
    o.Text(ARndText8(B0)).Text(ARndText8(L0));
    o.Cell(KeiNo && !zoneScaleInCsv ? VCalcShow::HtmlOnly : VCalcShow::Text, SRndText(M0));
    VCalcReportTable& t = report->AddTable();
    t.Col("№", 1, "right", true);
    return t;
}

void ZBLBase::ReportCol(VCalcReportTable& t, const VCalcFieldDesc& f)
{
    if (f.kind == VCalcFieldKind::Label) return;
    if (f.kind == VCalcFieldKind::Name)
        t.Col(f.ReportTitle(), 0, "left");
    else
        t.Col(f.ReportTitle(), f.kind == VCalcFieldKind::Height ? 3 : 6, "right");
}

void ZBLBase::OriginSheet(VCalcSheet* sheet)
{
    sheet->unit = 0.125;
    sheet->forms.resize(2);
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths = {10, 50, 50, 80, 80, 80};
    f.innerLines = false;
    f.main = {0};
    double b0 = 0, l0 = 0;
    Origin(&b0, &l0);
    CString zone = "座標系";
    if (KeiNo) zone.AppendFormat(" %d系", KeiNo);
    sheet->Add(0, 0, 1, VCALCSHEET_NAME, DatumText());
    sheet->Add(0, 0, 2, VCALCSHEET_NAME, zone);
    sheet->Add(0, 0, 3, VCALCSHEET_NAME, "B0=" + ARndText8(b0));
    sheet->Add(0, 0, 4, VCALCSHEET_NAME, "L0=" + ARndText8(l0));
    sheet->Add(0, 0, 5, VCALCSHEET_NAME, "縮尺係数=" + SRndText(M0));
}

int ZBLBase::PairSheet(VCalcSheet* sheet, std::function<std::optional<ZBLSheetRow>(int)> row, bool latLongGiven,
                       bool widenAllGammas)
{
    VDocMgr* mgr = GetDocMgr();
    if (!sheet || !mgr) return 0;
    OriginSheet(sheet);
    // Latitude and longitude in the angle form, plane coordinates rounded as the drawing's.
    const auto pairs = [this, mgr, latLongGiven](const ZBLSheetRow& r, CString* given, CString* computed) {
        CString latLong[2] = {ARndText8(r.B), ARndText8(r.L)};
        CString plane[2] = {mgr->ZRndText(r.X), mgr->ZRndText(r.Y)};
        for (int j = 0; j < 2; ++j) {
            given[j] = latLongGiven ? latLong[j] : plane[j];
            computed[j] = latLongGiven ? plane[j] : latLong[j];
        }
    };
    VCalcSheetForm& f = sheet->forms[1];
    f.baseWidths = {20, 40, 40, 20, 40, 40, 40};
    f.innerLines = false;
    const char* titles[7] = {"測点名", "緯度", "経度", "-->", "X座標", "Y座標", "子午線収差角"};
    if (!latLongGiven) {
        std::swap(titles[1], titles[4]);
        std::swap(titles[2], titles[5]);
    }
    f.Head(titles);
    for (int i = 0;; ++i) {
        const std::optional<ZBLSheetRow> r = row(i);
        if (!r) break;
        if (!(r->Flag & ZBLREC_USED)) continue;
        CString given[2], computed[2];
        pairs(*r, given, computed);
        const int k = static_cast<int>(f.main.size());
        f.main.push_back(i);
        sheet->Add(1, k, 0, VCALCSHEET_NAME, *r->name);
        sheet->Add(1, k, 1, VCALCSHEET_NUMBER, given[0]);
        sheet->Add(1, k, 2, VCALCSHEET_NUMBER, given[1]);
        if (!(r->Flag & ZBLREC_CALC)) continue;
        sheet->Add(1, k, 4, VCALCSHEET_NUMBER, computed[0]);
        sheet->Add(1, k, 5, VCALCSHEET_NUMBER, computed[1]);
        sheet->Add(1, k, 6, VCALCSHEET_NUMBER, ARndText8(r->Gamma));
    }
    sheet->widen = [this, row, pairs, widenAllGammas](const double& h, std::vector<std::vector<double>>* widths) {
        std::vector<double>& w = (*widths)[1];
        // The name column keeps its width of 20 whatever the row height.
        w[0] = 20;
        for (int i = 0;; ++i) {
            const std::optional<ZBLSheetRow> r = row(i);
            if (!r) break;
            if (!(r->Flag & ZBLREC_USED)) continue;
            CString given[2], computed[2];
            pairs(*r, given, computed);
            const bool calc = (r->Flag & ZBLREC_CALC) != 0;
            VSurvDataWiden(w, 0, *r->name, 1, h);
            VCalcSheetWidenGroup(&w, {1, 2}, 1, given[0], h);
            VCalcSheetWidenGroup(&w, {1, 2}, 2, given[1], h);
            if (calc || widenAllGammas) VSurvDataWiden(w, 6, ARndText8(r->Gamma), 1, h);
            if (!calc) continue;
            VCalcSheetWidenGroup(&w, {4, 5}, 4, computed[0], h);
            VCalcSheetWidenGroup(&w, {4, 5}, 5, computed[1], h);
        }
    };
    return 1;
}
