#include "VCadChildIndex.h"

#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VListChangeNo.h"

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
    // Children every query takes, by list position: nested groups and roots (which the walks
    // enter whatever their box) and children spanning many cells.
    std::vector<std::uint32_t> always;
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
            std::int32_t a, b, c, d;
        };
        std::vector<Box> boxes;
        VGdbRect ext;
        for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
            const auto i = static_cast<std::uint32_t>(kids.size());
            kids.push_back(c);
            const int id = c->GetID();
            if (id == VGDBID_GRP || id == VGDBID_CDB) {
                always.push_back(i);
                continue;
            }
            // A child with an empty box meets no query box.
            const VGdbRect& r = c->GetRect();
            if (!r.IsDataOk()) continue;
            if (r.left > r.right || r.bottom > r.top) {
                always.push_back(i);
                continue;
            }
            boxes.push_back({i, r.left, r.bottom, r.right, r.top});
            ext.Add(r);
        }
        if (!ext.IsDataOk()) return;
        left = ext.left;
        bottom = ext.bottom;
        const std::int64_t w = std::max<std::int64_t>(1, std::int64_t(ext.right) - ext.left + 1);
        const std::int64_t h = std::max<std::int64_t>(1, std::int64_t(ext.top) - ext.bottom + 1);
        // About one cell per child over the extent's longer side.
        const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(boxes.size()))));
        cell = std::max<std::int64_t>(1, (std::max(w, h) + side - 1) / std::max<std::int64_t>(1, side));
        nx = std::max<std::int64_t>(1, (w + cell - 1) / cell);
        ny = std::max<std::int64_t>(1, (h + cell - 1) / cell);
        std::vector<std::uint32_t> count(static_cast<size_t>(nx * ny) + 1, 0);
        for (Box& b : boxes) {
            const auto x0 = static_cast<std::int32_t>(CellX(b.a)), x1 = static_cast<std::int32_t>(CellX(b.c));
            const auto y0 = static_cast<std::int32_t>(CellY(b.b)), y1 = static_cast<std::int32_t>(CellY(b.d));
            b.a = x0;
            b.b = y0;
            b.c = x1;
            b.d = y1;
            if (std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1) > kBigCells) {
                always.push_back(b.i);
                b.a = 1; // no cell
                b.c = 0;
                continue;
            }
            for (std::int32_t y = y0; y <= y1; ++y)
                for (std::int32_t x = x0; x <= x1; ++x) ++count[static_cast<size_t>(y * nx + x)];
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
            for (std::int32_t y = b.b; y <= b.d; ++y)
                for (std::int32_t x = b.a; x <= b.c; ++x) items[fill[static_cast<size_t>(y * nx + x)]++] = b.i;
        std::sort(always.begin(), always.end());
    }

    // 0 when the query covers so much of the grid that the plain walk is as good.
    int Query(const VGdbRect& box, std::vector<const VGdbRec*>* out) const
    {
        out->clear();
        std::vector<std::uint32_t> pos(always);
        if (!start.empty()) {
            const std::int64_t x0 = CellX(box.left), x1 = CellX(box.right);
            const std::int64_t y0 = CellY(box.bottom), y1 = CellY(box.top);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) * 4 > nx * ny) return 0;
            for (std::int64_t y = y0; y <= y1; ++y) {
                const size_t c = static_cast<size_t>(y * nx);
                pos.insert(pos.end(), items.begin() + start[c + x0], items.begin() + start[c + x1 + 1]);
            }
        }
        if (pos.size() * 2 > kids.size()) return 0;
        std::sort(pos.begin(), pos.end());
        pos.erase(std::unique(pos.begin(), pos.end()), pos.end());
        out->reserve(pos.size());
        for (const std::uint32_t i : pos) out->push_back(kids[i]);
        return 1;
    }
};

// Valid while no record tree changed (boxes, fields, undo) and no list linked or unlinked a record
// (which also catches children relinked in another order, or destroyed).
struct Stamp {
    unsigned long long gdb = 0, list = 0;
    bool operator!=(const Stamp& o) const { return gdb != o.gdb || list != o.list; }
};

Stamp Now()
{
    return Stamp{VGdbGetChangeNo(), VListGetChangeNo()};
}

// What is known of one table since the last change: too small, asked once, or its grid.
struct Entry {
    bool small = false;
    std::shared_ptr<const Grid> grid;
};

struct Cache {
    std::mutex lock;
    Stamp changeNo;
    bool valid = false;
    std::unordered_map<const VGdbTbl*, Entry> tables;
};

Cache& TheCache()
{
    static Cache c;
    return c;
}

int g_enabled = 1;

std::shared_ptr<const Grid> GridFor(const VGdbTbl* tbl)
{
    Cache& c = TheCache();
    std::lock_guard<std::mutex> hold(c.lock);
    const Stamp now = Now();
    if (!c.valid || c.changeNo != now) {
        c.tables.clear();
        c.changeNo = now;
        c.valid = true;
    }
    auto it = c.tables.find(tbl);
    if (it == c.tables.end()) {
        // The first query after a change walks the list, so that a change between every two
        // queries (a highlight that follows the cursor) costs no more than the walk.
        Entry e;
        int n = 0;
        for (const VGdbRec* r = tbl->TopData(); r && n < kVCadChildIndexMin; r = tbl->NextData(r)) ++n;
        e.small = n < kVCadChildIndexMin;
        c.tables.emplace(tbl, e);
        return nullptr;
    }
    if (it->second.small || it->second.grid) return it->second.grid;
    auto g = std::make_shared<Grid>();
    g->Build(tbl);
    // Building reads boxes, which may fill box caches but changes no record: the number holds.
    if (Now() != now) return nullptr;
    it->second.grid = g;
    return g;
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
    // A query over most of the group (a redraw at full extent) walks the list, without building.
    const VGdbRect& ext = tbl->GetRect();
    if (ext.IsDataOk()) {
        const auto span = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
            return static_cast<double>(std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0) + 1));
        };
        const double all =
            span(ext.left, ext.right, ext.left, ext.right) * span(ext.bottom, ext.top, ext.bottom, ext.top);
        const double met =
            span(ext.left, ext.right, box.left, box.right) * span(ext.bottom, ext.top, box.bottom, box.top);
        if (met * 4 > all) return 0;
    }
    const std::shared_ptr<const Grid> g = GridFor(tbl);
    return g ? g->Query(box, out) : 0;
}
