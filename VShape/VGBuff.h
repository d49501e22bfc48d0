#pragma once
// An owning array of heap elements, deleted through their virtual destructors. Clear, Set and Del
// delete only when asked. Not copyable: Copy appends clones, Move appends the pointers.

#include "VTypes.h"

#include <memory>

class VShape;
class VMatrix;
class VGMatrix;
class VRect;

class VGBuff {
public:
    VGBuff();
    VGBuff(const VGBuff&) = delete;
    VGBuff& operator=(const VGBuff&) = delete;
    virtual ~VGBuff();

    int GetNum() const;
    VShape* Get(int i) const;
    int Add(VShape* e);
    int Ins(int i, VShape* e);
    int Set(int i, VShape* e, int del);
    int Del(int i, int del);
    void Clear(int del);
    // The union of the elements' bounding rectangles; 0 when none has one.
    int GetRect(VRect* r) const;
    VRect GetRect() const;
    void Matrix(const VMatrix& m);
    void MatrixUP(const VGMatrix& g);
    void MatrixPU(const VGMatrix& g);
    void Copy(const VGBuff& other);
    void Move(VGBuff& other);
    int GetCapacity() const;

private:
    struct State;
    std::unique_ptr<State> m_p;
};
