#include "VCmdCalcJknDlgUtil.h"

#include "VCAttrSel.h"
#include "VChooser.h"
#include "VFilePath.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VSysError.h"
#include "VSysReg.h"

#include <QAbstractButton>

namespace {
const char* const kSection = "ALVANECAD";
} // namespace

int VCmdCalcJknPickAttr(QAbstractButton* button, unsigned char kind, const VGdbAttr* attr, int* value)
{
    if (!button || !value) return 0;
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    const CRect rect(topLeft.x(), topLeft.y(), topLeft.x() + button->width(), topLeft.y() + button->height());
    CWnd owner(button);
    int chosen = 0;
    switch (kind) {
    case 4: chosen = VCAttrSelLayer(attr, value, rect, &owner, 18, rect.Width()); break;
    case 0: chosen = VCAttrSelPen(attr, value, rect, &owner, 18, rect.Width()); break;
    case 1: chosen = VCAttrSelColor(attr, value, rect, &owner, 18, 40); break;
    case 2: chosen = VCAttrSelLine(attr, value, rect, &owner, 18, rect.Width()); break;
    case 3: chosen = VCAttrSelFont(attr, value, rect, &owner, 18, rect.Width()); break;
    default: return 0;
    }
    if (chosen) button->update();
    return chosen;
}

int VCmdCalcJknChooseFile(CWnd* parent, int open, const CString& start, const char* defExt, const char* filter,
                          CString* path)
{
    VFileChooserRequest req;
    req.parent = parent;
    req.open = open;
    req.filter = filter;
    req.defExt = defExt;
    req.initialName = start;
    req.initialFolder = VFileGetPathFromFolderName(start);
    req.flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT | (open ? OFN_HIDEREADONLY : 0);
    CString chosen;
    if (!VFileChooser(req, &chosen) || chosen.IsEmpty()) return 0;
    *path = chosen;
    return 1;
}

CString VCmdCalcJknGetFolder(const char* entry, const char* name)
{
    CString path;
    if (!VSysGetUserReg(kSection, entry, name, &path)) path.Empty();
    return path;
}

void VCmdCalcJknSetFolder(const char* entry, const char* name, const CString& path)
{
    VSysSetUserReg(kSection, entry, name, path);
}

void VCmdCalcJknClearError()
{
    SetLastError(0);
    VSetLastErrorID(0);
}

void VCmdCalcJknFileError(CWnd* parent, const char* caption, const char* text)
{
    if (VLastErrorMessageBox(caption, parent)) VMessageBox(parent, text, caption, MB_OK | MB_ICONERROR);
}

int VCmdCalcJknFileRun(CWnd* parent, const VCmdCalcJknFile& file, int open, const char* caption,
                       const std::function<int(const CString& path)>& io)
{
    CString path;
    if (!VCmdCalcJknChooseFile(parent, open, VCmdCalcJknGetFolder(file.entry, "folder1"), file.ext, file.filter, &path))
        return 0;
    if (file.fixExt) path = VFileChgExt(path, CString(".") + file.ext);
    VCmdCalcJknClearError();
    if (!io(path)) {
        VCmdCalcJknFileError(parent, caption, open ? "読み込みに失敗しました。" : "書き込みに失敗しました。");
        return 0;
    }
    VCmdCalcJknSetFolder(file.entry, "folder1", path);
    return 1;
}
