// The attribute bars of the real program, driven headless: a control shows the page's current
// attribute and its picker's choice is written to the page and applied to the selection as one
// undo step; the list, face, text and layer panes do the same from their cells; the lock bit
// leaves the selection alone.

#include "VCadAttrFixture.h"
#include "VCanvasEvent.h"
#include "VString.h"

using namespace vcadattrtest;

namespace {

// A running command that hears the attribute codes the bars send; what it finds on the selected
// element when a code arrives tells whether the bar applied before or after telling.
class CodeListener : public VCanvasEvent {
public:
    explicit CodeListener(std::function<void(UINT)> heard) : m_heard(std::move(heard)) {}
    void OnCmdMessage(UINT code, WPARAM, LPARAM) override
    {
        // The view's own notices are not attribute codes.
        if (code >= 1000 && code < 2000) m_heard(code);
    }

private:
    std::function<void(UINT)> m_heard;
};

class VCadAttrNoticeTest : public VCadAttrTest {
protected:
    void TearDown() override
    {
        // The listener's callback refers to the test body; it goes before the program does.
        if (view) {
            view->CmdQuit(-101);
            QApplication::processEvents();
        }
        VCadAttrTest::TearDown();
    }
    void Listen(std::function<void(UINT)> heard)
    {
        view->CmdRun(new CodeListener(std::move(heard)), 0);
        QApplication::processEvents();
        ASSERT_EQ(view->GetCmdEventNum(), 1);
    }
    // A selected text of height 2, bottom left, without decoration.
    VCElm* AddSelectedText()
    {
        auto* text = new VString;
        text->text = "A1";
        text->p1 = VPt{10, 10};
        text->prm.height = 2.0;
        text->prm.width = 2.0;
        VCElmAttr attr;
        auto* rec = dynamic_cast<VCElm*>(VCElmClone(text, &attr));
        Drawing()->AddData(rec);
        rec->SetFlag(CVCadView::kSelFlag, 1);
        view->m_docMgr.GetSelBuff()->Add(rec, 0);
        return rec;
    }
    static const VStringPrm& Prm(VCElm* rec) { return static_cast<const VString*>(rec->GetVShape())->prm; }
};

} // namespace

// The colour control shows the current colour's number, writes a picked colour into the colour
// and third colour bytes of the page and of the selected line in one undo step, and undo gives
// both bytes back on the line.
TEST_F(VCadAttrTest, ColourControlShowsTheCurrentColourAndAppliesAPickAsOneUndoStep)
{
    VCElm* line = AddSelectedLine();
    EXPECT_EQ(DrawnTexts(Ctrl(VCADATTR_COLOR)), std::vector<std::string>{"1"});
    const int before = Doc()->undo.GetUndoNum();
    ClickCtrl(VCADATTR_COLOR, 3);
    EXPECT_EQ(Page()->curAttr.color, 3);
    EXPECT_EQ(Page()->curAttr.textColor, 3);
    EXPECT_EQ(line->GetElmAttr()->color, 3);
    EXPECT_EQ(line->GetElmAttr()->textColor, 3);
    ASSERT_EQ(Doc()->undo.GetUndoNum(), before + 1);
    EXPECT_EQ(Doc()->undo.GetJobTitle(Doc()->undo.GetNowIdx()), CString("属性変更"));
    EXPECT_EQ(DrawnTexts(Ctrl(VCADATTR_COLOR)), std::vector<std::string>{"4"});
    QToolBar* bar = frame->GetToolBar(506);
    bar->grab().save(VTestShotPath("AlvaneCAD_attrbar"));

    frame->OnEditUndo(0);
    EXPECT_EQ(line->GetElmAttr()->color, 0);
    EXPECT_EQ(line->GetElmAttr()->textColor, 0);
    // Dismissing the picker changes nothing and records nothing.
    const int after = Doc()->undo.GetUndoNum();
    ClickCtrl(VCADATTR_COLOR, -1);
    EXPECT_EQ(Page()->curAttr.color, 3);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), after);
}

// Every plain control writes its own field from its picker and applies it to the selection.
TEST_F(VCadAttrTest, EachControlWritesItsFieldAndTheSelectionFollows)
{
    VCElm* line = AddSelectedLine();
    struct Row {
        VCADATTRKIND kind;
        int item;
        std::function<int(const VCElmAttr&)> field;
        int expected;
    };
    const Row rows[] = {
        {VCADATTR_PEN, 2, [](const VCElmAttr& a) { return a.pen; }, 2},
        {VCADATTR_LINE, 3, [](const VCElmAttr& a) { return a.line; }, 3},
        // Row 1 of ten display numbers is number 8.
        {VCADATTR_DISPNO, 1, [](const VCElmAttr& a) { return a.dispNo; }, 8},
        {VCADATTR_ARROWS, 2, [](const VCElmAttr& a) { return a.arrowS; }, 2},
        {VCADATTR_ARROWE, 3, [](const VCElmAttr& a) { return a.arrowE; }, 3},
        {VCADATTR_FONT, 1, [](const VCElmAttr& a) { return a.font; }, 1},
    };
    for (const Row& r : rows) {
        const int before = Doc()->undo.GetUndoNum();
        ClickCtrl(r.kind, r.item);
        EXPECT_EQ(r.field(Page()->curAttr), r.expected) << r.kind;
        EXPECT_EQ(r.field(*line->GetElmAttr()), r.expected) << r.kind;
        EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1) << r.kind;
    }
    // The layer control moves the selection onto the chosen layer.
    ClickCtrl(VCADATTR_LAYER, 3);
    EXPECT_EQ(Page()->curLayerNo, 3);
    EXPECT_EQ(line->LayerNo(), 3);
    // Choosing the layer that is current applies it once more.
    const int before = Doc()->undo.GetUndoNum();
    line->SetLayerNo(1);
    ClickCtrl(VCADATTR_LAYER, 3);
    EXPECT_EQ(line->LayerNo(), 3);
    EXPECT_GE(Doc()->undo.GetUndoNum(), before + 1);
}

// The text controls write writing style, anchor position (both alignments), line arrangement and
// decoration of the page's text parameters.
TEST_F(VCadAttrTest, TextControlsWriteTheTextParameters)
{
    ClickCtrl(VCADATTR_STRSTYLE, 1);
    EXPECT_EQ(Page()->curStrPrm.style, 1);
    ClickCtrl(VCADATTR_STRPOS, 8);
    EXPECT_EQ(VGGetVStrPosMode(&Page()->curStrPrm), 8);
    ClickCtrl(VCADATTR_STRHAITIW, 3);
    EXPECT_EQ(Page()->curStrPrm.haitiw, 3);
    ClickCtrl(VCADATTR_STRSOU, 2);
    EXPECT_EQ(Page()->curStrPrm.sou, 2);
    const std::vector<std::string> texts = DrawnTexts(Ctrl(VCADATTR_STRSOU));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), std::string(VCAttrVStrSouTitle(2).GetString()));
}

// A click in the colour pane applies the colour; the same colour again is one more undo step; with
// the lock bit set the page still changes but the selection keeps its colour.
TEST_F(VCadAttrTest, ColourPaneAppliesEachClickAndRespectsTheLock)
{
    VCElm* line = AddSelectedLine();
    auto* pane = dynamic_cast<VCadAttrPane*>(ShowPane(308));
    ASSERT_NE(pane, nullptr);
    const int before = Doc()->undo.GetUndoNum();
    ClickCell(pane->GetList(), 5);
    EXPECT_EQ(Page()->curAttr.color, 5);
    EXPECT_EQ(line->GetElmAttr()->color, 5);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);
    EXPECT_EQ(DrawnTexts(Ctrl(VCADATTR_COLOR)), std::vector<std::string>{"6"});
    frame->GetPane(308)->grab().save(VTestShotPath("AlvaneCAD_colourpane"));

    view->m_docMgr.SetLock(VDOCMGR_LOCK_ATTR, VDOCMGR_LOCK_ADD);
    const int locked = Doc()->undo.GetUndoNum();
    ClickCell(pane->GetList(), 2);
    EXPECT_EQ(Page()->curAttr.color, 2);
    EXPECT_EQ(line->GetElmAttr()->color, 5);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), locked);
    EXPECT_EQ(pane->GetList()->GetSel(), 2);
}

// A colour list area 200 x 100 shows 6 columns and 5 rows; the display order rows read from the
// highest number down.
TEST_F(VCadAttrTest, ListPanesLayTheirCellsOutAndNameTheDisplayRows)
{
    AttrColDlg colour;
    colour.m_pMan = &view->m_docMgr;
    ASSERT_TRUE(colour.Create());
    colour.show();
    const QPoint off = colour.GetList()->geometry().topLeft();
    colour.resize(200 + 2 * off.x(), 100 + off.y());
    EXPECT_EQ(colour.GetList()->GetWidthCnt(), 6);
    EXPECT_EQ(colour.GetList()->GetHeightCnt(), 5);
    AttrPenDlg pen;
    pen.m_pMan = &view->m_docMgr;
    ASSERT_TRUE(pen.Create());
    pen.show();
    pen.resize(200 + 2 * off.x(), 100 + off.y());
    EXPECT_EQ(pen.GetList()->GetWidthCnt(), 1);
    EXPECT_EQ(pen.GetList()->GetHeightCnt(), 5);

    auto* order = dynamic_cast<VCadAttrPane*>(ShowPane(310));
    ASSERT_NE(order, nullptr);
    VRecordDC dc;
    const CRect cell(0, 0, 100, 20);
    for (int row : {0, 3, 9}) order->DrawCell(dc, cell, row);
    std::vector<std::string> texts;
    for (const VDCCall& c : dc.Calls())
        if (c.hasText && c.name.rfind("Select", 0) != 0) texts.push_back(c.text.GetString());
    EXPECT_EQ(texts, (std::vector<std::string>{"最上表示", "7表示", "最下表示"}));
    ClickCell(order->GetList(), 3);
    EXPECT_EQ(Page()->curAttr.dispNo, 6);
}

// Face choices switch the page's face type as new elements need it and keep face colour 2 in
// both face records; a hatch pattern is applied with the face type in one undo step.
TEST_F(VCadAttrTest, FaceChoicesSetTheFaceTypeAndBothFaceRecords)
{
    VCElm* line = AddSelectedLine(1);
    auto* face1 = dynamic_cast<VCadAttrPane*>(ShowPane(309));
    auto* face2 = dynamic_cast<VCadAttrPane*>(ShowPane(320));
    auto* hatch = dynamic_cast<VCadAttrPane*>(ShowPane(318));
    auto* grad = dynamic_cast<AttrGradDlg*>(ShowPane(319));
    ASSERT_TRUE(face1 && face2 && hatch && grad);

    Page()->curFaceType = VCADFACE_NONE;
    ClickCell(face1->GetList(), 4);
    EXPECT_EQ(Page()->curAttr.faceColor, 4);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_FILL);
    Page()->curFaceType = VCADFACE_GRAD;
    ClickCell(face1->GetList(), 2);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_GRAD);

    Page()->curFaceType = VCADFACE_FILL;
    ClickCell(face2->GetList(), 5);
    EXPECT_EQ(Page()->curFace.color, 5);
    EXPECT_EQ(Page()->curHatch.color, 5);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_HATCH);

    Page()->curFaceType = VCADFACE_GRAD;
    const int before = Doc()->undo.GetUndoNum();
    ClickCell(hatch->GetList(), 7);
    EXPECT_EQ(Page()->curHatch.hatch, 7);
    EXPECT_EQ(Page()->curHatch.color, 5);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_HATCH);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);
    ASSERT_NE(line->GetElmFace(), nullptr);
    EXPECT_EQ(line->GetElmFace()->hatch, 7);

    // Type "縁取り" (9) has one variant: variant 4 becomes 1 and one variant cell is left.
    Page()->curFace.style = 1;
    Page()->curFace.hatch = 4;
    ClickCell(grad->GetTypeList(), 6);
    EXPECT_EQ(Page()->curFace.style, 9);
    EXPECT_EQ(Page()->curFace.hatch, 1);
    EXPECT_EQ(grad->GetVariantList()->GetRecCnt(), 1);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_GRAD);
    // "中央から" (6) with variant 3: variant 1, two cells.
    Page()->curFace.hatch = 3;
    ClickCell(grad->GetTypeList(), 5);
    EXPECT_EQ(Page()->curFace.style, 6);
    EXPECT_EQ(Page()->curFace.hatch, 1);
    EXPECT_EQ(grad->GetVariantList()->GetRecCnt(), 2);
    ClickCell(grad->GetVariantList(), 1);
    EXPECT_EQ(Page()->curFace.hatch, 2);

    // The bar controls choose the same way through their pickers.
    Page()->curFaceType = VCADFACE_NONE;
    ClickCtrl(VCADATTR_FACE1, 6);
    EXPECT_EQ(Page()->curAttr.faceColor, 6);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_FILL);
    ClickCtrl(VCADATTR_HATCH, 11);
    EXPECT_EQ(Page()->curHatch.hatch, 11);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_HATCH);
    ClickCtrl(VCADATTR_GRAD1, 2);
    EXPECT_EQ(Page()->curFace.style, 3);
    EXPECT_EQ(Page()->curFaceType, VCADFACE_GRAD);
    ClickCtrl(VCADATTR_GRAD2, 3);
    EXPECT_EQ(Page()->curFace.hatch, 4);
    frame->GetToolBar(508)->grab().save(VTestShotPath("AlvaneCAD_facebar"));
}

// Typed values in the text grid are brought within their rows' limits before they are written;
// rows 4 and 5 edit the offsets across and up.
TEST_F(VCadAttrTest, TextPaneGridWritesLimitedValuesToTheirFields)
{
    auto* pane = dynamic_cast<AttrStrDlg*>(ShowPane(317));
    ASSERT_NE(pane, nullptr);
    AttrStrList* grid = pane->GetList();
    struct Row {
        int row;
        const char* typed;
        std::function<double(const VStringPrm&)> field;
        double expected;
    };
    const Row rows[] = {
        {0, "0", [](const VStringPrm& s) { return s.height; }, 0.001},
        {2, "-5", [](const VStringPrm& s) { return s.charSpace; }, -5.0},
        {3, "2000", [](const VStringPrm& s) { return s.lineSpace; }, 1000.0},
        {4, "3", [](const VStringPrm& s) { return s.shift; }, 3.0},
        {5, "4", [](const VStringPrm& s) { return s.baseGap; }, 4.0},
    };
    QDockWidget* dock = frame->GetPane(317);
    QApplication::setActiveWindow(dock);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dock));
    for (const Row& r : rows) {
        grid->setFocus();
        grid->SetCurPos(r.row, 1);
        // Each key goes to whatever has the focus, as typing does.
        for (const char* c = r.typed; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        ASSERT_NE(grid->GetEditBox(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_NEAR(r.field(Page()->curStrPrm), r.expected, 1e-9) << r.row;
    }
    frame->GetPane(317)->grab().save(VTestShotPath("AlvaneCAD_textpane"));
    double shown = 0;
    grid->GetItemDbl(0, 1, shown);
    EXPECT_NEAR(shown, 0.001, 1e-12);
}

// Moving the layer grid's cursor makes that layer current and moves the selection onto it; a
// double click on "○" hides the layer; the menu hides every selected row's layer.
TEST_F(VCadAttrTest, LayerPaneMovesTheSelectionAndSwitchesVisibility)
{
    VCElm* line = AddSelectedLine();
    auto* pane = dynamic_cast<AttrLayerDlg*>(ShowPane(306));
    ASSERT_NE(pane, nullptr);
    AttrLayerList* grid = pane->GetList();
    EXPECT_EQ(grid->GetCnt(), 5);
    Page()->curLayerNo = 2;
    pane->ResetSel();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(Page()->curLayerNo, 3);
    EXPECT_EQ(line->LayerNo(), 3);

    VCadSw* sw = Page()->sw.get();
    CString text;
    grid->GetItemText(0, 1, text);
    EXPECT_EQ(text, CString("○"));
    grid->LDblClick(0, 1);
    EXPECT_EQ(sw->IsDrawOK(VCADSWID_LAYER, 0), VCADSW_OFF);
    grid->LDblClick(0, 0);
    EXPECT_EQ(sw->IsDrawOK(VCADSWID_LAYER, 0), VCADSW_OFF);
    grid->LDblClick(0, 1);
    EXPECT_EQ(sw->IsDrawOK(VCADSWID_LAYER, 0), VCADSW_ON);

    // Rows 1, 2 and 4 selected and "非表示" chosen; Escape (no choice) changes nothing.
    grid->ResetSelect(3, -1);
    for (int r : {1, 2, 4}) grid->SetSelect(r, -1);
    UINT answer = 0;
    std::vector<VCadPopup> seen;
    VCadPopupHandler old = VCadSetPopupHandler([&](const VCadPopup& m, const CPoint&) {
        seen.push_back(m);
        return answer;
    });
    grid->RClick(1, 1);
    for (int r : {1, 2, 4}) EXPECT_EQ(sw->IsDrawOK(VCADSWID_LAYER, r), VCADSW_ON);
    answer = 1007;
    grid->RClick(1, 1);
    VCadSetPopupHandler(old);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0][1].text, CString("非表示"));
    for (int r : {1, 2, 4}) EXPECT_EQ(sw->IsDrawOK(VCADSWID_LAYER, r), VCADSW_OFF) << r;
    frame->GetPane(306)->grab().save(VTestShotPath("AlvaneCAD_layerpane"));
    EXPECT_EQ(sw->IsDrawOK(VCADSWID_LAYER, 3), VCADSW_ON);
}

// A running command hears every code once per choice: the colour after the selection already
// has it, the pen before the selection gets it, the face members the face type first.
TEST_F(VCadAttrNoticeTest, RunningCommandsHearTheCodesInTheirOrder)
{
    VCElm* line = AddSelectedLine(1);
    struct Heard {
        UINT code;
        int color;
        int pen;
    };
    std::vector<Heard> heard;
    Listen([&](UINT code) { heard.push_back({code, line->GetElmAttr()->color, line->GetElmAttr()->pen}); });

    auto* colour = dynamic_cast<VCadAttrPane*>(ShowPane(308));
    ASSERT_NE(colour, nullptr);
    ClickCell(colour->GetList(), 5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, 1103u);
    EXPECT_EQ(heard[0].color, 5);

    heard.clear();
    ClickCtrl(VCADATTR_PEN, 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, 1101u);
    EXPECT_EQ(heard[0].pen, 0);
    EXPECT_EQ(line->GetElmAttr()->pen, 2);

    heard.clear();
    auto* hatch = dynamic_cast<VCadAttrPane*>(ShowPane(318));
    ASSERT_NE(hatch, nullptr);
    const int before = Doc()->undo.GetUndoNum();
    ClickCell(hatch->GetList(), 3);
    std::vector<UINT> codes;
    for (const Heard& h : heard) codes.push_back(h.code);
    EXPECT_EQ(codes, (std::vector<UINT>{1126, 1129}));
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);

    // A dismissed picker tells nobody.
    heard.clear();
    ClickCtrl(VCADATTR_LINE, -1);
    EXPECT_TRUE(heard.empty());
}

// The text controls and the text grid reach selected texts in one undo step each; "中中配置" sets
// both alignments with one code. While a command owns the selection a grid edit still changes
// the page and is heard, but the selected text keeps its height.
TEST_F(VCadAttrNoticeTest, TextChoicesReachSelectedTextsUnlessTheSelectionIsOwned)
{
    VCElm* text = AddSelectedText();
    std::vector<UINT> heard;
    Listen([&](UINT code) { heard.push_back(code); });

    int before = Doc()->undo.GetUndoNum();
    ClickCtrl(VCADATTR_STRPOS, 8);
    EXPECT_EQ(Page()->curStrPrm.hAlign, 2);
    EXPECT_EQ(Page()->curStrPrm.vAlign, 2);
    EXPECT_EQ(VGGetVStrPosMode(&Prm(text)), 8);
    EXPECT_EQ(heard, std::vector<UINT>{1121});
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);
    frame->OnEditUndo(0);
    EXPECT_EQ(VGGetVStrPosMode(&Prm(text)), 0);

    heard.clear();
    before = Doc()->undo.GetUndoNum();
    ClickCtrl(VCADATTR_STRSOU, 1);
    EXPECT_EQ(Prm(text).sou, 1);
    EXPECT_EQ(heard, std::vector<UINT>{1123});
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);

    auto* pane = dynamic_cast<AttrStrDlg*>(ShowPane(317));
    ASSERT_NE(pane, nullptr);
    AttrStrList* grid = pane->GetList();
    QDockWidget* dock = frame->GetPane(317);
    QApplication::setActiveWindow(dock);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dock));
    auto type = [&](int row, const char* typed) {
        grid->setFocus();
        grid->SetCurPos(row, 1);
        for (const char* c = typed; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        ASSERT_NE(grid->GetEditBox(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    heard.clear();
    before = Doc()->undo.GetUndoNum();
    type(0, "3");
    EXPECT_NEAR(Prm(text).height, 3.0, 1e-12);
    EXPECT_EQ(heard, std::vector<UINT>{1115});
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);

    view->m_docMgr.SetLock(VDOCMGR_LOCK_ATTR, VDOCMGR_LOCK_ADD);
    heard.clear();
    before = Doc()->undo.GetUndoNum();
    type(0, "5");
    EXPECT_NEAR(Page()->curStrPrm.height, 5.0, 1e-12);
    EXPECT_EQ(heard, std::vector<UINT>{1115});
    EXPECT_NEAR(Prm(text).height, 3.0, 1e-12);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before);
}

// Moving the layer grid's cursor is one undo step; a click on the current layer's row changes
// nothing, while the bar's picker on the same layer applies it once more.
TEST_F(VCadAttrNoticeTest, LayerCursorMovesAreOneStepAndTheCurrentRowIsQuiet)
{
    VCElm* line = AddSelectedLine();
    std::vector<UINT> heard;
    Listen([&](UINT code) { heard.push_back(code); });
    auto* pane = dynamic_cast<AttrLayerDlg*>(ShowPane(306));
    ASSERT_NE(pane, nullptr);
    AttrLayerList* grid = pane->GetList();
    Page()->curLayerNo = 2;
    pane->ResetSel();
    grid->setFocus();
    int before = Doc()->undo.GetUndoNum();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(line->LayerNo(), 3);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before + 1);
    EXPECT_EQ(heard, std::vector<UINT>{1100});

    heard.clear();
    before = Doc()->undo.GetUndoNum();
    CRect cell;
    ASSERT_TRUE(grid->GetRect(3, 0, cell));
    // The grid gives cells in screen coordinates.
    const QPoint at = grid->viewport()->mapFromGlobal(QPoint(cell.left + 5, cell.top + 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(grid->GetCurRec(), 3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Doc()->undo.GetUndoNum(), before);

    line->SetLayerNo(0);
    ClickCtrl(VCADATTR_LAYER, 3);
    EXPECT_EQ(line->LayerNo(), 3);
    EXPECT_EQ(heard, std::vector<UINT>{1100});
}

// Every control paints the page's current value of its own field, whoever changed it.
TEST_F(VCadAttrTest, EachControlShowsTheCurrentValueOfItsField)
{
    VCElmAttr& a = Page()->curAttr;
    VStringPrm& s = Page()->curStrPrm;
    a.pen = 2;
    a.line = 2;
    a.dispNo = 6;
    a.font = 1;
    a.faceColor = 4;
    Page()->curFace.color = 5;
    Page()->curLayerNo = 2;
    s.style = 1;
    VGSetVStrPosMode(8, &s);
    s.haitiw = 3;
    s.sou = 2;
    struct Row {
        VCADATTRKIND kind;
        const char* shown;
    };
    const Row rows[] = {
        {VCADATTR_PEN, "  3:0.30"},   {VCADATTR_LINE, "  3:破線"},   {VCADATTR_DISPNO, "7表示"},
        {VCADATTR_FONT, "  2:"},      {VCADATTR_LAYER, "  3:L2"},    {VCADATTR_FACE1, "5"},
        {VCADATTR_FACE2, "6"},        {VCADATTR_STRSTYLE, "縦書き"}, {VCADATTR_STRPOS, "中中配置"},
        {VCADATTR_STRHAITIW, "均等"}, {VCADATTR_STRSOU, "円"},
    };
    for (const Row& r : rows) {
        const std::vector<std::string> texts = DrawnTexts(Ctrl(r.kind));
        std::string all;
        for (const std::string& t : texts) all += "[" + t + "]";
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(r.shown)), texts.end()) << r.kind << " " << all;
    }
    // Without a bound manager a control paints no sample.
    VCadAttrCtrl* pen = Ctrl(VCADATTR_PEN);
    VDocMgr* man = pen->m_pMan;
    pen->m_pMan = nullptr;
    EXPECT_TRUE(DrawnTexts(pen).empty());
    pen->m_pMan = man;
}
