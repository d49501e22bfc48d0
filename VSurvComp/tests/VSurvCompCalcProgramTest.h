#pragma once
// The real program with a calculation plug-in in its folder, as the calculation plug-ins'
// end-to-end tests drive it: every question answered Yes, the command started from its menu item
// or reopened on a stored record as the calc-work list reopens it, clicks in the view at survey
// positions with CTRL or SHIFT held, the panel's buttons, and the stored records read back.

#include "MainFrm.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdCalcCmd.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VSurvCompCalcEntry.h"
#include "VWinMsg.h"

#include <QAbstractButton>

class VSurvCompCalcProgramTest : public vcadtest::ProgramTest {
protected:
    using vcadtest::ProgramTest::ProgramTest;
    void SetUp() override
    {
        answer = IDYES;
        vcadtest::ProgramTest::SetUp();
    }

    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    // The command started from its menu item (rec null) or reopened on rec; null when none runs.
    VCmdCalcCmd* OpenCalc(UINT id, VGdbRec* rec)
    {
        if (rec) {
            view->CmdRun(id, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            vcadtest::Flush(view);
        } else {
            StartFromMenu(static_cast<int>(id));
        }
        return dynamic_cast<VCmdCalcCmd*>(Running());
    }
    // A click in the view at a survey position: CTRL or SHIFT held as the key lock holds them.
    void Pick(VCmdCalcCmd* cmd, const VPt& user, int key = 0)
    {
        VPt paper = user;
        if (VCMat* mat = VCadGetCalcMat(Cdb())) VMatrixUP(paper, mat->GetVGMat());
        if (key) view->SetLockKey(key);
        cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paper, user);
        if (key) view->UnLockKey(key);
    }
    void Button(VCmdCalcPanelDlg& dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
        vcadtest::Flush(view);
    }
    // The first stored calculation of a type.
    VGdbRec* Stored(unsigned int type) const
    {
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == static_cast<int>(type)) return r;
        return nullptr;
    }
};
