// The records of the calculations along an alignment of fixed points: the perpendicular feet on a
// line, a circle and a clothoid, and the stakes of the three, each computed turning right and
// left, with the start direction typed, typed but not computed, and the stakes' older stored
// forms (without extra stations, with extra stations lacking their station text, and the
// clothoid's first form of three fixed points).

#include "CorpusRecords.h"
#include "KuiData.h"
#include "VertData.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace corpus {

namespace {

VertPtRec Given(const char* name, double x, double y)
{
    VertPtRec r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.flags = VERT_ROW_GIVEN;
    return r;
}

// The alignment from BP northwards towards IP, the points on both sides, one not given.
void Feet(VVertData& e, bool left, bool typedDir)
{
    e.title = "測線1";
    e.SetLeft(left);
    e.fix[VERT_FIX_IP] = {0, "IP", 0, "", 50, 0, 0, 0};
    e.fix[VERT_FIX_START] = {0, "BP", 0, "1+5", 0, 0, 0, 0};
    if (typedDir) e.fix[VERT_FIX_START] = {0, "BP", 0, "1+5", 0, 0, std::atan(1.0), VERT_FIX_ANGLE};
    if (e.HasCurve()) e.fix[VERT_FIX_END] = {0, "EP", 0, "6+0", 0, 0, 0, 0};
    if (auto* c = dynamic_cast<VertAData*>(&e)) c->param = 80;
    e.rows = {Given("P1", 48.67518, 12.00299), Given("P2", 10, -3), VertPtRec(), Given("P3", -5, 1),
              Given("P4", 30, 100)};
}

template <class E> void PerpKinds(Family& f)
{
    f.push_back(Make<E>("empty"));
    for (bool left : {false, true})
        f.push_back(Make<E>(left ? "left" : "right", [left](E& e) {
            Feet(e, left, false);
            e.Compute();
        }));
    f.push_back(Make<E>("typed-direction", [](E& e) {
        Feet(e, false, true);
        e.Compute();
    }));
    f.push_back(Make<E>("not-computed", [](E& e) { Feet(e, false, false); }));
}

void Stakes(VKuiData& e, bool left)
{
    e.title = "杭";
    e.SetLeft(left);
    e.fix[KUI_FIX_IP] = {0, "IP", 0, "", 0, 50, 0, 0};
    e.fix[KUI_FIX_START] = {0, "BC", 0, "3+5", 0, 0, 0, 0};
    e.fix[KUI_FIX_END].name = "EC";
    e.fix[KUI_FIX_END].station = "10";
    e.leftWidth = 5.0;
    e.rightWidth = 7.5;
    e.extras.push_back(KuiExtraRow{"P1", "4+10", 0, KUI_EXTRA_GIVEN});
    e.extras.push_back(KuiExtraRow{"", "7+2.5", 0, KUI_EXTRA_GIVEN});
    if (auto* a = dynamic_cast<KuiAData*>(&e)) a->radius = 100.0;
    if (auto* c = dynamic_cast<KuiCData*>(&e)) {
        c->fix[KUI_FIX_START] = {0, "KA1", 0, "3+5", 0, 0, 0, VERT_FIX_ANGLE};
        c->a1 = 60.0;
        c->rmin = 100.0;
        c->a2 = 80.0;
        c->angle = 1.0;
    }
}

size_t FixBytes(const VertFixPt& p) { return 41 + static_cast<size_t>(p.name.GetLength() + p.station.GetLength()); }

size_t ExtraBytes(const VKuiData& e)
{
    size_t n = 4;
    for (const KuiExtraRow& x : e.extras) n += 17 + static_cast<size_t>(x.name.GetLength() + x.station.GetLength());
    return n;
}

void Append(std::vector<BYTE>& b, const void* p, size_t n)
{
    const auto* c = static_cast<const BYTE*>(p);
    b.insert(b.end(), c, c + n);
}

// The stakes' older forms: back one version the extra stations kept no station text, back two
// there were none; the clothoid's first form kept three fixed points.
void StakesAs(std::vector<BYTE>& b, VKuiData& e, std::int32_t newest, std::int32_t v)
{
    b.resize(b.size() - ExtraBytes(e));
    if (v == newest - 1) {
        const auto n = static_cast<std::int32_t>(e.extras.size());
        Append(b, &n, 4);
        for (const KuiExtraRow& x : e.extras) {
            const auto len = static_cast<std::int32_t>(x.name.GetLength());
            Append(b, &len, 4);
            Append(b, x.name.GetString(), static_cast<size_t>(len));
            Append(b, &x.dist, 8);
            Append(b, &x.flags, 1);
        }
    }
    if (v == 1 && dynamic_cast<KuiCData*>(&e)) {
        size_t at = 4 + 1 + 32 + 1 + 32 + 1;
        for (int k = 0; k < KUI_FIX_START2; ++k) at += FixBytes(e.fix[static_cast<size_t>(k)]);
        Cut(b, at, FixBytes(e.fix[KUI_FIX_START2]) + FixBytes(e.fix[KUI_FIX_END2]));
    }
    PutVersion(b, v);
}

template <class E> void StakeKinds(Family& f, std::int32_t newest, std::int32_t oldest)
{
    f.push_back(Make<E>("empty"));
    for (bool left : {false, true})
        f.push_back(Make<E>(left ? "left" : "right", [left](E& e) {
            Stakes(e, left);
            e.Compute();
        }));
    f.push_back(Make<E>("not-computed", [](E& e) { Stakes(e, false); }));
    // The line and the arc start from a direction typed as an angle: no IP.
    if (!std::is_same<E, KuiCData>::value)
        f.push_back(Make<E>("by-angle", [](E& e) {
            Stakes(e, false);
            e.fix[KUI_FIX_START].angle = 0.5;
            e.fix[KUI_FIX_START].flags = VERT_FIX_ANGLE;
            e.Compute();
        }));
    for (std::int32_t v = newest - 1; v >= oldest; --v) {
        const std::string name = "version" + std::to_string(v);
        f.push_back(Older<E>(
            name.c_str(),
            [](E& e) {
                Stakes(e, false);
                e.Compute();
            },
            [newest, v](std::vector<BYTE>& b, E& e) { StakesAs(b, e, newest, v); }));
    }
}

} // namespace

Family PerpFamily()
{
    Family f;
    PerpKinds<VertLData>(f);
    PerpKinds<VertAData>(f);
    PerpKinds<VertCData>(f);
    return f;
}

Family StakeFamily()
{
    Family f;
    StakeKinds<KuiLData>(f, KuiLHead::kVersion, 1);
    StakeKinds<KuiAData>(f, KuiAHead::kVersion, 1);
    StakeKinds<KuiCData>(f, KuiCHead::kVersion, 1);
    return f;
}

} // namespace corpus
