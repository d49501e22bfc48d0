#pragma once
// One change of existing drawing records as one undo job titled as the command: shapes replaced,
// arrows taken off, pieces added beside their source and records deleted, with the area the
// records covered before and after redrawn once the job has ended and the view's display area
// brought up to date. Also the conversions between a record's own coordinates and paper.

#include "CString.h"
#include "VRect.h"
#include "VTypes.h"

#include <memory>
#include <vector>

struct VCElmAttr;
class VDocMgr;
class VGdbRec;
class VShape;
class VUndoJob;

class VModifyEdit {
public:
    VModifyEdit(VDocMgr* manager, const CString& undoTitle);
    VModifyEdit(const VModifyEdit&) = delete;
    VModifyEdit& operator=(const VModifyEdit&) = delete;
    ~VModifyEdit();

    int IsValid() const { return m_job != nullptr; }
    // Something was changed, added or deleted.
    int IsChanged() const { return m_changed; }

    // The record's box joins the redrawn area (before a change; after it the job adds it again).
    void Touch(VGdbRec* rec);
    void TouchBox(const VRect& paper);
    // The element record takes the shape (its own coordinates).
    int SetShape(VGdbRec* rec, std::unique_ptr<VShape> shape);
    // When the attributes carry an arrow, a copy with the start and end arrows kept only as asked
    // replaces them.
    void KeepArrows(VGdbRec* rec, bool keepStart, bool keepEnd);
    // A copy of the record's own data holding the shape, with a copy of attr (the record's own
    // when null) whose arrows are kept only as asked, added to the record's parent.
    VGdbRec* AddPiece(VGdbRec* like, std::unique_ptr<VShape> shape, const VCElmAttr* attr, bool keepStart,
                      bool keepEnd);
    // Takes a record over and adds it to its new parent.
    int Add(VGdbRec* parent, VGdbRec* rec);
    int Delete(VGdbRec* rec);

    // Ends the job now and redraws.
    void Finish();

private:
    VDocMgr* m_man;
    std::unique_ptr<VUndoJob> m_job;
    std::vector<VGdbRec*> m_touched;
    VRect m_area;
    bool m_hasArea = false;
    int m_changed = 0;
};

// The shape of an element record converted to paper through its matrix; null when it has none.
std::unique_ptr<VShape> VModifyPaperShape(const VGdbRec* rec);
// A paper shape taken into the record's own coordinates, in place.
void VModifyToRecord(const VGdbRec* rec, VShape* shape);
// The record's element shape, or null.
const VShape* VModifyShapeOf(const VGdbRec* rec);
// The copy of attributes with both arrows cleared, or null when it carries none.
VCElmAttr* VModifyNoArrowAttr(const VCElmAttr* attr);
