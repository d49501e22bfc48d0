#pragma once
// What the point walk, the snap and the area search share inside the library: the settings
// block, the fixed candidate list of one search and the walk and hit test over a record tree.

#include "VCadSrch.h"
#include "VGdbRect.h"
#include "VPoly.h"
#include "VPt.h"

#include <array>
#include <memory>

class VCCdb;
class VCMat;
class VGdbRec;
class VShape;

struct VCadSrch::Settings {
    VCadSw* sw = nullptr;
    VCS_DATA_MODE dataMode = VCS_DATA_PARTSELM;
    unsigned short srchFlag = 0;
    unsigned short snapType = VCSNAP_FREE | VCSNAP_REF;
    int divCnt = 2;
    int posAreaSize = 5;
    BYTE options = 0;
};

namespace vcadsrch {

constexpr int kRulePick = 0;
constexpr int kRuleSnap = 1;

// One candidate of a point search or a snap. The paper-space shape and the approximation are
// prepared the first time a snap kind needs them and shared by every kind of the call.
struct Cand {
    VGdbRec* rec = nullptr;
    // Distance from the cursor in paper units times 100, truncated.
    int dist = 0;
    const VCMat* mat = nullptr;
    const VShape* shape = nullptr;
    const VShape* paper = nullptr;
    const VPoly* approx = nullptr;
    bool prepared = false;
    std::unique_ptr<VShape> paperOwned;
    std::unique_ptr<VPoly> approxOwned;

    // The shape that the on-line, perpendicular, intersection and centre kinds work on.
    const VShape* Working() const { return approx ? approx : paper; }
    void Prepare();
};

// The candidate list of one search: at most 30, later candidates are not recorded.
class CandBuff {
public:
    static constexpr int kMax = 30;
    int GetNum() const { return m_num; }
    bool IsFull() const { return m_num >= kMax; }
    Cand& operator[](int i) { return m_c[static_cast<size_t>(i)]; }
    const Cand& operator[](int i) const { return m_c[static_cast<size_t>(i)]; }
    void Add(VGdbRec* rec, const double& d, const VCMat* mat);
    // Ascending by distance key, by the exchange sort.
    void Sort();

private:
    int m_num = 0;
    std::array<Cand, kMax> m_c;
};

// The root of the record, looked up once per search.
struct MatCache {
    bool filled = false;
    const VCCdb* cdb = nullptr;
};

// The hit test of one element record; d receives the last distance computed (0 for a hit by the
// inside rule). mat receives the record's matrix record (null without a cache).
int HitElm(const VGdbRec* rec, const VPt& p, const VCadSrch& srch, int rule, const double& a, MatCache* cache,
           double* d, const VCMat** mat);

// The point walk; returns 0 or the id of the record just taken in place of the child.
int WalkPt(const VGdbRec* rec, const VPt& p, const VGdbRect& box, const VCadSrch& srch, int rule, const double& a,
           CandBuff* buff, MatCache* cache);

// The search box around p with half side a.
VGdbRect SearchBox(const VPt& p, const double& a);

// The record a pick promotes an element to by the data mode (null: not recorded); *ret the id the
// walk hands back.
VGdbRec* Promote(VGdbRec* elm, VCS_DATA_MODE mode, int* ret);

// Whether a container is entered by the walks.
int EnterTable(const VGdbRec* rec, const VGdbRect& box, const VCadSrch& srch, int rule);

} // namespace vcadsrch
