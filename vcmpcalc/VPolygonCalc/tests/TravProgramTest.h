#pragma once
// What the traverse plug-ins' end-to-end tests do alike in the real program: start a command from
// its menu item, find the stored calculations of a type, call the plug-in's entry by command id,
// and click the drawing at a survey position.

#include "MainFrm.h"
#include "TravCmd.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VMatrix.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompClick.h"

#include <QTest>

#include <vector>

namespace vcadtest {

class TravProgramTest : public ProgramTest {
protected:
    using ProgramTest::ProgramTest;

    VCadOpsTrav* Start(int id)
    {
        MenuAction(frame, id)->trigger();
        Flush(view);
        return dynamic_cast<VCadOpsTrav*>(Running());
    }
    VCCdb* Cdb() { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    std::vector<VGdbRec*> Stored(int type)
    {
        std::vector<VGdbRec*> out;
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == type) out.push_back(r);
        return out;
    }
    int Call(UINT id, WPARAM op, void* prm)
    {
        return VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), id, op,
                                      reinterpret_cast<LPARAM>(prm));
    }
    void ClickAt(VSurvCompElm& e, const VPt& user, Qt::KeyboardModifiers keys)
    {
        vcadtest::ClickAt(view, e, user, keys);
    }
};

} // namespace vcadtest
