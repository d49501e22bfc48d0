#pragma once
// What the tests that drive the real program in-process do alike: paths between Qt and the
// program's own text, typing into the cell under the cursor, delivering the view's posted
// messages, and finding a menu or toolbar action by its command id.

#include "CString.h"
#include "MainFrm.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadFrameSplash.h"
#include "VCadTestFolders.h"
#include "VCadTestWhenShown.h"
#include "VCadView.h"
#include "VCanvas.h"
#include "VCapture.h"
#include "VDialogTemplate.h"
#include "VGdbTbl.h"
#include "VOpenUrl.h"
#include "VPostMessage.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vcadtest {

inline CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }
inline QString Q(const CString& s) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(s))); }

inline QWidget* Focus() { return QApplication::focusWidget(); }

// Clicks a dialog's control as the user does: its window active and the control focused first.
inline void Press(QWidget* dlg, int id)
{
    QWidget* b = VGetDlgItem(dlg, id);
    QApplication::setActiveWindow(dlg->window());
    b->setFocus();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types each text into the cell under the cursor and presses Return, as a surveyor enters a row.
inline void Cells(std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        for (const char* c = t; *c; ++c) QTest::keyClick(Focus(), *c);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }
}

// The view's posted messages, delivered as the event loop would, then the pending events, and
// what the program's calls from here gave up to be deleted later. Called outside any event loop,
// as the tests call it, those deletions wait for a loop that never runs: each pass over the
// pending events would carry them all again, and each object deleted would search them.
inline void Flush(VCanvas* view)
{
    for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The action as the user finds it: its enabling brought up to date first, as the frame does before
// a menu opens.
inline QAction* MenuAction(QWidget* frame, int id)
{
    if (auto* main = dynamic_cast<CMainFrame*>(frame)) main->UpdateCommandUI();
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toInt() == id) return a;
    return nullptr;
}

// Answers the point entry window with text once it is up, with OK.
inline void AnswerPointEntry(const char* text)
{
    WhenModal([text](QWidget* dlg) {
        if (auto* edit = dlg->findChild<QPlainTextEdit*>()) edit->setPlainText(VToQString(text));
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK")) b->click();
    });
}

// Takes the entry pick of the pop-up menu that opens next, inside the menu's own loop, once the
// menu is up; the texts it offered go into *items. A menu without that entry is closed.
inline void ChooseFromNextMenu(const char* pick, std::vector<CString>* items)
{
    WhenShown([]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [=](QWidget* shown) {
                  auto* menu = static_cast<QMenu*>(shown);
                  QAction* chosen = nullptr;
                  for (QAction* a : menu->actions()) {
                      items->push_back(VFromQString(a->text()));
                      if (items->back() == CString(pick)) chosen = a;
                  }
                  if (chosen) {
                      menu->setActiveAction(chosen);
                      QTest::keyClick(menu, Qt::Key_Return);
                  } else {
                      menu->close();
                  }
              });
}

// The button with the text in a shown window (a progress window's stop), or null.
inline QAbstractButton* VisibleButton(const CString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->window()->isVisible() && b->text() == VToQString(text)) return b;
    return nullptr;
}

constexpr int kWindowSystemWait = kVTestWindowSystemWait;

// The frame at size, shown and laid out. A window system answers a resize later, and a window
// manager may place the window again once it maps: positions taken in the view before that would
// miss what they aim at.
inline void SettleAt(QWidget* frame, QSize size)
{
    // A window manager keeps a maximised window so until it is restored: waiting for the size
    // first would only run out the wait (a first start opens the frame maximised).
    if (frame->isMaximized()) frame->showNormal();
    frame->resize(size);
    // A frame that never shows, or never takes its size or place, leaves every later click aimed
    // at the wrong spot: the test stops here with the cause instead of failing later without it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame, kWindowSystemWait)) << "the frame never showed";
    if (!QTest::qWaitFor([&] { return frame->size() == size; }, 5000)) {
        // A window manager that maximised the window keeps it so until it is restored.
        frame->showNormal();
        frame->resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->size() == size; }, kWindowSystemWait))
            << "the frame never took its size";
    }
    // The window system finds the frame where it shows only once it has mapped it there; a centre
    // off every screen (a frame larger than the screen) has no window system to ask.
    const auto centre = [frame] { return frame->mapToGlobal(frame->rect().center()); };
    if (QGuiApplication::screenAt(centre())) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::topLevelAt(centre()) == frame; }, kWindowSystemWait))
            << "the window system never found the frame where it shows";
    }
    QApplication::processEvents();
}

// Waits until the window system finds a shown widget of the program at w's point at, as under a
// hand: on a real X server a window just closed (the start picture, a result window) still lies
// there a moment, and the view takes the pointer only where the window system finds the view
// itself. A shown widget of the program that lies over w there (a pane) ends the wait as well. A
// point off every screen has no window system to ask: the view takes it as its own.
inline void WaitUntilUnder(QWidget* w, QPoint at)
{
    const QPoint g = w->mapToGlobal(at);
    if (!QGuiApplication::screenAt(g)) return;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QWidget* under = QApplication::widgetAt(g);
            return under == w || (under && under->isVisible() && under->window()->isVisible());
        },
        kWindowSystemWait))
        << "the window system never put a shown window of the program under the point";
}

// The real program started in-process with its plug-ins in its folder, its main view at hand, and
// real mouse events into that view. A fixture names its plug-in in its constructor.
class ProgramTest : public ::testing::Test, protected VCadTestFolders {
protected:
    // Each plug-in as the built file and the name it takes in the program folder.
    using PlugIns = std::vector<std::pair<QString, QString>>;
    explicit ProgramTest(PlugIns plugins) : m_plugins(std::move(plugins)) {}
    VOpenUrlUi m_openUrl = nullptr;
    ProgramTest(QString pluginFile, QString pluginName) : ProgramTest(PlugIns{{pluginFile, pluginName}}) {}

    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        ASSERT_TRUE(CopyLists(ALVANE_BIN_DIR));
        for (const auto& [file, name] : m_plugins)
            ASSERT_TRUE(PlaceLibrary(file, prog + "/" + name)) << name.toStdString();
        BeforeStart();
        // The desktop takes what a command shows (a written report, a KML file) quietly; a test
        // that cares sets its own.
        m_openUrl = VSetOpenUrlUi([](const QUrl&) { return 1; });
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        // The start picture lies over the drawing for its time and the tests click there at once:
        // a key sends it away, as it does for a user.
        if (VCadSplash* splash = VCadSplash::Current()) QTest::keyClick(splash, Qt::Key_Escape);
        SettleAt(frame, QSize(1000, 700));
        QApplication::setActiveWindow(frame);
        view = frame->GetActiveView();
        Flush(view);
    }
    void TearDown() override
    {
        if (view) view->CmdQuit(-101);
        if (app) app->ExitInstance();
        app.reset();
        VSetOpenUrlUi(m_openUrl);
    }

    // What a fixture puts in the program's folders before the program starts (its own lists).
    virtual void BeforeStart() {}

    VDocMgr& Man() { return view->m_docMgr; }
    VCadDoc* Doc() { return Man().GetCadData(); }
    VCGrp* Grp() { return Man().GetGrp(-1); }
    // The live elements of the current group, in child order.
    std::vector<VCElm*> Live()
    {
        std::vector<VCElm*> out;
        VCGrp* g = Grp();
        for (VGdbRec* r = g ? g->TopData() : nullptr; r; r = g->NextData(r))
            if (r->IsOKRec() && IsVCElmGrp(r)) out.push_back(static_cast<VCElm*>(r));
        return out;
    }
    // Starts a command as the user does, from its menu item; false when the menu has no such item.
    bool StartFromMenu(int id)
    {
        QAction* item = MenuAction(frame, id);
        if (!item) return false;
        item->trigger();
        Flush(view);
        return true;
    }
    VCanvasEvent* Running() const
    {
        return view->GetCmdEventNum() > 0 ? view->GetCmdEvent(view->GetCmdEventNum() - 1) : nullptr;
    }
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {})
    {
        QWidget* vp = view->viewport();
        const QPoint g = vp->mapToGlobal(p);
        if (QCursor::pos() != g) {
            QCursor::setPos(g);
            // The window system moves the pointer when it gets to it and then tells the view of
            // the move itself. Asking it where the pointer is waits until it has moved it, so its
            // note of the move is at hand before the test's next events, never after a later one
            // from where the pointer no longer is.
            (void)QCursor::pos();
        }
        // The view asks the window system whether it lies under the pointer: asked last, just
        // before the event, so that nothing the window system was still doing lies there then.
        if (vp->rect().contains(p)) WaitUntilUnder(vp, p);
        QMouseEvent e(type, QPointF(p), QPointF(g), b, held, mods);
        QApplication::sendEvent(vp, &e);
    }
    void Move(QPoint p, Qt::KeyboardModifiers mods = {})
    {
        Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);
        Flush(view);
    }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);
        // A command's view takes a press only while it holds the pointer, which a move inside
        // gives it. Should the window system have found something passing over the point while
        // the view took the move, the hand moves there again once it is gone.
        if (Running() && view->viewport()->rect().contains(p) && GetCapture() != view)
            Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);
        Send(QEvent::MouseButtonPress, p, b, b, mods);
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton, mods);
        Flush(view);
    }
    // The client point of a paper point, and the paper point of a client point.
    QPoint At(VPt paper)
    {
        const VPt c = paper * view->PCMat();
        return QPoint(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    }
    VPt PaperOf(QPoint c) { return VPt{static_cast<double>(c.x()), static_cast<double>(c.y())} * view->CPMat(); }

    std::unique_ptr<CVCadApp> app;
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;

private:
    PlugIns m_plugins;
};

} // namespace vcadtest
