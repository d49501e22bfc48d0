#pragma once
// An owning array of heap points. It deletes what its cells hold when destroyed; Clear, Set and
// Del delete only when asked. Not copyable: Copy appends copies, Move appends the pointers.

#include "VPt.h"
#include "VTypes.h"

#include <memory>

class VMatrix;
class VGMatrix;
class VRect;

class VPtBuff {
public:
    VPtBuff();
    VPtBuff(const VPtBuff&) = delete;
    VPtBuff& operator=(const VPtBuff&) = delete;
    virtual ~VPtBuff();

    int GetNum() const;
    // Point i, null outside the count.
    VPt* Get(int i) const;
    // Takes ownership; the index of the new entry.
    int Add(VPt* p);
    // Before entry i when it exists, else appended; the index given.
    int Ins(int i, VPt* p);
    // 0 and p stays the caller's when i is out of range.
    int Set(int i, VPt* p, int del);
    int Del(int i, int del);
    void Clear(int del);
    int GetRect(VRect* r) const;
    VRect GetRect() const;
    void Matrix(const VMatrix& m);
    void MatrixUP(const VGMatrix& g);
    void MatrixPU(const VGMatrix& g);
    void Copy(const VPtBuff& other);
    void Move(VPtBuff& other);
    // The cells allocated, for callers that watch growth.
    int GetCapacity() const;

private:
    struct State;
    std::unique_ptr<State> m_p;
};
