#pragma once
// Routes as the route by IP points hands them over, built here row by row since that command is
// not at hand: a blank row 0, for each IP its tangent and then its curve rows, the last tangent
// and the end row; the IP rows at the intersections of the tangents; and the readers of the
// printed sheets (their page texts, and the PDF that pdftotext reads back).

#include "RosenTestData.h"

#include "VCBuff.h"
#include "VCElm.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompSheetPdf.h"
#include "VTextCodec.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace rosentest {

struct IPValues {
    BYTE type = 1;
    double R1 = 0, R2 = 0, A1 = 0, A2 = 0;
};

// The point where the tangent through row a (its start, with the direction of row a - 1's end)
// meets the tangent at row b.
inline void TangentCross(const RosenData& d, int a, int b, double* x, double* y)
{
    const RosenElmRec* p = d.Elm(a);
    const RosenElmRec* q = d.Elm(b);
    const double ux = std::cos(p->m_Dir), uy = std::sin(p->m_Dir);
    const double vx = std::cos(q->m_Dir), vy = std::sin(q->m_Dir);
    const double den = ux * vy - uy * vx;
    const double t = ((q->m_X - p->m_X) * vy - (q->m_Y - p->m_Y) * vx) / den;
    *x = p->m_X + t * ux;
    *y = p->m_Y + t * uy;
}

// After Calc: the end row becomes the hand-over's, the IP rows are added and the route is marked
// as taken over. curves[j] is the first curve row of IP j + 1 and its next tangent's row.
inline void AddIPs(RosenData& d, const std::vector<std::pair<int, int>>& curves, const std::vector<IPValues>& ipValues,
                   int endRow)
{
    d.Elm(endRow)->m_Kind = ROSEN_KIND_IPEND;
    auto ip = [&](const char* name, double x, double y, const IPValues& s) {
        auto r = std::make_unique<RosenIPRec>();
        r->m_Name = name;
        r->m_X = x;
        r->m_Y = y;
        r->m_Type = s.type;
        r->m_R1 = s.R1;
        r->m_R2 = s.R2;
        r->m_A1 = s.A1;
        r->m_A2 = s.A2;
        r->m_Flag = ROSENIP_VALID;
        d.m_IPList.push_back(std::move(r));
    };
    ip("BP", d.Elm(1)->m_X, d.Elm(1)->m_Y, IPValues{0});
    for (size_t j = 0; j < curves.size(); ++j) {
        double x = 0, y = 0;
        TangentCross(d, curves[j].first, curves[j].second, &x, &y);
        CString name;
        name.Format("IP%d", static_cast<int>(j) + 1);
        ip(name, x, y, ipValues[j]);
    }
    ip("EP", d.Elm(endRow)->m_X, d.Elm(endRow)->m_Y, IPValues{0});
    d.m_Flag |= ROSEN_FLAG_FROMIP;
}

inline void Name(RosenData& d, int i, const char* name) { d.ElmAt(i)->m_Name = name; }

// BP - IP1 (単曲線 R 100, IA 90°) - EP, turning right: rows 1 BP tangent, 2 arc, 3 tangent, 4 EP.
inline void SimpleCurveRoute(RosenData& d)
{
    Bp(d, 0, 0, 0);
    Row(d, 1, ROSEN_KIND_LINE, 100);
    Row(d, 2, ROSEN_KIND_ARC, 100 * kPi / 2, 100);
    Row(d, 3, ROSEN_KIND_LINE, 80);
    d.ElmAt(4);
    Name(d, 2, "BC1");
    Name(d, 3, "EC1");
    Name(d, 4, "EP");
    d.Calc();
    AddIPs(d, {{2, 3}}, {IPValues{1, 100}}, 4);
}

// Three IPs: a simple curve (R 100, IA 90°, right), a symmetric clothoid curve (A 100, L 100 on
// both sides of an arc of R 100, right) and a convex clothoid (A 80, L 60 twice, left).
inline void ThreeIPRoute(RosenData& d)
{
    Bp(d, 0, 0, 0);
    Row(d, 1, ROSEN_KIND_LINE, 100);
    Row(d, 2, ROSEN_KIND_ARC, 100 * kPi / 2, 100);
    Row(d, 3, ROSEN_KIND_LINE, 100);
    Row(d, 4, ROSEN_KIND_CLOIN, 100, 100, 100);
    Row(d, 5, ROSEN_KIND_ARC, 50, 100);
    Row(d, 6, ROSEN_KIND_CLOOUT, 100, 100, 100);
    Row(d, 7, ROSEN_KIND_LINE, 120);
    Row(d, 8, ROSEN_KIND_CLOIN, 60, 0, 80, true);
    Row(d, 9, ROSEN_KIND_CLOOUT, 60, 0, 80, true);
    Row(d, 10, ROSEN_KIND_LINE, 100);
    d.ElmAt(11);
    const char* names[] = {"", "BP", "BC1", "EC1", "KA2-1", "KE2-1", "KE2-2", "KA2-2", "KA3-1", "KE3", "KA3-2", "EP"};
    for (int i = 2; i < 12; ++i) Name(d, i, names[i]);
    d.Calc();
    AddIPs(d, {{2, 3}, {4, 7}, {8, 10}}, {IPValues{1, 100}, IPValues{3, 100, 0, 100, 100}, IPValues{4, 0, 0, 80, 80}},
           11);
}

// The texts of every page, in the order they were placed, one vector per page.
inline std::vector<std::vector<std::string>> PageTexts(const VCBuff& pages)
{
    std::vector<std::vector<std::string>> out;
    for (int p = 0; p < pages.GetNum(); ++p) {
        out.emplace_back();
        const auto* page = static_cast<const VGdbTbl*>(pages.Get(p));
        for (const VGdbRec* r = page->TopData(); r; r = page->NextData(r))
            if (const auto* s = dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape()))
                out.back().push_back(Text(s->text));
    }
    return out;
}

// Every text record of the pages.
inline std::vector<const VString*> PageStrings(const VCBuff& pages)
{
    std::vector<const VString*> out;
    for (int p = 0; p < pages.GetNum(); ++p) {
        const auto* page = static_cast<const VGdbTbl*>(pages.Get(p));
        for (const VGdbRec* r = page->TopData(); r; r = page->NextData(r))
            if (const auto* s = dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape()))
                out.push_back(s);
    }
    return out;
}

inline int PageLines(const VCBuff& pages)
{
    int n = 0;
    for (int p = 0; p < pages.GetNum(); ++p) {
        const auto* page = static_cast<const VGdbTbl*>(pages.Get(p));
        for (const VGdbRec* r = page->TopData(); r; r = page->NextData(r))
            if (!dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape())) ++n;
    }
    return n;
}

inline bool Has(const std::vector<std::string>& texts, const std::string& t)
{
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The route's report laid out on A4 landscape as the print view does it, without a scale.
inline int Layout(RosenData& d, VCBuff* pages, VCmdCalcPrintListJkn* jkn, double paperH = 210.0)
{
    d.InitListForm(nullptr);
    d.HeightToListFormColSize(jkn, jkn->rowHeight);
    return d.CreateVGdbRecPrintList(VRect(0, 0, 297.0, paperH), pages, jkn);
}

// The pages printed into a PDF kept beside the tests, read back by pdftotext -layout (UTF-8);
// empty when pdftotext is missing.
inline std::string PdfText(VDocMgr& man, const VCBuff& pages, const char* name)
{
    QDir().mkpath("screenshots");
    const QString path = QDir("screenshots").absoluteFilePath(QString(name) + ".pdf");
    if (!VSurvCompPagesToPdf(man.GetDraw(-1), pages, path, QPageSize::A4, QPageLayout::Landscape, 210.0))
        return "no pdf";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return std::string();
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished(60000);
    return p.readAllStandardOutput().toStdString();
}

inline std::string U8(const char* cp932) { return VCp932ToUtf8(cp932); }

} // namespace rosentest
