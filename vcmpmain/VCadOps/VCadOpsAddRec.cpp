#include "VCadOpsAddRec.h"

#include "VCElm.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VShape.h"
#include "VUndoJob.h"

std::vector<VGdbRec*> VCadOpsAddRecs(VDocMgr* manager, const CString& undoTitle,
                                     std::vector<std::unique_ptr<VShape>> shapes, const VCadOpsPrepareRec& prepare)
{
    std::vector<VGdbRec*> stored;
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    VCGrp* grp = manager ? manager->GetGrp(-1) : nullptr;
    if (!doc || !page || !grp) return stored;
    VCanvas* view = manager->GetView();
    const VGdbAttr* attr = manager->GetAttr(-1);
    const VMatrix* pc = view ? &view->CPMat() : nullptr;
    VRect area;
    bool found = false;
    {
        VUndoJob job(&doc->undo, undoTitle);
        for (std::unique_ptr<VShape>& shape : shapes) {
            if (!shape) continue;
            std::unique_ptr<VCElm> rec(VCElmClone(shape.release(), &page->curAttr));
            rec->SetMatNo(manager->GetNowMatNo());
            rec->SetLayerNo(manager->GetNowLayerNo());
            if (prepare) prepare(rec.get());
            if (!grp->AddData(rec.get())) continue;
            VRect box;
            if (VCadDocGetRect(rec.get(), &box, attr, pc)) {
                area = found ? (area | box) : box;
                found = true;
            }
            stored.push_back(rec.release());
        }
    }
    if (stored.empty()) return stored;
    doc->modified = 1;
    if (found) manager->InvalidateEdit(area);
    if (view) VCadDocSetDispArea(view, page);
    return stored;
}

VGdbRec* VCadOpsAddRec(VDocMgr* manager, const CString& undoTitle, std::unique_ptr<VShape> shape,
                       const VCadOpsPrepareRec& prepare)
{
    std::vector<std::unique_ptr<VShape>> shapes;
    shapes.push_back(std::move(shape));
    const std::vector<VGdbRec*> stored = VCadOpsAddRecs(manager, undoTitle, std::move(shapes), prepare);
    return stored.empty() ? nullptr : stored.front();
}

VGdbRec* VCadOpsAddTree(VDocMgr* manager, const CString& undoTitle, std::unique_ptr<VGdbRec> rec)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    VCGrp* grp = manager ? manager->GetGrp(-1) : nullptr;
    if (!doc || !page || !grp || !rec) return nullptr;
    {
        VUndoJob job(&doc->undo, undoTitle);
        if (!grp->AddData(rec.get())) return nullptr;
    }
    VGdbRec* stored = rec.release();
    doc->modified = 1;
    VCanvas* view = manager->GetView();
    VRect box;
    if (VCadDocGetRect(stored, &box, manager->GetAttr(-1), view ? &view->CPMat() : nullptr))
        manager->InvalidateEdit(box);
    if (view) VCadDocSetDispArea(view, page);
    return stored;
}
