// The records of the coordinate transforms (main/sub both ways, two-point, affine, Helmert with a
// free and a fixed scale and in its first stored form) and of the coordinate list in each stored
// form, with and without heights and remarks.

#include "CMemFile.h"
#include "CorpusRecords.h"
#include "VCZWorkData.h"
#include "VFileFields.h"
#include "ZAffineData.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

namespace corpus {

namespace {

void Side(ZPtPairRec* r, int side, const char* name, double x, double y)
{
    r->name[side] = name;
    r->X[side] = x;
    r->Y[side] = y;
}

// Common points of a site turned and shifted (one a centimetre off), and points to carry, one of
// them not in use.
void Pairs(ZPairData& e, int pairs)
{
    e.m_Name = "変換1";
    if (auto* m = dynamic_cast<ZMatData*>(&e)) {
        m->m_X0 = 100;
        m->m_Y0 = 200;
        m->m_Angle = 0.5;
    }
    const double src[4][2] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
    auto* z3 = dynamic_cast<ZMat3Data*>(&e);
    for (int i = 0; i < pairs; ++i) {
        ZPtPairRec* r = z3 ? z3->Base(i) : e.m_PairList.Add();
        const double x = src[i][0], y = src[i][1];
        const std::string s = "S" + std::to_string(i + 1), t = "T" + std::to_string(i + 1);
        Side(r, ZPTPAIR_SRC, s.c_str(), x, y);
        Side(r, ZPTPAIR_DST, t.c_str(), 1000 + x * 0.8 - y * 0.6, 2000 + x * 0.6 + y * 0.8 + (i == 3 ? 0.01 : 0));
        r->flags = ZPTPAIR_GIVEN;
        if (auto* w = dynamic_cast<ZPtPairWRec*>(r)) w->weight = i == 1 ? 2 : 1;
    }
    for (int i = 0; i < 3; ++i) {
        ZPtPairRec* r = e.m_PtList.Add();
        const std::string s = "P" + std::to_string(i + 1), t = "Q" + std::to_string(i + 1);
        Side(r, ZPTPAIR_SRC, s.c_str(), 30.0 + 7 * i, 40.0 - 3 * i);
        r->name[ZPTPAIR_DST] = t.c_str();
        r->flags = i == 2 ? 0 : ZPTPAIR_GIVEN;
    }
}

template <class E> void Kinds(Family& f, int pairs)
{
    f.push_back(Make<E>("empty"));
    f.push_back(Make<E>("computed", [pairs](E& e) {
        Pairs(e, pairs);
        CString why;
        e.Compute(&why);
    }));
    f.push_back(Make<E>("not-computed", [pairs](E& e) { Pairs(e, pairs); }));
}

// The Helmert fit's first stored form: its weighted rows end after their flags.
void HelmertV1(std::vector<BYTE>& b, ZHelmertData& e)
{
    CMemFile f;
    VFileFieldWriter w{&f};
    std::int32_t v = 1;
    w.Int(v);
    VCalcFieldsWalk(e, w, ZHelmertFields());
    w.Byte(e.m_CalcFlag);
    e.m_PairList.Walk(w, 1);
    e.m_PtList.Walk(w, 1);
    b = f.Bytes();
}

void List(VCZWorkData& e, BYTE flags, int n)
{
    e.title = "街区点";
    e.SetZWFlag(flags);
    for (int i = 0; i < n; ++i) {
        auto* r = new VCZWorkRec;
        if (i % 7 == 3) {
            e.AddRec(r); // an empty line
            continue;
        }
        r->ptNo = i + 1;
        r->name.Format("K%d", i + 1);
        r->x = -12345.678 + 10.5 * i;
        r->y = 2500.25 - 3.125 * i;
        r->flags = VCZWORK_REC_PT;
        if (i % 2 == 0) {
            r->h = 20.0 + 0.25 * i;
            r->flags |= VCZWORK_REC_H;
        }
        if (i % 3 == 0) r->remark.Format("境界杭%d", i);
        e.AddRec(r);
    }
}

// The list in an older stored form: no flags before version 3, the rows in their version's
// fields.
void ListAs(std::vector<BYTE>& b, VCZWorkData& e, std::int32_t v)
{
    CMemFile f;
    VFileFieldWriter w{&f};
    w.Int(v);
    w.Byte(e.GetSortMode());
    if (v >= 3) w.Byte(e.GetZWFlag());
    const VCalcFields<VCZWorkRec> t = VCZWorkRecFields(v);
    w.Int(e.GetNum());
    for (int i = 0; i < e.GetNum(); ++i) VCalcFieldsWalk(*e.Rec(i), w, t);
    b = f.Bytes();
}

} // namespace

Family CoordFamily()
{
    Family f;
    Kinds<ZMat1Data>(f, 0);
    Kinds<ZMat2Data>(f, 0);
    Kinds<ZMat3Data>(f, 2);
    Kinds<ZAffineData>(f, 4);
    Kinds<ZHelmertData>(f, 4);
    f.push_back(Make<ZHelmertData>("fixed-scale", [](ZHelmertData& e) {
        Pairs(e, 4);
        e.m_IsFixRatio = 1;
        CString why;
        e.Compute(&why);
    }));
    f.push_back(Make<ZHelmertData>("one-point", [](ZHelmertData& e) {
        Pairs(e, 1);
        CString why;
        e.Compute(&why);
    }));
    f.push_back(Older<ZHelmertData>(
        "version1",
        [](ZHelmertData& e) {
            Pairs(e, 4);
            CString why;
            e.Compute(&why);
        },
        HelmertV1));

    f.push_back(Make<VCZWorkData>("empty"));
    f.push_back(Make<VCZWorkData>("points", [](VCZWorkData& e) { List(e, 0, 12); }));
    f.push_back(Make<VCZWorkData>(
        "remarks", [](VCZWorkData& e) { List(e, VCZWORK_FLAG_REMARK | VCZWORK_FLAG_XY | VCZWORK_FLAG_Z, 12); }));
    f.push_back(Make<VCZWorkData>("long", [](VCZWorkData& e) { List(e, VCZWORK_FLAG_REMARK, 150); }));
    for (std::int32_t v = 1; v <= 3; ++v) {
        const std::string name = "version" + std::to_string(v);
        f.push_back(Older<VCZWorkData>(
            name.c_str(), [](VCZWorkData& e) { List(e, VCZWORK_FLAG_REMARK, 12); },
            [v](std::vector<BYTE>& b, VCZWorkData& e) { ListAs(b, e, v); }));
    }
    return f;
}

} // namespace corpus
