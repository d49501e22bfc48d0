// What a new user meets first, with the real program started in-process on empty settings: the
// window's size and place, Qt's own texts in Japanese, a readable highlighted menu item, every
// offered command doing something, and the whole prompt.

#include "MainFrm.h"
#include "SetUserCmdDlg.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadApp.h"
#include "VCadCommandIcon.h"
#include "VCadCommandPicture.h"
#include "VCadCtxMenu.h"
#include "VCadDoc.h"
#include "VCadFrameMenu.h"
#include "VCadFrameTheme.h"
#include "VCadPage.h"
#include "VCadStatusPrompt.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPostMessage.h"
#include "VSysEnv.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include "VCadTestFolders.h"
#include "VTestWindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }

// The relative luminance contrast of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b)
{
    auto lum = [](const QColor& c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The program on settings of the test's own (an empty settings folder), the fixture command lists
// and the test plug-in in its program folder.
class VCadFirstUse : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        ASSERT_TRUE(settings.isValid());
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
        answer = IDNO;
        CopyLists(ALVANE_TEST_DATA);
        QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so");
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", oldConfig); }

    std::unique_ptr<CVCadApp> Start()
    {
        auto app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        started = app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")});
        // A frame measured before the window system shows it has no decorations yet.
        if (started) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(app->GetMainFrame(), kVTestWindowSystemWait))
                << "the frame never showed";
        }
        QApplication::processEvents();
        return app;
    }

    static void Place(int l, int t, int r, int b, DWORD show)
    {
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_l", static_cast<DWORD>(l));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_r", static_cast<DWORD>(r));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_t", static_cast<DWORD>(t));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_b", static_cast<DWORD>(b));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "showCmd", show);
    }

    QTemporaryDir settings;
    QByteArray oldConfig;
    BOOL started = FALSE;
};

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

// With nothing stored the frame opens at a usable share of the screen, whole on it; a stored
// thin strip grows to the usable minimum and a placement left on a screen that is gone comes back.
// (Also run under Xvfb, where the window system places the window itself.)
TEST_F(VCadFirstUse, FirstStartOpensAtAUsableSizeOnTheScreen)
{
    const QRect area = Available();
    const QSize least(std::min(kFrameLeastWidth, area.width()), std::min(kFrameLeastHeight, area.height()));
    {
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        // The window with its decorations, where the window system adds any.
        const QRect outer = frame->frameGeometry();
        EXPECT_GE(outer.width(), least.width());
        EXPECT_GE(outer.height(), least.height());
        EXPECT_GE(outer.width(), static_cast<int>(area.width() * 0.8));
        EXPECT_GE(outer.height(), static_cast<int>(area.height() * 0.8));
        EXPECT_TRUE(area.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        // The view's picture covers the client area beside the rulers.
        CVCadView* view = frame->GetActiveView();
        const QRect client = view->parentWidget()->rect();
        EXPECT_EQ(view->geometry().bottomRight(), client.bottomRight());
        EXPECT_EQ(view->viewport()->size(), view->contentsRect().size());
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        EXPECT_TRUE(frame->grab().save(VTestShotPath(x11 ? "AlvaneCAD_firstStart_xvfb" : "AlvaneCAD_firstStart")));
        // Closing stores where it was.
        frame->close();
    }
    DWORD l = 0;
    EXPECT_TRUE(VSysGetUserReg("MAINFRM0", "WNDPOS", "cretc_l", &l));

    // The strip that earlier starts stored, and a placement on a second screen since removed.
    Place(10, 10, 1076, 168, 1);
    {
        auto app = Start();
        ASSERT_TRUE(started);
        EXPECT_GE(app->GetMainFrame()->frameGeometry().height(), least.height());
        EXPECT_GE(app->GetMainFrame()->frameGeometry().width(), least.width());
    }
    Place(area.right() + 2000, 100, area.right() + 2000 + 900, 800, 1);
    {
        auto app = Start();
        ASSERT_TRUE(started);
        EXPECT_TRUE(area.contains(app->GetMainFrame()->frameGeometry()));
    }
}

// The placement rule itself, for screens of any size.
TEST(VCadFramePlacement, ShareMinimumAndBackOnTheScreen)
{
    const QRect area = Available();
    const QRect first = VCadFramePlacement(QRect());
    EXPECT_TRUE(area.contains(first));
    EXPECT_EQ(first.center().x() / 4, area.center().x() / 4);
    const QSize least(std::min(kFrameLeastWidth, area.width()), std::min(kFrameLeastHeight, area.height()));
    // A small stored frame grows to the minimum; it keeps its place while it fits there.
    const QRect kept = VCadFramePlacement(QRect(area.topLeft() + QPoint(5, 5), QSize(600, 500)));
    EXPECT_TRUE(area.contains(kept));
    EXPECT_EQ(kept.size(), least.expandedTo(QSize(600, 500)).boundedTo(area.size()));
    if (area.width() >= kept.width() + 5 && area.height() >= kept.height() + 5) {
        EXPECT_EQ(kept.topLeft(), area.topLeft() + QPoint(5, 5));
    }
    // One that fits is taken as it is.
    const QRect fits(area.topLeft() + QPoint(1, 2), least - QSize(1, 2));
    if (least == QSize(kFrameLeastWidth, kFrameLeastHeight)) {
        EXPECT_EQ(VCadFramePlacement(fits).topLeft(), fits.topLeft());
    }
    const QRect gone = VCadFramePlacement(QRect(area.right() + 5000, area.bottom() + 5000, 900, 700));
    EXPECT_TRUE(area.contains(gone));
}

// Qt's own texts are Japanese: the buttons of a message box read はい / いいえ / キャンセル.
TEST_F(VCadFirstUse, QtsOwnButtonsSpeakJapanese)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm"))
        GTEST_SKIP() << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
    auto app = Start();
    ASSERT_TRUE(started);
    QMessageBox box(QMessageBox::Question, VToQString("終了"),
                    VToQString("データ更新されています。終了してよろしいですか。"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, app->GetMainFrame());
    auto plain = [&](QMessageBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
    EXPECT_TRUE(plain(QMessageBox::Yes).startsWith(VToQString("はい"))) << plain(QMessageBox::Yes).toStdString();
    EXPECT_TRUE(plain(QMessageBox::No).startsWith(VToQString("いいえ"))) << plain(QMessageBox::No).toStdString();
    EXPECT_TRUE(plain(QMessageBox::Cancel).startsWith(VToQString("キャンセル")))
        << plain(QMessageBox::Cancel).toStdString();
    box.show();
    QApplication::processEvents();
    EXPECT_TRUE(box.grab().save(VTestShotPath("AlvaneCAD_messageBox")));
}

// Qt's file dialog, as the program's chooser opens it, names what it lists in Japanese: a folder
// by Qt's own word for it, a file by its type's Japanese name.
TEST_F(VCadFirstUse, QtsFileDialogNamesItsEntriesInJapanese)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm"))
        GTEST_SKIP() << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
    auto app = Start();
    ASSERT_TRUE(started);
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("測量")));
    QFile csv(dir.filePath(QStringLiteral("points.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("P1,0,0\n");
    csv.close();
    QString folderKind, fileKind;
    QTimer::singleShot(0, [&] {
        QFileDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) d = f;
        ASSERT_NE(d, nullptr);
        auto* model = d->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(dir.path());
        if (model->rowCount(root) < 2) {
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            EXPECT_TRUE(loaded.wait(5000));
        }
        folderKind = model->type(model->index(dir.filePath(QStringLiteral("測量"))));
        fileKind = model->type(model->index(csv.fileName()));
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(VTestShotPath("AlvaneCAD_fileDialog")));
        d->reject();
    });
    VFileChooserRequest request;
    request.parent = app->GetMainFrame();
    request.filter = "CSV (*.csv)|*.csv|すべてのファイル (*.*)|*.*||";
    request.initialFolder = VFromQString(dir.path());
    CString chosen;
    EXPECT_EQ(VFileChooser(request, &chosen), 0);
    EXPECT_EQ(folderKind, VToQString("フォルダ"));
    EXPECT_TRUE(fileKind.startsWith(QStringLiteral("CSV"))) << fileKind.toStdString();
    EXPECT_FALSE(fileKind.contains(QStringLiteral("document"))) << fileKind.toStdString();
}

// The item under the pointer keeps dark text on a pale highlight, far apart from each other.
TEST_F(VCadFirstUse, HighlightedMenuItemReadsClearly)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    QMenu* file = frame->GetTopMenus().at(0);
    file->ensurePolished();
    const QPalette pal = file->palette();
    EXPECT_GE(Contrast(pal.color(QPalette::Active, QPalette::Highlight),
                       pal.color(QPalette::Active, QPalette::HighlightedText)),
              7.0);
    // Not the grey of a disabled item.
    EXPECT_GE(
        Contrast(pal.color(QPalette::Active, QPalette::HighlightedText), pal.color(QPalette::Disabled, QPalette::Text)),
        1.5);
    frame->menuBar()->ensurePolished();
    const QPalette bar = frame->menuBar()->palette();
    EXPECT_GE(Contrast(bar.color(QPalette::Active, QPalette::Highlight),
                       bar.color(QPalette::Active, QPalette::HighlightedText)),
              7.0);

    file->popup(frame->mapToGlobal(QPoint(10, frame->menuBar()->height())));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(file, kVTestWindowSystemWait)) << "the menu never showed";
    file->setActiveAction(frame->GetCommandAction(57601));
    QApplication::processEvents();
    EXPECT_TRUE(file->grab().save(VTestShotPath("AlvaneCAD_menuHighlighted")));
    file->hide();
}

namespace {

// Every command a menu, a toolbar or a popup of them offers, once each.
void CollectActions(const QList<QAction*>& actions, std::vector<QAction*>* out, std::set<QAction*>* seen)
{
    for (QAction* a : actions) {
        // The attribute bars' controls are widgets of their own, not commands.
        if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) || !seen->insert(a).second) continue;
        if (QMenu* sub = a->menu()) {
            CollectActions(sub->actions(), out, seen);
            continue;
        }
        if (a->data().toUInt() != 0) out->push_back(a);
    }
}

void CollectPopup(const VCadPopup& menu, std::vector<const VCadPopupItem*>* out)
{
    for (const VCadPopupItem& item : menu) {
        if (item.IsSeparator()) continue;
        if (!item.items.empty())
            CollectPopup(item.items, out);
        else
            out->push_back(&item);
    }
}

const VCadPopupItem* FindItem(const VCadPopup& menu, const char* text)
{
    for (const VCadPopupItem& item : menu)
        if (item.text == CString(text)) return &item;
    return nullptr;
}

} // namespace

// Every enabled command of the menus, the toolbars and the element context menu reaches a handler;
// the commands whose handlers are not built are greyed, and so are help without a help file and
// cut and copy without a clipboard. ユーザーコマンド設定 opens its editor.
TEST_F(VCadFirstUse, EveryOfferedCommandReachesItsHandler)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    CVCadView* view = frame->GetActiveView();
    // Dialogs and popups the commands open are closed again as soon as they show; choosers are
    // cancelled and popups dismissed.
    VFileChooserHandler oldChooser = VSetFileChooserHandler([](const VFileChooserRequest&, CString*) { return 0; });
    VCadPopupHandler oldPopup = VCadSetPopupHandler([](const VCadPopup&, const CPoint&) { return 0u; });
    std::set<std::string> opened;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened.insert(d->metaObject()->className());
            d->reject();
        }
    });
    closer.start();

    // One line in the drawing, selected, so that the selection's commands are offered too.
    VCadPage* page = frame->GetCadData()->GetPage(0);
    VCElmAttr attr;
    VCElm* line = VCElmClone(new VLine(10, 10, 60, 40), &attr);
    // The root holds groups only: the line goes into the page's first group.
    auto* grp = dynamic_cast<VGdbTbl*>(page->cdb->GetData(0));
    ASSERT_NE(grp, nullptr);
    ASSERT_EQ(grp->AddData(line), 1);
    view->m_docMgr.GetSelBuff()->Add(line);
    frame->OnSelectionChanged();

    std::vector<QAction*> actions;
    std::set<QAction*> seen;
    for (QMenu* m : frame->GetTopMenus()) CollectActions(m->actions(), &actions, &seen);
    for (int id : {128, 131, 134, 504, 150, 506, 508, 507, 510, 512})
        if (QToolBar* bar = frame->GetToolBar(id)) CollectActions(bar->actions(), &actions, &seen);
    ASSERT_GT(actions.size(), 100u);

    const std::set<UINT> unbuilt = {57670, 33060};
    frame->UpdateCommandUI();
    for (UINT id : unbuilt) {
        ASSERT_NE(frame->GetCommandAction(id), nullptr) << id;
        EXPECT_FALSE(frame->GetCommandAction(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(frame->GetCommandAction(33034)->isEnabled());

    int walked = 0;
    for (QAction* a : actions) {
        const UINT id = a->data().toUInt();
        if (id == 57665) continue; // closing goes last
        frame->UpdateCommandUI();
        if (!a->isEnabled()) continue;
        boxes.clear();
        EXPECT_EQ(frame->OnMenuCommand(id), 1) << id << " " << a->text().toStdString();
        ++walked;
        // Whatever the command started ends, so that the next one starts from an idle frame.
        for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
        QApplication::processEvents();
        if (view->IsCmdBusy()) view->CmdQuit(-101);
        for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
        if (!view->m_docMgr.GetSelBuff()->GetNum() && frame->GetCadData()->GetPage(0) == page && line->IsOKRec()) {
            view->m_docMgr.GetSelBuff()->Add(line);
            frame->OnSelectionChanged();
        }
    }
    EXPECT_GT(walked, 60);

    // The element context menu of the selection, and of an empty one.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) view->ClearSelection();
        const VCadPopup menu = VCadBuildCtxMenu(view);
        const VCadPopupItem* import = FindItem(menu, "外部データの取り込み");
        ASSERT_NE(import, nullptr);
        EXPECT_TRUE(import->enabled);
        std::vector<const VCadPopupItem*> items;
        CollectPopup(menu, &items);
        for (const VCadPopupItem* item : items) {
            // Cut and copy go through the drawing's clipboard once something is selected.
            if (item->id == 57635 || item->id == 57634) {
                EXPECT_TRUE(item->enabled);
            }
            if (!item->enabled) continue;
            EXPECT_EQ(frame->OnMenuCommand(item->id), 1) << item->id;
            for (int k = 0; k < 4; ++k) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
            if (view->IsCmdBusy()) view->CmdQuit(-101);
        }
    }
    // The user command list editor opens from its menu item.
    EXPECT_TRUE(opened.count("SetUserCmdDlg")) << "ユーザーコマンド設定 opened no editor";
    closer.stop();
    VSetFileChooserHandler(oldChooser);
    VCadSetPopupHandler(oldPopup);
    EXPECT_EQ(frame->OnMenuCommand(57665), 1);
}

// A prompt longer than the room beside the status fields stays whole in the field's text and
// tooltip, and shows whole once the window gives it the room.
TEST_F(VCadFirstUse, StatusPromptKeepsTheWholeText)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    const CString prompt("[閉合トラバース] CTRL+ｸﾘｯｸ:点追加 SHIFT+ｸﾘｯｸ:座標検索。");
    frame->GetActiveView()->m_docMgr.SetMessageText(prompt);
    auto* field = dynamic_cast<VCadStatusPrompt*>(frame->GetStatusPane(0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(VFromQString(field->text()), prompt);
    EXPECT_EQ(VFromQString(field->toolTip()), prompt);
    EXPECT_EQ(frame->GetMessageString(57345), prompt);
    // At the width a first start gives on a common screen, the other fields give up their padding.
    frame->resize(1200, 700);
    QApplication::processEvents();
    EXPECT_EQ(field->IsWhole(), 1) << field->width();
    for (int i = 1; i < CMainFrame::kStatusPanes; ++i) {
        QLabel* other = frame->GetStatusPane(i);
        EXPECT_GE(other->width(), other->fontMetrics().horizontalAdvance(other->text())) << i;
    }
    EXPECT_TRUE(frame->statusBar()->grab().save(VTestShotPath("AlvaneCAD_statusPrompt")));
    // The field never makes the window wider than it was made.
    frame->resize(900, 600);
    QApplication::processEvents();
    EXPECT_LE(frame->width(), std::max(900, frame->minimumSizeHint().width()));
    EXPECT_EQ(VFromQString(field->toolTip()), prompt);

    // The same prompt again lays nothing out anew; another one does.
    struct Layouts : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::LayoutRequest) ++n;
            return false;
        }
    } layouts;
    QApplication::processEvents();
    frame->statusBar()->installEventFilter(&layouts);
    frame->GetActiveView()->m_docMgr.SetMessageText(prompt);
    QApplication::processEvents();
    EXPECT_EQ(layouts.n, 0);
    frame->GetActiveView()->m_docMgr.SetMessageText(CString("点を指示してください。"));
    QApplication::processEvents();
    EXPECT_GE(layouts.n, 1);
    EXPECT_EQ(VFromQString(field->toolTip()), CString("点を指示してください。"));
    frame->statusBar()->removeEventFilter(&layouts);
}

// The frame makes an icon for every command of its menus, bars and popups, and draws none of
// their pictures as it starts: the bars shown draw theirs when they first paint, a group popup
// its commands' when it opens, and the commands only in menus, which show no icons, never.
TEST_F(VCadFirstUse, TheStartDrawsNoPictureTillABarOrPopupShowsIt)
{
    const long before = VCadCommandIconsShown();
    auto app = std::make_unique<CVCadApp>();
    app->SetProgramFolder(Cp(prog));
    ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
    // An X window system takes the window's own icon as the window maps; no other is shown.
    const long atStart = VCadCommandIconsShown() - before;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_LE(atStart, 1);
    else
        EXPECT_EQ(atStart, 0);
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kVTestWindowSystemWait));
    QApplication::processEvents();
    const long shown = VCadCommandIconsShown();
    EXPECT_GT(shown, before + atStart);
    // Fewer than the icons of every command the frame offers.
    int actions = 0;
    for (QAction* a : frame->findChildren<QAction*>())
        if (!a->isSeparator() && !a->icon().isNull()) ++actions;
    EXPECT_LT(shown - before, actions / 2);
    QToolBar* bar = frame->GetToolBar(VCADBAR_GENERAL_CMDS);
    ASSERT_NE(bar, nullptr);
    QMenu* popup = nullptr;
    for (QAction* a : bar->actions())
        if (a->menu()) {
            popup = a->menu();
            break;
        }
    ASSERT_NE(popup, nullptr);
    popup->popup(frame->geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, kVTestWindowSystemWait));
    QApplication::processEvents();
    EXPECT_GT(VCadCommandIconsShown(), shown);
    popup->hide();
}

// Every button of a command bar shows a drawing of its own: no two buttons of one bar look the
// same, and the buttons of the fixed bars have a drawing rather than a caption tile.
TEST_F(VCadFirstUse, ToolbarButtonsShowDistinctDrawings)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    for (int id : {128, 131, 134, 504, 150, 510, 512}) {
        QToolBar* bar = frame->GetToolBar(id);
        ASSERT_NE(bar, nullptr) << id;
        std::vector<std::pair<UINT, QImage>> pictures;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) || !a->isVisible()) continue;
            const UINT cmd = a->data().toUInt();
            if (id != 510 && id != 512) {
                EXPECT_FALSE(VCadCommandDrawing(cmd).isNull()) << id << " " << cmd;
            }
            pictures.emplace_back(cmd, a->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32));
        }
        EXPECT_GT(pictures.size(), id == 510 || id == 512 ? 0u : 2u) << id;
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_NE(pictures[i].second, pictures[j].second)
                    << id << ": " << pictures[i].first << " " << pictures[j].first;
    }
    EXPECT_TRUE(frame->grab().save(VTestShotPath("VCadFirstUse_toolbarDrawings")));
}
