/*
 * Finds, measures and repaints the texts that the text commands work on. VTextOf decides what
 * counts as a text for both the selection and the pick. A command takes VTextListRect before and
 * after its change and gives both boxes to VTextRedraw, with a VTextLock held meanwhile.
 */
#include "VTextPick.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VRect.h"
#include "VString.h"

const VString* VTextOf(const VGdbRec* rec)
{
    // The record's ID is checked first because the static_cast below relies on it; the shape's ID
    // does the same for the second cast.
    if (!rec || rec->GetID() != VGDBID_ELM) return nullptr;
    const VShape* s = static_cast<const VCElm*>(rec)->GetVShape();
    return s && s->GetID() == VShapeIDString ? static_cast<const VString*>(s) : nullptr;
}

int VTextSelTexts(VDocMgr* manager, VCBuff* out)
{
    VCBuff* sel = manager ? manager->GetSelBuff() : nullptr;
    if (!sel || !out) return 0;
    int added = 0;
    for (int i = 0; i < sel->GetNum(); ++i) {
        VGdbRec* r = sel->Get(i);
        // Records no longer valid and other kinds of element are passed over, so the count can be
        // smaller than the selection.
        if (r && r->IsOKRec() && VTextOf(r)) {
            out->Add(r, 0);
            ++added;
        }
    }
    return added;
}

VGdbRec* VTextPickText(VDocMgr* manager, const VPt& paper, unsigned short extraFlags)
{
    VCanvas* view = manager ? manager->GetView() : nullptr;
    const VCadSrch* pageSrch = manager ? manager->GetSrch(-1) : nullptr;
    if (!view || !pageSrch) return nullptr;
    // The search and its switches are copies, so narrowing them to texts leaves the page's own
    // search settings alone.
    VCadSrch srch(*pageSrch);
    const VCadSw* pageSw = manager->GetCadSw(-1);
    VCadSw sw = pageSw ? VCadSw(*pageSw) : VCadSw();
    // All shapes are switched off first and texts on again; in the other order texts would be off
    // too.
    sw.SetSrchSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    sw.SetSrchSw(VCADSWID_SHAPE, VShapeIDString, VCADSW_ON);
    // srch is given the address of sw, so sw has to live until the search is done.
    srch.SetVCadSw(&sw);
    if (extraFlags) srch.SetSrchFlag(extraFlags, 1);
    VCBuff found;
    srch.Srch(view->PCMat(), manager->GetCdb(-1), &paper, &found);
    for (int i = 0; i < found.GetNum(); ++i)
        if (VTextOf(found.Get(i))) return found.Get(i);
    return nullptr;
}

bool VTextListRect(VDocMgr* manager, const VCBuff& list, VRect* out)
{
    VCanvas* view = manager ? manager->GetView() : nullptr;
    const VGdbAttr* attr = manager ? manager->GetAttr(-1) : nullptr;
    // An empty list gives false without touching out, so callers must look at the result before
    // using the box.
    return list.GetNum() > 0 && VCadDocGetRect(&list, out, attr, view ? &view->CPMat() : nullptr);
}

void VTextRedraw(VDocMgr* manager, bool hasBefore, const VRect& before, bool hasAfter, const VRect& after)
{
    if (!manager) return;
    // With both boxes the union is repainted, with one just that one, and with none the edit area
    // is not invalidated; the display area is still updated.
    if (hasBefore || hasAfter)
        manager->InvalidateEdit(hasBefore && hasAfter ? (before | after) : (hasBefore ? before : after));
    if (VCanvas* view = manager->GetView())
        if (VCadPage* page = manager->GetCadPage(-1)) VCadDocSetDispArea(view, page);
}

VTextLock::VTextLock(VDocMgr* manager) : m_manager(manager)
{
    if (!m_manager || !m_manager->GetLock()) return;
    // Saved before the bit is added. Putting the whole word back, instead of clearing the bit,
    // lets locks nest: an inner one leaves the outer one's bit set.
    m_saved = *m_manager->GetLock();
    m_manager->SetLock(1, VDOCMGR_LOCK_ADD);
}

VTextLock::~VTextLock()
{
    if (m_manager) m_manager->SetLock(m_saved, VDOCMGR_LOCK_SET);
}
