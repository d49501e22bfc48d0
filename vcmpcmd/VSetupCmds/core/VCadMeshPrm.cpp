/*
 * Moves a VCadMeshPrm to and from the per-user registry and binary parameter files by walking one
 * table of fields. The table gives each field's name, kind and member, so registry names and file
 * order both come from it. A file holds a 4-byte version word followed by the fields, and the path
 * functions add opening, the version and the commit around the field functions. Registry reads
 * accept fields one at a time, whereas a file read succeeds or fails as a whole.
 */
#include "VCadMeshPrm.h"

#include "CException.h"
#include "CFile.h"
#include "VFileIO.h"
#include "VFilePath.h"
#include "VSaveFile.h"
#include "VSysReg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum class Kind { Byte, Int, Double, Text };

// One row per field, in stored order: its name (the registry's value name after the prefix) and
// the member it names. Registry and file walk the same table.
struct Field {
    const char* name;
    // Selects which member pointer Ptr follows. The matching pointer must be set, since following
    // a null one is undefined.
    Kind kind;
    BYTE VCadMeshPrm::*b = nullptr;
    std::int32_t VCadMeshPrm::*i = nullptr;
    double VCadMeshPrm::*d = nullptr;
    CString VCadMeshPrm::*s = nullptr;
    bool version2Only = false;

    void* Ptr(VCadMeshPrm* p) const
    {
        switch (kind) {
        case Kind::Byte: return &(p->*b);
        case Kind::Int: return &(p->*i);
        case Kind::Double: return &(p->*d);
        case Kind::Text: return &(p->*s);
        }
        return nullptr;
    }
    const void* Ptr(const VCadMeshPrm* p) const { return Ptr(const_cast<VCadMeshPrm*>(p)); }
    // Text falls into the 8 as well, which is not its size; the read and write loops branch on
    // Text before they ask for a width.
    UINT Width() const { return kind == Kind::Byte ? 1 : kind == Kind::Int ? 4 : 8; }
};

// The member pointer can go in the braces because b is the first pointer in Field; the other
// helpers set theirs by name.
Field B(const char* n, BYTE VCadMeshPrm::*m) { return {n, Kind::Byte, m}; }
Field I(const char* n, std::int32_t VCadMeshPrm::*m, bool v2 = false)
{
    Field f{n, Kind::Int};
    f.i = m;
    f.version2Only = v2;
    return f;
}
Field D(const char* n, double VCadMeshPrm::*m)
{
    Field f{n, Kind::Double};
    f.d = m;
    return f;
}
Field S(const char* n, CString VCadMeshPrm::*m)
{
    Field f{n, Kind::Text};
    f.s = m;
    return f;
}

using P = VCadMeshPrm;
// The row order is the file layout, so moving, removing or inserting a row shifts every later
// field in existing files. A version 1 file goes straight from Zahyo_Scale to Layer_InWaku, and
// Zahyo_HType then keeps the caller's value.
const Field kFields[] = {
    B("Waku_Flag", &P::Waku_Flag),       D("Waku_D", &P::Waku_D),
    B("TBHG_Type", &P::TBHG_Type),       D("TBHG_Dx", &P::TBHG_Dx),
    D("TBHG_Dy", &P::TBHG_Dy),           I("TBHG_DxBNum", &P::TBHG_DxBNum),
    I("TBHG_DyBNum", &P::TBHG_DyBNum),   D("TBHG_TonboS", &P::TBHG_TonboS),
    B("Zahyo_Flag", &P::Zahyo_Flag),     B("Zahyo_LType", &P::Zahyo_LType),
    D("Zahyo_HigeS", &P::Zahyo_HigeS),   D("Zahyo_StrS", &P::Zahyo_StrS),
    I("Zahyo_Keta", &P::Zahyo_Keta),     S("Zahyo_DxTStr", &P::Zahyo_DxTStr),
    S("Zahyo_DyTStr", &P::Zahyo_DyTStr), S("Zahyo_BStr", &P::Zahyo_BStr),
    D("Zahyo_Scale", &P::Zahyo_Scale),   I("Zahyo_HType", &P::Zahyo_HType, true),
    B("Layer_InWaku", &P::Layer_InWaku), B("Layer_OutWaku", &P::Layer_OutWaku),
    B("Layer_Other", &P::Layer_Other),   B("Layer_Tonbo1", &P::Layer_Tonbo1),
    B("Layer_Tonbo2", &P::Layer_Tonbo2),
};

const char* const kApp = "VCADDOC";
const char* const kSection = "VCadMeshPrm";

// A stored value is taken only when it makes sense to build with; the dialog's limits hold the rest.
bool Usable(const Field& f, const void* bytes)
{
    if (f.kind == Kind::Double) {
        // Copied out because the bytes come from a plain buffer with no type or alignment of its
        // own.
        double v = 0.0;
        std::memcpy(&v, bytes, sizeof v);
        return std::isfinite(v);
    }
    // The decimals are the one integer with a range here: a stored 7 is ignored and the field
    // keeps its earlier value. File reads do not pass through this test.
    if (f.kind == Kind::Int && f.i == &P::Zahyo_Keta) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes, sizeof v);
        return v >= 0 && v <= 4;
    }
    return true;
}

} // namespace

int ReadMeshPrmReg(const CString& prefix, VCadMeshPrm* prm)
{
    if (!prm) return 1;
    for (const Field& f : kFields) {
        const CString name = prefix + f.name;
        if (f.kind == Kind::Text) {
            // Starts from the present text and is assigned back only on success, so a failed read
            // cannot disturb the field.
            CString s = *static_cast<CString*>(f.Ptr(prm));
            if (VSysGetUserReg(kApp, kSection, name, &s)) *static_cast<CString*>(f.Ptr(prm)) = s;
            continue;
        }
        // Eight bytes hold the widest non-text field, a double.
        BYTE bytes[8] = {};
        if (!VSysGetUserReg(kApp, kSection, name, bytes, f.Width())) continue;
        if (Usable(f, bytes)) std::memcpy(f.Ptr(prm), bytes, f.Width());
    }
    return 1;
}

int WriteMeshPrmReg(const CString& prefix, const VCadMeshPrm* prm)
{
    if (!prm) return 1;
    for (const Field& f : kFields) {
        const CString name = prefix + f.name;
        if (f.kind == Kind::Text)
            VSysSetUserReg(kApp, kSection, name, *static_cast<const CString*>(f.Ptr(prm)));
        else
            VSysSetUserReg(kApp, kSection, name, f.Ptr(prm), f.Width());
    }
    return 1;
}

int ReadMeshPrmFile(CFile* f, VCadMeshPrm* prm, std::int32_t version)
{
    if (!f || !prm || (version != 1 && version != 2)) return 0;
    // Read into a copy, so that a short file changes nothing of the caller's block.
    VCadMeshPrm work = *prm;
    for (const Field& field : kFields) {
        if (field.version2Only && version < 2) continue;
        if (field.kind == Kind::Text) {
            // The reader checks the count against the bytes left before it takes them.
            if (!VFileReadCString(f, static_cast<CString*>(field.Ptr(&work)))) return 0;
        } else if (!VFileRead(f, field.Ptr(&work), field.Width())) {
            return 0;
        }
    }
    *prm = work;
    return 1;
}

int WriteMeshPrmFile(CFile* f, const VCadMeshPrm* prm)
{
    if (!f || !prm) return 0;
    for (const Field& field : kFields) {
        const int ok = field.kind == Kind::Text ? VFileWriteCString(f, *static_cast<const CString*>(field.Ptr(prm)))
                                                : VFileWrite(f, field.Ptr(prm), field.Width());
        if (!ok) return 0;
    }
    return 1;
}

int VCadMeshPrmReadPath(const CString& path, VCadMeshPrm* prm)
{
    CFile f;
    if (!f.Open(path.GetString(), CFile::modeRead | CFile::typeBinary)) return 0;
    std::int32_t version = 0;
    // The version must be read first, as ReadMeshPrmFile needs it to choose the fields and refuses
    // any number but 1 or 2.
    const int ok = VFileRead(&f, &version, 4) && ReadMeshPrmFile(&f, prm, version);
    f.Close();
    return ok;
}

int VCadMeshPrmWritePath(const CString& path, const VCadMeshPrm* prm)
{
    VSaveFile out;
    if (!out.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    const std::int32_t version = VCADMESHPRM_VERSION;
    // Commit runs last and only after every write has succeeded; any failure before or in it leads
    // to Abort.
    if (VFileWrite(&out, &version, 4) && WriteMeshPrmFile(&out, prm) && out.Commit()) return 1;
    out.Abort();
    return 0;
}

CString VCadMeshPrmFileName(const CString& path)
{
    CString out = path;
    const int slash = std::max(out.ReverseFind('/'), out.ReverseFind('\\'));
    // A dot counts only after the last separator. "plan.v1.dat" becomes "plan.v1.msp", while
    // "/a.b/mesh" has its dot in the folder name and becomes "/a.b/mesh.msp".
    const int dot = out.ReverseFind('.');
    if (dot > slash) out = out.Left(dot);
    return out + ".msp";
}
