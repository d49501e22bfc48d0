#include "VCadData.h"

#include "CString.h"
#include "VCUserDataName.h"
#include "VGdbRec.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const char* const kCmdId = "CMDID";
const char* const kDataType = "DATATYPE";
const char* const kTimeC = "TIME_C";
const char* const kTimeU = "TIME_U";

CString HName(int index)
{
    if (index < 0) return CString("H");
    // Imports name two heights for every line they read: no formatting for "H" and a number.
    char name[16] = {'H'};
    const auto end = std::to_chars(name + 1, name + sizeof name, index).ptr;
    return CString(name, static_cast<int>(end - name));
}

// The numbers of the height names an import sets on every record, found in the name table once
// (a line read from a file takes two of them); null for a name past them.
const VCUserDataName* HKey(int index)
{
    constexpr int kKept = 8;
    static const struct Keys {
        VCUserDataName k[kKept + 1];
        Keys()
        {
            for (int i = -1; i < kKept; ++i) k[i + 1] = HName(i);
        }
    } keys;
    return index >= -1 && index < kKept ? &keys.k[index + 1] : nullptr;
}

// A block is taken only when it has exactly the size of the value: a block of another size
// stored under one of these names is never copied over the caller's memory.
template <typename T> int GetFixed(const VGdbRec* rec, const CString& name, T* out)
{
    if (!rec || !rec->IsUserData(name) || rec->GetUserDataSize(name) != sizeof(T)) return 0;
    const BYTE* p = rec->GetUserDataPtr(name);
    if (!p) return 0;
    std::memcpy(out, p, sizeof(T));
    return 1;
}

template <typename T> void SetFixed(VGdbRec* rec, const CString& name, const T& v)
{
    if (rec) rec->SetUserData(name, &v, sizeof(T));
}

// A numbered height name: "H" followed by a decimal digit, then anything.
int IsNumberedH(const CString& name)
{
    return name.GetLength() > 1 && name[0] == 'H' && name[1] >= '0' && name[1] <= '9' ? 1 : 0;
}

} // namespace

void VCDataSetCmdID(VGdbRec* rec, unsigned int id) { SetFixed(rec, kCmdId, static_cast<std::uint32_t>(id)); }

unsigned int VCDataGetCmdID(const VGdbRec* rec)
{
    std::uint32_t v = 0;
    return GetFixed(rec, kCmdId, &v) ? v : 0;
}

void VCDataSetDataType(VGdbRec* rec, unsigned int type) { SetFixed(rec, kDataType, static_cast<std::uint32_t>(type)); }

unsigned int VCDataGetDataType(const VGdbRec* rec)
{
    std::uint32_t v = 0;
    return GetFixed(rec, kDataType, &v) ? v : 0;
}

void VCDataSetTime(VGdbRec* rec, const std::int64_t& t) { SetFixed(rec, kTimeC, t); }

std::int64_t VCDataGetTime(const VGdbRec* rec)
{
    std::int64_t v = 0;
    return GetFixed(rec, kTimeC, &v) ? v : 0;
}

void VCDataSetUpTime(VGdbRec* rec, const std::int64_t& t) { SetFixed(rec, kTimeU, t); }

std::int64_t VCDataGetUpTime(const VGdbRec* rec)
{
    std::int64_t v = 0;
    return GetFixed(rec, kTimeU, &v) ? v : 0;
}

int VCDataIsH(const VGdbRec* rec, int index) { return rec && rec->IsUserData(HName(index)) ? 1 : 0; }

void VCDataSetH(VGdbRec* rec, const double& h, int index)
{
    if (!rec) return;
    if (const VCUserDataName* key = HKey(index))
        rec->SetUserDataKey(*key, &h, sizeof(double));
    else
        SetFixed(rec, HName(index), h);
}

void VCDataSetHs(VGdbRec* rec, const double* h, int n)
{
    if (!rec || !h) return;
    bool held = false;
    for (int e = 0; e < rec->GetUserDataNum() && !held; ++e) {
        const CString* name = rec->GetUserDataName(e);
        held = name && IsNumberedH(*name);
    }
    if (held) {
        for (int i = 0; i < n; ++i) VCDataSetH(rec, h[i], i);
        return;
    }
    // The numbers of "H0" up, found in the name table once a process: a curve of a million points
    // would look up a million names at every import.
    static std::mutex lock;
    static std::vector<VCUserDataName> keys;
    const std::lock_guard<std::mutex> hold(lock);
    while (keys.size() < static_cast<size_t>(std::max(n, 0))) keys.emplace_back(HName(static_cast<int>(keys.size())));
    rec->ReserveUserData(rec->GetUserDataNum() + n);
    for (int i = 0; i < n; ++i) rec->AppendUserDataKey(keys[static_cast<size_t>(i)], &h[i], sizeof(double));
}

int VCDataGetH(const VGdbRec* rec, double* out, int index)
{
    if (!out) return 0;
    return GetFixed(rec, HName(index), out);
}

void VCDataDelH(VGdbRec* rec, int index)
{
    if (rec && rec->IsUserData(HName(index))) rec->DelUserData(HName(index));
}

void VCDataClearH(VGdbRec* rec)
{
    if (!rec) return;
    if (rec->IsUserData("H")) rec->DelUserData("H");
    for (int i = 0; i < rec->GetUserDataNum();) {
        const CString* name = rec->GetUserDataName(i);
        if (name && IsNumberedH(*name))
            rec->DelUserDataPtr(i);
        else
            ++i;
    }
}

void VCDataInsH(VGdbRec* rec, int from, int end)
{
    if (!rec) return;
    if (end == -1) {
        end = 0;
        for (int i = 0; i < rec->GetUserDataNum(); ++i) {
            const CString* name = rec->GetUserDataName(i);
            if (!name || !IsNumberedH(*name)) continue;
            const long n = std::strtol(name->GetString() + 1, nullptr, 10);
            if (n >= 0 && n < 0x7fffffff && n + 1 > end) end = static_cast<int>(n + 1);
        }
    }
    for (int c = end - 1; c >= from && c >= 0; --c) {
        const CString src = HName(c);
        if (!rec->IsUserData(src)) continue;
        const DWORD size = rec->GetUserDataSize(src);
        const BYTE* p = rec->GetUserDataPtr(src);
        // Copy first: the source block goes away with the deletion below.
        std::unique_ptr<BYTE[]> bytes(new BYTE[size ? size : 1]);
        if (p && size) std::memcpy(bytes.get(), p, size);
        rec->SetUserData(HName(c + 1), bytes.get(), size);
        rec->DelUserData(src);
    }
}
