// The stored forms of the curve elements, the longitudinal section and the offsets kept byte for
// byte: an element with every stored field set writes the bytes of the fixture, and reading them
// back writes them again.

#include "JDanData.h"
#include "OffsetData.h"
#include "RosenData.h"
#include "RosenIPData.h"
#include "RosenRecIO.h"
#include "VSurvCompBlockFixture.h"
#include "YousoAData.h"
#include "YousoCData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
struct Filler {
    // Last double handed out. Steps of 1.25 have an exact binary form, so the values carry no
    // rounding into the compared bytes.
    double v = 0.0;
    // Counts the bytes handed out. Only B() advances it, while the Pt overloads and some callers
    // also read it to number names and points.
    int k = 0;
    double D() { return v += 1.25; }
    // Gives 0x11, 0x12 and so on. The cast would wrap to 0 at the 240th call, so values stay
    // distinct and nonzero only below that.
    BYTE B() { return static_cast<BYTE>(0x11 + k++); }
    void Pt(OffsetPtRec& p)
    {
        // Every use of k here comes before the B() at the end, so one record shares a single
        // number: with k at 2 it gets point number 12, the name 点2 and the flag 0x13. The next
        // record then starts from 3.
        p.m_PtNo = 10 + k;
        p.m_Name.Format("点%d", k);
        p.m_X = D();
        p.m_Y = D();
        p.m_A = D();
        p.m_B = D();
        p.m_Flag = B();
    }
    // Same scheme for a profile point. The station text takes its number from k too, so a record
    // filled at k = 2 gets "2+5", and the following one "3+5".
    void Pt(JDanPtRec& p)
    {
        p.m_Name.Format("点%d", k);
        p.m_Sta.Format("%d+5", k);
        p.m_H = D();
        p.m_Grade = D();
        p.m_Flag = B();
    }
};

// Fills a new element through the callback and returns the block its round trip yields. E must be
// named by the caller, since only F can be deduced from the argument.
template <class E, class F> vblockfixture::Block Check(F fill)
{
    E e;
    // A new Filler for each element restarts the values at 1.25 and 0x11, so changing one form's
    // callback leaves the values of the other forms alone.
    Filler f;
    e.title = "線形一";
    fill(e, f);
    return vblockfixture::RoundTrip(e);
}

} // namespace

// Each callback draws its values in a fixed order, and that order is part of the fixture: an
// added, dropped or swapped f.D() or f.B() shifts the values drawn after it, even when the stored
// layout is unchanged.
TEST(RouteStoredForms, EveryRouteFormKeepsItsBytesAndReadsThemBack)
{
    std::vector<std::pair<std::string, vblockfixture::Block>> blocks;
    blocks.emplace_back("yousoa", Check<YousoAData>([](YousoAData& e, Filler& f) {
                            // The list order decides who gets what: m_IA 1.25, m_SL 2.5, m_R 3.75,
                            // m_TL 5 and m_CL 6.25.
                            for (double* d : {&e.m_IA, &e.m_SL, &e.m_R, &e.m_TL, &e.m_CL}) *d = f.D();
                            e.m_Flag0 = f.B();
                            e.m_Flag1 = f.B();
                            e.m_CalcFlag = 0x01;
                        }));
    blocks.emplace_back("yousoc", Check<YousoCData>([](YousoCData& e, Filler& f) {
                            // Eighteen doubles, so m_N, the last, gets 22.5.
                            for (double* d :
                                 {&e.m_A, &e.m_Tau, &e.m_L, &e.m_R, &e.m_X, &e.m_Y, &e.m_S, &e.m_C, &e.m_LR, &e.m_LxR,
                                  &e.m_XM, &e.m_YM, &e.m_DR, &e.m_DRR, &e.m_TK, &e.m_TL, &e.m_T0, &e.m_N})
                                *d = f.D();
                            for (BYTE* b : {&e.m_Flag0, &e.m_Flag1, &e.m_Flag2, &e.m_Flag3}) *b = f.B();
                            // Set to a named kind instead of a counted byte, so the field holds
                            // one of the given-value constants.
                            e.m_Given = YOUSOC_GIVEN_S;
                            e.m_CalcFlag = 0x01;
                        }));
    blocks.emplace_back(
        "jdan", Check<JDanData>([](JDanData& e, Filler& f) {
            e.m_Flag = f.B();
            for (double* d : {&e.m_StaPitch, &e.m_CalcPitch, &e.m_LeftWidth, &e.m_RightWidth, &e.m_Cant}) *d = f.D();
            e.m_Rsv = f.B();
            // Two bytes are already drawn here, so the start point is numbered 2 and the end point
            // 3.
            f.Pt(e.m_Start);
            f.Pt(e.m_End);
            for (int i = 0; i < 2; ++i) {
                auto r = std::make_unique<JDanStakeRec>();
                r->m_Kind = static_cast<BYTE>(i + 1);
                r->m_Name.Format("杭%d", i);
                r->m_Sta.Format("%d", i);
                r->m_Width = f.D();
                r->m_Dist = f.D();
                r->m_H = f.D();
                r->m_Flag = f.B();
                // The row's ownership passes to the list and r is empty afterwards, so all fields
                // have to be set before this line.
                e.m_Rows.push_back(std::move(r));
            }
        }));
    blocks.emplace_back("offset", Check<OffsetData>([](OffsetData& e, Filler& f) {
                            e.m_Opt = 0x81;
                            // m_IP is filled before m_Org and so takes number 10 and the first
                            // five doubles, 1.25 to 6.25; m_Org gets 11.
                            f.Pt(e.m_IP);
                            f.Pt(e.m_Org);
                            for (int i = 0; i < 2; ++i) {
                                e.m_PtList.push_back(std::make_unique<OffsetPtRec>());
                                // The record already belongs to the list and is filled in place
                                // through back().
                                f.Pt(*e.m_PtList.back());
                            }
                        }));
    blocks.emplace_back("rosenip", Check<RosenIPData>([](RosenIPData& e, Filler& f) {
                            e.m_Flag = f.B();
                            for (double* d : {&e.m_StaPitch, &e.m_CalcPitch, &e.m_LeftWidth, &e.m_RightWidth})
                                *d = f.D();
                            e.m_StartSta = "1+5";
                            e.m_OutFlag = f.B();
                            for (int i = 0; i < 2; ++i) {
                                auto r = std::make_unique<RosenIPRec>();
                                r->m_PtNo = 20 + i;
                                r->m_Name.Format("IP%d", i);
                                for (double* d : {&r->m_X, &r->m_Y, &r->m_R1, &r->m_R2, &r->m_A1, &r->m_A2, &r->m_TL})
                                    *d = f.D();
                                // Types 2 and 3, so the two records differ in this byte as well.
                                r->m_Type = static_cast<BYTE>(i + 2);
                                r->m_Flag = f.B();
                                e.m_IPList.push_back(std::move(r));
                            }
                            for (int i = 0; i < 2; ++i) {
                                auto r = std::make_unique<RosenIPElmRec>();
                                r->m_PtNo = 30 + i;
                                r->m_Name.Format("要素%d", i);
                                r->m_Rsv = 40 + i;
                                r->m_Sta.Format("%d+2", i);
                                r->m_Kind = static_cast<BYTE>(i + 1);
                                for (double* d : {&r->m_Len, &r->m_X, &r->m_Y, &r->m_Dir, &r->m_R, &r->m_A}) *d = f.D();
                                r->m_Flag = f.B();
                                e.m_ElmList.push_back(std::move(r));
                            }
                        }));
    blocks.emplace_back(
        "rosen", Check<RosenData>([](RosenData& e, Filler& f) {
            e.m_Flag = f.B();
            e.m_SelElm = 1;
            for (double* d : {&e.m_StaPitch, &e.m_CalcPitch, &e.m_LeftWidth, &e.m_RightWidth}) *d = f.D();
            e.m_OutFlag = f.B();
            // Fills the element records a default-built RosenData already holds and adds none. Two
            // bytes are drawn before the loop, so the first record gets point number 52, the name
            // 要素2 and the station "2+3".
            for (auto& r : e.m_ElmList) {
                r->m_PtNo = 50 + f.k;
                r->m_Name.Format("要素%d", f.k);
                r->m_Rsv = 60 + f.k;
                r->m_Sta.Format("%d+3", f.k);
                r->m_Kind = 1;
                r->m_InMode = 1;
                for (double* d : {&r->m_Len, &r->m_X, &r->m_Y, &r->m_Dir, &r->m_R, &r->m_A}) *d = f.D();
                // Drawing the flag last moves k on, which gives the next record its own numbers.
                r->m_Flag = f.B();
            }
            // One pass adds a record to each of three lists and draws 13 doubles and 3 bytes
            // across them. Splitting it into a loop per list would give the records other values.
            for (int i = 0; i < 2; ++i) {
                auto p = std::make_unique<RosenPtRec>();
                p->m_Kind = static_cast<BYTE>(i + 1);
                p->m_PtNo = 70 + i;
                p->m_Name.Format("杭%d", i);
                p->m_Rsv2 = 80 + i;
                p->m_Sta.Format("%d+4", i);
                for (double* d : {&p->m_Width, &p->m_Dist, &p->m_X, &p->m_Y, &p->m_Dir}) *d = f.D();
                p->m_Flag = f.B();
                e.m_PtList.push_back(std::move(p));
                auto s = std::make_unique<RosenStaRec>();
                s->m_Name.Format("追加%d", i);
                s->m_Sta.Format("%d+6", i);
                s->m_Dist = f.D();
                s->m_Flag = f.B();
                e.m_StaPtList.push_back(std::move(s));
                auto ip = std::make_unique<RosenIPRec>();
                ip->m_PtNo = 90 + i;
                ip->m_Name.Format("IP%d", i);
                for (double* d : {&ip->m_X, &ip->m_Y, &ip->m_R1, &ip->m_R2, &ip->m_A1, &ip->m_A2, &ip->m_TL})
                    *d = f.D();
                ip->m_Type = 3;
                ip->m_Flag = f.B();
                e.m_IPList.push_back(std::move(ip));
            }
        }));
    // All six blocks are compared in one call, after every form has been written. The path is
    // joined by literal concatenation, so ALVANE_TEST_DATA has to expand to a string literal.
    vblockfixture::Check(ALVANE_TEST_DATA "/route_blocks.txt", blocks);
}

// Asks the field tables themselves, without building an element. The checks are EXPECTs, so one
// incomplete table does not hide another.
TEST(RouteStoredForms, EveryTableStatesEachStoredPositionOnce)
{
    EXPECT_TRUE(YousoAInFields().Complete());
    EXPECT_TRUE(YousoAOutFields().Complete());
    // The group number is streamed so that a failure tells which of the tables is incomplete.
    for (int g = 0; g < YOUSOC_GROUPS; ++g) EXPECT_TRUE(YousoCFields(g).Complete()) << g;
    EXPECT_TRUE(JDanPtFields().Complete());
    EXPECT_TRUE(JDanRowFields().Complete());
    EXPECT_TRUE(OffsetPtFields().Complete());
    // The offset base has a table for each version, and both are asked here.
    for (std::int32_t version : {1, 2}) EXPECT_TRUE(OffsetBaseFields(version).Complete()) << version;
    EXPECT_TRUE(JDanPrmFields().Complete());
    EXPECT_TRUE(RosenPrmFields().Complete());
    EXPECT_TRUE(RosenIPFields().Complete());
    EXPECT_TRUE(RosenPtFields().Complete());
    // These two tables depend on a flag, so both of its settings are checked.
    for (bool with : {false, true}) {
        EXPECT_TRUE(RosenElmFields(with).Complete()) << with;
        EXPECT_TRUE(RosenStaFields(with).Complete()) << with;
    }
}
