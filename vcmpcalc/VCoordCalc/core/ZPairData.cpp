/*
 * Carries points, stores rows, builds the figure and looks up names for the coordinate transforms.
 * A transform's Compute clears the calculated flag and hands CarryPoints a function or a matrix,
 * which fills the targets of the rows in use. The computed flag of each row then decides whether
 * its target appears in the figure, which is built afresh from the rows on each request.
 */
#include "ZPairData.h"

#include "VCalcFigDraw.h"
#include "VFileFields.h"
#include "VGdbRec.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VRound.h"

#include <cmath>
#include <memory>

namespace {

// The figure: a named point per shown point, the point rows' tagged with their row.
VCalcFig ZPairFigure(const ZPairData& e)
{
    VCalcFig fig;
    e.EachShownPoint([&fig](const ZPtPairRec& r, int s, int row) { fig.Point(r.name[s], VPt{r.X[s], r.Y[s]}, row); });
    return fig;
}

} // namespace

CString ZPairFixedText(const double& v, int digits)
{
    CString s;
    VRound(static_cast<BYTE>(digits), 5, 1).ToText(v, &s);
    return s;
}

ZPairData::ZPairData(bool weightedPairs) : m_PairList(weightedPairs) {}
ZPairData::~ZPairData() = default;

void ZPairData::Clear()
{
    m_PairList.Clear();
    m_PtList.Clear();
}

int ZPairData::Invalidate()
{
    const int was = IsCalc() ? 1 : 0;
    m_CalcFlag &= static_cast<BYTE>(~ZPAIRDATA_CALC);
    return was;
}

void ZPairData::ForgetResults()
{
    for (int i = 0; i < m_PtList.GetNum(); ++i) m_PtList.Get(i)->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
}

void ZPairData::CarryPoints(const std::function<int(double, double, double*, double*)>& carry)
{
    for (int i = 0; i < m_PtList.GetNum(); ++i) {
        ZPtPairRec* r = m_PtList.Get(i);
        // Cleared before the in-use test, so a row taken out of use also loses its old result.
        r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        if (!r->InUse()) continue;
        double& x = r->X[ZPTPAIR_DST];
        double& y = r->Y[ZPTPAIR_DST];
        // carry writes straight into the row, so a rejected target may leave numbers behind; only
        // the flag tells whether they count.
        if (carry(r->X[ZPTPAIR_SRC], r->Y[ZPTPAIR_SRC], &x, &y) && std::isfinite(x) && std::isfinite(y))
            r->flags |= ZPTPAIR_CALC;
    }
}

void ZPairData::CarryPoints(const VMatrix& m)
{
    // ConvXY works in place, so the source is first copied into the target.
    CarryPoints([&m](double x, double y, double* tx, double* ty) {
        *tx = x;
        *ty = y;
        m.ConvXY(tx, ty);
        return 1;
    });
}

namespace {

// The computed flag, then the common points and the points carried over, each with its count.
template <class F, class L, class Op> int ZPairRowFields(F& flag, L& pairs, L& pts, Op op, std::int32_t version)
{
    // Writing and reading share this one walk, which keeps their order the same; it stops at the
    // first part that fails.
    return op.Byte(flag) && pairs.Walk(op, version) && pts.Walk(op, version) ? 1 : 0;
}

} // namespace

int ZPairData::WriteRows(CFile* file) const
{
    return ZPairRowFields(m_CalcFlag, m_PairList, m_PtList, VFileFieldWriter{file}, ZPTPAIRW_VERSION);
}

int ZPairData::ReadRows(CFile* file, std::int32_t version, const VGdbRec* rec)
{
    BYTE flag = 0;
    // The common-point list is made weighted or not like the element's own, which it replaces: a
    // weighted element casts its rows to the weighted type.
    ZPtPairList pairs(m_PairList.IsWeighted()), pts(false);
    if (!ZPairRowFields(flag, pairs, pts, VFileFieldReader{file}, version)) return 0;
    m_CalcFlag = flag;
    m_PairList = std::move(pairs);
    m_PtList = std::move(pts);
    m_Name = rec->GetName();
    return 1;
}

int ZPairData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, ZPairFigure(*this)); }

VGdbRec* ZPairData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, ZPairFigure(*this));
}

int ZPairData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const ZPtPairList* list : {&m_PairList, &m_PtList})
        for (int i = 0; i < list->GetNum(); ++i) {
            // Rows out of use are searched too, so a name left in one still counts as used.
            const ZPtPairRec* r = list->Get(i);
            if (r->name[ZPTPAIR_SRC] == name || r->name[ZPTPAIR_DST] == name) return 1;
        }
    return 0;
}
