/*
 * Cuts elements at an area the user has drawn and drops the part inside or outside it, as m_clipIn
 * says. RunCmd calls Clip, which walks the selection, or the groups of the drawing when nothing is
 * selected, and hands records to ClipRecord, which descends into tables. An element is cut as a
 * copy in paper coordinates; it then takes the first piece, and clones take the others. ClipRecord
 * returns 1 for a cut and -1 otherwise, while m_changes counts deleted elements. The chosen side
 * is kept in the user registry.
 */
#include "VCadOpsClipping.h"

#include "VCArrowData.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBuff.h"
#include "VGCross.h"
#include "VGCut.h"
#include "VGInside.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VShape.h"
#include "VSysReg.h"
#include "VUndoJob.h"

#include <memory>
#include <vector>

namespace {

constexpr DWORD kSelFlag = 0x100000;
constexpr int kItemToggle = 1;

bool Differs(const VPt& a, const VPt& b) { return a != b; }

} // namespace

VCadOpsClipping::VCadOpsClipping(VDocMgr* manager, int cmdId) : VCadAreaEventBase(manager, cmdId)
{
    // If the value cannot be read, m_clipIn keeps its default; any nonzero value becomes 1.
    DWORD v = 1;
    if (VSysGetUserReg("AlvaneCAD", "VCadOpsClipping", "IsClipIn", &v, 4)) m_clipIn = v ? 1 : 0;
}

VCadOpsClipping::~VCadOpsClipping()
{
    const DWORD v = static_cast<DWORD>(m_clipIn);
    VSysSetUserReg("AlvaneCAD", "VCadOpsClipping", "IsClipIn", &v, 4);
}

UINT VCadOpsClipping::GetCmdRButtonMouseMoveCmdID(int item)
{
    return item == kItemToggle && m_inputState != VCADOPS_AREA_NONE ? VREVISE_CLIP_ID_TOGGLE : 0;
}

// Names the state a click would switch to, while GetRButtonWndCmdTitle names the present one: with
// m_clipIn = 1 this gives "外抜き" and the other "内抜き".
CString VCadOpsClipping::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemToggle) return GetRButtonMouseMoveCmdID(item) ? (m_clipIn ? "外抜き" : "内抜き") : "";
    return VCadAreaEventBase::GetRButtonMouseMoveCmdTitle(item);
}

CString VCadOpsClipping::GetRButtonWndCmdTitle(int item)
{
    if (item == kItemToggle) return GetRButtonMouseMoveCmdID(item) ? (m_clipIn ? "内抜き" : "外抜き") : "";
    return GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsClipping::ButtonMouseMoveRun(UINT id)
{
    if (id == VREVISE_CLIP_ID_TOGGLE) {
        m_clipIn = m_clipIn ? 0 : 1;
        ResetRButtonWnd();
        return;
    }
    VCadAreaEventBase::ButtonMouseMoveRun(id);
}

void VCadOpsClipping::RunCmd()
{
    m_cmdWnd = nullptr;
    if (!Clip()) {
        Quit();
        return;
    }
    NextArea();
}

int VCadOpsClipping::ClipRecord(VGdbRec* rec, VCBuff* out)
{
    VDocMgr* man = GetCmdMan();
    if (!rec || !man || !VIsVCadSrchOK(rec, man->GetSrch(-1), 0)) return -1;
    if (rec->GetID() != VGDBID_ELM) {
        if (rec->GetID() == VGDBID_IMAGE || !IsVCTblGrp(rec)) return -1;
        auto* tbl = static_cast<VGdbTbl*>(rec);
        int res = -1;
        for (VGdbRec* c = tbl->TopData(); c;) {
            // Fetched first, because ClipRecord may delete c or add pieces to this table.
            VGdbRec* next = tbl->NextData(c);
            if (c->IsOKRec()) {
                const int r = ClipRecord(c, nullptr);
                if (r != -1) res = r;
            }
            c = next;
        }
        return res;
    }
    auto* elm = static_cast<VCElm*>(rec);
    if (!elm->GetVShape()) return -1;
    std::unique_ptr<VShape> s(elm->GetVShape()->Clone());
    const VCMat* mat = rec->GetMat();
    // The area is in paper coordinates, so the copy is brought there too. The element itself is
    // untouched until the result is known.
    if (mat) s->MatrixUP(mat->GetVGMat());
    VPt a1, a2;
    const int hasEnds = GetVCArrowDataPt(s.get(), &a1, &a2);
    // m_clipIn removes what lies inside, so the cut keeps the outer part.
    const VSHAPECUTMODE mode = m_clipIn ? VSHAPECUT_KEEPOUT : VSHAPECUT_KEEPIN;
    const BYTE face = IsVCElmNotFace(elm) == 0 ? 6 : 0;
    const VShape* area = GetArea();
    VGBuff pieces;
    int c = 1;
    if (area && VGIsCross(s.get(), area)) {
        switch (m_areaMode) {
        case VCADOPS_AREA_RECT: c = VGCut(s.get(), m_areaRect, mode, face, &pieces); break;
        case VCADOPS_AREA_POLYGON: c = VGCut(s.get(), m_areaPoly, mode, face, &pieces); break;
        case VCADOPS_AREA_CIRCLE: c = VGCut(s.get(), m_areaCircle, mode, face, &pieces); break;
        default: break;
        }
    } else if (area) {
        int in = 0;
        switch (m_areaMode) {
        case VCADOPS_AREA_RECT: in = VGAreaIn(s.get(), &m_areaRect); break;
        case VCADOPS_AREA_POLYGON: in = VGAreaIn(s.get(), &m_areaPoly); break;
        case VCADOPS_AREA_CIRCLE: in = VGAreaIn(s.get(), &m_areaCircle); break;
        default: break;
        }
        // Without a crossing nothing has to be cut, and the inside test alone decides: 0 for
        // inside, 1 for outside.
        c = in ? 0 : 1;
    }
    if (c == VSHAPECUTRES_IN || c == VSHAPECUTRES_OUT) {
        // An element goes when it lies on the side being removed. Inside with m_clipIn = 1 is true
        // == true and is deleted; inside with m_clipIn = 0 is true == false and is kept.
        const bool removed = (c == VSHAPECUTRES_IN) == (m_clipIn != 0);
        if (removed) {
            rec->DelData();
            ++m_changes;
        } else if (out)
            out->Add(rec);
        return -1;
    }
    if (pieces.GetNum() == 0) {
        // A cut that kept nothing removes the element.
        rec->DelData();
        ++m_changes;
        return 1;
    }
    // The pieces return to the record's own coordinates before any element takes them.
    if (mat) pieces.MatrixPU(~mat->GetVGMat());
    VGdbTbl* parent = rec->GetParent(-1);
    // Copied before the first piece is stored, since trimming that piece changes the element's own
    // arrows.
    const VCElmAttr saved = elm->ElmAttr() ? *elm->ElmAttr() : VCElmAttr{};
    const bool hasAttr = elm->ElmAttr() != nullptr;
    // Arrow heads stay only where a piece still ends at an end of the cut element.
    auto trimArrows = [&](VCElmAttr* attr, const VShape* piece) {
        if (!hasEnds) {
            attr->arrowS = 0;
            attr->arrowE = 0;
            return;
        }
        VPt p1, p2;
        if (!GetVCArrowDataPt(piece, &p1, &p2)) return;
        if (Differs(p1, a1)) attr->arrowS = 0;
        if (Differs(p2, a2)) attr->arrowE = 0;
    };
    int res = -1;
    for (int i = 0; i < pieces.GetNum(); ++i) {
        VShape* piece = pieces.Get(i);
        if (!piece) continue;
        if (i == 0) {
            elm->SetVShape(piece);
            if (out) out->Add(rec);
            if (hasAttr && (saved.arrowS || saved.arrowE)) {
                VCElmAttr* copy = VCElmAttrClone(&saved);
                // a1 and a2 are paper points, so the piece is compared there as well, through a
                // temporary copy.
                VShape* paperPiece = piece->Clone();
                if (mat) paperPiece->MatrixUP(mat->GetVGMat());
                trimArrows(copy, paperPiece);
                delete paperPiece;
                elm->SetElmAttr(copy);
            }
        } else {
            std::unique_ptr<VGdbRec> clone(elm->Clone());
            auto* ce = dynamic_cast<VCElm*>(clone.get());
            if (!ce || !parent) {
                // No element takes this piece, and the Clear(0) below does not delete it.
                delete piece;
                continue;
            }
            ce->SetVShape(piece);
            if (VCElmAttr* attr = ce->GetElmAttr()) {
                std::unique_ptr<VShape> paperPiece(piece->Clone());
                if (mat) paperPiece->MatrixUP(mat->GetVGMat());
                // The clone comes from the element after its arrows were trimmed, so both are
                // restored first. For a line with two heads cut in the middle, piece 0 has lost
                // its end head; piece 1 gets both back, then loses the start head and keeps the
                // end one.
                attr->arrowS = saved.arrowS;
                attr->arrowE = saved.arrowE;
                trimArrows(attr, paperPiece.get());
            }
            if (out) out->Add(ce);
            if (parent->AddData(ce)) {
                VGdbRec* added = clone.release();
                added->ChgParent(parent, rec);
            }
        }
        res = 1;
    }
    // The elements own the pieces now, so the buffer only forgets them.
    pieces.Clear(0);
    return res;
}

int VCadOpsClipping::Clip()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    VCBuff* sel = man ? man->GetSelBuff() : nullptr;
    if (!doc || !sel) return 0;
    VRect box;
    int hasBox = 0;
    int result = 0;
    // Counted afresh for each area.
    m_changes = 0;
    std::vector<VGdbTbl*> changed;
    if (sel->GetNum() > 0) {
        hasBox = sel->GetRect(&box);
        VCBuff work;
        // The selection is emptied and a working copy is clipped, so that it holds no record that
        // clipping deletes.
        work.Add(sel);
        sel->SetFlag(kSelFlag, 3);
        // Read before clipping, which may delete the first record.
        VGdbTbl* g = sel->Get(0) ? sel->Get(0)->GetGrp() : nullptr;
        sel->Clear();
        VCBuff kept;
        {
            VUndoJob job(&doc->undo, "ｸﾘｯﾋﾟﾝｸﾞ");
            for (int i = 0; i < work.GetNum(); ++i) {
                VGdbRec* r = work.Get(i);
                if (!r || !r->IsOKRec()) continue;
                const int cut = ClipRecord(r, &kept);
                if (cut != -1) result = cut;
            }
            if (result == 1 && g) changed.push_back(g);
        }
        // The selection is rebuilt from the surviving elements, including the new pieces.
        for (int i = 0; i < kept.GetNum(); ++i)
            if (VGdbRec* r = kept.Get(i); r && r->IsOKRec() && r->GetID() == VGDBID_ELM) sel->Add(r);
        sel->SetFlag(kSelFlag, 1);
    } else {
        VCCdb* root = man->GetCdb(-1);
        if (!root) return 0;
        VRect r;
        // Taken before the cut, so that the parts about to vanish are repainted too.
        if (root->GetRect().Get(&r)) {
            box = r;
            hasBox = 1;
        }
        VUndoJob job(&doc->undo, "ｸﾘｯﾋﾟﾝｸﾞ");
        for (VGdbRec* c = root->TopData(); c; c = root->NextData(c)) {
            if (c->GetID() != VGDBID_GRP || !c->IsOKRec()) continue;
            const int cut = ClipRecord(c, nullptr);
            if (cut != -1) result = cut;
            if (cut == 1) changed.push_back(static_cast<VGdbTbl*>(c));
        }
    }
    for (VGdbTbl* g : changed) {
        VRect r;
        if (g->GetRect().Get(&r)) {
            box = hasBox ? (box | r) : r;
            hasBox = 1;
        }
    }
    // A whole element deleted changes the drawing as much as a cut does.
    if (result == 1 || m_changes) doc->modified = 1;
    if (hasBox) man->InvalidateEdit(box);
    if (VCanvas* view = GetView()) VCadDocSetDispArea(view, man->GetCadPage(-1));
    // Whole elements deleted do not count here; RunCmd goes on to another area only after a cut.
    return result == 1 ? 1 : 0;
}
