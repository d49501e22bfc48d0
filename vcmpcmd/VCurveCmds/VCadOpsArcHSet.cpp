/*
 * Reshapes a picked curve so that it passes through a clicked point. The first click either holds
 * a segment in m_seg or, on any other hit, drops the vertex at once; the second click reshapes the
 * held segment and stores the result. In between, OnRubber draws the preview from m_seg, which is
 * why m_seg changes only while the move monitor is off.
 */
#include "VCadOpsArcHSet.h"

#include "VArc.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VGDist.h"

VCadOpsArcHSet::VCadOpsArcHSet(VDocMgr* manager) : VCadOpsPtCmd(manager, "円周点設定") {}

CString VCadOpsArcHSet::GetPrompt()
{
    return IsHeld() ? "[円周点設定] 円周点とする点を指定してください。"
                    : "[円周点設定] 設定する図形を指定してください。";
}

void VCadOpsArcHSet::End()
{
    // Holding a segment sets the lock to (1, 1); ending the command must put back (1, 3) even if a
    // segment is still held.
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    VCadOpsPtCmd::End();
}

void VCadOpsArcHSet::Release()
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_seg = VCurveSegment();
    if (view) view->MoveMonitorON();
    ShowPrompt();
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
}

void VCadOpsArcHSet::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    // The base handler gets the copies, and the picking below uses p as that call leaves it.
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    VCanvas* view = GetView();
    VDocMgr* man = GetCmdMan();
    if (IsLClick(msg)) {
        if (!IsHeld()) {
            if (view) view->MoveMonitorOFF();
            VCurveSegment seg;
            if (VCurvePickSegment(man, p, 1, &seg)) {
                if (seg.kind == VCEXSRCH_KIND_SEGMENT) {
                    m_seg = seg;
                    if (man) man->SetLock(1, 1);
                } else {
                    const VShape* shape = static_cast<const VCElm*>(seg.rec)->GetVShape();
                    // A null result means there is no changed shape, and the record is left alone.
                    if (std::unique_ptr<VShape> changed = VCurveDropVertex(shape, seg.idx))
                        VCurveStoreShape(man, seg.rec, std::move(changed), "円周点設定");
                }
            }
            if (view) view->MoveMonitorON();
        } else {
            if (view) view->MoveMonitorOFF();
            VCurveSegment seg = m_seg;
            // The hold ends before the reshaping, so the command is ready for a new pick even when
            // no shape results. The local copy still supplies the record and index.
            m_seg = VCurveSegment();
            VPt q = p;
            // The click is in paper coordinates, while the shape is kept in those of its record,
            // so the record's matrix is undone first. A record without one takes the point as it
            // is.
            if (const VCMat* mat = seg.rec->GetMat()) VMatrixPU(q, ~mat->GetVGMat());
            if (std::unique_ptr<VShape> changed =
                    VCurveReshape(static_cast<const VCElm*>(seg.rec)->GetVShape(), seg.idx, q))
                VCurveStoreShape(man, seg.rec, std::move(changed), "円周点設定");
            if (view) view->MoveMonitorON();
            if (man) man->SetLock(1, 3);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        if (IsHeld())
            Release();
        else
            Quit();
    }
}

void VCadOpsArcHSet::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!IsHeld() || !dc || !view) return;
    // An erasing call keeps the stored point, so the band is drawn again exactly where it was last
    // drawn.
    if (!erase) SetCurPt(paper);
    VCadOpsRubberPen pen(dc);
    const VPt at = GetCurPt();
    if (m_seg.shapeId == VShapeIDCircle || m_seg.shapeId == VShapeIDCir3Pt) {
        // A circle's band is centred on the chord's start and runs through the cursor: start (0,
        // 0) and cursor (3, 4) give radius 5. Other shapes get an arc from chord start to chord
        // end by way of the cursor.
        const VCircle band(m_seg.chord.start, VGGetDist(m_seg.chord.start, at));
        DrawShape(&band, dc, view->PCMat());
    } else {
        const VArc band(m_seg.chord.start, at, m_seg.chord.end);
        DrawShape(&band, dc, view->PCMat());
    }
}

void VCadOpsArcHSet::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    // Goes back one step, as the right click does: a held segment is let go first, and only
    // without one does the command quit.
    case VCADOPS_PT_ID_BACK:
        if (IsHeld())
            Release();
        else
            Quit();
        break;
    case VCADOPS_PT_ID_QUIT: Quit(); break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}
