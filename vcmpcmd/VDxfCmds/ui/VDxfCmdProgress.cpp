#include "VDxfCmdProgress.h"

#include "VDxfCmds.h"

#include "VChooser.h"
#include "VFilePath.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QDir>

namespace {

// One file is read or written at a time: the user-interface thread runs both commands.
VCmdProgressDlg* g_readDlg = nullptr;
int g_readFirst = 0;
VCmdProgressDlg* g_writeDlg = nullptr;
int g_writeFirst = 0;

int Step(VCmdProgressDlg* dlg, int* first, unsigned total, unsigned pos)
{
    if (!dlg) return 1;
    // The bar's range is an int; byte positions of large files are scaled into it.
    const unsigned scale = total > 0x7FFFFFFFu ? 1024u : 1u;
    if (*first) {
        dlg->SetProcessMax(static_cast<int>(total / scale));
        *first = 0;
    }
    dlg->SetProcessPos(static_cast<int>(pos / scale));
    return dlg->m_Abort ? -1 : 1;
}

} // namespace

void VDxfRegisterRead(VCmdProgressDlg* dlg)
{
    g_readDlg = dlg;
    g_readFirst = 1;
}

void VDxfRegisterWrite(VCmdProgressDlg* dlg)
{
    g_writeDlg = dlg;
    g_writeFirst = 1;
}

extern "C" int VDxfCmdEntryR(const VDxfRec*, unsigned total, unsigned pos, int)
{
    return Step(g_readDlg, &g_readFirst, total, pos);
}

extern "C" int VDxfCmdEntryW(const VDxfRec*, unsigned total, unsigned pos, int)
{
    return Step(g_writeDlg, &g_writeFirst, total, pos);
}

CString VDxfGetFolder()
{
    CString folder;
    VSysGetUserReg("VCAD", "CmdDxf", "DXF_PATH", &folder);
    return folder;
}

void VDxfSetFolder(const CString& path)
{
    // Most files come from the folder of the last one: the settings file is rewritten under its
    // lock only when the folder changed.
    const CString folder = VFileGetPathFromFolderName(path);
    CString stored;
    if (VSysGetUserReg("VCAD", "CmdDxf", "DXF_PATH", &stored) && stored == folder) return;
    VSysSetUserReg("VCAD", "CmdDxf", "DXF_PATH", folder);
}

// The system's open or save dialog: any folder can be browsed to or typed, ".dxf" is added to a
// name typed without it, and saving over a file asks first.
CString VDxfChooseFile(CWnd* parent, const CString& title, int mustExist)
{
    CString folder = VDxfGetFolder();
    if (folder.IsEmpty() || !QDir(VToQString(folder)).exists())
        folder = VPathFromNative(QDir::homePath().toStdString());
    VFileChooserRequest req;
    req.parent = parent;
    req.open = mustExist ? 1 : 0;
    req.title = title;
    req.filter = "dxf (*.dxf)|*.dxf||";
    req.defExt = "dxf";
    req.initialFolder = folder;
    req.flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_ENABLESIZING |
                (mustExist ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    CString path;
    if (!VFileChooser(req, &path) || path.IsEmpty()) return CString();
    VDxfSetFolder(path);
    return path;
}
