/*
 * Keeps an owned list of point-pair rows, plain or weighted, and moves it to or from its record
 * form. Both Walk overloads run the one Fields template, so reading and writing follow the same
 * field tables in the same order. Make alone picks the row type, which is what lets Fields cast
 * the rows of a weighted list.
 */
#include "ZPtPair.h"

#include "VFileFields.h"
#include "ZPairFields.h"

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
    // An index of -1 inserts at the front, one past the end appends.
    i = std::clamp(i, 0, GetNum());
    return m_Rows.insert(m_Rows.begin() + i, Make())->get();
}

int ZPtPairList::Del(int i)
{
    if (i < 0 || i >= GetNum()) return 0;
    m_Rows.erase(m_Rows.begin() + i);
    return 1;
}

template <class L, class Op> int ZPtPairList::Fields(L& list, Op op, std::int32_t version)
{
    if (!list.m_Weighted)
        return op.Rows(
            list.m_Rows, VCalcFieldsMinBytes(ZPairFields()), [](ZPtPairRec& r, Op& o) { return ZPairRowFields(r, o); },
            [&list] { return list.Make(); });
    // Version 1 yields the shorter table, so the minimum row size below shrinks with it.
    const VCalcFields<ZPtPairWRec> t = ZPairWFields(version);
    auto row = [&t, version](ZPtPairRec& r, Op& o) {
        if (!VCalcFieldsWalk(static_cast<ZPtPairWRec&>(r), o, t)) return 0;
        // An old record holds no residuals.
        if (version < 2) r.flags |= ZPTPAIR_NORES;
        return 1;
    };
    return op.Rows(list.m_Rows, VCalcFieldsMinBytes(t), row, [&list] { return list.Make(); });
}

int ZPtPairList::Walk(VFileFieldWriter op, std::int32_t version) const { return Fields(*this, op, version); }

int ZPtPairList::Walk(VFileFieldReader op, std::int32_t version) { return Fields(*this, op, version); }
