// The dimension plug-in on a real view and document manager: the entry table, the stored block's
// bytes and sections, the parameter dialogs driven as widgets, and each command's clicks making one
// parts record through the builder in one undo job, with values checked against the plane formulas.

#include "VCadOpsTestSupport.h"

#include "VArc.h"
#include "VCadOpsMeas2Pt.h"
#include "VCadOpsMeasArc.h"
#include "VCadOpsMeasElm.h"
#include "VCadOpsMeasInAng.h"
#include "VCadOpsMeasPVH.h"
#include "VCadOpsMeasR.h"
#include "VCircle.h"
#include "VDimCmds.h"
#include "VDimPrmDlg.h"
#include "VEdit.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VRecordDC.h"
#include "VSpline.h"
#include "VString.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <typeinfo>
#include <vector>

namespace {

const char* const kSections[] = {"Meas2Pt", "MeasArc", "MeasInAng", "MeasPVH", "MeasR0", "MeasR1", "MeasElm"};

void ClearSettings()
{
    for (const char* s : kSections) VSysDelUserReg("VCAD", "", s);
}

std::vector<BYTE> Stored(const char* section, const char* value)
{
    std::vector<BYTE> out(VSysSizeUserReg("VCAD", section, value));
    if (!out.empty()) VSysGetUserReg("VCAD", section, value, out.data(), static_cast<DWORD>(out.size()));
    return out;
}

// The defaults as the table of the block gives them, byte by byte.
std::vector<BYTE> DefaultBytes(BYTE kind)
{
    std::vector<BYTE> b(96, 0);
    b[0] = kind;
    b[1] = 2;
    auto put = [&](int at, double v) { std::memcpy(&b[static_cast<size_t>(at)], &v, 8); };
    put(8, 5.0);
    b[16] = 0x27;
    b[17] = 0x3C;
    const double lens[8] = {5, 20, 5, 5, 20, 5, 5, 5};
    for (int i = 0; i < 8; ++i) put(24 + 8 * i, lens[i]);
    b[88] = 0x02;
    return b;
}

struct Made {
    const VCParts* parts = nullptr;
    std::vector<const VLine*> lines;
    std::vector<const VArc*> arcs;
    std::vector<const VString*> texts;
};

Made Contents(const VGdbRec* rec)
{
    Made m;
    m.parts = dynamic_cast<const VCParts*>(rec);
    if (!m.parts) return m;
    for (VGdbRec* r = m.parts->TopData(); r; r = m.parts->NextData(r)) {
        const VShape* s = static_cast<const VCElm*>(r)->GetVShape();
        if (s->GetID() == VShapeIDLine) m.lines.push_back(static_cast<const VLine*>(s));
        if (s->GetID() == VShapeIDArc) m.arcs.push_back(static_cast<const VArc*>(s));
        if (s->GetID() == VShapeIDString) m.texts.push_back(static_cast<const VString*>(s));
    }
    return m;
}

class Dim : public ::testing::Test {
protected:
    CadFixture f;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;

    void SetUp() override
    {
        ClearSettings();
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        // Paper and user coordinates alike, unless a test sets a matrix.
        f.page->curMatNo = -1;
        f.man.ResetData(5);
    }
    void TearDown() override
    {
        f.view->CmdQuit(-101);
        Flush(f.view.get());
        VSetMessageBoxHandler(previous);
    }

    // Starts a command; its first dialog is answered with a mode button.
    template <typename T = VDimCmd> T* Start(UINT cmdId, int modeButton = VDIMDLG_POINTS)
    {
        VTestWhenShown<VDimPrmDlg>([modeButton](VDimPrmDlg* d) {
            if (QAbstractButton* b = d->GetDlgButton(modeButton)) b->click();
        });
        auto* cmd = dynamic_cast<T*>(VDimCmdsCreate(&f.man, cmdId));
        f.view->CmdRun(cmd, 1);
        Flush(f.view.get());
        return cmd;
    }
    // Clicks and moves at exact paper points, with their user points as the view gives them; the
    // view's own cursor goes there first, as the rubber band is redrawn where the cursor is.
    void Cursor(const VPt& p)
    {
        Mouse m(f.view.get());
        const QPoint c = f.Client(p);
        m.Move(c.x(), c.y());
    }
    void L(VCadOpsEvent* cmd, const VPt& p)
    {
        Cursor(p);
        cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, p, f.User(p));
    }
    void R(VCadOpsEvent* cmd, const VPt& p)
    {
        Cursor(p);
        cmd->OnMouseEvent(WM_RBUTTONDOWN, 0, p, f.User(p));
    }
    void Move(VCadOpsEvent* cmd, const VPt& p)
    {
        Cursor(p);
        VRecordDC dc(400, 300);
        cmd->OnRubber(&dc, p, f.User(p), 1);
        cmd->OnRubber(&dc, p, f.User(p), 0);
    }
    VPt At(double dx, double dy) const { return VPt{f.centre.x + dx, f.centre.y + dy}; }
    std::vector<VGdbRec*> Records()
    {
        std::vector<VGdbRec*> out;
        for (VGdbRec* r = f.grp->TopData(); r; r = f.grp->NextData(r))
            if (r->IsOKRec()) out.push_back(r);
        return out;
    }
    CString LastJob() { return f.doc.undo.GetJobTitle(f.doc.undo.GetUndoNum() - 1); }
    CString D(double v) { return f.man.DRndText(v, 0); }
    CString A(double v) { return f.man.ARndText2(v, 0); }
    // The text of the only new record.
    CString TextOfLast()
    {
        const std::vector<VGdbRec*> recs = Records();
        if (recs.empty()) return "(none)";
        const Made m = Contents(recs.back());
        return m.texts.empty() ? CString("(no text)") : m.texts.front()->text;
    }
};

} // namespace

TEST(DimCmdsEntry, TableAnswersEveryCommand)
{
    ClearSettings();
    VDocMgr man;
    struct Row {
        UINT id;
        const std::type_info* type;
    } rows[] = {{1, &typeid(VCadOpsMeasPVH)},
                {2, &typeid(VCadOpsMeasPVH)},
                {3, &typeid(VCadOpsMeasPVH)},
                {4, &typeid(VCadOpsMeas2Pt)},
                {5, &typeid(VCadOpsMeasElm)},
                {6, &typeid(VCadOpsMeasElm)},
                {7, &typeid(VCadOpsMeasArc)},
                {8, &typeid(VCadOpsMeasR)},
                {9, &typeid(VCadOpsMeasR)},
                {10, &typeid(VCadOpsMeasInAng)},
                {0, nullptr},
                {11, nullptr}};
    for (const Row& r : rows) {
        std::unique_ptr<VCadOpsEvent> cmd(VDimCmdsCreate(&man, r.id));
        if (!r.type) {
            EXPECT_EQ(cmd, nullptr) << r.id;
            continue;
        }
        ASSERT_NE(cmd, nullptr) << r.id;
        const auto& made = *cmd;
        EXPECT_EQ(typeid(made), *r.type) << r.id;
    }
}

// Each command writes the whole block under its own section with its kind forced; the defaults are
// the table's 96 bytes, padding included. The radius form drops its start whisker in the scissors
// form, the interior angle draws only the dimension line and the text in the normal form.
TEST(DimCmdsBlock, DefaultsAreTheTablesBytesInEachCommandsSection)
{
    ClearSettings();
    VDocMgr man;
    struct Row {
        UINT id;
        const char* section;
        const char* value;
        BYTE kind;
        BYTE bits;
        BYTE shortBits;
    } rows[] = {{1, "MeasPVH", "VCadStrMeasPrm2", 0, 0x27, 0x3C}, {2, "MeasPVH", "VCadStrMeasPrm2", 1, 0x27, 0x3C},
                {3, "MeasPVH", "VCadStrMeasPrm2", 2, 0x27, 0x3C}, {4, "Meas2Pt", "VCadStrMeasPrm", 3, 0x27, 0x3C},
                {7, "MeasArc", "VCadStrMeasPrm2", 4, 0x27, 0x3C}, {8, "MeasR0", "VCadStrMeasPrm", 5, 0x27, 0x34},
                {9, "MeasR1", "VCadStrMeasPrm", 6, 0x27, 0x3C},   {10, "MeasInAng", "VCadStrMeasPrm2", 4, 0x24, 0x3C}};
    for (const Row& r : rows) {
        ClearSettings();
        delete VDimCmdsCreate(&man, r.id);
        std::vector<BYTE> want = DefaultBytes(r.kind);
        want[16] = r.bits;
        want[17] = r.shortBits;
        EXPECT_EQ(Stored(r.section, r.value), want) << r.id;
        if (r.id == 1) {
            EXPECT_EQ(VSysSizeUserReg("VCAD", "MeasPVH", "m_PtType"), 4u);
        }
    }
    // The element dimensions keep only their placement switch.
    ClearSettings();
    delete VDimCmdsCreate(&man, 5);
    EXPECT_EQ(VSysSizeUserReg("VCAD", "MeasElm", "m_IsTurn180"), 4u);
    EXPECT_EQ(VSysIsUserReg("VCAD", "MeasElm", "VCadStrMeasPrm"), 0);

    // A stored kind is never used; a value of another size, or with a length that is no number,
    // gives the defaults.
    VCadStrMeasPrm odd = VDimMeasPrmDefault();
    odd.kind = 9;
    odd.shortLen = 7.25;
    VSysSetUserReg("VCAD", "Meas2Pt", "VCadStrMeasPrm", &odd, sizeof odd);
    {
        VCadOpsMeas2Pt cmd(&man);
        EXPECT_EQ(cmd.m_MeasPrm.kind, 3);
        EXPECT_EQ(cmd.m_MeasPrm.shortLen, 7.25);
    }
    VSysSetUserReg("VCAD", "Meas2Pt", "VCadStrMeasPrm", &odd, 95);
    {
        VCadOpsMeas2Pt cmd(&man);
        EXPECT_EQ(cmd.m_MeasPrm.shortLen, 5.0);
    }
    odd.gap1 = std::nan("");
    VSysSetUserReg("VCAD", "Meas2Pt", "VCadStrMeasPrm", &odd, sizeof odd);
    {
        VCadOpsMeas2Pt cmd(&man);
        EXPECT_EQ(cmd.m_MeasPrm.gap1, 5.0);
        EXPECT_EQ(cmd.m_MeasPrm.shortLen, 5.0);
    }
}

// A fresh block shows as a first run shows it; a new size and a cleared line go into the block on
// "２点指定" only; キャンセル and Escape store nothing; Enter does not close the dialog.
TEST(DimCmdsDialog, TwoPointDialogShowsAndStoresTheBlock)
{
    VCadStrMeasPrm prm = VDimMeasPrmDefault();
    bool seen = false;
    VTestWhenShown<Meas2PtDlg>([&](Meas2PtDlg* d) {
        seen = true;
        EXPECT_TRUE(d->IsButtonChecked(VDIMDLG_AUTO0 + 2));
        EXPECT_TRUE(d->IsButtonChecked(VDIMDLG_NORMAL));
        EXPECT_TRUE(d->IsButtonChecked(27006));
        EXPECT_FALSE(d->IsButtonChecked(27007));
        EXPECT_FALSE(d->IsButtonChecked(27008));
        for (int id : {27028, 27029, 27030}) EXPECT_TRUE(d->IsButtonChecked(id)) << id;
        auto* size = dynamic_cast<VEdit*>(d->GetDlgItem(VDIMDLG_AUTOSIZE));
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->text(), QStringLiteral("5.00"));
        EXPECT_EQ(dynamic_cast<VEdit*>(d->GetDlgItem(VDIMDLG_LEN6))->text(), QStringLiteral("5.00"));
        EXPECT_FALSE(d->GetDlgItem(IDOK)->isVisible());
        EXPECT_TRUE(d->GetDlgItem(VDIMDLG_POINTS)->isVisible());
        EXPECT_TRUE(d->grab().save(VTestShotPath("Meas2PtDlg")));
        size->setFocus();
        size->setText(QStringLiteral("7.5"));
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        d->GetDlgButton(27006)->click();
        d->GetDlgButton(VDIMDLG_POINTS)->click();
    });
    EXPECT_EQ(RunMeas2PtDlg(&prm, 0, 1, nullptr), VDIM_DLG_POINTS);
    ASSERT_TRUE(seen);
    EXPECT_EQ(prm.shortLen, 7.5);
    EXPECT_EQ(prm.bits, 0x23);

    const VCadStrMeasPrm before = prm;
    VTestWhenShown<Meas2PtDlg>([](Meas2PtDlg* d) {
        d->GetDlgButton(VDIMDLG_SHORT)->click();
        d->GetDlgButton(VDIMDLG_CANCEL3)->click();
    });
    EXPECT_EQ(RunMeas2PtDlg(&prm, 1, 1, nullptr), VDIM_DLG_CANCEL);
    EXPECT_EQ(std::memcmp(&prm, &before, sizeof prm), 0);
    VTestWhenShown<Meas2PtDlg>([](Meas2PtDlg* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(RunMeas2PtDlg(&prm, 1, 1, nullptr), VDIM_DLG_CANCEL);
}

// The layout dialog enables ② only with "②サイズ固定" and "方向固定" only with "３点配置", and stores
// the layout, the switches and ② as the end's fixed length too; the arc dialog always clears the
// fixed direction; the interior-angle dialog keeps the vertical-text switch.
TEST(DimCmdsDialog, LengthDialogsEnableAndStore)
{
    VCadStrMeasPrm prm = VDimMeasPrmDefault();
    int ptType = 3;
    VTestWhenShown<MeasPVHDlg>([](MeasPVHDlg* d) {
        EXPECT_TRUE(d->grab().save(VTestShotPath("MeasPVHDlg")));
        EXPECT_FALSE(d->GetDlgItem(VDIMDLG_LEN2)->isEnabled());
        EXPECT_TRUE(d->GetDlgItem(VDIMDLG_SQUARE)->isEnabled());
        d->GetDlgButton(VDIMDLG_FIXLEN)->click();
        EXPECT_TRUE(d->GetDlgItem(VDIMDLG_LEN2)->isEnabled());
        d->GetDlgButton(VDIMDLG_PT4)->click();
        EXPECT_FALSE(d->GetDlgItem(VDIMDLG_SQUARE)->isEnabled());
        auto* len2 = dynamic_cast<VEdit*>(d->GetDlgItem(VDIMDLG_LEN2));
        len2->setFocus();
        len2->setText(QStringLiteral("12.5"));
        d->GetDlgButton(VDIMDLG_ELEMENT)->click();
    });
    EXPECT_EQ(RunMeasPVHDlg(&prm, &ptType, 0, 1, nullptr), VDIM_DLG_ELEMENT);
    EXPECT_EQ(ptType, 4);
    EXPECT_EQ(prm.len1, 12.5);
    EXPECT_EQ(prm.len2, 12.5);
    EXPECT_EQ(prm.flags & (VCADSTRMEAS_F_FIXED | VCADSTRMEAS_F_SQUARE), VCADSTRMEAS_F_FIXED | VCADSTRMEAS_F_SQUARE);

    VTestWhenShown<MeasArcDlg>([](MeasArcDlg* d) { d->GetDlgButton(VDIMDLG_POINTS)->click(); });
    EXPECT_EQ(RunMeasArcDlg(&prm, 0, 1, nullptr), VDIM_DLG_POINTS);
    EXPECT_EQ(prm.flags & VCADSTRMEAS_F_SQUARE, 0);
    EXPECT_EQ(prm.flags & VCADSTRMEAS_F_FIXED, VCADSTRMEAS_F_FIXED);

    VTestWhenShown<MeasInAngDlg>([](MeasInAngDlg* d) {
        EXPECT_EQ(d->GetDlgButton(VDIMDLG_POINTS)->text(), VToQString("３点指定"));
        d->GetDlgButton(VDIMDLG_VERTICAL)->click();
        d->GetDlgButton(VDIMDLG_POINTS)->click();
    });
    EXPECT_EQ(RunMeasInAngDlg(&prm, 0, 1, nullptr), VDIM_DLG_POINTS);
    EXPECT_EQ(prm.flags & VCADSTRMEAS_F_RADIAL, VCADSTRMEAS_F_RADIAL);

    VTestWhenShown<MeasElmDlg>([](MeasElmDlg* d) { d->GetDlgButton(VDIMDLG_ELEMENT)->click(); });
    EXPECT_EQ(RunMeasElmDlg(&prm, 0, 1, nullptr), VDIM_DLG_ELEMENT);
}

// Start (0, 0) and end (3, 4) without a matrix: parallel 5, horizontal 3, vertical 4, each one parts
// record with the manager's distance text, in one undo job of the command's title that undo takes
// off whole and redo puts back.
TEST_F(Dim, LinearDimensionsOfThreeFour)
{
    struct Row {
        UINT id;
        double value;
        const char* title;
    } rows[] = {{1, 5.0, "平行寸法"}, {2, 3.0, "水平寸法"}, {3, 4.0, "垂直寸法"}};
    for (const Row& r : rows) {
        auto* cmd = Start(r.id);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(f.man.GetMessageText(), "[" + CString(r.title) + "] 始点を入力してください。");
        L(cmd, At(0, 0));
        L(cmd, At(3, 4));
        EXPECT_EQ(f.man.GetMessageText(), "[" + CString(r.title) + "] 配置位置を指定してください。");
        Move(cmd, At(-10, 10));
        ASSERT_NE(cmd->GetPreview(), nullptr);
        L(cmd, At(-10, 10));
        EXPECT_EQ(cmd->GetPtNum(), 0);
        ASSERT_EQ(Records().size(), 1u) << r.id;
        const Made m = Contents(Records().back());
        ASSERT_NE(m.parts, nullptr);
        ASSERT_EQ(m.texts.size(), 1u);
        EXPECT_EQ(m.texts[0]->text, D(r.value)) << r.id;
        EXPECT_EQ(LastJob(), CString(r.title));
        VBuffer redraw;
        ASSERT_TRUE(f.doc.undo.ExecuteUndo(&redraw));
        EXPECT_TRUE(Records().empty());
        ASSERT_TRUE(f.doc.undo.ExecuteRedo(&redraw));
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Contents(Records().back()).texts.size(), 1u);
        ASSERT_TRUE(f.doc.undo.ExecuteUndo(&redraw));
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
}

// On a turned and scaled coordinate system the horizontal and vertical values are the components
// along the paper's axes in user units, and the parallel value the user distance (seeded cases).
TEST_F(Dim, LinearValuesOnATurnedMatrix)
{
    VGMatrix m;
    m.Init();
    m.Turn(0.7);
    m.Scale(2.0);
    VCMat* mat = f.page->cdb->GetVCMat(f.calcMat);
    mat->SetVGMat(m, static_cast<VCMAT_UNIT>(2));
    f.page->curMatNo = f.calcMat;
    f.man.ResetData(5);
    const double scale = 2.0;
    std::mt19937 rng(80);
    std::uniform_real_distribution<double> d(-40.0, 40.0);
    for (UINT id : {1u, 2u, 3u}) {
        auto* cmd = Start(id);
        for (int k = 0; k < 8; ++k) {
            const VPt a = At(d(rng), d(rng));
            const VPt b = At(d(rng), d(rng));
            L(cmd, a);
            L(cmd, b);
            L(cmd, At(0, 0));
            // Independent: the paper difference along the axis asked for, back in user units.
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double want = (id == 1 ? std::hypot(dx, dy) : id == 2 ? std::fabs(dx) : std::fabs(dy)) / scale;
            EXPECT_EQ(TextOfLast(), D(want)) << id << " " << k;
        }
        // The horizontal dimension's line lies level on the paper, the vertical one upright.
        if (id != 1) {
            const Made made = Contents(Records().back());
            bool axial = false;
            for (const VLine* l : made.lines) {
                VLine onPaper = *l;
                onPaper.MatrixUP(m);
                const double d = id == 2 ? onPaper.start.y - onPaper.end.y : onPaper.start.x - onPaper.end.x;
                axial = axial || (std::fabs(d) < 1e-9 && VGGetDist(onPaper.start, onPaper.end) > 1e-6);
            }
            EXPECT_TRUE(axial) << id;
        }
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
}

// Radius and diameter: centre (0, 0) and (3, 4) give 5 and 10 at once; a picked circle of radius 5
// gives the same, a picked short arc of radius 2 its whole circle's 2 and 4; a right click after a
// pick takes the circle off whole.
TEST_F(Dim, RadiusAndDiameter)
{
    const VCElmAttr attr;
    f.grp->AddData(VCElmClone(new VCircle(At(100, 0), 5.0), &attr));
    f.grp->AddData(VCElmClone(new VArc(At(0, -60), 2.0, 0.1, 0.3, 1), &attr));
    const int drawn = static_cast<int>(Records().size());
    for (UINT id : {8u, 9u}) {
        const double k = id == 8 ? 1.0 : 2.0;
        const CString title = id == 8 ? "半径寸法" : "直径寸法";
        auto* cmd = Start(id);
        L(cmd, At(0, 0));
        EXPECT_EQ(f.man.GetMessageText(), "[" + title + "] 円周上の点を入力してください。");
        L(cmd, At(3, 4));
        EXPECT_EQ(TextOfLast(), D(5.0 * k));
        EXPECT_EQ(LastJob(), title);
        cmd->ButtonMouseMoveRun(VDIM_ID_MODE);
        EXPECT_EQ(f.man.GetMessageText(), "[" + title + "] 図形を選択してください。");
        L(cmd, At(105, 0));
        EXPECT_EQ(cmd->GetPtNum(), 2);
        R(cmd, At(105, 0));
        EXPECT_EQ(cmd->GetPtNum(), 0);
        L(cmd, At(105, 0));
        L(cmd, At(100, 30));
        EXPECT_EQ(TextOfLast(), D(5.0 * k));
        // The dimension turned toward the placement: its line ends on the circle above the centre.
        const Made m = Contents(Records().back());
        ASSERT_FALSE(m.lines.empty());
        bool onTop = false;
        for (const VLine* l : m.lines)
            onTop = onTop || VGGetDist(l->end, At(100, 5)) < 1e-9 || VGGetDist(l->start, At(100, 5)) < 1e-9;
        EXPECT_TRUE(onTop);
        const VPt onArc = At(2.0 * std::cos(0.2), -60 + 2.0 * std::sin(0.2));
        L(cmd, onArc);
        L(cmd, At(-20, -60));
        EXPECT_EQ(TextOfLast(), D(2.0 * k));
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
    EXPECT_EQ(static_cast<int>(Records().size()), drawn + 6);
}

// Two points give their distance; a picked line measures to its extension and an arc to its whole
// circle, from the foot of the perpendicular; a spline with no foot under the cursor makes no
// preview and no dimension and says so, and the pick stays for another end.
TEST_F(Dim, TwoPointByPointsAndByElement)
{
    const VCElmAttr attr;
    f.grp->AddData(VCElmClone(new VLine(At(0, 0), At(10, 0)), &attr));
    f.grp->AddData(VCElmClone(new VArc(At(0, -50), 10.0, 0.0, 0.5, 1), &attr));
    VPoly bend;
    bend.AddPt(At(60, 60));
    bend.AddPt(At(70, 65));
    bend.AddPt(At(80, 60));
    f.grp->AddData(VCElmClone(new VSpline(bend), &attr));
    auto* cmd = Start<VCadOpsMeas2Pt>(4);
    L(cmd, At(20, 20));
    L(cmd, At(23, 24));
    EXPECT_EQ(TextOfLast(), D(5.0));
    EXPECT_EQ(LastJob(), CString("２点間寸法"));

    cmd->ButtonMouseMoveRun(VDIM_ID_MODE);
    EXPECT_EQ(f.man.GetMessageText(), CString("[２点間寸法] 図形を選択してください。"));
    L(cmd, At(5, 0));
    ASSERT_EQ(cmd->GetPtNum(), 1);
    L(cmd, At(30, 7));
    EXPECT_EQ(TextOfLast(), D(7.0));
    const Made m = Contents(Records().back());
    ASSERT_FALSE(m.texts.empty());
    EXPECT_TRUE(VGGetDist(m.texts[0]->p1, At(30, 0)) < 1e-9 || VGGetDist(m.texts[0]->p2, At(30, 0)) < 1e-9);

    // Beyond the arc's ends, on its circle's far side: 10 + 4 from the centre's other side.
    L(cmd, At(10 * std::cos(0.25), -50 + 10 * std::sin(0.25)));
    L(cmd, At(-14, -50));
    EXPECT_EQ(TextOfLast(), D(4.0));

    const size_t before = Records().size();
    L(cmd, At(70, 65));
    ASSERT_EQ(cmd->GetPtNum(), 1);
    const VPt off = At(40, 90);
    VPt foot;
    ASSERT_EQ(VGGetVert(cmd->GetStart(), off, &foot), 0) << "the case needs a point without a foot";
    Move(cmd, off);
    EXPECT_EQ(cmd->GetPreview(), nullptr);
    EXPECT_NE(f.man.GetMessageText().Find("垂線の足"), -1);
    L(cmd, off);
    EXPECT_EQ(Records().size(), before);
    EXPECT_EQ(cmd->GetPtNum(), 1);
    L(cmd, At(68, 50));
    EXPECT_EQ(Records().size(), before + 1);
}

// Without a current group the user is told, nothing is made, and the command is ready again.
TEST_F(Dim, NoCurrentGroupTellsAndGoesOn)
{
    auto* cmd = Start(4);
    const int type = f.grp->TypeNo();
    f.grp->SetTypeNo(20);
    ASSERT_EQ(f.man.GetGrp(-1), nullptr);
    L(cmd, At(0, 0));
    L(cmd, At(3, 4));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(f.doc.undo.GetUndoNum(), 0);
    EXPECT_EQ(cmd->GetPtNum(), 0);
    EXPECT_EQ(cmd->m_IsRubber, 1);
    EXPECT_EQ(f.man.GetMessageText(), CString("[２点間寸法] 始点を入力してください。"));
    f.grp->SetTypeNo(type);
    L(cmd, At(0, 0));
    L(cmd, At(3, 4));
    EXPECT_EQ(Records().size(), 1u);
}

// The scissors form follows the automatic mode: by text width a dimension too short for its text
// gets whiskers instead of extension lines; by size only below the threshold; mode 0 by the form.
TEST_F(Dim, ScissorsFormFollowsTheAutomaticMode)
{
    struct Row {
        BYTE mode;
        BYTE form;
        double length;
        bool scissors;
    } rows[] = {{2, 0, 0.5, true},
                {2, 0, 80.0, false},
                {1, 0, 4.0, true},
                {1, 0, 6.0, false},
                {0, VCADSTRMEAS_F_SHORT, 80.0, true},
                {0, 0, 0.5, false}};
    for (const Row& r : rows) {
        auto* cmd = Start<VCadOpsMeas2Pt>(4);
        cmd->m_MeasPrm.shortTest = r.mode;
        cmd->m_MeasPrm.flags = static_cast<BYTE>((cmd->m_MeasPrm.flags & ~VCADSTRMEAS_F_SHORT) | r.form);
        L(cmd, At(0, 0));
        L(cmd, At(r.length, 0));
        const Made m = Contents(Records().back());
        // The normal form has no whiskers; the scissors form has the line and both whiskers.
        EXPECT_EQ(m.lines.size(), r.scissors ? 3u : 1u) << int(r.mode) << " " << r.length;
        ASSERT_EQ(m.texts.size(), 1u);
        if (r.mode == 2) {
            EXPECT_EQ(m.texts[0]->GetDx(-1) > r.length, r.scissors);
        }
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
}

// Centre, start (10, 0) and end (0, 10): the counter-clockwise quarter, 10·π/2; the cursor crossing
// the start direction clockwise close to it switches to the other sweep, 10·3π/2, and back; a
// crossing on the far side does nothing. The drawn arc lies at the placement's radius.
TEST_F(Dim, ArcLengthFollowsTheCursorsSide)
{
    auto* cmd = Start<VCadOpsMeasArc>(7);
    EXPECT_EQ(f.man.GetMessageText(), CString("[弧長寸法] 中心点を入力してください。"));
    L(cmd, At(0, 0));
    L(cmd, At(10, 0));
    auto at = [&](double deg, double r) { return At(r * std::cos(deg * M_PI / 180), r * std::sin(deg * M_PI / 180)); };
    for (double deg : {5.0, 30.0, 90.0}) Move(cmd, at(deg, 10));
    L(cmd, at(90, 10));
    EXPECT_EQ(cmd->m_Text.text, D(10 * M_PI / 2));
    Move(cmd, at(10, 20));
    Move(cmd, at(-10, 20));
    EXPECT_EQ(cmd->IsLeft(), 0);
    EXPECT_EQ(cmd->m_Text.text, D(10 * 3 * M_PI / 2));
    Move(cmd, at(10, 20));
    EXPECT_EQ(cmd->IsLeft(), 1);
    for (double deg : {60.0, 120.0, 180.0, 250.0, 300.0}) Move(cmd, at(deg, 20));
    EXPECT_EQ(cmd->IsLeft(), 1);
    Move(cmd, at(45, 20));
    L(cmd, at(45, 20));
    EXPECT_EQ(TextOfLast(), D(10 * M_PI / 2));
    EXPECT_EQ(LastJob(), CString("弧長寸法"));
    const Made m = Contents(Records().back());
    ASSERT_EQ(m.arcs.size(), 1u);
    EXPECT_NEAR(m.arcs[0]->GetR(), 20.0, 1e-9);
    EXPECT_NEAR(m.arcs[0]->GetInAngle(), M_PI / 2, 1e-9);

    // A picked arc: its three points at once; a right click takes them off whole.
    const VCElmAttr attr;
    f.grp->AddData(VCElmClone(new VArc(At(0, -60), 8.0, 0.2, 1.4, 1), &attr));
    cmd->ButtonMouseMoveRun(VDIM_ID_MODE);
    L(cmd, At(8 * std::cos(0.8), -60 + 8 * std::sin(0.8)));
    ASSERT_EQ(cmd->GetPtNum(), 3);
    EXPECT_EQ(f.man.GetMessageText(), CString("[弧長寸法] 配置位置を指定してください。"));
    R(cmd, At(0, 0));
    EXPECT_EQ(cmd->GetPtNum(), 0);
    L(cmd, At(8 * std::cos(0.8), -60 + 8 * std::sin(0.8)));
    // A pick measures the arc's own sweep first; crossing its start direction counter-clockwise
    // turns to the rest of the circle.
    EXPECT_EQ(cmd->m_Text.text, D(8 * 1.2));
    Move(cmd, At(12 * std::cos(1.3), -60 + 12 * std::sin(1.3)));
    Move(cmd, At(12 * std::cos(1.5), -60 + 12 * std::sin(1.5)));
    EXPECT_EQ(cmd->m_Text.text, D(8 * (2 * M_PI - 1.2)));
    Move(cmd, At(12 * std::cos(1.3), -60 + 12 * std::sin(1.3)));
    L(cmd, At(12 * std::cos(0.8), -60 + 12 * std::sin(0.8)));
    EXPECT_EQ(TextOfLast(), D(8 * 1.2));
}

// Seeded three-point arcs against r times the sweep measured with atan2 in the test.
TEST_F(Dim, ArcLengthMatchesTheSweep)
{
    auto* cmd = Start<VCadOpsMeasArc>(7);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ang(0.0, 2 * M_PI);
    std::uniform_real_distribution<double> rad(1.0, 50.0);
    for (int k = 0; k < 20; ++k) {
        const double r = rad(rng);
        const double a = ang(rng);
        const double b = ang(rng);
        L(cmd, At(0, 0));
        L(cmd, At(r * std::cos(a), r * std::sin(a)));
        // Counter-clockwise from the start to the end, never crossing the start direction again.
        const double sweep = std::fmod(b - a + 4 * M_PI, 2 * M_PI);
        for (double t = 0.05; t < sweep; t += 0.4) Move(cmd, At(2 * r * std::cos(a + t), 2 * r * std::sin(a + t)));
        const double reach = rad(rng);
        L(cmd, At(reach * std::cos(b), reach * std::sin(b)));
        EXPECT_EQ(cmd->m_Text.text, D(r * sweep)) << k;
        L(cmd, At(0, 0));
    }
}

// Centre (0, 0), start (10, 0), end (0, 10): 90 degrees, 270 after the cursor crosses the start ray
// clockwise, 90 again back across it. Two lines crossing at right angles: each quadrant clicked
// gives 90, and "内角反転" 270; parallel lines give no centre and the prompt stays.
TEST_F(Dim, InteriorAngleByPointsAndByLines)
{
    auto* cmd = Start<VCadOpsMeasInAng>(10);
    L(cmd, At(0, 0));
    L(cmd, At(10, 0));
    for (double deg : {10.0, 45.0, 90.0})
        Move(cmd, At(20 * std::cos(deg * M_PI / 180), 20 * std::sin(deg * M_PI / 180)));
    L(cmd, At(0, 10));
    EXPECT_EQ(cmd->m_Text.text, A(M_PI / 2));
    Move(cmd, At(20 * std::cos(0.1), 20 * std::sin(0.1)));
    Move(cmd, At(20 * std::cos(-0.1), 20 * std::sin(-0.1)));
    EXPECT_EQ(cmd->m_Text.text, A(3 * M_PI / 2));
    Move(cmd, At(20 * std::cos(0.1), 20 * std::sin(0.1)));
    EXPECT_EQ(cmd->m_Text.text, A(M_PI / 2));
    L(cmd, At(15, 15));
    EXPECT_EQ(TextOfLast(), A(M_PI / 2));
    EXPECT_EQ(LastJob(), CString("内角寸法"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(1), 0u);

    const VCElmAttr attr;
    f.grp->AddData(VCElmClone(new VLine(At(-30, -80), At(30, -80)), &attr));
    f.grp->AddData(VCElmClone(new VLine(At(0, -110), At(0, -50)), &attr));
    f.grp->AddData(VCElmClone(new VLine(At(-30, -120), At(30, -120)), &attr));
    cmd->ButtonMouseMoveRun(VDIM_ID_MODE);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(1), VDIM_ID_INANG_TURN);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(1), CString("内角反転"));
    const VPt quadrants[4] = {At(10, -70), At(-10, -70), At(-10, -90), At(10, -90)};
    for (const VPt& q : quadrants) {
        for (bool turned : {false, true}) {
            L(cmd, At(20, -80));
            EXPECT_EQ(f.man.GetMessageText(), CString("[内角寸法] 図形２を選択してください。"));
            L(cmd, At(-20, -120));
            EXPECT_EQ(cmd->GetPtNum(), 2) << "parallel lines give no centre";
            L(cmd, At(0, -100));
            ASSERT_EQ(cmd->GetPtNum(), 3);
            if (turned) cmd->ButtonMouseMoveRun(VDIM_ID_INANG_TURN);
            L(cmd, q);
            EXPECT_EQ(TextOfLast(), A(turned ? 3 * M_PI / 2 : M_PI / 2));
        }
    }
}

// Command 6 on a line picked near B gives the direction angle from B to A, near A from A to B; command 5
// gives a circle's circumference with its text at the circle's lowest point, and only the nearest
// segment of a polyline; "反転配置" turns the text and is remembered by the next start.
TEST_F(Dim, ElementDistanceAndDirectionAngle)
{
    const VCElmAttr attr;
    const VPt a = At(0, 0);
    const VPt b = At(30, 40);
    f.grp->AddData(VCElmClone(new VLine(a, b), &attr));
    f.grp->AddData(VCElmClone(new VCircle(At(100, 0), 6.0), &attr));
    VPoly poly;
    poly.AddPt(At(-80, 0));
    poly.AddPt(At(-80, 20));
    poly.AddPt(At(-50, 20));
    f.grp->AddData(VCElmClone(new VPoly(poly), &attr));

    auto* angle = Start<VCadOpsMeasElm>(6, VDIMDLG_ELEMENT);
    L(angle, At(29, 38.7));
    EXPECT_EQ(TextOfLast(), A(VGetAngle2Pi(std::atan2(a.y - b.y, a.x - b.x))));
    EXPECT_EQ(LastJob(), CString("方向角寸法"));
    L(angle, At(0.5, 0.7));
    EXPECT_EQ(TextOfLast(), A(std::atan2(b.y - a.y, b.x - a.x)));
    const size_t n = Records().size();
    L(angle, At(106, 0));
    EXPECT_EQ(Records().size(), n) << "the direction angle takes lines only";
    f.view->CmdQuit(-101);
    Flush(f.view.get());

    auto* dist = Start<VCadOpsMeasElm>(5, VDIMDLG_ELEMENT);
    L(dist, At(106, 0));
    EXPECT_EQ(TextOfLast(), D(2 * M_PI * 6.0));
    const Made circ = Contents(Records().back());
    ASSERT_EQ(circ.texts.size(), 1u);
    EXPECT_TRUE(circ.lines.empty() && circ.arcs.empty());
    EXPECT_NEAR((circ.texts[0]->p1.x + circ.texts[0]->p2.x) / 2, At(100, 0).x, 1e-6);
    EXPECT_LT((circ.texts[0]->p1.y + circ.texts[0]->p2.y) / 2, At(100, 0).y);
    L(dist, At(-65, 20.2));
    EXPECT_EQ(TextOfLast(), D(30.0));
    EXPECT_EQ(dist->GetRButtonWndCmdTitle(1), CString("通常配置"));
    dist->ButtonMouseMoveRun(VDIM_ID_TURN180);
    EXPECT_EQ(dist->GetRButtonWndCmdTitle(1), CString("反転配置"));
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* again = Start<VCadOpsMeasElm>(5);
    EXPECT_EQ(again->m_IsTurn180, 1);
    L(again, At(0, 50));
    L(again, At(20, 50));
    EXPECT_EQ(TextOfLast(), D(20.0));
    const Made turned = Contents(Records().back());
    ASSERT_EQ(turned.texts.size(), 1u);
    // Turned by half a turn: the text runs against the reading direction.
    EXPECT_GT(turned.texts[0]->p1.x, turned.texts[0]->p2.x);
}

// A command draws with its own attributes: the first run starts from the user's, what is set while
// it runs is its own next time, and the user's come back when it ends.
TEST_F(Dim, OwnAttributeSetComesAndGoes)
{
    for (const char* s : {"Meas2Pt", "Meas2Ptbk"}) VSysDelUserReg("VCAD", "", s);
    f.man.GetEAttr(-1)->color = 3;
    Start(4);
    EXPECT_EQ(f.man.GetEAttr(-1)->color, 3);
    f.man.GetEAttr(-1)->color = 7;
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    EXPECT_EQ(f.man.GetEAttr(-1)->color, 3);
    auto* cmd = Start(4);
    EXPECT_EQ(f.man.GetEAttr(-1)->color, 7);
    L(cmd, At(0, 0));
    L(cmd, At(3, 4));
    const Made m = Contents(Records().back());
    ASSERT_FALSE(m.lines.empty());
    EXPECT_EQ(static_cast<const VCElm*>(m.parts->TopData())->GetElmAttr()->color, 7);
    f.view->CmdQuit(-101);
    Flush(f.view.get());
    EXPECT_EQ(f.man.GetEAttr(-1)->color, 3);
}

// The preview drawn at a position and drawn again there leaves every pixel as it was.
TEST_F(Dim, RubberBandTwiceRestoresThePicture)
{
    auto* cmd = Start(1);
    L(cmd, At(0, 0));
    L(cmd, At(30, 10));
    const VPt p = At(10, 25);
    Move(cmd, p);
    ASSERT_NE(cmd->GetPreview(), nullptr);
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QImage before = img.copy();
    {
        VRecordDC dc(&img);
        cmd->OnRubber(&dc, p, f.User(p), 0);
    }
    EXPECT_NE(img, before);
    {
        VRecordDC dc(&img);
        cmd->OnRubber(&dc, p, f.User(p), 1);
    }
    EXPECT_EQ(img, before);
}

// Cancelling the first dialog ends the command before any point; cancelling it from the item keeps
// the command and its point; a right click with no point ends it.
TEST_F(Dim, CancelAndRightClickEndTheCommandOnlyAtTheStart)
{
    Start(8, VDIMDLG_CANCEL3);
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
    auto* cmd = Start(8);
    ASSERT_EQ(f.view->GetCmdEventNum(), 1);
    L(cmd, At(0, 0));
    VTestWhenShown<VDimPrmDlg>([](VDimPrmDlg* d) { d->GetDlgButton(VDIMDLG_CANCEL3)->click(); });
    cmd->ButtonMouseMoveRun(VDIM_ID_DIALOG);
    EXPECT_EQ(f.view->GetCmdEventNum(), 1);
    EXPECT_EQ(cmd->GetPtNum(), 1);
    R(cmd, At(0, 0));
    EXPECT_EQ(f.man.GetMessageText(), CString("[半径寸法] 中心点を入力してください。"));
    R(cmd, At(0, 0));
    Flush(f.view.get());
    EXPECT_EQ(f.view->GetCmdEventNum(), 0);
}

// On a matrix that exchanges x and y, the arc-length and angle texts measure the sweep drawn on the
// paper: a counter-clockwise quarter on the paper is a quarter in user units too.
TEST_F(Dim, ArcTextsFollowTheDrawnSweepOnASwappedMatrix)
{
    f.page->curMatNo = f.calcMat;
    f.man.ResetData(5);
    ASSERT_EQ(f.page->cdb->GetVCMat(f.calcMat)->GetVGMat().swapXY, 1);
    const double r = VGGetDist(f.User(At(0, 0)), f.User(At(10, 0)));
    for (UINT id : {7u, 10u}) {
        auto* cmd = Start(id);
        L(cmd, At(0, 0));
        L(cmd, At(10, 0));
        for (double deg : {10.0, 40.0, 70.0})
            Move(cmd, At(15 * std::cos(deg * M_PI / 180), 15 * std::sin(deg * M_PI / 180)));
        L(cmd, At(0, 10));
        L(cmd, At(10, 10));
        EXPECT_EQ(TextOfLast(), id == 7 ? D(r * M_PI / 2) : A(M_PI / 2)) << id;
        f.view->CmdQuit(-101);
        Flush(f.view.get());
    }
}

// The four-point layout: the third click keeps the value and starts the dimension line, the fourth
// ends it; a picked segment goes back as a pair; switching to element input drops a lone start.
TEST_F(Dim, FourPointLayoutAndPickedPairs)
{
    const VCElmAttr attr;
    f.grp->AddData(VCElmClone(new VLine(At(0, -40), At(30, -40)), &attr));
    auto* cmd = Start<VCadOpsMeasPVH>(1);
    cmd->m_PtType = 4;
    L(cmd, At(0, 0));
    L(cmd, At(30, 0));
    EXPECT_EQ(f.man.GetMessageText(), CString("[平行寸法] ３点目を入力してください。"));
    L(cmd, At(0, 20));
    EXPECT_EQ(cmd->m_Text.text, D(30.0));
    EXPECT_EQ(f.man.GetMessageText(), CString("[平行寸法] ４点目を入力してください。"));
    L(cmd, At(30, 20));
    EXPECT_EQ(TextOfLast(), D(30.0));
    const Made m = Contents(Records().back());
    bool line = false;
    for (const VLine* l : m.lines)
        line = line || (VGGetDist(l->start, At(0, 20)) < 1e-9 && VGGetDist(l->end, At(30, 20)) < 1e-9);
    EXPECT_TRUE(line);

    L(cmd, At(5, 5));
    cmd->ButtonMouseMoveRun(VDIM_ID_MODE);
    EXPECT_EQ(cmd->GetPtNum(), 0);
    L(cmd, At(15, -40));
    ASSERT_EQ(cmd->GetPtNum(), 2);
    cmd->ButtonMouseMoveRun(VDIM_ID_BACK);
    EXPECT_EQ(cmd->GetPtNum(), 0);
    EXPECT_EQ(f.man.GetMessageText(), CString("[平行寸法] 図形を選択してください。"));
}
