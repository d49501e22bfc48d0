#include "VCadApp.h"

#include "VSurvCompHooks.h"

#include "CVGdbApp.h"
#include "MainFrm.h"
#include "VCadFrameAbout.h"
#include "VCadFrameSplash.h"
#include "VCadPlot.h"
#include "VCadUiApp.h"
#include "VCadView.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSpecialFolder.h"
#include "VSysEnv.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace {

const char* const kApp = "ALVANECAD";
const char* const kFrame = "VFRAME";

// The folder is made when it is not one yet; a failure leaves what the user can still use.
void EnsureFolder(const CString& path)
{
    if (VFileIsFile(path) != 2) VFileCreate(path, 1);
}

CString UnderDocuments(const char* last)
{
    CString path = GetMyDocumentsPath();
    VFileAddName(path, "QUILLFEN");
    VFileAddName(path, "AlvaneCAD");
    VFileAddName(path, last);
    return path;
}

} // namespace

CString GetAppRegName() { return kApp; }

CString GetMyDocumentsPath() { return VGetDocumentsFolder(); }

void SaveFolderSetting(const CString& path, unsigned int number)
{
    CString name;
    name.Format("folder%d", number);
    VSysSetUserReg(kApp, kFrame, name, VFileGetPathFromFolderName(path));
}

CString VCadInstanceLockPath(const CString& instanceName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return VPathFromNative(QFile::encodeName(QDir(dir).filePath(VToQString(instanceName))).toStdString());
}

CVCadApp::CVCadApp() = default;

CVCadApp::~CVCadApp()
{
    // The end is a close whether or not the frame's own close began it (a signal during the
    // start, a caller that ends the program in-process): the windows' places are written once.
    VSysRegBeginClose();
    m_frame.reset();
    ExitInstance();
    VSysSetUserReg(kApp, kFrame, "IsSplash", static_cast<DWORD>(m_isSplash));
    VGdbRemoveTempImage();
    VSysRegEndClose();
}

CString CVCadApp::GetInstanceLockPath() const
{
    return m_instanceName.IsEmpty() ? CString() : VCadInstanceLockPath(m_instanceName);
}

int CVCadApp::TakeSlot()
{
    for (int no = 1; no <= kSlots; ++no) {
        CString name;
        name.Format("%s_%02d", GetAppRegName().GetString(), no);
        auto lock = std::make_unique<QLockFile>(
            QFile::decodeName(QByteArray::fromStdString(VPathToNative(VCadInstanceLockPath(name)))));
        // Only a live process holds a slot; the lock of one that died is taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_instance = std::move(lock);
            m_instanceName = name;
            return 1;
        }
        if (lock->error() != QLockFile::LockFailedError) return 0;
    }
    return 0;
}

bool CVCadApp::SlotRunning(const QString& owner) const
{
    // We hold our own slot, so a folder named for it was left by an earlier holder.
    if (owner == VToQString(m_instanceName)) return false;
    if (!owner.startsWith(VToQString(GetAppRegName()) + '_')) return true;
    QLockFile lock(
        QFile::decodeName(QByteArray::fromStdString(VPathToNative(VCadInstanceLockPath(VFromQString(owner))))));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    // A lock that cannot be read for another reason is taken as held: nothing is removed.
    return true;
}

BOOL CVCadApp::InitInstance(const QStringList& args)
{
    VCadInstallQtTranslations();
    if (!TakeSlot()) return FALSE;

    CString prog = m_progFolder.IsEmpty() ? VGetProgramFolder() : m_progFolder;
    const CString stored = VSysGetProgPath(3);
#ifdef _WIN32
    const bool same = stored.CompareNoCase(prog.GetString()) == 0;
#else
    // File names here tell letter case apart: a stored spelling in other letters is another
    // folder, where the command lists and data would not be found.
    const bool same = stored == prog;
#endif
    if (stored.IsEmpty() || !same) VSysSetProgPath(prog, 3);
    m_helpPath = VFileGetAddName(prog, "ALVANECADオンラインヘルプ.chm");

    CString info = VFileGetAddName(prog, "INFO");
    VSysSetInfoPath(info, 3);
    EnsureFolder(info);
    CString data = VFileGetAddName(prog, "DATA");
    VSysSetDataPath(data, 3);
    EnsureFolder(data);
    CString local = UnderDocuments("LOCAL");
    VSysSetLocalPath(local, 3);
    EnsureFolder(local);

    const CString temp = UnderDocuments("TEMP");
    if (!VSysSetTempPath(temp)) {
        CString text;
        text.Format("tempﾌｫﾙﾀﾞｰの書き込みができません。\"%s\"の書き込み権限がありません。確認してください。    ",
                    temp.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    VGdbSetTempImageOwner(VToQString(m_instanceName));
    VGdbResetTempImage();
    // Image copies of a killed instance stay behind; its slot, once free, says it no longer runs.
    VGdbRemoveStaleTempImages([this](const QString& owner) { return SlotRunning(owner); });
    VSurvCompInstallHooks();
    // Every calculation's 印刷 reaches the printing library's figure and report prints.
    VCadPlotInstall();

    DWORD splash = 1;
    if (VSysGetUserReg(kApp, kFrame, "IsSplash", &splash)) m_isSplash = static_cast<int>(splash);
    if (m_isSplash) VCadSplash::EnableSplashScreen(true);

    m_frame = std::make_unique<CMainFrame>();
    m_frame->SetApp(this);
    if (m_frame->OnCreate() != 0) {
        m_frame.reset();
        return FALSE;
    }
    if (m_frame->GetShowCmd() == 3) {
        m_frame->showMaximized();
    } else {
        m_frame->show();
        m_frame->KeepOnScreen();
        m_frame->FitWhenShown(m_frame.get());
    }
    m_frame->ShowFloatingWindows();

    m_frame->OpenByExtension(CString());
    // A picture named on the command line opens as from the recent files or by Open.
    if (args.size() > 1 && !args.at(1).isEmpty()) {
        const CString path = VFromQString(args.at(1));
        m_frame->PrepareImageOpen(path);
        m_frame->OpenByExtension(path);
    }
    return TRUE;
}

void CVCadApp::OnOpenRecentFile(UINT id)
{
    CMainFrame* frame = m_frame.get();
    if (!frame || id < 57616 || id > 57631) return;
    const size_t index = id - 57616;
    const std::vector<CString>& files = frame->GetRecentFiles();
    if (index >= files.size()) return;
    const CString path = files[index];
    CVCadView* view = frame->GetActiveView();
    if (view && view->IsCmdBusy()) {
        CString text;
        text.Format("コマンド起動中です。%sを開くことができません。", path.GetString());
        VMessageBox(frame, text, "開く", MB_OK | MB_ICONERROR);
        return;
    }
    frame->PrepareImageOpen(path);
    frame->OpenByExtension(path);
}

void CVCadApp::OnAppAbout()
{
    CMainFrame* frame = m_frame.get();
    CAboutDlg dlg(frame);
    if (frame) frame->SetHelpInProgress(57664);
    dlg.DoModal();
    if (frame) frame->SetHelpInProgress(0);
}

int CVCadApp::ExitInstance()
{
    if (m_instance) m_instance->unlock();
    m_instance.reset();
    m_instanceName.Empty();
    return 0;
}
