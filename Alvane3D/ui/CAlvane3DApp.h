#pragma once
// The viewer program: start-up in the order the main program relies on (frame, placement, show,
// then the handed-over file loaded and, when it is the main program's own temporary file,
// deleted), and the About box.

#include <QStringList>
#include <memory>

class CMainFrame;

class CAlvane3DApp {
public:
    CAlvane3DApp();
    ~CAlvane3DApp();

    // args as the program got them (the program's name first). False when start-up failed.
    bool InitInstance(const QStringList& args);
    CMainFrame* GetMainFrame() const { return m_Frame.get(); }
    void OnAppAbout();

private:
    std::unique_ptr<CMainFrame> m_Frame;
};
