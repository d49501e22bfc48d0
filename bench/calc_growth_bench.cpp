// How the calculations a user can make large grow: each family at three sizes a decade apart,
// with the processor time of one run from cold caches and the growth over each decade. A calculation linear in
// its input grows about 10x a decade, one of n log n a little more; a family over 15x is marked
// "OVER", and scripts/bench.sh lists those at the end. The families: the coordinate-method and
// slope areas (one parcel of n corners), an open traverse of n legs, n stakes along a route, the
// feet of n points on a curve, a chain of n circles met by one, SIMA output of n points that share
// one name and one X (the case that used to be quadratic) and a Helmert transform of n pairs. The
// round parcel is the kind case for the areas; a star and a comb are the irregular ones, for the
// self-crossing test on its own and for both areas.

#include "../VSurvComp/tests/VSurvCompDocFixture.h"
#include "../VSurvComp/tests/VSurvCompTestUtil.h"
#include "../vcmpcalc/VCoordCalc/tests/ZCoordTestData.h"
#include "../vcmpcalc/VIntersectCalc/tests/CrossTestUtil.h"

#include "CMemFile.h"
#include "CrossCC2Data.h"
#include "KuiEngine.h"
#include "MenZData.h"
#include "SMenData.h"
#include "TravCalc.h"
#include "VBenchSimaArea.h"
#include "VBuffer.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VGCross.h"
#include "VPt.h"
#include "VRound.h"
#include "VSurvCompElm.h"
#include "VertData.h"
#include "ZHelmertData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kOver = 15.0;

// Processor seconds of this thread, in nanoseconds' grain: a small run takes tens of microseconds.
double Cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A user's 計算 runs once on rows last touched when they were typed or read, not in the
// processor's caches; repeating a run in a loop would keep a small input in the caches and a large
// one out of them, so that a linear calculation seemed to grow faster than it does. Each timed run
// starts after this has written over more memory than the caches hold.
void EvictCaches()
{
    static std::vector<unsigned char> sweep(std::size_t(96) << 20);
    static unsigned char pass = 0;
    ++pass;
    for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = pass;
}

// A family: its name, its smallest size, and what makes one input of size n ready to run; some
// have a floor, plain code doing the least any way of it must, timed in turn with it.
struct Family {
    const char* name;
    int first;
    std::function<std::function<void()>(int n)> make;
    std::function<std::function<void()>(int n)> floor = nullptr;
};

// Corners round a circle: a parcel that crosses nowhere.
template <class Rec, class Data> void Round(Data& e, int n, BYTE point)
{
    for (int k = 0; k < n; ++k) {
        Rec* r = e.AddRec();
        r->PtName.Format("P%d", k + 1);
        r->X = 1000.0 * std::cos(2 * kPi * k / n);
        r->Y = 1000.0 * std::sin(2 * kPi * k / n);
        r->Flag = point;
    }
}

// A star parcel: corners at equal angles round a centre, each 400 to 600 m from it at random (a
// fixed seed). Its sides run nearly radial, so a sweep across it meets thousands of them at once
// and the ear clipping finds most corners turned inwards.
std::vector<VPt> Star(int n)
{
    std::mt19937 rng(126);
    std::uniform_real_distribution<double> radius(400.0, 600.0);
    std::vector<VPt> p(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double r = radius(rng), a = 2 * kPi * k / n;
        p[static_cast<size_t>(k)] = VPt{-35000.0 + r * std::cos(a), 12000.0 + r * std::sin(a)};
    }
    return p;
}

// A comb parcel: teeth 1 m wide with gaps of 1 m, 20 to 120 m tall at random, standing on a base
// of one long side; its corners run in lines along the teeth and the gaps' bottoms.
std::vector<VPt> Comb(int n)
{
    std::mt19937 rng(127);
    std::uniform_real_distribution<double> tall(20.0, 120.0);
    const int teeth = std::max(1, (n - 2) / 4);
    std::vector<VPt> p;
    p.reserve(static_cast<size_t>(n));
    p.push_back(VPt{0.0, 0.0});
    p.push_back(VPt{2.0 * teeth - 1.0, 0.0});
    for (int k = teeth - 1; k >= 0; --k) {
        const double h = tall(rng), x = 2.0 * k;
        p.push_back(VPt{x + 1.0, 1.0});
        p.push_back(VPt{x + 1.0, h});
        p.push_back(VPt{x, h});
        p.push_back(VPt{x, 1.0});
    }
    // The corners a whole number of teeth leaves over go down the comb's back.
    const int rest = n - static_cast<int>(p.size());
    for (int k = 0; k < rest; ++k) p.push_back(VPt{0.0, 1.0 - (k + 1.0) / (rest + 1.0)});
    return p;
}

// The comb laid on its side: teeth 20 to 120 m long along x, so that a sweep from left to right
// meets every tooth at once (half the corners' sides under it), where the upright comb's teeth
// are met a few at a time.
std::vector<VPt> CombAcross(int n)
{
    std::vector<VPt> p = Comb(n);
    for (VPt& at : p) std::swap(at.x, at.y);
    return p;
}

// A boundary traced from the pixels of a scanned parcel: rows of 0.1 m whose ends move by one or
// two pixels from each row to the next at random, so that both sides are staircases of pixel
// steps (four corners a row) and a sweep meets the steps of some hundreds of rows at once.
std::vector<VPt> Traced(int n)
{
    std::mt19937 rng(128);
    const int rows = std::max(2, n / 4);
    const double px = 0.1;
    std::uniform_int_distribution<int> step(0, 3);
    const int steps[] = {-2, -1, 1, 2};
    std::vector<int> left(static_cast<size_t>(rows)), right(static_cast<size_t>(rows));
    int l = 0, r = 4000;
    for (int y = 0; y < rows; ++y) {
        // Each end takes a step every row, kept well apart from the other.
        do
            l += steps[step(rng)];
        while (y && l == left[static_cast<size_t>(y - 1)]);
        do
            r += steps[step(rng)];
        while (y && r == right[static_cast<size_t>(y - 1)]);
        if (r - l < 200) r = (y && right[static_cast<size_t>(y - 1)] == l + 202) ? l + 201 : l + 202;
        left[static_cast<size_t>(y)] = l;
        right[static_cast<size_t>(y)] = r;
    }
    std::vector<VPt> p;
    p.reserve(static_cast<size_t>(n));
    const auto at = [&](int x, int y) { p.push_back(VPt{-35000.0 + x * px, 12000.0 + y * px}); };
    // Up the right side, then down the left.
    at(right[0], 0);
    for (int y = 0; y + 1 < rows; ++y) {
        at(right[static_cast<size_t>(y)], y + 1);
        at(right[static_cast<size_t>(y + 1)], y + 1);
    }
    at(right[static_cast<size_t>(rows - 1)], rows);
    at(left[static_cast<size_t>(rows - 1)], rows);
    for (int y = rows - 1; y > 0; --y) {
        at(left[static_cast<size_t>(y)], y);
        at(left[static_cast<size_t>(y - 1)], y);
    }
    at(left[0], 0);
    // The corners a whole number of rows leaves over lie along the bottom row.
    const int rest = n - static_cast<int>(p.size());
    for (int k = 0; k < rest; ++k) at(left[0] + (k + 1) * (right[0] - left[0]) / (rest + 1), 0);
    return p;
}

// The floor of a crossing test: std::sort of a copy of the same corners, left to right, the work
// any sweep of them starts with. Its own growth a decade is what the machine's memory gives a
// pass of n log n over them.
std::function<void()> SortOf(const std::shared_ptr<std::vector<VPt>>& p)
{
    return [p] {
        std::vector<VPt> copy(*p);
        std::sort(copy.begin(), copy.end(), [](const VPt& a, const VPt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        if (copy.size() > 1 && copy.front().x > copy.back().x) std::exit(1);
    };
}

void AddIrregularParcels(std::vector<Family>& all)
{
    using Shape = std::vector<VPt> (*)(int);
    const struct {
        const char* name;
        Shape shape;
    } rings[] = {{"self-crossing test, star", Star},
                 {"self-crossing test, comb", Comb},
                 {"self-crossing test, comb across", CombAcross},
                 {"self-crossing test, traced", Traced}};
    for (const auto& ring : rings) {
        const Shape shape = ring.shape;
        Family f{ring.name, 10000, [shape](int n) {
                     auto p = std::make_shared<std::vector<VPt>>(shape(n));
                     return std::function<void()>([p] {
                         int a = 0, b = 0;
                         if (VGGetRingCross(p->data(), static_cast<int>(p->size()), &a, &b)) std::exit(1);
                     });
                 }};
        f.floor = [shape](int n) { return SortOf(std::make_shared<std::vector<VPt>>(shape(n))); };
        all.push_back(f);
    }
    const struct {
        const char* plane;
        const char* slope;
        Shape shape;
    } parcels[] = {{"coordinate-method area, star", "slope area, star", Star},
                   {"coordinate-method area, comb", "slope area, comb", Comb}};
    for (const auto& parcel : parcels) {
        const Shape shape = parcel.shape;
        all.push_back({parcel.plane, 10000, [shape](int n) {
                           auto e = std::make_shared<MenZData>();
                           int k = 0;
                           for (const VPt& at : shape(n)) {
                               MenZRRec* r = e->AddRec();
                               r->PtName.Format("P%d", ++k);
                               r->X = at.x;
                               r->Y = at.y;
                               r->Flag = MENZREC_POINT;
                           }
                           return std::function<void()>([e] {
                               if (e->ReCalcMen() != 1) std::exit(1);
                           });
                       }});
        all.push_back({parcel.slope, 1000, [shape](int n) {
                           auto e = std::make_shared<SMenData>();
                           int k = 0;
                           for (const VPt& at : shape(n)) {
                               SMenRec* r = e->AddRec();
                               r->X = at.x;
                               r->Y = at.y;
                               r->H = 10.0 + std::sin(++k * 0.01);
                               r->Flag = SMENREC_POINT | SMENREC_HEIGHT;
                           }
                           e->MenMode = 1;
                           return std::function<void()>([e] { e->ReCalcMen(); });
                       }});
    }
}

std::vector<Family> Families()
{
    std::vector<Family> all;
    all.push_back({"coordinate-method area", 1000, [](int n) {
                       auto e = std::make_shared<MenZData>();
                       Round<MenZRRec>(*e, n, MENZREC_POINT);
                       return std::function<void()>([e] { e->ReCalcMen(); });
                   }});
    // The slope area's ear clipping: its triangles carry the heights, so which ears it cuts is
    // part of the result, and the late ears of a round parcel reach across all it has cut.
    all.push_back({"slope area", 1000, [](int n) {
                       auto e = std::make_shared<SMenData>();
                       for (int k = 0; k < n; ++k) {
                           SMenRec* r = e->AddRec();
                           r->X = 1000.0 * std::cos(2 * kPi * k / n);
                           r->Y = 1000.0 * std::sin(2 * kPi * k / n);
                           r->H = 10.0 + std::sin(k * 0.01);
                           r->Flag = SMENREC_POINT | SMENREC_HEIGHT;
                       }
                       e->MenMode = 1;
                       return std::function<void()>([e] { e->ReCalcMen(); });
                   }});
    all.push_back({"open traverse", 1000, [](int n) {
                       auto rows = std::make_shared<std::vector<TravObsRec>>(static_cast<size_t>(n));
                       for (int k = 0; k < n; ++k) {
                           TravObsRec& r = (*rows)[static_cast<size_t>(k)];
                           r.name.Format("T%d", k + 1);
                           r.hAngle = kPi + 0.01 * std::sin(k * 0.1);
                           r.dist = 50.0 + k % 7;
                           r.flags = TRAVOBS_INPUT;
                       }
                       TravPtRec known[2];
                       known[0].flags = known[1].flags = TRAVPT_X | TRAVPT_Y;
                       known[1].x = 100.0;
                       return std::function<void()>([rows, known] {
                           if (VTravCalcOpen(known, *rows).status != VTRAV_OK) std::exit(1);
                       });
                   }});
    // A route takes at most 100,000 passes of its calculation interval.
    all.push_back({"stakes along a route", 100, [](int n) {
                       auto walk = std::make_shared<VKuiWalk>();
                       walk->interval = walk->calc = 20.0;
                       walk->leftWidth = walk->rightWidth = 10.0;
                       walk->startName = "BP";
                       walk->startStation = "0+0";
                       walk->endName = "EP";
                       walk->endLength = 20.0 * n;
                       walk->place = [](const double& d, VPt* at, double* dir) {
                           *at = VPt{d * 0.6, d * 0.8};
                           *dir = std::atan2(0.8, 0.6);
                           return true;
                       };
                       // One user's station in ten, entered out of order.
                       auto extras = std::make_shared<std::vector<KuiExtraRow>>();
                       for (int k = n / 10; k-- > 0;) {
                           KuiExtraRow x;
                           x.name.Format("X%d", k);
                           x.station.Format("%d+5", k * 10);
                           x.flags = KUI_EXTRA_GIVEN;
                           extras->push_back(x);
                       }
                       return std::function<void()>([walk, extras] {
                           std::vector<KuiStakeRow> out;
                           if (const int bad = VKuiLayOut(*walk, extras.get(), &out)) {
                               std::fprintf(stderr, "stakes: %s\n", VKuiErrorText(bad).GetString());
                               std::exit(1);
                           }
                       });
                   }});
    all.push_back({"feet on a circular curve", 1000, [](int n) {
                       auto e = std::make_shared<VertAData>();
                       e->fix[VERT_FIX_START].flags = VERT_FIX_ANGLE;
                       e->fix[VERT_FIX_START].station = "0+0";
                       e->fix[VERT_FIX_END].station = "7+17.0796327";
                       e->rows.resize(static_cast<size_t>(n));
                       for (int k = 0; k < n; ++k) {
                           VertPtRec& r = e->rows[static_cast<size_t>(k)];
                           r.x = 100.0 * std::cos(k * 1e-3) + (k % 13) - 6;
                           r.y = 100.0 * std::sin(k * 1e-3) + (k % 11) - 5;
                           r.name.Format("F%d", k + 1);
                           r.flags = VERT_ROW_GIVEN;
                       }
                       return std::function<void()>([e] {
                           if (!e->Compute().ran) std::exit(1);
                       });
                   }});
    all.push_back({"chain of circles met by one", 1000, [](int n) {
                       auto e = std::make_shared<CrossCC2Data>();
                       e->base = crosstest::Circle("B", 0, 0, 50);
                       for (int k = 0; k < n; ++k) {
                           const double a = 2 * kPi * k / n;
                           *e->rows.Get(k * CROSSCC2_GROUP) =
                               crosstest::Circle("C", 60 * std::cos(a), 60 * std::sin(a), 30);
                       }
                       return std::function<void()>([e] { e->Compute(); });
                   }});
    all.push_back({"SIMA output, one name and one X", 1000, [](int n) {
                       struct Out {
                           CalcPage page;
                           VCadZahyo table;
                           BenchArea area;
                           VBuffer parcels;
                       };
                       auto o = std::make_shared<Out>();
                       for (int k = 0; k < n; ++k) {
                           const VPt at{-35000.0, 12000.0 + k * 0.25};
                           o->page.Add(static_cast<unsigned>(k + 1), "P", &at);
                           o->area.rows.push_back(VSimaAreaRow{0, CString("P"), at.x, at.y, 0.0, 0x01});
                       }
                       o->table.Init(o->page.cdb.get());
                       o->parcels.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(&o->area)));
                       return std::function<void()>([o] {
                           VRound xy(3, 5, 1);
                           CMemFile out;
                           if (VCadWriteSIMA_KK(&out, "bench", &o->table, &o->parcels, &xy, &xy) != 1) std::exit(1);
                       });
                   }});
    all.push_back({"Helmert transform", 1000, [](int n) {
                       struct Fit {
                           VSurvCompDoc doc;
                           ZHelmertData e;
                       };
                       auto f = std::make_shared<Fit>();
                       if (f->e.Init(&f->doc.man, nullptr) != 1) std::exit(1);
                       const double c = 0.8, s = 0.6;
                       for (int k = 0; k < n; ++k) {
                           const double x = (k % 100) * 10.0, y = (k / 100) * 10.0;
                           zcoordtest::AddPair(f->e.m_PairList, "A", x, y, "B", 1000 + c * x - s * y + (k % 3) * 1e-3,
                                               2000 + s * x + c * y);
                           zcoordtest::AddPt(f->e.m_PtList, "P", x + 5, y + 5, "Q");
                       }
                       return std::function<void()>([f] {
                           CString why;
                           if (f->e.Compute(&why) != 1) std::exit(1);
                       });
                   }});
    AddIrregularParcels(all);
    return all;
}

// One size of a family, made ready in a process of its own (the heap an earlier family left, its
// thresholds and free blocks, made a later one's runs take one of two speeds from one pass to the
// next) that runs it once, from cold caches, each time it is asked, and answers with the processor
// seconds the run took. The three sizes take turns run by run: timed one size after another, a
// spell in which the shared machine ran slow (its memory busy with other programs) fell on one
// size alone and moved a decade's growth by a third. Each keeps what its calculation keeps between
// runs, as it would for a user checking again.
class Sized {
public:
    Sized(const Family& f, int n)
    {
        int ask[2], answer[2];
        if (pipe(ask) != 0 || pipe(answer) != 0) std::exit(2);
        std::fflush(stdout);
        m_child = fork();
        if (m_child < 0) std::exit(2);
        if (m_child == 0) {
            close(ask[1]);
            close(answer[0]);
            const std::function<void()> run = f.make(n);
            const std::function<void()> floor = f.floor ? f.floor(n) : nullptr;
            char c = 0;
            while (read(ask[0], &c, 1) == 1 && (c == 'r' || (c == 'f' && floor))) {
                EvictCaches();
                const double t0 = Cpu();
                (c == 'r' ? run : floor)();
                const double t = Cpu() - t0;
                if (write(answer[1], &t, sizeof t) != sizeof t) std::_Exit(2);
            }
            std::_Exit(0);
        }
        close(ask[0]);
        close(answer[1]);
        m_ask = ask[1];
        m_answer = answer[0];
        m_hasFloor = static_cast<bool>(f.floor);
    }
    Sized(const Sized&) = delete;
    Sized& operator=(const Sized&) = delete;
    ~Sized()
    {
        // Told to end rather than left to see its pipe close: the sizes made after it hold copies
        // of the pipe's end.
        if (write(m_ask, "q", 1) != 1) std::exit(2);
        close(m_ask);
        close(m_answer);
        int status = 0;
        waitpid(m_child, &status, 0);
    }

    // Best of several runs, since on a shared machine other programs only ever add to a run's
    // time: at least four a round (the first faults in what the calculation keeps), and more while
    // the round has lasted less than three seconds, so that each size's runs spread over the spells
    // when other programs left the memory and the shared cache alone (a run of a hundred thousand
    // took 0.11 s in them and 0.17 s outside, for seconds on end, while one of ten thousand, in the
    // processor's own cache, kept its speed). A run of seconds needs no repeating: once is enough
    // to see its growth.
    bool WantsMore(double roundSeconds) const
    {
        if (!m_times.empty() && m_times.back() > 1.0) return false;
        return m_times.size() < 4 || (roundSeconds < 3.0 && m_times.size() < 1000);
    }
    // A run, and then the floor's run where the family has one, so that both see the same spell.
    void RunOnce()
    {
        m_times.push_back(Ask("r"));
        if (m_hasFloor) m_floorTimes.push_back(Ask("f"));
    }
    double Best() const { return *std::min_element(m_times.begin(), m_times.end()); }
    double FloorBest() const
    {
        return m_floorTimes.empty() ? 0.0 : *std::min_element(m_floorTimes.begin(), m_floorTimes.end());
    }

private:
    double Ask(const char* what)
    {
        double t = 0;
        if (write(m_ask, what, 1) != 1 || read(m_answer, &t, sizeof t) != sizeof t) std::exit(2);
        return t;
    }

    pid_t m_child = -1;
    int m_ask = -1, m_answer = -1;
    bool m_hasFloor = false;
    std::vector<double> m_times, m_floorTimes;
};

// Times one family at its three sizes and prints its line; true when it grows over the limit.
bool Measure(const Family& f)
{
    int n[3];
    for (int s = 0; s < 3; ++s) n[s] = f.first * static_cast<int>(std::pow(10, s));
    double t[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, floor[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    // Five rounds, each with the sizes made afresh in new processes: where a process's memory
    // lies decides how well a table near the size of the processor's own cache fits it, and one
    // process of ten thousand corners ran all its runs half as slow again as the next one did.
    for (int round = 0; round < 5; ++round) {
        // The sizes of a round on the processor this one is on: on a shared machine one processor
        // ran a whole size's runs half as fast again as another did (its core busy with other
        // programs), and a decade's growth measured across two processors was mostly theirs.
        cpu_set_t all, one;
        CPU_ZERO(&one);
        const int cpu = sched_getcpu();
        const bool pinned = cpu >= 0 && sched_getaffinity(0, sizeof all, &all) == 0;
        if (pinned) {
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        std::vector<std::unique_ptr<Sized>> sizes;
        for (int s = 0; s < 3; ++s) sizes.push_back(std::make_unique<Sized>(f, n[s]));
        const auto begun = std::chrono::steady_clock::now();
        for (bool more = true; more;) {
            more = false;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            for (auto& size : sizes)
                if (size->WantsMore(seconds)) {
                    size->RunOnce();
                    more = true;
                }
        }
        for (int s = 0; s < 3; ++s) {
            t[s] = std::min(t[s], sizes[static_cast<size_t>(s)]->Best());
            if (f.floor) floor[s] = std::min(floor[s], sizes[static_cast<size_t>(s)]->FloorBest());
        }
        sizes.clear();
        if (pinned) sched_setaffinity(0, sizeof all, &all);
    }
    const double g1 = t[1] / t[0], g2 = t[2] / t[1];
    const bool bad = g1 > kOver || g2 > kOver;
    std::printf("growth %-34s n=%d %.5f s, n=%d %.5f s, n=%d %.4f s; growth a decade %.1fx, %.1fx%s\n", f.name, n[0],
                t[0], n[1], t[1], n[2], t[2], g1, g2, bad ? "  OVER 15x" : "");
    if (f.floor)
        std::printf("  floor, std::sort of the same corners: %.5f s, %.5f s, %.4f s; growth a decade %.1fx, %.1fx\n",
                    floor[0], floor[1], floor[2], floor[1] / floor[0], floor[2] / floor[1]);
    std::fflush(stdout);
    return bad;
}

} // namespace

int main(int argc, char** argv)
{
    // "--family=text": only the families whose name holds text.
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--family=", 9) == 0) only = argv[i] + 9;
    int over = 0;
    for (const Family& f : Families()) {
        if (only && !std::strstr(f.name, only)) continue;
        over += Measure(f) ? 1 : 0;
    }
    std::printf("growth: %d famil%s over %.0fx a decade\n", over, over == 1 ? "y" : "ies", kOver);
    return 0;
}
