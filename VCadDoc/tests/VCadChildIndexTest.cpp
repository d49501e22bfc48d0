// The grid over the children of large groups: picks, snaps, area searches and zoomed-in redraws
// give exactly what the plain walk gives, in the same order, on a page of random records, after
// edits, deletions, moves, undo and redo.

#include "VCadDrawTestUtil.h"

#include "CMemFile.h"
#include "VArc.h"
#include "VCBuff.h"
#include "VCadChildIndex.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VRect.h"
#include "VUndoJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using rendertest::Page;

constexpr double kSide = 100.0;

VShape* RandomShape(std::mt19937& rng)
{
    std::uniform_real_distribution<double> pos(0.0, kSide), len(-3.0, 3.0), rad(0.1, 2.0);
    const double x = pos(rng), y = pos(rng);
    switch (rng() % 5) {
    case 0: return new VCircle(x, y, rad(rng));
    case 1: return new VArc(VPt{x, y}, VPt{x + 1.0, y + 0.8}, VPt{x + 2.0, y});
    case 2: return new VRect(x, y, x + rad(rng), y + rad(rng));
    case 3:
        // Now and then a line across much of the page, which the grid keeps aside.
        if (rng() % 20 == 0) return new VLine(0.0, y, kSide, kSide - y);
        [[fallthrough]];
    default: return new VLine(x, y, x + len(rng), y + len(rng));
    }
}

struct Fixture {
    Page pg;
    VCGrp* second = nullptr;
    std::vector<VCElm*> elms;
    std::mt19937 rng{4711};

    Fixture()
    {
        second = VCGrpClone();
        pg.root->AddData(second);
        VCBlk* blk = VCBlkClone();
        second->AddData(blk);
        for (int i = 0; i < 3000; ++i) elms.push_back(pg.Add(RandomShape(rng), static_cast<BYTE>(i % 8)));
        for (int i = 0; i < 1200; ++i) {
            const VCElmAttr a = Page::Attr(static_cast<BYTE>(i % 8));
            VCElm* e = VCElmClone(RandomShape(rng), &a);
            (i % 10 == 0 ? static_cast<VGdbTbl*>(blk) : second)->AddData(e);
            elms.push_back(e);
        }
    }

    VCElm* Any() { return elms[rng() % elms.size()]; }
};

struct Results {
    std::vector<std::vector<const VGdbRec*>> picks, areas, snapRecs;
    std::vector<VPt> snapPts;
    std::vector<int> snapKinds;
    std::vector<QImage> images;
};

std::vector<const VGdbRec*> Recs(const VCBuff& b)
{
    std::vector<const VGdbRec*> v;
    for (int i = 0; i < b.GetNum(); ++i) v.push_back(b.Get(i));
    return v;
}

VMatrix View(double scale)
{
    VMatrix m;
    m.Scale(scale);
    return m;
}

// A 200 x 200 image of the 10 x 10 mm window at (x0, y0).
VMatrix Window(double x0, double y0)
{
    VMatrix m;
    m.Scale(20.0, -20.0);
    m.Move(-x0 * 20.0, 200.0 + y0 * 20.0);
    return m;
}

Results Run(Page& pg, int indexOn)
{
    const int was = VCadChildIndexEnable(indexOn);
    Results r;
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> pos(0.0, kSide);
    VCadSrch pick;
    pick.SetSrchFlag(VCSRCH_IN, 0);
    VCadSrch snap;
    snap.SetSnapType(0x0001 | 0x0002 | 0x0004 | 0x0080, 0);
    snap.SetPosAreaSize(12);
    VCadSrch area;
    area.SetSrchFlag(VCSRCH_CROSS | VCSRCH_IN, 0);
    for (int i = 0; i < 60; ++i) {
        const VPt at{pos(rng), pos(rng)};
        VCBuff out;
        pick.Srch(View(4.0), pg.root.get(), &at, &out);
        r.picks.push_back(Recs(out));
        VPt p;
        VCadSnapRes res;
        snap.Snap(View(4.0), pg.root.get(), at, &at, nullptr, &p, nullptr, &res);
        r.snapPts.push_back(p);
        r.snapKinds.push_back(res.kind * 1000 + res.ptIdx);
        r.snapRecs.push_back(Recs(res.recs));
        const VRect box(at.x, at.y, at.x + 6.0, at.y + 4.0);
        VCBuff in;
        area.Srch(View(4.0), pg.root.get(), &box, &in);
        r.areas.push_back(Recs(in));
    }
    for (int i = 0; i < 4; ++i) {
        const QImage img =
            rendertest::RenderImage(pg.draw, pg.root.get(), Window(pos(rng) * 0.9, pos(rng) * 0.9), 200, 200);
        r.images.push_back(img);
    }
    VCadChildIndexEnable(was);
    return r;
}

void ExpectSame(Page& pg)
{
    const Results plain = Run(pg, 0);
    const Results grid = Run(pg, 1);
    ASSERT_EQ(plain.picks.size(), grid.picks.size());
    int found = 0;
    for (size_t i = 0; i < plain.picks.size(); ++i) {
        EXPECT_EQ(plain.picks[i], grid.picks[i]) << "pick " << i;
        EXPECT_EQ(plain.areas[i], grid.areas[i]) << "area " << i;
        EXPECT_EQ(plain.snapRecs[i], grid.snapRecs[i]) << "snap " << i;
        EXPECT_EQ(plain.snapKinds[i], grid.snapKinds[i]) << "snap " << i;
        EXPECT_EQ(plain.snapPts[i].x, grid.snapPts[i].x) << "snap " << i;
        EXPECT_EQ(plain.snapPts[i].y, grid.snapPts[i].y) << "snap " << i;
        found += static_cast<int>(plain.picks[i].size() + plain.areas[i].size());
    }
    // The page is busy enough that the comparisons mean something.
    EXPECT_GT(found, 50);
    for (size_t i = 0; i < plain.images.size(); ++i) EXPECT_TRUE(plain.images[i] == grid.images[i]) << "image " << i;
}

} // namespace

TEST(VCadChildIndex, LargeGroupsGetAGridAndSmallQueriesUseIt)
{
    Fixture f;
    std::vector<const VGdbRec*> cand;
    VGdbRect box;
    box.Set(VRect(10, 10, 12, 12));
    // The first query after a change walks the list; the next one builds the grid.
    EXPECT_EQ(VCadChildIndexQuery(f.pg.grp, box, &cand), 0);
    ASSERT_EQ(VCadChildIndexQuery(f.pg.grp, box, &cand), 1);
    EXPECT_GT(cand.size(), 0u);
    EXPECT_LT(cand.size(), 300u);
    // Candidates keep the list order and include every child whose box meets the query box.
    std::vector<const VGdbRec*> meets;
    for (const VGdbRec* c = f.pg.grp->TopData(); c; c = f.pg.grp->NextData(c))
        if (c->GetRect().IsOK(box)) meets.push_back(c);
    size_t k = 0;
    for (const VGdbRec* c : cand)
        if (k < meets.size() && c == meets[k]) ++k;
    EXPECT_EQ(k, meets.size());
    // The whole page, a small group and a block never use the grid.
    VGdbRect all;
    all.Set(VRect(-1, -1, kSide + 1, kSide + 1));
    EXPECT_EQ(VCadChildIndexQuery(f.pg.grp, all, &cand), 0);
    Page small;
    small.Add(new VLine(0, 0, 1, 1));
    EXPECT_EQ(VCadChildIndexQuery(small.grp, box, &cand), 0);
    const auto* blk = static_cast<const VGdbTbl*>(f.second->TopData());
    EXPECT_EQ(VCadChildIndexQuery(blk, box, &cand), 0);
}

TEST(VCadChildIndex, ResultsAgreeWithThePlainWalkThroughEditsAndUndo)
{
    Fixture f;
    ExpectSame(f.pg);

    // Children relinked in another order straight through the list, as an arrangement does.
    for (int i = 0; i < 100; ++i) {
        VCElm* e = f.Any();
        VGdbTbl* parent = e->GetParent();
        parent->DelRec(e);
        parent->AddRec(e);
    }
    ExpectSame(f.pg);

    // Edits without a history: shapes replaced, records hidden, deleted, added and moved.
    for (int i = 0; i < 200; ++i) f.Any()->SetVShape(RandomShape(f.rng));
    for (int i = 0; i < 50; ++i) f.Any()->SetFlag(0x1, 1);
    for (int i = 0; i < 300; ++i) {
        const size_t k = f.rng() % f.elms.size();
        f.elms[k]->DelData();
        f.elms.erase(f.elms.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (int i = 0; i < 300; ++i) f.elms.push_back(f.pg.Add(RandomShape(f.rng), static_cast<BYTE>(i % 8)));
    for (int i = 0; i < 100; ++i) f.Any()->ChgParent(i % 2 ? f.pg.grp : f.second, nullptr);
    ExpectSame(f.pg);

    // The same under a history, then undone and redone.
    VGdbUndo undo;
    f.pg.root->SetUndo(&undo, 1);
    VUndoJob job(&undo, "編集");
    for (int i = 0; i < 200; ++i) f.Any()->SetVShape(RandomShape(f.rng));
    std::vector<VCElm*> gone;
    for (int i = 0; i < 400; ++i) {
        const size_t k = f.rng() % f.elms.size();
        f.elms[k]->DelData();
        gone.push_back(f.elms[k]);
        f.elms.erase(f.elms.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (int i = 0; i < 300; ++i) f.pg.Add(RandomShape(f.rng), static_cast<BYTE>(i % 8));
    for (int i = 0; i < 100; ++i) f.Any()->ChgParent(i % 2 ? f.second : f.pg.grp, nullptr);
    job.End();
    ExpectSame(f.pg);
    ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
    ExpectSame(f.pg);
    ASSERT_EQ(undo.ExecuteRedo(nullptr), 1);
    ExpectSame(f.pg);
    // Dropping the history frees the deleted records for good.
    undo.Clear();
    ExpectSame(f.pg);
    f.pg.root->SetUndo(nullptr, 1);
}

// Once built, a grid follows the group's own edits: moved and appended children are handed to
// every query at once, unlinked ones are struck from it, and flag changes leave it alone.
TEST(VCadChildIndex, BuiltGridsFollowEditsWithoutRebuilding)
{
    Fixture f;
    VGdbRect box;
    box.Set(VRect(40, 40, 46, 45));
    std::vector<const VGdbRec*> cand;
    ASSERT_EQ(VCadChildIndexQuery(f.pg.grp, box, &cand), 0);
    ASSERT_EQ(VCadChildIndexQuery(f.pg.grp, box, &cand), 1);
    // Every child whose box meets the query box, in list order, is among the candidates.
    const auto covers = [&](const char* what) {
        std::vector<const VGdbRec*> got;
        ASSERT_EQ(VCadChildIndexQuery(f.pg.grp, box, &got), 1) << what << ": the grid was dropped";
        size_t k = 0;
        for (const VGdbRec* c = f.pg.grp->TopData(); c; c = f.pg.grp->NextData(c)) {
            if (!c->GetRect().IsOK(box)) continue;
            while (k < got.size() && got[k] != c) ++k;
            ASSERT_LT(k, got.size()) << what << ": a child meeting the box is missing";
        }
    };
    VGdbUndo undo;
    f.pg.root->SetUndo(&undo, 1);
    for (int i = 0; i < 40; ++i) {
        // A child of the first group moved into the query box, one appended inside it, one
        // selected, one deleted and brought back by undo.
        VCElm* e = nullptr;
        while (!e || e->GetParent() != f.pg.grp) e = f.Any();
        VUndoJob job(&undo, "移動");
        e->SetVShape(new VLine(41 + i * 0.1, 41, 42, 42 + i * 0.05));
        job.End();
        covers("moved");
        f.elms.push_back(f.pg.Add(new VCircle(43, 43 + i * 0.02, 0.5), 1));
        covers("appended");
        f.Any()->SetFlag(0x100000, 1);
        covers("selected");
        VUndoJob job2(&undo, "削除");
        f.Any()->DelData();
        job2.End();
        ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
        covers("deleted and undone");
    }
    // Children relinked straight through the list, in another order and at the head.
    for (int i = 0; i < 30; ++i) {
        VCElm* e = nullptr;
        while (!e || e->GetParent() != f.pg.grp) e = f.Any();
        f.pg.grp->DelRec(e);
        if (i % 3 == 0)
            f.pg.grp->_InsAfter(nullptr, e);
        else
            f.pg.grp->AddRec(e);
        covers("relinked");
    }
    f.pg.root->SetUndo(nullptr, 1);
    undo.Clear();
    ExpectSame(f.pg);
    // So many moves that the group builds its grid anew, still with the same answers.
    for (int i = 0; i < 600; ++i) f.Any()->SetVShape(RandomShape(f.rng));
    ExpectSame(f.pg);
}

// Children large beside their share of the page (as on a busy plan) and children spanning most of
// it: the grid hands on exactly the children whose box meets a query box, in list order, so a
// zoomed-in redraw touches no other record.
TEST(VCadChildIndex, CandidatesAreExactlyTheChildrenWhoseBoxMeetsTheQuery)
{
    Page pg;
    std::mt19937 rng(63);
    std::uniform_real_distribution<double> pos(0.0, kSide), size(0.5, 12.0);
    for (int i = 0; i < 4000; ++i) {
        const double x = pos(rng), y = pos(rng);
        if (i % 50 == 0)
            pg.Add(new VLine(0.0, y, kSide, kSide - y), 1);
        else if (i % 2)
            pg.Add(new VCircle(x, y, size(rng) / 2), 2);
        else
            pg.Add(new VLine(x, y, x + size(rng), y - size(rng)), 3);
    }
    std::vector<const VGdbRec*> cand;
    VGdbRect box;
    box.Set(VRect(10, 10, 14, 13));
    ASSERT_EQ(VCadChildIndexQuery(pg.grp, box, &cand), 0);
    for (int q = 0; q < 200; ++q) {
        const double x = pos(rng) * 0.9, y = pos(rng) * 0.9, w = q % 4 == 0 ? 0.01 : size(rng);
        box.Set(VRect(x, y, x + w, y + w * 0.6));
        ASSERT_EQ(VCadChildIndexQuery(pg.grp, box, &cand), 1) << "query " << q;
        std::vector<const VGdbRec*> meets;
        for (const VGdbRec* c = pg.grp->TopData(); c; c = pg.grp->NextData(c))
            if (c->GetRect().IsOK(box)) meets.push_back(c);
        EXPECT_EQ(cand, meets) << "query " << q;
    }
}

// A page saved and loaded again answers as the plain walk, on the loaded records.
TEST(VCadChildIndex, ALoadedPageAnswersAsThePlainWalk)
{
    Fixture f;
    ExpectSame(f.pg);
    CMemFile file;
    ASSERT_EQ(f.pg.root->Write(&file, nullptr), 1);
    file.SeekToBegin();
    auto loaded = std::make_unique<VCCdb>();
    ASSERT_EQ(loaded->Read(&file, nullptr), 1);
    f.pg.root = std::move(loaded);
    f.pg.grp = static_cast<VCGrp*>(f.pg.root->TopData());
    ASSERT_NE(f.pg.grp, nullptr);
    ExpectSame(f.pg);
}

namespace {

double SegmentDistance(const VPt& p, const VPt& a, const VPt& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

// A lattice of short lines and small circles, one a millimetre, loose in ten large groups or in
// blocks of 2 x 2 mm in two, picked and snapped at 60 dots a millimetre: with the grids and
// without, each pick gives exactly the records that plain geometry puts within the pick's reach,
// and the snaps the same points, so a walk that finds nothing where records are fails.
TEST(VCadChildIndex, ALatticeIsPickedAsPlainGeometrySaysWithAndWithoutGrids)
{
    constexpr int kCells = 150;
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "loose in groups" : "in blocks");
        // Each group holds more children than a grid is made for.
        const int kGroups = flat ? 10 : 2, kTile = 2;
        VCCdb root;
        std::vector<VCGrp*> groups;
        for (int g = 0; g < kGroups; ++g) {
            groups.push_back(VCGrpClone());
            root.AddData(groups.back());
        }
        std::vector<VCBlk*> blocks;
        if (!flat)
            for (int t = 0; t < (kCells / kTile) * (kCells / kTile); ++t) {
                blocks.push_back(VCBlkClone());
                groups[static_cast<size_t>(t % kGroups)]->AddData(blocks.back());
            }
        // The record of each cell, a circle where x + y is a multiple of 4, else a line.
        std::vector<const VGdbRec*> cell(kCells * kCells);
        const VCElmAttr attr;
        for (int y = 0; y < kCells; ++y)
            for (int x = 0; x < kCells; ++x) {
                const bool circle = (x + y) % 4 == 0;
                VShape* s = circle ? static_cast<VShape*>(new VCircle(x + 0.5, y + 0.5, 0.3))
                                   : static_cast<VShape*>(new VLine(x, y, x + 0.7, y + 0.4));
                VCElm* e = VCElmClone(s, &attr);
                if (flat)
                    groups[static_cast<size_t>((y * kCells + x) % kGroups)]->AddData(e);
                else
                    blocks[static_cast<size_t>((y / kTile) * (kCells / kTile) + x / kTile)]->AddData(e);
                cell[static_cast<size_t>(y * kCells + x)] = e;
            }
        root.GetRect();
        VMatrix view;
        view.Scale(60.0);
        VCadSrch pick, snap;
        snap.SetSnapType(0x0001 | 0x0002 | 0x0004 | 0x0080, 0);
        snap.SetPosAreaSize(10);
        const double reach = pick.GetPosAreaSizeP(view);
        std::mt19937 rng(20240601);
        std::uniform_real_distribution<double> pos(10.0, kCells - 10.0);
        int found = 0;
        for (int i = 0; i < 300; ++i) {
            const VPt p{pos(rng), pos(rng)};
            std::vector<const VGdbRec*> near;
            for (int y = static_cast<int>(p.y) - 1; y <= static_cast<int>(p.y) + 1; ++y)
                for (int x = static_cast<int>(p.x) - 1; x <= static_cast<int>(p.x) + 1; ++x) {
                    const double d = (x + y) % 4 == 0
                                         ? std::fabs(std::hypot(p.x - x - 0.5, p.y - y - 0.5) - 0.3)
                                         : SegmentDistance(p, VPt{1.0 * x, 1.0 * y}, VPt{x + 0.7, y + 0.4});
                    if (d < reach) near.push_back(cell[static_cast<size_t>(y * kCells + x)]);
                }
            std::sort(near.begin(), near.end());
            found += !near.empty();
            std::vector<const VGdbRec*> picked[2], snapRecs[2];
            VPt snapped[2];
            int kinds[2] = {};
            for (const int grids : {0, 1}) {
                const int was = VCadChildIndexEnable(grids);
                VCBuff out;
                pick.Srch(view, &root, &p, &out);
                picked[grids] = Recs(out);
                std::sort(picked[grids].begin(), picked[grids].end());
                VCadSnapRes res;
                snap.Snap(view, &root, p, &p, nullptr, &snapped[grids], nullptr, &res);
                snapRecs[grids] = Recs(res.recs);
                kinds[grids] = res.kind * 1000 + res.ptIdx;
                VCadChildIndexEnable(was);
            }
            EXPECT_EQ(picked[0], near) << "pick " << i << " without the grids";
            EXPECT_EQ(picked[1], near) << "pick " << i << " with the grids";
            EXPECT_EQ(snapRecs[0], snapRecs[1]) << "snap " << i;
            EXPECT_EQ(kinds[0], kinds[1]) << "snap " << i;
            EXPECT_EQ(snapped[0].x, snapped[1].x) << "snap " << i;
            EXPECT_EQ(snapped[0].y, snapped[1].y) << "snap " << i;
        }
        // About a fifth of the positions lie within reach of a record.
        EXPECT_GT(found, 30);
        // The grids answered, not the walk again.
        VGdbRect box;
        box.Set(VRect(40, 40, 41, 41));
        std::vector<const VGdbRec*> cand;
        EXPECT_EQ(VCadChildIndexQuery(groups[0], box, &cand), 1);
    }
}
