#pragma once
// An owning array of heap points. It deletes what its cells hold when destroyed; Clear, Set and
// Del delete only when asked. Not copyable: Copy appends copies, Move appends the pointers.

#include "VOwnedBuff.h"
#include "VPt.h"
#include "VTypes.h"

class VMatrix;
class VGMatrix;
class VRect;

class VPtBuff : public VOwnedBuff<VPt, 50> {
public:
    VPtBuff() = default;
    ~VPtBuff() override;

    // The smallest rectangle around the points; 0 when there is none.
    int GetRect(VRect* r) const;
    VRect GetRect() const;
    void Matrix(const VMatrix& m);
    void MatrixUP(const VGMatrix& g);
    void MatrixPU(const VGMatrix& g);
    void Copy(const VPtBuff& other);
};
