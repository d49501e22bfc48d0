// The render pass: which records of a tree are drawn, in which order (tree order for display
// number 0, then one bucket per display number, then the check and highlight buckets on top),
// which mask records clip them, and the progressive copy to the window with its cancel test.

#include "VCadDraw.h"

#include "CDC.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadChildIndex.h"
#include "VCadCoverMask.h"
#include "VCadDrawInternal.h"
#include "VCadMarkSet.h"
#include "VCadSw.h"
#include "VGCCPointBuff.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VInputWatch.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VShape.h"
#include "VShapeDraw.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using MaskList = std::vector<const VGdbRec*>;

// The records of one display number in the order met, each run of them under one root and one
// list of masks held once: a drawing of a million named points put a block of its own per record
// here, with a copy of the masks, and kept them between passes.
struct VDrawElmBuff {
    static constexpr int kChunk = 4096;
    struct Run {
        int first;
        const VCCdb* root;
        int masks;
    };
    // Fixed chunks rather than one growing array: no copy of a million entries while it grows.
    std::vector<std::unique_ptr<const VCElm*[]>> chunks;
    std::vector<Run> runs;
    // Mask lists are kept with their room between passes; the first usedMasks are this pass's.
    std::vector<MaskList> masks;
    int usedMasks = 0;
    int used = 0;

    void Add(const VCCdb* root, const VCElm* rec, const MaskList& m)
    {
        if (runs.empty() || runs.back().root != root || masks[static_cast<size_t>(runs.back().masks)] != m) {
            if (usedMasks == static_cast<int>(masks.size())) masks.emplace_back();
            masks[static_cast<size_t>(usedMasks)] = m;
            runs.push_back({used, root, usedMasks++});
        }
        const size_t c = static_cast<size_t>(used / kChunk);
        if (c == chunks.size()) chunks.push_back(std::make_unique<const VCElm*[]>(kChunk));
        chunks[c][static_cast<size_t>(used % kChunk)] = rec;
        ++used;
    }
    // Calls f(root, rec, masks) for each record in order while go() holds.
    template <typename F, typename G> void ForEach(F&& f, G&& go) const
    {
        for (size_t r = 0; r < runs.size(); ++r) {
            const Run& run = runs[r];
            const int last = r + 1 < runs.size() ? runs[r + 1].first : used;
            const MaskList& m = masks[static_cast<size_t>(run.masks)];
            for (int i = run.first; i < last; ++i) {
                if (!go()) return;
                f(run.root, chunks[static_cast<size_t>(i / kChunk)][static_cast<size_t>(i % kChunk)], m);
            }
        }
    }
    // A pass of as many records again draws without allocating; chunks past this pass's go, so
    // that a closed drawing's room is given back by the next pass.
    void Empty()
    {
        for (int i = 0; i < usedMasks; ++i) masks[static_cast<size_t>(i)].clear();
        usedMasks = 0;
        runs.clear();
        chunks.resize(static_cast<size_t>((used + kChunk - 1) / kChunk));
        used = 0;
    }
};

// The survey points of a run waiting to be drawn and, once measured, what of each is left out:
// nine bytes a point, in fixed chunks never copied as the run grows (a run may be every point in
// view). The chunks stay for the pass's next run.
class VDrawNameList {
public:
    size_t Size() const { return m_used; }
    bool Empty() const { return m_used == 0; }
    void Add(const VCElm* e)
    {
        const size_t c = m_used / kChunk;
        // Left unset: every entry is written before it is read.
        if (c == m_chunks.size()) m_chunks.push_back(std::unique_ptr<Chunk>(new Chunk));
        m_chunks[c]->recs[m_used % kChunk] = e;
        ++m_used;
    }
    const VCElm* At(size_t i) const { return m_chunks[i / kChunk]->recs[i % kChunk]; }
    BYTE& Hidden(size_t i) { return m_chunks[i / kChunk]->hidden[i % kChunk]; }
    void Clear() { m_used = 0; }

private:
    static constexpr size_t kChunk = 8192;
    struct Chunk {
        const VCElm* recs[kChunk];
        BYTE hidden[kChunk];
    };
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    size_t m_used = 0;
};

constexpr int kBuckets = 20;

struct VDrawElmBuckets {
    std::vector<VDrawElmBuff> b = std::vector<VDrawElmBuff>(kBuckets);
    bool busy = false;
};

// Shared by every renderer of the process: the pass runs on the one drawing thread.
VDrawElmBuckets g_buckets;
int g_blitThreshold = 10;

constexpr int kBlitMax = 500;
// Copies after the first one of a pass wait this long, so that a huge drawing spends its time
// drawing rather than copying the bitmap.
constexpr qint64 kBlitGapMs = 30;

// Plain lines, outlines and points are drawn by the pass itself unless a test compares them with
// the general way.
bool g_fastLines = true;
// Survey point names wholly under later ones are left out unless a test compares with all drawn.
bool g_coverNames = true;
// Names drawn together unless a test compares them with each name drawn alone.
bool g_gatherNames = true;

// Record flags that change how a record is drawn: on the record or any of its parents, the
// record goes the general way.
constexpr DWORD kGeneralFlags = VCDRAW_REC_FIXSIZE | VCDRAW_REC_GRAY | VCDRAW_REC_HILITES;
constexpr WORD kFastOffDrawFlags = VCDRAW_FLAG_PRINT | VCDRAW_FLAG_0002 | VCDRAW_FLAG_0004 | VCDRAW_FLAG_VERTEX;

class Pass {
public:
    Pass(VCadDraw& draw, VCadDrawData& d) : m_draw(draw), m_d(d) {}

    void Run(const VGdbRec* rec)
    {
        // A walk may start below the root: the flags of the parents above it count as well.
        const VGdbTbl* up = rec->GetParent(-1);
        m_upFlags = up ? up->GetFlag(1) : 0;
        // The root every record below is drawn under, until the walk meets one of its own: asked
        // once here rather than by each record's parents in turn.
        if (rec->GetID() != VGDBID_CDB) m_root = rec->GetCdb();
        m_fast = g_fastLines && m_d.dc && !(m_d.flags & kFastOffDrawFlags) && VCadDrawPlainPens(m_d) &&
                 m_d.lineSrc[m_d.attrMode >= 0 && m_d.attrMode < 3 ? m_d.attrMode : 0] != 1;
        m_coverNames = g_coverNames && m_d.dc && (m_d.dc->GetImage() || m_d.dc->GetWindow()) &&
                       !(m_d.flags & VCDRAW_FLAG_PRINT) && m_d.nameMode == VCadDrawData::kNameDraw;
        if (m_d.dataNo == -1) {
            m_n = m_d.attr->GetDispNoNum();
            VDrawElmBuckets local;
            m_buckets = g_buckets.busy ? &local : &g_buckets;
            m_buckets->busy = true;
            const size_t need = static_cast<size_t>(std::max(kBuckets, m_n + 4));
            if (m_buckets->b.size() < need) m_buckets->b.resize(need);
            Walk(rec);
            FlushLines();
            for (int k = 1; k <= m_n + 3 && k < static_cast<int>(m_buckets->b.size()); ++k) {
                VDrawElmBuff& bucket = m_buckets->b[static_cast<size_t>(k)];
                bucket.ForEach(
                    [this](const VCCdb* root, const VCElm* rec, const MaskList& masks) {
                        DrawItem(root, rec, masks);
                        Blit();
                    },
                    [this] { return !m_d.cancelled; });
            }
            FlushLines();
            for (VDrawElmBuff& bucket : m_buckets->b) bucket.Empty();
            m_buckets->busy = false;
            m_buckets = nullptr;
        } else {
            Walk(rec);
            FlushLines();
        }
    }

private:
    void Walk(const VGdbRec* r)
    {
        const VGDBID id = r->GetID();
        const DWORD own = r->GetFlag(0);
        // Asked once: every later step of an element works on this.
        const bool elmId = IsVCElmID(id);
        const VCElm* e = id == VGDBID_ELM ? static_cast<const VCElm*>(r) : elmId ? VCadDrawAsElm(r) : nullptr;
        const VShape* shape = nullptr;
        // Records without a shape or attributes are incomplete and never drawn.
        bool complete = false;
        if (id != VGDBID_CDB) {
            if (m_d.area.IsDataOk() && id != VGDBID_GRP && !MeetsArea(r, id)) return;
            if (!r->VUndoRec::IsOKRec()) return;
            if ((own & (VCDRAW_REC_HIDE1 | VCDRAW_REC_HIDE2)) && !(own & VCDRAW_REC_REFER)) return;
            if (e) {
                shape = e->GetVShape();
                complete = shape && e->ElmAttr();
            }
            if (m_d.sw) {
                // With no switch able to turn a record off, the filter would only turn away
                // incomplete element records; that is tested here without the filter's lookups.
                if (m_d.swOffKinds == 0) {
                    if (!complete && (e || elmId)) return;
                } else if (!VIsDrawOKKinds(r, m_d.sw, 0, m_d.swOffKinds)) {
                    return;
                }
            }
            if (own & VCDRAW_REC_MASK) m_masks.push_back(r);
        }
        const DWORD saved = m_flags;
        m_flags |= own;
        if (e) {
            if (complete && !FastShape(id, e, shape)) Place(e);
        } else if (VGdbIsTblID(id)) {
            if (id == VGDBID_CDB) m_root = static_cast<const VCCdb*>(r);
            // The records below only add masks after these: the list goes back to its length.
            const size_t keep = m_masks.size();
            const auto* t = static_cast<const VGdbTbl*>(r);
            const auto child = [&](const VGdbRec* c) {
                if (m_d.cancelled) return false;
                Walk(c);
                return true;
            };
            // Only a group holds a grid of its children: a survey point's own table of one point
            // is walked without asking for one.
            if (id == VGDBID_GRP) {
                VCadForChildren(t, m_d.area, child);
            } else {
                for (const VGdbRec* c = t->TopData(); c; c = t->NextData(c))
                    if (!child(c)) break;
            }
            m_masks.resize(keep);
        }
        m_flags = saved;
    }

    // Whether r's box meets the area (known to hold a box): from the box the record holds where
    // that is its box, as for nearly every record, since the virtual GetRect and the copy of its
    // box were a call for each of a million records.
    bool MeetsArea(const VGdbRec* r, VGDBID id) const
    {
        VGdbRect box;
        if (id == VGDBID_PACK || id == VGDBID_MEMO || !r->HeldBox(&box)) return m_d.area.IsOK(r->GetRect()) != 0;
        return m_d.area.Touches(box);
    }

    // Whether line type no draws without dashes; asked again only when the type changes, as
    // consecutive records mostly share one.
    bool IsSolidLine(int no)
    {
        if (no != m_lineNo) {
            const VCLine* line = m_d.attr->GetLine(no);
            m_lineNo = no;
            m_lineSolid = !line || VCadDrawDashCount(*line) == 0;
        }
        return m_lineSolid;
    }

    // The records the pass draws itself: element records without a mask or special flag. Their
    // shape's kind is asked once; a line the pass can't draw is no plain outline either.
    bool FastShape(VGDBID id, const VCElm* r, const VShape* s)
    {
        if (!m_fast || id != VGDBID_ELM || !m_masks.empty() || ((m_flags | m_upFlags) & kGeneralFlags)) return false;
        const int kind = s->GetID();
        // A polyline's vertices lie blocks away: their fetch starts before its attributes are read.
        if (kind == VShapeIDPoly) static_cast<const VPoly*>(s)->PrefetchParts();
        return kind == VShapeIDLine ? FastLine(r, s) : FastOutline(kind, r, s);
    }

    // The common record, drawn here as DrawRec would draw it: a plain element line without an
    // arrow or dash, of the display number drawn now, through its sheet's matrix when it has one
    // (an import gives every record the sheet it lands on).
    bool FastLine(const VCElm* r, const VShape* s)
    {
        const VCElmAttr* a = r->ElmAttr();
        const int now = m_buckets ? 0 : m_d.dataNo;
        if (a->dispNo != now || a->arrowS || a->arrowE || (a->flags & VCELMATTR_FRAME)) return false;
        if (!IsSolidLine(a->line)) return false;
        if (!m_d.cancelled && HoldLinePen(a, r)) {
            const auto* line = static_cast<const VLine*>(s);
            VPt p = line->start, q = line->end;
            if (r->MatNo() >= 0) {
                if (const VGMatrix* user = VCadDrawUserMat(m_root ? m_root : r->GetCdb(), r)) {
                    user->ConvXYUP(&p.x, &p.y);
                    user->ConvXYUP(&q.x, &q.y);
                }
            }
            m_d.pc.ConvXY(&p.x, &p.y);
            m_d.pc.ConvXY(&q.x, &q.y);
            if (m_lineNum == kLineBatch) FlushLines();
            POINT* end = &m_lineEnds[static_cast<size_t>(2 * m_lineNum++)];
            end[0] = POINT{VGCCRound(p.x), VGCCRound(p.y)};
            end[1] = POINT{VGCCRound(q.x), VGCCRound(q.y)};
        }
        Blit();
        return true;
    }

    // The other common record, a plain outline (a polyline, rectangle, circle, arc, ellipse or any
    // other shape but a text or item, without a face fill, arrow or dash), drawn here with what
    // DrawRec would select for it: the pen of its attribute set and no brush, straight through
    // VShapeDraw. Points have a form of their own below; texts and items go the general way.
    bool FastOutline(int kind, const VCElm* r, const VShape* s)
    {
        if (kind == VShapeIDString || kind == VShapeIDItem) return false;
        const VCElmAttr* a = r->ElmAttr();
        const int now = m_buckets ? 0 : m_d.dataNo;
        if (kind == VShapeIDPoint) return FastPoint(r, static_cast<const VPoint*>(s), a, now);
        if (a->dispNo != now || a->arrowS || a->arrowE || (a->flags & (VCELMATTR_FRAME | VCELMATTR_ALPHA)))
            return false;
        // A closed shape with a face takes a brush; a face of its own may fill it another way.
        if (!IsVCElmFaceNot(a->flags) && IsClosedShape(s)) return false;
        if (VCadDrawIsFillableShape(kind, s)) {
            const VCElmFace* face = r->GetElmFace();
            if (face && (face->type == 2 || face->type == 3 || face->type == 10 || face->type == 11)) return false;
        }
        if (!IsSolidLine(a->line)) return false;
        if (!m_d.cancelled && HoldLinePen(a, r)) {
            FlushLines();
            const VGMatrix* user = r->MatNo() >= 0 ? VCadDrawUserMat(m_root ? m_root : r->GetCdb(), r) : nullptr;
            VShapeDrawKept(s, m_d.dc, user, &m_d.pc, m_d.keepRuns);
        }
        Blit();
        return true;
    }

    // A plain point, drawn as DrawRec draws it on the screen: its cross mark in the pen of its
    // attribute set. A point of a named survey group shows its name and goes the general way; a
    // point takes no line style, arrow or fill, but a framed one loses its pen and a faced one
    // takes a brush.
    bool FastPoint(const VCElm* r, const VPoint* s, const VCElmAttr* a, int now)
    {
        if (a->dispNo != now || (a->flags & VCELMATTR_FRAME) || !IsVCElmFaceNot(a->flags)) return false;
        if (VCadDrawIsNamedSurveyPoint(r)) {
            m_namedPoint = r;
            m_namedShape = s;
            return false;
        }
        if (!m_d.cancelled && HoldLinePen(a, r)) {
            FlushLines();
            VPt p = s->pt;
            if (r->MatNo() >= 0)
                if (const VGMatrix* user = VCadDrawUserMat(m_root ? m_root : r->GetCdb(), r)) VMatrixUP(p, *user);
            VCadDrawScreenPointMark(p * m_d.pc, m_d.dc);
        }
        Blit();
        return true;
    }

    // A run of plain lines whose attribute sets resolve to the pen selected now selects nothing:
    // no other record has drawn since the last of them.
    bool HoldLinePen(const VCElmAttr* a, const VCElm* r)
    {
        const VCadDrawData::PenMemo& memo = m_d.PenMemoOf(*a);
        if (m_penHeld && memo.key == VCadDrawData::PenMemoKey(*a) && !m_d.penStale && memo.color == m_d.penColor &&
            memo.width == m_d.penWidth)
            return true;
        FlushLines();
        m_penHeld = VCadDrawLinePen(m_draw, a, m_flags | m_upFlags, r) != 0;
        return m_penHeld;
    }

    // The survey points waiting, drawn in their order, each but the names whose cell (with a margin
    // for glyphs that reach past it) lies wholly under the cells of names drawn after it in its
    // batch of kNameBatch: where hundreds of names pile up at a view's scale only the top ones are
    // blended. A pixel a name on top covers fully keeps its colour. A mark is left out where a
    // later point's mark in the same state, anywhere in the run, lands on the same pixel: that one
    // sets the very pixels again, over whatever was drawn between, so the picture is the same. The
    // names are measured from the last, each cell tested against the ones after it as it comes.
    // The run is kept whole for the marks (a million points in view, cut into batches, drew
    // every batch's marks again under the next one's); the names keep the picture the batches
    // give, which a cover of the whole run would thin where a pile's edge is.
    void FlushNames()
    {
        if (m_names.Empty()) return;
        m_penHeld = false;
        CDC* dc = m_d.dc;
        CRect clip;
        if (dc->GetClipBox(&clip) == NULLREGION) clip = CRect();
        m_cover.Reset(clip);
        m_marks.Reset(m_names.Size(), clip);
        m_flagsAbove = nullptr;
        m_matRoot = nullptr;
        m_d.markMemo.attr = nullptr;
        m_d.nameMode = VCadDrawData::kNameMeasure;
        m_d.nameFontKey = -1;
        // Whatever the rounding of a name's advance, its cell covers from a pixel inside its edges.
        constexpr int kInside = 1;
        size_t run = m_nameRoots.size() - 1;
        for (size_t i = m_names.Size(); i-- > 0;) {
            while (m_nameRoots[run].first > i) --run;
            if (i + 1 < m_names.Size() && (i + 1) % kNameBatch == 0) m_cover.Reset(clip);
            PrefetchBefore(i);
            const VCElm* e = m_names.At(i);
            BYTE& hidden = m_names.Hidden(i);
            hidden = 0;
            CRect c, ink;
            VCadDrawSurveyPoint point;
            point.flags = FlagsOf(e, &point.named);
            point.hasFlags = true;
            const int measured = MeasureName(m_nameRoots[run].root, e, &c, &ink, &point);
            if (point.mark.known && m_marks.Repainted(point.mark)) hidden |= kMarkRepainted;
            if (measured == 2) hidden |= kNameCovered;
            if (measured != 1) continue;
            const CRect reach = m_cover.Within(ink);
            if (reach.right <= reach.left || reach.bottom <= reach.top || m_cover.Covered(reach))
                hidden |= kNameCovered;
            else
                m_cover.Cover(CRect(c.left + kInside, c.top + kInside, c.right - kInside, c.bottom - kInside));
        }
        m_d.nameFontKey = -1;
        run = 0;
        m_d.markRun = true;
        m_d.markHeld = false;
        size_t ahead = 0, fetched = 0;
        // Names of points whose marks are left out draw nothing between them: their glyphs reach
        // the device together, a few hundred at a time.
        size_t gathered = 0;
        const auto drawGathered = [dc, &gathered] {
            if (gathered) dc->GatherTexts(false);
            gathered = 0;
        };
        for (size_t i = 0; i < m_names.Size(); ++i) {
            while (run + 1 < m_nameRoots.size() && m_nameRoots[run + 1].first <= i) ++run;
            const BYTE hidden = m_names.Hidden(i);
            // Name under later ones and mark set again by a later one: the point draws nothing.
            // Only a point whose mark the pass's own way knows has its mark so left out.
            if (hidden == (kNameCovered | kMarkRepainted)) continue;
            if (g_gatherNames && hidden == kMarkRepainted) {
                if (gathered == kGatherNames) drawGathered();
                if (!gathered) dc->GatherTexts(true);
                ++gathered;
            } else {
                drawGathered();
            }
            PrefetchDrawn(i, &ahead, &fetched);
            const VCElm* e = m_names.At(i);
            m_d.nameMode = (hidden & kNameCovered) ? VCadDrawData::kNameLeaveOut : VCadDrawData::kNameDraw;
            m_d.markLeaveOut = (hidden & kMarkRepainted) != 0;
            const VGMatrix* user = UserMat(m_nameRoots[run].root, e);
            // A point that draws anything finds its flags again: the run keeps nothing more of
            // every point.
            VCadDrawSurveyPoint point;
            point.flags = FlagsOf(e);
            point.hasFlags = true;
            if (!VCadDrawSurveyPointOnScreen(m_draw, e, user, &point)) {
                // The general way selects what it needs and draws every mark.
                drawGathered();
                m_d.markRun = m_d.markLeaveOut = m_d.markHeld = false;
                DrawRec(e, e->GetVShape(), &m_draw, user);
                m_d.markRun = true;
            }
        }
        drawGathered();
        m_d.markRun = m_d.markLeaveOut = m_d.markHeld = false;
        m_d.nameMode = VCadDrawData::kNameDraw;
        m_names.Clear();
        m_nameRoots.clear();
        m_penHeld = false;
    }

    // A million points' records lie far apart, each met once by the walk and again here, long
    // after: as the points are measured from the last, the record of the one kAhead before is
    // fetched, and the parent table and shape of the one half as far.
    void PrefetchBefore(size_t i) const
    {
        if (i >= kAhead) __builtin_prefetch(m_names.At(i - kAhead));
        if (i >= kAhead / 2) PrefetchAround(m_names.At(i - kAhead / 2));
    }
    void PrefetchAround(const VCElm* e) const
    {
        __builtin_prefetch(e->GetParent(-1));
        __builtin_prefetch(e->GetVShape());
    }
    // As they are drawn, the records of the next points that draw anything: *ahead, the one
    // after the last such point fetched, moves on to kAhead of them past i.
    void PrefetchDrawn(size_t i, size_t* ahead, size_t* fetched)
    {
        if (*ahead <= i) *ahead = i + 1, *fetched = 0;
        else if (*fetched) --*fetched;
        for (; *ahead < m_names.Size() && *fetched < kAhead; ++*ahead) {
            if (m_names.Hidden(*ahead) == (kNameCovered | kMarkRepainted)) continue;
            const VCElm* e = m_names.At(*ahead);
            __builtin_prefetch(e);
            ++*fetched;
        }
    }
    static constexpr size_t kAhead = 16;
    // Names gathered at most before they are drawn: their glyphs' lists stay small.
    static constexpr size_t kGatherNames = 256;

    // The cell of a waiting point's name and the pixels its glyphs may reach (1), 0 where it draws
    // none to measure, 2 where it is found under the names after it without them; and where and
    // how its mark is drawn, when the pass's own way tells.
    int MeasureName(const VCCdb* root, const VCElm* e, CRect* cell, CRect* reach, VCadDrawSurveyPoint* point)
    {
        const VGMatrix* user = UserMat(root, e);
        const int measured = VCadDrawMeasureSurveyName(m_draw, e, user, cell, reach, point, &m_cover);
        if (measured >= 0) return measured;
        m_d.nameFontKey = -1;
        m_d.nameMeasured = false;
        DrawRec(e, e->GetVShape(), &m_draw, user);
        *cell = m_d.nameCell;
        *reach = m_d.nameReach;
        return m_d.nameMeasured ? 1 : 0;
    }

    // A waiting point's user matrix: the points of a run mostly share one matrix number under one
    // root, and the matrix is asked once for them, in the measuring and again in the drawing.
    const VGMatrix* UserMat(const VCCdb* root, const VCElm* e)
    {
        const int no = e->MatNo();
        if (!root || root != m_matRoot || no != m_matNo) {
            m_matRoot = root;
            m_matNo = no;
            m_mat = VCadDrawUserMat(root, e);
        }
        return m_mat;
    }

    // A waiting point's flags with those of every record above it: a survey point's element and
    // its named table are its own, the records above them mostly one list's for a whole run, asked
    // once. Nothing changes a record while the pass draws. The named table goes to *table.
    DWORD FlagsOf(const VCElm* e, const VGdbTbl** table = nullptr)
    {
        const VGdbTbl* named = e->GetParent(-1);
        if (table) *table = named;
        if (!named) return e->GetFlag(0);
        const VGdbTbl* above = named->GetParent(-1);
        if (above != m_flagsAbove || !above) {
            m_flagsAbove = above;
            m_aboveFlags = above ? above->GetFlag(1) : 0;
        }
        return e->GetFlag(0) | named->GetFlag(0) | m_aboveFlags;
    }

    // The survey points and then the plain lines waiting in the pen selected now are drawn before
    // anything else is.
    void FlushLines()
    {
        FlushNames();
        FlushLineBatch();
    }

    void FlushLineBatch()
    {
        if (m_lineNum == 0) return;
        m_d.dc->LinePairs(m_lineEnds.data(), m_lineNum);
        m_lineNum = 0;
    }

    // The bucket rule: draw now, defer to a bucket, or skip.
    void Place(const VCElm* r)
    {
        const VCCdb* root = m_root ? m_root : r->GetCdb();
        const bool buckets = m_buckets != nullptr;
        int d = -1;
        if (buckets && !(m_d.flags & VCDRAW_FLAG_PRINT)) {
            // Only the overlap checks ask whether the record is a text.
            const auto text = [r] { return r->GetVShape()->GetID() == VShapeIDString; };
            bool hilite = false;
            if (m_d.drawMode == VCD_DRAW_ELMOVERLAP && !text() && IsElmOverlap(r, root, &m_draw))
                d = m_n;
            else if (m_d.drawMode == VCD_DRAW_STROVERLAP && text() && IsStrOverlap(r, &m_draw, root))
                d = m_n;
            if (d < 0 && (m_flags & VCDRAW_REC_HILITE1))
                hilite = true;
            else if (m_flags & (VCDRAW_REC_HILITES & ~VCDRAW_REC_HILITE1))
                hilite = true;
            if (hilite && r->GetID() == VGDBID_ELM) {
                if (m_flags & VCDRAW_REC_HILITE1)
                    d = m_n + 3;
                else if (m_flags & (VCDRAW_REC_HILITE2 | VCDRAW_REC_HILITE3))
                    d = m_n + 2;
                else if (m_flags & (VCDRAW_REC_HILITE4 | VCDRAW_REC_HILITE5))
                    d = m_n + 1;
                else
                    d = m_n;
            }
        }
        if (d < 0) {
            const int c = r->ElmAttr()->dispNo;
            if (!buckets) {
                if (c == m_d.dataNo) Now(root, r);
                return;
            }
            d = c;
        }
        if (d == 0) {
            Now(root, r);
        } else if (buckets && d < static_cast<int>(m_buckets->b.size())) {
            m_buckets->b[static_cast<size_t>(d)].Add(root, r, m_masks);
        }
    }

    void Now(const VCCdb* root, const VCElm* r)
    {
        DrawItem(root, r, m_masks);
        Blit();
    }

    void DrawItem(const VCCdb* root, const VCElm* e, const MaskList& masks)
    {
        // A point the fast way has just found named is not asked again, nor its shape.
        const bool found = e && e == m_namedPoint;
        const VShape* shape = found ? m_namedShape : e ? e->GetVShape() : nullptr;
        const bool named = masks.empty() && m_coverNames && shape &&
                           (found || (shape->GetID() == VShapeIDPoint && VCadDrawIsNamedSurveyPoint(e)));
        m_namedPoint = nullptr;
        // Lines waiting go first; survey points waiting wait on for this one.
        if (named)
            FlushLineBatch();
        else
            FlushLines();
        m_penHeld = false;
        if (m_d.cancelled) return;
        if (!shape) return;
        if (named) {
            if (m_nameRoots.empty() || m_nameRoots.back().root != root)
                m_nameRoots.push_back(NameRun{m_names.Size(), root});
            m_names.Add(e);
            return;
        }
        FlushNames();
        const VGMatrix* user = VCadDrawUserMat(root, e);
        if (masks.empty()) {
            DrawRec(e, shape, &m_draw, user);
            return;
        }
        CDC* dc = m_d.dc;
        if (!dc) return;
        const int saved = dc->SaveDC();
        dc->BeginPath();
        for (const VGdbRec* m : masks) {
            const VCElm* me = VCadDrawAsElm(m);
            const VShape* ms = me ? me->GetVShape() : nullptr;
            if (!ms) continue;
            VShapeDrawPrm prm;
            prm.flags = VSHAPEDRAW_POLYGON;
            if (const VGMatrix* mu = VCadDrawUserMat(root, m))
                VShapeDraw(ms, dc, *mu, &m_d.pc, &prm);
            else
                VShapeDraw(ms, dc, &m_d.pc, &prm);
        }
        dc->EndPath();
        dc->SelectClipPath(RGN_DIFF);
        m_draw.ClearStockPen();
        m_draw.ClearStockBrush();
        DrawRec(e, e->GetVShape(), &m_draw, user);
        dc->RestoreDC(saved);
        m_draw.ClearStockPen();
        m_draw.ClearStockBrush();
    }

    void Blit()
    {
        if (!m_d.wdc || !m_d.dc) return;
        if (++m_count < g_blitThreshold) return;
        m_count = 0;
        if (m_d.blitsThisPass == 0 || m_d.sinceBlit.elapsed() >= kBlitGapMs) {
            FlushLines();
            const CRect& b = m_d.bmpRect;
            m_d.wdc->BitBlt(b.left, b.top, b.right - b.left, b.bottom - b.top, m_d.dc, 0, 0, SRCCOPY);
            m_penHeld = false;
            ++m_d.blitsThisPass;
            m_d.sinceBlit.start();
        }
        g_blitThreshold *= 2;
        if (!m_d.cancelled && IsDrawBreak()) m_d.cancelled = 1;
        g_blitThreshold = std::min(g_blitThreshold, kBlitMax);
    }

    // Never takes an event from the window: a key that stops the drawing is still delivered.
    int IsDrawBreak() const
    {
        if (m_d.noCancel || !m_d.wdc) return 0;
        QObject* window = m_d.wdc->GetWindow();
        if (!window) return 0;
        return VInputWatch::IsInputSince(window, m_d.inputStamp);
    }

    VCadDraw& m_draw;
    VCadDrawData& m_d;
    VDrawElmBuckets* m_buckets = nullptr;
    MaskList m_masks;
    DWORD m_flags = 0;
    DWORD m_upFlags = 0;
    bool m_fast = false;
    int m_lineNo = -1;
    bool m_lineSolid = false;
    bool m_penHeld = false;
    // Plain lines in the pen selected now, drawn together; their order is kept.
    static constexpr int kLineBatch = 256;
    std::array<POINT, 2 * kLineBatch> m_lineEnds;
    int m_lineNum = 0;
    const VCCdb* m_root = nullptr;
    // The point FastPoint found last to be a named survey point, for DrawItem to know.
    const VCElm* m_namedPoint = nullptr;
    const VShape* m_namedShape = nullptr;
    int m_n = 0;
    int m_count = 0;
    // Survey points waiting to be drawn together, in their order, each run of them under one
    // root held once; only on an image or a window's client area, whose pixels are all a drawing
    // leaves.
    struct NameRun {
        size_t first;
        const VCCdb* root;
    };
    bool m_coverNames = false;
    // Names are left out under the later ones of their batch of this many in the run.
    static constexpr size_t kNameBatch = 1 << 16;
    VDrawNameList m_names;
    std::vector<NameRun> m_nameRoots;
    // Per waiting point: its name lies under later ones; its mark is set again by a later one.
    static constexpr BYTE kNameCovered = 1, kMarkRepainted = 2;
    const VGdbTbl* m_flagsAbove = nullptr;
    DWORD m_aboveFlags = 0;
    const VCCdb* m_matRoot = nullptr;
    int m_matNo = -1;
    const VGMatrix* m_mat = nullptr;
    VCadCoverMask m_cover;
    VCadMarkSet m_marks;
};

} // namespace

int VCadDrawNameCoverEnable(int on)
{
    const int was = g_coverNames ? 1 : 0;
    g_coverNames = on != 0;
    return was;
}

int VCadDrawNameGatherEnable(int on)
{
    const int was = g_gatherNames ? 1 : 0;
    g_gatherNames = on != 0;
    return was;
}

int VCadDrawFastLinesEnable(int on)
{
    const int was = g_fastLines ? 1 : 0;
    g_fastLines = on != 0;
    return was;
}

void VCadDrawPass(VCadDraw& draw, const VGdbRec* rec)
{
    VCadDrawData& d = VCadDrawPriv(draw);
    if (!d.attr || !rec) return;
    if (d.passDepth++ == 0) {
        const VMatrix& m = d.pc;
        const VMatrix& was = d.lastPassPc;
        d.keepRuns = d.lastPassDrawn && m.m11 == was.m11 && m.m12 == was.m12 && m.m21 == was.m21 && m.m22 == was.m22 &&
                     m.dx == was.dx && m.dy == was.dy;
        d.lastPassPc = m;
        d.lastPassDrawn = true;
        d.overlap.Clear();
        VCadDrawClearPenMemo(d);
        d.blitsThisPass = 0;
        VCadDrawSwSnapshot(d, 1);
    }
    Pass(draw, d).Run(rec);
    if (--d.passDepth == 0) {
        d.overlap.Clear();
        VCadDrawSwSnapshot(d, 0);
    }
}

void VCadDraw::DrawD(const VGdbRec* rec) { VCadDrawPass(*this, rec); }

void VCadDraw::DrawD(const VCBuff* list)
{
    if (!list) return;
    for (int i = 0; i < list->GetNum(); ++i)
        if (const VGdbRec* r = list->Get(i)) DrawD(r);
}
