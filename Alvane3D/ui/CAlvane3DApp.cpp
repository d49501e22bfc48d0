/*
 * Parses the arguments before any window exists, then builds and shows the frame before loading a
 * file. That order matters because the view's FitView measures the view itself only when its
 * window is visible.
 */
#include "CAlvane3DApp.h"

#include "CAboutDlg.h"
#include "CAlvane3DView.h"
#include "CMainFrame.h"
#include "CMyCommandLineInfo.h"
#include "V3DWndPos.h"
#include "VCadUiApp.h"
#include "VFileOps.h"
#include "VSys3DHandOver.h"
#include "VTextCodec.h"

#include <QApplication>

CAlvane3DApp::CAlvane3DApp() = default;
CAlvane3DApp::~CAlvane3DApp() = default;

bool CAlvane3DApp::InitInstance(const QStringList& args)
{
    VCadInstallQtTranslations();
    CMyCommandLineInfo cmd;
    // Index 0 is the program's name. The third argument marks the last parameter: with three
    // arguments it is false for i = 1 and true for i = 2.
    for (int i = 1; i < args.size(); ++i) {
        const CString param = VFromQString(args[i]);
        cmd.ParseParam(param, FALSE, i + 1 == args.size());
    }

    m_Frame = std::make_unique<CMainFrame>();
    m_Frame->SetAboutHandler([this] { OnAppAbout(); });
    const int show = m_Frame->RegWndPos(0);
    if (show == V3DWNDPOS_SHOW_MAXIMIZED)
        m_Frame->showMaximized();
    else
        m_Frame->show();

    CAlvane3DView* view = m_Frame->GetView();
    if (view) {
        if (!cmd.m_Path.IsEmpty()) {
            view->Open3DFile(cmd.m_Path);
            // Only the main program's own temporary files are removed: a path given by hand after
            // the marker is shown and kept.
            if (cmd.m_Delete && VSysIs3DTempFile(cmd.m_Path)) VFileRemove(cmd.m_Path, 0);
        }
        m_Frame->setWindowTitle(QStringLiteral("AlvaneCAD - Alvane3D"));
    }
    return true;
}

void CAlvane3DApp::OnAppAbout()
{
    CAboutDlg dlg(nullptr);
    dlg.DoModal();
}
