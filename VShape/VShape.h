#pragma once
// The base of every geometric element. It holds nothing but its virtual table; each kind
// overrides the eleven operations below and adds none.

#include "VSlabPool.h"
#include "VTypes.h"

class CFile;
class VMatrix;
class VMemSpan;
class VMemSpanOut;
class VGMatrix;

// The element kinds, stored as int32 wherever a kind is written.
enum VShapeID : int {
    VShapeIDNone = 0,
    VShapeIDPoint = 1,
    VShapeIDLine = 2,
    VShapeIDCircle = 3,
    VShapeIDCir3Pt = 4,
    VShapeIDArc = 5,
    VShapeIDArcAng = 6,
    VShapeIDRect = 7,
    VShapeIDRectAng = 8,
    VShapeIDPoly = 9,
    VShapeIDSpline = 10,
    VShapeIDBezier = 11,
    VShapeIDEllipse = 12,
    VShapeIDEllipseArc = 13,
    VShapeIDString = 14,
    VShapeIDFrame = 15,
    VShapeIDItem = 16,
    VShapeIDMix = 17,
    VShapeIDClothoid = 18,
};

// Shapes come from the slab pools: a drawing's points and lines are made in millions.
class VShape : public VSlabObject {
public:
    VShape() = default;
    VShape(const VShape&) = default;
    VShape& operator=(const VShape&) = default;
    virtual ~VShape() = default;

    virtual void Matrix(const VMatrix& m);
    // User to paper coordinates, in place.
    virtual void MatrixUP(const VGMatrix& g);
    // Paper to user coordinates, in place.
    virtual void MatrixPU(const VGMatrix& g);
    // The element's own record, beginning with its version byte; the base writes nothing.
    virtual int Write(CFile* f) const;
    // The same record into the room of a write-behind block; 0 when it does not fit, and then it
    // is written to the file. The base writes none.
    virtual int WriteSpan(VMemSpanOut* s) const;
    virtual int Read(CFile* f);
    // The same record from bytes already in memory; 0 when they do not hold it whole, and then
    // the file decides. The base reads none.
    virtual int ReadSpan(VMemSpan* s);
    // A size figure of the element's data, not the length of its record.
    virtual UINT DataSize() const;
    // A new heap copy owned by the caller.
    virtual VShape* Clone() const;
    virtual VShapeID GetID() const;
};
