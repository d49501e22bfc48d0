// The three dialog bases, driven headless: each themes its buttons from the shared background,
// sends the wheel to the control under the cursor rather than the focused one, and its grids keep
// their column widths per user.

#include "VCadDlgBase.h"
#include "VCadDlgColor.h"
#include "VCadEditList.h"
#include "VCadResizeDialog.h"
#include "VCadResizeDlgBase.h"
#include "VCmdCalcDlgBase.h"
#include "VMessageBox.h"
#include "VResource.h"
#include "VSysReg.h"
#include "VWidgetColor.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kGridId = 1001;
constexpr int kEditId = 1002;

const VDlgItem kItems[] = {
    {kEditId, VDlgKind::Edit, 4, 4, 80, 12, "", VDS_TABSTOP | VDS_BORDER},
    {kGridId, VDlgKind::Custom, 4, 20, 150, 60, nullptr, VDS_TABSTOP | VDS_BORDER},
    {4001, VDlgKind::Button, 160, 4, 40, 14, "確定", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 160, 20, 40, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(210, 90, "試験", "MS Shell Dlg", 8, 0, kItems);

class Grid : public VCadEditList {
public:
    using VCadEditList::VCadEditList;
    void GetItemText(int row, int column, CString& text) override { text.Format("%d-%d", row, column); }
};

// Makes the grid of the template in whichever base it stands in.
template <typename Base> class TestDlg : public Base {
public:
    TestDlg() : Base(kTemplate, nullptr) {}
    Grid* grid = nullptr;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        if (item.id != kGridId) return nullptr;
        grid = new Grid(parent);
        return grid;
    }
};

template <typename Dlg> std::unique_ptr<Dlg> Shown()
{
    auto dlg = std::make_unique<Dlg>();
    EXPECT_TRUE(dlg->Create());
    dlg->show();
    QApplication::processEvents();
    return dlg;
}

void SaveShot(QWidget* w, const char* name)
{
    QDir().mkpath("shots");
    w->grab().save(QString("shots/") + name + ".png");
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

template <typename Dlg> void ExpectThemed(const char* name)
{
    SCOPED_TRACE(name);
    const COLORREF bk = VCadGetDlgBkColor();
    auto dlg = Shown<Dlg>();
    auto* button = VGetDlgItemAs<QPushButton>(dlg.get(), 4001);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->palette().color(QPalette::Button), ToQColor(VCadDlgButtonFace(bk)));
    EXPECT_EQ(dlg->palette().color(QPalette::Window), ToQColor(bk));
    SaveShot(dlg.get(), name);

    // A colour set later reaches only dialogs initialised afterwards.
    const COLORREF old = VCadSetDlgBkColor(RGB(200, 220, 240));
    EXPECT_EQ(dlg->palette().color(QPalette::Window), ToQColor(bk));
    auto later = Shown<Dlg>();
    EXPECT_EQ(later->palette().color(QPalette::Window), ToQColor(RGB(200, 220, 240)));
    // The grid takes the colour at each paint.
    COLORREF empty = 0;
    EXPECT_EQ(dlg->grid->GetBackColor(0, &empty), 1);
    EXPECT_EQ(empty, VWidgetChgColorLighte(40, RGB(200, 220, 240)));
    VCadSetDlgBkColor(old);
}

template <typename Dlg> void ExpectWheelGoesUnderCursor(const char* name)
{
    SCOPED_TRACE(name);
    auto dlg = Shown<Dlg>();
    Grid* grid = dlg->grid;
    ASSERT_NE(grid, nullptr);
    grid->SetMaxCnt(200, 200);
    QApplication::processEvents();
    auto* edit = VGetDlgItemAs<QLineEdit>(dlg.get(), kEditId);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QApplication::processEvents();

    // The wheel reaches the focused edit while the cursor rests over the grid.
    QWidget* area = grid->viewport();
    const QPoint global = area->mapToGlobal(area->rect().center());
    QCursor::setPos(global);
    ASSERT_EQ(QApplication::widgetAt(global), area);
    const int before = grid->verticalScrollBar()->value();
    QWheelEvent wheel(edit->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
    EXPECT_GT(grid->verticalScrollBar()->value(), before);
    EXPECT_EQ(edit->text(), QString());
}

int StoredWidth(const char* key, int column)
{
    std::int32_t w = -999;
    VSysGetUserReg(key, VCADEDITLIST_ENTRY, VCadEditListValueName(column), &w, sizeof w);
    return w;
}

template <typename Dlg> void ExpectColumnWidthsKept(const char* key)
{
    SCOPED_TRACE(key);
    VSysDelUserReg("", "", key);
    const std::int32_t stored[] = {0, 1000, -1, 1001};
    for (int i = 0; i < 4; ++i)
        VSysSetUserReg(key, VCADEDITLIST_ENTRY, VCadEditListValueName(i), &stored[i], sizeof stored[i]);
    // Column 6 holds a value of the wrong size: the caption's width stays.
    const std::int16_t small = 77;
    VSysSetUserReg(key, VCADEDITLIST_ENTRY, VCadEditListValueName(5), &small, sizeof small);

    auto dlg = Shown<Dlg>();
    auto* cols = new VCadEditListColPrm[6];
    for (int i = 0; i < 6; ++i) {
        cols[i].title.Format("列%d", i + 1);
        cols[i].width = 60;
    }
    dlg->grid->InitVCadEditList(key, 6, cols, 18);
    const int expected[] = {0, 1000, 10, 10, 60, 60};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dlg->grid->GetColPrm(i)->width, expected[i]) << i;
        EXPECT_EQ(dlg->grid->columnWidth(i), expected[i]) << i;
    }
    dlg->grid->setColumnWidth(2, 123);
    dlg->grid->EndVCadEditList();
    EXPECT_EQ(StoredWidth(key, 2), 123);
    EXPECT_EQ(StoredWidth(key, 4), 60);
    dlg->DestroyWindow();

    // The next grid under the same key opens with the widths the user left.
    auto again = Shown<Dlg>();
    auto* cols2 = new VCadEditListColPrm[6];
    again->grid->InitVCadEditList(key, 6, cols2, 18);
    EXPECT_EQ(again->grid->columnWidth(2), 123);
    EXPECT_EQ(again->grid->columnWidth(1), 1000);
}

using Fixed = TestDlg<VCadDlgBase>;
using Resizable = TestDlg<VCadResizeDlgBase>;
using CalcPanel = TestDlg<VCmdCalcDlgBase>;

} // namespace

TEST(VCadDlgBases, ButtonsTakeTheSharedTheme)
{
    ExpectThemed<Fixed>("VCadDlgBase");
    ExpectThemed<Resizable>("VCadResizeDlgBase");
    ExpectThemed<CalcPanel>("VCmdCalcDlgBase");
}

TEST(VCadDlgBases, WheelGoesToTheControlUnderTheCursor)
{
    ExpectWheelGoesUnderCursor<Fixed>("VCadDlgBase");
    ExpectWheelGoesUnderCursor<Resizable>("VCadResizeDlgBase");
    ExpectWheelGoesUnderCursor<CalcPanel>("VCmdCalcDlgBase");
}

TEST(VCadDlgBases, GridColumnWidthsAreKeptPerUser)
{
    ExpectColumnWidthsKept<Fixed>("試験グリッド1");
    ExpectColumnWidthsKept<Resizable>("試験グリッド2");
    ExpectColumnWidthsKept<CalcPanel>("試験グリッド3");
}

TEST(VCadDlgBases, CalcPanelHintsAndButtons)
{
    struct Hint {
        UINT id;
        const char* text;
    };
    const Hint hints[] = {{4000, "終了します"},
                          {4001, "確定します"},
                          {4006, "計算をします"},
                          {4013, "計算をします"},
                          {4014, "座標管理と入力点の座標チェックをします"},
                          {4035, "VBL転送をします"},
                          {4016, ""},
                          {3999, ""},
                          {4101, ""}};
    CalcPanel panel;
    for (const Hint& h : hints) EXPECT_EQ(panel.GetBtnHintText(h.id), CString(h.text)) << h.id;
}

namespace {

class ButtonPanel : public TestDlg<VCmdCalcDlgBase> {
public:
    ButtonPanel()
    {
        m_BtnId[0] = 4001;
        m_BtnId[1] = IDCANCEL;
    }
    using VCmdCalcDlgBase::m_Btn;
    std::vector<UINT> commands;

protected:
    void OnVCCDBaseCommand(UINT id) override { commands.push_back(id); }
};

} // namespace

// Panel buttons in the command range get their picture and tooltip; every bound button gets the
// panel style; Return and Escape never close a panel.
TEST(VCadDlgBases, CalcPanelButtonsAndKeys)
{
    auto panel = Shown<ButtonPanel>();
    EXPECT_TRUE(panel->GetBtn(0).HasBitmap());
    EXPECT_EQ(panel->GetToolTip().GetText(panel->GetBtn(0).GetButton()), CString("確定します"));
    EXPECT_EQ(panel->GetBtn(0).GetXButtonStyle(), VCMDCALC_BTN_STYLE);
    EXPECT_FALSE(panel->GetBtn(1).HasBitmap());
    EXPECT_TRUE(panel->GetToolTip().GetText(panel->GetBtn(1).GetButton()).IsEmpty());
    EXPECT_EQ(panel->GetBtn(1).GetXButtonStyle(), VCMDCALC_BTN_STYLE);

    panel->GetBtn(0).GetButton()->click();
    EXPECT_EQ(panel->commands, std::vector<UINT>{4001});
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &press);
        QApplication::processEvents();
        EXPECT_TRUE(panel->isVisible());
    }
    SaveShot(panel.get(), "VCmdCalcDlgBase-buttons");
}

namespace {

const VDlgItem kOkItems[] = {
    {kEditId, VDlgKind::Edit, 4, 4, 80, 12, "", VDS_TABSTOP | VDS_BORDER},
    {IDOK, VDlgKind::Button, 90, 4, 40, 14, "OK", VDS_TABSTOP},
};
const VDlgTemplate kOkTemplate = VMakeDlgTemplate(140, 24, "試験", "MS Shell Dlg", 8, 0, kOkItems);

class OkDlg : public VCadDlgBase {
public:
    OkDlg() : VCadDlgBase(kOkTemplate, nullptr) {}
};

} // namespace

// A click on OK in a modeless dialog whose window is not the active one leaves the focus on OK, so
// the dialog takes it for OK and not for Enter in a field.
TEST(VCadDlgBases, OkClickedInAnInactiveDialogHoldsTheFocus)
{
    OkDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    dlg.GetDlgItem(kEditId)->setFocus();
    EXPECT_FALSE(dlg.IsOkFocused());
    QWidget* ok = dlg.GetDlgItem(IDOK);
    ASSERT_TRUE(ok);
    QTest::mousePress(ok, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(ok->hasFocus()) << "the dialog's window is not the active one";
    EXPECT_TRUE(dlg.IsOkFocused());
    dlg.DestroyWindow();
}

// A stored placement is taken only where it fits: a size of none or beyond 20000 pixels, or a block
// of another length, leaves the dialog as it is; a position off every screen, or whose far side
// lies beyond the coordinates a window can have, keeps the size and leaves the place.
TEST(VCadDlgBases, StoredPlacementIsTakenOnlyWhereItFits)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        std::vector<std::int32_t> v;
        bool taken, moved;
    } cases[] = {
        {{screen.left() + 10, screen.top() + 20, 500, 400}, true, true},
        {{screen.right() + 5000, 0, 500, 400}, true, false},
        {{INT_MAX - 100, 0, 500, 400}, true, false},
        {{0, INT_MAX - 10, 500, 400}, true, false},
        {{10, 20, 0, 400}, false, false},
        {{10, 20, 500, 20001}, false, false},
        {{10, 20, 500}, false, false},
    };
    for (const Case& c : cases) {
        VSysSetUserReg(VCADRESIZE_PLACEMENT_SECTION, "TestPlacement", "Rect", c.v.data(),
                       static_cast<DWORD>(c.v.size() * 4));
        VCadResizeDialog dlg(kTemplate, nullptr);
        dlg.Create();
        const QRect before = dlg.geometry();
        EXPECT_EQ(dlg.LoadPlacement("TestPlacement"), c.taken ? TRUE : FALSE) << c.v[0];
        if (c.taken) {
            EXPECT_EQ(dlg.size(), QSize(500, 400).expandedTo(dlg.minimumSize())) << c.v[0];
        }
        if (!c.taken) {
            EXPECT_EQ(dlg.geometry(), before) << c.v[0];
        }
        EXPECT_EQ(dlg.pos() == QPoint(c.v[0], c.v[1]), c.moved) << c.v[0];
        dlg.DestroyWindow();
    }
}

// The check state goes through the dialog base for check boxes and radio buttons alike; an id
// that is no button, or no control at all, reads as clear and takes nothing.
TEST(VCadDlgBases, ButtonCheckStateByControlId)
{
    const VDlgItem items[] = {
        {3001, VDlgKind::CheckBox, 4, 4, 80, 12, "表示", VDS_TABSTOP},
        {3002, VDlgKind::RadioButton, 4, 20, 80, 12, "左", VDS_TABSTOP | VDS_GROUP},
        {3003, VDlgKind::RadioButton, 4, 36, 80, 12, "右", 0},
        {3004, VDlgKind::Edit, 4, 52, 80, 12, "", VDS_TABSTOP | VDS_BORDER},
    };
    const VDlgTemplate t = VMakeDlgTemplate(100, 70, "試験", "MS Shell Dlg", 8, 0, items);
    VCadDlgBase dlg(t, nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.IsButtonChecked(3001));
    dlg.SetButtonChecked(3001, true);
    EXPECT_TRUE(dlg.IsButtonChecked(3001));
    EXPECT_TRUE(dlg.GetDlgButton(3001)->isChecked());
    dlg.SetButtonChecked(3003, true);
    dlg.SetButtonChecked(3002, true);
    EXPECT_TRUE(dlg.IsButtonChecked(3002));
    EXPECT_FALSE(dlg.IsButtonChecked(3003));
    for (int id : {3004, 3999}) {
        EXPECT_EQ(dlg.GetDlgButton(id), nullptr);
        dlg.SetButtonChecked(id, true);
        EXPECT_FALSE(dlg.IsButtonChecked(id));
    }
    dlg.DestroyWindow();
}

// Every picture a calculation panel's buttons take is a drawing of its own: none blank, none the
// same as another's (計算 4006 and 4013 are one command), and an id no button uses shows no picture
// rather than a stand-in.
TEST(VCadDlgBases, PanelButtonPicturesAreDistinctDrawings)
{
    const UINT used[] = {4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012, 4014,
                         4015, 4016, 4017, 4022, 4026, 4027, 4028, 4030, 4031, 4032, 4033, 4034, 4035};
    std::vector<QImage> seen;
    for (UINT id : used) {
        SCOPED_TRACE(id);
        const QImage image = VLoadBitmap(id).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(24, 24));
        int ink = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) ink += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(ink, 20);
        for (const QImage& other : seen) EXPECT_NE(image, other);
        seen.push_back(image);
    }
    EXPECT_EQ(VLoadBitmap(4013), VLoadBitmap(4006));
    for (UINT id : {4018u, 4019u, 4020u, 4021u, 4023u, 4024u, 4025u, 4029u})
        EXPECT_TRUE(VLoadBitmap(id).isNull()) << id;

    // Seen together, for a person to judge.
    QImage sheet(static_cast<int>(seen.size()) * 28, 28, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (size_t i = 0; i < seen.size(); ++i) p.drawImage(static_cast<int>(i) * 28 + 2, 2, seen[i]);
    p.end();
    QDir().mkpath("shots");
    sheet.scaled(sheet.size() * 3).save("shots/VCmdCalcDlgBase-pictures.png");
}
