// End to end, in-process: a closed traverse and a straight route with its stakes computed in their
// dialogs, each figure put on the drawing by the calc-work pane's 図化, the page written by the DXF
// export command and read by the DXF import into a new drawing. Every text comes back at the height it was drawn and in its colour,
// every point mark at the conditions' size, every line in its colour.

#ifdef VDXFCMDS_PLUGIN

#include "MainFrm.h"
#include "MainFrmPanes.h"
#include "ModeDlg.h"
#include "TravCmd.h"
#include "TravDlg.h"
#ifdef VSTAKECALC_PLUGIN
#include "KuiCmd.h"
#include "KuiList.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VMatrix.h"
#endif
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCMat.h"
#include "VCadCalcList.h"
#include "VCadCalcWork.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCircle.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdIds.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VString.h"
#include "VSysReg.h"
#include "VTestTool.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace vcadtest;

namespace {

// Presses the export area dialog's button once the dialog is up.
void PressInModeDlg(int id)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, id] {
        auto* dlg = dynamic_cast<VDxf::ModeDlg*>(QApplication::activeModalWidget());
        auto* b = dlg ? dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(id)) : nullptr;
        if (!b) return;
        timer->stop();
        timer->deleteLater();
        b->click();
    });
    timer->start(0);
}

// What a peer sees of a drawing: texts by their words, marks by their radius, lines by their
// colour.
struct Seen {
    std::map<std::string, std::vector<std::pair<double, int>>> texts; // height, colour
    std::vector<std::pair<double, int>> marks;                        // radius, colour
    std::vector<int> lineColours;
    int paperFaces = 0;
};

void Walk(const VGdbRec* rec, const std::function<void(const VCElm*)>& visit)
{
    if (!rec || !rec->IsOKRec()) return;
    if (rec->GetID() == VGDBID_ELM) {
        visit(static_cast<const VCElm*>(rec));
        return;
    }
    if (VGdbIsTblID(rec->GetID())) {
        const auto* t = static_cast<const VGdbTbl*>(rec);
        for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) Walk(c, visit);
    }
}

void Sort(Seen* s)
{
    for (auto& [k, v] : s->texts) std::sort(v.begin(), v.end());
    std::sort(s->marks.begin(), s->marks.end());
    std::sort(s->lineColours.begin(), s->lineColours.end());
}

class DxfFigureRoundTrip : public ProgramTest {
protected:
    DxfFigureRoundTrip()
        : ProgramTest(PlugIns{
              {QStringLiteral(VPOLYGONCALC_PLUGIN), QStringLiteral("VPolygonCalc.so")},
              {QStringLiteral(VDXFCMDS_PLUGIN), QStringLiteral("VDxfCmds.so")},
#ifdef VSTAKECALC_PLUGIN
              {QStringLiteral(VSTAKECALC_PLUGIN), QStringLiteral("VStakeCalc.so")},
#endif
          })
    {}
    void BeforeStart() override { ASSERT_TRUE(CopyAttrFile(ALVANE_BIN_DIR)); }
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        previous = VSetFileChooserHandler([this](const VFileChooserRequest&, CString* out) {
            *out = Cp(root.filePath("figure.dxf"));
            return 1;
        });
        VSysSetUserReg("VCAD", "CmdDxf", "DXF_PATH", Cp(root.path()));
    }
    void TearDown() override
    {
        VSetFileChooserHandler(previous);
        ProgramTest::TearDown();
    }
    void Run(UINT id)
    {
        frame->OnMenuCommand(id);
        Flush(view);
    }
    VFileChooserHandler previous;

    // A closed traverse of four legs computed and confirmed in its dialog.
    void ComputeTraverse()
    {
        answer = IDOK;
        ASSERT_TRUE(StartFromMenu(20202));
        auto* cmd = view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsTrav*>(view->GetCmdEvent(0)) : nullptr;
        ASSERT_NE(cmd, nullptr);
        VTravDlg& dlg = cmd->GetDlg();
        dlg.GetKnownList()->setFocus();
        dlg.GetKnownList()->SetCurPos(0, 4);
        Cells({"0"});
        dlg.GetKnownList()->setFocus();
        dlg.GetKnownList()->SetCurPos(1, 1);
        Cells({"A1", "0", "0", "0"});
        dlg.GetObsList()->setFocus();
        dlg.GetObsList()->SetCurPos(0, 1);
        Cells({"A1", "90", "100", "A2", "90", "100", "A3", "90", "100", "A4", "90", "100.04"});
        Press(&dlg, TRAVDLG_BTN_CALC);
        ASSERT_TRUE(dlg.Elm().IsCalc());
        Press(&dlg, TRAVDLG_BTN_OK);
        Flush(view);
        ASSERT_EQ(view->GetCmdEventNum(), 0);
    }

    // The calculation in the work list's first row put on the drawing by 図化 in the calculation's
    // colour, exported, imported into a new drawing (or the same one, in the same view) and
    // compared on paper with what the drawing showed.
    void FigureComesBack(bool sameDrawing = false)
    {
        // The figure in the calculation's colour: yellow for its lines, marks and texts.
        VCmdCalcPrintElmJkn* jkn = Doc()->elmJkn.get();
        ASSERT_NE(jkn, nullptr);
        for (VCElmAttr* a : {&jkn->line1.attr, &jkn->line2.attr, &jkn->plot.attr, &jkn->pt.attr, &jkn->dist.attr,
                             &jkn->dirAng.attr, &jkn->innAng.attr, &jkn->area.attr, &jkn->other.attr, &jkn->coord.attr})
            a->color = a->textColor = 2;

        frame->GetPane(301)->show();
        QApplication::processEvents();
        CalcListDlg* list = frame->GetPaneParts()->GetCalcListDlg();
        list->ResetCalcWorkList();
        list->GetList()->ResetSelect(-1, -1);
        list->GetList()->SetSelect(0, -1);
        auto* make = qobject_cast<QAbstractButton*>(VGetDlgItem(list, 1006));
        ASSERT_NE(make, nullptr);
        make->click();
        Flush(view);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("図化作成してよろしいですか。"));
        boxes.clear();

        const double markSize = jkn->plot.size, nameSize = jkn->pt.size;
        Seen drawn;
        // A point the figure marks and the point table holds is one point of the drawing.
        std::set<std::tuple<std::string, double, double>> points;
        Walk(Man().GetCdb(-1), [&](const VCElm* e) {
            const VShape* s = e->GetVShape();
            const VCElmAttr* a = e->GetElmAttr();
            const VGdbTbl* parent = e->GetParent(-1);
            if (s->GetID() == VShapeIDPoint && parent && parent->TypeNo() == 100 && !parent->GetName().IsEmpty()) {
                const VPt& p = static_cast<const VPoint*>(s)->pt;
                if (!points.insert({VCp932ToUtf8(parent->GetName()), p.x, p.y}).second) return;
                if (IsVCElmFacePaper(a->flags)) ++drawn.paperFaces;
                drawn.marks.push_back({markSize / 2, a->color});
                drawn.texts[VCp932ToUtf8(parent->GetName())].push_back({nameSize, a->textColor});
                return;
            }
            if (s->GetID() == VShapeIDCircle) {
                // Only a closed shape has a face to show.
                if (IsVCElmFacePaper(a->flags)) ++drawn.paperFaces;
                drawn.marks.push_back({static_cast<const VCircle*>(s)->radius, a->color});
            } else if (s->GetID() == VShapeIDString) {
                const auto* t = static_cast<const VString*>(s);
                drawn.texts[VCp932ToUtf8(t->text)].push_back({t->prm.height, a->textColor});
            } else if (s->GetID() == VShapeIDLine || s->GetID() == VShapeIDPoly) {
                drawn.lineColours.push_back(a->color);
            }
        });
        size_t texts = 0;
        for (const auto& t : drawn.texts) texts += t.second.size();
        ASSERT_GT(texts, 4u) << "the figure's names, distances and angles are on the drawing";
        ASSERT_FALSE(drawn.marks.empty());
        ASSERT_FALSE(drawn.lineColours.empty());

        PressInModeDlg(MODEDLG_ALL);
        Run(VCMD_DXF_WRITE);
        ASSERT_TRUE(QFile::exists(root.filePath("figure.dxf")));
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : VCp932ToUtf8(boxes[0].text));
        QByteArray audit;
        if (VTestTool("python3",
                      {"-c", "import sys, ezdxf\nprint(len(ezdxf.readfile(sys.argv[1]).audit().errors))",
                       root.filePath("figure.dxf")},
                      &audit)) {
            EXPECT_EQ(audit.trimmed(), "0") << "ezdxf's audit of the export";
        }

        if (!sameDrawing) {
            answer = IDNO;
            Run(57600);
        }
        boxes.clear();
        VGdbRec* before = nullptr;
        for (VGdbRec* r = Man().GetCdb(-1)->TopData(); r; r = Man().GetCdb(-1)->NextData(r)) before = r;
        Run(VCMD_DXF_READ);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : VCp932ToUtf8(boxes[0].text));
        VGdbRec* imported = nullptr;
        for (VGdbRec* r = Man().GetCdb(-1)->TopData(); r; r = Man().GetCdb(-1)->NextData(r)) imported = r;
        ASSERT_NE(imported, before);

        Seen back;
        Walk(imported, [&](const VCElm* e) {
            const VShape* s = e->GetVShape();
            const VCElmAttr* a = e->GetElmAttr();
            // A paper-coloured face comes back as an element of its own, drawn by its face only.
            if (IsVCElmFacePaper(a->flags) && a->color == 255)
                ++back.paperFaces;
            else if (s->GetID() == VShapeIDCircle) {
                // The mark's size on paper, through the matrix the import gave it.
                VCircle c(*static_cast<const VCircle*>(s));
                if (const VCMat* m = e->GetMat()) c.MatrixUP(m->GetVGMat());
                back.marks.push_back({c.radius, a->color});
            } else if (s->GetID() == VShapeIDString)
                back.texts[VCp932ToUtf8(static_cast<const VString*>(s)->text)].push_back(
                    {static_cast<const VString*>(s)->prm.height, a->textColor});
            else if (s->GetID() == VShapeIDLine || s->GetID() == VShapeIDPoly)
                back.lineColours.push_back(a->color);
        });
        Sort(&drawn);
        Sort(&back);

        ASSERT_EQ(back.marks.size(), drawn.marks.size());
        for (size_t i = 0; i < drawn.marks.size(); ++i) {
            EXPECT_NEAR(back.marks[i].first, drawn.marks[i].first, 1e-9) << "mark " << i;
            EXPECT_EQ(back.marks[i].second, drawn.marks[i].second) << "mark " << i;
        }
        EXPECT_EQ(back.lineColours, drawn.lineColours);
        EXPECT_EQ(back.paperFaces, drawn.paperFaces);
        for (const auto& [text, was] : drawn.texts) {
            const auto it = back.texts.find(text);
            ASSERT_NE(it, back.texts.end()) << text;
            ASSERT_EQ(it->second.size(), was.size()) << text;
            for (size_t i = 0; i < was.size(); ++i) {
                EXPECT_NEAR(it->second[i].first, was[i].first, 1e-6 * was[i].first) << text;
                EXPECT_EQ(it->second[i].second, was[i].second) << text;
            }
        }
        EXPECT_EQ(back.texts.size(), drawn.texts.size());
    }
};

} // namespace

TEST_F(DxfFigureRoundTrip, TraverseFigureComesBackAtItsSizesAndColours)
{
    ComputeTraverse();
    FigureComesBack();
}

// The same figure read back into the drawing it came from, in the view it was written from.
TEST_F(DxfFigureRoundTrip, TraverseFigureComesBackIntoTheSameView)
{
    ComputeTraverse();
    FigureComesBack(true);
}

#ifdef VSTAKECALC_PLUGIN
// 杭計算(直線): a straight route from A to B with its stakes every 20 m and its side stakes 10 m
// left and right, computed, confirmed and put on the drawing.
TEST_F(DxfFigureRoundTrip, StakeLineFigureComesBackAtItsSizesAndColours)
{
    answer = IDYES;
    ASSERT_TRUE(StartFromMenu(static_cast<int>(VCMD_CALC_KUIL)));
    auto* cmd = dynamic_cast<VCadOpsKuiL*>(Running());
    ASSERT_NE(cmd, nullptr);
    CmdKuiLDlg& dlg = cmd->GetDlg();
    const auto typeAt = [](CmdCalcBaseList* grid, int row, int column, std::initializer_list<const char*> texts) {
        grid->setFocus();
        grid->SetCurPos(row, column);
        Cells(texts);
    };
    typeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10"});
    VKuiList* base = dlg.List(KUILIST_BASE);
    typeAt(base, KUI_FIX_START, 1, {"A", "0", "0", "0"});
    typeAt(base, KUI_FIX_END, 1, {"B", "5"});
    base->setFocus();
    base->SetCurPos(KUI_FIX_END, 1);
    // The end picked on the drawing with CTRL, as the user takes a position.
    VPt paper{60, 80};
    if (VCMat* mat = VCadGetCalcMat(Man().GetCdb(-1))) VMatrixUP(paper, mat->GetVGMat());
    view->SetLockKey(VK_CONTROL);
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paper, VPt{60, 80});
    view->UnLockKey(VK_CONTROL);
    Press(&dlg, VCMDCALC_BTN_CALC);
    Flush(view);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    ASSERT_EQ(dlg.Elm().rows.size(), 18u);
    Press(&dlg, VCMDCALC_BTN_OK);
    Flush(view);
    ASSERT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : VCp932ToUtf8(boxes[0].text));
    boxes.clear();
    FigureComesBack();
}
#endif

#endif
