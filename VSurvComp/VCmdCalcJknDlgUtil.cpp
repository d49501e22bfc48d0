/*
 * Serves the condition dialogs in two areas: sample buttons and files. A column of buttons is
 * fitted by taking the largest width its table entries need, capping it by the screen and handing
 * the difference to the step that shifts and grows the controls; a button's picker opens at the
 * button's screen rectangle. A file run reads the last path from the user's settings, lets the
 * user choose, calls the caller's function on the choice and stores the path only once that
 * function has succeeded.
 */
#include "VCmdCalcJknDlgUtil.h"

#include "VCAttrDraw.h"
#include "VCAttrSel.h"
#include "VCadButtonTheme.h"
#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VSysError.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
const char* const kSection = "ALVANECAD";

CString NumberText(int i)
{
    // The index counts from 0 and the label from 1, padded to two places: index 0 gives "  1:" and
    // index 11 gives " 12:".
    CString s;
    s.Format(" %2d:", i + 1);
    return s;
}

} // namespace

// Measures in the button's own font. Null table entries are skipped, and a table without entries
// still yields the fixed allowance added at the end, not 0.
int VCmdCalcJknFaceWidth(const QWidget* button, unsigned char kind, const VGdbAttr* attr)
{
    if (!button || !attr) return 0;
    const QFontMetrics fm(button->font());
    // The entries' texts as the faces draw them.
    int widest = 0;
    auto take = [&](const CString& text) { widest = std::max(widest, fm.horizontalAdvance(VToQString(text))); };
    switch (kind) {
    case 0:
        for (int i = 0; i < attr->GetPenNum(); ++i)
            if (const VCPen* pen = attr->GetPen(i)) {
                // A pen without a name is shown by its width instead: index 2 with width 0.25
                // reads "  3:0.25".
                CString text;
                if (pen->name.IsEmpty())
                    text.Format(" %2d:%.2lf", i + 1, pen->width);
                else
                    text = NumberText(i) + pen->name;
                take(text);
            }
        break;
    case 2:
        for (int i = 0; i < attr->GetLineNum(); ++i)
            if (const VCLine* line = attr->GetLine(i))
                take(NumberText(i) + (line->name.IsEmpty() ? VCAttrLineKindTitle(line->num) : line->name));
        break;
    case 4:
        for (int i = 0; i < attr->GetLayerNum(); ++i)
            if (const VCLayer* layer = attr->GetLayer(i)) take(NumberText(i) + layer->name);
        break;
    case 3:
        // The face name is drawn after a gap of two text heights.
        for (int i = 0; i < attr->GetFontNum(); ++i)
            if (const VCFont* font = attr->GetFont(i))
                widest = std::max(widest, 2 * fm.height() + fm.horizontalAdvance(VToQString(font->font.face)));
        break;
    default: return 0;
    }
    // The face's inset and the arrow strip beside the sample, and a little air before the arrow.
    return widest + 5 + VCadButtonTheme::GetArrowWidth() + 2 + 4;
}

// With edge 200 and by 30, a control starting at 210 moves to 240, one reaching from 50 to 220
// grows by 30, and one ending at 150 stays as it is.
void VCmdCalcJknWiden(QWidget* dialog, int edge, int by)
{
    if (!dialog || by <= 0) return;
    // The widening one control needs moves what lies to its right; group boxes across it grow.
    for (QWidget* c : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c->isWindow()) continue;
        const QRect g = c->geometry();
        if (g.left() > edge)
            c->move(g.left() + by, g.top());
        else if (g.right() >= edge)
            c->resize(g.width() + by, g.height());
    }
    // Equal minimum and maximum sizes mean a fixed dialog, which a plain resize could not enlarge,
    // so both limits are moved with the size.
    if (dialog->minimumSize() == dialog->maximumSize())
        dialog->setFixedSize(dialog->width() + by, dialog->height());
    else
        dialog->resize(dialog->width() + by, dialog->height());
}

// The first control found stands for the whole column's width and right edge. Ids without a
// control are skipped, and when none is found the dialog stays as it is.
void VCmdCalcJknFitFaces(QWidget* dialog, const std::vector<VCmdCalcJknFace>& column, const VGdbAttr* attr)
{
    const QWidget* first = nullptr;
    int need = 0;
    for (const VCmdCalcJknFace& f : column) {
        const QWidget* face = VGetDlgItem(dialog, f.id);
        if (!face) continue;
        if (!first) first = face;
        need = std::max(need, VCmdCalcJknFaceWidth(face, f.kind, attr));
    }
    if (!first) return;
    // The dialog grows no wider than the screen it opens on leaves room for; a longer entry is
    // cut at its face's sample.
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // A face 120 wide in a dialog 1200 wide on a screen with 1280 available may need at most 120 +
    // 1280 - 40 - 1200 = 160.
    if (screen) need = std::min(need, first->width() + screen->availableGeometry().width() - 40 - dialog->width());
    // The face's own right edge is passed, so the faces ending there grow too. A difference of
    // zero or less changes nothing, so a column is never narrowed.
    VCmdCalcJknWiden(dialog, first->geometry().right(), need - first->width());
}

int VCmdCalcJknPickAttr(QAbstractButton* button, unsigned char kind, const VGdbAttr* attr, int* value)
{
    if (!button || !value) return 0;
    // The pickers get the button's rectangle in screen coordinates, whatever parent the button
    // sits in.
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
    // The choice goes into a local first, so *path keeps its old value when the chooser is
    // cancelled or gives an empty name.
    CString chosen;
    if (!VFileChooser(req, &chosen) || chosen.IsEmpty()) return 0;
    *path = chosen;
    return 1;
}

CString VCmdCalcJknGetFolder(const char* entry, const char* name)
{
    CString path;
    // A failed look-up counts as no path at all, whatever it may have left in the string.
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
    // A nonzero return is taken to mean that no message was shown for a last error, and only then
    // does the caller's general text appear.
    if (VLastErrorMessageBox(caption, parent)) VMessageBox(parent, text, caption, MB_OK | MB_ICONERROR);
}

int VCmdCalcJknFileRun(CWnd* parent, const VCmdCalcJknFile& file, int open, const char* caption,
                       const std::function<int(const CString& path)>& io)
{
    CString path;
    if (!VCmdCalcJknChooseFile(parent, open, VCmdCalcJknGetFolder(file.entry, "folder1"), file.ext, file.filter, &path))
        return 0;
    // The extension is held without its dot, so the dot is put in front here. This comes before
    // io, so the file used and the path remembered are the same.
    if (file.fixExt) path = VFileChgExt(path, CString(".") + file.ext);
    // Cleared after the chooser and directly before io; otherwise an error left by the earlier
    // steps could be shown as the reason io failed.
    VCmdCalcJknClearError();
    if (!io(path)) {
        VCmdCalcJknFileError(parent, caption, open ? "読み込みに失敗しました。" : "書き込みに失敗しました。");
        return 0;
    }
    // The entry holds the whole file path despite its name, which lets the next chooser start with
    // both the file name and its folder.
    VCmdCalcJknSetFolder(file.entry, "folder1", path);
    return 1;
}
