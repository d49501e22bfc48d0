#pragma once
// The HTML output of the calc-work list: each selected calculation writes its own report page
// (and, with the setting on, an image of its figure), and when several pages are written an index
// page links them in a table. The pages go to a path the user chooses, or to a folder of their own
// under the LOCAL folder's HTMLTEMP from where they are handed to the desktop's mail program as
// attachments. These are the
// calc-work pane's operations; they take the pane they work for.

#include "CString.h"
#include "CStringArray.h"
#include "VTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CWnd;
class CalcListDlg;
class VCadOpsList;
class VDocMgr;
class VGdbRec;
class VSurvCompElm;

// Mail transfer results.
constexpr int VCADMAIL_DONE = 200;        // the list went to the mail program
constexpr int VCADMAIL_NOSYSTEM = 241;    // the desktop has no mail hand-over program
constexpr int VCADMAIL_NORECIPIENT = 243; // the mail program could not be started

// Writes the pages of the selected rows; appends page and image paths (empty image entries
// included) to files; the index page's path when an index was written, else empty.
CString VCadCalcListWriteHtmlFiles(CalcListDlg* dlg, const CString& path, CStringArray* files);
// The pane's "HTML" button: asks for the path, writes, opens the written page when the setting
// asks for it.
void VCadCalcListOutputHtml(CalcListDlg* dlg);
// The save-as dialog of the HTML path, starting from the stored one when path is empty; 1 with
// the chosen path (stored for next time), 0 when cancelled.
int GetHtmlFilePath(CString& path, CWnd* parent);
// The frame's "HTML" transfer: writes to a new folder under LOCAL/HTMLTEMP and mails index,
// pages and images.
int VCadCalcListTransferHtml(CalcListDlg* dlg);
// Paths separated by line feeds, in Shift-JIS; a list that is not valid Shift-JIS reaches the
// mail program empty.
int VCadCalcListMailTo(const CString& files);
// Opens a new mail with the files attached; one of the results above.
int MailToRecipient(const QStringList& files);

// What turns a stored calc work into its element (tests give their own); the plug-in loader by
// default. The caller deletes the element.
using VCadCalcElmMaker = std::function<VSurvCompElm*(VDocMgr*, VGdbRec*, VCadOpsList*)>;
VCadCalcElmMaker VCadCalcListSetElmMaker(VCadCalcElmMaker maker);
// The element of a stored work through that maker; null when none can be made.
std::unique_ptr<VSurvCompElm> VCadCalcListMakeElm(VDocMgr* man, VGdbRec* rec, VCadOpsList* list);
// The selected rows of the pane's grid, ascending.
std::vector<int> VCadCalcListSelectedRows(CalcListDlg* dlg);
// Starts the mail program with its arguments, never through a shell; true when it started.
using VCadMailRunner = std::function<bool(const QString& program, const QStringList& args)>;
VCadMailRunner VCadCalcListSetMailRunner(VCadMailRunner runner);
