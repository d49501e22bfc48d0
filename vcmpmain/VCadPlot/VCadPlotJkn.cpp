/*
 * Loads and saves the report print's settings and placement in the per-user store, one named value
 * per field. Reading and writing walk the same table, whose rows tie a value name to a kind, a
 * range and a function that finds the member. Reading assigns a field after its checks pass and
 * otherwise leaves what the caller's block held; writing stores the members as they are, without a
 * range check. A member's address travels as void*, so the kind in a row must match the member's
 * real type.
 */
#include "VCadPlotJkn.h"

#include "VSysReg.h"

#include <cmath>

namespace {

const char* const kApp = "ALVANECAD";
const char* const kSection = "PRINTLISTPRM";

// A stored block is taken only when it has the member's own size: a shorter one would fill the
// member in part.
bool ReadBlock(const char* name, void* data, DWORD size)
{
    return VSysSizeUserReg(kApp, kSection, name) == size && VSysGetUserReg(kApp, kSection, name, data, size);
}

// A stored number is taken only when it is finite and inside the range its box allows.
void ReadDouble(const char* name, double* field, double lo, double hi)
{
    // Read into a local first, so a refused value leaves the field alone: a stored Sclx of 0 is
    // below 0.01, and a freshly built block keeps its 1.0.
    double v = 0.0;
    if (!ReadBlock(name, &v, sizeof v)) return;
    if (std::isfinite(v) && v >= lo && v <= hi) *field = v;
}

void ReadInt(const char* name, std::int32_t* field, std::int32_t lo, std::int32_t hi)
{
    std::int32_t v = 0;
    if (!ReadBlock(name, &v, sizeof v)) return;
    if (v >= lo && v <= hi) *field = v;
}

void ReadText(const char* name, CString* field)
{
    CString v;
    if (VSysGetUserReg(kApp, kSection, name, &v)) *field = v;
}

} // namespace

// The shared head starts on the current page, but a report starts on all pages. It is set in the
// body because a base class member cannot stand in this constructor's initialiser list.
VCadPlotListJkn::VCadPlotListJkn() { pageMode = 0; }

namespace {

// The stored fields of the report print, each with its value name, its kind and the range a
// number must lie in to be taken; one list serves reading and writing.
enum class Kind { Number, Count, Byte, Text, Attr };
// lo and hi count for Number and Count; the other kinds carry zeros that are not looked at. The
// accessor receives both blocks and picks the one its member lives in.
struct Field {
    const char* name;
    Kind kind;
    double lo, hi;
    void* (*at)(VCadPlotListJkn* j, VCadPlotListPlace* p);
};

// The member pointer is a template argument, so each instance is a plain function that fits
// Field::at. A null block gives a null address, which the reader skips; this lets a caller read
// one block alone.
template <auto M> void* InPlace(VCadPlotListJkn*, VCadPlotListPlace* p) { return p ? &(p->*M) : nullptr; }
template <auto M> void* InJkn(VCadPlotListJkn* j, VCadPlotListPlace*) { return j ? &(j->*M) : nullptr; }

// The names are the keys of values already stored, so renaming one makes the reader miss what
// users saved under it.
const Field kFields[] = {
    {"Pos0x", Kind::Number, -10000.0, 10000.0, InPlace<&VCadPlotListPlace::Pos0x>},
    {"Pos0y", Kind::Number, -10000.0, 10000.0, InPlace<&VCadPlotListPlace::Pos0y>},
    // A scale the boxes could never hold is the default, not an empty or mirrored report.
    {"Sclx", Kind::Number, 0.01, 1000.0, InPlace<&VCadPlotListPlace::Sclx>},
    {"Scly", Kind::Number, 0.01, 1000.0, InPlace<&VCadPlotListPlace::Scly>},
    {"m_Jkn.Flag", Kind::Byte, 0, 0, InJkn<&VCadPlotListJkn::Flag>},
    {"m_Jkn.PGPlus", Kind::Count, 0, 100000, InJkn<&VCadPlotListJkn::PGPlus>},
    {"m_Jkn.AllPGPlus", Kind::Count, 0, 100000, InJkn<&VCadPlotListJkn::AllPGPlus>},
    {"m_Jkn.PGPos", Kind::Count, 0, 3, InJkn<&VCadPlotListJkn::PGPos>},
    {"m_Jkn.PGDx", Kind::Number, -10000.0, 10000.0, InJkn<&VCadPlotListJkn::PGDx>},
    {"m_Jkn.PGDy", Kind::Number, -10000.0, 10000.0, InJkn<&VCadPlotListJkn::PGDy>},
    {"m_Jkn.PGMStr", Kind::Text, 0, 0, InJkn<&VCadPlotListJkn::PGMStr>},
    {"m_Jkn.PGNStr", Kind::Text, 0, 0, InJkn<&VCadPlotListJkn::PGNStr>},
    {"m_Jkn.PGUStr", Kind::Text, 0, 0, InJkn<&VCadPlotListJkn::PGUStr>},
    {"m_Jkn.DTPos", Kind::Count, 0, 3, InJkn<&VCadPlotListJkn::DTPos>},
    {"m_Jkn.DTDx", Kind::Number, -10000.0, 10000.0, InJkn<&VCadPlotListJkn::DTDx>},
    {"m_Jkn.DTDy", Kind::Number, -10000.0, 10000.0, InJkn<&VCadPlotListJkn::DTDy>},
    {"m_Jkn.LEAattr", Kind::Attr, 0, 0, InJkn<&VCadPlotListJkn::LEAattr>},
    {"m_Jkn.LEStrSize", Kind::Number, 0.01, 10000.0, InJkn<&VCadPlotListJkn::LEStrSize>},
    {"m_Jkn.SEAattr", Kind::Attr, 0, 0, InJkn<&VCadPlotListJkn::SEAattr>},
    {"m_Jkn.SEStrSize", Kind::Number, 0.01, 10000.0, InJkn<&VCadPlotListJkn::SEStrSize>},
};

DWORD SizeOf(Kind k)
{
    // Text falls to 0 because strings are written through the CString overload and do not come
    // here.
    switch (k) {
    case Kind::Number: return sizeof(double);
    case Kind::Count: return sizeof(std::int32_t);
    case Kind::Byte: return sizeof(BYTE);
    case Kind::Attr: return sizeof(VCElmAttr);
    default: return 0;
    }
}

} // namespace

void VCadPlotListJknRead(VCadPlotListJkn* j, VCadPlotListPlace* p)
{
    for (const Field& f : kFields) {
        void* at = f.at(j, p);
        if (!at) continue;
        switch (f.kind) {
        case Kind::Number: ReadDouble(f.name, static_cast<double*>(at), f.lo, f.hi); break;
        case Kind::Count:
            ReadInt(f.name, static_cast<std::int32_t*>(at), static_cast<std::int32_t>(f.lo),
                    static_cast<std::int32_t>(f.hi));
            break;
        case Kind::Text: ReadText(f.name, static_cast<CString*>(at)); break;
        case Kind::Byte: {
            BYTE v = 0;
            if (ReadBlock(f.name, &v, sizeof v)) *static_cast<BYTE*>(at) = v;
            break;
        }
        case Kind::Attr: {
            // The attribute is kept as its raw bytes, so if the type changes size, ReadBlock
            // refuses the old value and the default stays.
            VCElmAttr v;
            if (ReadBlock(f.name, &v, sizeof v)) *static_cast<VCElmAttr*>(at) = v;
            break;
        }
        }
    }
}

void VCadPlotListJknWrite(const VCadPlotListJkn& j, const VCadPlotListPlace& p)
{
    // The table's accessors take non-const pointers; the casts let the one table serve here too,
    // and this function changes nothing through them.
    auto* jm = const_cast<VCadPlotListJkn*>(&j);
    auto* pm = const_cast<VCadPlotListPlace*>(&p);
    for (const Field& f : kFields) {
        void* at = f.at(jm, pm);
        if (f.kind == Kind::Text)
            VSysSetUserReg(kApp, kSection, f.name, *static_cast<const CString*>(at));
        else
            VSysSetUserReg(kApp, kSection, f.name, at, SizeOf(f.kind));
    }
}
