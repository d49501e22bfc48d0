#include "VDxfCmdProgress.h"

#include "VDxfCmds.h"

#include "VChooser.h"
#include "VFilePath.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QDir>

namespace {

// The window a read or a write moves, and the next position it is shown.
struct Reporting {
    VCmdProgressDlg* dlg = nullptr;
    bool first = false;
    unsigned next = 0;
};

// One file is read or written at a time: the user-interface thread runs both commands.
Reporting g_read, g_write;

void Register(Reporting& r, VCmdProgressDlg* dlg)
{
    r.dlg = dlg;
    r.first = true;
    r.next = 0;
}

int Step(Reporting& r, unsigned total, unsigned pos)
{
    if (!r.dlg) return 1;
    // The library reports every record, and the bar cannot show a step of less than a thousandth
    // of the file: positions short of that past the last one shown are not handed on. The stop is
    // looked at each time, and only the window's own events set it.
    if (!r.first && pos < r.next && pos < total) return r.dlg->m_Abort ? -1 : 1;
    r.next = pos + total / 1024;
    // The bar's range is an int; byte positions of large files are scaled into it.
    const unsigned scale = total > 0x7FFFFFFFu ? 1024u : 1u;
    if (r.first) {
        r.dlg->SetProcessMax(static_cast<int>(total / scale));
        r.first = false;
    }
    r.dlg->SetProcessPos(static_cast<int>(pos / scale));
    return r.dlg->m_Abort ? -1 : 1;
}

} // namespace

void VDxfRegisterRead(VCmdProgressDlg* dlg) { Register(g_read, dlg); }

void VDxfRegisterWrite(VCmdProgressDlg* dlg) { Register(g_write, dlg); }

extern "C" int VDxfCmdEntryR(const VDxfRec*, unsigned total, unsigned pos, int) { return Step(g_read, total, pos); }

extern "C" int VDxfCmdEntryW(const VDxfRec*, unsigned total, unsigned pos, int) { return Step(g_write, total, pos); }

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
