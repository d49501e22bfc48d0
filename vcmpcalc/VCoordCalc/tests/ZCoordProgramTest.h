#pragma once
// The real program started headless with the coordinate plug-in: every message box answered
// Yes, commands started from their menu items.

#include "VCadTestProgram.h"

#include <QAction>

class ZCoordProgramTest : public vcadtest::ProgramTest {
protected:
    ZCoordProgramTest() : ProgramTest(QStringLiteral(VCOORDCALC_PLUGIN), QStringLiteral("VCoordCalc.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        answer = IDYES;
    }
    VCCdb* Cdb() { return Man().GetCdb(-1); }
    // The command that the menu item of id started, null when there is none of that class.
    template <class Cmd> Cmd* Start(int id)
    {
        QAction* item = vcadtest::MenuAction(frame, id);
        if (!item) return nullptr;
        item->trigger();
        vcadtest::Flush(view);
        return dynamic_cast<Cmd*>(Running());
    }
};
