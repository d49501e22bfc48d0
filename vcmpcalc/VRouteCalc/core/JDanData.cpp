/*
 * Computes the rows of a parabolic grade curve from the typed points, intervals, widths and cant,
 * and turns those rows into a profile figure. Calc checks the inputs, drops the old rows, then
 * walks from the start distance towards the end, adding a centre row and its stakes at each step,
 * and the end row last. Height gives the curve's value at each of them. The JDAN_CALCED bit is
 * cleared before the rows are rebuilt and set after the last one, and the figure draws its lines
 * only while it is set.
 */
#include "JDanData.h"
#include "RouteCalcNamed.h"

#include "VCalcFigDraw.h"
#include "VClo.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VRound.h"

#include <cmath>
#include <utility>

namespace {

using JDanPtF = VCalcField<JDanPtRec>;
using JDanRowF = VCalcField<JDanStakeRec>;
using JDanK = VCalcFieldKind;

using JDanPrmF = VCalcField<JDanStored>;
// JDanStored::Fields walks these tables to read and write the block, so the order of the entries
// is also the order of the stored bytes.
const JDanPrmF kJDanPrm[] = {
    JDanPrmF::Value("測点間隔", JDanK::Dist, &JDanStored::m_StaPitch, 0).Input(0),
    JDanPrmF::Value("計算間隔", JDanK::Dist, &JDanStored::m_CalcPitch, 1).Input(0),
    JDanPrmF::Value("左幅杭", JDanK::Dist, &JDanStored::m_LeftWidth, 2).Input(0),
    JDanPrmF::Value("右幅杭", JDanK::Dist, &JDanStored::m_RightWidth, 3).Input(0),
    JDanPrmF::Value("カント(右＋％)", JDanK::Dist, &JDanStored::m_Cant, 4).Input(0).Reported("カント"),
};

const JDanPtF kJDanPt[] = {
    JDanPtF::Label(),
    JDanPtF::Name("測点名", &JDanPtRec::m_Name, 0),
    JDanPtF::Text("測点", &JDanPtRec::m_Sta, 1),
    JDanPtF::Value("高さ", JDanK::Height, &JDanPtRec::m_H, 2),
    JDanPtF::Value("勾配(登り＋％)", JDanK::Coord, &JDanPtRec::m_Grade, 3).Reported("勾配"),
    JDanPtF::Flags(&JDanPtRec::m_Flag, 4),
};
// The row's flags come first among its bytes: the kind is stored, never shown.
const JDanRowF kJDanRow[] = {
    JDanRowF::Label(),
    JDanRowF::Flags(&JDanStakeRec::m_Flag, 6),
    JDanRowF::Flags(&JDanStakeRec::m_Kind, 0).Hidden(),
    JDanRowF::Name("測点名", &JDanStakeRec::m_Name, 1),
    JDanRowF::Text("測点", &JDanStakeRec::m_Sta, 2),
    JDanRowF::Value("幅", JDanK::Dist, &JDanStakeRec::m_Width, 3),
    JDanRowF::Value("距離", JDanK::Coord, &JDanStakeRec::m_Dist, 4),
    JDanRowF::Value("高さ", JDanK::Height, &JDanStakeRec::m_H, 5),
};

} // namespace

VCalcFields<JDanStored> JDanPrmFields() { return kJDanPrm; }
VCalcFields<JDanPtRec> JDanPtFields() { return kJDanPt; }
VCalcFields<JDanStakeRec> JDanRowFields() { return kJDanRow; }

JDanData::JDanData() = default;
// The qualified call names this class's own Clear, since a destructor does not dispatch to a
// derived one.
JDanData::~JDanData() { JDanData::Clear(); }

void JDanData::Clear() { m_Rows.clear(); }

// The grade changes evenly from start to end. With grades +2 and −2 over L = 100, x = 50 gives
// −0.5 + 1 = 0.5 above the start, and x = 100 gives −2 + 2 = 0. Stations at the same distance
// would divide by zero; Calc refuses them before it calls this.
double JDanData::Height(const double& x) const
{
    const double g = VCloKyoriL(m_StaPitch, m_Start.m_Sta, nullptr, nullptr);
    const double f = VCloKyoriL(m_StaPitch, m_End.m_Sta, nullptr, nullptr);
    const double L = f - g;
    return (m_End.m_Grade - m_Start.m_Grade) / 200.0 / L * x * x + (m_Start.m_Grade / 100.0 * x + m_Start.m_H);
}

// A curve whose end is not beyond its start, a station interval that is not positive, or a
// calculation interval that is not positive or would take more samples than the limit, makes no
// curve: it is refused before anything changes.
CString JDanData::Calc()
{
    const double S = m_StaPitch, h = m_CalcPitch;
    // Written as a negation so that NaN is refused too, and tested first because the station
    // distances below depend on S.
    if (!(S > 0.0) || !std::isfinite(S)) return "測点間隔には0より大きい値を入力してください。";
    const double g = VCloKyoriL(S, m_Start.m_Sta, nullptr, nullptr);
    const double f = VCloKyoriL(S, m_End.m_Sta, nullptr, nullptr);
    const double L = f - g;
    if (!std::isfinite(L) || !(L > 0.0)) return "終点の測点は始点の測点より先にしてください。";
    if (!(h > 0.0) || !std::isfinite(h)) return "計算間隔には0より大きい値を入力してください。";
    // The start and the multiples of h inside the curve make at most one sample more than L / h
    // rounded up, hence the − 1.
    if (L / h > JDAN_MAX_SAMPLES - 1) return "計算間隔が小さすぎます(計算点が100000点を超えます)。";

    m_Flag &= static_cast<BYTE>(~JDAN_CALCED);
    m_End.m_Flag &= static_cast<BYTE>(~JDANPT_HEIGHT);
    VDocMgr* man = GetDocMgr();
    // The right stake, then the left, each where its width is not zero.
    const struct {
        bool on;
        BYTE kind;
        CString suffix;
        double width;
    } sides[] = {{!VIsZero(m_RightWidth), JDAN_RIGHT, "R" + VRoundTextDelete0(DText(m_RightWidth)), m_RightWidth},
                 {!VIsZero(m_LeftWidth), JDAN_LEFT, "L" + VRoundTextDelete0(DText(m_LeftWidth)), -m_LeftWidth}};
    Clear();
    const auto stakes = [&](const JDanStakeRec& centre, double u) {
        for (const auto& side : sides) {
            if (!side.on) continue;
            auto r = std::make_unique<JDanStakeRec>();
            r->m_Kind = side.kind;
            r->m_Name = centre.m_Name + side.suffix;
            r->m_Sta = centre.m_Sta;
            r->m_Width = side.width;
            // The width is signed, so one cant raises one side and lowers the other: cant 2 with
            // widths of 10 gives +0.2 on the right and −0.2 on the left.
            r->m_H = m_Cant * side.width / 100.0 + u;
            r->m_Dist = centre.m_Dist;
            r->m_Flag = JDANROW_VALID;
            m_Rows.push_back(std::move(r));
        }
    };
    double d = g;
    // Strictly below f, so an end that falls on a multiple of h is not sampled twice; its row is
    // added after the loop.
    for (int i = 0; d < f && i < JDAN_MAX_SAMPLES; ++i) {
        auto c = std::make_unique<JDanStakeRec>();
        c->m_Sta = VCloCreateSokuten(man, S, d);
        // Read back from the station text rather than taken from d, so that distance and height
        // belong to the station as it is written.
        const double x = VCloKyoriL(S, c->m_Sta, nullptr, nullptr) - g;
        const double u = Height(x);
        if (i == 0) {
            c->m_Name = m_Start.m_Name;
            c->m_Dist = 0.0;
            c->m_H = m_Start.m_H;
        } else {
            c->m_Name = VCloCreateSokuten2(man, S, d);
            c->m_Dist = x;
            c->m_H = u;
        }
        c->m_Flag = JDANROW_VALID;
        // The row lives on the heap, so this reference stays valid when the stakes added next make
        // m_Rows grow and move its pointers.
        const JDanStakeRec& centre = *c;
        m_Rows.push_back(std::move(c));
        stakes(centre, u);
        // After the start the samples fall on whole multiples of h: with g = 25, h = 20 and f = 75
        // the rows stand at 25, 40, 60 and then the end at 75.
        d = i == 0 ? (std::trunc(g / h) + 1.0) * h : d + h;
    }
    auto e = std::make_unique<JDanStakeRec>();
    e->m_Name = m_End.m_Name;
    e->m_Sta = VCloCreateSokuten(man, S, f);
    const double x = VCloKyoriL(S, e->m_Sta, nullptr, nullptr) - g;
    e->m_H = Height(x);
    e->m_Dist = x;
    e->m_Flag = JDANROW_VALID;
    // The end height is a result kept in the input point, where the end point's table in the
    // reports reads it.
    m_End.m_H = e->m_H;
    m_End.m_Flag |= JDANPT_HEIGHT;
    const JDanStakeRec& end = *e;
    m_Rows.push_back(std::move(e));
    stakes(end, m_End.m_H);
    m_Flag |= JDAN_CALCED;
    return CString();
}

// The profile: each valid row a point named by its station at (height, distance), and, once
// computed, the centre line and the two stake lines through them.
VCalcFig JDanData::FigureParts(bool)
{
    VCalcFig fig;
    VPoly lines[3];
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const JDanStakeRec& r = *m_Rows[i];
        if (!(r.m_Flag & JDANROW_VALID)) continue;
        const VPt at{r.m_H, r.m_Dist};
        // The kind indexes lines[3] and may come from a stored record; a value past JDAN_LEFT
        // joins no line but still gets its point.
        if (r.m_Kind <= JDAN_LEFT) lines[r.m_Kind].AddPt(at);
        // The tag is the index in m_Rows, with skipped rows counted, so it still leads back to the
        // right row.
        fig.Point(r.m_Sta, at, static_cast<int>(i));
    }
    // A side whose width is zero has no stakes, so its line stays empty and is left out.
    if (m_Flag & JDAN_CALCED)
        for (const VPoly& p : lines)
            if (p.GetPtNum() >= 2) fig.Shape(VCALCFIG_POLY, new VPoly(p), VCMDCALCPRINT_LINE1);
    return fig;
}

int JDanData::IsPtName(const CString& name) { return RouteCalcNamed(name, m_Rows); }

unsigned int JDanData::GetID() { return JDAN_ID; }
CString JDanData::GetCalcName() { return "縦断曲線計算"; }
CString JDanData::GetPrintListTitle() { return "縦断曲線計算"; }
