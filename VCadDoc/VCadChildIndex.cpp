#include "VCadChildIndex.h"

#include "VGdbRec.h"
#include "VGdbTbl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// A child spanning more cells than this is kept in a list that every query takes.
constexpr std::int64_t kBigCells = 16;

class Grid {
public:
    std::vector<const VGdbRec*> kids;
    // Children every query looks at, by list position: nested groups and roots (which the walks
    // enter whatever their box) and children spanning many cells.
    std::vector<std::uint32_t> always;
    // Each child's box at the build, by list position, so that a query leaves out a child whose
    // box misses its own without touching the child (on a large page the touch is what costs);
    // the cells never outlive a box they were made from. Empty for the children taken unseen.
    std::vector<VGdbRect> rects;
    std::vector<char> unseen;
    // The positions one query has taken already, cleared again before it returns.
    mutable std::vector<std::uint64_t> taken;
    // The children's box at the build, which tells a query over most of the group without the
    // group's own box (worked out anew over every child after any edit).
    VGdbRect box;
    std::int64_t left = 0, bottom = 0;
    std::int64_t cell = 1;
    std::int64_t nx = 1, ny = 1;
    // Cell c holds items[start[c]] .. items[start[c + 1] - 1], by list position.
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> items;

    std::int64_t CellX(std::int64_t x) const { return std::clamp<std::int64_t>((x - left) / cell, 0, nx - 1); }
    std::int64_t CellY(std::int64_t y) const { return std::clamp<std::int64_t>((y - bottom) / cell, 0, ny - 1); }

    void Build(const VGdbTbl* tbl)
    {
        // A child's box, then the range of cells it covers (x0, y0, x1, y1), by list position.
        struct Box {
            std::uint32_t i;
            VGdbCoord a, b, c, d;
        };
        std::vector<Box> boxes;
        VGdbRect ext;
        for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
            const auto i = static_cast<std::uint32_t>(kids.size());
            kids.push_back(c);
            rects.emplace_back();
            unseen.push_back(0);
            const int id = c->GetID();
            if (id == VGDBID_GRP || id == VGDBID_CDB) {
                always.push_back(i);
                unseen.back() = 1;
                continue;
            }
            // A child with an empty box meets no query box.
            const VGdbRect& r = c->GetRect();
            if (!r.IsDataOk()) continue;
            if (r.left > r.right || r.bottom > r.top) {
                always.push_back(i);
                unseen.back() = 1;
                continue;
            }
            rects.back() = r;
            boxes.push_back({i, r.left, r.bottom, r.right, r.top});
            ext.Add(r);
        }
        taken.assign((kids.size() + 63) / 64, 0);
        if (!ext.IsDataOk()) return;
        box = ext;
        left = ext.left;
        bottom = ext.bottom;
        const std::int64_t w = std::max<std::int64_t>(1, ext.right - ext.left + 1);
        const std::int64_t h = std::max<std::int64_t>(1, ext.top - ext.bottom + 1);
        // About one cell per child over the extent's longer side, but never much smaller than
        // most children, so that few of them span more cells than a cell keeps.
        const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(boxes.size()))));
        cell = std::max<std::int64_t>(1, (std::max(w, h) + side - 1) / std::max<std::int64_t>(1, side));
        if (!boxes.empty()) {
            std::vector<std::int64_t> sides;
            sides.reserve(boxes.size());
            for (const Box& b : boxes) sides.push_back(std::max(b.c - b.a, b.d - b.b) + 1);
            const auto at = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() * 3 / 4);
            std::nth_element(sides.begin(), at, sides.end());
            cell = std::max(cell, *at);
        }
        nx = std::max<std::int64_t>(1, (w + cell - 1) / cell);
        ny = std::max<std::int64_t>(1, (h + cell - 1) / cell);
        std::vector<std::uint32_t> count(static_cast<size_t>(nx * ny) + 1, 0);
        for (Box& b : boxes) {
            const std::int64_t x0 = CellX(b.a), x1 = CellX(b.c);
            const std::int64_t y0 = CellY(b.b), y1 = CellY(b.d);
            b.a = x0;
            b.b = y0;
            b.c = x1;
            b.d = y1;
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kBigCells) {
                always.push_back(b.i);
                b.a = 1; // no cell
                b.c = 0;
                continue;
            }
            for (std::int64_t y = y0; y <= y1; ++y)
                for (std::int64_t x = x0; x <= x1; ++x) ++count[static_cast<size_t>(y * nx + x)];
        }
        start.assign(count.size(), 0);
        std::uint32_t sum = 0;
        for (size_t c = 0; c + 1 < count.size(); ++c) {
            start[c] = sum;
            sum += count[c];
        }
        start.back() = sum;
        items.assign(sum, 0);
        std::vector<std::uint32_t>& fill = count;
        std::copy(start.begin(), start.end() - 1, fill.begin());
        // Children go in by list position, so every cell lists them in ascending order.
        for (const Box& b : boxes)
            for (std::int64_t y = b.b; y <= b.d; ++y)
                for (std::int64_t x = b.a; x <= b.c; ++x) items[fill[static_cast<size_t>(y * nx + x)]++] = b.i;
        std::sort(always.begin(), always.end());
    }

    // The list positions of the children whose box at the build meets box (the children kept
    // aside, then those of the cells met), sorted and each once; false when the query covers so
    // much of the grid that the plain walk is as good.
    bool Positions(const VGdbRect& box, std::vector<std::uint32_t>* pos) const
    {
        pos->clear();
        const auto take = [&](std::uint32_t i) {
            std::uint64_t& word = taken[i / 64];
            const std::uint64_t bit = std::uint64_t(1) << (i % 64);
            if (word & bit) return;
            word |= bit;
            if (unseen[i] || rects[i].IsOK(box)) pos->push_back(i);
        };
        for (const std::uint32_t i : always) take(i);
        bool ok = true;
        if (!start.empty()) {
            const std::int64_t x0 = CellX(box.left), x1 = CellX(box.right);
            const std::int64_t y0 = CellY(box.bottom), y1 = CellY(box.top);
            ok = (x1 - x0 + 1) * (y1 - y0 + 1) * 4 <= nx * ny;
            for (std::int64_t y = y0; ok && y <= y1; ++y) {
                const size_t c = static_cast<size_t>(y * nx);
                for (std::uint32_t k = start[c + x0]; k < start[c + x1 + 1]; ++k) take(items[k]);
            }
        }
        // Every mark is cleared again, whether the grid answers or not.
        std::fill(taken.begin(), taken.end(), 0);
        if (!ok || pos->size() * 2 > kids.size()) return false;
        std::sort(pos->begin(), pos->end());
        return true;
    }
};

// What the index knows of one group, held by the group itself (so it goes with it) and kept up
// to date by the group's own changes, so that the first query after an edit costs what any other
// does. The grid is never changed once built: a child linked in, or one whose box was reset,
// joins a short list of extra children that every query takes, ordered among the others by a key
// (a child's key is its list position at the build; one linked between two others gets the key
// halfway between theirs); a moved or unlinked child is struck from the cells. Flag changes,
// selection among them, never reach it.
class Watch : public VGdbTblWatch {
public:
    enum class State { Fresh, Small, Asked, Built };
    State state = State::Fresh;
    int count = 0; // children counted while Small
    std::shared_ptr<const Grid> grid;
    struct Extra {
        double key;
        const VGdbRec* rec;
    };
    std::vector<Extra> extra;
    // By list position at the build: 1 once the cells no longer speak for the child (it moved or
    // left the list; its pointer may then be gone and is never used again).
    std::vector<char> struck;
    double lastKey = -1;

    void Built(std::shared_ptr<const Grid> g)
    {
        Restart();
        grid = std::move(g);
        lastKey = static_cast<double>(grid->kids.size()) - 1;
        state = State::Built;
    }

    void Linked(const VGdbRec* child, const VGdbRec* prev, const VGdbRec* next) override
    {
        if (state == State::Small) {
            if (++count >= kVCadChildIndexMin) Restart();
            return;
        }
        if (state != State::Built) return;
        double key = lastKey + 1;
        if (next) {
            double before = 0, after = 0;
            if (!KeyOf(next, &after) || (prev && !KeyOf(prev, &before))) return Drop();
            if (!prev) before = after - 2;
            key = before + (after - before) / 2;
            // Keys halved this often no longer part the two neighbours: start over.
            if (!(before < key && key < after)) return Drop();
        } else {
            lastKey = key;
        }
        Add(key, child);
    }

    void Unlinked(const VGdbRec* child) override
    {
        if (state == State::Small) {
            --count;
            return;
        }
        if (state != State::Built) return;
        for (size_t i = extra.size(); i-- > 0;)
            if (extra[i].rec == child) {
                extra.erase(extra.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        std::uint32_t i = 0;
        if (!PosOf(child, &i)) return Drop();
        Strike(i);
    }

    void ChildMoved(const VGdbRec* child) override
    {
        if (state != State::Built) return;
        for (size_t i = extra.size(); i-- > 0;)
            if (extra[i].rec == child) return;
        std::uint32_t i = 0;
        // A child that is not in the list (any more) has no place in the grid.
        if (!PosOf(child, &i)) return;
        Strike(i);
        Add(static_cast<double>(i), child);
    }

    void Restart()
    {
        state = State::Fresh;
        count = 0;
        grid.reset();
        extra.clear();
        struck.clear();
        pos.clear();
        scans = 0;
    }

    // The candidates for box in list order into out; false: the caller walks the list. The extra
    // children are kept in key order.
    bool Query(const VGdbRect& box, std::vector<const VGdbRec*>* out) const
    {
        out->clear();
        std::vector<std::uint32_t> at;
        if (!grid->Positions(box, &at)) return false;
        // The extra children, in key order, that may meet the box by their present box, tested
        // as the build sorts children.
        std::vector<const Extra*> more;
        for (const Extra& e : extra) {
            const int id = e.rec->GetID();
            const VGdbRect& r = e.rec->GetRect();
            if (id == VGDBID_GRP || id == VGDBID_CDB ||
                (r.IsDataOk() && (r.left > r.right || r.bottom > r.top || r.IsOK(box))))
                more.push_back(&e);
        }
        out->reserve(at.size() + more.size());
        size_t m = 0;
        for (const std::uint32_t i : at) {
            if (!struck.empty() && struck[i]) continue;
            for (; m < more.size() && more[m]->key < i; ++m) out->push_back(more[m]->rec);
            out->push_back(grid->kids[i]);
        }
        for (; m < more.size(); ++m) out->push_back(more[m]->rec);
        return true;
    }

private:
    // List position by child at the build, made once changes keep coming.
    std::unordered_map<const VGdbRec*, std::uint32_t> pos;
    static constexpr int kScans = 8;
    int scans = 0;

    // Once the extra children are no longer few next to the grid, the next query builds anew.
    void Add(double key, const VGdbRec* child)
    {
        const auto at =
            std::upper_bound(extra.begin(), extra.end(), key, [](double k, const Extra& e) { return k < e.key; });
        extra.insert(at, Extra{key, child});
        if (extra.size() > std::max<size_t>(256, grid->kids.size() / 16)) Drop();
    }
    void Drop()
    {
        Restart();
        state = State::Asked;
    }
    void Strike(std::uint32_t i)
    {
        if (struck.empty()) struck.assign(grid->kids.size(), 0);
        struck[i] = 1;
        pos.erase(grid->kids[i]);
    }
    // The child's position at the build, while the cells still speak for it.
    bool PosOf(const VGdbRec* child, std::uint32_t* out)
    {
        const std::vector<const VGdbRec*>& kids = grid->kids;
        // The first few searches walk the positions; a map pays only once changes keep coming.
        if (pos.empty() && ++scans <= kScans) {
            for (size_t i = kids.size(); i-- > 0;)
                if (kids[i] == child && (struck.empty() || !struck[i])) {
                    *out = static_cast<std::uint32_t>(i);
                    return true;
                }
            return false;
        }
        if (pos.empty()) {
            pos.reserve(kids.size());
            for (std::uint32_t i = 0; i < kids.size(); ++i)
                if (struck.empty() || !struck[i]) pos.emplace(kids[i], i);
        }
        const auto it = pos.find(child);
        if (it == pos.end()) return false;
        *out = it->second;
        return true;
    }
    bool KeyOf(const VGdbRec* rec, double* key)
    {
        for (size_t i = extra.size(); i-- > 0;)
            if (extra[i].rec == rec) {
                *key = extra[i].key;
                return true;
            }
        std::uint32_t i = 0;
        if (!PosOf(rec, &i)) return false;
        *key = static_cast<double>(i);
        return true;
    }
};

std::mutex g_lock;
int g_enabled = 1;

bool MostOf(const VGdbRect& ext, const VGdbRect& box)
{
    if (!ext.IsDataOk()) return false;
    const auto span = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
        return static_cast<double>(std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0) + 1));
    };
    const double all = span(ext.left, ext.right, ext.left, ext.right) * span(ext.bottom, ext.top, ext.bottom, ext.top);
    const double met = span(ext.left, ext.right, box.left, box.right) * span(ext.bottom, ext.top, box.bottom, box.top);
    return met * 4 > all;
}

// The group's watch, ready to answer a query; null when the caller walks the list.
Watch* WatchFor(const VGdbTbl* tbl)
{
    auto* w = dynamic_cast<Watch*>(tbl->_GetWatch());
    if (!w) {
        auto made = std::make_unique<Watch>();
        w = made.get();
        tbl->_SetWatch(std::move(made));
    }
    switch (w->state) {
    case Watch::State::Fresh: {
        // The first query after the list changed walks it, so that a list changed between every
        // two queries costs no more than the walk.
        int n = 0;
        for (const VGdbRec* r = tbl->TopData(); r && n < kVCadChildIndexMin; r = tbl->NextData(r)) ++n;
        w->count = n;
        w->state = n < kVCadChildIndexMin ? Watch::State::Small : Watch::State::Asked;
        return nullptr;
    }
    case Watch::State::Small: return nullptr;
    case Watch::State::Asked: {
        auto g = std::make_shared<Grid>();
        g->Build(tbl);
        w->Built(std::move(g));
        return w;
    }
    case Watch::State::Built: return w;
    }
    return nullptr;
}

} // namespace

int VCadChildIndexEnable(int on)
{
    const int was = g_enabled;
    g_enabled = on ? 1 : 0;
    return was;
}

int VCadChildIndexQuery(const VGdbTbl* tbl, const VGdbRect& box, std::vector<const VGdbRec*>* out)
{
    if (!g_enabled || !tbl || !out || tbl->GetID() != VGDBID_GRP || !box.IsDataOk()) return 0;
    if (box.left > box.right || box.bottom > box.top) return 0;
    std::lock_guard<std::mutex> hold(g_lock);
    const auto* built = dynamic_cast<const Watch*>(tbl->_GetWatch());
    // The first query since the list changed, and any of a group too small for a grid, walk the
    // list whatever they ask: the group's box, a walk of every child's own, is not asked for
    // them, so that such a query costs no more than the walk.
    if (!built || built->state == Watch::State::Fresh || built->state == Watch::State::Small) {
        WatchFor(tbl);
        return 0;
    }
    // A query over most of the group (a redraw at full extent) walks the list, without building.
    if (MostOf(built->grid ? built->grid->box : tbl->GetRect(), box)) return 0;
    const Watch* w = WatchFor(tbl);
    return w && w->Query(box, out) ? 1 : 0;
}
