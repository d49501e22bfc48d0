// The element rows of a route by IP points: for each IP the straight that leads to it and the
// curve elements its type asks for, then the final straight to the end point. Directions are in
// degrees while the route is walked and stored in radians.

#include "RosenIPData.h"

#include "VClo.h"
#include "VGeom.h"
#include "VPt.h"

#include <cmath>

namespace {

double Rad(const double& deg) { return deg * VGetPi() / 180.0; }
double Deg(const double& rad) { return rad * 180.0 / VGetPi(); }
double Dir(const VPt& a, const VPt& b) { return VRadToDeg(VGetAngle(a.x, a.y, b.x, b.y)); }
double Dist(const VPt& a, const VPt& b) { return std::hypot(b.x - a.x, b.y - a.y); }
VPt At(const VPt& a, const double& d, const double& deg)
{
    return {a.x + d * std::cos(Rad(deg)), a.y + d * std::sin(Rad(deg))};
}
VPt Rot(const double& deg, const double& u, const double& v)
{
    const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {u * c - v * s, u * s + v * c};
}
// Corrects by one turn only: 350 + 30 = 380 becomes 20.
double Norm(double a)
{
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}
bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// One run of the walk.
class Walk {
public:
    Walk(RosenIPData& d) : m_D(d) {}

    RosenIPData& m_D;
    // P is where the next element starts, Q the IP ahead and N the point after it. Each curve
    // method leaves P at the end of its curve and moves N into Q, ready for the next IP.
    VPt P, Q, N;
    // Distance at P, from which Emit writes the station; it must be advanced only after the row is
    // emitted.
    double L = 0.0;
    CString prevName, curName;
    // Directions and the bend IA are in degrees, IA between 0 and 180. s is 1 for a bend to the
    // right and -1 to the left, and lin is the distance from P to Q.
    double dirIn = 0.0, dirOut = 0.0, IA = 0.0, s = 1.0, lin = 0.0;
    RosenIPCalcResult res;

    // Called before the row concerned is emitted, so the size plus 1 is that row's number counted
    // from 1. A reported overlap does not clear res.finite, so the rows are kept.
    void Report(const char* format, const double& value = 0.0)
    {
        CString line;
        line.Format(format, static_cast<int>(m_D.m_ElmList.size()) + 1, std::fabs(value));
        Add(line);
    }
    void Add(const CString& line)
    {
        if (!res.errors.IsEmpty()) res.errors += "\r\n";
        res.errors += line;
    }
    // A geometry without a finite result names its IP; nothing computed is kept.
    void Fail(const char* format)
    {
        CString line;
        line.Format(format, curName.GetString());
        Add(line);
        res.finite = false;
    }
    // The values of 100 for r and a are fillers for kinds that do not use them.
    void Emit(BYTE kind, const CString& name, const double& len, const VPt& at, const double& dirDeg,
              const double& r = 100.0, const double& a = 100.0)
    {
        auto row = std::make_unique<RosenIPElmRec>();
        row->m_Kind = kind;
        row->m_Name = name;
        row->m_Len = len;
        row->m_X = at.x;
        row->m_Y = at.y;
        row->m_Dir = Rad(dirDeg);
        row->m_Sta = VCloCreateSokuten(m_D.GetDocMgr(), m_D.m_StaPitch, L);
        if (kind != ROSEN_KIND_LINE && s < 0) row->m_Flag |= ROSENIPELM_LEFT;
        row->m_R = r;
        row->m_A = a;
        // The row is stored even so; Calc looks at finiteRow after the whole curve and then fails
        // the IP.
        if (!std::isfinite(len) || !Finite(at) || !std::isfinite(row->m_Dir) || !std::isfinite(r) || !std::isfinite(a))
            finiteRow = false;
        m_D.m_ElmList.push_back(std::move(row));
    }
    bool finiteRow = true;

    void Straight(const RosenIPRec&)
    {
        Emit(ROSEN_KIND_LINE, prevName + "Sen", lin, P, dirIn);
        P = Q;
        Q = N;
        L += lin;
    }

    // One arc touching both straights. With R = 100, a bend of 90 degrees and lin = 250, TL is
    // 100, the straight 150 and the arc 157.08 long.
    void Simple(const RosenIPRec& ip)
    {
        const double R = ip.m_R1;
        const double TL = R * std::tan(Rad(IA / 2.0));
        const double CL = VGetPi() * R * IA / 180.0;
        const double ls = lin - TL;
        if (ls < 0) Report("単曲線(%d)オーバーラップ%f", ls);
        Emit(ROSEN_KIND_LINE, prevName + "Sen", ls, P, dirIn);
        P = At(P, ls, dirIn);
        L += ls;
        Emit(ROSEN_KIND_ARC, curName + "En", CL, P, dirIn, R);
        // The end of the arc is measured from the IP along the outgoing straight, so Q may take N
        // only afterwards.
        P = At(Q, TL, dirOut);
        Q = N;
        L += CL;
    }

    // Two arcs of radius R1 and R2 that touch each other. The first tangent length is given, so
    // the first circle is fixed and the second centre has to be found.
    void Compound(const RosenIPRec& ip)
    {
        const double R1 = ip.m_R1, R2 = ip.m_R2;
        const double ls = lin - ip.m_TL;
        if (ls < 0) Report("複合円(%d)オーバーラップ%f", ls);
        Emit(ROSEN_KIND_LINE, prevName + "Sen", ls, P, dirIn);
        P = At(P, ls, dirIn);
        L += ls;
        const VPt C1 = At(P, R1, dirIn + 90.0 * s);
        // The second centre lies on the line through T parallel to the outgoing straight, and at
        // distance d from C1, as the circles touch from inside. The two places where line and
        // circle meet are c1 and c2.
        const VPt T = At(Q, R2, dirOut + 90.0 * s);
        const double a1 = Dir(C1, P);
        const double d = std::fabs(R1 - R2);
        VPt c1, c2;
        double D = 0.0;
        // At 90 and 270 degrees the line has no finite slope, so it is solved with x fixed at T.x.
        if (VIsZero(dirOut - 90.0) || VIsZero(dirOut - 270.0)) {
            D = d * d - (T.x - C1.x) * (T.x - C1.x);
            const double r = std::sqrt(std::fmax(D, 0.0));
            c1 = {T.x, C1.y - r};
            c2 = {T.x, C1.y + r};
        } else {
            const double t = std::tan(Rad(dirOut));
            // Seen from C1 the line is y = t * x - e. Put into x * x + y * y = d * d, this gives a
            // quadratic whose reduced discriminant is D.
            const double e = (T.x - C1.x) * t - (T.y - C1.y);
            const double a = t * t + 1.0;
            D = d * d * a - e * e;
            const double r = std::sqrt(std::fmax(D, 0.0));
            c1 = {(e * t - r) / a + C1.x, t * (e * t - r) / a - e + C1.y};
            c2 = {(e * t + r) / a + C1.x, t * (e * t + r) / a - e + C1.y};
        }
        // A negative D means that line and circle do not meet. The root was taken of 0 so that the
        // walk can go on, but Fail makes Calc drop the rows.
        if (D < 0) {
            Report("複合円(%d)オーバーラップ%f", ls);
            Fail("IP「%s」の複合円は第二円の中心が求まりません。");
        }
        // The candidate the rule picks, unless its first arc would turn beyond the whole bend
        // (the second arc then runs backwards) while the other candidate's stays within it.
        auto pick = [&](bool first, VPt* C2, double* a2) {
            *C2 = first ? c1 : c2;
            *a2 = R1 <= R2 ? Dir(*C2, C1) : Dir(C1, *C2);
            // The turn of the first arc, from P to the point where the circles touch, counted in
            // the sense of the bend and brought to 0 or more.
            double t = s > 0 ? *a2 - a1 : a1 - *a2;
            if (t < 0) t += 360.0;
            return t;
        };
        // When R1 is at most R2 the candidate farther from T is taken, otherwise the nearer one;
        // c1 wins a tie.
        const bool ruleFirst = R1 <= R2 ? !(Dist(T, c2) > Dist(T, c1)) : !(Dist(T, c1) > Dist(T, c2));
        VPt C2;
        double a2 = 0.0;
        double t1 = pick(ruleFirst, &C2, &a2);
        if (t1 > IA + 1e-9) {
            VPt otherC;
            double otherA = 0.0;
            const double other = pick(!ruleFirst, &otherC, &otherA);
            if (other <= IA + 1e-9) {
                C2 = otherC;
                a2 = otherA;
                t1 = other;
            }
        }
        // The second arc takes what is left of the bend: of 60 degrees with t1 = 25 it gets 35.
        const double t2 = IA - t1;
        const double CL1 = VGetPi() * t1 * R1 / 180.0;
        const double CL2 = VGetPi() * t2 * R2 / 180.0;
        Emit(ROSEN_KIND_ARC, curName + "En", CL1, P, dirIn, R1);
        P = At(C1, R1, a2);
        dirIn = Norm(dirIn + s * t1);
        L += CL1;
        Emit(ROSEN_KIND_ARC, curName + "En", CL2, P, dirIn, R2);
        // Both centres and the touching point lie on one line, so a2 is the direction to that
        // point from C2 as well as from C1.
        P = At(C2, R2, a2 + s * t2);
        Q = N;
        L += CL2;
    }

    // The clothoid curves: with a circle of radius R between the clothoids, or (convex) without.
    void Clothoid(const RosenIPRec& ip, bool convex)
    {
        const double A1 = ip.m_A1, A2 = ip.m_A2;
        // Without a circle the two tangent angles must add up to the bend, which fixes R. With A1
        // = A2 = 100 and a bend of 60 degrees, R is 97.72 and each clothoid turns 30.
        const double R = convex ? std::sqrt((A2 * A2 + A1 * A1) * 180.0 * 0.5 / IA / VGetPi()) : ip.m_R1;
        const double t1 = A1 * A1 / (2.0 * R * R), t2 = A2 * A2 / (2.0 * R * R);
        // What the clothoids leave for the circle. With A1 = A2 = 100, R = 200 and a bend of 30
        // degrees, each takes 7.162, so thc is 15.676 and the arc 54.72 long. The small tolerance
        // below keeps rounding from being reported as a crossing.
        const double thc = IA - Deg(t1) - Deg(t2);
        if (!convex && thc < -0.001) Report("クロソイド(%d)クロソイド曲線が交差します");
        const double L1 = A1 * A1 / R, L2 = A2 * A2 / R;
        const double Lc = VGetPi() * thc * R / 180.0;
        const double X1 = VCloX(A1, t1), Y1 = VCloY(A1, t1), X2 = VCloX(A2, t2), Y2 = VCloY(A2, t2);
        // The circle's centre in each clothoid's own frame: XM along the tangent, YM square to it.
        const double XM1 = X1 - R * std::sin(t1), YM1 = R * std::cos(t1) + Y1;
        const double XM2 = X2 - R * std::sin(t2), YM2 = R * std::cos(t2) + Y2;
        const double ia = Rad(IA);
        double TL1 = 0.0, TL2 = 0.0;
        // The centre must lie YM1 from the incoming and YM2 from the outgoing straight. Both
        // branches state the same lengths, each built on the side with the smaller parameter; with
        // equal YM they reduce to YM * tan(IA / 2) + XM. Calc keeps bends of 0 and 180 degrees
        // away from these divisions.
        if (A1 > A2) {
            TL1 = std::tan(ia / 2.0) * YM2 - (YM1 - YM2) / std::tan(ia) + XM1;
            TL2 = (YM1 - YM2) / std::sin(ia) + std::tan(ia / 2.0) * YM2 + XM2;
        } else {
            TL1 = (YM2 - YM1) / std::sin(ia) + std::tan(ia / 2.0) * YM1 + XM1;
            TL2 = std::tan(ia / 2.0) * YM1 - (YM2 - YM1) / std::tan(ia) + XM2;
        }
        const double ls = lin - TL1;
        if (ls < 0) Report(convex ? "クロソイド凸(%d)オーバーラップ%f" : "クロソイド(%d)オーバーラップ%f", ls);
        Emit(ROSEN_KIND_LINE, prevName + "Sen", ls, P, dirIn);
        const VPt KA1 = At(P, ls, dirIn);
        // Kept because dirIn turns with each element, while the offsets below are measured in the
        // frame of the incoming straight.
        const double d0 = dirIn;
        P = KA1;
        L += ls;
        Emit(ROSEN_KIND_CLOIN, curName + "CloIn", L1, KA1, dirIn, 0.0, A1);
        const VPt e1 = Rot(d0, X1, s * Y1);
        P = KA1 + e1;
        L += L1;
        dirIn = Norm(dirIn + s * Deg(t1));
        if (!convex) {
            Emit(ROSEN_KIND_ARC, curName + "En", Lc, P, dirIn, R);
            // The end of the circle, reached from the far side: along the incoming straight to the
            // IP, out along the other one by u, then Y2 square to it. s mirrors the offset for a
            // left bend.
            const double u = TL2 - X2;
            const VPt e2 =
                Rot(d0, TL1 + u * std::cos(ia) - Y2 * std::sin(ia), s * (u * std::sin(ia) + Y2 * std::cos(ia)));
            P = KA1 + e2;
            L += Lc;
            dirIn = Norm(dirIn + s * thc);
        }
        Emit(ROSEN_KIND_CLOOUT, curName + "CloOut", L2, P, dirIn, R, A2);
        P = At(Q, TL2, dirOut);
        Q = N;
        L += L2;
    }
};

} // namespace

RosenIPCalcResult RosenIPData::Calc()
{
    // Old rows go first, as Report numbers rows by the size of the list.
    ClearElmRows();
    Walk w(*this);
    const int n = static_cast<int>(m_IPList.size());
    // With exactly two points the loop is skipped and only the final straight is made.
    if (n < 2) return w.res;
    w.L = StaDist(m_StartSta);
    w.P = {m_IPList[0]->m_X, m_IPList[0]->m_Y};
    w.Q = {m_IPList[1]->m_X, m_IPList[1]->m_Y};
    w.prevName = m_IPList[0]->m_Name;
    bool any = false;
    for (int i = 1; i + 1 < n; ++i) {
        const RosenIPRec& ip = *m_IPList[static_cast<size_t>(i)];
        const RosenIPRec& next = *m_IPList[static_cast<size_t>(i) + 1];
        // Stopping early still leaves the final straight, which then runs to the point in Q.
        if (!(ip.m_Flag & ROSENIP_VALID) || !(next.m_Flag & ROSENIP_VALID)) break;
        w.dirIn = Dir(w.P, w.Q);
        w.lin = Dist(w.P, w.Q);
        w.curName = ip.m_Name;
        w.N = {next.m_X, next.m_Y};
        w.dirOut = Dir(w.Q, w.N);
        // From 350 to 20 the difference is -330, so IA is 30 to the right; from 20 to 350 it is
        // 330, so IA is 30 to the left.
        w.IA = w.dirOut - w.dirIn;
        if (w.IA < 0) w.IA += 360.0;
        w.s = 1.0;
        if (w.IA > 180.0) {
            w.IA = 360.0 - w.IA;
            w.s = -1.0;
        }
        const bool curve = ip.m_Type >= ROSENIP_SIMPLE && ip.m_Type <= ROSENIP_CLOCONVEX;
        if (curve && (VIsZero(w.IA) || VIsZero(w.IA - 180.0))) {
            w.Fail("IP「%s」は交角が0°か180°のため曲線が求まりません。");
            // The walk goes on as if there were no curve, so that later IPs can still add their
            // messages; the rows are dropped at the end.
            w.Straight(ip);
        } else {
            w.finiteRow = true;
            switch (ip.m_Type) {
            case ROSENIP_SIMPLE: w.Simple(ip); break;
            case ROSENIP_COMPOUND: w.Compound(ip); break;
            case ROSENIP_CLOTHOID: w.Clothoid(ip, false); break;
            case ROSENIP_CLOCONVEX: w.Clothoid(ip, true); break;
            default: w.Straight(ip); break;
            }
            // Runs only while nothing has failed, so a compound curve that already named its IP is
            // not named twice.
            if (w.res.finite && (!w.finiteRow || !Finite(w.P))) w.Fail("IP「%s」の曲線要素が求まりません。");
        }
        any = true;
        w.prevName = w.curName;
    }
    double dF = Dir(w.P, w.Q);
    double lF = Dist(w.P, w.Q);
    // The last curve ends beyond the end point when the way there points against dirOut. If it
    // ends 12 past it with dirOut 45, dF is 225, and the row gets direction 45 and length -12.
    // Without an IP worked, dirOut is not set, hence any.
    if (any && std::fabs(w.dirOut - dF) > 90.0) {
        dF = w.dirOut;
        lF = -lF;
        w.Report("直線(%d)オーバーラップ%f", lF);
    }
    w.Emit(ROSEN_KIND_LINE, w.prevName + "Sen", lF, w.P, dF);
    // One failure empties the whole result, while the messages in res are still returned.
    if (!w.res.finite) ClearElmRows();
    return w.res;
}
