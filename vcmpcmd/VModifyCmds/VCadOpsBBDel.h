#pragma once
// The partial delete: the stretch of a line, arc, circle, polyline or rectangle around the click,
// between the nearest crossings with other elements on either side, is removed; what remains
// stays, the first piece in the picked record and the others in new records beside it. A lone
// element goes whole, except a polyline, which loses only the clicked segment.

#include "VCExSrchElmPt.h"
#include "VCadOpsPtCmd.h"

#include <memory>
#include <vector>

class VPtBuff;
class VShape;

// What remains of the element e (paper coordinates: a line, a circle, a three-point arc or a
// polyline) clicked at c and crossed at the points x; entries may be null (nothing on that side).
std::vector<std::unique_ptr<VShape>> VBBDelPieces(const VShape* e, const VPt& c, const VPtBuff& x);

class VCadOpsBBDel : public VCadOpsPtCmd {
public:
    explicit VCadOpsBBDel(VDocMgr* manager);

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;

    // The partial delete at the paper point; 1 when something was picked and changed.
    int Run(const VPt& paper);

protected:
    CString GetPrompt() override { return "[部分削除] 部分削除する図形を指定してください。"; }
    void DrawRubber(CDC*, const VMatrix&) override {}

private:
    VCExSrchElmPtPrm m_pick;
};
