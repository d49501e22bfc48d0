#include "VSurvCompGetPtName.h"

#include "VCadZahyo.h"
#include "VWildCard.h"

#include <algorithm>
#include <cstddef>
#include <vector>

struct VSurvCompGetPtName::Data {
    VCadZahyo* table = nullptr;
    struct Result {
        UINT ptNo;
        CString name;
    };
    std::vector<Result> results;
    int limit = 0;
    bool tooMany = false;

    bool Over(long long count) const { return limit > 0 && count > limit; }

    // The number of the point in the lowest slot bearing name, 0 when none does.
    UINT NumberOf(const CString& name) const
    {
        const int i = table->NameToIdx(name);
        return i >= 0 ? table->GetPtNo(i) : 0;
    }
};

VSurvCompGetPtName::VSurvCompGetPtName() : m_p(std::make_unique<Data>()) {}

VSurvCompGetPtName::~VSurvCompGetPtName() = default;

void VSurvCompGetPtName::Init(VCadZahyo* table) { m_p->table = table; }

void VSurvCompGetPtName::Clear() { m_p->results.clear(); }

void VSurvCompGetPtName::SetLimit(int limit) { m_p->limit = std::max(0, limit); }

bool VSurvCompGetPtName::IsTooMany() const { return m_p->tooMany; }

void VSurvCompGetPtName::SrchPtName(const CString& text, BYTE mode)
{
    m_p->tooMany = false;
    if (!m_p->table) return;
    if (!VWCIsStringEX(text)) {
        m_p->results.push_back({m_p->NumberOf(text), text});
        return;
    }
    if (mode == 0) {
        VWildCardNo range;
        // Without the range character a text is a name like any other: "A1,X" or "No.1*" are
        // names a drawing stores, not a pattern to drop.
        if (text.Find(VWCGetRange()) < 0) {
            m_p->results.push_back({m_p->NumberOf(text), text});
            return;
        }
        if (!range.SetData(text)) return;
        if (m_p->Over(range.GetCnt())) {
            m_p->tooMany = true;
            return;
        }
        if (!range.DoTop()) return;
        CString name;
        do {
            if (range.GetText(name)) m_p->results.push_back({m_p->NumberOf(name), name});
        } while (range.DoNext());
        return;
    }
    if (mode == 1) {
        // A name a stored point bears is that point, whatever characters it holds.
        if (m_p->table->NameToIdx(text) >= 0) {
            m_p->results.push_back({m_p->NumberOf(text), text});
            return;
        }
        VWildCard pattern;
        if (!pattern.SetData(text) || !pattern.IsOK()) return;
        // Ranges beyond the limit are refused whatever the table holds of them.
        long long ranged = 0;
        for (int i = 0; i < pattern.GetWCradCnt(); ++i)
            if (!pattern.IsStrData(i)) ranged += pattern.GetNoWCrad(i)->GetCnt();
        if (m_p->Over(ranged)) {
            m_p->tooMany = true;
            return;
        }
        const VCadZahyo& table = *m_p->table;
        const size_t had = m_p->results.size();
        for (int i = 0; i < table.GetNum(); ++i) {
            if (!table.GetRec(i)) continue;
            const CString name = table.GetName(i);
            if (!pattern.IsWCOk(name)) continue;
            if (m_p->Over(static_cast<long long>(m_p->results.size() - had) + 1)) {
                m_p->results.erase(m_p->results.begin() + static_cast<std::ptrdiff_t>(had), m_p->results.end());
                m_p->tooMany = true;
                return;
            }
            m_p->results.push_back({table.GetPtNo(i), name});
        }
        // A list of plain names of which no point bears one is a single new name with commas in
        // it ("A1,基準点"): a drawing stores such names, and dropping it would leave the cell as
        // it was while the user types on.
        CString plain = text;
        plain.Remove(VWCGetDivi());
        if (m_p->results.empty() && !VWCIsStringEX(plain)) m_p->results.push_back({0, text});
    }
}

int VSurvCompGetPtName::GetNum() const { return static_cast<int>(m_p->results.size()); }

UINT VSurvCompGetPtName::GetPtNo(int i) const
{
    return i >= 0 && i < GetNum() ? m_p->results[static_cast<size_t>(i)].ptNo : 0;
}

CString VSurvCompGetPtName::GetName(int i) const
{
    return i >= 0 && i < GetNum() ? m_p->results[static_cast<size_t>(i)].name : CString();
}
