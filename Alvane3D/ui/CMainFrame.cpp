/*
 * Builds the viewer's window around one CAlvane3DView and turns menu picks into calls on it.
 * BuildMenu makes the actions from a table and stores the command id in each as its data; a
 * triggered action passes that id to OnCommand, and FindAction finds the action again by it.
 * RegWndPos both stores and restores the placement, and closeEvent has it stored before the window
 * goes.
 */
#include "CMainFrame.h"

#include "CAlvane3DView.h"
#include "V3DWndPos.h"
#include "VCmdIds.h"
#include "VTextCodec.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

const char* const kViewMouseHint = "Shift+左ドラッグ: 回転　左ドラッグ: 移動　ホイール: 拡大・縮小";

CMainFrame::CMainFrame() : CWnd(this)
{
    // Closing then just hides the frame; the object lives on until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_View = new CAlvane3DView(this);
    setCentralWidget(m_View);
    BuildMenu();

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar59393"));
    // How the mouse turns the view is said where the user looks for it, whatever the message is.
    auto* hint = new QLabel(VToQString(kViewMouseHint), bar);
    hint->setObjectName(QStringLiteral("viewMouseHint"));
    // A permanent widget sits at the right end and is not covered by the text showMessage puts up.
    bar->addPermanentWidget(hint);
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromLatin1(indicator), bar);
        label->setObjectName(QString::fromLatin1(indicator));
        bar->addPermanentWidget(label);
    }
    bar->showMessage(VToQString("レディ"));
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenu()
{
    struct Item {
        const char* popup; // non-null starts a popup
        const char* text;  // null: a separator
        UINT id;
        QKeySequence key;
        bool enabled;
    };
    // Read from top to bottom: a popup row opens a menu and the rows after it go into that menu,
    // so the first row has to be a popup. The edit rows name their keys in the text alone; their
    // key is empty, so no shortcut is registered for them.
    const Item items[] = {
        {"ファイル(&F)", nullptr, 0, {}, true},
        {nullptr, "開く...\tCtrl+O(&O)", VCMD_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {nullptr, "追加読み込み", VCMD_3D_ADD_READ, {}, true},
        {nullptr, nullptr, 0, {}, true},
        {nullptr, "保存\tCtrl+S(&S)", VCMD_3D_SAVE_POINTS, QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {nullptr, nullptr, 0, {}, true},
        {nullptr, "アプリケーションの終了(&X)", VCMD_APP_EXIT, {}, true},
        {"編集(&E)", nullptr, 0, {}, true},
        {nullptr, "切り取り\tCtrl+X(&T)", VCMD_EDIT_CUT, {}, false},
        {nullptr, "コピー\tCtrl+C(&C)", VCMD_EDIT_COPY, {}, false},
        {nullptr, "貼り付け\tCtrl+V(&P)", VCMD_EDIT_PASTE, {}, false},
        {"表示(&V)", nullptr, 0, {}, true},
        {nullptr, "ステータス バー(&S)", VCMD_VIEW_STATUS_BAR, {}, true},
        {"ヘルプ(&H)", nullptr, 0, {}, true},
        {nullptr, "Alvane3Dのヘルプ(&H)", VCMD_HELP_FINDER, {}, false},
        {nullptr, nullptr, 0, {}, true},
        {nullptr, "バージョン情報(&A)...", VCMD_APP_ABOUT, {}, true},
    };
    QMenu* menu = nullptr;
    for (const Item& item : items) {
        if (item.popup) {
            menu = menuBar()->addMenu(VToQString(item.popup));
            continue;
        }
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(VToQString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (!item.key.isEmpty()) {
            action->setShortcut(item.key);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (item.id == VCMD_VIEW_STATUS_BAR) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The lambda takes a copy of the id, since the table is local and gone by the time an
        // action fires.
        const UINT id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
}

QAction* CMainFrame::FindAction(UINT id) const
{
    // Separators and popup titles carry no data, and toUInt() would make 0 of that; the isValid()
    // test keeps them from matching an id of 0.
    for (QAction* a : menuBar()->findChildren<QAction*>())
        if (a->data().isValid() && a->data().toUInt() == id) return a;
    return nullptr;
}

bool CMainFrame::OnCommand(UINT id)
{
    switch (id) {
    case VCMD_FILE_OPEN: m_View->OnFileOpen(); return true;
    case VCMD_3D_ADD_READ: m_View->OnAddRead(); return true;
    case VCMD_3D_SAVE_POINTS: m_View->OnSavePoints(); return true;
    case VCMD_APP_EXIT: close(); return true;
    case VCMD_VIEW_STATUS_BAR: {
        // isHidden() tells whether the bar itself was hidden, even while the frame is not on
        // screen. The check mark is then set from the bar, so the two agree also when the command
        // did not come from the menu.
        statusBar()->setHidden(!statusBar()->isHidden());
        if (QAction* a = FindAction(id)) a->setChecked(!statusBar()->isHidden());
        return true;
    }
    case VCMD_APP_ABOUT:
        // Without a handler nothing opens, yet the command counts as answered.
        if (m_About) m_About();
        return true;
    default: return false;
    }
}

int CMainFrame::RegWndPos(int save)
{
    if (save) {
        // Maximised is tested first, so a frame minimised from the maximised state is stored as
        // maximised.
        int show = V3DWNDPOS_SHOW_NORMAL;
        if (isMaximized())
            show = V3DWNDPOS_SHOW_MAXIMIZED;
        else if (isMinimized())
            show = V3DWNDPOS_SHOW_MINIMIZED;
        // The normal rectangle, also when the window is maximised.
        V3DWndPosWrite(isMaximized() || isMinimized() ? normalGeometry() : geometry(), show);
        return 1;
    }
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens.append(s->availableGeometry());
    QRect r;
    bool useRect = false;
    const int show = V3DWndPosRead(screens, &r, &useRect);
    // The rectangle is applied only when the read says so; otherwise the window keeps its present
    // size. Showing the window is left to the caller, who gets the show command.
    if (useRect) setGeometry(r);
    return show;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    RegWndPos(1);
    QMainWindow::closeEvent(event);
}
