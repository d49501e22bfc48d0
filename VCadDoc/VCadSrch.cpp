/*
 * Finds the drawing records near a point, nearest first, under adjustable search and snap
 * settings. A search turns the pick size in dots into a paper distance, walks the record tree or a
 * list with a box of that reach, filters the records by flags and layer switches, and measures the
 * distance to each remaining shape. Hits go into a bounded candidate buffer, either as the element
 * itself or as the part that contains it, and are sorted before they are handed out. The walk and
 * the hit test also take snap rules, which differ from a pick in what they accept and which record
 * they report.
 */
#include "VCadSrch.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadChildIndex.h"
#include "VCadSrchInternal.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"

#include <cmath>

using namespace vcadsrch;

namespace {

// Mode 0 replaces the field, 1 sets the bits, 2 keeps only those bits and 3 clears them; another
// mode changes nothing. With field 6 and bits 2, mode 2 leaves 2 and mode 3 leaves 4.
void ApplyMode(unsigned short* field, unsigned short bits, int mode)
{
    switch (mode) {
    case 0: *field = bits; break;
    case 1: *field = static_cast<unsigned short>(*field | bits); break;
    case 2: *field = static_cast<unsigned short>(*field & bits); break;
    case 3: *field = static_cast<unsigned short>(*field & ~bits); break;
    default: break;
    }
}

// The polyline that stands for a shape under a matrix that scales x and y differently, in the
// record's own coordinates: ellipses at a pitch of the scale, the rest with their arcs as chords.
template <class T> int PitchScaled(const VShape& shape, const double& scale, VPoly* out)
{
    return static_cast<const T&>(shape).GetPolyPitch(out, scale);
}

int ChordScaled(const VShape& shape, const double& scale, VPoly* out)
{
    if (!VShapeToVPoly(&shape, out)) return 0;
    // The step is given in the record's own units: under a matrix that enlarges ten times, the
    // inverse scale is 0.1 and the step 0.01.
    out->ArcToLine(0.1 * scale);
    return 1;
}

// Indexed by VShapeID.
constexpr int (*kScaled[])(const VShape&, const double&, VPoly*) = {
    ChordScaled, ChordScaled, ChordScaled, ChordScaled, ChordScaled, ChordScaled,           ChordScaled,
    ChordScaled, ChordScaled, ChordScaled, ChordScaled, ChordScaled, PitchScaled<VEllipse>, PitchScaled<VEllipseArc>,
    ChordScaled, ChordScaled, ChordScaled, ChordScaled, ChordScaled,
};

int ScaledPoly(const VShape* shape, const VGMatrix& gm, VPoly* out)
{
    return VShapeKindRow(kScaled, shape, ChordScaled)(*shape, (~gm).GetScaleX(), out);
}

// The inside rule of a pick with search flag 0x0002.
int NotInside(const VShape&, const VPt&) { return 0; }
template <class T> int InsideOf(const VShape& shape, const VPt& q)
{
    return VGAreaIn(&q, &static_cast<const T&>(shape));
}

int InsideCir3Pt(const VShape& shape, const VPt& q)
{
    // The three points are turned into a full circle first, so the plain circle test can be used.
    const VCircle c(static_cast<const VCir3Pt&>(shape));
    return VGAreaIn(&q, &c);
}

int InsideRectAng(const VShape& shape, const VPt& q)
{
    VPoly poly;
    return VShapeToVPoly(&shape, &poly) && VGAreaIn(&q, &poly) ? 1 : 0;
}

int InsidePoly(const VShape& shape, const VPt& q)
{
    const auto& poly = static_cast<const VPoly&>(shape);
    // An open polyline encloses nothing, whatever its outline looks like.
    return poly.closed && VGAreaIn(&q, &poly) ? 1 : 0;
}

// Indexed by VShapeID.
constexpr int (*kInside[])(const VShape&, const VPt&) = {
    NotInside,       NotInside,     NotInside,  InsideOf<VCircle>, InsideCir3Pt, NotInside,          NotInside,
    InsideOf<VRect>, InsideRectAng, InsidePoly, NotInside,         NotInside,    InsideOf<VEllipse>, NotInside,
    NotInside,       NotInside,     NotInside,  NotInside,         NotInside,
};

// The table rows cast the shape without checking its type, so their order must match VShapeID
// exactly; a kind inserted in the enum needs a row at the same place in all three tables.
int InsideShape(const VShape* shape, const VPt& q) { return VShapeKindRow(kInside, shape, NotInside)(*shape, q); }

// The centre that the snap rules hit, in the shape's own coordinates.
int NoCentre(const VShape&, VPt*) { return 0; }

int CircleCentre(const VShape& shape, VPt* c)
{
    *c = static_cast<const VCircle&>(shape).center;
    return 1;
}

int ArcAngCentre(const VShape& shape, VPt* c)
{
    *c = static_cast<const VArcAng&>(shape).center;
    return 1;
}

template <class T> int GetCentre(const VShape& shape, VPt* c)
{
    *c = static_cast<const T&>(shape).GetCenter();
    return 1;
}

// Indexed by VShapeID.
constexpr int (*kCentre[])(const VShape&, VPt*) = {
    NoCentre, NoCentre, NoCentre, CircleCentre, GetCentre<VCir3Pt>, GetCentre<VArc>,     ArcAngCentre,
    NoCentre, NoCentre, NoCentre, NoCentre,     NoCentre,           GetCentre<VEllipse>, NoCentre,
    NoCentre, NoCentre, NoCentre, NoCentre,     NoCentre,
};

// The centre is written only when the result is 1, so callers must test that first.
int ShapeCenter(const VShape* shape, VPt* c) { return VShapeKindRow(kCentre, shape, NoCentre)(*shape, c); }

} // namespace

// ---------------------------------------------------------------- settings

VCadSrch::VCadSrch() : m_p(std::make_unique<Settings>()) {}

// Starts from default settings, so whatever the assignment does not carry over has its default in
// the copy.
VCadSrch::VCadSrch(const VCadSrch& other) : m_p(std::make_unique<Settings>()) { *this = other; }

// Carries over the search flags, snap types, division count and pick size. The layer switches, the
// data mode and the top layer option stay as the target has them.
VCadSrch& VCadSrch::operator=(const VCadSrch& other)
{
    if (this == &other) return *this;
    m_p->srchFlag = other.m_p->srchFlag;
    m_p->snapType = other.m_p->snapType;
    m_p->divCnt = other.m_p->divCnt;
    m_p->posAreaSize = other.m_p->posAreaSize;
    return *this;
}

VCadSrch::~VCadSrch() = default;

// With a null pointer the filter skips its layer and display checks.
void VCadSrch::SetVCadSw(VCadSw* sw) { m_p->sw = sw; }
VCadSw* VCadSrch::GetVCadSw() const { return m_p->sw; }
void VCadSrch::SetSrchDataMode(VCS_DATA_MODE mode) { m_p->dataMode = mode; }
VCS_DATA_MODE VCadSrch::GetSrchDataMode() const { return m_p->dataMode; }
void VCadSrch::SetSrchFlag(unsigned short bits, int mode) { ApplyMode(&m_p->srchFlag, bits, mode); }
unsigned short VCadSrch::GetSrchFlag() const { return m_p->srchFlag; }
int VCadSrch::IsSrchFlag(unsigned short bits) const { return (m_p->srchFlag & bits) ? 1 : 0; }

void VCadSrch::SetLayerIsTopMode(int on)
{
    // Only bit 0 belongs to this option; the other bits are kept because the whole byte is saved
    // to file.
    m_p->options = static_cast<BYTE>(on ? (m_p->options | 1) : (m_p->options & ~1));
}

int VCadSrch::GetLayerIsTopMode() const { return m_p->options & 1; }
void VCadSrch::SetPosAreaSize(int dots) { m_p->posAreaSize = dots; }
int VCadSrch::GetPosAreaSize() const { return m_p->posAreaSize; }

double VCadSrch::GetPosAreaSizeP(const VMatrix& paperToDevice) const
{
    // The inverse matrix gives paper length per dot: at 10 dots to a paper unit, a size of 5
    // becomes 0.5.
    return (~paperToDevice).GetScaleX() * m_p->posAreaSize;
}

void VCadSrch::SetSnapType(unsigned short bits, int mode) { ApplyMode(&m_p->snapType, bits, mode); }
int VCadSrch::IsSnapType(unsigned short bits) const { return (m_p->snapType & bits) ? 1 : 0; }
unsigned short VCadSrch::GetSnapType() const { return m_p->snapType; }
void VCadSrch::SetSrhcDivCnt(int n) { m_p->divCnt = n; }
int VCadSrch::GetDivCnt() const { return m_p->divCnt; }

// Turns on one snap type and switches off those it cannot be combined with: end, on and
// perpendicular exclude each other, as do middle and division. With end and middle set, turning on
// VCSNAP_ON leaves on and middle. A value that is not exactly one known bit is ignored.
void VCadSrch::SetSnapTypeOn(unsigned short bit)
{
    unsigned short clear = 0;
    switch (bit) {
    case VCSNAP_FREE:
    case VCSNAP_CROSS:
    case VCSNAP_TANGENT:
    case VCSNAP_CENTER:
    case VCSNAP_GRID:
    case VCSNAP_SPOINT:
    case VCSNAP_REF:
    case VCSNAP_RASTER: break;
    case VCSNAP_END: clear = VCSNAP_ON | VCSNAP_VERT; break;
    case VCSNAP_ON: clear = VCSNAP_END | VCSNAP_VERT; break;
    case VCSNAP_VERT: clear = VCSNAP_END | VCSNAP_ON; break;
    case VCSNAP_MID: clear = VCSNAP_DIV; break;
    case VCSNAP_DIV: clear = VCSNAP_MID; break;
    default: return;
    }
    // A type that is already on returns early, so rivals set together through SetSnapType are left
    // alone.
    if (m_p->snapType & bit) return;
    m_p->snapType = static_cast<unsigned short>((m_p->snapType | bit) & ~clear);
}

// Writes 18 bytes in a fixed order that Read must follow. The int values are copied to 32-bit
// variables first to fix their width, and the chain stops at the first failed write.
int VCadSrch::Write(CFile* f) const
{
    const BYTE version = 1;
    const std::int32_t mode = m_p->dataMode;
    const std::int32_t div = m_p->divCnt;
    const std::int32_t size = m_p->posAreaSize;
    return VFileWrite(f, &version, 1) && VFileWrite(f, &mode, 4) && VFileWrite(f, &m_p->srchFlag, 2) &&
                   VFileWrite(f, &m_p->snapType, 2) && VFileWrite(f, &div, 4) && VFileWrite(f, &size, 4) &&
                   VFileWrite(f, &m_p->options, 1)
               ? 1
               : 0;
}

int VCadSrch::Read(CFile* f)
{
    BYTE version = 0;
    // An unknown version is refused before any setting changes; a failure further on leaves the
    // values read so far in place.
    if (!VFileRead(f, &version, 1) || version != 1) return 0;
    std::int32_t v = 0;
    if (!VFileRead(f, &v, 4)) return 0;
    m_p->dataMode = static_cast<VCS_DATA_MODE>(v);
    if (!VFileRead(f, &m_p->srchFlag, 2) || !VFileRead(f, &m_p->snapType, 2)) return 0;
    if (!VFileRead(f, &v, 4)) return 0;
    m_p->divCnt = v;
    if (!VFileRead(f, &v, 4)) return 0;
    m_p->posAreaSize = v;
    return VFileRead(f, &m_p->options, 1);
}

// ---------------------------------------------------------------- filter

int VIsVCadSrchOK(const VGdbRec* rec, const VCadSrch* srch, int mode)
{
    // The qualified call bypasses any override of IsOKRec and asks the base record state directly.
    if (!rec || !srch || !rec->VUndoRec::IsOKRec()) return 0;
    const DWORD f = rec->GetFlag(0);
    const unsigned short s = srch->GetSrchFlag();
    const bool ref = (f & 0x1000) != 0;
    if (mode) {
        // For snapping, flag 0x1000 excuses 0x1 and 0x10 but not 0x40: a record with 0x1001
        // passes, one with 0x1040 does not.
        if (((f & 0x1) && !ref) || ((f & 0x10) && !ref) || (f & 0x40)) return 0;
    } else {
        if ((f & 0x1) && !(s & VCSRCH_HIDE) && !ref) return 0;
        if ((f & 0x10) && !(s & VCSRCH_ALL) && !ref) return 0;
        // For picking, each flag has its own search bit that lets it through. Flag 0x20 is the one
        // that 0x1000 does not excuse here.
        if (!(s & VCSRCH_NOCALC)) {
            if ((f & 0x20) && !(s & VCSRCH_FLAG20)) return 0;
            if ((f & 0x80) && !(s & VCSRCH_FLAG80) && !ref) return 0;
        }
    }
    VCadSw* sw = srch->GetVCadSw();
    if ((s & VCSRCH_ALL) || !sw) return 1;
    const int top = srch->GetLayerIsTopMode();
    if (mode ? !VIsSnapOK(rec, sw, top) : !VIsSrchOK(rec, sw, 0, top)) return 0;
    return VIsDrawOK(rec, sw, 0) ? 1 : 0;
}

// ---------------------------------------------------------------- candidates

namespace vcadsrch {

// Distances are kept as whole hundredths, so 1.239 becomes 123 and smaller differences count as
// ties. Once the buffer is full a new candidate is dropped even if it is nearer.
void CandBuff::Add(VGdbRec* rec, const double& d, const VCMat* mat)
{
    if (IsFull()) return;
    Cand& c = m_c[static_cast<size_t>(m_num++)];
    c.rec = rec;
    c.dist = static_cast<int>(d * 100.0);
    c.mat = mat;
}

// Ties may change order: with 5a, 5b, 3 the first pass swaps 5a and 3, giving 3, 5b, 5a.
void CandBuff::Sort()
{
    for (int i = 0; i < m_num; ++i)
        for (int k = i + 1; k < m_num; ++k)
            if (m_c[static_cast<size_t>(i)].dist > m_c[static_cast<size_t>(k)].dist)
                std::swap(m_c[static_cast<size_t>(i)], m_c[static_cast<size_t>(k)]);
}

VGdbRect SearchBox(const VPt& p, const double& a)
{
    VGdbRect box;
    box.Set(VRect(p.x - a, p.y - a, p.x + a, p.y + a));
    return box;
}

// Tests one element against the point and returns 1 with its distance when that is below the
// limit. The distance has a meaning only on a hit, while the matrix is also reported for a shape
// that was missed.
int HitElm(const VGdbRec* rec, const VPt& p, const VCadSrch& srch, int rule, const double& a, MatCache* cache,
           double* d, const VCMat** matOut)
{
    if (matOut) *matOut = nullptr;
    if (!VIsVCadSrchOK(rec, &srch, rule)) return 0;
    // Records without a shape (image and embedded records among them) are never hit.
    const auto* elm = dynamic_cast<const VCElm*>(rec);
    const VShape* shape = elm ? elm->GetVShape() : nullptr;
    if (!shape) return 0;
    const VCMat* mat = nullptr;
    if (cache) {
        // The first record with a shape supplies the coordinate system table for the whole search,
        // even if it is null, so one cache must not be shared between records of different
        // drawings.
        if (!cache->filled) {
            cache->cdb = rec->GetCdb();
            cache->filled = true;
        }
        if (cache->cdb && rec->MatNo() >= 0) mat = cache->cdb->GetVCMat(rec->MatNo());
    }
    if (matOut) *matOut = mat;

    // A string is measured on a transformed copy, which leaves the record untouched and needs no
    // rescaling of the distance. It takes no part in the inside and centre tests below.
    if (shape->GetID() == VShapeIDString) {
        std::unique_ptr<VShape> copy(shape->Clone());
        if (mat) copy->MatrixUP(mat->GetVGMat());
        *d = VGGetDist(copy.get(), p);
        return *d < a ? 1 : 0;
    }

    // For other shapes the point goes into the shape's coordinates instead, and the distance is
    // scaled back: 300 measured under a scale of 0.01 gives 3.
    VPt q = p;
    double s = 1.0;
    VPoly poly;
    const VShape* test = shape;
    if (mat) {
        const VGMatrix& gm = mat->GetVGMat();
        VMatrixPU(q, ~gm);
        s = gm.GetScaleX();
        // One factor cannot scale a distance back when x and y differ, so a polyline in the same
        // coordinates replaces the shape; if none can be built there is no hit.
        if (!VMatrixIsSameXYScale(gm)) {
            if (!ScaledPoly(shape, gm, &poly)) return 0;
            test = &poly;
        }
    }
    if (rule == kRulePick && srch.IsSrchFlag(VCSRCH_IN)) {
        const int in = test == &poly ? VGAreaIn(&q, &poly) : InsideShape(shape, q);
        if (in) {
            // A shape under the cursor comes first.
            *d = 0.0;
            return 1;
        }
    }
    *d = VGGetDist(test, q) * s;
    if (*d < a) return 1;
    // Snapping also reaches a centre far from the outline: for a circle of radius 50 and a limit
    // of 2, the point at its middle fails the test above and hits here. The centre is transformed,
    // so this distance needs no scaling.
    if (rule != kRulePick) {
        VPt c;
        if (ShapeCenter(shape, &c)) {
            if (mat) VMatrixUP(c, mat->GetVGMat());
            *d = VGGetDist(p, c);
            if (*d < a) return 1;
        }
    }
    return 0;
}

// Decides which record a picked element stands for under the data mode. When a container is taken,
// ret receives its ID, which tells WalkPt how far up to stop; for the element itself, or null, it
// is 0.
VGdbRec* Promote(VGdbRec* elm, VCS_DATA_MODE mode, int* ret)
{
    *ret = 0;
    const VGdbTbl* parent = elm->GetParent(-1);
    const int pid = parent ? parent->GetID() : 0;
    if (mode == VCS_DATA_PARTS) {
        if (pid == VGDBID_PARTSELM) {
            const VGdbTbl* grand = parent->GetParent(-1);
            if (grand && grand->GetID() == VGDBID_PARTS) {
                *ret = VGDBID_PARTS;
                return const_cast<VGdbTbl*>(grand);
            }
            *ret = VGDBID_PARTSELM;
            return const_cast<VGdbTbl*>(parent);
        }
        if (pid == VGDBID_PARTS) {
            *ret = VGDBID_PARTS;
            return const_cast<VGdbTbl*>(parent);
        }
    } else if (mode == VCS_DATA_PARTSELM && pid == VGDBID_PARTSELM) {
        *ret = VGDBID_PARTSELM;
        return const_cast<VGdbTbl*>(parent);
    }
    // An element that passed the filter with one of these flags can still stand for its container
    // above, but is not taken on its own.
    if (elm->GetFlag(0) & (0x1 | 0x10 | 0x80)) return nullptr;
    return elm;
}

// Whether an element's box meets box: from the box it holds where it holds one, as nearly every
// element does (a memo holds none), since a walk without the grids asks it of every record.
bool MeetsBox(const VGdbRec* rec, const VGdbRect& box)
{
    VGdbRect held;
    if (rec->GetID() != VGDBID_MEMO && rec->HeldBox(&held)) return box.Touches(held);
    return rec->GetRect().IsOK(box) != 0;
}

int EnterTable(const VGdbRec* rec, const VGdbRect& box, const VCadSrch& srch, int rule)
{
    if (!VIsVCadSrchOK(rec, &srch, rule)) return 0;
    const int id = rec->GetID();
    // These two kinds are entered without a box test; other tables are skipped with their whole
    // content when their extent misses the box.
    return id == VGDBID_CDB || id == VGDBID_GRP || rec->GetRect().IsOK(box) ? 1 : 0;
}

// Walks a record and its children and adds the hits. A result of 0 lets the caller go on with the
// next sibling; another value is the ID of the table kind whose remaining children are to be
// skipped.
int WalkPt(const VGdbRec* rec, const VPt& p, const VGdbRect& box, const VCadSrch& srch, int rule, const double& a,
           CandBuff* buff, MatCache* cache)
{
    const VCGRPTYPE kind = GetVCGrpType(rec);
    if (kind == VCGRPTYPE_PARTS || kind == VCGRPTYPE_TBL) {
        if (!EnterTable(rec, box, srch, rule)) return 0;
        const auto* tbl = static_cast<const VGdbTbl*>(rec);
        int ret = 0;
        VCadForChildren(tbl, box, [&](const VGdbRec* c) {
            if (buff->IsFull()) return false;
            const int r = WalkPt(c, p, box, srch, rule, a, buff, cache);
            if (!r) return true;
            // The stop signal is used up by the table it names. If an element returns
            // VGDBID_PARTS, the loops of its VGDBID_PARTSELM table and of the parts record both
            // end, and the latter returns 0, so a part is added once however many of its elements
            // are hit.
            ret = r == rec->GetID() ? 0 : r;
            return false;
        });
        return ret;
    }
    if (kind != VCGRPTYPE_ELM || !MeetsBox(rec, box)) return 0;
    double d = 0.0;
    const VCMat* mat = nullptr;
    if (!HitElm(rec, p, srch, rule, a, cache, &d, &mat)) return 0;
    auto* elm = const_cast<VGdbRec*>(rec);
    if (rule != kRulePick) {
        const VGdbTbl* parent = rec->GetParent(-1);
        // With reference snapping on, a hit on any element of such a table reports its 0x1000
        // record, with the distance of the element hit. The table is then finished, even when it
        // has no live record of that kind.
        if (parent && parent->GetID() == VGDBID_PARTSELM && srch.IsSnapType(VCSNAP_REF)) {
            VGdbRec* refRec = nullptr;
            if (rec->GetFlag(0) & 0x1000) {
                refRec = elm;
            } else {
                for (VGdbRec* c = parent->TopData(); c; c = parent->NextData(c))
                    if (c->VUndoRec::IsOKRec() && (c->GetFlag(0) & 0x1000)) {
                        refRec = c;
                        break;
                    }
            }
            if (refRec) buff->Add(refRec, d, mat);
            return VGDBID_PARTSELM;
        }
        // The 0x1000 flag lets such records through the filter, but outside the case above they
        // are no snap target.
        if (rec->GetFlag(0) & (0x1 | 0x10)) return 0;
        buff->Add(elm, d, mat);
        return 0;
    }
    int ret = 0;
    // No matrix is stored, since the record taken may be a container and not the element that was
    // measured.
    if (VGdbRec* taken = Promote(elm, srch.GetSrchDataMode(), &ret)) buff->Add(taken, d, nullptr);
    return ret;
}

} // namespace vcadsrch

// ---------------------------------------------------------------- point search

namespace {

// Runs the pick over a tree if root is given, otherwise over the list, and leaves the buffer
// sorted so that entry 0 is the nearest hit.
int CollectPt(const VCadSrch& srch, const VMatrix& m, const VGdbRec* root, const VCBuff* recs, const VPt& at,
              CandBuff* buff)
{
    const double a = srch.GetPosAreaSizeP(m);
    const VGdbRect box = SearchBox(at, a);
    MatCache cache;
    if (root) {
        WalkPt(root, at, box, srch, kRulePick, a, buff, &cache);
    } else if (recs) {
        for (int i = 0; i < recs->GetNum() && !buff->IsFull(); ++i) {
            VGdbRec* r = recs->Get(i);
            if (!r || !r->IsOKRec()) continue;
            // Elements listed directly are added as they are, without being replaced by their
            // part, whatever the data mode; tables in the list go through the normal walk.
            if (IsVCElmGrp(r)) {
                double d = 0.0;
                if (r->GetRect().IsOK(box) && HitElm(r, at, srch, kRulePick, a, &cache, &d, nullptr))
                    buff->Add(r, d, nullptr);
            } else {
                WalkPt(r, at, box, srch, kRulePick, a, buff, &cache);
            }
        }
    }
    buff->Sort();
    return buff->GetNum();
}

// The count is returned even without an output buffer, so a caller can ask just for the number of
// hits.
int Output(const CandBuff& buff, VCBuff* out)
{
    if (out)
        for (int i = 0; i < buff.GetNum(); ++i) out->Add(buff[i].rec, 0);
    return buff.GetNum();
}

} // namespace

// Returns the nearest hit, or null when nothing is in reach or an argument is missing.
VGdbRec* VCadSrch::Srch(const VMatrix& m, const VGdbRec* root, const VPt* at) const
{
    if (!root || !at) return nullptr;
    CandBuff buff;
    return CollectPt(*this, m, root, nullptr, *at, &buff) ? buff[0].rec : nullptr;
}

// Adds the hits to out, nearest first, without emptying it beforehand.
int VCadSrch::Srch(const VMatrix& m, const VGdbRec* root, const VPt* at, VCBuff* out) const
{
    if (!root || !at) return 0;
    CandBuff buff;
    CollectPt(*this, m, root, nullptr, *at, &buff);
    return Output(buff, out);
}

// The list is searched in its own order, which decides what gets in if the candidate buffer fills
// up.
int VCadSrch::Srch(const VMatrix& m, const VCBuff* recs, const VPt* at, VCBuff* out) const
{
    if (!recs || !at) return 0;
    CandBuff buff;
    CollectPt(*this, m, nullptr, recs, *at, &buff);
    return Output(buff, out);
}
