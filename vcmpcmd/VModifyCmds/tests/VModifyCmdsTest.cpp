// The change plug-in's commands on a real view and document manager, driven by real clicks: the
// entry table, the chamfer, partial delete, polyline split, stretch, fit, move vertices, vertex
// delete, the enlarged view and the horizontal/vertical mode, with the per-user blocks. Fit and
// partial delete are also checked against intersections worked out here on random lines and arcs.

#include "VCadOpsTestSupport.h"

#include "VArc.h"
#include "VBuffer.h"
#include "VCElmAttr.h"
#include "VCadData.h"
#include "VCadOpsBBDel.h"
#include "VCadOpsChgHV.h"
#include "VCadOpsDelPt.h"
#include "VCadOpsExp.h"
#include "VCadOpsFit.h"
#include "VCadOpsMentori.h"
#include "VCadOpsMovePt.h"
#include "VCadOpsZoom.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGCross.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VModifyCmds.h"
#include "VModifyTestModal.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VSpline.h"
#include "VString.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <typeinfo>
#include <vector>

namespace {

void ExpectPt(const VPt& a, const VPt& b, double tol = 1e-6)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

template <typename T> class Quiet : public T {
public:
    using T::T;
    int GetRButtonWndType() override { return 0; }
};

class ModifyCmds : public ::testing::Test {
protected:
    CadFixture f;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    void SetUp() override
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        f.page->curMatNo = -1;
        f.man.ResetData(5);
        m_cp = f.view->CPMat();
        m_pixel = f.Pixel();
    }
    void TearDown() override
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        VSetMessageBoxHandler(previous);
    }
    template <typename T, typename... A> T* Run(A... args)
    {
        auto* cmd = new Quiet<T>(&f.man, args...);
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
        return cmd;
    }
    std::vector<VCElm*> Live()
    {
        std::vector<VCElm*> out;
        for (VGdbRec* r = f.grp->TopData(); r; r = f.grp->NextData(r))
            if (r->IsOKRec() && IsVCElmGrp(r)) out.push_back(static_cast<VCElm*>(r));
        return out;
    }
    VCElm* Add(VShape* s, BYTE arrowS = 0, BYTE arrowE = 0, int matNo = -1)
    {
        VCElmAttr attr;
        attr.arrowS = arrowS;
        attr.arrowE = arrowE;
        VCElm* e = VCElmClone(s, &attr);
        if (matNo >= 0) e->SetMatNo(matNo);
        f.grp->AddData(e);
        return e;
    }
    // Paper points by the client pixels of the view as it first was: the display area follows the
    // drawing after each change, but the figures stay where they were drawn.
    VPt P(double x, double y) { return VPt{x, y} * m_cp; }
    double Pixel() const { return m_pixel; }
    VMatrix m_cp;
    double m_pixel = 1;
    void RClick(const VPt& paper)
    {
        Mouse m(f.view.get());
        const QPoint c = f.Client(paper);
        m.Move(c.x(), c.y());
        m.Press(c.x(), c.y(), Qt::RightButton);
        m.Release(c.x(), c.y(), Qt::RightButton);
        QApplication::processEvents();
    }
    void Drag(const VPt& a, const VPt& b)
    {
        Mouse m(f.view.get());
        const QPoint ca = f.Client(a), cb = f.Client(b);
        m.Move(ca.x(), ca.y());
        m.Press(ca.x(), ca.y());
        m.Move((ca.x() + cb.x()) / 2, (ca.y() + cb.y()) / 2);
        m.Move(cb.x(), cb.y());
        m.Release(cb.x(), cb.y());
        Flush(f.view.get());
    }
    CString LastJob() { return f.doc.undo.GetJobTitle(f.doc.undo.GetUndoNum() - 1); }
    int Jobs() { return f.doc.undo.GetUndoNum(); }
    void UndoOnce()
    {
        VBuffer redraw;
        f.doc.undo.ExecuteUndo(&redraw);
    }
    const VLine* LineOf(VCElm* e) { return dynamic_cast<const VLine*>(e->GetVShape()); }
    // The page at 1/500: a current matrix of x scale 2 (user metres to paper millimetres).
    VGMatrix PageAt500()
    {
        const int no = f.page->cdb->CreateVCMat();
        VGMatrix g;
        g.Scale(2.0);
        f.page->cdb->GetVCMat(no)->SetVGMat(g, static_cast<VCMAT_UNIT>(0));
        f.page->curMatNo = no;
        f.man.ResetData(5);
        return g;
    }
    // Every live record of the group from index `from` on, containers included.
    std::vector<VGdbRec*> RecsFrom(size_t from)
    {
        std::vector<VGdbRec*> out;
        for (VGdbRec* r = f.grp->TopData(); r; r = f.grp->NextData(r))
            if (r->IsOKRec()) out.push_back(r);
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size())));
        return out;
    }
    // An enlarged view of the rectangle between the client pixels (80, 90) and (120, 120), placed at
    // (300, 150).
    VCadOpsZoom* Enlarge(double scale, BYTE flag)
    {
        AnswerModal("四角形");
        auto* cmd = Run<VCadOpsZoom>(5);
        cmd->Prm().scale = scale;
        cmd->Prm().flag = flag;
        f.Click(P(80, 90));
        f.Click(P(120, 120));
        f.Click(P(300, 150));
        return cmd;
    }
    void EndCmd()
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
};

// A point along a-b at distance d from a.
VPt Toward(const VPt& a, const VPt& b, double d)
{
    const double l = VGGetDist(a, b);
    return VPt{a.x + (b.x - a.x) / l * d, a.y + (b.y - a.y) / l * d};
}

// The centre of the circle through three points (perpendicular bisectors, Cramer's rule).
VPt Circumcentre(const VPt& a, const VPt& b, const VPt& c)
{
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    return VPt{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
               (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
}

// The vertices of a straight-edged piece and whether it is closed.
std::vector<VPt> Vertices(const VShape* s, bool* closed)
{
    std::vector<VPt> out;
    *closed = false;
    if (const auto* l = dynamic_cast<const VLine*>(s)) {
        out = {l->start, l->end};
    } else if (const auto* p = dynamic_cast<const VPoly*>(s)) {
        for (int i = 0; i < p->GetPtNum(); ++i) out.push_back(*p->Pt(i));
        *closed = p->closed != 0;
    }
    return out;
}

} // namespace

// Sub-commands 1 to 8 give their commands, each call a new object; 0 and 10 give nothing; 9
// splits the selection inside the entry and gives nothing.
TEST_F(ModifyCmds, EntryAnswersItsTable)
{
    struct Row {
        UINT sub;
        const std::type_info* type;
    } rows[] = {{1, &typeid(VCadOpsDelPt)},
                {2, &typeid(VCadOpsChgHV)},
                {3, &typeid(VCadOpsMovePt)},
                {4, &typeid(VCadOpsFit)},
                {5, &typeid(VCadOpsZoom)},
                {6, &typeid(VCadOpsExp)},
                {7, &typeid(VCadOpsMentori)},
                {8, &typeid(VCadOpsBBDel)},
                {0, nullptr},
                {10, nullptr}};
    for (const Row& r : rows) {
        std::unique_ptr<VCadOpsEvent> a(VModifyCmdsCreate(&f.man, r.sub));
        std::unique_ptr<VCadOpsEvent> b(VModifyCmdsCreate(&f.man, r.sub));
        if (!r.type) {
            EXPECT_EQ(a, nullptr) << r.sub;
            continue;
        }
        ASSERT_NE(a, nullptr) << r.sub;
        const auto& made = *a;
        EXPECT_EQ(typeid(made), *r.type) << r.sub;
        EXPECT_NE(a.get(), b.get()) << r.sub;
    }
    VPoly* square = new VPoly;
    for (VPt p : {P(100, 100), P(200, 100), P(200, 200), P(100, 200)}) square->AddPt(p);
    square->closed = 1;
    VCElm* rec = Add(square);
    f.man.GetSelBuff()->Add(rec);
    EXPECT_EQ(VModifyCmdsCreate(&f.man, VMODCMD_SPLIT), nullptr);
    EXPECT_EQ(Live().size(), 4u);
    EXPECT_EQ(f.man.GetSelBuff()->GetNum(), 4);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString("連続線分解処理されました。"));
}

// Two lines at a right angle, mode 0 value 10: each is cut back 5√2 from the corner and a chamfer
// 10 long joins them with the first line's attributes, matrix and layer; mode 1 with 3 and 5 cuts
// 3 and 5; lines crossing in an X lose the parts beyond the corner on the clicked side.
TEST_F(ModifyCmds, ChamferOfTwoLines)
{
    struct Row {
        int mode;
        double v1, v2, cut1, cut2;
    } rows[] = {{0, 10, 10, 5 * std::sqrt(2.0), 5 * std::sqrt(2.0)}, {1, 3, 5, 3, 5}};
    for (const Row& r : rows) {
        const VPt x = P(200, 150);
        const double unit = Pixel();
        VCElm* a = Add(new VLine(P(100, 150), x));
        a->SetLayerNo(3);
        a->GetElmAttr()->color = 5;
        VCElm* b = Add(new VLine(x, P(200, 50)));
        auto* cmd = Run<VCadOpsMentori>();
        cmd->Prm().mode = r.mode;
        cmd->Prm().value1 = r.v1 * unit;
        cmd->Prm().value2 = r.v2 * unit;
        f.Click(P(190, 150));
        EXPECT_EQ(cmd->Figure1(), a);
        EXPECT_EQ(f.man.GetMessageText(), CString("[面取り] 基準になる図形2を指定してください。"));
        f.Click(P(200, 140));
        EXPECT_EQ(cmd->Figure2(), b);
        EXPECT_EQ(f.man.GetMessageText(), CString("[面取り] 面取り処理をしてください。"));
        f.Click(P(300, 250));
        EXPECT_EQ(LastJob(), CString("面取り"));
        ExpectPt(LineOf(a)->end, Toward(x, P(100, 150), r.cut1 * unit));
        ExpectPt(LineOf(b)->start, Toward(x, P(200, 50), r.cut2 * unit));
        const std::vector<VCElm*> recs = Live();
        ASSERT_EQ(recs.size(), 3u);
        const VLine* chamfer = LineOf(recs[2]);
        ASSERT_NE(chamfer, nullptr);
        if (r.mode == 0) {
            EXPECT_NEAR(VGGetDist(chamfer->start, chamfer->end), 10 * unit, 1e-9);
        }
        EXPECT_EQ(recs[2]->GetLayerNo(0), 3);
        EXPECT_EQ(recs[2]->GetElmAttr()->color, 5);
        EXPECT_EQ(recs[2]->MatNo(), a->MatNo());
        EXPECT_EQ(f.man.GetMessageText(), CString("[面取り] 基準になる図形1を指定してください。"));
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        for (VCElm* e : recs) e->DelData();
    }
    // An X: the clicked ends are the ones cut.
    VCElm* a = Add(new VLine(P(100, 100), P(300, 200)));
    VCElm* b = Add(new VLine(P(100, 200), P(300, 100)));
    auto* cmd = Run<VCadOpsMentori>();
    cmd->Prm().mode = 1;
    cmd->Prm().value1 = cmd->Prm().value2 = 10 * Pixel();
    f.Click(P(280, 190));
    f.Click(P(280, 110));
    cmd->ButtonMouseMoveRun(MENTORI_ID_APPLY);
    ExpectPt(LineOf(a)->start, P(100, 100));
    EXPECT_LT(LineOf(a)->end.x, P(290, 0).x);
    EXPECT_NEAR(VGGetDist(LineOf(a)->end, P(200, 150)), 10 * Pixel(), 1e-9);
    ExpectPt(LineOf(b)->start, P(100, 200));
}

// One click near a corner picks both sides: a closed polyline gains one vertex, the corner at
// vertex 0 is cut into vertex 0 and a new last vertex, a rectangle becomes a five-vertex polyline.
TEST_F(ModifyCmds, ChamferOfACorner)
{
    auto* poly = new VPoly;
    for (VPt p : {P(100, 100), P(300, 100), P(300, 250), P(100, 250)}) poly->AddPt(p);
    poly->closed = 1;
    VCElm* rec = Add(poly);
    auto* cmd = Run<VCadOpsMentori>();
    cmd->Prm().mode = 0;
    cmd->Prm().value1 = 20 * Pixel();
    f.Click(P(290, 100));
    EXPECT_EQ(cmd->Figure1(), rec);
    EXPECT_EQ(cmd->Figure2(), rec);
    cmd->ButtonMouseMoveRun(MENTORI_ID_APPLY);
    const auto* out = dynamic_cast<const VPoly*>(rec->GetVShape());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetPtNum(), 5);
    EXPECT_EQ(Live().size(), 1u);
    const double cut = 10 * std::sqrt(2.0) * Pixel();
    ExpectPt(*out->Pt(1), Toward(P(300, 100), P(100, 100), cut));
    ExpectPt(*out->Pt(2), Toward(P(300, 100), P(300, 250), cut));
    // The corner at vertex 0.
    f.Click(P(110, 100));
    cmd->ButtonMouseMoveRun(MENTORI_ID_APPLY);
    out = dynamic_cast<const VPoly*>(rec->GetVShape());
    ASSERT_EQ(out->GetPtNum(), 6);
    ExpectPt(*out->Pt(0), Toward(P(100, 100), P(300, 100), cut));
    ExpectPt(*out->Pt(5), Toward(P(100, 100), P(100, 250), cut));

    VCElm* box = Add(new VRect(P(50, 50), P(90, 90)));
    f.Click(P(88, 90));
    cmd->ButtonMouseMoveRun(MENTORI_ID_APPLY);
    const auto* fromRect = dynamic_cast<const VPoly*>(box->GetVShape());
    ASSERT_NE(fromRect, nullptr);
    EXPECT_EQ(fromRect->GetPtNum(), 5);
    EXPECT_EQ(fromRect->closed, 1);
}

// In a matrix of x scale 0.002 the value 10 is 10 user units, 0.02 paper units.
TEST_F(ModifyCmds, ChamferLengthsAreInTheFiguresMatrix)
{
    const int no = f.page->cdb->CreateVCMat();
    VGMatrix g;
    g.Scale(0.002);
    g.Move(P(50, 200).x, P(50, 200).y);
    f.page->cdb->GetVCMat(no)->SetVGMat(g, static_cast<VCMAT_UNIT>(0));
    f.page->curMatNo = no;
    f.man.ResetData(5);
    VCElm* a = Add(new VLine(0, 0, 20000, 0), 0, 0, no);
    VCElm* b = Add(new VLine(20000, 0, 20000, 20000), 0, 0, no);
    VPt pa{19000, 0}, pb{20000, 1000};
    VMatrixUP(pa, g);
    VMatrixUP(pb, g);
    auto* cmd = Run<VCadOpsMentori>();
    cmd->Prm().mode = 1;
    cmd->Prm().value1 = cmd->Prm().value2 = 10;
    f.Click(pa);
    EXPECT_EQ(cmd->Figure1(), a);
    f.Click(pb);
    EXPECT_EQ(cmd->Figure2(), b);
    cmd->ButtonMouseMoveRun(MENTORI_ID_APPLY);
    ExpectPt(LineOf(a)->end, VPt{19990, 0}, 1e-6);
    ExpectPt(LineOf(b)->start, VPt{20000, 10}, 1e-6);
}

// A line crossed by two lines loses the stretch between them, the first piece keeping the start
// arrow and the new second one the end arrow; clicked beyond a crossing, it keeps the part before.
TEST_F(ModifyCmds, PartialDeleteOfALine)
{
    VCElm* line = Add(new VLine(P(50, 150), P(350, 150)), 1, 2);
    Add(new VLine(P(150, 50), P(150, 250)));
    Add(new VLine(P(250, 50), P(250, 250)));
    auto* cmd = Run<VCadOpsBBDel>();
    EXPECT_EQ(f.man.GetMessageText(), CString("[部分削除] 部分削除する図形を指定してください。"));
    f.Click(P(200, 150));
    EXPECT_EQ(LastJob(), CString("部分削除"));
    ExpectPt(LineOf(line)->start, P(50, 150));
    ExpectPt(LineOf(line)->end, P(150, 150));
    EXPECT_EQ(line->GetElmAttr()->arrowS, 1);
    EXPECT_EQ(line->GetElmAttr()->arrowE, 0);
    std::vector<VCElm*> recs = Live();
    ASSERT_EQ(recs.size(), 4u);
    ExpectPt(LineOf(recs[3])->start, P(250, 150));
    ExpectPt(LineOf(recs[3])->end, P(350, 150));
    EXPECT_EQ(recs[3]->GetElmAttr()->arrowS, 0);
    EXPECT_EQ(recs[3]->GetElmAttr()->arrowE, 2);
    // Crossed once and clicked beyond the crossing: the part from the crossing to the end goes.
    VCElm* once = Add(new VLine(P(50, 270), P(350, 270)));
    Add(new VLine(P(150, 240), P(150, 290)));
    f.Click(P(300, 270));
    ExpectPt(LineOf(once)->start, P(50, 270));
    ExpectPt(LineOf(once)->end, P(150, 270));
    EXPECT_EQ(Live().size(), 6u);
    ASSERT_TRUE(cmd);
}

// A circle crossed by two lines keeps the arc away from the click; a closed polyline is measured
// from its first vertex; an arc segment cut inside keeps its circle.
TEST_F(ModifyCmds, PartialDeleteOfCircleAndPolylines)
{
    const VPt c = P(200, 150);
    const double r = 80 * Pixel();
    VCElm* circle = Add(new VCircle(c, r));
    Add(new VLine(P(100, 150), P(300, 150)));
    Run<VCadOpsBBDel>();
    f.Click(P(200, 70));
    const auto* arc = dynamic_cast<const VArc*>(circle->GetVShape());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetR(), r, 1e-9);
    // The lower half stays: its mid-point lies below the centre in client terms.
    EXPECT_GT(f.Client(arc->mid).y(), f.Client(c).y());

    // A closed square crossed on its top side: the part from the first vertex to the crossing,
    // measured round the square, goes up to the first crossing after the click.
    auto* square = new VPoly;
    for (VPt p : {P(20, 20), P(60, 20), P(60, 60), P(20, 60)}) square->AddPt(p);
    square->closed = 1;
    VCElm* sq = Add(square);
    Add(new VLine(P(40, 10), P(40, 30)));
    f.Click(P(30, 20));
    const auto* rest = dynamic_cast<const VPoly*>(sq->GetVShape());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->closed, 0);
    ExpectPt(*rest->Pt(0), P(40, 20));
    ExpectPt(*rest->Pt(rest->GetPtNum() - 1), P(20, 20));

    // An arc segment cut between two crossings: both pieces end on its circle.
    auto* bent = new VPoly;
    bent->AddPt(P(300, 250));
    bent->AddPt(P(380, 250));
    bent->SetHalf(0, P(340, 210));
    VCElm* b = Add(bent);
    Add(new VLine(P(320, 200), P(320, 270)));
    Add(new VLine(P(360, 200), P(360, 270)));
    f.Click(P(340, 210));
    const VArc whole(P(300, 250), P(340, 210), P(380, 250));
    const VPt centre = whole.GetCenter();
    const auto* first = dynamic_cast<const VPoly*>(b->GetVShape());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsArc(0));
    EXPECT_NEAR(VGGetDist(centre, *first->Half(0)), whole.GetR(), 1e-9);
    EXPECT_NEAR(VGGetDist(centre, *first->Pt(1)), whole.GetR(), 1e-9);
}

// A lone polyline loses the clicked segment; a lone line goes; a rectangle becomes a polyline
// without arrows.
TEST_F(ModifyCmds, PartialDeleteOfLoneElements)
{
    auto* poly = new VPoly;
    for (VPt p : {P(50, 50), P(150, 50), P(150, 150), P(250, 150)}) poly->AddPt(p);
    VCElm* rec = Add(poly);
    VCElm* line = Add(new VLine(P(50, 250), P(150, 250)));
    VCElm* box = Add(new VRect(P(200, 200), P(300, 280)), 1, 1);
    Add(new VLine(P(250, 190), P(250, 290)));
    Run<VCadOpsBBDel>();
    f.Click(P(150, 100));
    const auto* first = dynamic_cast<const VPoly*>(rec->GetVShape());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPtNum(), 2);
    f.Click(P(100, 250));
    EXPECT_FALSE(line->IsOKRec());
    f.Click(P(220, 200));
    EXPECT_EQ(box->GetVShape()->GetID(), VShapeIDPoly);
    EXPECT_EQ(box->GetElmAttr()->arrowS, 0);
    EXPECT_EQ(box->GetElmAttr()->arrowE, 0);
    // One undo brings the line back whole.
    UndoOnce();
    UndoOnce();
    EXPECT_TRUE(line->IsOKRec());
    ExpectPt(LineOf(line)->end, P(150, 250));
}

// A closed four-vertex polyline with arrows becomes four lines, the first keeping the start arrow
// and the last the end arrow, all selected; a rectangle's lines carry none; a two-vertex polyline
// alone is refused; one undo restores the polyline.
TEST_F(ModifyCmds, PolylineSplit)
{
    auto* poly = new VPoly;
    for (VPt p : {P(50, 50), P(150, 50), P(150, 150), P(50, 150)}) poly->AddPt(p);
    poly->closed = 1;
    VCElm* rec = Add(poly, 1, 2);
    f.man.GetSelBuff()->Add(rec);
    VModifyCmdsCreate(&f.man, VMODCMD_SPLIT);
    std::vector<VCElm*> recs = Live();
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(LastJob(), CString("連続線分解"));
    ExpectPt(LineOf(recs[0])->start, P(50, 50));
    ExpectPt(LineOf(recs[3])->end, P(50, 50));
    EXPECT_EQ(recs[0]->GetElmAttr()->arrowS, 1);
    EXPECT_EQ(recs[0]->GetElmAttr()->arrowE, 0);
    EXPECT_EQ(recs[1]->GetElmAttr()->arrowS + recs[1]->GetElmAttr()->arrowE, 0);
    EXPECT_EQ(recs[3]->GetElmAttr()->arrowS, 0);
    EXPECT_EQ(recs[3]->GetElmAttr()->arrowE, 2);
    EXPECT_EQ(f.man.GetSelBuff()->GetNum(), 4);
    UndoOnce();
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_EQ(rec->GetVShape()->GetID(), VShapeIDPoly);

    f.man.GetSelBuff()->Clear();
    VCElm* box = Add(new VRect(P(200, 50), P(300, 150)), 1, 1);
    f.man.GetSelBuff()->Add(box);
    VModifyCmdsCreate(&f.man, VMODCMD_SPLIT);
    for (VCElm* e : Live()) {
        if (e != rec) {
            EXPECT_EQ(e->GetElmAttr()->arrowS + e->GetElmAttr()->arrowE, 0);
        }
    }
    EXPECT_EQ(Live().size(), 5u);

    f.man.GetSelBuff()->Clear();
    auto* two = new VPoly;
    two->AddPt(P(10, 10));
    two->AddPt(P(20, 20));
    f.man.GetSelBuff()->Add(Add(two));
    const int jobs = Jobs();
    VModifyCmdsCreate(&f.man, VMODCMD_SPLIT);
    EXPECT_EQ(boxes.back().text, CString("選択データがありません、選択後に処理してください。"));
    EXPECT_EQ(Jobs(), jobs);
}

// A line picked near its end with a fixed size of 10 grows by 10 at that end, with -10 it
// shrinks by 10; without the fixed size the end follows the cursor's projection.
TEST_F(ModifyCmds, StretchALine)
{
    const double unit = Pixel();
    for (double size : {10.0, -10.0}) {
        VCElm* line = Add(new VLine(P(100, 150), P(300, 150)));
        auto* cmd = Run<VCadOpsExp>();
        cmd->Prm().size = size * unit;
        cmd->Prm().fixed = 1;
        f.Click(P(290, 150));
        EXPECT_EQ(cmd->GetKind(), VCEXSRCH_KIND_SEGMENT);
        EXPECT_EQ(f.man.GetMessageText(), CString("[伸縮] 設定する図形を指定してください。"));
        cmd->ButtonMouseMoveRun(EXP_ID_COMMIT);
        EXPECT_EQ(LastJob(), CString("伸縮"));
        ExpectPt(LineOf(line)->start, P(100, 150));
        EXPECT_NEAR(VGGetDist(LineOf(line)->start, LineOf(line)->end), (200 + size) * unit, 1e-9);
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        line->DelData();
    }
    VCElm* line = Add(new VLine(P(100, 150), P(300, 150)));
    auto* cmd = Run<VCadOpsExp>();
    cmd->Prm().fixed = 0;
    f.Click(P(110, 150));
    f.Click(P(60, 120));
    ExpectPt(LineOf(line)->start, VPt{P(60, 0).x, P(0, 150).y});
    ExpectPt(LineOf(line)->end, P(300, 150));
}

// A polyline picked at an interior vertex moves that vertex along the segment starting there;
// a rectangle stretched becomes a polyline without arrows.
TEST_F(ModifyCmds, StretchPolylineVertices)
{
    const double unit = Pixel();
    auto* poly = new VPoly;
    for (VPt p : {P(50, 50), P(150, 50), P(150, 150)}) poly->AddPt(p);
    VCElm* rec = Add(poly);
    auto* cmd = Run<VCadOpsExp>();
    cmd->Prm().size = 20 * unit;
    cmd->Prm().fixed = 1;
    f.Click(P(150, 52));
    EXPECT_EQ(f.man.GetMessageText(), CString("[伸縮] サイズを設定してください。"));
    cmd->ButtonMouseMoveRun(EXP_ID_COMMIT);
    const auto* out = dynamic_cast<const VPoly*>(rec->GetVShape());
    ExpectPt(*out->Pt(1), P(150, 30));
    ExpectPt(*out->Pt(0), P(50, 50));
    ExpectPt(*out->Pt(2), P(150, 150));

    VCElm* box = Add(new VRect(P(200, 200), P(300, 280)), 1, 1);
    f.Click(P(298, 200));
    cmd->ButtonMouseMoveRun(EXP_ID_COMMIT);
    EXPECT_EQ(box->GetVShape()->GetID(), VShapeIDPoly);
    EXPECT_EQ(box->GetElmAttr()->arrowS + box->GetElmAttr()->arrowE, 0);
}

// A closed polyline picked on its closing segment near vertex 0: that vertex moves, and the
// preview holds the segment after it, segment 0, as it does for every other segment.
TEST_F(ModifyCmds, StretchOnTheClosingSegmentPreviewsSegmentZero)
{
    const double unit = Pixel();
    auto* poly = new VPoly;
    for (VPt p : {P(50, 50), P(150, 50), P(150, 150)}) poly->AddPt(p);
    poly->closed = 1;
    VCElm* rec = Add(poly);
    auto* cmd = Run<VCadOpsExp>();
    cmd->Prm().size = 20 * unit;
    cmd->Prm().fixed = 1;
    f.Click(P(60, 60));
    const VPoly& preview = cmd->GetPreview();
    ASSERT_EQ(preview.GetPtNum(), 3);
    ExpectPt(*preview.Pt(0), P(150, 150));
    ExpectPt(*preview.Pt(2), P(150, 50));
    cmd->ButtonMouseMoveRun(EXP_ID_COMMIT);
    const auto* out = dynamic_cast<const VPoly*>(rec->GetVShape());
    ASSERT_EQ(out->GetPtNum(), 3);
    ExpectPt(*out->Pt(1), P(150, 50));
    ExpectPt(*out->Pt(2), P(150, 150));
    // Vertex 0 moved, along the closing segment's line.
    const VPt a = P(150, 150), b = P(50, 50), m = *out->Pt(0);
    EXPECT_GT(VGetDist(m.x, m.y, b.x, b.y), unit);
    EXPECT_NEAR((m.x - a.x) * (b.y - a.y) - (m.y - a.y) * (b.x - a.x), 0,
                1e-6 * VGetDist(a.x, a.y, b.x, b.y) * VGetDist(a.x, a.y, b.x, b.y));
}

// Fit: a line short of the reference is extended to it, a line crossing it is trimmed at the
// crossing, a drag over a line short at both ends fits both, and a line fitted to zero length is
// deleted in the same step; the reference itself never changes.
TEST_F(ModifyCmds, FitLinesToAReference)
{
    VCElm* ref = Add(new VLine(P(200, 20), P(200, 280)));
    VCElm* shortLine = Add(new VLine(P(50, 50), P(150, 50)));
    VCElm* across = Add(new VLine(P(100, 100), P(300, 100)));
    auto* cmd = Run<VCadOpsFit>();
    EXPECT_EQ(f.man.GetMessageText(), CString("[フィット] フィットする為の基準図形を指定してください。"));
    f.Click(P(200, 200));
    ASSERT_NE(cmd->GetRef(), nullptr);
    EXPECT_EQ(f.man.GetMessageText(), CString("[フィット] フィットする図形点を指定してください。"));
    f.Click(P(140, 50));
    EXPECT_EQ(LastJob(), CString("フィット"));
    ExpectPt(LineOf(shortLine)->end, P(200, 50));
    ExpectPt(LineOf(shortLine)->start, P(50, 50));
    f.Click(P(290, 100));
    ExpectPt(LineOf(across)->end, P(200, 100));
    ExpectPt(LineOf(across)->start, P(100, 100));
    // Clicking the reference changes nothing.
    const int jobs = Jobs();
    f.Click(P(200, 120));
    EXPECT_EQ(Jobs(), jobs);
    ExpectPt(LineOf(ref)->start, P(200, 20));
}

// An arc that does not reach the reference is extended along its circle; a drag moves both ends
// of a line to the reference on either side; a line fitted to zero length goes.
TEST_F(ModifyCmds, FitArcsAndDraggedEnds)
{
    Add(new VLine(P(50, 200), P(350, 200)));
    VCElm* arc = Add(new VArc(P(150, 150), P(200, 120), P(250, 150)));
    auto* cmd = Run<VCadOpsFit>();
    f.Click(P(300, 200));
    f.Click(P(248, 150));
    const auto* a = dynamic_cast<const VArc*>(arc->GetVShape());
    ASSERT_NE(a, nullptr);
    const VArc was(P(150, 150), P(200, 120), P(250, 150));
    EXPECT_NEAR(VGGetDist(was.GetCenter(), a->end), was.GetR(), 1e-9);
    EXPECT_NEAR(f.Client(a->end).y(), 200, 1);
    ExpectPt(a->start, P(150, 150));

    // A drag over both ends of a short line across the reference fits both: nothing is left.
    VCElm* across = Add(new VLine(P(70, 195), P(70, 205)));
    const VPt a0 = P(60, 190), a1 = P(80, 210);
    cmd->Fit(VRect(std::min(a0.x, a1.x), std::min(a0.y, a1.y), std::max(a0.x, a1.x), std::max(a0.y, a1.y)));
    EXPECT_FALSE(across->IsOKRec());
    EXPECT_EQ(LastJob(), CString("フィット"));
}

// An arc stretched by a fixed size keeps its circle and its other end and becomes that much
// longer (or shorter) along the circle; following the cursor, its end goes to the cursor's
// projection onto the circle. The mid-point stays halfway along the new arc.
TEST_F(ModifyCmds, StretchAnArc)
{
    const double unit = Pixel();
    struct Row {
        const char* name;
        int fixed;
        double size;   // pixels along the arc
        double qx, qy; // the cursor, client pixels
    } rows[] = {
        {"longer", 1, 10, 0, 0},
        {"shorter", 1, -10, 0, 0},
        {"to the cursor", 0, 0, 280, 60},
    };
    const VPt s0 = P(150, 150), m0 = P(200, 120), e0 = P(250, 150);
    const VPt c = Circumcentre(s0, m0, e0);
    const double radius = VGGetDist(c, s0);
    // The arcs here are shorter than half the circle, so the chord gives the angle swept.
    auto arcLength = [&](const VPt& a, const VPt& b) { return 2 * radius * std::asin(VGGetDist(a, b) / (2 * radius)); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VCElm* rec = Add(new VArc(s0, m0, e0));
        auto* cmd = Run<VCadOpsExp>();
        cmd->Prm().size = r.size * unit;
        cmd->Prm().fixed = r.fixed;
        f.Click(P(248, 150));
        EXPECT_EQ(cmd->GetKind(), VCEXSRCH_KIND_SEGMENT);
        if (r.fixed)
            cmd->ButtonMouseMoveRun(EXP_ID_COMMIT);
        else
            f.Click(P(r.qx, r.qy));
        EXPECT_EQ(LastJob(), CString("伸縮"));
        const auto* a = dynamic_cast<const VArc*>(rec->GetVShape());
        ASSERT_NE(a, nullptr);
        ExpectPt(a->start, s0);
        EXPECT_NEAR(VGGetDist(c, a->end), radius, 1e-9);
        EXPECT_NEAR(VGGetDist(c, a->mid), radius, 1e-9);
        EXPECT_NEAR(VGGetDist(a->mid, a->start), VGGetDist(a->mid, a->end), 1e-9);
        // The mid-point on the arc's side of the chord, not on the rest of the circle.
        const VPt half = (a->start + a->end) * 0.5;
        EXPECT_GT((a->mid.x - c.x) * (half.x - c.x) + (a->mid.y - c.y) * (half.y - c.y), 0);
        if (r.fixed) {
            EXPECT_NEAR(arcLength(a->start, a->end), arcLength(s0, e0) + r.size * unit, 1e-9);
        } else {
            const VPt q = P(r.qx, r.qy);
            const double d = VGGetDist(c, q);
            ExpectPt(a->end, VPt{c.x + (q.x - c.x) / d * radius, c.y + (q.y - c.y) / d * radius});
        }
        EndCmd();
        rec->DelData();
    }
}

// Fitting to an ellipse, to an elliptic arc (taken as its whole ellipse, so the line reaches the
// part the arc leaves out) and to a spline: a line short of the reference ends where its extension
// first meets the curve ahead of the clicked end, worked out here by the quadratic for the ellipse
// and on the spline's own division polyline.
TEST_F(ModifyCmds, FitToEllipsesAndSplines)
{
    const double u = Pixel();
    const VPt c = P(200, 150);
    const double ra = 40 * u, rb = 70 * u;
    const VPt ls{c.x - 150 * u, c.y + 20 * u}, le{c.x - 90 * u, c.y + 20 * u};
    // The first meeting point of ls-le's extension beyond le with the ellipse: (x/ra)^2 + (y/rb)^2 = 1
    // along p = ls + t (le - ls), the smallest root t > 1.
    auto onEllipse = [&]() {
        const double dx = le.x - ls.x, dy = le.y - ls.y, px = ls.x - c.x, py = ls.y - c.y;
        const double A = dx * dx / (ra * ra) + dy * dy / (rb * rb);
        const double B = 2 * (px * dx / (ra * ra) + py * dy / (rb * rb));
        const double C = px * px / (ra * ra) + py * py / (rb * rb) - 1;
        const double t = (-B - std::sqrt(B * B - 4 * A * C)) / (2 * A);
        return VPt{ls.x + t * dx, ls.y + t * dy};
    };
    std::vector<VPt> ctrl = {c + VPt{0, -100 * u}, c + VPt{30 * u, -30 * u}, c + VPt{-10 * u, 40 * u},
                             c + VPt{20 * u, 110 * u}};
    // The first crossing of the horizontal through ls beyond le with the spline's polyline.
    auto onSpline = [&](const VSpline& sp) {
        std::vector<VPt> path;
        for (int i = 0; i < sp.GetPtNum(); ++i) {
            path.push_back(*sp.Pt(i));
            for (int k = 0; k < sp.GetDivPtNum(i); ++k) path.push_back(*sp.DivPt(i, k));
        }
        VPt best{1e300, ls.y};
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const VPt& a = path[i];
            const VPt& b = path[i + 1];
            if ((a.y - ls.y) * (b.y - ls.y) > 0 || a.y == b.y) continue;
            const double x = a.x + (ls.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > le.x && x < best.x) best.x = x;
        }
        return best;
    };
    enum Kind { Ellipse, EllipticArc, Spline };
    struct Row {
        const char* name;
        Kind kind;
        VPt pick;
    } rows[] = {
        {"ellipse", Ellipse, c + VPt{ra, 0}},
        {"elliptic arc", EllipticArc, c + VPt{ra, 0}},
        {"spline", Spline, ctrl[1]},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VShape* ref = nullptr;
        VPt want;
        if (r.kind == Spline) {
            VPoly pts;
            for (const VPt& p : ctrl) pts.AddPt(p);
            auto* sp = new VSpline(pts);
            sp->ResetDivPt(-1);
            ASSERT_GT(sp->GetDivPtNum(0), 0);
            want = onSpline(*sp);
            ref = sp;
        } else {
            if (r.kind == Ellipse)
                ref = new VEllipse(c, ra, rb, 0);
            else
                ref = new VEllipseArc(c, ra, rb, c + VPt{0, -rb}, c + VPt{0, rb}, 1, 0);
            want = onEllipse();
        }
        ASSERT_LT(want.x, 1e300);
        VCElm* refRec = Add(ref);
        VCElm* line = Add(new VLine(ls, le));
        auto* cmd = Run<VCadOpsFit>();
        f.Click(r.pick);
        ASSERT_NE(cmd->GetRef(), nullptr);
        f.Click(le - VPt{3 * u, 0});
        EXPECT_EQ(LastJob(), CString("フィット"));
        ExpectPt(LineOf(line)->start, ls);
        // The ellipse's crossings are found to within a ten-thousandth of a millimetre.
        ExpectPt(LineOf(line)->end, want, r.kind == Spline ? 1e-6 : 1e-4);
        EndCmd();
        line->DelData();
        refRec->DelData();
    }
}

// Vertices inside a rectangle area go; end vertices only while three or more remain; heights of
// deleted vertices go with them and later heights keep their keys; an empty area shows the
// message and leaves the undo history alone.
TEST_F(ModifyCmds, VertexDelete)
{
    auto* poly = new VPoly;
    for (VPt p : {P(50, 50), P(100, 50), P(150, 50), P(200, 50)}) poly->AddPt(p);
    VCElm* rec = Add(poly);
    for (int i = 0; i < 4; ++i) VCDataSetH(rec, 10.0 + i, i);
    AnswerModal("四角形");
    auto* cmd = Run<VCadOpsDelPt>(1);
    EXPECT_EQ(cmd->GetAreaMode(), VCADOPS_AREA_RECT);
    EXPECT_TRUE(f.man.GetDraw(-1)->IsFlag(256));
    f.Click(P(90, 40));
    f.Click(P(110, 60));
    EXPECT_EQ(LastJob(), CString("頂点削除"));
    const auto* out = dynamic_cast<const VPoly*>(rec->GetVShape());
    ASSERT_EQ(out->GetPtNum(), 3);
    ExpectPt(*out->Pt(1), P(150, 50));
    EXPECT_FALSE(VCDataIsH(rec, 1));
    double h = 0;
    EXPECT_TRUE(VCDataGetH(rec, &h, 2));
    EXPECT_EQ(h, 12.0);
    // All of it inside: only the middle vertex goes.
    f.Click(P(40, 40));
    f.Click(P(210, 60));
    out = dynamic_cast<const VPoly*>(rec->GetVShape());
    EXPECT_EQ(out->GetPtNum(), 2);
    const int jobs = Jobs();
    f.Click(P(300, 200));
    f.Click(P(310, 210));
    EXPECT_EQ(boxes.back().text, CString("処理できるデータがありません。"));
    EXPECT_EQ(boxes.back().caption, CString("頂点削除"));
    EXPECT_EQ(Jobs(), jobs);
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    EXPECT_FALSE(f.man.GetDraw(-1)->IsFlag(256));
}

// Move vertices: of a line only the end in the area moves; of a polyline exactly its two
// vertices inside; a rectangle with one corner inside becomes a polyline with that corner moved.
TEST_F(ModifyCmds, MoveVertices)
{
    VCElm* line = Add(new VLine(P(50, 50), P(150, 50)));
    auto* poly = new VPoly;
    for (VPt p : {P(50, 100), P(100, 100), P(150, 100), P(200, 100), P(250, 100)}) poly->AddPt(p);
    VCElm* pl = Add(poly);
    VCElm* box = Add(new VRect(P(50, 280), P(150, 200)), 1, 0);
    AnswerModal("四角形");
    auto* cmd = Run<VCadOpsMovePt>(3);
    f.Click(P(140, 40));
    f.Click(P(210, 110));
    EXPECT_EQ(cmd->Targets().GetNum(), 2);
    EXPECT_EQ(f.man.GetMessageText(), CString("[構成点移動] 移動元を入力してください。"));
    f.Click(P(150, 100));
    EXPECT_EQ(f.man.GetMessageText(), CString("[構成点移動] 移動先を入力してください。"));
    f.Click(P(160, 90));
    EXPECT_EQ(LastJob(), CString("構成点変更"));
    ExpectPt(LineOf(line)->start, P(50, 50));
    ExpectPt(LineOf(line)->end, P(160, 40));
    const auto* out = dynamic_cast<const VPoly*>(pl->GetVShape());
    ExpectPt(*out->Pt(1), P(100, 100));
    ExpectPt(*out->Pt(2), P(160, 90));
    ExpectPt(*out->Pt(3), P(210, 90));
    ExpectPt(*out->Pt(4), P(250, 100));

    f.Click(P(140, 270));
    f.Click(P(160, 290));
    f.Click(P(150, 280));
    f.Click(P(170, 290));
    const auto* rect = dynamic_cast<const VPoly*>(box->GetVShape());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetPtNum(), 4);
    EXPECT_EQ(box->GetElmAttr()->arrowS, 0);
    int moved = 0;
    for (int i = 0; i < 4; ++i) moved += VGGetDist(*rect->Pt(i), P(170, 290)) < 2 * Pixel();
    EXPECT_EQ(moved, 1);
}

// At 1/500 (current matrix x scale 2) Scale 100 enlarges five times and Scale 500 copies at the
// same size, centred on the destination, with both outlines added; a line crossing the area is
// copied only inside; a text keeps its size with bit 1 and leaves the source with bit 2.
TEST_F(ModifyCmds, EnlargedView)
{
    const VGMatrix g = PageAt500();
    const int no = f.page->curMatNo;
    auto user = [&](VPt p) {
        VMatrixPU(p, ~g);
        return p;
    };
    Add(new VLine(user(P(60, 100)), user(P(200, 100))), 0, 0, no);
    VString* text = new VString;
    text->text = "A";
    text->p1 = user(P(100, 110));
    text->p2 = user(P(110, 110));
    VCElm* str = Add(text, 0, 0, no);
    struct Row {
        double scale;
        BYTE flag;
        double factor;
    } rows[] = {{100, 1, 5}, {500, 2, 1}};
    for (const Row& r : rows) {
        AnswerModal("四角形");
        auto* cmd = Run<VCadOpsZoom>(5);
        cmd->Prm().scale = r.scale;
        cmd->Prm().flag = r.flag;
        EXPECT_NEAR(cmd->Factor(), r.factor, 1e-12);
        const int before = static_cast<int>(Live().size());
        f.Click(P(80, 90));
        f.Click(P(120, 120));
        EXPECT_EQ(f.man.GetMessageText(), CString("[拡大図] 移動先を入力してください。"));
        f.Click(P(300, 150));
        EXPECT_EQ(LastJob(), CString("拡大図"));
        std::vector<VCElm*> recs = Live();
        const int removed = (r.flag & VZOOM_DELSOURCE) ? 1 : 0;
        ASSERT_EQ(static_cast<int>(recs.size()), before + 4 - removed);
        const VCElm* lineCopy = recs[recs.size() - 3];
        const auto* lc = LineOf(const_cast<VCElm*>(lineCopy));
        ASSERT_NE(lc, nullptr);
        EXPECT_EQ(lineCopy->MatNo(), no);
        const VRect area = cmd->GetAreaRect();
        const VPt centre = area.GetCenter();
        VPt s = lc->start, e = lc->end;
        VMatrixUP(s, g);
        VMatrixUP(e, g);
        const double len = std::fabs(area.x2 - area.x1) * r.factor;
        EXPECT_NEAR(VGGetDist(s, e), len, 1e-6);
        const auto* tc = dynamic_cast<const VString*>(recs[recs.size() - 2]->GetVShape());
        ASSERT_NE(tc, nullptr);
        VPt t1 = tc->p1;
        VMatrixUP(t1, g);
        EXPECT_NEAR(tc->prm.height, text->prm.height * ((r.flag & VZOOM_KEEPSIZE) ? 1 : r.factor), 1e-9);
        EXPECT_NEAR(VGGetDist(t1, P(300, 150)), VGGetDist(P(100, 110), centre) * r.factor, 2 * Pixel() * r.factor);
        EXPECT_EQ(str->IsOKRec(), removed == 0);
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        for (size_t i = static_cast<size_t>(before); i < recs.size(); ++i) recs[i]->DelData();
    }
}

// A placed part (type 102) whose centre lies in the area is copied at its own size, moved to where
// its centre lands in the detail, in whatever matrix it was drawn; one whose centre lies outside
// is left out even when it crosses the area; a container of any other type is copied element by
// element, enlarged.
TEST_F(ModifyCmds, EnlargedViewOfParts)
{
    const VGMatrix g = PageAt500();
    const int no = f.page->curMatNo;
    // A second matrix, not the current one, at 1/250.
    const int other = f.page->cdb->CreateVCMat();
    VGMatrix g2;
    g2.Scale(4.0);
    f.page->cdb->GetVCMat(other)->SetVGMat(g2, static_cast<VCMAT_UNIT>(0));
    auto matOf = [&](int matNo) { return matNo == no ? &g : matNo == other ? &g2 : nullptr; };
    struct Row {
        const char* name;
        int type;
        int matNo;
        double x1, x2; // the part's line, client pixels at y 100
        bool copied;
        bool enlarged;
    } rows[] = {
        {"placed part in the page's matrix", 102, no, 90, 110, true, false},
        {"placed part in no matrix", 102, -1, 90, 110, true, false},
        {"placed part in another matrix", 102, other, 90, 110, true, false},
        {"placed part centred outside", 102, no, 110, 170, false, false},
        {"plain container", 0, no, 90, 110, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto user = [&](VPt p) {
            if (const VGMatrix* m = matOf(r.matNo)) VMatrixPU(p, ~*m);
            return p;
        };
        VCPartsElm* part = VCPartsElmClone();
        part->SetTypeNo(r.type);
        f.grp->AddData(part);
        VCElmAttr attr;
        VCElm* line = VCElmClone(new VLine(user(P(r.x1, 100)), user(P(r.x2, 100))), &attr);
        line->SetMatNo(r.matNo);
        part->AddData(line);
        const size_t before = RecsFrom(0).size();
        auto* cmd = Enlarge(100, 0);
        const double factor = cmd->Factor();
        ASSERT_NEAR(factor, 5, 1e-12);
        const VPt centre = cmd->GetAreaRect().GetCenter();
        std::vector<VGdbRec*> added = RecsFrom(before);
        // The destination as the click gave it: the centre of the enlarged outline. (The view follows
        // the drawing, so a click lands on the pixel nearest to the point asked for.)
        VRect outline;
        ASSERT_TRUE(VShapeToVRect(static_cast<VCElm*>(added.back())->GetVShape(), &outline));
        VPt dest = outline.GetCenter();
        if (const VGMatrix* m = matOf(added.back()->MatNo())) VMatrixUP(dest, *m);
        // The source outline, the copies, the enlarged outline.
        ASSERT_EQ(added.size(), r.copied ? 3u : 2u);
        if (r.copied) {
            const VGdbRec* copy = added[1];
            const VCElm* elm = nullptr;
            if (r.type == 102) {
                ASSERT_EQ(copy->GetID(), VGDBID_PARTSELM);
                const auto* tbl = static_cast<const VGdbTbl*>(copy);
                elm = dynamic_cast<const VCElm*>(tbl->TopData());
            } else {
                elm = dynamic_cast<const VCElm*>(copy);
            }
            ASSERT_NE(elm, nullptr);
            const auto* lc = dynamic_cast<const VLine*>(elm->GetVShape());
            ASSERT_NE(lc, nullptr);
            VPt s = lc->start, e = lc->end;
            if (const VGMatrix* m = matOf(elm->MatNo())) {
                VMatrixUP(s, *m);
                VMatrixUP(e, *m);
            }
            const VPt mid0 = (P(r.x1, 100) + P(r.x2, 100)) * 0.5;
            const VPt to = dest + (mid0 - centre) * factor;
            // A part is placed by the box its records keep, in thousandths of a millimetre.
            ExpectPt((s + e) * 0.5, to, 1e-3 * factor);
            EXPECT_NEAR(VGGetDist(s, e), (r.x2 - r.x1) * Pixel() * (r.enlarged ? factor : 1), 1e-6);
        }
        EndCmd();
        for (VGdbRec* rec : added) rec->DelData();
        part->DelData();
    }
}

// A filled element crossing the area's outline is cut as a region: one closed piece, the part of
// the face inside the area; unfilled, only its edges inside the area are kept, as open pieces.
TEST_F(ModifyCmds, EnlargedViewCutsFilledElements)
{
    struct Row {
        const char* name;
        BYTE flags;
        bool closed;
    } rows[] = {
        {"filled", 0, true},
        {"unfilled", VCELMATTR_FACENOT, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* square = new VPoly;
        for (VPt p : {P(100, 100), P(160, 100), P(160, 160), P(100, 160)}) square->AddPt(p);
        square->closed = 1;
        VCElmAttr attr;
        attr.flags = r.flags;
        VCElm* src = VCElmClone(square, &attr);
        f.grp->AddData(src);
        const size_t before = RecsFrom(0).size();
        auto* cmd = Enlarge(500, 0);
        const double factor = cmd->Factor(); // no page matrix: 1000 / 500
        ASSERT_NEAR(factor, 2, 1e-12);
        const VPt centre = cmd->GetAreaRect().GetCenter();
        std::vector<VGdbRec*> added = RecsFrom(before);
        ASSERT_GE(added.size(), 3u);
        // The destination as the click gave it: the centre of the enlarged outline.
        VRect outline;
        ASSERT_TRUE(VShapeToVRect(static_cast<VCElm*>(added.back())->GetVShape(), &outline));
        const VPt dest = outline.GetCenter();
        auto placed = [&](const VPt& p) { return dest + (p - centre) * factor; };
        // The part of the face inside the area: the overlap of the square's box and the area.
        const VRect& a = cmd->GetAreaRect();
        const VPt s1 = P(100, 100), s2 = P(160, 160);
        const VPt o1{std::max(std::min(s1.x, s2.x), std::min(a.x1, a.x2)),
                     std::max(std::min(s1.y, s2.y), std::min(a.y1, a.y2))};
        const VPt o2{std::min(std::max(s1.x, s2.x), std::max(a.x1, a.x2)),
                     std::min(std::max(s1.y, s2.y), std::max(a.y1, a.y2))};
        const VPt c1 = placed(o1), c2 = placed(o2);
        const VRect want(std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y));
        double length = 0, area = 0;
        VRect box(1e300, 1e300, -1e300, -1e300);
        for (size_t i = 1; i + 1 < added.size(); ++i) {
            const auto* piece = dynamic_cast<const VCElm*>(added[i]);
            ASSERT_NE(piece, nullptr);
            bool closed = false;
            std::vector<VPt> v = Vertices(piece->GetVShape(), &closed);
            ASSERT_GE(v.size(), 2u);
            EXPECT_EQ(closed, r.closed);
            const size_t n = v.size(), edges = closed ? n : n - 1;
            for (size_t k = 0; k < edges; ++k) {
                const VPt& a = v[k];
                const VPt& b = v[(k + 1) % n];
                length += VGGetDist(a, b);
                area += (a.x * b.y - b.x * a.y) / 2;
            }
            for (const VPt& p : v) {
                box.x1 = std::min(box.x1, p.x), box.y1 = std::min(box.y1, p.y);
                box.x2 = std::max(box.x2, p.x), box.y2 = std::max(box.y2, p.y);
            }
        }
        if (r.closed) {
            EXPECT_EQ(added.size(), 3u);
            EXPECT_NEAR(std::fabs(area), (want.x2 - want.x1) * (want.y2 - want.y1), 1e-6);
        }
        // Filled: the overlap's whole outline; unfilled: the square's two edges that run inside.
        const double w = want.x2 - want.x1, h = want.y2 - want.y1;
        EXPECT_NEAR(length, r.closed ? 2 * (w + h) : w + h, 1e-6);
        EXPECT_NEAR(box.x1, want.x1, 1e-6);
        EXPECT_NEAR(box.y1, want.y1, 1e-6);
        EXPECT_NEAR(box.x2, want.x2, 1e-6);
        EXPECT_NEAR(box.y2, want.y2, 1e-6);
        EndCmd();
        for (VGdbRec* rec : added) rec->DelData();
        src->DelData();
    }
}

// The horizontal/vertical command starts vertical, toggles from its right-button item, keeps its
// mode across objects and changes nothing on a pick.
TEST_F(ModifyCmds, HorizontalVerticalKeepsItsMode)
{
    VSysDelUserReg("WCAD", "VCadOpsChgHV", "m_IsVert");
    VCElm* line = Add(new VLine(P(50, 50), P(150, 50)));
    {
        auto* cmd = Run<VCadOpsChgHV>();
        EXPECT_EQ(cmd->IsVert(), 1);
        EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(3), CString("水平"));
        EXPECT_EQ(cmd->GetRButtonWndCmdTitle(3), CString("垂直"));
        cmd->ButtonMouseMoveRun(3);
        EXPECT_EQ(f.man.GetMessageText(), CString("[水平垂直] 水平処理する基準点(図形)を指定してください。"));
        const int jobs = Jobs();
        f.Click(P(100, 50));
        EXPECT_EQ(cmd->GetRef(), line);
        EXPECT_EQ(Jobs(), jobs);
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
    EXPECT_EQ(VCadOpsChgHVRead(), 0);
}

// The stored blocks keep their sizes and come back in the next object; a chamfer mode other
// than 0 or 1 reads as 0.
TEST(ModifySettings, BlocksRoundTrip)
{
    ExpDlgPrm e;
    e.size = -3.5;
    e.fixed = 0;
    ASSERT_TRUE(ExpDlgPrmWrite(e));
    EXPECT_EQ(VSysSizeUserReg("AlvaneCAD", "VCadOpsExp", "ExpDlgPrm"), 16u);
    EXPECT_EQ(ExpDlgPrmRead().size, -3.5);
    EXPECT_EQ(ExpDlgPrmRead().fixed, 0);

    MentoriDlgPrm m;
    m.mode = 1;
    m.value1 = 3;
    m.value2 = 5;
    ASSERT_TRUE(MentoriDlgPrmWrite(m));
    EXPECT_EQ(VSysSizeUserReg("AlvaneCAD", "VCadOpsChg", "MentoriDlgPrm"), 24u);
    EXPECT_EQ(MentoriDlgPrmRead().mode, 1);
    EXPECT_EQ(MentoriDlgPrmRead().value2, 5.0);
    m.mode = 7;
    MentoriDlgPrmWrite(m);
    EXPECT_EQ(MentoriDlgPrmRead().mode, 0);
    EXPECT_EQ(MentoriDlgPrmRead().value1, 3.0);

    VCadOpsZoomPrm z;
    z.scale = 250;
    z.flag = 5;
    ASSERT_TRUE(VCadOpsZoomPrmWrite(z));
    EXPECT_EQ(VSysSizeUserReg("AlvaneCAD", "VCadOpsZoom", "Scale"), 8u);
    EXPECT_EQ(VSysSizeUserReg("AlvaneCAD", "VCadOpsZoom", "Flag"), 1u);
    EXPECT_EQ(VCadOpsZoomPrmRead().scale, 250.0);
    EXPECT_EQ(VCadOpsZoomPrmRead().flag, 5);

    ASSERT_TRUE(VCadOpsChgHVWrite(0));
    EXPECT_EQ(VSysSizeUserReg("WCAD", "VCadOpsChgHV", "m_IsVert"), 4u);
    EXPECT_EQ(VCadOpsChgHVRead(), 0);
}

// On random pairs of lines (fixed seed) fit and partial delete end on the crossing of the two
// lines, worked out here by Cramer's rule, and leave the other end alone.
TEST(ModifyGeometry, FitAndPartialDeleteEndOnTheCrossing)
{
    std::mt19937 rng(36);
    std::uniform_real_distribution<double> u(-100, 100);
    int checked = 0;
    for (int round = 0; round < 200; ++round) {
        const VLine a(u(rng), u(rng), u(rng), u(rng));
        const VLine b(u(rng), u(rng), u(rng), u(rng));
        const double dax = a.end.x - a.start.x, day = a.end.y - a.start.y;
        const double dbx = b.end.x - b.start.x, dby = b.end.y - b.start.y;
        const double det = dax * (-dby) - day * (-dbx);
        if (std::fabs(det) < 1e-3 * std::hypot(dax, day) * std::hypot(dbx, dby)) continue;
        const double rx = b.start.x - a.start.x, ry = b.start.y - a.start.y;
        const double t = (rx * (-dby) - ry * (-dbx)) / det;
        const double s = (dax * ry - day * rx) / det;
        const VPt x{a.start.x + t * dax, a.start.y + t * day};
        if (t <= 0.01 || std::fabs(t - 1) < 0.01) continue;
        // Fit at the end: the end moves onto the crossing, the start stays.
        VLine g(a);
        const VRect atEnd(a.end.x, a.end.y, a.end.x, a.end.y);
        EXPECT_TRUE(VFitShape(&g, &b, atEnd));
        ExpectPt(g.end, x, 1e-7);
        ExpectPt(g.start, a.start, 0);
        // Partial delete where the lines cross inside both.
        if (t > 0.05 && t < 0.95 && s > 0 && s < 1) {
            VPtBuff cross;
            cross.Add(new VPt(x));
            const VPt near{a.start.x + (t * 0.5) * dax, a.start.y + (t * 0.5) * day};
            std::vector<std::unique_ptr<VShape>> pieces = VBBDelPieces(&a, near, cross);
            ASSERT_EQ(pieces.size(), 2u);
            EXPECT_EQ(pieces[0], nullptr);
            const auto* rest = dynamic_cast<const VLine*>(pieces[1].get());
            ASSERT_NE(rest, nullptr);
            ExpectPt(rest->start, x, 1e-9);
            ExpectPt(rest->end, a.end, 0);
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// On random arcs crossed by a line (fixed seed) the trimmed arc ends on the line at a point of its
// circle worked out here from the quadratic, and keeps its other end.
TEST(ModifyGeometry, ArcsEndOnTheLineAndTheirCircle)
{
    std::mt19937 rng(3636);
    std::uniform_real_distribution<double> u(-1, 1);
    int checked = 0;
    for (int round = 0; round < 200; ++round) {
        const VPt c{u(rng) * 50, u(rng) * 50};
        const double r = 20 + 30 * std::fabs(u(rng));
        const double a0 = u(rng) * M_PI;
        const double sweep = 1.0 + 2.5 * std::fabs(u(rng));
        const VArc arc(c, r, a0, a0 + sweep, 1);
        // A horizontal line through the arc's middle height.
        const double y = arc.mid.y;
        const VLine line(c.x - 200, y, c.x + 200, y);
        const double dx = std::sqrt(std::max(0.0, r * r - (y - c.y) * (y - c.y)));
        const VPt roots[2] = {{c.x - dx, y}, {c.x + dx, y}};
        VArc g(arc);
        const VRect atEnd(arc.end.x, arc.end.y, arc.end.x, arc.end.y);
        if (!VFitShape(&g, &line, atEnd)) continue;
        const double d = std::min(VGGetDist(g.end, roots[0]), VGGetDist(g.end, roots[1]));
        EXPECT_LT(d, 1e-7) << round;
        ExpectPt(g.start, arc.start, 1e-9);
        EXPECT_NEAR(VGGetDist(g.GetCenter(), c), 0, 1e-6);
        // Partial delete: the piece before the crossing keeps the start and ends on the line.
        VPtBuff cross;
        VGGetCross(&arc, &line, &cross);
        std::vector<std::unique_ptr<VShape>> pieces = VBBDelPieces(&arc, arc.end, cross);
        if (!pieces.empty() && pieces[0]) {
            const auto* before = dynamic_cast<const VArc*>(pieces[0].get());
            ASSERT_NE(before, nullptr);
            ExpectPt(before->start, arc.start, 1e-9);
            EXPECT_NEAR(before->end.y, y, 1e-7);
            EXPECT_NEAR(VGGetDist(before->end, c), r, 1e-7);
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}
