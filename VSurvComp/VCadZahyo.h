#pragma once
// The index over the stored points of one page: look-ups by point number and name, position, name
// and height of each point, the point nearest to a click, and the next free point name. It holds
// plain pointers into the page's database and does not watch it: after undo, redo, a deletion from
// outside or a change of page its owner calls Init again. Names are found through an index of the
// table's own, which follows the table's registrations and renames and notices a name changed by
// anyone else (undo and redo among them) at the next look-up; code that names many points in turn
// names them through ChgName, so that the index does not have to be checked again after each.
//
// Number mode (0, the mode every part of the system keeps): slot i holds the point numbered i + 1
// or is empty. List mode (any other value): points registered after the switch are appended and
// removed without leaving a gap.

#include "CString.h"
#include "VTypes.h"

#include <memory>

class VCBlk;
class VCBuff;
class VCCdb;
class VCGrp;
class VCMat;
class VGdbRec;
class VPoint;
class VRect;
struct VPt;

// Point numbers run from 1 to this; a stored number beyond it is not placed, so that a damaged
// drawing cannot make the table allocate without bound.
constexpr unsigned int VCADZAHYO_MAX_PTNO = 10000000;

class VCadZahyo {
public:
    VCadZahyo();
    VCadZahyo(const VCadZahyo&) = delete;
    VCadZahyo& operator=(const VCadZahyo&) = delete;
    virtual ~VCadZahyo();

    void Init(VCCdb* cdb);
    VCCdb* GetZahyoCdb() const;
    VCGrp* GetZahyoGrp() const;
    VCBlk* GetZahyoBlk() const;
    VCMat* GetZahyoMat() const;
    int GetZahyoMatNo() const;

    void Sort(BYTE mode);
    BYTE GetSortMode() const;

    int GetNum() const;
    int GetZhyoCnt() const;
    const VGdbRec* GetRec(int i) const;
    unsigned int GetPtNo(int i) const;
    // Empty for an empty slot.
    CString GetName(int i) const;
    const VPoint* GetPt(int i) const;
    const double* GetH(int i) const;
    // how: 0 set, 1 add bits, 2 keep only bits, 3 clear bits; i = -1 every point.
    void SetFlag(int i, unsigned long flags, int how);

    int SetData(VGdbRec* rec);
    int DelData(VGdbRec* rec);
    int DelData(int i);

    int PtNoToIdx(unsigned int ptNo) const;
    int NameToIdx(const CString& name) const;
    // Renames the point of slot i (undoably when a job is open) and keeps the name index; 0 when
    // the slot is empty.
    int ChgName(int i, const CString& name);
    int RecToIdx(const VGdbRec* rec) const;
    unsigned int GetLastPtNo() const;

    // The point nearest to a paper position: a point whose box holds it at once (distance 0), else
    // the one whose box centre is nearest (the lower slot on a tie). -1, and a distance of positive
    // infinity, when there is none.
    int Srch(const VPt& pos, double* distance) const;
    // Appends every point whose box centre lies in area; 1 when any was appended.
    int Srch(const VRect& area, VCBuff* out) const;

    // The next name after name (up) or before it, by its trailing number, that no point uses; empty
    // when the name has no trailing number or the number would become negative.
    CString NextPtName(const CString& name, int up) const;

protected:
    void SetData(int slot, VGdbRec* rec);

private:
    struct Data;
    std::unique_ptr<Data> m_p;
};
