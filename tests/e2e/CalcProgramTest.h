#pragma once
// The real program with every calculation plug-in, its frame at a laptop's 1366×768 and active,
// each message box answered Yes and a window that asks before a pane opens answered No: what the
// tests that type into the calculations as a surveyor does start from.

#include "CalcCommandList.h"
#include "VCadCalcGrp.h"
#include "VCadTestProgram.h"

#include <QApplication>
#include <QSize>
#include <QTest>
#include <QTimer>

namespace vcadtest {

class CalcProgramTest : public ProgramTest {
protected:
    CalcProgramTest() : ProgramTest(ListedCalcPlugIns()) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        SettleAt(frame, QSize(1366, 768));
        QApplication::setActiveWindow(frame);
        (void)QTest::qWaitForWindowActive(frame, kWindowSystemWait);
        AnswerAskingWindowsNo(m_closer);
    }
    void TearDown() override
    {
        m_closer.stop();
        ProgramTest::TearDown();
    }
    // The drawing's point table given P1 to Pn, a row of 1,000 points every 1.5 m, as a
    // surveyor has them after an import.
    void AddPoints(int n)
    {
        VCCdb* cdb = Man().GetCdb(-1);
        VCBlk* points = VCadGetZahyoBlk(VCadGetCalcGrp(cdb));
        const int mat = VCadGetCalcMatNo(cdb);
        for (int i = 1; i <= n; ++i) {
            const VPt at{-35000.0 + (i % 1000) * 1.5, 12000.0 + (i / 1000) * 1.5};
            CString name;
            name.Format("P%d", i);
            points->AddData(VCadCreateZahyo(static_cast<unsigned int>(i), name, mat, &at, nullptr, nullptr, nullptr));
        }
    }

    QTimer m_closer;
};

} // namespace vcadtest
