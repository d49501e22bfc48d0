/*
 * Reads and writes XLINE and RAY through one field table, with the virtual GetID choosing the
 * names that differ.
 */
#include "VDxfXLine.h"

#include "VDxfField.h"

namespace {

bool IsRay(const VDxfXLine& x) { return x.GetID() == VDXF_RAY; }

const VDxfFields<VDxfXLine>& XLineFields()
{
    using F = VDxfField<VDxfXLine>;
    // Built once and shared by all records, so it holds nothing of a single one; the subclass
    // marker is worked out per record.
    static const VDxfFields<VDxfXLine> fields{
        F::Handle(5, &VDxfXLine::Handle).Never(),
        F::Enti(&VDxfXLine::Enti),
        F::Fixed(100, [](const VDxfXLine& x) { return IsRay(x) ? "AcDbRay" : "AcDbXline"; }),
        F::Real(10, &VDxfXLine::X),
        F::Real(20, &VDxfXLine::Y),
        F::Real(30, &VDxfXLine::Z),
        F::Real(11, &VDxfXLine::DirX),
        F::Real(21, &VDxfXLine::DirY),
        F::Real(31, &VDxfXLine::DirZ),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfXLine::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfXLine::Read(const char* buf, unsigned len, unsigned pos)
{
    return XLineFields().Read(*this, buf, len, pos);
}

int VDxfXLine::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, IsRay(*this) ? "RAY" : "XLINE", Enti.PaperSpace);
    XLineFields().Write(file, *this);
    return 1;
}

// Needs its own override, because in the inherited Clone the type of *this is VDxfXLine.
VDxfRec* VDxfRay::Clone() const { return VDxfCloneOf(*this); }
