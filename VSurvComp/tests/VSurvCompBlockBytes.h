#pragma once
// Stored calculation blocks as a test states them: the expected bytes built field by field, the
// "計算DATA" block of a record, and a record carrying a given block.

#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

struct VSurvCompBytes {
    std::vector<unsigned char> b;
    VSurvCompBytes& I(std::int32_t v) { return Raw(&v, 4); }
    VSurvCompBytes& D(double v) { return Raw(&v, 8); }
    VSurvCompBytes& B(unsigned char v) { return Raw(&v, 1); }
    // A text as the stored form writes it: its byte length, then its bytes.
    VSurvCompBytes& S(const char* cp932)
    {
        I(static_cast<std::int32_t>(std::strlen(cp932)));
        return Raw(cp932, std::strlen(cp932));
    }
    VSurvCompBytes& Raw(const void* p, size_t n)
    {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
};

inline std::vector<unsigned char> VSurvCompCalcBlock(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    const DWORD n = rec->GetUserDataSize(VCALC_KEY_DATA);
    return p ? std::vector<unsigned char>(p, p + n) : std::vector<unsigned char>();
}

// A record of that name carrying block (none when it is empty).
inline std::unique_ptr<VCParts> VSurvCompBlockRec(const std::vector<unsigned char>& block, const char* name = "計算")
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    r->SetName(name);
    if (!block.empty()) r->SetUserData(VCALC_KEY_DATA, block.data(), static_cast<DWORD>(block.size()));
    return r;
}
