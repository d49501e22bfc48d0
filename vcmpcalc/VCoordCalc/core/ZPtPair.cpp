#include "ZPtPair.h"

#include "VFileFields.h"

#include <algorithm>

ZPtPairRec* ZPtPairList::Get(int i) const { return i >= 0 && i < GetNum() ? m_Rows[i].get() : nullptr; }

std::unique_ptr<ZPtPairRec> ZPtPairList::Make() const
{
    if (m_Weighted) return std::make_unique<ZPtPairWRec>();
    return std::make_unique<ZPtPairRec>();
}

ZPtPairRec* ZPtPairList::Add()
{
    m_Rows.push_back(Make());
    return m_Rows.back().get();
}

ZPtPairRec* ZPtPairList::Ins(int i)
{
    i = std::clamp(i, 0, GetNum());
    return m_Rows.insert(m_Rows.begin() + i, Make())->get();
}

int ZPtPairList::Del(int i)
{
    if (i < 0 || i >= GetNum()) return 0;
    m_Rows.erase(m_Rows.begin() + i);
    return 1;
}

int ZPtPairList::Write(CFile* file) const
{
    const auto n = static_cast<std::int32_t>(m_Rows.size());
    if (!VFileWrite(file, &n, 4)) return 0;
    const VFileFieldWriter w{file};
    for (const auto& r : m_Rows) {
        const int ok = m_Weighted ? ZPtPairWRec::Fields(static_cast<const ZPtPairWRec&>(*r), w, ZPTPAIRW_VERSION)
                                  : ZPtPairRec::Fields(*r, w);
        if (!ok) return 0;
    }
    return 1;
}

int ZPtPairList::Read(CFile* file, std::int32_t version)
{
    std::int32_t n = 0;
    const ULONGLONG least = !m_Weighted ? ZPTPAIR_MIN_BYTES : version < 2 ? ZPTPAIRW_MIN_BYTES_V1 : ZPTPAIRW_MIN_BYTES;
    // A count the rest of the block cannot hold is damage, not a reason to allocate.
    if (!VFileRead(file, &n, 4) || n < 0 || !VFileCanRead(file, static_cast<ULONGLONG>(n) * least)) return 0;
    std::vector<std::unique_ptr<ZPtPairRec>> rows;
    rows.reserve(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        std::unique_ptr<ZPtPairRec> r = Make();
        const VFileFieldReader rd{file};
        const int ok =
            m_Weighted ? ZPtPairWRec::Fields(static_cast<ZPtPairWRec&>(*r), rd, version) : ZPtPairRec::Fields(*r, rd);
        if (!ok) return 0;
        // An old record holds no residuals.
        if (m_Weighted && version < 2) r->flags |= ZPTPAIR_NORES;
        rows.push_back(std::move(r));
    }
    m_Rows = std::move(rows);
    return 1;
}
