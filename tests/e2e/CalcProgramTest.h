#pragma once
// The real program with every calculation plug-in, its frame at a laptop's 1366×768 and active,
// each message box answered Yes and a window that asks before a pane opens answered No: what the
// tests that type into the calculations as a surveyor does start from.

#include "CalcCommandList.h"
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

    QTimer m_closer;
};

} // namespace vcadtest
