/*
 * Finds the piece of a drawing element nearest a paper point. The page's search lists candidate
 * records, ForEachPiece breaks each shape down through a table of functions that may call it again
 * for nested shapes, and the caller's filter turns a piece into the form it measures. Distances
 * are taken on the paper, so records of different coordinate systems compare fairly. The closing
 * functions bring picked points into current user coordinates.
 */
#include "VDimSrch.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VShapeKinds.h"

#include <cmath>

namespace {

// Calls f with every measurable piece of shape, in the shape's own coordinates.
void ForEachPiece(const VShape& shape, const std::function<void(const VShape&)>& f);

using PieceFn = std::function<void(const VShape&)>;

void ItselfPiece(const VShape& shape, const PieceFn& f) { f(shape); }
// The converted circle lives only during the call, so a filter has to return an object of its own
// and not keep a reference to the piece.
void Cir3PtPiece(const VShape& shape, const PieceFn& f) { f(VCircle(static_cast<const VCir3Pt&>(shape))); }
void ArcAngPiece(const VShape& shape, const PieceFn& f) { f(VArc(static_cast<const VArcAng&>(shape))); }

void RectPieces(const VShape& shape, const PieceFn& f)
{
    const VPoly poly = VShapeToVPoly(&shape);
    ForEachPiece(poly, f);
}

// A segment that cannot be fetched as an arc or a line is skipped, and the others still count.
void PolyPieces(const VShape& shape, const PieceFn& f)
{
    const auto& poly = static_cast<const VPoly&>(shape);
    const int n = poly.GetElmNum();
    for (int k = 0; k < n; ++k) {
        if (poly.IsArc(k)) {
            VArc arc;
            if (poly.GetArc(k, &arc)) f(arc);
        } else {
            VLine line;
            if (poly.GetLine(k, &line)) f(line);
        }
    }
}

// Members go back through ForEachPiece, so a rectangle inside a chain still yields its sides.
void MixPieces(const VShape& shape, const PieceFn& f)
{
    const auto& mix = static_cast<const VMix&>(shape);
    for (int i = 0; i < mix.GetElmNum(); ++i)
        if (const VShape* e = mix.Elm(i)) ForEachPiece(*e, f);
}

// Indexed by VShapeID.
constexpr void (*kPieces[])(const VShape&, const PieceFn&) = {
    ItselfPiece, ItselfPiece, ItselfPiece, ItselfPiece, Cir3PtPiece, ItselfPiece, ArcAngPiece,
    RectPieces,  RectPieces,  PolyPieces,  ItselfPiece, ItselfPiece, ItselfPiece, ItselfPiece,
    ItselfPiece, ItselfPiece, ItselfPiece, MixPieces,   ItselfPiece,
};

void ForEachPiece(const VShape& shape, const std::function<void(const VShape&)>& f)
{
    VShapeKindRow(kPieces, &shape, ItselfPiece)(shape, f);
}

const VGMatrix* CurrentMatrix(VDocMgr* man)
{
    const VCMat* m = man ? man->GetMat(-1, -2) : nullptr;
    return m ? &m->GetVGMat() : nullptr;
}

} // namespace

int VDimSrchNear(VDocMgr* man, const VPt& paper, const VDimPieceFilter& take, VDimHit* hit)
{
    if (!man || !hit || !take) return 0;
    VCanvas* view = man->GetView();
    VCadSrch* srch = man->GetSrch(-1);
    const VGdbRec* root = man->GetCdb(-1);
    if (!view || !srch || !root) return 0;
    VCBuff found;
    srch->Srch(view->PCMat(), root, &paper, &found);
    // The aperture is the first distance to beat, and a piece exactly at it is refused. With an
    // aperture of 3 and pieces at 2, 2 and 1, the first is taken, the second is no nearer and the
    // third replaces it.
    double best = srch->GetPosAreaSizeP(view->PCMat());
    const int now = man->GetNowMatNo();
    int any = 0;
    for (int i = 0; i < found.GetNum(); ++i) {
        const VGdbRec* rec = found.Get(i);
        if (!rec || rec->GetID() != VGDBID_ELM) continue;
        const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
        if (!shape) continue;
        const VCMat* mat = rec->GetMat();
        ForEachPiece(*shape, [&](const VShape& piece) {
            std::unique_ptr<VShape> own = take(piece);
            if (!own) return;
            // MatrixUP changes a shape in place, so the paper form is a clone and own keeps the
            // record's coordinates.
            std::unique_ptr<VShape> onPaper(own->Clone());
            if (!onPaper) return;
            if (mat) onPaper->MatrixUP(mat->GetVGMat());
            const double d = VGGetDist(onPaper.get(), paper);
            // Comparisons with NaN are false, so without the finite test such a distance would
            // become best and every later piece would win.
            if (!std::isfinite(d) || d >= best) return;
            best = d;
            // Written only for a nearer piece, so hit keeps its former contents when the result is
            // 0.
            hit->rec = rec;
            hit->own = std::move(own);
            hit->paper = std::move(onPaper);
            hit->current = rec->MatNo() == now;
            any = 1;
        });
    }
    return any;
}

VPt VDimPaperToUser(VDocMgr* man, const VPt& paper)
{
    VPt u = paper;
    if (const VGMatrix* m = CurrentMatrix(man)) VMatrixPU(u, ~*m);
    return u;
}

VPt VDimHitUser(VDocMgr* man, const VDimHit& hit, const VPt& own, const VPt& paper)
{
    // Using the own point directly spares a trip to the paper and back, with its rounding.
    return hit.current ? own : VDimPaperToUser(man, paper);
}
