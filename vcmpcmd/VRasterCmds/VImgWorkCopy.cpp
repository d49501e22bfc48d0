/*
 * Swaps an image record for an editable clone, then either stores the clone or puts the record
 * back. Show links the clone, Adopt may replace its pixels any number of times, and Commit or
 * Discard ends the swap. Until Commit hands it to the document, the clone belongs to this object.
 */
#include "VImgWorkCopy.h"

#include "VCImage.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VRect.h"
#include "VUndoJob.h"

namespace {

// The copy is marked as a working record and the original hidden while the copy stands for it.
constexpr DWORD kWorkFlag = 0x100000;
constexpr DWORD kHeldFlag = 0x1;

VRect RecRect(VGdbRec* rec)
{
    VRect r;
    if (rec) rec->GetRect().Get(&r);
    return r;
}

} // namespace

VImgWorkCopy::~VImgWorkCopy() { Drop(); }

void VImgWorkCopy::Drop()
{
    if (!m_work) return;
    // DelRec only unlinks the copy, so the delete has to follow.
    if (VGdbTbl* parent = m_work->GetParent(-1)) parent->DelRec(m_work);
    delete m_work;
    m_work = nullptr;
}

int VImgWorkCopy::Show(VCImage* held)
{
    // Asking again for the same record succeeds without a second clone; another record is refused
    // until Commit or Discard.
    if (m_work) return m_held == held ? 1 : 0;
    VGdbTbl* parent = held ? held->GetParent(-1) : nullptr;
    if (!parent) return 0;
    m_held = held;
    m_work = static_cast<VCImage*>(held->Clone());
    parent->_InsAfter(held, m_work);
    m_work->SetFlag(kWorkFlag, 1);
    held->SetFlag(kHeldFlag, 1);
    return 1;
}

int VImgWorkCopy::Adopt(std::unique_ptr<VImageBitmap> bitmap)
{
    if (!m_work || !bitmap) return 0;
    // AttachBitmap hands back the previous bitmap, which old frees on return, after the record's
    // image data has been reset.
    std::unique_ptr<VImageBitmap> old(static_cast<VImageBitmap*>(m_work->AttachBitmap(bitmap.release())));
    VImgCopyDpiPalette(m_held, m_work);
    m_work->ResetImageData();
    return 1;
}

VCImage* VImgWorkCopy::Commit(VDocMgr* manager, const CString& title)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VGdbTbl* parent = m_held ? m_held->GetParent(-1) : nullptr;
    // These checks precede the first change, so after a null return Discard still works.
    if (!m_work || !m_work->GetBitmap() || !doc || !parent) return nullptr;
    const VRect r = RecRect(m_work);
    m_work->ResetImageData();
    m_work->SetFlag(kWorkFlag, 3);
    m_held->SetFlag(kHeldFlag, 3);
    // Show linked the copy outside any undo job; it is unlinked here so that the job records its
    // adding.
    parent->DelRec(m_work);
    {
        VUndoJob job(&doc->undo, title);
        parent->AddData(m_work);
        parent->DelRec(m_work);
        parent->_InsAfter(m_held, m_work);
        m_held->DelData();
    }
    doc->modified = 1;
    VCImage* stored = m_work;
    // The document holds the copy now; clearing the pointer keeps Drop from deleting it.
    m_work = nullptr;
    m_held = nullptr;
    manager->InvalidateEdit(r);
    if (VCanvas* view = manager->GetView()) VCadDocSetDispArea(view, manager->GetCadPage(-1));
    return stored;
}

void VImgWorkCopy::Discard()
{
    if (m_held) m_held->SetFlag(kHeldFlag, 3);
    m_held = nullptr;
    Drop();
}
