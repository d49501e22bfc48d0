/*
 * Lays out the stakes of one run from a walk that describes the stations, intervals, widths and a
 * placing function, without knowing the curve's kind. VKuiLayOut gathers start, key, regular,
 * extra and end stakes by distance, sorts them, reduces those that coincide to one, and only then
 * places them with their width stakes. The result replaces the caller's rows on success alone,
 * while the extra stations are updated in place along the way. Refusals are returned as a status
 * that VKuiErrorText turns into a message.
 */
#include "KuiEngine.h"

#include "VClo.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VRound.h"

#include <algorithm>
#include <cmath>

namespace {

// Strictly between: a station on either bound belongs to the stake already there.
bool Between(const double& d, const double& lo, const double& hi)
{
    return d > lo && d < hi && !VIsZero(d - lo) && !VIsZero(hi - d);
}

bool Finite(const VPt& p, const double& dir) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(dir); }

} // namespace

// The suffix keeps a width stake's name apart from its centre stake's, and a centre stake gets
// none. Without a manager a width of 10 is formatted as "10.000" before VRoundTextDelete0 shortens
// it.
CString VKuiWidthSuffix(VDocMgr* manager, BYTE kind, const double& right, const double& left)
{
    if (kind != KUI_STAKE_RIGHT && kind != KUI_STAKE_LEFT) return CString();
    const double v = kind == KUI_STAKE_RIGHT ? right : left;
    CString s;
    if (manager)
        s = manager->DRndText(v, 0);
    else
        s.Format("%.3f", v);
    return CString(kind == KUI_STAKE_RIGHT ? "R" : "L") + VRoundTextDelete0(s);
}

// KUI_OK and unknown statuses give an empty text.
CString VKuiErrorText(int status)
{
    switch (status) {
    case KUI_ERR_INTERVAL: return "測点間隔が０です。測点間隔を入力して下さい。";
    case KUI_ERR_CALC: return "計算間隔が０です。計算間隔を正の値で入力して下さい。";
    case KUI_ERR_ORDER: return "終点の測点が始点の測点より手前にあります。測点を確認して下さい。";
    case KUI_ERR_TOO_MANY: return "計算間隔に対して曲線が長すぎるため、計算できません。計算間隔を確認して下さい。";
    case KUI_ERR_PLACE: return "杭の位置を計算できません。入力値を確認して下さい。";
    case KUI_ERR_RADIUS: return "半径が正しくありません。正の値を入力して下さい。";
    case KUI_ERR_NAMES:
        return "計算間隔が測点の表示桁より細かいため、同じ名前の杭ができます。計算間隔を確認して下さい。";
    case KUI_ERR_PARAM: return "パラメータAまたは最小半径が正しくありません。正の値を入力して下さい。";
    case KUI_ERR_DEFLECTION: return "交角が正しくありません。0度より大きく180度より小さい値を入力して下さい。";
    case KUI_ERR_FIT: return "交角が小さすぎるため、クロソイドが収まりません。交角かパラメータを確認して下さい。";
    case KUI_ERR_DIRECTION: return "IPが始点と同じ位置のため、方向が決まりません。IPか方向角を入力して下さい。";
    default: return CString();
    }
}

int VKuiLayOut(const VKuiWalk& w, std::vector<KuiExtraRow>* extras, std::vector<KuiStakeRow>* out)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(w.interval > 0.0) || VIsZero(w.interval) || !std::isfinite(w.interval)) return KUI_ERR_INTERVAL;
    if (!(w.calc > 0.0) || VIsZero(w.calc) || !std::isfinite(w.calc)) return KUI_ERR_CALC;
    const double s = VCloKyoriL(w.interval, w.startStation, nullptr, nullptr);
    // A length of zero or more from the curve overrides the end station.
    const double e = w.endLength >= 0.0 ? s + w.endLength : VCloKyoriL(w.interval, w.endStation, nullptr, nullptr);
    if (!std::isfinite(s) || !std::isfinite(e)) return KUI_ERR_PLACE;
    if (e < s && !VIsZero(e - s)) return KUI_ERR_ORDER;
    const double L = e - s;
    const double c = w.calc;
    // Bounds the loop over the regular stakes before it starts; the negated form also refuses a
    // quotient that is not a number.
    if (!(L / c < KUI_MAX_PASSES) || !(std::fabs(e / w.interval) < 2.0e9)) return KUI_ERR_TOO_MANY;

    const CString rightText = VKuiWidthSuffix(w.manager, KUI_STAKE_RIGHT, w.rightWidth, w.leftWidth);
    const CString leftText = VKuiWidthSuffix(w.manager, KUI_STAKE_LEFT, w.rightWidth, w.leftWidth);
    std::vector<KuiStakeRow> rows;
    bool placed = true;
    auto put = [&](const CString& name, const double& d) {
        VPt p;
        double dir = 0.0;
        // A failure here cannot leave the outer function, so it is noted and turned into a refusal
        // after the last stake.
        if (!w.place || !w.place(d, &p, &dir) || !Finite(p, dir)) {
            placed = false;
            return;
        }
        KuiStakeRow r;
        r.kind = KUI_STAKE_CENTRE;
        r.name = name;
        r.station = VCloCreateSokuten(w.manager, w.interval, s + d);
        r.x = p.x;
        r.y = p.y;
        r.dist = d;
        r.angle = dir;
        r.flags = KUI_ROW_DONE;
        rows.push_back(r);
        // Both width stakes lie on the normal at direction plus 90 degrees, the left one with a
        // negative offset: in direction 0 with widths of 10 they stand at y + 10 and y - 10.
        const double n = dir + VGetPi(0.5);
        auto width = [&](BYTE kind, const double& offset, const CString& suffix) {
            KuiStakeRow k;
            k.kind = kind;
            k.name = name + suffix;
            k.station = r.station;
            k.x = p.x + offset * std::cos(n);
            k.y = p.y + offset * std::sin(n);
            k.width = offset;
            k.flags = KUI_ROW_DONE;
            rows.push_back(k);
        };
        // A zero width sets out no stake on that side.
        if (!VIsZero(w.rightWidth)) width(KUI_STAKE_RIGHT, w.rightWidth, rightText);
        if (!VIsZero(w.leftWidth)) width(KUI_STAKE_LEFT, -w.leftWidth, leftText);
    };

    // Every stake the run sets out, gathered first and put in station order afterwards, so that
    // an extra station between a regular stake and a key stake stands between them.
    struct Stake {
        double d;
        CString name;
        int rank; // at one station the lowest rank is the one stake: 0 start and end, 1 key, 2 regular, 3 extra
        KuiExtraRow* extra;
    };
    std::vector<Stake> stakes;
    stakes.push_back({0.0, w.startName, 0, nullptr});
    // Marks of an earlier run are dropped first, so that a station which no longer gets a stake
    // does not keep one.
    if (extras)
        for (KuiExtraRow& x : *extras) x.flags &= static_cast<BYTE>(~KUI_EXTRA_PLACED);

    // The key stakes strictly inside the curve.
    std::vector<double> keyAt;
    for (const auto& k : w.keys) {
        const double kd = k.second;
        // A key on either end is left out because the start or end stake already stands there.
        if (VIsZero(kd) || kd <= 0.0 || VIsZero(kd - L) || kd > L) continue;
        keyAt.push_back(kd);
        stakes.push_back({kd, k.first, 1, nullptr});
    }
    auto onKey = [&](const double& d) {
        for (const double kd : keyAt)
            if (VIsZero(kd - d)) return true;
        return false;
    };

    CString last = w.startStation;
    // Regular stakes stand at multiples of the calculation interval, not at steps from the start.
    // With c = 20 a start at 30 gives 40 first and a start at 40 gives 60; the 1e-9 keeps a start
    // a rounding error below 40 from giving 40 again.
    for (double cur = (std::floor(s / c + 1e-9) + 1.0) * c; cur < e && !VIsZero(cur - e); cur += c) {
        const double d = cur - s;
        if (onKey(d)) continue;
        const CString station = VCloCreateQSokuten(VCloCreateSokuten(w.manager, w.interval, cur));
        // Stakes are told apart by their station: one that reads as the one before would be set
        // out under the same name.
        if (station == last) return KUI_ERR_NAMES;
        last = station;
        stakes.push_back({d, w.startName + "№" + station, 2, nullptr});
    }

    // The extra stations strictly inside the curve, equal ones in the order entered.
    if (extras) {
        for (KuiExtraRow& x : *extras) {
            if (!x.IsGiven()) continue;
            // The distance is recorded even for a station outside the curve, and is negative
            // before the start.
            x.dist = VCloKyoriL(w.interval, x.station, nullptr, nullptr) - s;
            if (Between(x.dist, 0.0, L))
                stakes.push_back({x.dist, x.name.IsEmpty() ? w.startName + "№" + x.station : x.name, 3, &x});
        }
    }
    stakes.push_back({L, w.endName, 0, nullptr});

    // Stability keeps the order of entry at equal distances, so on a run of zero length the start
    // comes before the end and is the stake that stays.
    std::stable_sort(stakes.begin(), stakes.end(), [](const Stake& a, const Stake& b) { return a.d < b.d; });
    // These pointers refer into stakes, which must not grow from here on.
    std::vector<const Stake*> kept;
    for (const Stake& k : stakes) {
        // Two key points that meet (a clothoid pair without an arc between) are both set out.
        const bool twoKeys = !kept.empty() && k.rank == 1 && kept.back()->rank == 1;
        if (!kept.empty() && VIsZero(k.d - kept.back()->d) && !twoKeys) {
            // An extra station on a regular stake loses, 3 against 2, and stays unmarked. Stakes
            // equal within the tolerance may be sorted either way round, hence the replacement.
            if (k.rank < kept.back()->rank) kept.back() = &k;
            continue;
        }
        kept.push_back(&k);
    }
    for (const Stake* k : kept) {
        if (k->extra) k->extra->flags |= KUI_EXTRA_PLACED;
        put(k->name, k->d);
    }
    if (!placed) {
        // Since no rows are handed over, the marks set in the loop above are taken back.
        for (const Stake* k : kept)
            if (k->extra) k->extra->flags &= static_cast<BYTE>(~KUI_EXTRA_PLACED);
        return KUI_ERR_PLACE;
    }
    *out = std::move(rows);
    return KUI_OK;
}
