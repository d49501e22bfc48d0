/*
 * Shared working of the commands that collect an area and then change what it takes in. Begin and
 * End bracket the run, and m_endPtShown carries between them whether the end-point marks must be
 * taken off again. m_areaMode picks which of the inherited shapes, polygon, circle or rectangle,
 * answers the containment tests and feeds the record search. Points entered after that go through
 * EnterPoint and DropPoints, and stepping back with none entered restarts the area input.
 */
#include "VModifyAreaCmd.h"

#include "VCBuff.h"
#include "VCMat.h"
#include "VCadDraw.h"
#include "VCadOpsKindSrch.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGInside.h"
#include "VMessageBox.h"

namespace {

constexpr WORD kEndPointMarks = 256;

} // namespace

VModifyAreaCmd::VModifyAreaCmd(VDocMgr* manager, int cmdId, bool endMarks)
    : VCadOpsEventBase(manager, cmdId), m_endMarks(endMarks)
{}

void VModifyAreaCmd::Begin()
{
    VCadOpsEventBase::Begin();
    if (m_endMarks) ShowEndPoints();
}

void VModifyAreaCmd::End()
{
    VCadOpsEventBase::End();
    RestoreEndPoints();
}

void VModifyAreaCmd::EnterPoint(const VPt& paper, const VPt& user)
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    AddPt(&paper, &user);
    if (view) view->MoveMonitorON();
}

void VModifyAreaCmd::DropPoints()
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    DelPt(-1);
    if (view) view->MoveMonitorON();
}

void VModifyAreaCmd::ShowEndPoints()
{
    VDocMgr* man = GetCmdMan();
    VCadDraw* draw = man ? man->GetDraw(-1) : nullptr;
    // A missing renderer counts as marks already shown: the return below then protects the use of
    // draw, and RestoreEndPoints finds nothing to undo.
    m_endPtShown = !draw || draw->IsFlag(kEndPointMarks) ? 1 : 0;
    if (m_endPtShown) return;
    draw->SetFlag(kEndPointMarks, 1);
    if (VCanvas* view = GetView()) {
        view->UpdataDrawDataBmp(1);
        view->UpdateView();
    }
}

void VModifyAreaCmd::RestoreEndPoints()
{
    VDocMgr* man = GetCmdMan();
    VCadDraw* draw = man ? man->GetDraw(-1) : nullptr;
    // The flag is 1 until ShowEndPoints has really switched the marks on, so End may call this for
    // commands that never asked for them. Setting it back to 1 below makes a second call do
    // nothing.
    if (m_endPtShown || !draw) return;
    draw->SetFlag(kEndPointMarks, 3);
    m_endPtShown = 1;
    if (VCanvas* view = GetView()) {
        view->UpdataDrawDataBmp(1);
        view->UpdateView();
    }
}

bool VModifyAreaCmd::AreaHas(const VPt& p) const
{
    switch (m_areaMode) {
    case VCADOPS_AREA_POLYGON: return VGAreaIn(&p, &m_areaPoly) != 0;
    case VCADOPS_AREA_CIRCLE: return VGAreaIn(&p, &m_areaCircle) != 0;
    default: return VGAreaIn(&p, &m_areaRect) != 0;
    }
}

bool VModifyAreaCmd::AreaHolds(const VShape* s) const
{
    switch (m_areaMode) {
    case VCADOPS_AREA_POLYGON: return VGAreaIn(s, &m_areaPoly) != 0;
    case VCADOPS_AREA_CIRCLE: return VGAreaIn(s, &m_areaCircle) != 0;
    default: return VGAreaIn(s, &m_areaRect) != 0;
    }
}

const VShape* VModifyAreaCmd::AreaShape() const
{
    switch (m_areaMode) {
    case VCADOPS_AREA_POLYGON: return &m_areaPoly;
    case VCADOPS_AREA_CIRCLE: return &m_areaCircle;
    default: return &m_areaRect;
    }
}

void VModifyAreaCmd::Candidates(std::initializer_list<int> kinds, VCBuff* out)
{
    VDocMgr* man = GetCmdMan();
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (sel && sel->GetNum() > 0) {
        // A selection is taken whole, without a check against kinds, so callers must cope with
        // records of other kinds. The area is searched only when the selection is empty.
        out->Add(sel, 0);
        return;
    }
    VCadOpsKindSrch srch(man, kinds);
    srch.In(AreaShape(), VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE, out);
}

void VModifyAreaCmd::RestoreLock()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(m_saveLock, 0);
}

void VModifyAreaCmd::Restart()
{
    // The polygon is emptied before the mode is entered again, so that the old corners do not stay
    // in the new area.
    if (m_areaMode == VCADOPS_AREA_POLYGON) m_areaPoly.Clear();
    EnterMode(m_areaMode);
    ResetRButtonWnd();
    RestoreLock();
}

void VModifyAreaCmd::EnterPaperPoint(const VPt& paper)
{
    VPt user = paper;
    VDocMgr* man = GetCmdMan();
    // Without a current matrix the user point stays equal to the paper point.
    if (const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) VMatrixPU(user, ~mat->GetVGMat());
    EnterPoint(paper, user);
}

void VModifyAreaCmd::Error(const CString& text) { VMessageBox(GetView(), text, GetCmdTitle(), MB_OK | MB_ICONERROR); }

void VModifyAreaCmd::SourceDestMessage(int step, const CString& title, CString* text)
{
    text->Format(step == 0 ? "%s 移動元を入力してください。" : "%s 移動先を入力してください。", title.GetString());
}

void VModifyAreaCmd::StepBackPoint()
{
    if (GetPtNum() == 0)
        Restart();
    else
        DropPoints();
}
