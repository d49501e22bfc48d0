#pragma once
// The application object: it claims one of twenty single-instance slots, fixes the system's
// folders, shows the main frame and opens an empty drawing, then the one named on the command
// line. The slots are lock files in the user's runtime folder, so a slot of a process that died
// is free again.

#include "CString.h"
#include "VTypes.h"

#include <QStringList>
#include <memory>

class CMainFrame;
class QLockFile;

class CVCadApp {
public:
    static constexpr int kSlots = 20;

    CVCadApp();
    CVCadApp(const CVCadApp&) = delete;
    CVCadApp& operator=(const CVCadApp&) = delete;
    // Writes the splash switch back and removes the database's temporary image folder.
    ~CVCadApp();

    // Start-up with the program's arguments (the first is the program); FALSE ends the program.
    BOOL InitInstance(const QStringList& args);
    // Releases the slot.
    int ExitInstance();

    // The folder the program runs from; set before InitInstance to run from another folder.
    void SetProgramFolder(const CString& folder) { m_progFolder = folder; }

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    // Recent files 57616 to 57631: the file of the list's entry id - 57616, unless a command runs.
    void OnOpenRecentFile(UINT id);
    // 57664: the About box, modal.
    void OnAppAbout();
    // The slot name held ("ALVANECAD_01" ...), empty when none.
    const CString& GetInstanceName() const { return m_instanceName; }
    // The lock file of the slot held, empty when none.
    CString GetInstanceLockPath() const;
    int IsSplash() const { return m_isSplash; }

private:
    int TakeSlot();
    // Whether the instance named owner (a slot name) still runs; our own slot counts as not.
    bool SlotRunning(const QString& owner) const;

    std::unique_ptr<QLockFile> m_instance;
    CString m_instanceName;
    CString m_progFolder;
    CString m_helpPath;
    int m_isSplash = 1;
    std::unique_ptr<CMainFrame> m_frame;
};

// "ALVANECAD": the settings' application name and the stem of the slot names.
CString GetAppRegName();
// The user's documents folder, or an empty text.
CString GetMyDocumentsPath();
// Remembers the folder of path as the last folder of file dialog number.
void SaveFolderSetting(const CString& path, unsigned int number);
// The lock file of a slot name in the runtime folder.
CString VCadInstanceLockPath(const CString& instanceName);
