// The stored forms of the three batter-board calculations kept byte for byte: an element with
// every stored field set writes the bytes of the fixture, and reading them back writes them again.

#include "ChoData.h"
#include "VSurvCompBlockFixture.h"

#include <gtest/gtest.h>

namespace {

// Distinct exact values in every field, so that a field moved or left out changes the bytes.
template <class E> vblockfixture::Block Check()
{
    E e;
    double v = 0.0;
    auto next = [&v] { return v += 1.25; };
    int k = 0;
    e.m_Name = "丁張一";
    e.m_Reserved = 0x07;
    for (ChoPt& p : e.m_Pt) {
        p.PtNo = 10 + k;
        p.Name.Format("計画%d", k);
        p.X = next();
        p.Y = next();
        p.H = next();
        p.W = next();
        p.Flag = static_cast<BYTE>(0x11 + k++);
    }
    e.m_DirAng = next();
    e.m_SlopeX = next();
    for (double& s : e.m_SlopePt) s = next();
    e.m_GroundHA = next();
    e.m_PrismH = next();
    e.m_VAngA = next();
    e.m_SightFlag = 0x21;
    for (ChoRefPt& p : e.m_RefPt) {
        p.PtNo = 20 + k;
        p.Name.Format("基準%d", k);
        p.X = next();
        p.Y = next();
        p.Dist = next();
        p.Flag = static_cast<BYTE>(0x11 + k++);
    }
    for (double* d : {&e.m_InAng, &e.m_InDist, &e.m_InDir, &e.m_ExtHAng, &e.m_ExtVAng, &e.m_ExtHDist, &e.m_TgtPrismH,
                      &e.m_TgtHAng, &e.m_TgtVAng, &e.m_TgtSDist, &e.m_HoseiAng, &e.m_HoseiDist, &e.m_HoseiH})
        *d = next();
    e.m_InFlag = 0x13;
    e.m_ExtFlag = 0x31;
    e.m_TgtFlag = 0x41;
    e.m_HoseiFlag = 0x51;
    return vblockfixture::RoundTrip(e);
}

} // namespace

TEST(ChoStoredForms, EveryBatterBoardFormKeepsItsBytesAndReadsThemBack)
{
    vblockfixture::Check(ALVANE_TEST_DATA "/cho_blocks.txt",
                         {{"cho1", Check<Cho1Data>()}, {"cho2", Check<Cho2Data>()}, {"cho3", Check<Cho3Data>()}});
}

TEST(ChoStoredForms, EveryTableStatesEachStoredPositionOnce)
{
    EXPECT_TRUE(VChoLineFields(false).Complete());
    EXPECT_TRUE(VChoLineFields(true).Complete());
    EXPECT_TRUE(VChoRefFields().Complete());
    Cho3Data e;
    for (int group : {CHO_VALUES_DIR, CHO_VALUES_LEVEL, CHO_VALUES_SIGHT, CHO_VALUES_TARGET, CHO_VALUES_HOSEI})
        EXPECT_TRUE(e.Values(group).Complete()) << group;
}
