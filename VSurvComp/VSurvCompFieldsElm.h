#pragma once
// A calculation element whose stored block is one stored part S, its fields listed once in
// S::Fields(s, walker, version) and walked by either walker of VFileFields.h, under the record's
// name as the calculation's title: writing and reading can never disagree, and a block that does
// not read whole leaves the part as it was.

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VSurvCompElm.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

class VSurvCompFieldsElm : public VSurvCompElm {
public:
    CString title;

    CString* CalcTitle() override { return &title; }
    CString GetPrintListName() override { return title; }

protected:
    // The title as the record's name, and stored as the block of that version.
    template <class S> int PutFields(VGdbRec* rec, std::int32_t version, const S& stored)
    {
        if (!rec) return 0;
        rec->SetName(title);
        return PutCalcData(rec, version,
                           [&stored, version](CFile* f) { return S::Fields(stored, VFileFieldWriter{f}, version); });
    }
    // The record's name as the title whatever the block holds; then a block of versions
    // minVersion to maxVersion read into a fresh S, which replaces stored (after after, when
    // given) only when every field was read.
    template <class S, class After = std::nullptr_t> int
    GetFields(const VGdbRec* rec, std::int32_t minVersion, std::int32_t maxVersion, S& stored, After after = nullptr)
    {
        if (!rec) return 0;
        title = rec->GetName();
        return GetCalcData(rec, minVersion, maxVersion, [&](CFile* f, std::int32_t version) {
            S read;
            if (!S::Fields(read, VFileFieldReader{f}, version)) return 0;
            if constexpr (!std::is_same_v<After, std::nullptr_t>) after(read, version);
            stored = std::move(read);
            return 1;
        });
    }
};

// A fields element whose stored block is the whole of its stored part S: written at version, read
// from minVersion on. Base is VSurvCompFieldsElm or a class derived from it.
template <class S, std::int32_t version, std::int32_t minVersion = version, class Base = VSurvCompFieldsElm>
class VSurvCompStoredElm : public Base, public S {
public:
    int SetVGdbRecCalcData(VGdbRec* rec) override
    {
        return this->PutFields(rec, version, static_cast<const S&>(*this));
    }
    int GetVGdbRecCalcData(const VGdbRec* rec) override
    {
        return this->GetFields(rec, minVersion, version, static_cast<S&>(*this));
    }
};
