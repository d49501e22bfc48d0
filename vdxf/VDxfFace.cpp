/*
 * Reads and writes 3DFACE entities through one static field table, with the four corners handled
 * as a point run under codes 10 to 13, 20 to 23 and 30 to 33. Corners are kept exactly as read,
 * with no coordinate conversion after the last pair.
 */
#include "VDxfFace.h"

#include "VDxfField.h"

namespace {

const VDxfFields<VDxf3DFace>& FaceFields()
{
    using F = VDxfField<VDxf3DFace>;
    // The edge flags carry no condition, so they are written even when 0.
    static const VDxfFields<VDxf3DFace> fields{
        F::Handle(5, &VDxf3DFace::Handle).Never(),
        F::Enti(&VDxf3DFace::Enti),
        F::Fixed(100, "AcDbFace"),
        F::Custom(
            VDxfPointRunCodes(4), [](VDxf3DFace& s, VDxfPairReader& r) { VDxfReadPointRun(r, s.X, s.Y, s.Z, 4); },
            [](CFile* f, const VDxf3DFace& s) { VDxfWritePointRun(f, s.X, s.Y, s.Z, 4); }),
        F::Int(70, &VDxf3DFace::EdgeFlags),
    };
    return fields;
}

} // namespace

VDxfRec* VDxf3DFace::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxf3DFace::Read(const char* buf, unsigned len, unsigned pos)
{
    return FaceFields().Read(*this, buf, len, pos);
}

int VDxf3DFace::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "3DFACE", Enti.PaperSpace);
    FaceFields().Write(file, *this);
    return 1;
}
