/*
 * Splits the selected records in one pass and reports the outcome in a message box. For each
 * suitable record the outline is copied to a VPoly, segment 0 replaces the record's shape, and the
 * remaining segments become new records through VModifyEdit. The new records gather in a separate
 * buffer and join the selection after the edit has ended.
 */
#include "VPolySplit.h"

#include "VCBuff.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VMessageBox.h"
#include "VModifyEdit.h"
#include "VModifyPath.h"
#include "VPoly.h"

#include <memory>

int VPolySplitSelection(VDocMgr* manager)
{
    VCBuff* sel = manager ? manager->GetSelBuff() : nullptr;
    int split = 0;
    if (sel && sel->GetNum() > 0) {
        VCBuff added;
        {
            VModifyEdit edit(manager, "連続線分解");
            const int count = sel->GetNum();
            for (int i = 0; i < count; ++i) {
                VGdbRec* rec = sel->Get(i);
                const VShape* shape = VModifyShapeOf(rec);
                if (!shape || !rec->IsOKRec()) continue;
                const int id = shape->GetID();
                if (id != VShapeIDPoly && id != VShapeIDRect && id != VShapeIDRectAng) continue;
                const bool rect = id != VShapeIDPoly;
                VPoly poly;
                // Fewer than three points make no more than a single line, so there is nothing to
                // split.
                if (!VShapeToVPoly(shape, &poly) || poly.GetPtNum() < 3) continue;
                const VCElmAttr* attr = static_cast<VCElm*>(rec)->ElmAttr();
                // The attributes are copied before KeepArrows can strip the record's end arrow,
                // which the last piece still needs.
                const std::unique_ptr<VCElmAttr> before(attr ? VCElmAttrClone(attr) : nullptr);
                const int segs = poly.GetElmNum();
                edit.SetShape(rec, VModifySegment(poly, 0));
                edit.KeepArrows(rec, !rect, false);
                for (int j = 1; j < segs; ++j)
                    if (VGdbRec* piece =
                            edit.AddPiece(rec, VModifySegment(poly, j), before.get(), false, !rect && j == segs - 1))
                        added.Add(piece);
                ++split;
            }
        }
        sel->Add(&added, 0);
    }
    CWnd* view = manager ? manager->GetView() : nullptr;
    if (split > 0)
        VMessageBox(view, "連続線分解処理されました。", "連続線分解", MB_OK | MB_ICONINFORMATION);
    else
        VMessageBox(view, "選択データがありません、選択後に処理してください。", "連続線分解", MB_OK);
    return split;
}
