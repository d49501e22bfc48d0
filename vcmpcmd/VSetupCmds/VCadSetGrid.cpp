/*
 * Edits a copy of the page's grid settings and puts it back when the dialog ends with OK. Begin
 * fills m_block from the page and runs id 90 to open the dialog. If the dialog asks for a pick,
 * m_pick becomes 1 for the origin or 2 for origin and tilt, and the clicks write into m_block.grid
 * before id 91 reopens the dialog. In mode 2 the number of stored points tells the first click
 * from the second, and OnRubber draws a line between them.
 */
#include "VCadSetGrid.h"

#include "VCadDoc.h"
#include "VCadOpsPtCmd.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VLine.h"

VCadSetGrid::VCadSetGrid(VDocMgr* manager)
    : VSetupCmd(manager, "グリッド設定",
                {{4, VSETUP_ID_BACK, "戻る"}, {5, VSETUP_ID_QUIT, "終了"}, {6, 0, "Edit点入力"}})
{
    m_block.manager = manager;
    m_block.grid.flag2 = 0;
}

// The id of item 6 follows the pick: mode 1 gives 201, mode 2 gives 202 before the first point and
// 201 after it (202 - 1), and without a pick it is 0.
UINT VCadSetGrid::GetRButtonMouseMoveCmdID(int item)
{
    if (item != 6) return VSetupCmd::GetRButtonMouseMoveCmdID(item);
    if (m_pick == 1) return 201;
    if (m_pick == 2) return static_cast<UINT>(202 - GetPtNum());
    return 0;
}

void VCadSetGrid::Begin()
{
    VSetupCmd::Begin();
    VCadPage* page = GetCmdMan()->GetCadPage(-1);
    if (!page) {
        Quit();
        return;
    }
    // The dialog and the clicks work on these copies, so leaving without OK does not change the
    // page.
    m_block.grid = page->gridPrm;
    m_block.look = page->gridColPrm;
    ModePrompt();
    ButtonMouseMoveRun(90);
}

void VCadSetGrid::ModePrompt()
{
    if (m_pick == 0)
        Prompt("[グリッド設定] 原点位置を入力してください。");
    else if (m_pick == 2 && GetPtNum() > 0)
        Prompt("[グリッド設定] 方向を入力してください。");
    else
        Prompt("[グリッド設定] 基準点を入力してください。");
}

void VCadSetGrid::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT:
    case VSETUP_ID_BACK: Quit(); return;
    case 90:
    case 91: {
        m_pick = 0;
        const int result = RunSetGridDlg(&m_block, id == 91 ? 1 : 0, GetView());
        if (result == SETGRID_OK) {
            VDocMgr* man = GetCmdMan();
            if (VCadPage* page = man->GetCadPage(-1)) {
                page->gridPrm = m_block.grid;
                page->gridColPrm = m_block.look;
                if (VCanvas* view = GetView()) {
                    view->UpdataDrawDataBmp(1);
                    view->Invalidate();
                }
                // Stored under the name a new page's grid is read from, so the look carries over.
                VCadGridWrite(CString("CADGRID"), &m_block.look);
                if (VCadDoc* doc = man->GetCadData()) doc->modified = 1;
            }
            Quit();
        } else if (result == SETGRID_PICK1 || result == SETGRID_PICK2) {
            m_pick = result == SETGRID_PICK1 ? 1 : 2;
            ModePrompt();
        } else {
            Quit();
        }
        return;
    }
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadSetGrid::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (IsLClick(msg)) {
        if (m_pick == 1) {
            m_block.grid.orgX = user.x;
            m_block.grid.orgY = user.y;
            DelPt(-1);
            ButtonMouseMoveRun(91);
        } else if (m_pick == 2 && GetPtNum() == 0) {
            AddPt(&paper, &user);
            m_last = paper;
            ModePrompt();
        } else if (m_pick == 2) {
            // Copied by value because DelPt below removes points while the origin and angle still
            // depend on this one.
            const VPt first = *GetUPt(0);
            m_block.grid.orgX = first.x;
            m_block.grid.orgY = first.y;
            // The tilt is the direction from the first point to the second: (0, 0) and then (10,
            // 10) tilts the grid by an eighth of a turn.
            m_block.grid.angle = VGGetAngle(first, user);
            MonitorOff();
            DelPt(-1);
            MonitorOn();
            ButtonMouseMoveRun(91);
        }
    } else if (IsRClick(msg)) {
        if (m_pick == 1) {
            DelPt(-1);
            ButtonMouseMoveRun(91);
        } else if (m_pick == 2 && GetPtNum() > 0) {
            // OnRubber draws only while exactly one point is stored, so the rubber band is
            // switched off before that point goes.
            MonitorOff();
            DelPt(GetPtNum() - 1);
            MonitorOn();
            ModePrompt();
        } else if (m_pick == 2) {
            DelPt(-1);
            ButtonMouseMoveRun(91);
            m_last = paper;
        }
    }
}

void VCadSetGrid::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (m_pick != 2 || GetPtNum() != 1) return;
    // m_last stays as it is on an erase call, so the line erased is the line drawn before.
    if (!erase) m_last = paper;
    if (VCanvas* view = GetView()) {
        VCadOpsRubberPen pen(dc);
        const VLine l(*GetPPt(0), m_last);
        VCadOpsPtCmd::DrawShape(&l, dc, view->PCMat());
    }
}
