#pragma once
// The viewer's main frame: the menu with its accelerators, the status bar, the view as its
// centre, and the window placement kept per user between runs.

#include "CWnd.h"
#include "VTypes.h"

#include <QMainWindow>
#include <functional>

class CAlvane3DView;
class QAction;

// The status bar's line on how the mouse turns, moves and zooms the view.
extern const char* const kViewMouseHint;

class CMainFrame : public QMainWindow, public CWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    CAlvane3DView* GetView() const { return m_View; }
    // save 1 writes the placement; 0 restores it and gives the show command to start with
    // (5 normal, 3 maximised; 0 when nothing was stored).
    int RegWndPos(int save);
    // Runs the command of a menu item or accelerator; false when nothing answers it.
    bool OnCommand(UINT id);
    QAction* FindAction(UINT id) const;
    // Who answers the About box (the application).
    void SetAboutHandler(std::function<void()> about) { m_About = std::move(about); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    CAlvane3DView* m_View = nullptr;
    std::function<void()> m_About;
};
