#pragma once
// The stored calculations the report corpus reads (tests/data/reports/records): each family
// states its calculations as a surveyor leaves them, in every variant that lays a report out
// differently (empty, filled, with arcs or several rings, each mode, each older stored form), and
// the record each stores is kept as bytes. The corpus test then reads those bytes through the
// plug-ins, so the same records serve a tree of any age.

#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corpus {

// What a calculation stores: its record's name and its "計算DATA" block.
struct Stored {
    CString name;
    std::vector<BYTE> block;
};

struct Case {
    unsigned id = 0; // the command id: the calculation's type + 20000
    std::string variant;
    std::function<Stored(VSurvCompDoc&)> make;
};

using Family = std::vector<Case>;

// The document every maker binds its elements to.
VSurvCompDoc& Doc();

// What the element stores now.
inline Stored StoredOf(VSurvCompElm& e)
{
    std::unique_ptr<VCParts> rec(VCPartsClone());
    Stored s;
    if (!e.SetVGdbRecCalcData(rec.get())) return s;
    s.name = rec->GetName();
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    const DWORD n = rec->GetUserDataSize(VCALC_KEY_DATA);
    if (p) s.block.assign(p, p + n);
    return s;
}

// A case of element type E: a new element bound to the document, filled by fill (nothing for
// the empty variant), as it stores.
template <class E> Case Make(const char* variant, std::function<void(E&)> fill = nullptr)
{
    E probe;
    return {probe.GetID() + 20000u, variant, [fill](VSurvCompDoc& d) {
                E e;
                e.Init(&d.man, nullptr);
                if (fill) fill(e);
                return StoredOf(e);
            }};
}

// A case whose record is an older form of what fill leaves: edit turns the block the element
// stores into that form.
template <class E>
Case Older(const char* variant, std::function<void(E&)> fill, std::function<void(std::vector<BYTE>&, E&)> edit)
{
    E probe;
    return {probe.GetID() + 20000u, variant, [fill, edit](VSurvCompDoc& d) {
                E e;
                e.Init(&d.man, nullptr);
                if (fill) fill(e);
                Stored s = StoredOf(e);
                edit(s.block, e);
                return s;
            }};
}

// Block surgery for the older forms.
inline void PutVersion(std::vector<BYTE>& b, std::int32_t v)
{
    if (b.size() >= 4) std::memcpy(b.data(), &v, 4);
}
inline void Cut(std::vector<BYTE>& b, size_t at, size_t n)
{
    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

// The families, each in its own file.
Family AreaFamily();
Family AreaListFamily();
Family BatterFamily();
Family CoordFamily();
Family CrossFamily();
Family MiscFamily();
Family PerpFamily();
Family RouteFamily();
Family ShiftFamily();
Family StakeFamily();
Family TravFamily();

} // namespace corpus
