// The records of the route calculations: the route by elements laid out with its points, with its
// direction point (also one of an end kind), in each older stored form and taken over from the
// route by IP points (every IP type, a curve without its middle point, a long name, a straight),
// the offsets from a straight and an arc base line, with a point typed after the calculation and
// in the first stored form, the vertical curve with and without a cant, the circle and clothoid
// elements computed and stale, and the route by IP points of every IP type, ending at EP and
// closed by a stored end row.

#include "CMemFile.h"
#include "CorpusRecords.h"
#include "RosenData.h"
#include "RouteSamples.h"
#include "VFileFields.h"

#include <functional>
#include <memory>

namespace corpus {

namespace {

RosenElmRec* Elm(RosenData& d, int i, BYTE kind, double len, double R, double A, bool left)
{
    RosenElmRec* r = d.ElmAt(i);
    r->m_Kind = kind;
    r->m_Len = len;
    r->m_R = R;
    r->m_A = A;
    r->m_InMode = ROSEN_INMODE_LA;
    r->m_Flag = static_cast<BYTE>(ROSENELM_GIVEN | (left ? ROSENELM_LEFT : 0));
    return r;
}

// BP, a straight, a clothoid into a left circle and out again, the end row; stakes both sides.
void Route(RosenData& d, bool points)
{
    d.title = "本線";
    d.m_RightWidth = 7.5;
    d.m_LeftWidth = 10;
    d.m_CalcPitch = 10;
    RosenElmRec* bp = d.ElmAt(1);
    bp->m_Name = "BP";
    bp->m_X = 1000;
    bp->m_Y = 2000;
    bp->m_Dir = 0.3;
    bp->m_Flag |= ROSENELM_GIVEN;
    Elm(d, 1, ROSEN_KIND_LINE, 30, 0, 0, false)->m_Name = "BP";
    Elm(d, 2, ROSEN_KIND_CLOIN, 40, 150, 77.46, true);
    Elm(d, 3, ROSEN_KIND_ARC, 55.5, 150, 0, true);
    Elm(d, 4, ROSEN_KIND_CLOOUT, 40, 150, 77.46, true);
    d.ElmAt(5)->m_Name = "EP";
    if (d.Calc() == ROSEN_OK && points) d.MakePoints(-1);
}

// The route's older forms: no selected element or stations before version 2, no input modes
// before 3, no station texts on the stations before 4, no IP rows before 5.
void RouteAs(std::vector<BYTE>& b, RosenData& d, std::int32_t v)
{
    CMemFile f;
    VFileFieldWriter w{&f};
    w.Int(v);
    const RosenStored& s = d;
    w.Byte(s.m_Flag);
    if (v >= 2) w.Int(s.m_SelElm);
    RosenPrmWalk(s, w);
    w.Byte(s.m_OutFlag);
    RosenRows(s.m_ElmList, w, RosenElmFields(v >= 3));
    RosenRows(s.m_PtList, w, RosenPtFields());
    if (v >= 2) RosenRows(s.m_StaPtList, w, RosenStaFields(v >= 4));
    if (v >= 5) RosenRows(s.m_IPList, w, RosenIPFields());
    b = f.Bytes();
}

// A route as the route by IP points hands it over (its rows, settings and IP rows), with its
// points laid out at a wide interval: ips types the IP rows, out sets the route's options.
void FromIP(RosenData& d, const std::function<void(RosenIPData&)>& ips, BYTE out = 0)
{
    RosenIPData ip;
    ip.Init(d.GetDocMgr(), nullptr);
    ips(ip);
    ip.m_StaPitch = 100;
    ip.m_CalcPitch = 200;
    ip.m_OutFlag = out;
    ip.Calc();
    d.TakeHandOver(ip.CreateHandOver());
    d.title = "本線";
    d.MakePoints(-1);
}

void Offsets(OffsetData& d, double r, BYTE opt = 0)
{
    d.title = "基線";
    d.m_Org.m_Name = "BP";
    rosentest::SampleOffsets(d, r);
    d.m_Opt |= opt;
    d.PtAt(static_cast<int>(d.m_PtList.size()));
    d.Calc();
}

void OffsetV1(std::vector<BYTE>& b, OffsetData& d)
{
    CMemFile f;
    VFileFieldWriter w{&f};
    std::int32_t v = 1;
    w.Int(v);
    OffsetStored::Fields(static_cast<const OffsetStored&>(d), w, 1);
    b = f.Bytes();
}

} // namespace

Family RouteFamily()
{
    Family f;
    f.push_back(Make<RosenData>("empty"));
    f.push_back(Make<RosenData>("elements", [](RosenData& d) { Route(d, false); }));
    f.push_back(Make<RosenData>("points", [](RosenData& d) { Route(d, true); }));
    // The direction point in use; with an end kind on it, the element rows end there.
    for (BYTE kind : {ROSEN_KIND_LINE, ROSEN_KIND_END})
        f.push_back(Make<RosenData>(kind == ROSEN_KIND_END ? "direction-point-end-kind" : "direction-point",
                                    [kind](RosenData& d) {
                                        RosenElmRec* ip = d.ElmAt(0);
                                        ip->m_Name = "IP0";
                                        ip->m_X = 1100;
                                        ip->m_Y = 2030;
                                        ip->m_Kind = kind;
                                        ip->m_Flag |= ROSENELM_GIVEN;
                                        Route(d, false);
                                    }));
    f.push_back(Make<RosenData>("not-computed", [](RosenData& d) {
        Route(d, false);
        d.Invalidate();
    }));
    for (std::int32_t v = 1; v < ROSEN_VERSION; ++v) {
        const std::string name = "version" + std::to_string(v);
        f.push_back(Older<RosenData>(
            name.c_str(), [](RosenData& d) { Route(d, true); },
            [v](std::vector<BYTE>& b, RosenData& d) { RouteAs(b, d, v); }));
    }
    // Taken over from the route by IP points, so that all five sheets print: every IP type, with
    // stakes on both sides; a simple curve without its middle point, and one whose IP's long name
    // widens the columns; a straight from BP to EP.
    f.push_back(Make<RosenData>("from-ip", [](RosenData& d) {
        FromIP(d, [](RosenIPData& ip) {
            rosentest::EveryIPType(ip);
            ip.m_LeftWidth = 5;
            ip.m_RightWidth = 7.5;
        });
    }));
    f.push_back(Make<RosenData>("from-ip-no-middle", [](RosenData& d) {
        FromIP(
            d, [](RosenIPData& ip) { rosentest::SimpleRoute(ip); }, ROSEN_OUT_NOSPPT);
    }));
    f.push_back(Make<RosenData>("from-ip-long-name", [](RosenData& d) {
        FromIP(d, [](RosenIPData& ip) {
            rosentest::SimpleRoute(ip);
            ip.m_IPList[1]->m_Name = "IP1-ｸﾛｽﾎﾟｲﾝﾄ北側交差点ABC";
        });
    }));
    f.push_back(Make<RosenData>("from-ip-straight", [](RosenData& d) {
        FromIP(d, [](RosenIPData& ip) {
            rosentest::Ip(ip, "BP", 0, 0);
            rosentest::Ip(ip, "EP", 120, 50);
        });
    }));

    f.push_back(Make<OffsetData>("empty"));
    f.push_back(Make<OffsetData>("straight", [](OffsetData& d) { Offsets(d, 0); }));
    f.push_back(Make<OffsetData>("arc", [](OffsetData& d) { Offsets(d, -120); }));
    f.push_back(Make<OffsetData>("unsigned", [](OffsetData& d) { Offsets(d, 0, OFFSET_UNSIGNED); }));
    // The baseline by its origin's direction: no IP to report, the IP's label alone on the sheet.
    f.push_back(Make<OffsetData>("direction-angle", [](OffsetData& d) {
        d.m_Org.m_Flag |= OFFSETPT_DIRFORM;
        d.m_Org.m_A = 0.5;
        Offsets(d, 0);
    }));
    f.push_back(Make<OffsetData>("new-point", [](OffsetData& d) {
        Offsets(d, 0);
        OffsetPtRec* p = d.PtAt(static_cast<int>(d.m_PtList.size()) - 1);
        p->m_Name = "P9";
        p->m_X = 20;
        p->m_Y = 1;
        p->m_Flag = OFFSETPT_HASXY;
    }));
    f.push_back(Older<OffsetData>(
        "version1", [](OffsetData& d) { Offsets(d, 0); }, OffsetV1));

    f.push_back(Make<JDanData>("empty"));
    for (double cant : {0.0, 2.0})
        f.push_back(Make<JDanData>(cant ? "cant" : "no-cant", [cant](JDanData& d) {
            d.title = "縦断";
            rosentest::SampleVerticalCurve(d, cant);
            d.Calc();
        }));

    f.push_back(Make<YousoAData>("empty"));
    f.push_back(Make<YousoAData>("radius", [](YousoAData& a) {
        a.title = "BC1";
        rosentest::SampleCircle(a);
        a.Calc();
    }));
    f.push_back(Make<YousoAData>("secant", [](YousoAData& a) {
        a.title = "BC2";
        a.m_IA = 1.0;
        a.m_SL = 10;
        a.Calc();
    }));
    f.push_back(Make<YousoAData>("stale", [](YousoAData& a) {
        rosentest::SampleCircle(a);
        a.Calc();
        a.Stale();
    }));
    f.push_back(Make<YousoCData>("empty"));
    f.push_back(Make<YousoCData>("computed", [](YousoCData& c) {
        c.title = "KA1";
        rosentest::SampleClothoid(c);
        c.Calc();
        c.m_Given = YOUSOC_GIVEN_S;
    }));
    f.push_back(Make<YousoCData>("stale", [](YousoCData& c) {
        rosentest::SampleClothoid(c);
        c.Calc();
        c.Stale();
    }));

    f.push_back(Make<RosenIPData>("empty"));
    f.push_back(Make<RosenIPData>("every-type", [](RosenIPData& e) {
        rosentest::EveryIPType(e);
        e.Calc();
    }));
    f.push_back(Make<RosenIPData>("ends-at-EP", [](RosenIPData& e) {
        rosentest::EveryIPType(e);
        e.m_IPList.back()->m_Type = ROSENIP_EP;
        e.Calc();
    }));
    // A stored route may close its element rows with an end row (kind 4): its point and
    // direction.
    f.push_back(Make<RosenIPData>("end-row", [](RosenIPData& e) {
        rosentest::SampleIPRoute(e);
        e.Calc();
        const RosenIPRec& ep = *e.m_IPList.back();
        auto end = std::make_unique<RosenIPElmRec>(*e.m_ElmList.back());
        end->m_Name = ep.m_Name;
        end->m_Kind = ROSEN_KIND_END;
        end->m_Len = 0.0;
        end->m_Sta.Empty();
        end->m_X = ep.m_X;
        end->m_Y = ep.m_Y;
        e.m_ElmList.push_back(std::move(end));
    }));
    f.push_back(Make<RosenIPData>("sample", [](RosenIPData& e) {
        rosentest::SampleIPRoute(e);
        e.Calc();
    }));
    return f;
}

} // namespace corpus
