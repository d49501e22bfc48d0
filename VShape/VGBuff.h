#pragma once
// An owning array of heap elements, deleted through their virtual destructors. Clear, Set and Del
// delete only when asked. Not copyable: Copy appends clones, Move appends the pointers.

#include "VOwnedBuff.h"
#include "VTypes.h"

class VShape;
class VMatrix;
class VGMatrix;
class VRect;

class VGBuff : public VOwnedBuff<VShape, 20> {
public:
    VGBuff() = default;
    ~VGBuff() override;

    // The union of the elements' bounding rectangles; 0 when none has one.
    int GetRect(VRect* r) const;
    VRect GetRect() const;
    void Matrix(const VMatrix& m);
    void MatrixUP(const VGMatrix& g);
    void MatrixPU(const VGMatrix& g);
    void Copy(const VGBuff& other);

protected:
    void Drop(VShape* p) override;
};
