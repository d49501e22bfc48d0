/*
 * Keeps an ordered list of owned shapes with a mode byte for each, and edits, compares, stores and
 * flattens it. The state is two parallel arrays, so an edit has to touch both at the same index.
 * GetData walks the chain and joins open curves into polylines for as long as the mode bytes let a
 * run go on. Reading and comparing can recurse, since an element may be a chain itself, and the
 * functions at the end number points across the whole chain, nested ones included.
 */
#include "VMix.h"

#include "VArc.h"
#include "VBezier.h"
#include "VBuffer.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFileIO.h"
#include "VFrame.h"
#include "VGBuff.h"
#include "VGJoin.h"
#include "VGPieces.h"
#include "VGeom.h"
#include "VItem.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VShapeRecord.h"
#include "VShapeStream.h"
#include "VSpline.h"
#include "VString.h"

#include <memory>

namespace {

// Chains nest; a damaged record could nest them deeper than the stack holds.
constexpr int kMaxNesting = 200;
// Counted per thread, so reads running on other threads do not use up this one's limit.
thread_local int g_readDepth = 0;

// Lowers the count on every way out of ReadFrom once it is in place, the early failures included.
struct DepthGuard {
    DepthGuard() { ++g_readDepth; }
    ~DepthGuard() { --g_readDepth; }
};

constexpr BYTE kEndOpen = 0x01;
constexpr BYTE kEndClosed = 0x02;

// The casts are unchecked; EqualByKind compares the kinds before it calls through kSame.
template <typename T> int SameAs(const VShape* a, const VShape* b)
{
    return *static_cast<const T*>(a) == *static_cast<const T*>(b) ? 1 : 0;
}

int SamePoint(const VShape* a, const VShape* b)
{
    return static_cast<const VPoint*>(a)->pt == static_cast<const VPoint*>(b)->pt;
}

int SameLine(const VShape* a, const VShape* b)
{
    const auto* p = static_cast<const VLine*>(a);
    const auto* q = static_cast<const VLine*>(b);
    return p->start == q->start && p->end == q->end ? 1 : 0;
}

int SameCircle(const VShape* a, const VShape* b)
{
    const auto* p = static_cast<const VCircle*>(a);
    const auto* q = static_cast<const VCircle*>(b);
    return p->center == q->center && VIsZero(p->radius - q->radius) ? 1 : 0;
}

// Indexed by VShapeID: whether two members of one kind are the same.
constexpr int (*kSame[])(const VShape*, const VShape*) = {
    nullptr,         SamePoint,       SameLine,         SameCircle,          SameAs<VCir3Pt>,
    SameAs<VArc>,    SameAs<VArcAng>, SameAs<VRect>,    SameAs<VRectAng>,    SameAs<VPoly>,
    SameAs<VSpline>, SameAs<VBezier>, SameAs<VEllipse>, SameAs<VEllipseArc>, SameAs<VString>,
    SameAs<VFrame>,  SameAs<VItem>,   SameAs<VMix>,     SameAs<VClothoid>,
};

int EqualByKind(const VShape* a, const VShape* b)
{
    if (a->GetID() != b->GetID()) return 0;
    const auto same = VShapeKindRow(kSame, a);
    return same ? same(a, b) : 0;
}

} // namespace

struct VMix::State {
    VBufferByte modes{0, 0};
    VGBuff elms;
};

VMix::VMix() : m_p(std::make_unique<State>()) {}

// State is made before the assignment, which clears through m_p at once.
VMix::VMix(const VMix& m) : VShape(), m_p(std::make_unique<State>()) { *this = m; }

VMix::~VMix() = default;

VMix& VMix::operator=(const VMix& m)
{
    // Copying a chain into itself keeps it as it is.
    if (this == &m) return *this;
    Clear();
    for (int k = 0; k < m.GetElmNum(); ++k) {
        const VShape* e = m.Elm(k);
        std::unique_ptr<VShape> copy(e ? e->Clone() : nullptr);
        // An element that yields no copy is dropped together with its mode byte, which keeps the
        // arrays in step.
        if (!copy) continue;
        m_p->modes.Add(m.m_p->modes.Get(k));
        m_p->elms.Add(copy.release());
    }
    return *this;
}

int VMix::operator==(const VMix& m) const
{
    const int n = GetElmNum();
    if (n != m.GetElmNum()) return 0;
    for (int i = 0; i < n; ++i)
        if (m_p->modes.Get(i) != m.m_p->modes.Get(i)) return 0;
    for (int i = 0; i < n; ++i) {
        const VShape* a = Elm(i);
        const VShape* b = m.Elm(i);
        if (!a || !b || !EqualByKind(a, b)) return 0;
    }
    return 1;
}

VMix VMix::operator*(const VMatrix& x) const
{
    VMix r(*this);
    r.Matrix(x);
    return r;
}

VMix& VMix::operator*=(const VMatrix& x)
{
    Matrix(x);
    return *this;
}

void VMix::Clear()
{
    m_p->modes.Clear();
    m_p->elms.Clear(1);
}

int VMix::GetElmNum() const { return m_p->elms.GetNum(); }

VShapeID VMix::ElmId(int i) const
{
    const VShape* e = Elm(i);
    return e ? e->GetID() : VShapeIDNone;
}

const VShape* VMix::Elm(int i) const { return m_p->elms.Get(i); }

VShape* VMix::elm(int i) { return m_p->elms.Get(i); }

const BYTE* VMix::Mode(int i) const
{
    if (i < 0 || i >= GetElmNum()) return nullptr;
    return m_p->modes[i];
}

BYTE* VMix::mode(int i)
{
    if (i < 0 || i >= GetElmNum()) return nullptr;
    return m_p->modes[i];
}

void VMix::SetMode(int i, BYTE bits)
{
    const int n = GetElmNum();
    if (i == -1) {
        for (int k = 0; k < n; ++k) *m_p->modes[k] |= bits;
    } else if (i >= 0 && i < n) {
        *m_p->modes[i] |= bits;
    }
}

void VMix::ResetMode(int i, BYTE bits)
{
    const int n = GetElmNum();
    // The ~ works on int, so the cast cuts the result back to a byte: bits 0x02 gives 0xFD.
    const BYTE keep = static_cast<BYTE>(~bits);
    if (i == -1) {
        for (int k = 0; k < n; ++k) *m_p->modes[k] &= keep;
    } else if (i >= 0 && i < n) {
        *m_p->modes[i] &= keep;
    }
}

int VMix::AddElm(VShape* e, BYTE mode)
{
    if (!e) return 0;
    const int i = m_p->elms.Add(e);
    // Put goes by the index elms returned, so the byte lands beside its element.
    m_p->modes.Put(i, mode);
    return 1;
}

int VMix::InsElm(int i, VShape* e, BYTE mode)
{
    if (!e) return 0;
    // An i outside the chain appends: with 3 elements, i 9 gives at 3, and the mode byte uses that
    // index, not i.
    const int at = m_p->elms.Ins(i, e);
    m_p->modes.Ins(at, mode);
    return 1;
}

int VMix::SetElm(int i, VShape* e, BYTE mode)
{
    // On refusal e still belongs to the caller; once past this line the chain owns it and the
    // former element is deleted.
    if (!e || i < 0 || i >= GetElmNum()) return 0;
    m_p->elms.Set(i, e, 1);
    m_p->modes.Put(i, mode);
    return 1;
}

int VMix::DelElm(int i)
{
    if (i < 0 || i >= GetElmNum()) return 0;
    m_p->elms.Del(i, 1);
    m_p->modes.Del(i);
    return 1;
}

int VMix::GetData(VGBuff* out) const
{
    if (!out) return 0;
    // run gathers open curves until a mode byte ends it. A piece handed out whole does not break
    // it: a line with mode 0, a circle and a line with mode 1 give the circle first, then one
    // polyline of both lines.
    VPoly run;
    int added = 0;
    const auto handOut = [&](std::unique_ptr<VShape> e) {
        if (!e) return;
        out->Add(e.release());
        ++added;
    };
    for (int i = 0; i < GetElmNum(); ++i) {
        const VShape* e = Elm(i);
        if (!e || e->GetID() == VShapeIDNone) continue;
        // Open curves join the run; closed curves and every other kind are handed out whole.
        if (!VGIsChainKind(e)) {
            handOut(std::unique_ptr<VShape>(e->Clone()));
            continue;
        }
        VGPolyPlusVShape(&run, e);
        const BYTE m = m_p->modes.Get(i);
        // Either bit ends the run, so the closed bit works without the other.
        if (m & (kEndOpen | kEndClosed)) {
            run.closed = (m & kEndClosed) ? 1 : 0;
            handOut(std::make_unique<VPoly>(run));
            run.Clear();
            run.closed = 0;
        }
    }
    if (run.GetPtNum() > 0) {
        run.closed = 0;
        handOut(std::make_unique<VPoly>(run));
    }
    return added ? 1 : 0;
}

void VMix::Matrix(const VMatrix& m) { m_p->elms.Matrix(m); }

void VMix::MatrixUP(const VGMatrix& g) { m_p->elms.MatrixUP(g); }

void VMix::MatrixPU(const VGMatrix& g) { m_p->elms.MatrixPU(g); }

namespace {
// These overloads give the file and span calls one name, so the templates below compile for both.
int ReadModes(VBufferByte* modes, CFile* f) { return modes->Read(f); }
int ReadModes(VBufferByte* modes, VMemSpan* s) { return modes->ReadSpan(s); }
int WriteModes(const VBufferByte& modes, CFile* f) { return modes.Write(f); }
int WriteModes(const VBufferByte& modes, VMemSpanOut* s) { return modes.WriteSpan(s); }
} // namespace

template <class F> int VMix::WriteTo(F* f) const
{
    const BYTE version = 1;
    // All mode bytes go ahead of the element count and the elements; ReadFrom expects that order.
    if (!VRecPut(f, version) || !WriteModes(m_p->modes, f)) return 0;
    const std::int32_t n = GetElmNum();
    if (!VRecPut(f, n)) return 0;
    for (int i = 0; i < n; ++i)
        if (!VShapeFileWrite(Elm(i), f)) return 0;
    return 1;
}

int VMix::Write(CFile* f) const { return WriteTo(f); }
int VMix::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VMix::ReadFrom(F* f)
{
    // Whatever was in the chain is gone even if the read fails, and a failure midway leaves the
    // elements read so far.
    Clear();
    // The test comes before the guard adds one: 200 nested chains are read, the 201st is refused.
    if (g_readDepth >= kMaxNesting) return 0;
    DepthGuard depth;
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    if (!ReadModes(&m_p->modes, f)) return 0;
    std::int32_t n = 0;
    // Each element record holds at least its version byte, its kind and its own version byte.
    if (!VRecGetCount(f, &n, 6)) return 0;
    for (std::int32_t i = 0; i < n; ++i) {
        std::unique_ptr<VShape> e(VShapeFileRead(f));
        if (!e) return 0;
        m_p->elms.Add(e.release());
    }
    return 1;
}

int VMix::Read(CFile* f) { return ReadFrom(f); }
int VMix::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

UINT VMix::DataSize() const
{
    // The 5 is the version byte plus the 4-byte element count.
    UINT n = m_p->modes.DataSize() + 5;
    for (int i = 0; i < GetElmNum(); ++i)
        if (const VShape* e = Elm(i)) n += e->DataSize();
    return n;
}

VShape* VMix::Clone() const { return new VMix(*this); }

namespace {

template <int N> int PtCount(const VShape&) { return N; }
template <class T> int PtNum(const VShape& e) { return static_cast<const T&>(e).GetPtNum(); }

int MixPtNum(const VShape& e)
{
    const auto& m = static_cast<const VMix&>(e);
    int n = 0;
    // A nested chain counts the points of its own elements, by recursion through the same table.
    for (int i = 0; i < m.GetElmNum(); ++i) n += VGGetVShapeToPtNum(m.Elm(i));
    return n;
}

// Indexed by VShapeID: how many points of a kind a point index counts.
constexpr int (*kPtNum[])(const VShape&) = {
    PtCount<0>, PtCount<1>, PtCount<2>,   PtCount<1>,     PtCount<3>,     PtCount<3>, PtCount<2>,
    PtCount<4>, PtCount<4>, PtNum<VPoly>, PtNum<VSpline>, PtNum<VBezier>, PtCount<1>, PtCount<2>,
    PtCount<2>, PtCount<1>, PtCount<1>,   MixPtNum,       PtCount<1>,
};

} // namespace

int VGGetVShapeToPtNum(const VShape* e) { return e ? VShapeKindRow(kPtNum, e, PtCount<0>)(*e) : 0; }

int VMixGetAllPosIdx(VMix* m, int k, int a)
{
    if (!m) return a;
    int idx = a;
    // For a VLine (2 points) followed by a VArc (3), point 1 of element 2 has index 2 + 3 + 1 = 6.
    // A k past the end adds up the whole chain.
    for (int i = 0; i < k && i < m->GetElmNum(); ++i) idx += VGGetVShapeToPtNum(m->Elm(i));
    return idx;
}

int VMixGetAllPosIdx(VMix* m, int a, int* elm, int* pt)
{
    if (!m) return 0;
    int b = 0;
    for (int i = 0; i < m->GetElmNum(); ++i) {
        const int d = b + VGGetVShapeToPtNum(m->Elm(i));
        // Element i holds the indices b to d - 1. In that same chain index 4 is point 2 of element
        // 1; an element without points covers none and is passed over.
        if (a < d) {
            if (elm) *elm = i;
            if (pt) *pt = a - b;
            return 1;
        }
        b = d;
    }
    return 0;
}
