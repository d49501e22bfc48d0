// The calculation storage of a page: where its records are found, and the point and calc work
// records in their stored form.

#include "VSurvCompTestUtil.h"

#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadData.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VUndoJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Reads the raw user data rather than going through VCadGetZahyoNo, so the stored width of four
// bytes and the value are checked on their own. The size check is an EXPECT because gtest allows
// ASSERT only in functions that return void.
std::uint32_t PtNoBytes(const VGdbRec* rec)
{
    std::uint32_t v = 0;
    EXPECT_EQ(rec->GetUserDataSize(VCALC_KEY_PTNO), 4u);
    std::memcpy(&v, rec->GetUserDataPtr(VCALC_KEY_PTNO), 4);
    return v;
}

} // namespace

TEST(VCadCalcGrp, LookupsTakeTheFirstLiveMatch)
{
    CalcPage page;
    EXPECT_EQ(VCadGetCalcGrp(page.cdb.get()), page.grp);
    EXPECT_EQ(page.grp->GetName(), CString("計算"));
    EXPECT_EQ(page.grp->TypeNo(), 20);
    EXPECT_EQ(VCadGetZahyoBlk(page.grp), page.zahyo);
    EXPECT_EQ(VCadGetCalcBlk(page.grp), page.calc);
    EXPECT_EQ(page.zahyo->TypeNo(), 21);
    EXPECT_EQ(page.calc->TypeNo(), 22);

    // A second group of type 20 is seen only once the first is deleted under undo.
    VCGrp* second = VCadCreateCalcGrp();
    // Both groups are live from here on, so the lookup has to choose between them and not just
    // find one.
    page.cdb->AddData(second);
    EXPECT_EQ(VCadGetCalcGrp(page.cdb.get()), page.grp);
    VUndoJob job(&page.undo, "削除");
    page.grp->DelData();
    job.End();
    EXPECT_EQ(VCadGetCalcGrp(page.cdb.get()), second);
    // The second group was made without blocks. The lookup searches only the group it is given and
    // does not fall back to the blocks of the page's first group.
    EXPECT_EQ(VCadGetZahyoBlk(second), nullptr);
    VUndoJob job2(&page.undo, "削除");
    second->DelData();
    job2.End();
    EXPECT_EQ(VCadGetCalcGrp(page.cdb.get()), nullptr);
    // Two jobs need two undos: the first brings back the second group, the next the page's own.
    // With both live again the page's own group must win as before.
    page.undo.ExecuteUndo(nullptr);
    page.undo.ExecuteUndo(nullptr);
    EXPECT_EQ(VCadGetCalcGrp(page.cdb.get()), page.grp);

    // A null page or group is a valid question with the answer null.
    EXPECT_EQ(VCadGetCalcGrp(nullptr), nullptr);
    EXPECT_EQ(VCadGetZahyoBlk(nullptr), nullptr);
}

TEST(VCadCalcGrp, CalcMatrixIsFoundByItsType)
{
    VCCdb cdb;
    EXPECT_EQ(VCadGetCalcMatNo(&cdb), -1);
    EXPECT_EQ(VCadGetCalcMat(&cdb), nullptr);
    // Matrices that merely exist do not count. With four untyped ones the answer is still -1, and
    // only the one marked below, at index 3, is found.
    for (int i = 0; i < 4; ++i) cdb.CreateVCMat();
    EXPECT_EQ(VCadGetCalcMatNo(&cdb), -1);
    VCMat* mat = cdb.GetVCMat(3);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(VCadSetCalcMatInfo(mat), 1);
    // A null matrix is accepted and also answers 1, so the result does not tell whether anything
    // was marked.
    EXPECT_EQ(VCadSetCalcMatInfo(nullptr), 1);
    EXPECT_EQ(VCadGetCalcMatNo(&cdb), 3);
    EXPECT_EQ(VCadGetCalcMat(&cdb), mat);
    EXPECT_EQ(mat->GetName(), CString("計算"));
    EXPECT_EQ(mat->TypeNo(), 2);
    const VGMatrix& m = mat->GetVGMat();
    // The exchange of the axes is a flag beside the coefficients, not part of them: the diagonal
    // stays 1 and m12 stays 0.
    EXPECT_TRUE(m.swapXY);
    EXPECT_EQ(m.m11, 1.0);
    EXPECT_EQ(m.m22, 1.0);
    EXPECT_EQ(m.m12, 0.0);
    EXPECT_EQ(m.dx, 0.0);
}

TEST(VCadCalcGrp, PointRecordInItsStoredForm)
{
    CalcPage page;
    const VPt at{100.5, -20.25};
    const double h = 12.5;
    VCElmAttr attr;
    attr.color = 5;
    const int layer = 7;
    // Position, height, attributes and layer go in as pointers, where null means not given. The
    // record belongs to the caller until a block takes it, hence the unique_ptr.
    std::unique_ptr<VCPartsElm> p(VCadCreateZahyo(42, "P42", page.matNo, &at, &h, &attr, &layer));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetID(), VGDBID_PARTSELM);
    EXPECT_EQ(p->TypeNo(), 100);
    EXPECT_EQ(p->GetName(), CString("P42"));
    // Only the low 13 bits are compared; higher flag bits may hold anything without failing the
    // test.
    EXPECT_EQ(p->GetFlag() & 0x1FFF, 0x1A0u);
    EXPECT_EQ(p->MatNo(), page.matNo);
    EXPECT_EQ(PtNoBytes(p.get()), 42u);
    double stored = 0;
    ASSERT_EQ(VCDataGetH(p.get(), &stored, -1), 1);
    EXPECT_EQ(stored, 12.5);
    unsigned int no = 0;
    // The accessor must give the same number as the raw bytes read above.
    EXPECT_EQ(VCadGetZahyoNo(p.get(), &no), 1);
    EXPECT_EQ(no, 42u);

    // The position, colour and layer live in a child element of the point, while number, name and
    // height sit on the point record itself.
    VCElm* e = VCadChgZahyoPt(p.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(p->GetDataNum(), 1);
    // This bit is set on the element only; in the point's own flags, 0x1A0, it is clear.
    EXPECT_TRUE(e->GetFlag() & 0x1000);
    EXPECT_EQ(e->MatNo(), page.matNo);
    EXPECT_EQ(e->GetLayerNo(), 7);
    EXPECT_EQ(e->GetElmAttr()->color, 5);
    const auto* shape = static_cast<const VPoint*>(e->GetVShape());
    EXPECT_EQ(shape->GetID(), VShapeIDPoint);
    EXPECT_EQ(shape->pt.x, 100.5);
    EXPECT_EQ(shape->pt.y, -20.25);

    // Without attributes the element takes the defaults.
    std::unique_ptr<VCPartsElm> plain(VCadCreateZahyo(1, "", page.matNo, &at, nullptr, nullptr, nullptr));
    const VCElmAttr* a = VCadChgZahyoPt(plain.get())->GetElmAttr();
    EXPECT_EQ(a->flags, 0x10);
    EXPECT_EQ(a->alpha, 128);
    EXPECT_EQ(a->arrowScaleS, 1.0);
    // A height not given leaves no entry at all, so a missing height can be told from a height of
    // 0.
    EXPECT_EQ(plain->GetUserDataSize(VCALC_KEY_H), 0u);

    // A point without a position has no element; the point table then has no position for it.
    page.zahyo->AddData(VCadCreateZahyo(3, "P3", page.matNo, nullptr, &h, &attr, &layer));
    // The table is filled by Init, so the point has to be in the block before it. Point number 3
    // is found at index 2.
    VCadZahyo table;
    table.Init(page.cdb.get());
    ASSERT_NE(table.GetRec(2), nullptr);
    EXPECT_EQ(static_cast<const VGdbTbl*>(table.GetRec(2))->GetDataNum(), 0);
    EXPECT_EQ(table.GetPt(2), nullptr);
    // The height does not depend on the element, so it is there although the position is not.
    ASSERT_NE(table.GetH(2), nullptr);
    EXPECT_EQ(*table.GetH(2), 12.5);
}

// No number that is not finite is ever stored in a point.
TEST(VCadCalcGrp, NonFiniteValuesAreNeverStored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const VPt bad{nan, 0.0};
    const VPt good{1.0, 2.0};
    // One bad coordinate is enough: x is not a number while y is a plain 0, and no record is made.
    EXPECT_EQ(VCadCreateZahyo(1, "A", 0, &bad, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(VCadCreateZahyo(1, "A", 0, &good, &inf, nullptr, nullptr), nullptr);
    std::unique_ptr<VCPartsElm> p(VCadCreateZahyo(1, "A", 0, &good, nullptr, nullptr, nullptr));
    // A refused change answers 0 and must leave the point as it was: below, x is still 1 and no
    // height has appeared.
    EXPECT_EQ(VCadChgZahyo(p.get(), nullptr, nullptr, &bad, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(VCadChgZahyo(p.get(), nullptr, nullptr, nullptr, &inf, nullptr, nullptr), 0);
    EXPECT_EQ(static_cast<const VPoint*>(VCadChgZahyoPt(p.get())->GetVShape())->pt.x, 1.0);
    EXPECT_EQ(p->GetUserDataSize(VCALC_KEY_H), 0u);
}

TEST(VCadCalcGrp, ChangingAPointChangesOnlyWhatIsGiven)
{
    CalcPage page;
    VCPartsElm* p = page.Add(1, "A", nullptr);
    const double h = 3.25;
    VCElmAttr attr;
    attr.pen = 4;
    // Attributes alone change nothing.
    EXPECT_EQ(VCadChgZahyo(p, nullptr, nullptr, nullptr, nullptr, &attr, nullptr), 0);
    // Attributes belong to the element, and without a position there is none to take them, nor is
    // one made for them.
    EXPECT_EQ(p->GetDataNum(), 0);
    // A height is kept on the point record, so it can be set while the point still has no element.
    EXPECT_EQ(VCadChgZahyo(p, nullptr, nullptr, nullptr, &h, nullptr, nullptr), 1);
    double stored = 0;
    VCDataGetH(p, &stored, -1);
    EXPECT_EQ(stored, 3.25);

    // A position on a point without an element makes it, with the point's own matrix.
    const VPt at{5, 6};
    const int layer = 2;
    const unsigned int no = 9;
    const CString name = "B";
    // Number, name, position, attributes and layer in one call: the attributes that had no effect
    // alone are taken now because the position makes the element.
    EXPECT_EQ(VCadChgZahyo(p, &no, &name, &at, nullptr, &attr, &layer), 1);
    VCElm* e = VCadChgZahyoPt(p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->MatNo(), page.matNo);
    EXPECT_EQ(e->GetElmAttr()->pen, 4);
    EXPECT_EQ(e->GetLayerNo(), 2);
    EXPECT_EQ(PtNoBytes(p), 9u);
    EXPECT_EQ(p->GetName(), CString("B"));

    // A second position moves the same element.
    const VPt to{7, 8};
    EXPECT_EQ(VCadChgZahyo(p, nullptr, nullptr, &to, nullptr, nullptr, nullptr), 1);
    // Still one child: the second position must not add another element beside the first.
    EXPECT_EQ(p->GetDataNum(), 1);
    EXPECT_EQ(static_cast<const VPoint*>(VCadChgZahyoPt(p)->GetVShape())->pt.x, 7.0);
    EXPECT_EQ(VCadChgZahyo(nullptr, &no, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(VCadCalcGrp, CalcWorksAndItemTags)
{
    struct Case {
        unsigned int type;
        int work;
    };
    // The types on both sides of each limit: 201 to 299 are calc works, 200 and 300 are not.
    for (const Case c : {Case{200, 0}, Case{201, 1}, Case{250, 1}, Case{299, 1}, Case{300, 0}}) {
        std::unique_ptr<VCParts> w(VCadCreateCalcWork(c.type));
        EXPECT_EQ(VCadIsCalcWork(w.get()), c.work) << c.type;
        EXPECT_EQ(w->GetFlag() & 0x1FFF, 0x1A0u);
    }
    EXPECT_EQ(VCadIsCalcWork(nullptr), 0);
    std::unique_ptr<VCParts> list(VCadCreateCalcList());
    EXPECT_EQ(list->TypeNo(), 24);

    CalcPage page;
    VCParts* work = VCadCreateCalcWork(203);
    // The work goes into the page's block first, so that the deletion below is recorded by the
    // page's undo.
    page.calc->AddData(work);
    VCElm* a = VCElmClone(new VPoint(VPt{1, 1}), nullptr);
    VCElm* b = VCElmClone(new VPoint(VPt{2, 2}), nullptr);
    work->AddData(a);
    work->AddData(b);
    // An element without a tag answers -1, which keeps it apart from any index from 0 up.
    EXPECT_EQ(VSurvCompElmGetNo(a), -1);
    VSurvCompElmSetNo(a, 4);
    EXPECT_EQ(VSurvCompElmGetNo(a), 4);
    EXPECT_EQ(a->GetUserDataSize(VCALC_KEY_IDX), 4u);

    // The figure goes as one undoable change; the work stays.
    VUndoJob job(&page.undo, "計算");
    // Must run between the start and the End of the job, so that a single undo brings both
    // elements back.
    VCadDeleteCalcWork(work);
    job.End();
    EXPECT_EQ(work->GetDataNum(), 0);
    EXPECT_TRUE(work->IsOKRec());
    page.undo.ExecuteUndo(nullptr);
    EXPECT_EQ(work->GetDataNum(), 2);
    // A null work is passed over.
    VCadDeleteCalcWork(nullptr);
}
