// The records of the batter-board figures against the kept fixture: the plan figure on the
// drawing and in print, the correction figure in print, and the profile and correction monitors,
// so that a change in how the figures are built shows in what they make.

#include "ChoData.h"

#include "VCalcFigRecords.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<ChoData> Make(int calc)
{
    if (calc == 1) return std::make_unique<Cho1Data>();
    if (calc == 2) return std::make_unique<Cho2Data>();
    return std::make_unique<Cho3Data>();
}

// Every point given and computed, the instrument found, the correction pointing south-west; or,
// with partial, plan point 1 and B missing and the instrument typed but not yet computed.
void Fill(ChoData& e, bool partial)
{
    double v = 10.0;
    int k = 0;
    for (ChoPt& p : e.m_Pt) {
        p.Name.Format("P%d", k++);
        p.X = v += 3.25;
        p.Y = v += 1.5;
        p.H = 20.0 + k * 0.75;
        p.W = k * 1.5;
        p.Flag = CHO_DATA | CHO_CALC;
    }
    e.m_SlopePt[0] = 31.0;
    e.m_SlopePt[1] = 29.5;
    e.m_SlopePt[2] = 21.1;
    k = 0;
    for (ChoRefPt& p : e.m_RefPt) {
        p.Name.Format("R%d", k++);
        p.X = v -= 7.5;
        p.Y = v += 11.0;
        p.Dist = 12.5;
        p.Flag = CHO_DATA | CHO_CALC;
    }
    e.m_HoseiAng = 3.9;
    e.m_HoseiDist = 0.85;
    e.m_HoseiH = -0.125;
    if (!partial) return;
    e.m_Pt[static_cast<size_t>(e.Plan1Idx())].Flag = 0;
    e.m_RefPt[CHO_REF_B].Flag = 0;
    e.m_RefPt[CHO_REF_I].Flag = CHO_DATA;
}

std::string Monitors(ChoData& e)
{
    std::ostringstream out;
    for (int which = 0; which < 2; ++which) {
        std::unique_ptr<VCParts> work(VCadCreateCalcWork(e.GetID()));
        out << (which ? "correction monitor " : "profile monitor ")
            << (which ? e.SetVGdbRecCalcHosei(work.get()) : e.SetVGdbRecCalcJudan(work.get())) << "\n";
        vcalcfigtest::DumpRecords(work.get(), out);
    }
    return out.str();
}

} // namespace

TEST(ChoFigureRecords, EveryCalculationMakesTheKeptRecords)
{
    std::string all;
    for (int calc = 1; calc <= 3; ++calc)
        for (bool partial : {false, true}) {
            VSurvCompDoc d;
            std::unique_ptr<ChoData> e = Make(calc);
            ASSERT_EQ(e->Init(&d.man, nullptr), 1);
            Fill(*e, partial);
            const std::string title = "calc " + std::to_string(calc) + (partial ? " partial" : " whole");
            // The printed correction figure (mode 0, 1) and the plan figure (0x80, 0x81).
            all += vcalcfigtest::Figures(*e, title.c_str());
            for (int mode : {0x80, 0x81}) {
                std::unique_ptr<VGdbRec> fig(e->CreateVGdbRecPrintElm(nullptr, static_cast<BYTE>(mode)));
                std::ostringstream out;
                out << "print mode " << mode << "\n";
                vcalcfigtest::DumpRecords(fig.get(), out);
                all += out.str();
            }
            all += Monitors(*e);
        }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "cho_figures", all);
}
