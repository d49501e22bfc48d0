/*
 * Lines up the texts selected beforehand on the first of them, in one undo job, and ends. Begin
 * collects the texts into m_list and, when there are at least two, reaches Align through
 * ButtonMouseMoveRun. Align builds a frame from the first text's base line, measures each text's
 * box in it, and asks MoveFor for the shift that m_mode calls for. The order of m_list matters,
 * because entry 0 is the reference and is not moved.
 */
#include "VCadOpsStLineStr.h"

#include "VCEx.h"
#include "VCadDoc.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VTextOutline.h"
#include "VTextPick.h"
#include "VUndoJob.h"

#include <algorithm>

namespace {

constexpr UINT kIdAlign = 4;

struct Box {
    double x1, y1, x2, y2;
};

// The extent of the four corners in the axes of f. A text turned against those axes is measured by
// its outermost corners. The reversed start values let the first corner set all four sides.
Box BoxIn(const VTextCorners& c, const VMatrix& f)
{
    Box b{1e300, 1e300, -1e300, -1e300};
    for (VPt p : c) {
        p = p * f;
        b.x1 = std::min(b.x1, p.x);
        b.y1 = std::min(b.y1, p.y);
        b.x2 = std::max(b.x2, p.x);
        b.y2 = std::max(b.y2, p.y);
    }
    return b;
}

// The shift in frame axes that brings b onto ref; one component is always zero, so a text moves
// only along or only across the base line. With ref x from 0 to 10 and b from 4 to 8, front gives
// -4, back 2 and centre -1. Other modes, VSTLINESTR_NONE included, give no shift.
VPt MoveFor(int mode, const Box& ref, const Box& b)
{
    switch (mode) {
    case VSTLINESTR_FRONT: return VPt{ref.x1 - b.x1, 0.0};
    case VSTLINESTR_BACK: return VPt{ref.x2 - b.x2, 0.0};
    case VSTLINESTR_TOP: return VPt{0.0, ref.y2 - b.y2};
    case VSTLINESTR_BOTTOM: return VPt{0.0, ref.y1 - b.y1};
    case VSTLINESTR_CENTER: return VPt{(ref.x1 + ref.x2) / 2.0 - (b.x1 + b.x2) / 2.0, 0.0};
    default: return VPt{0.0, 0.0};
    }
}

} // namespace

VCadOpsStLineStr::VCadOpsStLineStr(VDocMgr* manager, int mode) : VCadOpsPtCmd(manager, "文字整列"), m_mode(mode) {}

void VCadOpsStLineStr::Begin()
{
    VCadOpsEvent::Begin();
    VTextSelTexts(GetCmdMan(), &m_list);
    if (m_list.GetNum() < 2) {
        VMessageBox(GetView(), "複数の文字を選択してから実行してください。", "文字整列", MB_OK | MB_ICONWARNING);
    } else {
        ShowPrompt();
        ButtonMouseMoveRun(kIdAlign);
    }
    Quit();
}

void VCadOpsStLineStr::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) Quit();
}

UINT VCadOpsStLineStr::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VCADOPS_PT_ITEM_BACK) return VCADOPS_PT_ID_BACK;
    if (item == VCADOPS_PT_ITEM_QUIT) return VCADOPS_PT_ID_QUIT;
    return 0;
}

CString VCadOpsStLineStr::GetRButtonMouseMoveCmdTitle(int item)
{
    return GetRButtonMouseMoveCmdID(item) ? VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item) : CString();
}

void VCadOpsStLineStr::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kIdAlign: Align(); break;
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); break;
    }
}

void VCadOpsStLineStr::Align()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!doc || m_list.GetNum() < 2) return;
    VTextLock lock(man);
    VRect before;
    const bool hasBefore = VTextListRect(man, m_list, &before);
    // Dereferencing VTextOf relies on m_list holding text records only, which VTextSelTexts sees
    // to.
    const VTextCorners ref = VTextOutline(*VTextOf(m_list.Get(0)), m_list.Get(0)->GetMat());
    // Puts corner 0 of the reference at the origin and its base line on the x axis; the move has
    // to come before the turn, which is about the origin.
    VMatrix frame;
    frame.Move(-ref[0].x, -ref[0].y);
    frame.Turn(-VGGetAngle(ref[0], ref[1]));
    const Box b0 = BoxIn(ref, frame);
    {
        VUndoJob job(&doc->undo, GetUndoTitle());
        for (int i = 1; i < m_list.GetNum(); ++i) {
            VGdbRec* rec = m_list.Get(i);
            const Box bi = BoxIn(VTextOutline(*VTextOf(rec), rec->GetMat()), frame);
            const VPt t = MoveFor(m_mode, b0, bi);
            VMatrix step;
            step.Move(t.x, t.y);
            // Read from left to right: into the frame, the shift along its axes, and back to paper
            // coordinates.
            const VMatrix move = frame * step * ~frame;
            VCExMove(rec, nullptr, &move, nullptr);
        }
    }
    doc->modified = 1;
    VRect after;
    const bool hasAfter = VTextListRect(man, m_list, &after);
    VTextRedraw(man, hasBefore, before, hasAfter, after);
}
