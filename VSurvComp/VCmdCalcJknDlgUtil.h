#pragma once
// What the condition dialogs share: the attribute picker behind a sample button, the chooser
// that starts from a remembered path, and the failure boxes after a read or write.

#include "CString.h"

#include <functional>
#include <vector>

class CWnd;
class QAbstractButton;
class QWidget;
class VGdbAttr;

// Opens the picker of kind (as VCadAttrButtonTheme numbers them) below button for *value and
// repaints the button when a choice was made; 1 then, 0 when the picker was closed without one.
int VCmdCalcJknPickAttr(QAbstractButton* button, unsigned char kind, const VGdbAttr* attr, int* value);

// A drop-down sample face of a condition dialog: its control id and its kind (as
// VCadAttrButtonTheme numbers them).
struct VCmdCalcJknFace {
    int id;
    unsigned char kind;
};

// The width a face of kind needs in button's font for the longest entry of attr's table as the
// face draws it, arrow strip included, in pixels; 0 for a kind that shows no text.
int VCmdCalcJknFaceWidth(const QWidget* button, unsigned char kind, const VGdbAttr* attr);
// Widens one column of faces of dialog (faces above one another, one width) to the longest entry
// any of them can show, as far as the screen leaves the dialog room, so that no entry runs under
// its arrow.
void VCmdCalcJknFitFaces(QWidget* dialog, const std::vector<VCmdCalcJknFace>& column, const VGdbAttr* attr);
// Makes the controls of dialog that reach past edge by wider, moves those to its right along and
// grows the dialog as much (nothing for by <= 0).
void VCmdCalcJknWiden(QWidget* dialog, int edge, int by);

// The chooser for a condition or list file, started from start (its folder part as the initial
// folder). 1 with the chosen path in *path; 0 when cancelled. open 1: an open chooser, 0: a save
// chooser. defExt ("epj") is added to a name typed without one; filter is "title (*.x)|*.x||".
int VCmdCalcJknChooseFile(CWnd* parent, int open, const CString& start, const char* defExt, const char* filter,
                          CString* path);

// The user's remembered path of the dialog (ALVANECAD / entry / name); empty when none.
CString VCmdCalcJknGetFolder(const char* entry, const char* name);
void VCmdCalcJknSetFolder(const char* entry, const char* name, const CString& path);

// Forgets the thread's last failure, so that the box after a failed read or write shows only
// what that operation left.
void VCmdCalcJknClearError();
// After a failed read or write: the last failure's text under caption, else text as an error box.
void VCmdCalcJknFileError(CWnd* parent, const char* caption, const char* text);

// A condition or list file of a dialog: its last path kept under entry's "folder1", ext ("epj")
// put on a name typed without one (with fixExt on every chosen name, whatever it ends in), and the
// chooser's filter.
struct VCmdCalcJknFile {
    const char* entry;
    const char* ext;
    const char* filter;
    bool fixExt;
};

// 開く (open 1) or 保存 (open 0) of file: the file chosen from its last path, then io on the chosen
// path. The path is kept when io succeeds; when it fails, the user is told under caption. 1 when io
// succeeded, 0 when nothing was chosen or io failed.
int VCmdCalcJknFileRun(CWnd* parent, const VCmdCalcJknFile& file, int open, const char* caption,
                       const std::function<int(const CString& path)>& io);
