// The attribute samples and pickers, driven headless: each picker opens the real popup below its
// anchor, a click on a cell gives that cell's index, a dismissal leaves the value, and the samples
// draw the texts and figures their tables ask for.

#include "VCAttrSel.h"
#include "VCAttrDraw.h"
#include "VCElmAttr.h"
#include "VCadAttrButtonTheme.h"
#include "VCadButtonTheme.h"
#include "VGdbAttr.h"
#include "VRecordDC.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs popup pickers and checks what they return, then draws the samples onto a recording device
// context and compares the calls. RunPicker queues a zero timer before it enters the picker; once
// the picker's event loop runs, OpenPopup finds the popup among the top-level widgets and the
// test's callback acts on it. MakeAttr supplies tables whose sizes and gaps the expected numbers
// rest on, so a change there shifts the expectations of several tests. The button theme tests
// compare recorded texts or grabbed pixels.
VPopupDlg* OpenPopup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible() && !p->IsEnding()) return p;
    return nullptr;
}

struct PopupSeen {
    int rows = 0, columns = 0, count = 0, cellWidth = 0, cellHeight = 0, current = -1;
};

// Runs a picker; once its popup is up, user acts on it. A popup the user left open is dismissed.
int RunPicker(const std::function<int()>& picker, const std::function<void(VPopupDlg*)>& user, PopupSeen* seen)
{
    // Must be queued before picker() is called: the picker returns only after its popup ends, so
    // the callback has to run from the picker's own event loop. The captured references stay valid
    // because this frame waits in that call.
    QTimer::singleShot(0, [&] {
        VPopupDlg* p = OpenPopup();
        ASSERT_NE(p, nullptr);
        if (seen) {
            seen->rows = p->m_rows;
            seen->columns = p->m_columns;
            seen->count = p->m_count;
            seen->cellWidth = p->m_cellWidth;
            seen->cellHeight = p->m_cellHeight;
            seen->current = p->GetGrid()->GetSel();
        }
        user(p);
        // The popup may be destroyed before the second timer fires, and a QPointer turns null on
        // deletion. IsEnding is asked again in the timer in case the popup ended in between.
        QPointer<VPopupDlg> left(p);
        if (!p->IsEnding())
            QTimer::singleShot(0, [left] {
                if (left && !left->IsEnding()) left->OnCancel();
            });
    });
    return picker();
}

// Aims at the middle of the cell, so the click hits it at any cell size. The event goes to the
// viewport, where a Qt scroll area receives its mouse input.
void ClickItem(VPopupDlg* p, int item)
{
    CRect r;
    p->GetGrid()->GetRect(item, &r);
    QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// Tables with a few entries of each kind, some nameless.
VGdbAttr MakeAttr()
{
    // Each table is cleared before it is filled, so the counts don't depend on what a new VGdbAttr
    // holds.
    VGdbAttr a;
    a.ClearPen();
    for (int i = 0; i < 12; ++i) {
        VCPen p;
        p.width = 0.25 * (i + 1);
        // Indexes 2, 5, 8 and 11 get names; the others stay nameless so that their samples show
        // the width. Pen 2 gets 0.25 * 3 = 0.75 and the name 太線2.
        if (i % 3 == 2) p.name.Format("太線%d", i);
        a.AddPen(p);
    }
    a.ClearColor();
    const COLORREF colours[] = {RGB(0, 0, 0),       RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(0, 0, 255),
                                RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 0, 255),   RGB(128, 128, 128),
                                RGB(200, 100, 100), RGB(160, 160, 0), RGB(255, 255, 255), RGB(0, 128, 0)};
    for (int i = 0; i < 24; ++i) a.AddColor(VCColor{CString(), colours[i % 12]});
    a.ClearLine();
    // The position is the index, the value the kind: index 3 holds kind 4, and index 7 holds kind
    // 3. SampleTexts relies on both.
    const BYTE kinds[] = {0, 1, 2, 4, 6, 8, 10, 3};
    for (BYTE k : kinds) {
        VCLine l;
        l.num = k;
        a.AddLine(l);
    }
    a.ClearFont();
    for (int i = 0; i < 25; ++i) {
        VCFont f;
        f.font.face = i % 2 ? "ＭＳ 明朝" : "ＭＳ ゴシック";
        a.AddFont(f);
    }
    a.ClearLayer();
    for (int i = 0; i < 5; ++i) {
        VCLayer l;
        if (i) l.name.Format("L%d", i);
        a.AddLayer(l);
    }
    a.ClearDispNo();
    for (int i = 0; i < 10; ++i) a.AddDispNo();
    a.ClearArrow();
    for (int k = 0; k < 22; ++k) {
        VCArrow ar;
        ar.type = static_cast<BYTE>(k);
        a.AddArrow(ar);
    }
    return a;
}

const CRect kAnchor(100, 100, 220, 120);

std::vector<std::string> Texts(const VRecordDC& dc)
{
    std::vector<std::string> out;
    // rfind at position 0 is a starts-with test: Select records are dropped even when they carry
    // text, and the rest keep their drawing order.
    for (const VDCCall& c : dc.Calls())
        if (c.hasText && c.name.rfind("Select", 0) != 0) out.push_back(c.text.GetString());
    return out;
}

} // namespace

TEST(VCAttrSel, EachPickerGivesTheClickedIndexAndLeavesAScreenshot)
{
    VGdbAttr attr = MakeAttr();
    VCElmAttr elmAttr;
    elmAttr.color = 1;
    elmAttr.faceColor = 3;
    VCElmFace face; // hatch
    face.type = 2;
    VCElmFace grad;
    grad.type = 10;
    // The numbers are the cell to click, then the expected rows, columns, count and cell width.
    // The layout follows from the counts in MakeAttr: 24 colours in 10 columns take 3 rows, 25
    // fonts in 20 rows take 2 columns, and 22 arrows in 18 rows take 2.
    struct Row {
        const char* name;
        std::function<int(int*)> pick;
        int click, rows, columns, count, width;
    } rows[] = {
        {"VCAttrSelPen", [&](int* v) { return VCAttrSelPen(&attr, v, kAnchor, nullptr, 0, 0); }, 11, 12, 1, 12, 50},
        {"VCAttrSelColor", [&](int* v) { return VCAttrSelColor(&attr, v, kAnchor, nullptr, 0, 0); }, 13, 3, 10, 24, 50},
        {"VCAttrSelLine", [&](int* v) { return VCAttrSelLine(&attr, v, kAnchor, nullptr, 0, 0); }, 3, 8, 1, 8, 80},
        {"VCAttrSelFont", [&](int* v) { return VCAttrSelFont(&attr, v, kAnchor, nullptr, 0, 0); }, 21, 20, 2, 25, 120},
        {"VCAttrSelLayer", [&](int* v) { return VCAttrSelLayer(&attr, v, kAnchor, nullptr, 0, 0); }, 4, 5, 1, 5, 50},
        {"VCAttrSelDispNo", [&](int* v) { return VCAttrSelDispNo(&attr, v, kAnchor, nullptr, 0, 0); }, 9, 10, 1, 10,
         50},
        {"VCAttrSelArrow", [&](int* v) { return VCAttrSelArrow(&attr, v, 1, kAnchor, nullptr, 0, 0); }, 19, 18, 2, 22,
         50},
        {"VCAttrSelGradType",
         [&](int* v) { return VCAttrSelGradType(&attr, v, &elmAttr, &grad, kAnchor, nullptr, 0, 0); }, 6, 3, 3, 7, 50},
        {"VCAttrSelGradType2",
         [&](int* v) { return VCAttrSelGradType2(&attr, 0, v, &elmAttr, &grad, kAnchor, nullptr, 0, 0); }, 2, 1, 4, 4,
         50},
        {"VCAttrSelHatchType",
         [&](int* v) { return VCAttrSelHatchType(&attr, v, &elmAttr, &face, kAnchor, nullptr, 0, 0); }, 52, 6, 10, 53,
         50},
    };
    for (const Row& r : rows) {
        // 1 is a valid index in every table and no row's click target, so seen.current shows that
        // the popup opens on the present value, and a changed value shows that the click was
        // stored.
        int value = 1;
        PopupSeen seen;
        const int result = RunPicker([&] { return r.pick(&value); },
                                     [&](VPopupDlg* p) {
                                         EXPECT_TRUE(p->grab().save(VTestShotPath(r.name)));
                                         ClickItem(p, r.click);
                                     },
                                     &seen);
        EXPECT_EQ(result, 1) << r.name;
        EXPECT_EQ(value, r.click) << r.name;
        EXPECT_EQ(seen.rows, r.rows) << r.name;
        EXPECT_EQ(seen.columns, r.columns) << r.name;
        EXPECT_EQ(seen.count, r.count) << r.name;
        EXPECT_EQ(seen.cellWidth, r.width) << r.name;
        // The pickers were given 0 for both sizes, which selects the defaults: 16 high and the
        // width listed in the row.
        EXPECT_EQ(seen.cellHeight, 16) << r.name;
        EXPECT_EQ(seen.current, 1) << r.name;

        // Escape closes without a choice and leaves the value.
        value = 0;
        EXPECT_EQ(RunPicker([&] { return r.pick(&value); },
                            [](VPopupDlg* p) { QTest::keyClick(p->GetGrid(), Qt::Key_Escape); }, nullptr),
                  0)
            << r.name;
        EXPECT_EQ(value, 0) << r.name;
    }
}

// The callback does nothing, so RunPicker dismisses the popup itself and only the layout captured
// before that is checked. The variants stand in one row, hence one number for count and columns.
TEST(VCAttrSel, GradientVariantsAndCellSizes)
{
    VGdbAttr attr = MakeAttr();
    VCElmAttr elmAttr;
    VCElmFace face;
    // Kind index 5 (number 6) has two variants, index 6 (number 9) one, every other four.
    for (auto [kind, cells] : {std::pair{5, 2}, {6, 1}, {0, 4}, {3, 4}}) {
        // A lambda may not name a structured binding before C++20.
        const int index = kind;
        int v = 0;
        PopupSeen seen;
        // The last two arguments are height, then width: 20 and 30 come back as cellHeight 20 and
        // cellWidth 30.
        RunPicker([&] { return VCAttrSelGradType2(&attr, index, &v, &elmAttr, &face, kAnchor, nullptr, 20, 30); },
                  [](VPopupDlg*) {}, &seen);
        EXPECT_EQ(seen.count, cells) << index;
        EXPECT_EQ(seen.rows, 1) << index;
        EXPECT_EQ(seen.columns, cells) << index;
        EXPECT_EQ(seen.cellWidth, 30);
        EXPECT_EQ(seen.cellHeight, 20);
    }
}

// Indexes run from 0 to 6, while the numbers skip 7 and 8, so index 6 is number 9. Lookups outside
// the table fall back: index 7 or -1 gives number 1, and number 7 or 8 gives index 0. The title
// has no fallback and is empty.
TEST(VCAttrDraw, KindTables)
{
    EXPECT_EQ(VCAttrGradTypeNum(), 7);
    EXPECT_EQ(VCAttrGradTypeIdxToNo(6), 9);
    EXPECT_EQ(VCAttrGradTypeIdxToNo(7), 1);
    EXPECT_EQ(VCAttrGradTypeIdxToNo(-1), 1);
    EXPECT_EQ(VCAttrGradTypeNoToIdx(9), 6);
    EXPECT_EQ(VCAttrGradTypeNoToIdx(7), 0);
    EXPECT_EQ(VCAttrGradTypeNoToIdx(8), 0);
    EXPECT_TRUE(VCAttrGradTypeIdxToTitle(7).IsEmpty());
    EXPECT_STREQ(VCAttrGradTypeIdxToTitle(6).GetString(), "縁取り");
    EXPECT_EQ(VCAttrHatchTypeNum(), 53);
}

// Darkness is not a plain sum of the channels: pure green and pure blue have the same sum, yet
// only blue is dark. RGB(200, 100, 100) is dark with a sum of 400, RGB(160, 160, 0) light with
// 320.
TEST(VCAttrDraw, DarkColoursTakeWhiteText)
{
    const struct {
        COLORREF c;
        int dark;
    } rows[] = {{RGB(255, 255, 0), 0}, {RGB(0, 255, 0), 0}, {RGB(0, 0, 255), 1},    {RGB(200, 100, 100), 1},
                {RGB(160, 160, 0), 0}, {RGB(0, 0, 0), 1},   {RGB(255, 255, 255), 0}};
    for (const auto& r : rows) EXPECT_EQ(VCAttrIsDarkColor(r.c), r.dark) << std::hex << r.c;
}

TEST(VCAttrDraw, SampleTexts)
{
    VGdbAttr attr = MakeAttr();
    attr.Pen(0)->width = 0.25;
    attr.Pen(11)->name = "細線";
    const CRect cell(0, 0, 100, 18);
    // The leading number is the index plus one, padded to three places except for colours: index
    // 11 gives " 12:". Pen 12 lies one past the 12 pens and draws no text. Display numbers count
    // down from the top: of 10 entries, index 3 reads 10 - 3 = 7, and both ends get words instead.
    const struct {
        std::function<void(CDC*)> draw;
        std::vector<std::string> texts;
    } rows[] = {
        {[&](CDC* dc) { VCAttrDrawPen(dc, cell, &attr, 0, nullptr); }, {"  1:0.25"}},
        {[&](CDC* dc) { VCAttrDrawPen(dc, cell, &attr, 11, nullptr); }, {" 12:細線"}},
        {[&](CDC* dc) { VCAttrDrawPen(dc, cell, &attr, 12, nullptr); }, {}},
        {[&](CDC* dc) { VCAttrDrawLine(dc, cell, &attr, 3, nullptr); }, {"  4:１点鎖線"}},
        {[&](CDC* dc) { VCAttrDrawLine(dc, cell, &attr, 7, nullptr); }, {}}, // kind 3 has no title
        {[&](CDC* dc) { VCAttrDrawLayer(dc, cell, &attr, 0, nullptr); }, {"  1:"}},
        {[&](CDC* dc) { VCAttrDrawLayer(dc, cell, &attr, 2, nullptr); }, {"  3:L2"}},
        {[&](CDC* dc) { VCAttrDrawDispNo(dc, cell, &attr, 0, nullptr); }, {"最上表示"}},
        {[&](CDC* dc) { VCAttrDrawDispNo(dc, cell, &attr, 9, nullptr); }, {"最下表示"}},
        {[&](CDC* dc) { VCAttrDrawDispNo(dc, cell, &attr, 3, nullptr); }, {"7表示"}},
        {[&](CDC* dc) { VCAttrDrawColor(dc, cell, &attr, 4, nullptr); }, {"5"}},
        {[&](CDC* dc) { VCAttrDrawFont(dc, cell, &attr, 1, nullptr); }, {"  2:", "ＭＳ 明朝"}},
        {[&](CDC* dc) { VCAttrDrawArrow(dc, cell, &attr, 21, 1, nullptr); }, {" 22:"}},
    };
    for (const auto& r : rows) {
        VRecordDC dc(200, 40);
        r.draw(&dc);
        std::vector<std::string> texts = Texts(dc);
        EXPECT_EQ(texts, r.texts) << (r.texts.empty() ? std::string("(nothing)") : r.texts.front());
    }
    // A single display number is the lowest.
    VGdbAttr one;
    // Index 0 is here both the first and the last entry; as the first of ten it read 最上表示.
    one.ClearDispNo();
    one.AddDispNo();
    VRecordDC dc(200, 40);
    VCAttrDrawDispNo(&dc, cell, &one, 0, nullptr);
    EXPECT_EQ(Texts(dc), std::vector<std::string>{"最下表示"});
}

TEST(VCAttrDraw, ArrowFigures)
{
    const CRect r(0, 0, 100, 20);
    auto calls = [&](int kind, int side) {
        VRecordDC dc(200, 40);
        VCAttrDrawArrowFigure(&dc, r, kind, side);
        return dc.Lines();
    };
    // Kind 21 is drawn as kind 9; kind 0 and kinds above 21 draw only the shaft.
    EXPECT_EQ(calls(21, 1), calls(9, 1));
    EXPECT_EQ(calls(0, 1), calls(22, 1));
    // In the 100 x 20 rectangle the shaft lies at half height, 20 / 2 = 10, and ends at 100 - 2 =
    // 98.
    EXPECT_EQ(calls(0, 1), (std::vector<std::string>{"MoveTo(0,10)", "LineTo(98,10)"}));
    // The end triangle has its tip at x1 = right - 2.
    VRecordDC dc(200, 40);
    VCAttrDrawArrowFigure(&dc, r, 1, 0);
    // Stays false if no polygon is recorded; with several, the last one decides.
    bool tip = false;
    for (const VDCCall& c : dc.Calls())
        if (c.name == "Polygon") tip = c.points.at(0).x == 98 && c.points.at(0).y == 10;
    EXPECT_TRUE(tip);
}

// Hatch patterns run from 0 to 52, so 53 and -1 are the nearest values outside. The two gradient
// calls share a recorder that must stay empty: one asks for type 7, just past the last index, the
// other for valid type 0 with a null face.
TEST(VCAttrDraw, FillSamplesRefuseOutOfRangeKinds)
{
    VGdbAttr attr = MakeAttr();
    VCElmAttr elmAttr;
    VCElmFace face;
    const CRect cell(0, 0, 50, 16);
    for (int pattern : {53, -1}) {
        VRecordDC dc(100, 40);
        VCAttrDrawHatchType(&dc, cell, &attr, pattern, &elmAttr, &face, nullptr);
        EXPECT_TRUE(dc.Calls().empty()) << pattern;
    }
    VRecordDC dc(100, 40);
    VCAttrDrawGradType(&dc, cell, &attr, 7, 0, &elmAttr, &face, 1, nullptr);
    VCAttrDrawGradType(&dc, cell, &attr, 0, 0, &elmAttr, nullptr, 1, nullptr);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(VCadAttrButtonTheme, ColourFaceAndSamples)
{
    VGdbAttr attr = MakeAttr();
    int value = 3;
    // The theme keeps the address of value and reads it when asked: index 3 gives blue, and once
    // value is 99, past the 24 colours, the same object answers white. The second argument picks
    // the table, 1 for colours and 0 for pens.
    VCadAttrButtonTheme colour(&attr, 1, &value);
    EXPECT_EQ(colour.GetBackColor(), RGB(0, 0, 255));
    value = 99;
    EXPECT_EQ(colour.GetBackColor(), RGB(255, 255, 255));
    VCadAttrButtonTheme none(nullptr, 0, &value);
    EXPECT_EQ(none.GetBackColor(), RGB(255, 255, 255));

    // A pen button paints the pen's sample on its face.
    value = 2;
    VCadAttrButtonTheme pen(&attr, 0, &value);
    QPushButton button;
    button.resize(120, 22);
    pen.Attach(&button);
    VRecordDC dc(200, 40);
    pen.DrawItem(&button, &dc);
    EXPECT_EQ(Texts(dc), std::vector<std::string>{"  3:太線2"});
    EXPECT_TRUE(button.grab().save(VTestShotPath("VCadAttrButtonTheme")));
    pen.Detach(&button);
}

// An entry longer than its face is cut at the sample's edge: nothing of it is drawn under the
// drop-down arrow, whose strip looks as it does on a face with nothing to show.
TEST(VCadAttrButtonTheme, LongEntriesStayOffTheArrow)
{
    VGdbAttr attr = MakeAttr();
    attr.AddPen(VCPen{"道路中心線の太い線", 0.5, 0});
    const int strip = VCadButtonTheme::GetArrowWidth() + 2;
    // The theme points at value, so both live and end inside this call. grab() paints at once, and
    // the returned image needs neither of them afterwards.
    auto face = [&attr](int index) {
        int value = index;
        VCadAttrButtonTheme theme(&attr, 0, &value);
        QPushButton button;
        button.resize(60, 22);
        theme.Attach(&button);
        const QImage img = button.grab().toImage();
        theme.Detach(&button);
        return img;
    };
    // The pen added above is the last, index 12 of 13; -1 selects no entry and gives the face to
    // compare with.
    const QImage longEntry = face(attr.GetPenNum() - 1);
    const QImage nothing = face(-1);
    ASSERT_EQ(longEntry.size(), nothing.size());
    EXPECT_TRUE(longEntry.save(VTestShotPath("VCadAttrButtonTheme_cut")));
    const QRect arrow(longEntry.width() - strip, 0, strip, longEntry.height());
    EXPECT_EQ(longEntry.copy(arrow), nothing.copy(arrow));
    // The entry itself is drawn, up to the sample's edge.
    EXPECT_NE(longEntry.copy(0, 0, longEntry.width() - strip, longEntry.height()),
              nothing.copy(0, 0, nothing.width() - strip, nothing.height()));
}
