/*
 * Carries out record changes inside one undo job that lasts from the constructor to Finish, which
 * the destructor also calls. Each change first notes the record's old box and keeps its pointer in
 * m_touched; Finish measures the kept records again, so the redraw covers both old and new places.
 * Without a document there is no job, and the changing methods then do nothing and report failure
 * by 0 or null. The free functions at the end convert shapes between record and paper coordinates.
 */
#include "VModifyEdit.h"

#include "VCBuff.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VShape.h"
#include "VUndoJob.h"

VModifyEdit::VModifyEdit(VDocMgr* manager, const CString& undoTitle) : m_man(manager)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    if (doc) m_job = std::make_unique<VUndoJob>(&doc->undo, undoTitle);
}

VModifyEdit::~VModifyEdit() { Finish(); }

void VModifyEdit::TouchBox(const VRect& paper)
{
    // The first box replaces m_area rather than joining it, so the initial value of m_area never
    // widens the redraw.
    m_area = m_hasArea ? (m_area | paper) : paper;
    m_hasArea = true;
}

void VModifyEdit::Touch(VGdbRec* rec)
{
    if (!rec || !m_man) return;
    VCanvas* view = m_man->GetView();
    VRect box;
    if (VCadDocGetRect(rec, &box, m_man->GetAttr(-1), view ? &view->CPMat() : nullptr)) TouchBox(box);
    // The record is kept even when it gave no box, since it may have one after the change. A
    // record listed twice only joins the same box again.
    m_touched.push_back(rec);
}

int VModifyEdit::SetShape(VGdbRec* rec, std::unique_ptr<VShape> shape)
{
    if (!m_job || !rec || !shape || !IsVCElmGrp(rec)) return 0;
    // The old box must be noted before the shape is replaced, as it cannot be measured afterwards.
    Touch(rec);
    if (!static_cast<VCElm*>(rec)->SetVShape(shape.get())) return 0;
    // The record owns the shape only once SetVShape has succeeded; on failure the unique_ptr frees
    // it.
    shape.release();
    m_changed = 1;
    return 1;
}

VCElmAttr* VModifyNoArrowAttr(const VCElmAttr* attr)
{
    if (!attr || (!attr->arrowS && !attr->arrowE)) return nullptr;
    VCElmAttr* copy = VCElmAttrClone(attr);
    copy->arrowS = 0;
    copy->arrowE = 0;
    return copy;
}

void VModifyEdit::KeepArrows(VGdbRec* rec, bool keepStart, bool keepEnd)
{
    if (!m_job || !rec || !IsVCElmGrp(rec)) return;
    auto* elm = static_cast<VCElm*>(rec);
    const VCElmAttr* attr = elm->ElmAttr();
    if (!attr || (!attr->arrowS && !attr->arrowE)) return;
    // Leaves when no arrow present would go: with a start arrow alone, keepStart true and keepEnd
    // false change nothing.
    if ((keepStart || !attr->arrowS) && (keepEnd || !attr->arrowE)) return;
    std::unique_ptr<VCElmAttr> copy(VCElmAttrClone(attr));
    if (!keepStart) copy->arrowS = 0;
    if (!keepEnd) copy->arrowE = 0;
    Touch(rec);
    if (elm->SetElmAttr(copy.get())) copy.release();
    m_changed = 1;
}

VGdbRec* VModifyEdit::AddPiece(VGdbRec* like, std::unique_ptr<VShape> shape, const VCElmAttr* attr, bool keepStart,
                               bool keepEnd)
{
    if (!m_job || !like || !shape || !IsVCElmGrp(like)) return nullptr;
    VGdbTbl* parent = like->GetParent(-1);
    if (!parent) return nullptr;
    std::unique_ptr<VGdbRec> piece(like->Clone());
    auto* elm = dynamic_cast<VCElm*>(piece.get());
    if (!elm) return nullptr;
    if (elm->SetVShape(shape.get())) shape.release();
    std::unique_ptr<VCElmAttr> a(VCElmAttrClone(attr ? attr : static_cast<VCElm*>(like)->ElmAttr()));
    if (!keepStart) a->arrowS = 0;
    if (!keepEnd) a->arrowE = 0;
    elm->SetElmAttr(a.release());
    if (!parent->AddData(piece.get())) return nullptr;
    // A new piece has no earlier box, so it is only listed here and measured in Finish.
    m_touched.push_back(piece.get());
    m_changed = 1;
    return piece.release();
}

int VModifyEdit::Add(VGdbRec* parent, VGdbRec* rec)
{
    // Ownership passes at once, so a record that cannot be added is deleted here and the caller
    // must not use it after a 0.
    std::unique_ptr<VGdbRec> owned(rec);
    auto* tbl = dynamic_cast<VGdbTbl*>(parent);
    if (!m_job || !tbl || !owned || !tbl->AddData(owned.get())) return 0;
    m_touched.push_back(owned.release());
    m_changed = 1;
    return 1;
}

int VModifyEdit::Delete(VGdbRec* rec)
{
    if (!m_job || !rec) return 0;
    Touch(rec);
    if (!rec->DelData()) return 0;
    m_changed = 1;
    return 1;
}

void VModifyEdit::Finish()
{
    if (!m_job) return;
    // The job ends before the boxes are measured and the view is redrawn. The empty m_job also
    // turns a second Finish, such as the destructor's after an explicit one, into a no-op.
    m_job.reset();
    if (!m_man) return;
    VCanvas* view = m_man->GetView();
    const VGdbAttr* attr = m_man->GetAttr(-1);
    for (VGdbRec* rec : m_touched) {
        VRect box;
        // Records no longer valid, such as deleted ones, are skipped; their old box was already
        // added by Touch.
        if (rec->IsOKRec() && VCadDocGetRect(rec, &box, attr, view ? &view->CPMat() : nullptr)) TouchBox(box);
    }
    if (!m_changed) return;
    if (VCadDoc* doc = m_man->GetCadData()) doc->modified = 1;
    if (m_hasArea) m_man->InvalidateEdit(m_area);
    if (view) VCadDocSetDispArea(view, m_man->GetCadPage(-1));
}

const VShape* VModifyShapeOf(const VGdbRec* rec)
{
    return rec && IsVCElmGrp(rec) ? static_cast<const VCElm*>(rec)->GetVShape() : nullptr;
}

std::unique_ptr<VShape> VModifyPaperShape(const VGdbRec* rec)
{
    const VShape* own = VModifyShapeOf(rec);
    if (!own) return nullptr;
    // The conversion works on a clone that the caller owns, so the record's own shape stays as it
    // is.
    std::unique_ptr<VShape> s(own->Clone());
    if (const VCMat* mat = rec->GetMat()) s->MatrixUP(mat->GetVGMat());
    return s;
}

void VModifyToRecord(const VGdbRec* rec, VShape* shape)
{
    if (!rec || !shape) return;
    if (const VCMat* mat = rec->GetMat()) shape->MatrixPU(~mat->GetVGMat());
}
