#include "ZPtPair.h"

#include "VFileIO.h"

#include <algorithm>

namespace {

int WriteSides(CFile* f, const ZPtPairRec& r)
{
    for (int s = 0; s < 2; ++s)
        if (!VFileWrite(f, &r.number[s], 4) || !VFileWriteCString(f, r.name[s]) || !VFileWrite(f, &r.X[s], 8) ||
            !VFileWrite(f, &r.Y[s], 8))
            return 0;
    return 1;
}

int ReadSides(CFile* f, ZPtPairRec* r)
{
    for (int s = 0; s < 2; ++s)
        if (!VFileRead(f, &r->number[s], 4) || !VFileReadCString(f, &r->name[s]) || !VFileRead(f, &r->X[s], 8) ||
            !VFileRead(f, &r->Y[s], 8))
            return 0;
    return 1;
}

} // namespace

int ZPtPairWrite(CFile* file, const ZPtPairRec& row) { return WriteSides(file, row) && VFileWrite(file, &row.flags, 1); }

int ZPtPairRead(CFile* file, ZPtPairRec* row) { return ReadSides(file, row) && VFileRead(file, &row->flags, 1); }

int ZPtPairWWrite(CFile* file, const ZPtPairWRec& row)
{
    return WriteSides(file, row) && VFileWrite(file, &row.weight, 4) && VFileWrite(file, &row.flags, 1) &&
           VFileWrite(file, &row.EX, 8) && VFileWrite(file, &row.EY, 8) && VFileWrite(file, &row.EL, 8);
}

int ZPtPairWRead(CFile* file, ZPtPairWRec* row, std::int32_t version)
{
    if (!ReadSides(file, row) || !VFileRead(file, &row->weight, 4) || !VFileRead(file, &row->flags, 1)) return 0;
    if (version < 2) {
        row->flags |= ZPTPAIR_NORES;
        return 1;
    }
    return VFileRead(file, &row->EX, 8) && VFileRead(file, &row->EY, 8) && VFileRead(file, &row->EL, 8);
}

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
    for (const auto& r : m_Rows) {
        const int ok = m_Weighted ? ZPtPairWWrite(file, static_cast<const ZPtPairWRec&>(*r)) : ZPtPairWrite(file, *r);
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
        const int ok = m_Weighted ? ZPtPairWRead(file, static_cast<ZPtPairWRec*>(r.get()), version)
                                  : ZPtPairRead(file, r.get());
        if (!ok) return 0;
        rows.push_back(std::move(r));
    }
    m_Rows = std::move(rows);
    return 1;
}
