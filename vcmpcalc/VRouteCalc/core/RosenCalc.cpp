// The chain of elements (計算) and the points laid out along it (単路線, 全路線, and the rows of
// the intermediate-point sheets).

#include "RosenData.h"
#include "RosenGeom.h"

#include "VClo.h"
#include "VGeom.h"
#include "VRound.h"

#include <cmath>

namespace {

// The passes of one element's run, so that a tiny interval on a long element cannot exhaust memory.
constexpr int kMaxPasses = 100000;

bool Finite(const double& a, const double& b, const double& c)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

bool IsClo(BYTE kind) { return kind == ROSEN_KIND_CLOIN || kind == ROSEN_KIND_CLOOUT; }

// Strictly between: a point that falls on either bound belongs to neither side.
bool Between(const double& d, const double& lo, const double& hi)
{
    // Differences that VIsZero takes for zero count as on the bound, so a station a rounding error
    // away from a grid point does not give a second point beside it.
    return d > lo && d < hi && !VIsZero(d - lo) && !VIsZero(hi - d);
}

} // namespace

// One point on its way from Walk to the dialog or list rows. The two distances differ: t lies on
// the station scale, m starts at 0 on each element and is what RosenElmPos takes.
struct RosenData::WalkPt {
    CString name;
    double t = 0.0; // station distance
    double m = 0.0; // distance from the element's start
    double x = 0.0, y = 0.0, dir = 0.0;
    bool main = false;
    bool start = false;
    bool end = false;
    CString sta; // station text
};

int RosenData::CheckPitches() const
{
    // Written as a negated comparison so that a NaN pitch is refused along with zero and negative
    // ones; Walk divides by the calculation pitch.
    if (!(m_StaPitch > 0.0) || VIsZero(m_StaPitch)) return ROSEN_ERR_STAPITCH;
    if (!(m_CalcPitch > 0.0) || VIsZero(m_CalcPitch)) return ROSEN_ERR_CALCPITCH;
    return ROSEN_OK;
}

// Checks the values RosenElmPos depends on; straights and a row that does not exist pass. A radius
// may be negative, but not zero or non-finite.
int RosenData::CheckRow(int i) const
{
    const RosenElmRec* r = Elm(i);
    if (!r) return ROSEN_OK;
    switch (r->m_Kind) {
    case ROSEN_KIND_ARC:
        if (VIsZero(r->m_R) || !std::isfinite(r->m_R)) return ROSEN_ERR_RADIUS;
        break;
    case ROSEN_KIND_CLOIN:
    case ROSEN_KIND_CLOOUT: {
        // Derived on a copy, because the check is const and must leave the row's own values alone.
        RosenElmRec d = *r;
        RosenDeriveClothoid(&d);
        if (VIsZero(d.m_A) || !std::isfinite(d.m_A)) return ROSEN_ERR_PARAM;
        break;
    }
    default: break;
    }
    return ROSEN_OK;
}

// A negative row drops the row prefix, and a status without a case gives an empty text.
CString RosenData::StatusText(int status, int row)
{
    CString where;
    if (row >= 0) where.Format("%d行目: ", row);
    switch (status) {
    case ROSEN_ERR_STAPITCH: return "測点間隔が0です。0より大きい値を入力してください。";
    case ROSEN_ERR_CALCPITCH: return "計算間隔が0です。0より大きい値を入力してください。";
    case ROSEN_ERR_RADIUS: return where + "円の半径が0です。0以外の半径を入力してください。";
    case ROSEN_ERR_PARAM:
        return where + "クロソイドのパラメータAが0になります。パラメータA・半径・長さを確認してください。";
    case ROSEN_ERR_NONFINITE: return where + "座標を計算できません。要素の値を確認してください。";
    case ROSEN_ERR_ROWS: return "要素が入力されていません。";
    default: return CString();
    }
}

// Carries position, direction and station from row 1 down the list, each row's end becoming the
// next row's start. Row 0 is the IP, which can only set the starting direction. On an error errRow
// names the bad row, or stays -1 when no row is to blame; rows before the bad one already hold
// their new values.
int RosenData::Calc(int* errRow)
{
    if (errRow) *errRow = -1;
    if (m_Flag & ROSEN_FLAG_FIXED) return ROSEN_ERR_FIXED;
    const int n = static_cast<int>(m_ElmList.size());
    if (n < 3) return ROSEN_ERR_ROWS;
    // Cleared before the work and set again only at the end, so a run that fails midway leaves the
    // data marked as not calculated. The two returns above leave the old state standing.
    m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_CALC);
    RosenElmRec* bp = Elm(1);
    if (const RosenElmRec* ip = Elm(0); ip->m_Flag & ROSENELM_GIVEN)
        bp->m_Dir = VGetAngle(bp->m_X, bp->m_Y, ip->m_X, ip->m_Y);
    if (!(m_StaPitch > 0.0) || VIsZero(m_StaPitch)) return ROSEN_ERR_STAPITCH;
    double S = 0.0;
    for (int i = 1; i < n; ++i) {
        RosenElmRec* row = Elm(i);
        if (!row || !(row->m_Flag & ROSENELM_GIVEN) || row->m_Kind >= ROSEN_KIND_END) break;
        // Must come before m_Len is read below, since the derivation works on the row itself.
        RosenDeriveClothoid(row);
        if (const int bad = CheckRow(i)) {
            if (errRow) *errRow = i;
            return bad;
        }
        const double L = row->m_Len;
        // Without station distances S just adds up lengths from 0: lengths 30 and 25 give 30 and
        // 55. Otherwise it restarts from the row's station text, so a first row at distance 100
        // gives 130 and 155.
        S = (m_OutFlag & ROSEN_OUT_NOSTADIST) ? S + L : VCloKyoriL(m_StaPitch, row->m_Sta, nullptr, nullptr) + L;
        double x = 0.0, y = 0.0, dir = 0.0;
        RosenElmPos(*row, L, &x, &y, &dir);
        if (!Finite(x, y, dir)) {
            if (errRow) *errRow = i;
            return ROSEN_ERR_NONFINITE;
        }
        // The last element needs a row to receive its end point; a row not yet given is turned
        // into the end row, which also stops the loop on the next turn.
        RosenElmRec* next = Elm(i + 1);
        if (!next) next = ElmAt(i + 1);
        if (!(next->m_Flag & ROSENELM_GIVEN) || next == m_ElmList.back().get()) {
            if (!(next->m_Flag & ROSENELM_GIVEN)) {
                next->m_Kind = ROSEN_KIND_END;
                next->m_Flag |= ROSENELM_GIVEN;
            }
        }
        next->m_X = x;
        next->m_Y = y;
        next->m_Dir = dir;
        next->m_Sta = StaText(S);
        next->m_Flag |= ROSENELM_CALC;
    }
    m_Flag |= ROSEN_FLAG_CALC;
    return ROSEN_OK;
}

// Tells whether element i can be laid out: it needs a start and a following row that holds its
// end. Row 1 is exempt from the calculated flag because Calc sets that flag on following rows
// only.
int RosenData::IsChainable(int i) const
{
    const RosenElmRec* r = Elm(i);
    const RosenElmRec* next = Elm(i + 1);
    if (!r || !next) return 0;
    if (i != 1 && !(r->m_Flag & ROSENELM_CALC)) return 0;
    if (r->m_Kind >= ROSEN_KIND_END) return 0;
    return (next->m_Flag & ROSENELM_CALC) || next->m_Kind == ROSEN_KIND_IPEND;
}

// Compares addresses, so the answer holds only until MakeSpList rebuilds the list.
bool RosenData::IsSp(const RosenStaRec* r) const
{
    for (const auto& s : m_SpList)
        if (s.get() == r) return true;
    return false;
}

// Rebuilds the SP points, which destroys the records that earlier station lists point to. An SP
// lies halfway along the second element of a group of kind 1: with 100 before the group, a first
// element of 40 and a second of 60, it gets 100 + 40 + 30 = 170.
void RosenData::MakeSpList()
{
    m_SpList.clear();
    if ((m_OutFlag & ROSEN_OUT_NOSPPT) || m_IPList.size() < 2) return;
    auto len = [this](int row) {
        const RosenElmRec* r = Elm(row);
        return r ? r->m_Len : 0.0;
    };
    double sum = 0.0;
    ForIPGroups([&](const IPGroup& g) {
        if (g.kind == 1) {
            auto sp = std::make_unique<RosenStaRec>();
            sp->m_Name.Format("SP%d", g.ip);
            sp->m_Dist = sum + len(g.first) + len(g.first + 1) / 2.0;
            m_SpList.push_back(std::move(sp));
        }
        for (int k = 0; k < g.count; ++k) sum += len(g.first + k);
        return true;
    });
}

// Returns the stations in ascending distance, equal ones in the order they were inserted. The
// pointers belong to m_StaPtList and m_SpList. Clearing the placed flags here is what lets a new
// run put the stations out again.
std::vector<RosenStaRec*> RosenData::OrderedStations(bool withSp)
{
    std::vector<RosenStaRec*> out;
    auto insert = [&out](RosenStaRec* r) {
        auto at = out.begin();
        while (at != out.end() && !((*at)->m_Dist > r->m_Dist)) ++at;
        out.insert(at, r);
    };
    for (const auto& s : m_StaPtList) {
        if (!(s->m_Flag & ROSENSTA_GIVEN)) continue;
        s->m_Dist = VCloKyoriL(m_StaPitch, s->m_Sta, nullptr, nullptr);
        s->m_Flag &= static_cast<BYTE>(~ROSENSTA_PLACED);
        insert(s.get());
    }
    if (withSp) {
        MakeSpList();
        for (const auto& s : m_SpList) {
            s->m_Flag &= static_cast<BYTE>(~ROSENSTA_PLACED);
            insert(s.get());
        }
    }
    return out;
}

// Hands put the points of element i in order: its start, the multiples of the calculation pitch
// with the stations falling between them, and its end. Without station distances the start is
// taken from m_TotalDist, so the caller must have summed the preceding lengths first.
void RosenData::Walk(int i, const std::vector<RosenStaRec*>& stations, const std::function<void(const WalkPt&)>& put)
{
    const RosenElmRec* row = Elm(i);
    const RosenElmRec* next = Elm(i + 1);
    if (!row || !next) return;
    double s0 = 0.0, s1 = 0.0;
    if (m_OutFlag & ROSEN_OUT_NOSTADIST) {
        s0 = m_TotalDist;
        s1 = s0 + row->m_Len;
    } else {
        s0 = VCloKyoriL(m_StaPitch, row->m_Sta, nullptr, nullptr);
        s1 = VCloKyoriL(m_StaPitch, next->m_Sta, nullptr, nullptr);
    }
    const double c = m_CalcPitch;
    const bool arc = row->m_Kind == ROSEN_KIND_ARC;
    auto at = [&](WalkPt& p, const double& m) {
        p.m = m;
        RosenElmPos(*row, m, &p.x, &p.y, &p.dir);
    };
    auto stationPts = [&](const double& lo, const double& hi) {
        for (RosenStaRec* s : stations) {
            if (s->m_Flag & ROSENSTA_PLACED) continue;
            const bool sp = IsSp(s);
            // An SP is accepted on an arc only, any other station only if it is given.
            if (sp ? !arc : !(s->m_Flag & ROSENSTA_GIVEN)) continue;
            if (!Between(s->m_Dist, lo, hi)) continue;
            WalkPt p;
            p.t = s->m_Dist;
            p.sta = StaText(s->m_Dist);
            if (sp) {
                p.name = s->m_Name;
                p.main = true;
                // The SP's position is the middle of the element itself; its listed distance
                // decides just whether and where it comes in the order, and its station text.
                at(p, (s1 - s0) / 2.0);
            } else {
                if (!s->m_Name.IsEmpty())
                    p.name = s->m_Name;
                else
                    p.name =
                        ((m_OutFlag & ROSEN_OUT_NOIPNAME) ? CString() : row->m_Name) + "№" + VCloCreateQSokuten(p.sta);
                at(p, s->m_Dist - s0);
            }
            // The flag sits on the shared record, so later intervals and later elements of the
            // same run skip this station.
            s->m_Flag |= ROSENSTA_PLACED;
            put(p);
        }
    };
    double p = s0;
    // The grid lies on multiples of the pitch on the station scale, not on steps from the
    // element's start. From 25 to 70 with pitch 20, q begins at 40, giving points at 25, 40, 60
    // and 70. A start at 40 goes on to 60 and is not repeated.
    double q = (std::floor(s0 / c) + 1.0) * c;
    // A clothoid without length gives no start and no grid points, just its end; a straight or an
    // arc keeps its start even then.
    const bool startMade = !(IsClo(row->m_Kind) && (s0 >= s1 || VIsZero(s1 - s0)));
    if (startMade) {
        WalkPt w;
        w.t = s0;
        w.sta = StaText(s0);
        w.name = row->m_Name.IsEmpty() ? "№" + w.sta : row->m_Name;
        w.m = 0.0;
        w.x = row->m_X;
        w.y = row->m_Y;
        w.dir = row->m_Dir;
        w.main = w.start = true;
        put(w);
        for (int pass = 1; pass < kMaxPasses; ++pass) {
            // A grid point on the end is left to the end point below.
            if (q >= s1 || VIsZero(q - s1)) break;
            stationPts(p, q);
            WalkPt w2;
            w2.t = q;
            w2.sta = StaText(q);
            w2.name = MakePtName(row->m_Name, VCloCreateSokuten2(GetDocMgr(), m_StaPitch, q), m_StaPitch, q);
            at(w2, q - s0);
            put(w2);
            p = q;
            q += c;
        }
    }
    // Covers the stretch after the last grid point, or the whole element when it has none.
    stationPts(p, s1);
    WalkPt e;
    e.t = s1;
    e.sta = StaText(s1);
    e.name = next->m_Name.IsEmpty() ? "№" + next->m_Sta : next->m_Name;
    e.main = e.end = true;
    at(e, s1 - s0);
    put(e);
}

void RosenData::PutDlgPoint(const WalkPt& w, const double& stakeDir)
{
    auto c = std::make_unique<RosenPtRec>();
    c->m_Kind = ROSENPT_CENTRE;
    c->m_Name = w.name;
    c->m_Sta = w.sta;
    c->m_Dist = w.m;
    c->m_X = w.x;
    c->m_Y = w.y;
    c->m_Dir = w.dir;
    c->m_Flag = ROSENPT_VALID;
    // Copied out first, because c is null after the move and the stakes still need both texts.
    const CString name = c->m_Name;
    const CString sta = c->m_Sta;
    m_PtList.push_back(std::move(c));
    // The normal is a quarter turn on from the direction, and the left stake uses a negative width
    // on it. With direction 0 and widths of 3, the right stake is at y + 3 and the left at y - 3,
    // though its name shows the width unsigned. A zero width gives no stake.
    const double n = stakeDir + VGetPi(0.5);
    auto stake = [&](BYTE kind, const double& width, const char* side, const double& shown) {
        if (VIsZero(shown)) return;
        auto s = std::make_unique<RosenPtRec>();
        s->m_Kind = kind;
        s->m_Name = name + side + VRoundTextDelete0(DText(shown));
        s->m_Sta = sta;
        s->m_Width = width;
        s->m_X = w.x + width * std::cos(n);
        s->m_Y = w.y + width * std::sin(n);
        s->m_Flag = ROSENPT_VALID;
        m_PtList.push_back(std::move(s));
    };
    stake(ROSENPT_RIGHT, m_RightWidth, "R", m_RightWidth);
    stake(ROSENPT_LEFT, -m_LeftWidth, "L", m_LeftWidth);
}

// The stakes of an angle point between two straights lie on the bisector of the two normals, so
// that they stay on both edges of the road.
void RosenData::DlgPts(int i, int last)
{
    const RosenElmRec* row = Elm(i);
    const RosenElmRec* prev = i > 1 ? Elm(i - 1) : nullptr;
    // Copies pointers only, so the placed flags still carry over from element to element.
    std::vector<RosenStaRec*> stations = m_WorkStations;
    Walk(i, stations, [&](const WalkPt& w) {
        // The next element's start stands for this point, so the end is put out for the last
        // element alone.
        if (w.end && !last) return;
        double stakeDir = w.dir;
        if (w.start && row->m_Kind == ROSEN_KIND_LINE && prev && prev->m_Kind == ROSEN_KIND_LINE) {
            // Brought within half a turn either way before halving. From 350 to 10 degrees the raw
            // difference of -340 becomes 20, and the stakes use direction 0; halving -340 would
            // give 180 and swap the sides.
            double turn = row->m_Dir - prev->m_Dir;
            while (turn > VGetPi()) turn -= VGetPi(2.0);
            while (turn < -VGetPi()) turn += VGetPi(2.0);
            stakeDir = row->m_Dir - turn / 2.0;
        }
        PutDlgPoint(w, stakeDir);
    });
}

// Fills the point list for the whole chain when e is -1, or for element e alone. Any other e below
// 1 leaves an empty list that counts as made. The checks come before the clearing, so a refused
// call keeps the old points.
int RosenData::MakePoints(int e, int* errRow)
{
    if (errRow) *errRow = -1;
    if (!IsCalc()) return ROSEN_ERR_NOTCALC;
    if (const int bad = CheckPitches()) return bad;
    if (e != -1) {
        ClearPtList();
        if (e < 1) {
            m_Flag |= ROSEN_FLAG_PTS;
            return ROSEN_OK;
        }
    }
    m_WorkStations = OrderedStations(true);
    m_SelElm = -1;
    if (e == -1) {
        ClearPtList();
        m_TotalDist = 0.0;
        for (int i = 1; IsChainable(i); ++i) {
            const RosenElmRec* next = Elm(i + 1);
            const int last = next->m_Kind == ROSEN_KIND_END || next->m_Kind == ROSEN_KIND_IPEND;
            DlgPts(i, last);
            if (last) break;
            // Added after DlgPts, because Walk reads the sum as the distance at the element's
            // start.
            m_TotalDist += Elm(i)->m_Len;
        }
    } else {
        m_TotalDist = 0.0;
        for (int i = 1; i < e && IsChainable(i); ++i) m_TotalDist += Elm(i)->m_Len;
        if (IsChainable(e)) {
            DlgPts(e, 1);
            m_SelElm = e;
        }
    }
    // The list holds borrowed pointers, so it is emptied as soon as the run is over.
    m_WorkStations.clear();
    m_Flag |= ROSEN_FLAG_PTS;
    return ROSEN_OK;
}

// Appends element i's points to out, writing into each row the chord to the point after it; the
// final row therefore gets no chord. The caller sets m_TotalDist to the length before the element.
void RosenData::ListPts(int i, int last, const std::vector<RosenStaRec*>& stations,
                        std::vector<std::unique_ptr<RosenListPtRec>>* out)
{
    const RosenElmRec* next = Elm(i + 1);
    RosenListPtRec* prev = nullptr;
    std::unique_ptr<RosenListPtRec> endRow;
    Walk(i, stations, [&](const WalkPt& w) {
        auto r = std::make_unique<RosenListPtRec>();
        r->m_Name = w.name;
        r->m_Sta = w.sta;
        r->m_Dist = w.m;
        r->m_TotalDist = w.m + m_TotalDist;
        r->m_X = w.x;
        r->m_Y = w.y;
        r->m_Dir = w.dir;
        // The end takes the stored start of the next row, so both elements show identical
        // coordinates where they meet.
        if (w.end && next) {
            r->m_X = next->m_X;
            r->m_Y = next->m_Y;
            r->m_Dir = next->m_Dir;
        }
        r->m_Flag = w.main ? ROSENLIST_MAIN : 0;
        if (prev) {
            prev->m_ChordLen = VGetDist(prev->m_X, prev->m_Y, r->m_X, r->m_Y);
            prev->m_ChordDir = VGetAngle(prev->m_X, prev->m_Y, r->m_X, r->m_Y);
            // The angle from the chord to the cross direction: a quarter turn on a straight, and
            // 85 degrees for direction 30 with chord 35.
            prev->m_CrossAng = VGetAngle2Pi(VGetPi(0.5) + prev->m_Dir - prev->m_ChordDir);
        }
        prev = r.get();
        // The end is needed to complete the previous row's chord even when it is not listed;
        // endRow keeps it alive while prev points to it.
        if (w.end && !last) {
            endRow = std::move(r);
            return;
        }
        out->push_back(std::move(r));
    });
}
