// Drawing, searching, snapping and saving a page only read its records' attributes: the records
// keep sharing their sets, which is what keeps a drawing of a million records small.

#include "VCadDrawTestUtil.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCElmAttrRef.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VLine.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rendertest;

// Builds a page from two groups of records with equal attributes, runs the reading operations over
// it and checks that no record was given a set of its own. The count of shared sets is taken once
// the page is complete and compared after rendering, searching, snapping and writing. The final
// loops then compare each record's attributes with those of the first in its group.
TEST(VCadSharedAttr, DrawSearchSnapAndSaveLeaveTheSetsShared)
{
    Page pg;
    VCElmAttr face = Page::Attr(2);
    SetVCElmFaceFlag(&face, 2);
    face.arrowE = 1;
    std::vector<VCElm*> a, b;
    for (int i = 0; i < 4; ++i) {
        a.push_back(pg.Add(new VLine(10 * i, 0, 10 * i + 8, 6), Page::Attr(1)));
        auto* sq = new VPoly;
        sq->AddPt(10 * i, 20);
        sq->AddPt(10 * i + 6, 20);
        sq->AddPt(10 * i + 6, 26);
        sq->closed = 1;
        b.push_back(pg.Add(sq, face));
        a.push_back(pg.Add(new VCircle(10 * i + 4, 40, 3), Page::Attr(1)));
        auto* t = new VString;
        t->text = "No.1";
        t->p1 = VPt{10.0 * i, 50};
        t->p2 = VPt{10.0 * i + 5, 50};
        t->prm.height = t->prm.width = 2;
        b.push_back(pg.Add(t, face));
        a.push_back(pg.Add(new VPoint(10 * i, 60), Page::Attr(1)));
    }
    const int sets = VCElmAttrSharedNum();

    RenderImage(pg.draw, pg.root.get(), PaperToImage(4, 300), 200, 300);
    VCadSrch srch;
    VCBuff found;
    // The middle of the first line, (0, 0) to (8, 6), so the search has a record right under the
    // cursor; the snap below uses that line's end.
    const VPt at{4, 3};
    srch.Srch(PaperToImage(4, 300), pg.root.get(), &at, &found);
    srch.SetSnapType(0xFFFF, 1);
    VPt paper, user;
    VCadSnapRes res;
    srch.Snap(PaperToImage(4, 300), pg.root.get(), VPt{8, 6}, nullptr, nullptr, &paper, &user, &res);
    CMemFile f;
    ASSERT_EQ(pg.root->Write(&f, nullptr), 1);

    EXPECT_EQ(VCElmAttrSharedNum(), sets);
    for (const VCElm* e : a) EXPECT_EQ(e->ElmAttr(), a[0]->ElmAttr());
    for (const VCElm* e : b) EXPECT_EQ(e->ElmAttr(), b[0]->ElmAttr());
}
