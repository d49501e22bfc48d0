#pragma once
// What every record of the route's calculations keeps alike: its title, and its stored fields,
// the base S, written and read back whole through S's one field list.

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <utility>

template <class S> class RouteCalcElm : public VSurvCompElm, public S {
public:
    CString m_Name;

    CString GetPrintListName() override { return m_Name; }
    CString* CalcTitle() override { return &m_Name; }

protected:
    // Stores S under the record's title; fields(s, walker, version) walks S's fields.
    template <class F> int PutStored(VGdbRec* rec, std::int32_t version, F fields)
    {
        if (!rec) return 0;
        rec->SetName(m_Name);
        return PutCalcData(rec, version, [this, version, &fields](CFile* f) {
            return fields(static_cast<const S&>(*this), VFileFieldWriter{f}, version);
        });
    }

    // The whole block is read into a copy before anything changes, so a short or foreign block
    // leaves the element as it was (the title apart, which is the record's name).
    template <class F> int GetStored(const VGdbRec* rec, std::int32_t minVersion, std::int32_t maxVersion, F fields)
    {
        if (!rec) return 0;
        m_Name = rec->GetName();
        return GetCalcData(rec, minVersion, maxVersion, [this, &fields](CFile* f, std::int32_t version) {
            S read;
            if (!fields(read, VFileFieldReader{f}, version)) return 0;
            static_cast<S&>(*this) = std::move(read);
            return 1;
        });
    }
};
