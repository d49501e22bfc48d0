/*
 * Places an annotation text beside each listed text and can strike the source through. The base
 * class fills m_list and calls Process, which shows the dialog once per text and passes the
 * accepted settings to Annotate. Annotate works in paper coordinates and stores the result in the
 * source's own matrix. All annotations of one run share one undo job, and the settings are written
 * back only if a text was annotated.
 */
#include "VCadOpsSyugaki.h"

#include "SyugakiDlg.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGMove.h"
#include "VGParallel.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VRect.h"
#include "VString.h"
#include "VTextOutline.h"
#include "VTextPick.h"
#include "VUndoJob.h"

#include <memory>

namespace {

constexpr UINT kIdProcess = 5;
constexpr DWORD kSelected = 0x100000;

// The point at distance d from p in the direction that leads from one point to the other.
VPt Along(const VPt& p, double d, const VPt& from, const VPt& to)
{
    VPt out;
    VGMove(p, d, VGGetAngle(from, to), &out);
    return out;
}

} // namespace

VCadOpsSyugaki::VCadOpsSyugaki(VDocMgr* manager) : VCadOpsTextList(manager, "朱書き", "[朱書き]") {}

void VCadOpsSyugaki::ButtonMouseMoveRun(UINT cmdId)
{
    if (cmdId == kIdProcess)
        RunList(1);
    else
        VCadOpsTextList::ButtonMouseMoveRun(cmdId);
}

// Both early returns come before the source is touched, so a record without a text or a parent
// stays as it was.
VGdbRec* VCadOpsSyugaki::Annotate(VGdbRec* source, const VCadStrSyugakiPrm& prm)
{
    auto* rec = dynamic_cast<VCElm*>(source);
    const VString* src = VTextOf(rec);
    VGdbTbl* parent = rec ? rec->GetParent(-1) : nullptr;
    if (!src || !parent) return nullptr;
    const VCMat* m = rec->GetMat();
    // Cloned before the source receives its strike-through, so the copy does not take that over.
    std::unique_ptr<VGdbRec> copy(rec->Clone());
    auto* a = dynamic_cast<VCElm*>(copy.get());
    auto* t = a ? dynamic_cast<VString*>(a->GetVShape()) : nullptr;
    if (!t) return nullptr;

    VString s(*src);
    if (prm.strike) s.prm.sou = VSTRSOU_MIDDLE;
    // Corners of the source in paper coordinates, already in readable order; the copy's position
    // and direction are taken from them.
    const VTextCorners w = VTextOutline(s, m);
    rec->SetVShape(new VString(s));

    a->SetFlag(kSelected, 3);
    a->SetMatNo(rec->MatNo());
    a->SetLayerNo(prm.layer);
    if (VCElmAttr* ea = a->GetElmAttr()) ea->color = ea->textColor = static_cast<BYTE>(prm.color);
    // The copy is laid out in paper coordinates like the outline it is placed against.
    if (m) t->MatrixUP(m->GetVGMat());
    t->text = prm.front + prm.text + prm.end;
    // The direction now comes from w, where the readable turn has been applied, so the copy drops
    // the flag. The source's gap and shift are cleared as well, leaving prm.dist to set the
    // distance.
    t->prm.flag &= static_cast<BYTE>(~VSTRF_READABLE);
    t->prm.baseGap = 0.0;
    t->prm.shift = 0.0;
    const double d = prm.dist;
    switch (prm.pos) {
    case VSYUGAKI_ABOVE:
    case VSYUGAKI_BELOW: {
        const bool above = prm.pos == VSYUGAKI_ABOVE;
        // Above starts from the upper edge, below from the base line, both running in the writing
        // direction. The opposite signs of d push each line away from the text; a negative
        // distance brings it back over the text.
        VLine base = above ? VLine(w[3], w[2]) : VLine(w[0], w[1]);
        if (!VIsZero(d)) {
            VLine moved;
            VGParallel(base, above ? d : -d, &moved);
            base = moved;
        }
        t->p1 = base.start;
        t->p2 = base.end;
        VGSetVStrPosMode(above ? 1 : 5, &t->prm);
        break;
    }
    case VSYUGAKI_RIGHT:
        // The point nearer the source lies d beyond corner 1, the other 2 further on to give the
        // direction. With d = 0.2 they lie 0.2 and 2.2 past the end.
        t->p1 = Along(w[1], d, w[0], w[1]);
        t->p2 = Along(w[1], d + 2.0, w[0], w[1]);
        VGSetVStrPosMode(0, &t->prm);
        break;
    case VSYUGAKI_LEFT:
        // Mirrored at the front: with d = 0.2, p1 lies 2.2 and p2 0.2 before corner 0, so p1 to p2
        // still runs in the writing direction and p2 is the end next to the source.
        t->p1 = Along(w[0], d + 2.0, w[1], w[0]);
        t->p2 = Along(w[0], d, w[1], w[0]);
        VGSetVStrPosMode(2, &t->prm);
        break;
    default: break;
    }
    // Back to user coordinates, since the record carries the source's matrix number.
    if (m) t->MatrixPU(~m->GetVGMat());
    // Until AddData succeeds the unique_ptr owns the record and deletes it on failure; afterwards
    // release leaves it to the parent.
    if (!parent->AddData(a)) return nullptr;
    return copy.release();
}

void VCadOpsSyugaki::Process(int)
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!doc) return;
    VRect before;
    // Measured before any change, so that the redraw also covers what the sources occupied.
    const bool hasBefore = VTextListRect(man, m_list, &before);
    VCadStrSyugakiPrm prm;
    prm.Read();
    prm.attr = man->GetAttr(-1);
    VCBuff made;
    {
        VUndoJob job(&doc->undo, GetUndoTitle());
        for (int i = 0; i < m_list.GetNum(); ++i) {
            VGdbRec* rec = m_list.Get(i);
            const VString* src = VTextOf(rec);
            if (!src || !rec->IsOKRec()) continue;
            // Only the wording is renewed for each text; the other settings carry over from one
            // dialog to the next. Cancelling skips just that text.
            prm.text = src->text;
            if (!SyugakiDlg::Show(&prm, man, GetView())) continue;
            if (VGdbRec* a = Annotate(rec, prm)) made.Add(a);
        }
    }
    if (made.GetNum() > 0) {
        prm.Write();
        doc->modified = 1;
        VRect after;
        bool hasAfter = VTextListRect(man, m_list, &after);
        VRect fresh;
        if (VTextListRect(man, made, &fresh)) {
            after = hasAfter ? (after | fresh) : fresh;
            hasAfter = true;
        }
        VTextRedraw(man, hasBefore, before, hasAfter, after);
    }
    // Emptied even when every dialog was cancelled, so the next pick does not bring up the earlier
    // texts again.
    m_list.Clear(0);
}
