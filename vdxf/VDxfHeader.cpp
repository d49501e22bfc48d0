#include "VDxfHeader.h"

#include "VDxfField.h"
#include "VDxfWriteContext.h"

#include <vector>

namespace {

using F = VDxfField<VDxfHeader>;
using H = VDxfHeader;

// A variable: its name, given as a 9 pair, and the pairs that follow it. Rows the program sets
// itself are written only; the pairs of a variable not listed are passed over.
struct Var {
    const char* name;
    VDxfFields<H> fields;
    // Null: always written.
    bool (*writes)();
};

bool InDocument() { return VDxfWriting() != nullptr; }

// The variables in the order they are written.
const std::vector<Var>& Vars()
{
    static const std::vector<Var> vars{
        {"$ACADVER",
         {F::Custom(
             {1}, [](H& h, VDxfPairReader& r) { h.Version = r.Text(); },
             [](CFile* file, const H& h) { VDxfWritePair(file, 1, h.VersionText()); })},
         nullptr},
        {"$DWGCODEPAGE", {F::Fixed(3, "ANSI_932")}, nullptr},
        // The seed is the document's: a header written on its own has none.
        {"$HANDSEED",
         {F::Custom({}, nullptr, [](CFile* file, const H&) { VDxfWriteHandle(file, 5, VDxfWriting()->HandSeed); })},
         InDocument},
        {"$LTSCALE", {F::Real(40, &H::LtScale)}, nullptr},
        {"$LIMMIN", {F::Real(10, &H::LimMinX), F::Real(20, &H::LimMinY)}, nullptr},
        {"$LIMMAX", {F::Real(10, &H::LimMaxX), F::Real(20, &H::LimMaxY)}, nullptr},
        {"$EXTMIN", {F::Real(10, &H::ExtMinX), F::Real(20, &H::ExtMinY)}, nullptr},
        {"$EXTMAX", {F::Real(10, &H::ExtMaxX), F::Real(20, &H::ExtMaxY)}, nullptr},
        {"$PDMODE", {F::Fixed(70, "2")}, nullptr},
        {"$PDSIZE", {F::Fixed(40, "0.0")}, nullptr},
    };
    return vars;
}

const VDxfFields<H>* FieldsOf(const VDxfSpan& name)
{
    for (const Var& v : Vars())
        if (name.Equals(v.name)) return &v.fields;
    return nullptr;
}

} // namespace

VDxfRec* VDxfHeader::Clone() const { return VDxfCloneOf(*this); }

CString VDxfHeader::VersionText() const
{
    // Every file is written with the tables, handles and objects of AutoCAD 2000 and Shift-JIS
    // texts. Calling it R12 or R13 makes strict readers refuse it, and from AC1021 on readers
    // take the texts for UTF-8, so those versions are written as AC1015.
    if (Version.IsEmpty()) return "AC1015";
    const std::string v = Version.str();
    if (v.size() == 6 && v.compare(0, 2, "AC") == 0 && v.find_first_not_of("0123456789", 2) == std::string::npos &&
        (v.compare(2, 4, "1015") < 0 || v.compare(2, 4, "1018") > 0))
        return "AC1015";
    return Version;
}

unsigned VDxfHeader::Read(const char* buf, unsigned len, unsigned pos)
{
    const VDxfFields<H>* var = nullptr;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        if (r.Code() == 9)
            var = FieldsOf(r.Value());
        else if (var)
            var->Take(*this, r);
    }
    return r.Pos();
}

int VDxfHeader::Write(CFile* file) const
{
    if (!Comment.IsEmpty()) VDxfWritePair(file, 999, Comment);
    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "HEADER");
    for (const Var& v : Vars()) {
        if (v.writes && !v.writes()) continue;
        VDxfWritePair(file, 9, v.name);
        v.fields.Write(file, *this);
    }
    VDxfWritePair(file, 0, "ENDSEC");
    return 1;
}
