#pragma once
// What the condition dialogs share: the attribute picker behind a sample button, the chooser
// that starts from a remembered path, and the failure boxes after a read or write.

#include "CString.h"

class CWnd;
class QAbstractButton;
class VGdbAttr;

// Opens the picker of kind (as VCadAttrButtonTheme numbers them) below button for *value and
// repaints the button when a choice was made; 1 then, 0 when the picker was closed without one.
int VCmdCalcJknPickAttr(QAbstractButton* button, unsigned char kind, const VGdbAttr* attr, int* value);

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
