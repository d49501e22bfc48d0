#pragma once
// The element stream: version byte 1, the kind as int32, then the element's own record. It is how
// an element of any kind is stored and read back by a reader that does not know the kind.

class CFile;
class VMemSpan;
class VMemSpanOut;
class VShape;

// 1 when the whole record was written; 0 at the first failed write.
int VShapeFileWrite(const VShape* elm, CFile* file);
// The same into the room of a write-behind block; 0 also where it does not fit.
int VShapeFileWrite(const VShape* elm, VMemSpanOut* s);
// A new element owned by the caller, or null (nothing left allocated) for a wrong version, a kind
// outside 1 to 18, or a record that does not read.
VShape* VShapeFileRead(CFile* file);
// The same from bytes in memory; null also where they do not hold the record whole.
VShape* VShapeFileRead(VMemSpan* s);
// A default element of a kind, or null for a kind that has no class.
VShape* VShapeCreate(int id);
