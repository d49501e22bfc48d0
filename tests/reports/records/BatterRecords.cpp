// The records of the three batter-board calculations: computed with the instrument right and
// left of the line A to B, typed only, and the slope plan's first stored form, which kept no
// slope point.

#include "ChoData.h"
#include "ChoTestData.h"
#include "CorpusRecords.h"

namespace corpus {

namespace {

using chotest::Board;
using chotest::Computed;

// The slope plan's first form: of the direction group only the direction and the gradient.
void WithoutSlopePoint(std::vector<BYTE>& b, ChoData& e)
{
    const VCalcFields<ChoValues> all = e.Values(CHO_VALUES_DIR);
    const VCalcFields<ChoValues> first(all.fields, 2);
    const size_t head = static_cast<size_t>(VCalcFieldsMinBytes(first));
    Cut(b, 4 + 1 + head, static_cast<size_t>(VCalcFieldsMinBytes(all)) - head);
    PutVersion(b, 1);
}

template <class E> void Kinds(Family& f)
{
    f.push_back(Make<E>("empty"));
    for (bool left : {false, true}) f.push_back(Make<E>(left ? "left" : "right", [left](E& e) { Computed(e, left); }));
    f.push_back(Make<E>("not-computed", [](E& e) { Board(e, false); }));
}

} // namespace

Family BatterFamily()
{
    Family f;
    Kinds<Cho1Data>(f);
    Kinds<Cho2Data>(f);
    Kinds<Cho3Data>(f);
    f.push_back(Older<Cho3Data>(
        "version1", [](Cho3Data& e) { Computed(e, false); }, WithoutSlopePoint));
    return f;
}

} // namespace corpus
