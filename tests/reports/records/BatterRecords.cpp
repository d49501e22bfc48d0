// The records of the three batter-board calculations: computed with the instrument right and
// left of the line A to B, typed only, and the slope plan's first stored form, which kept no
// slope point.

#include "ChoData.h"
#include "CorpusRecords.h"

namespace corpus {

namespace {

void Given(ChoPt& p, const char* name, double x, double y, double h, double w)
{
    p.Name = name;
    p.X = x;
    p.Y = y;
    p.H = h;
    p.W = w;
    p.Flag = CHO_DATA;
}

void Board(ChoData& e, bool left)
{
    e.m_Name = "No.3 右法肩";
    if (e.GetID() == 246) {
        Given(e.m_Pt[0], "P1", 0, 0, 10, 0);
        Given(e.m_Pt[1], "P2", 0, 100, 20, 0);
    } else {
        Given(e.m_Pt[0], "S", 0, 0, 0, 0);
        for (size_t i = 1; i + 1 < e.m_Pt.size(); ++i) Given(e.m_Pt[i], "K", 0, 0, 10.0 - i, 5.0 * i);
        e.m_SlopeX = -0.5;
    }
    Given(e.Ext(), "E", 0, 0, 9.5, 0);
    const double ref[][3] = {{50, 0, 58.3095}, {50, 100, 58.3095}};
    for (int i = 0; i < 2; ++i) {
        ChoRefPt& r = e.m_RefPt[i];
        r.Name = i ? "B" : "A";
        r.X = ref[i][0];
        r.Y = ref[i][1];
        r.Dist = ref[i][2];
        r.Flag = CHO_DATA;
    }
    e.m_RefPt[CHO_REF_I].Name = "I";
    e.m_InFlag = left ? CHO_LEFT : 0;
    e.m_VAngA = 1.6580627893946132;
    e.m_TgtPrismH = 1.5;
    e.m_TgtHAng = 5.235987755982989;
    e.m_TgtVAng = 1.4660765716752369;
    e.m_TgtSDist = 79;
}

void Computed(ChoData& e, bool left)
{
    Board(e, left);
    CString why;
    if (e.CalcExtension(&why) && e.CalcDirection(&why)) e.CalcTarget(&why);
}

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
