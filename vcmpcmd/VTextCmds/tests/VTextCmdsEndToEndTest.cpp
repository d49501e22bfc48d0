// End to end through the real program, in-process: the text commands started from their menu ids,
// their dialogs answered as a user would, clicks in the view. Each action is one undo job with the
// command's title, and undo gives the drawing back as it was.

#include "MainFrm.h"
#include "StrTextDlg.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadOpsAddStr.h"
#include "VCadPage.h"
#include "VCadStrHiki.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "VTextOutline.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

// Presses the button as a user does: the focus moves onto it first.
void Press(QWidget* dlg, const QString& caption)
{
    for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
        if (b->text() == caption) {
            b->setFocus();
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

class TextEndToEnd : public ProgramTest {
protected:
    TextEndToEnd() : ProgramTest(QStringLiteral(VTEXTCMDS_PLUGIN), QStringLiteral("VTextCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        // Texts large enough to pick and to see.
        Man().GetSPrm(-1)->height = 5.0;
        Man().GetSPrm(-1)->width = 5.0;
    }

    // The live element records of the group and of the parts in it.
    std::vector<VCElm*> Live(VGdbTbl* in = nullptr)
    {
        std::vector<VCElm*> out;
        VGdbTbl* g = in ? in : Grp();
        for (VGdbRec* r = g ? g->TopData() : nullptr; r; r = g->NextData(r)) {
            if (!r->IsOKRec()) continue;
            if (r->GetID() == VGDBID_ELM) out.push_back(static_cast<VCElm*>(r));
            if (r->GetID() == VGDBID_PARTS)
                for (VCElm* e : Live(static_cast<VGdbTbl*>(r))) out.push_back(e);
        }
        return out;
    }
    std::vector<VCElm*> Texts()
    {
        std::vector<VCElm*> out;
        for (VCElm* e : Live())
            if (e->GetVShape()->GetID() == VShapeIDString && !(e->GetFlag() & 1u)) out.push_back(e);
        return out;
    }
    VCadOpsEvent* Running() const
    {
        return view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsEvent*>(view->GetCmdEvent(view->GetCmdEventNum() - 1))
                                          : nullptr;
    }
    void Start(UINT id)
    {
        QAction* item = MenuAction(frame, static_cast<int>(id));
        ASSERT_NE(item, nullptr) << id;
        item->trigger();
        Flush(view);
    }
    QPoint ClientOf(const VPt& paper)
    {
        const VPt c = paper * view->PCMat();
        return QPoint(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    }
    CString LastJob() { return Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1); }
    int Jobs() { return Doc()->undo.GetUndoNum(); }
    void Undo()
    {
        frame->OnMenuCommand(VCMD_EDIT_UNDO);
        Flush(view);
    }
    // Paper to the user coordinates of the current matrix, as the commands store shapes.
    VPt U(VPt paper)
    {
        if (const VCMat* m = Man().GetMat(-1, -2)) VMatrixPU(paper, ~m->GetVGMat());
        return paper;
    }
    // A stored point of the record in paper coordinates.
    static VPt P(const VGdbRec* rec, VPt user)
    {
        if (const VCMat* m = rec->GetMat()) VMatrixUP(user, m->GetVGMat());
        return user;
    }
    static VTextCorners Outline(const VCElm* e)
    {
        return VTextOutline(*static_cast<const VString*>(e->GetVShape()), e->GetMat());
    }
    // A record stored straight into the group (paper points), as a drawing read from a file holds it.
    VCElm* AddShape(VShape* shape)
    {
        VCElm* e = VCElmClone(shape, Man().GetEAttr(-1));
        e->SetMatNo(Man().GetNowMatNo());
        e->SetLayerNo(Man().GetNowLayerNo());
        Grp()->AddData(e);
        return e;
    }
    VCElm* AddText(const char* text, VPt p1, VPt p2)
    {
        auto* s = new VString;
        s->text = text;
        s->prm = *Man().GetSPrm(-1);
        s->p1 = U(p1);
        s->p2 = U(p2);
        return AddShape(s);
    }
    void Select(std::vector<VCElm*> recs)
    {
        for (VCElm* r : recs) Man().GetSelBuff()->Add(r);
    }
    void AnswerText(const QString& typed)
    {
        WhenModal([typed](QWidget* dlg) {
            auto* edit = dlg->findChild<QPlainTextEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setPlainText(typed);
            Press(dlg, QStringLiteral("OK"));
        });
    }
    void Shot(const char* name) { EXPECT_TRUE(frame->grab().save(VTestShotPath(name))); }
    // Where a click picks the text for a leader.
    QPoint On(const VCElm* t)
    {
        return ClientOf(P(t, static_cast<const VString*>(t->GetVShape())->p1)) + QPoint(3, -3);
    }
    // The leader line of the text's annotation in paper coordinates; empty while it has none.
    std::vector<VPt> LeaderOf(const VCElm* t)
    {
        std::vector<VPt> out;
        VGdbTbl* parts = t->GetParent(-1);
        if (!parts || parts == Grp()) return out;
        for (VCElm* e : Live(parts))
            if (e->TypeNo() == VCADSTR_TYPE_LEADER)
                if (const auto* poly = dynamic_cast<const VPoly*>(e->GetVShape()))
                    for (int i = 0; i < poly->GetPtNum(); ++i) out.push_back(P(e, *poly->Pt(i)));
        return out;
    }
    void ExpectLeader(const VCElm* t, const std::vector<QPoint>& clicks)
    {
        const std::vector<VPt> got = LeaderOf(t);
        ASSERT_EQ(got.size(), clicks.size());
        for (size_t i = 0; i < clicks.size(); ++i) {
            EXPECT_NEAR(got[i].x, PaperOf(clicks[i]).x, 1e-6) << i;
            EXPECT_NEAR(got[i].y, PaperOf(clicks[i]).y, 1e-6) << i;
        }
    }
    // The leader command's parameter dialog, answered with one of its buttons.
    void Params(const char* button)
    {
        const QString caption = VToQString(button);
        WhenModal([caption](QWidget* dlg) { Press(dlg, caption); });
        Running()->ButtonMouseMoveRun(4);
        Flush(view);
    }
    // An annotation with a leader through the paper points, built as the leader command does.
    void Annotate(VCElm* t, std::vector<VPt> pts)
    {
        const VCMat* m = Man().GetMat(-1, -2);
        const VGMatrix pu = m ? ~m->GetVGMat() : VGMatrix();
        VCBuff made;
        VCadStrHikiPrm prm;
        ASSERT_TRUE(VCadStrCreateHiki(t, Man().GetNowMatNo(), Man().GetNowLayerNo(), Man().GetEAttr(-1), &prm,
                                      static_cast<int>(pts.size()), pts.data(), m ? &pu : nullptr, &made));
        VCParts* parts = VCadStrCreateParts(t);
        ASSERT_NE(parts, nullptr);
        ASSERT_TRUE(VCadStrSetHiki(parts, &made));
    }
};

// Typed in the dialog, Japanese on two lines, the text goes down at every click as one job each;
// a right click ends the command and undo takes the texts away one by one.
TEST_F(TextEndToEnd, OnePointTextTypedOnceIsPlacedAtEveryClick)
{
    WhenModal([](QWidget* dlg) {
        auto* edit = dlg->findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        // Ctrl+Enter starts the second line; a plain Enter then presses OK.
        edit->setPlainText(VToQString("測点Ａ１"));
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        edit->insertPlainText(VToQString("二行目"));
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("TextEndToEnd_textDialog")));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Start(VCMD_TEXT_ADD1);
    auto* cmd = dynamic_cast<VCadOpsAddStr1*>(Running());
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetText(), CString("測点Ａ１\r\n二行目"));
    EXPECT_EQ(Man().GetMessageText(),
              CString("[文字１点配置] 配置してください。CTRL+右ｸﾘｯｸ:文字列設定 CTRL+左ｸﾘｯｸ:角度取得"));
    const QPoint at[] = {{300, 300}, {500, 350}, {400, 450}};
    for (const QPoint& p : at) Click(p);
    std::vector<VCElm*> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto* s = static_cast<const VString*>(texts[i]->GetVShape());
        EXPECT_EQ(s->text, CString("測点Ａ１\r\n二行目"));
        const VPt want = PaperOf(at[i]);
        EXPECT_NEAR(P(texts[i], s->p1).x, want.x, 1e-6);
        EXPECT_NEAR(P(texts[i], s->p1).y, want.y, 1e-6);
        EXPECT_EQ(s->p1, s->p2) << "angle 0 puts both points at the click";
        EXPECT_EQ(s->GetRecCnt(), 2);
    }
    EXPECT_EQ(LastJob(), CString("文字配置"));
    Move(QPoint(420, 250));
    Shot("TextEndToEnd_onePointText");
    Click(QPoint(420, 250), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (int i = 3; i > 0; --i) {
        Undo();
        EXPECT_EQ(Texts().size(), static_cast<size_t>(i - 1));
    }
}

// A Ctrl+click on a vertical line turns the writing direction to 90°: the second point lies one
// text width straight above the first; a second Ctrl+click reverses it; a right-aligned anchor
// keeps the cursor as the second point.
TEST_F(TextEndToEnd, DirectionFromALineAndRightAlignedAnchors)
{
    const VPt a = PaperOf(QPoint(450, 500));
    const VPt b = PaperOf(QPoint(450, 200));
    AddShape(new VLine(U(a), U(b)));
    AnswerText(VToQString("基準点"));
    Start(VCMD_TEXT_ADD1);
    auto* cmd = dynamic_cast<VCadOpsAddStr1*>(Running());
    ASSERT_NE(cmd, nullptr);
    Click(QPoint(450, 480), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NEAR(cmd->GetAngle(), VGetPi() / 2.0, 1e-9);
    Move(QPoint(300, 300));
    const VPt cur = PaperOf(QPoint(300, 300));
    const VString& s = cmd->GetStr();
    const double w = s.GetDx(-1);
    EXPECT_GT(w, 0.0);
    EXPECT_NEAR(s.p1.x, cur.x, 1e-6);
    EXPECT_NEAR(s.p2.x, cur.x, 1e-6);
    EXPECT_NEAR(s.p2.y - s.p1.y, w, 1e-6);
    Click(QPoint(450, 480), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NEAR(cmd->GetAngle(), VGetPi() * 1.5, 1e-9);

    // Right-aligned (anchor modes 2 to 4): the cursor is the second point.
    for (int mode : {2, 3, 4}) {
        VGSetVStrPosMode(mode, Man().GetSPrm(-1));
        Move(QPoint(310 + mode, 300));
        const VPt c = PaperOf(QPoint(310 + mode, 300));
        EXPECT_NEAR(cmd->GetStr().p2.x, c.x, 1e-6) << mode;
        EXPECT_NEAR(cmd->GetStr().p2.y, c.y, 1e-6) << mode;
        EXPECT_NEAR(cmd->GetStr().p1.y - c.y, cmd->GetStr().GetDx(-1), 1e-6) << "one width before it, at 270°";
    }
}

TEST_F(TextEndToEnd, TwoPointTextRunsFromTheFirstClickToTheSecond)
{
    AnswerText(VToQString("道路中心線"));
    Start(VCMD_TEXT_ADD2);
    ASSERT_NE(dynamic_cast<VCadOpsAddStr2*>(Running()), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[文字２点配置] 始点を入力してください。CTRL+右ｸﾘｯｸ:文字列設定"));
    Click(QPoint(300, 400));
    EXPECT_EQ(Man().GetMessageText(), CString("[文字２点配置] 終点を入力してください。CTRL+右ｸﾘｯｸ:文字列設定"));
    Move(QPoint(450, 350));
    Click(QPoint(480, 300));
    std::vector<VCElm*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u) << VCp932ToUtf8(Man().GetMessageText()) << " "
                                << VCp932ToUtf8(static_cast<VCadOpsAddStr2*>(Running())->GetText()) << " "
                                << Live().size();
    const auto* s = static_cast<const VString*>(texts[0]->GetVShape());
    EXPECT_NEAR(P(texts[0], s->p1).x, PaperOf(QPoint(300, 400)).x, 1e-6);
    EXPECT_NEAR(P(texts[0], s->p2).y, PaperOf(QPoint(480, 300)).y, 1e-6);
    EXPECT_EQ(LastJob(), CString("文字配置"));
    Click(QPoint(480, 300), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    Undo();
    EXPECT_TRUE(Texts().empty());
}

// A selection of texts (and a line) converted by one rule: only the texts change, as one job.
TEST_F(TextEndToEnd, ConversionOfASelection)
{
    VCElm* t1 = AddText("1-2-3", PaperOf(QPoint(300, 300)), PaperOf(QPoint(300, 300)));
    VCElm* t2 = AddText("No-5", PaperOf(QPoint(300, 400)), PaperOf(QPoint(300, 400)));
    VCElm* line = AddShape(new VLine(U(PaperOf(QPoint(100, 100))), U(PaperOf(QPoint(200, 100)))));
    Select({t1, line, t2});
    const int before = Jobs();
    WhenModal([](QWidget* dlg) {
        const std::pair<int, const char*> parts[] = {{16003, "A"}, {16006, "-"}, {16004, "+"}, {16005, "B"}};
        for (const auto& [id, text] : parts) VGetDlgItemAs<QComboBox>(dlg, id)->setCurrentText(VToQString(text));
        Press(dlg, QStringLiteral("OK"));
    });
    Start(VCMD_TEXT_CONVERT);
    EXPECT_EQ(view->GetCmdEventNum(), 0) << "a selection is processed at once";
    EXPECT_EQ(static_cast<const VString*>(t1->GetVShape())->text, CString("A1+2+3B"));
    EXPECT_EQ(static_cast<const VString*>(t2->GetVShape())->text, CString("ANo+5B"));
    EXPECT_EQ(Jobs(), before + 1);
    EXPECT_EQ(LastJob(), CString("文字列変換"));
    Undo();
    EXPECT_EQ(static_cast<const VString*>(t1->GetVShape())->text, CString("1-2-3"));
    EXPECT_EQ(static_cast<const VString*>(t2->GetVShape())->text, CString("No-5"));
}

// Picking the same text twice lists it once: the rule applies to it once.
TEST_F(TextEndToEnd, ConversionByPicksNeverRepeatsTheRule)
{
    VCElm* t = AddText("abc", PaperOf(QPoint(400, 300)), PaperOf(QPoint(400, 300)));
    view->update();
    Flush(view);
    Start(VCMD_TEXT_CONVERT);
    ASSERT_NE(Running(), nullptr);
    const QPoint on = ClientOf(P(t, static_cast<const VString*>(t->GetVShape())->p1)) + QPoint(3, -3);
    WhenModal([](QWidget* dlg) { Press(dlg, QStringLiteral("キャンセル")); });
    Click(on);
    WhenModal([](QWidget* dlg) {
        VGetDlgItemAs<QComboBox>(dlg, 16003)->setCurrentText(QStringLiteral("X"));
        Press(dlg, QStringLiteral("OK"));
    });
    Click(on);
    EXPECT_EQ(static_cast<const VString*>(t->GetVShape())->text, CString("Xabc"));
}

// A leader on a text: the text goes into an annotation with its placed copy and the line, as one
// job; the release takes the leader off; undo of both gives the plain text back.
TEST_F(TextEndToEnd, LeaderAddedAndReleased)
{
    VCElm* t = AddText("No.1", PaperOf(QPoint(400, 300)), PaperOf(QPoint(400, 300)));
    view->update();
    Flush(view);
    WhenModal([](QWidget* dlg) { Press(dlg, VToQString("２点引き出し")); });
    Start(VCMD_TEXT_LEADER);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[文字引き出し(２点)] 文字を選択してください。"));
    const QPoint on = ClientOf(P(t, static_cast<const VString*>(t->GetVShape())->p1)) + QPoint(3, -3);
    Click(on);
    EXPECT_EQ(Man().GetMessageText(), CString("[文字引き出し(２点)] 1点目を入力してください。"));
    Click(QPoint(300, 450));
    Move(QPoint(500, 420));
    Click(QPoint(500, 420));
    VGdbTbl* parts = t->GetParent(-1);
    ASSERT_NE(parts, Grp());
    EXPECT_EQ(parts->TypeNo(), VCADSTR_TYPE_PARTS);
    EXPECT_TRUE(t->GetFlag() & 1u) << "the source text is hidden";
    int copies = 0;
    int lines = 0;
    for (VCElm* e : Live(parts)) {
        copies += e->TypeNo() == VCADSTR_TYPE_TEXT;
        lines += e->TypeNo() == VCADSTR_TYPE_LEADER;
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(LastJob(), CString("文字引き出し"));
    Shot("TextEndToEnd_leader");
    Click(QPoint(500, 420), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    Start(VCMD_TEXT_LEADER_DEL);
    ASSERT_NE(Running(), nullptr);
    Click(QPoint(400, 435));
    EXPECT_EQ(LastJob(), CString("文字引き出し解除"));
    EXPECT_FALSE(t->GetFlag() & 1u);
    for (VCElm* e : Live(parts)) EXPECT_EQ(e, t) << "only the shown text is left";
    Click(QPoint(400, 435), Qt::RightButton);

    Undo();
    EXPECT_TRUE(t->GetFlag() & 1u);
    Undo();
    EXPECT_EQ(t->GetParent(-1), Grp()) << "undo takes the annotation away with the text put back";
    EXPECT_FALSE(t->GetFlag() & 1u);
    EXPECT_EQ(Live().size(), 1u);
}

// Red ink above a selected text in the chosen colour, the source struck through; undo takes the
// annotation away and the strike-through off.
TEST_F(TextEndToEnd, RedInkAnnotation)
{
    VCElm* t = AddText("12.345", PaperOf(QPoint(400, 300)), PaperOf(QPoint(400, 300)));
    Select({t});
    view->update();
    Flush(view);
    WhenModal([](QWidget* dlg) {
        auto* edit = dlg->findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("12.345"));
        edit->setPlainText(QStringLiteral("12.354"));
        Press(dlg, QStringLiteral("OK"));
    });
    Start(VCMD_TEXT_REDINK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    std::vector<VCElm*> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    VCElm* ann = texts[0] == t ? texts[1] : texts[0];
    const auto* s = static_cast<const VString*>(ann->GetVShape());
    EXPECT_EQ(s->text, CString("12.354"));
    EXPECT_EQ(ann->GetElmAttr()->color, 1) << "the default red-ink colour";
    EXPECT_EQ(static_cast<const VString*>(t->GetVShape())->prm.sou, VSTRSOU_MIDDLE);
    const VTextCorners o = Outline(t);
    EXPECT_NEAR(P(ann, s->p1).y, o[3].y + 0.2, 1e-6);
    EXPECT_EQ(LastJob(), CString("朱書き"));
    Man().GetSelBuff()->Clear(0);
    view->update();
    Flush(view);
    Shot("TextEndToEnd_redInk");
    Undo();
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(static_cast<const VString*>(t->GetVShape())->prm.sou, VSTRSOU_NONE);
}

// Three texts lined up on the first by fronts, tops and centres; one job each, undone exactly.
TEST_F(TextEndToEnd, AlignmentOfThreeTexts)
{
    VCElm* ref = AddText("基準", PaperOf(QPoint(300, 300)), PaperOf(QPoint(300, 300)));
    VCElm* b = AddText("長い文字列", PaperOf(QPoint(360, 360)), PaperOf(QPoint(360, 360)));
    VCElm* c = AddText("短", PaperOf(QPoint(250, 420)), PaperOf(QPoint(250, 420)));
    auto outline = [](VCElm* e) { return Outline(e); };
    const VTextCorners r = outline(ref);
    struct Row {
        UINT id;
        int mode;
    } rows[] = {{VCMD_TEXT_ALIGN_FRONT, 11}, {VCMD_TEXT_ALIGN_TOP, 13}, {VCMD_TEXT_ALIGN_CENTER, 15}};
    for (const Row& row : rows) {
        const VTextCorners b0 = outline(b);
        const VTextCorners c0 = outline(c);
        Select({ref, b, c});
        Start(row.id);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        EXPECT_EQ(LastJob(), CString("文字整列"));
        for (VCElm* e : {b, c}) {
            const VTextCorners o = outline(e);
            if (row.mode == 11) {
                EXPECT_NEAR(o[0].x, r[0].x, 1e-6);
            }
            if (row.mode == 13) {
                EXPECT_NEAR(o[3].y, r[3].y, 1e-6);
            }
            if (row.mode == 15) {
                EXPECT_NEAR((o[0].x + o[1].x) / 2.0, (r[0].x + r[1].x) / 2.0, 1e-6);
            }
        }
        EXPECT_EQ(outline(ref)[0], r[0]) << "the reference never moves";
        Man().GetSelBuff()->Clear(0);
        Undo();
        EXPECT_EQ(outline(b)[0], b0[0]);
        EXPECT_EQ(outline(c)[0], c0[0]);
    }
    // One text and a line only warn.
    boxes.clear();
    Man().GetSelBuff()->Add(AddShape(new VLine(VPt{0, 0}, VPt{10, 0})));
    Select({ref});
    const int jobs = Jobs();
    Start(VCMD_TEXT_ALIGN_FRONT);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("複数の文字を選択してから実行してください。"));
    EXPECT_EQ(Jobs(), jobs);
}

// A reference at 30°: the others move along 30° for the fronts and across it for the tops.
TEST_F(TextEndToEnd, AlignmentAlongATurnedReference)
{
    const double a = VGetPi() / 6.0;
    const VPt o{100.0, 100.0};
    VCElm* ref = AddText("基準", o, VPt{o.x + std::cos(a), o.y + std::sin(a)});
    VCElm* other = AddText("他", VPt{130.0, 90.0}, VPt{131.0, 90.0});
    auto frame = [&](VCElm* e) {
        VTextCorners c = Outline(e);
        for (VPt& p : c) {
            const double x = (p.x - o.x) * std::cos(a) + (p.y - o.y) * std::sin(a);
            const double y = -(p.x - o.x) * std::sin(a) + (p.y - o.y) * std::cos(a);
            p = VPt{x, y};
        }
        return c;
    };
    auto minX = [](const VTextCorners& c) { return std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x)); };
    auto maxY = [](const VTextCorners& c) { return std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y)); };
    const VTextCorners r = frame(ref);
    const VTextCorners before = frame(other);
    Select({ref, other});
    Start(VCMD_TEXT_ALIGN_FRONT);
    VTextCorners after = frame(other);
    EXPECT_NEAR(minX(after), minX(r), 1e-6);
    EXPECT_NEAR(maxY(after), maxY(before), 1e-6) << "moved along the reference only";
    Man().GetSelBuff()->Clear(0);
    Select({ref, other});
    Start(VCMD_TEXT_ALIGN_TOP);
    after = frame(other);
    EXPECT_NEAR(maxY(after), maxY(r), 1e-6);
    EXPECT_NEAR(minX(after), minX(r), 1e-6) << "moved across the reference only";
}

// The history holds the 20 newest texts, the chosen one first, never an empty one, and comes back
// in a new dialog; the dialog reopens at its last size.
TEST_F(TextEndToEnd, TextHistoryAndPlacementSurvive)
{
    for (int i = 0; i < 22; ++i) {
        CString text;
        text.Format("測点%d", i);
        AnswerText(VToQString(text));
        CString out;
        ASSERT_TRUE(StrTextDlg::Show(&out, &Man(), 0, view));
    }
    AnswerText(VToQString("測点5"));
    CString out;
    ASSERT_TRUE(StrTextDlg::Show(&out, &Man(), 0, view));
    QSize wanted;
    WhenModal([&wanted](QWidget* dlg) {
        dlg->resize(dlg->width() + 80, dlg->height() + 40);
        wanted = dlg->size();
        Press(dlg, QStringLiteral("OK"));
    });
    ASSERT_TRUE(StrTextDlg::Show(&out, &Man(), 0, view));
    QSize shown;
    WhenModal([&](QWidget* dlg) {
        shown = dlg->size();
        auto* d = dynamic_cast<StrTextDlg*>(dlg);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->History().GetNum(), 20);
        EXPECT_EQ(d->History().GetText(0), CString("測点5"));
        EXPECT_EQ(d->History().GetText(1), CString("測点21"));
        EXPECT_EQ(d->History().GetText(19), CString("測点2"));
        Press(dlg, QStringLiteral("OK"));
    });
    ASSERT_TRUE(StrTextDlg::Show(&out, &Man(), 0, view));
    EXPECT_EQ(shown, wanted) << "reopened at its last size";
}

// A character that the drawing's code page cannot hold is refused with a message naming it; the
// dialog stays open with the text for correcting.
TEST_F(TextEndToEnd, TypedCharacterOutsideTheCodePageIsRefused)
{
    boxes.clear();
    bool stillOpen = false;
    WhenModal([&](QWidget* dlg) {
        auto* edit = dlg->findChild<QPlainTextEdit*>();
        edit->setPlainText(QString::fromUtf8("\xF0\x9F\x98\x80 A"));
        Press(dlg, QStringLiteral("OK"));
        stillOpen = dlg->isVisible();
        edit->setPlainText(QStringLiteral("A"));
        Press(dlg, QStringLiteral("OK"));
    });
    CString out;
    ASSERT_TRUE(StrTextDlg::Show(&out, &Man(), 0, view));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find("U+1F600"), 0);
    EXPECT_EQ(out, CString("A"));
}

// The calculator over three picked texts: 12.5 + 2.5, then × 3 gives 45, placed with a click as a
// new text; the kind of number is asked again afterwards, and "終了" ends the command.
TEST_F(TextEndToEnd, CalculatorPlacesItsRunningValue)
{
    const VPt at[] = {PaperOf(QPoint(300, 300)), PaperOf(QPoint(300, 380)), PaperOf(QPoint(300, 460))};
    const char* values[] = {"12.5", "２．５", "×3"};
    std::vector<QPoint> on;
    for (int i = 0; i < 3; ++i) {
        VCElm* t = AddText(values[i], at[i], at[i]);
        on.push_back(ClientOf(P(t, static_cast<const VString*>(t->GetVShape())->p1)) + QPoint(3, -3));
    }
    view->update();
    Flush(view);
    WhenModal([](QWidget* dlg) { Press(dlg, VToQString("数値計算")); });
    Start(VCMD_TEXT_CALC);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[文字計算] 文字を選択してください。"));
    const char* ops[] = {"＋", "＋", "＊"};
    for (int i = 0; i < 3; ++i) {
        const QString op = VToQString(ops[i]);
        WhenModal([op](QWidget* dlg) { Press(dlg, op); });
        Click(on[i]);
    }
    EXPECT_EQ(Man().GetMessageText(), CString("[文字計算] 数値( 45 ) 文字を選択してください。"));
    const size_t before = Texts().size();
    Click(QPoint(450, 300), Qt::RightButton);
    WhenModal([](QWidget* dlg) { Press(dlg, VToQString("終了")); });
    Click(QPoint(450, 300));
    std::vector<VCElm*> texts = Texts();
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(static_cast<const VString*>(texts.back()->GetVShape())->text, CString("45"));
    EXPECT_EQ(LastJob(), CString("文字配置"));
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// Three-point leaders are made at the fourth click (the pick and three points); many-point ones
// only on a right click or "確定", and only with at least two leader points.
TEST_F(TextEndToEnd, LeadersOfThreeAndOfManyPoints)
{
    struct Case {
        const char* button;
        const char* title;
        std::vector<QPoint> points; // after the pick
        int finish;                 // 0 made by the last click, 1 right click, 2 "確定"
    };
    const std::vector<Case> cases = {
        {"３点引き出し", "[文字引き出し(３点)]", {{300, 350}, {420, 380}, {470, 330}}, 0},
        {"複数点引き出し", "[文字引き出し(複数点)]", {{300, 300}, {360, 340}, {440, 310}, {470, 360}}, 1},
        {"複数点引き出し", "[文字引き出し(複数点)]", {{300, 350}, {470, 330}}, 2},
    };
    int y = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        VCElm* t = AddText("No.2", PaperOf(QPoint(400, y)), PaperOf(QPoint(400, y)));
        y += 50;
        view->update();
        Flush(view);
        WhenModal([&c](QWidget* dlg) { Press(dlg, VToQString(c.button)); });
        Start(VCMD_TEXT_LEADER);
        ASSERT_NE(Running(), nullptr);
        Click(On(t));
        const int jobs = Jobs();
        for (size_t i = 0; i + 1 < c.points.size(); ++i) {
            Click(c.points[i]);
            CString prompt;
            prompt.Format("%s %d点目を入力してください。", c.title, static_cast<int>(i) + 2);
            EXPECT_EQ(Man().GetMessageText(), prompt);
        }
        EXPECT_EQ(t->GetParent(-1), Grp()) << "no leader before the last point";
        Move(c.points.back());
        if (c.finish == 0) {
            Click(c.points.back());
        } else {
            Click(c.points.back());
            EXPECT_EQ(t->GetParent(-1), Grp()) << "a many-point leader waits for its end";
            if (c.finish == 1)
                Click(c.points.back(), Qt::RightButton);
            else
                Running()->ButtonMouseMoveRun(12);
            Flush(view);
        }
        ExpectLeader(t, c.points);
        EXPECT_EQ(Jobs(), jobs + 1);
        EXPECT_EQ(LastJob(), CString("文字引き出し"));
        CString waiting;
        waiting.Format("%s 文字を選択してください。", c.title);
        EXPECT_EQ(Man().GetMessageText(), waiting) << "the next click picks a text anew";
        Click(QPoint(450, 120), Qt::RightButton);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }

    // A many-point leader with a single point is refused, on a right click as by "確定": the right
    // click takes the point back instead.
    VCElm* t = AddText("No.3", PaperOf(QPoint(460, 120)), PaperOf(QPoint(460, 120)));
    view->update();
    Flush(view);
    WhenModal([](QWidget* dlg) { Press(dlg, VToQString("複数点引き出し")); });
    Start(VCMD_TEXT_LEADER);
    Click(On(t));
    Click(QPoint(460, 300));
    const int jobs = Jobs();
    Running()->ButtonMouseMoveRun(12);
    Click(QPoint(450, 120), Qt::RightButton);
    EXPECT_EQ(Jobs(), jobs);
    EXPECT_EQ(Man().GetMessageText(), CString("[文字引き出し(複数点)] 1点目を入力してください。"));
    EXPECT_EQ(t->GetParent(-1), Grp());
}

// Changing the number of points mid-way drops the points that the new kind cannot use: from five
// entered points (the pick and four), two points keep only the pick, three points the pick and the
// first point; the leader then uses the points entered afterwards. Cancel changes nothing.
TEST_F(TextEndToEnd, ChangingTheLeaderKindDropsSurplusPoints)
{
    struct Case {
        const char* button;
        const char* prompt;       // right after the change
        bool keepsFirst;          // the first leader point survives the change
        std::vector<QPoint> more; // points that make the leader after the change
    };
    const std::vector<Case> cases = {
        {"２点引き出し", "[文字引き出し(２点)] 1点目を入力してください。", false, {{250, 330}, {330, 360}}},
        {"３点引き出し", "[文字引き出し(３点)] 2点目を入力してください。", true, {{330, 360}, {420, 370}}},
    };
    const std::vector<QPoint> first = {{300, 300}, {360, 340}, {440, 310}, {470, 360}};
    int y = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        VCElm* t = AddText("No.4", PaperOf(QPoint(400, y)), PaperOf(QPoint(400, y)));
        y += 60;
        view->update();
        Flush(view);
        WhenModal([](QWidget* dlg) { Press(dlg, VToQString("複数点引き出し")); });
        Start(VCMD_TEXT_LEADER);
        ASSERT_NE(Running(), nullptr);
        Click(On(t));
        for (const QPoint& p : first) Click(p);
        EXPECT_EQ(Man().GetMessageText(), CString("[文字引き出し(複数点)] 5点目を入力してください。"));
        Params("キャンセル");
        EXPECT_EQ(Man().GetMessageText(), CString("[文字引き出し(複数点)] 5点目を入力してください。"));
        ASSERT_NE(Running(), nullptr) << "cancel mid-way keeps the command";
        Params(c.button);
        EXPECT_EQ(Man().GetMessageText(), CString(c.prompt));
        for (const QPoint& p : c.more) {
            Move(p);
            Click(p);
        }
        std::vector<QPoint> want;
        if (c.keepsFirst) want.push_back(first[0]);
        for (const QPoint& p : c.more) want.push_back(p);
        ExpectLeader(t, want);
        Click(QPoint(450, 120), Qt::RightButton);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
}

// A click over two annotations whose leaders lie on each other releases both, as one job; a click
// on nothing releases nothing, and undo gives both leaders back.
TEST_F(TextEndToEnd, LeaderReleaseByClickTakesOverlappingAnnotations)
{
    VCElm* a = AddText("A1", PaperOf(QPoint(300, 150)), PaperOf(QPoint(300, 150)));
    Annotate(a, {PaperOf(QPoint(250, 250)), PaperOf(QPoint(300, 300))});
    VCElm* c = AddText("C1", PaperOf(QPoint(250, 430)), PaperOf(QPoint(250, 430)));
    VCElm* d = AddText("D1", PaperOf(QPoint(270, 445)), PaperOf(QPoint(270, 445)));
    Annotate(c, {PaperOf(QPoint(340, 380)), PaperOf(QPoint(460, 380))});
    Annotate(d, {PaperOf(QPoint(340, 380)), PaperOf(QPoint(460, 380))});
    view->update();
    Flush(view);

    Start(VCMD_TEXT_LEADER_DEL);
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[文字引き出し解除] 文字を選択してください。"));
    const int jobs = Jobs();
    Click(QPoint(400, 380));
    EXPECT_EQ(Jobs(), jobs + 1);
    EXPECT_EQ(LastJob(), CString("文字引き出し解除"));
    EXPECT_TRUE(LeaderOf(c).empty());
    EXPECT_TRUE(LeaderOf(d).empty());
    EXPECT_FALSE(c->GetFlag() & 1u);
    EXPECT_FALSE(d->GetFlag() & 1u);
    EXPECT_EQ(LeaderOf(a).size(), 2u) << "away from the click";

    // Clear of the right-button window too, which a window manager's title bar pushes further
    // down over the view's top-left corner.
    Click(QPoint(600, 200));
    EXPECT_EQ(Jobs(), jobs + 1) << "a click on nothing releases nothing";
    Click(QPoint(600, 200), Qt::RightButton);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    Undo();
    EXPECT_EQ(LeaderOf(c).size(), 2u);
    EXPECT_EQ(LeaderOf(d).size(), 2u);
    EXPECT_TRUE(c->GetFlag() & 1u);
}

// The angle dialog of the one-point text ("角度変更") shows the angle as degrees, minutes and
// seconds, takes a typed one, and leaves the angle as it was when cancelled; the next text is
// written in that direction.
TEST_F(TextEndToEnd, AngleDialogSetsTheWritingDirection)
{
    AnswerText(VToQString("方向"));
    Start(VCMD_TEXT_ADD1);
    auto* cmd = dynamic_cast<VCadOpsAddStr1*>(Running());
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(2), CString("角度変更"));
    const UINT angleId = cmd->GetRButtonMouseMoveCmdID(2);
    const double want = (45.0 + 30.0 / 60.0 + 15.0 / 3600.0) * std::acos(-1.0) / 180.0;

    struct Step {
        const char* typed; // empty: nothing typed
        bool cancel;
        const char* shown; // when the dialog opened
    };
    const Step steps[] = {{"45.3015", false, "0.0000"}, {"10", true, "45.3015"}, {"", true, "45.3015"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.typed);
        QString shown;
        const QString typed = QString::fromLatin1(st.typed);
        const bool cancel = st.cancel;
        WhenModal([&shown, typed, cancel](QWidget* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>();
            if (edit) {
                shown = edit->text();
                if (!typed.isEmpty()) {
                    edit->selectAll();
                    QTest::keyClicks(edit, typed);
                }
                QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
            }
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the key did not close the dialog";
                if (auto* d = qobject_cast<QDialog*>(dlg)) d->reject();
            }
        });
        cmd->ButtonMouseMoveRun(angleId);
        Flush(view);
        EXPECT_EQ(shown, QString::fromLatin1(st.shown));
        EXPECT_NEAR(cmd->GetAngle(), want, 1e-9);
        ASSERT_EQ(Running(), cmd);
    }
    Click(QPoint(400, 300));
    std::vector<VCElm*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    const auto* s = static_cast<const VString*>(texts[0]->GetVShape());
    const VPt p1 = P(texts[0], s->p1);
    const VPt p2 = P(texts[0], s->p2);
    EXPECT_NEAR(std::atan2(p2.y - p1.y, p2.x - p1.x), want, 1e-9);
    EXPECT_NEAR(std::hypot(p2.x - p1.x, p2.y - p1.y), s->GetDx(-1), 1e-6);
    Click(QPoint(400, 300), Qt::RightButton);
}

} // namespace
