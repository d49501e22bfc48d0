/*
 * Writes and reads the page's current attributes as separate named values, one registry-style
 * entry for each block. The blocks are stored as raw bytes, so their size is the only check on
 * their layout. Both directions carry on after a failure and report it in the result.
 */
#include "VCadSaveAttr.h"

#include "VCElmAttr.h"
#include "VDocMgr.h"
#include "VStringPrm.h"
#include "VSysReg.h"

namespace {

// A stored value counts only with exactly the size of what it replaces.
bool ReadExact(const CString& name, const char* value, void* data, DWORD size)
{
    if (VSysSizeUserReg(VCadAttrSetApp(), name, value) != size) return false;
    return VSysGetUserReg(VCadAttrSetApp(), name, value, data, size) != 0;
}

template <typename T> bool ReadInto(const CString& name, const char* value, T* target)
{
    if (!target) return false;
    // Reading into a copy keeps the attribute in force intact when the read fails.
    T v = *target;
    if (!ReadExact(name, value, &v, sizeof v)) return false;
    *target = v;
    return true;
}

template <typename T> bool Write(const CString& name, const char* value, const T* source)
{
    return source && VSysSetUserReg(VCadAttrSetApp(), name, value, source, sizeof *source);
}

} // namespace

int VCadSaveAttr(const CString& name, VDocMgr* man)
{
    if (!man || name.IsEmpty()) return 0;
    const BYTE faceType = static_cast<BYTE>(man->GetFaceType(-1));
    bool ok = Write(name, "FaceType", &faceType);
    // The write stands left of && so that it runs even when an earlier one failed.
    ok = Write(name, "EAttr", man->GetEAttr(-1)) && ok;
    ok = Write(name, "FAttr2", man->GetFAttr(-1)) && ok;
    ok = Write(name, "HAttr2", man->GetHAttr(-1)) && ok;
    ok = Write(name, "SPrm", man->GetSPrm(-1)) && ok;
    return ok ? 1 : 0;
}

int VCadReadAttr(const CString& name, VDocMgr* man)
{
    if (!man || name.IsEmpty()) return 0;
    bool all = true;
    BYTE faceType = static_cast<BYTE>(man->GetFaceType(-1));
    // Only face types 0 to 4 are taken: a stored 7 leaves the present type and makes the result 0.
    if (ReadExact(name, "FaceType", &faceType, 1) && faceType <= 4)
        man->SetNowFaceType(faceType);
    else
        all = false;
    all = ReadInto(name, "EAttr", man->GetEAttr(-1)) && all;
    all = ReadInto(name, "FAttr2", man->GetFAttr(-1)) && all;
    all = ReadInto(name, "HAttr2", man->GetHAttr(-1)) && all;
    all = ReadInto(name, "SPrm", man->GetSPrm(-1)) && all;
    // The attribute bars and the text settings show the set now in force.
    for (int k = 7; k <= 10; ++k) man->ResetData(k);
    return all ? 1 : 0;
}
