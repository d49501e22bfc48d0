#pragma once
// The chain of elements (kind 17): an ordered chain of any kinds, each with a mode byte. Bit 0
// ends the connected run after the element, bit 1 ends it closed; the other bits are carried.

#include "VShape.h"
#include "VTypes.h"

#include <memory>

class VGBuff;
class VBufferByte;

class VMix : public VShape {
public:
    VMix();
    VMix(const VMix& m);
    ~VMix() override;
    VMix& operator=(const VMix& m);

    int operator==(const VMix& m) const;
    int operator!=(const VMix& m) const { return !(*this == m); }
    VMix operator*(const VMatrix& x) const;
    VMix& operator*=(const VMatrix& x);

    void Clear();
    int GetElmNum() const;
    VShapeID ElmId(int i) const;
    const VShape* Elm(int i) const;
    VShape* elm(int i);
    // The address of mode byte i, created with 0 when not stored yet; null out of range.
    const BYTE* Mode(int i) const;
    BYTE* mode(int i);
    // i = -1: every element's byte.
    void SetMode(int i, BYTE bits);
    void ResetMode(int i, BYTE bits);
    // The chain takes e over; a null e is refused with 0 and nothing changes.
    int AddElm(VShape* e, BYTE mode);
    int InsElm(int i, VShape* e, BYTE mode);
    int SetElm(int i, VShape* e, BYTE mode);
    int DelElm(int i);
    // Appends the connected runs as polylines and the pieces that join no run as copies.
    int GetData(VGBuff* out) const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override;
    VShapeID GetID() const override { return VShapeIDMix; }

private:
    struct State;
    std::unique_ptr<State> m_p;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};

// The number of defining points of an element by its kind.
int VGGetVShapeToPtNum(const VShape* e);
// The chain-wide index of point a of element k.
int VMixGetAllPosIdx(VMix* m, int k, int a);
// The element and point that hold chain-wide point a; 0 when the chain has fewer points.
int VMixGetAllPosIdx(VMix* m, int a, int* elm, int* pt);
