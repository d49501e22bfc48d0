// The "計算DATA" blocks of the list-shaped area records (section areas, earthwork volumes, Heron
// areas, six-division volumes, slope faces, base-by-height areas): the first byte picks the record, the rest is its block. What
// reads is written again and must read and write to the same bytes, and then goes through
// everything the program does with a stored calculation: the sketch, CSV, HTML, the printed list
// and 計算.

#include "AreaData.h"
#include "AreaTestRows.h"
#include "MenSData.h"
#include "MenSZData.h"
#include "VFuzzCalcElm.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kKinds = 6;

std::unique_ptr<VSurvCompElm> Make(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<DanData>();
    case 1: return std::make_unique<DoryoData>();
    case 2: return std::make_unique<MenHData>();
    case 3: return std::make_unique<RokuData>();
    case 4: return std::make_unique<MenSZData>();
    default: return std::make_unique<MenSData>();
    }
}

template <class E> void Rows(E& e, std::initializer_list<typename E::RowType> rows)
{
    e.name = "区間";
    e.rows = rows;
    e.rows.emplace_back();
    e.Compute();
}

void Fill(VSurvCompElm& elm, int kind)
{
    if (kind == 0 || kind == 1) {
        Rows(static_cast<VDanBase&>(elm),
             {Dan("A", 0, 1, 2), Dan("B", 4, 3, 0), DanRow(), Dan("C", 6, 1, 1), Dan("D", 2, 2, 2)});
    } else if (kind == 2) {
        MenHRow a, b;
        a.name = "T";
        a.sideA = 3, a.sideB = 4, a.sideC = 5;
        a.flags = MenHRow::DATA;
        b = a;
        b.sideC = 9;
        Rows(static_cast<MenHData&>(elm), {a, b, MenHRow(), a});
    } else if (kind == 5) {
        auto& e = static_cast<MenSData&>(elm);
        e.name = "地番";
        const double pts[3][3][2] = {{{0, 0}, {10, 0}, {3, 4}}, {{5, 5}, {5, 5}, {8, 9}}, {{10, 0}, {0, 0}, {5, -6}}};
        for (int i = 0; i < 3; ++i) {
            MenSRow* r = e.AddRec();
            for (int j = 0; j < 3; ++j) {
                r->name[j].Format("P%d", 3 * i + j);
                r->x[j] = pts[i][j][0];
                r->y[j] = pts[i][j][1];
            }
            r->flags = MENSROW_DATA;
        }
        e.AddRec();
        e.Compute();
    } else if (kind == 4) {
        auto& e = static_cast<MenSZData&>(elm);
        e.Name = "法面";
        const double pts[3][3][3] = {
            {{0, 0, 0}, {4, 0, 0}, {0, 3, 4}}, {{5, 5, 1}, {5, 5, 1}, {8, 9, 1}}, {{0, 0, 0}, {4, 0, 0}, {4, -3, 2}}};
        for (int i = 0; i < 3; ++i) {
            MenSZRec* r = e.AddRec();
            r->Name.Format("F%d", i);
            for (int j = 0; j < 3; ++j) {
                r->PtName[j].Format("P%d", 3 * i + j);
                r->X[j] = pts[i][j][0];
                r->Y[j] = pts[i][j][1];
                r->H[j] = pts[i][j][2];
            }
            r->Flag = MENSZREC_DATA;
        }
        e.AddRec();
        e.Compute();
    } else {
        RokuRow a;
        a.name = "R";
        a.sideA = 2, a.sideB = 3, a.sideC = 2, a.sideD = 3, a.height = 6;
        a.flags = RokuRow::DATA;
        Rows(static_cast<RokuData&>(elm), {a, RokuRow(), a});
    }
}

void Compute(VSurvCompElm* e, int kind)
{
    switch (kind) {
    case 0:
    case 1: static_cast<VDanBase*>(e)->Compute(); break;
    case 2: static_cast<MenHData*>(e)->Compute(); break;
    case 3: static_cast<RokuData*>(e)->Compute(); break;
    case 4: static_cast<MenSZData*>(e)->Compute(); break;
    default: static_cast<MenSData*>(e)->Compute(); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitElmTarget("arealists", kKinds, Make, Fill);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // 計算 over the rows read, and the sketch.
    return vfuzz::RunElm(data, size, kKinds, Make, [data](VSurvCompElm& e, VCParts*) {
        Compute(&e, data[0] % kKinds);
        vfuzz::DrawElm(e);
    });
}
