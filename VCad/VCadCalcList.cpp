/*
 * Writes the selected rows of the calculation list as HTML pages, with images and an index page
 * where they apply, and then shows them or hands them to the mail program.
 * VCadCalcListWriteHtmlFiles does the writing for both routes: VCadCalcListOutputHtml gives it a
 * path the user chose, VCadCalcListTransferHtml one in a fresh temporary folder. Both read its
 * result the same way: the returned path is the index, empty if there is none, and the array lists
 * each page followed by its image, which may be empty. The object that renders a row and the call
 * that starts the mail program can be replaced through two setters, whose values last for the
 * whole run.
 */
#include "VCadCalcList.h"

#include "MainFrm.h"
#include "VCadCalcWork.h"
#include "VCadJkn.h"
#include "VChooser.h"
#include "VCmdCalcOutputHtml.h"
#include "VDocMgr.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSurvCompElm.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompFile.h"
#include "VSysPath.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <vector>

namespace {

// A static inside a function is made on first use, so a setter called during start-up finds it
// ready. The reference lets the setter replace the value in place.
VCadCalcElmMaker& ElmMaker()
{
    static VCadCalcElmMaker maker;
    return maker;
}

VCadMailRunner& MailRunner()
{
    static VCadMailRunner runner;
    return runner;
}

// Takes ownership of what the maker returns, so a replaced maker must return an object that may be
// deleted. Without a maker VSurvCompElmGet is used. The result can be null and callers test it.
std::unique_ptr<VSurvCompElm> MakeElm(VDocMgr* man, VGdbRec* rec, VCadOpsList* list)
{
    const VCadCalcElmMaker& maker = ElmMaker();
    return std::unique_ptr<VSurvCompElm>(maker ? maker(man, rec, list) : VSurvCompElmGet(man, rec, list));
}

// The selected rows of the pane's grid, ascending.
std::vector<int> SelectedRows(CalcListDlg* dlg)
{
    std::vector<int> rows;
    CalcList* grid = dlg ? dlg->GetList() : nullptr;
    if (!grid) return rows;
    const int n = grid->GetSelectCnt();
    if (n <= 0) return rows;
    rows.resize(static_cast<size_t>(n));
    grid->GetSelect(n, rows.data());
    return rows;
}

// Pads the number to at least three digits: stem "plan", 2 and "html" give "plan002n.html" in the
// folder.
CString Numbered(const CString& folder, const CString& stem, int k, const char* ext)
{
    CString name;
    name.Format("%s%03dn.%s", stem.GetString(), k, ext);
    CString path = folder;
    VFileAddName(path, name);
    return path;
}

QString NativeName(const CString& path) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))); }

// Each transfer writes into a folder of its own under HTMLTEMP, so two running programs, or a
// second transfer while the mail program still reads the first, never write over the files
// handed over; the attachments keep their names. The mail program reads them after we return,
// so a folder is removed only by a later transfer, once it is a day old.
CString NewTransferFolder(const CString& base)
{
    // The folder must exist already, since QTemporaryDir does not create missing parents; the
    // caller makes it first.
    const QString root = NativeName(base);
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QFileInfo& old :
         QDir(root).entryInfoList(QStringList{QStringLiteral("mail-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (old.lastModified().toUTC() < dayAgo) QDir(old.absoluteFilePath()).removeRecursively();
    QTemporaryDir dir(root + QStringLiteral("/mail-XXXXXX"));
    if (!dir.isValid()) return CString();
    // Otherwise the destructor of dir would delete the folder on return, before a page is written.
    dir.setAutoRemove(false);
    // The index takes its title from its folder's name: the pages sit in a HTMLTEMP of their own.
    const QString pages = dir.path() + QStringLiteral("/HTMLTEMP");
    if (!QDir().mkpath(pages)) return CString();
    return VPathFromNative(QFile::encodeName(pages).toStdString());
}

struct Written {
    int row;
    CString page;
};

} // namespace

// Returns the former maker so that the caller can put it back later; passing an empty one restores
// the default. The mail runner's setter works the same way.
VCadCalcElmMaker VCadCalcListSetElmMaker(VCadCalcElmMaker maker)
{
    VCadCalcElmMaker old = std::move(ElmMaker());
    ElmMaker() = std::move(maker);
    return old;
}

std::unique_ptr<VSurvCompElm> VCadCalcListMakeElm(VDocMgr* man, VGdbRec* rec, VCadOpsList* list)
{
    return MakeElm(man, rec, list);
}

std::vector<int> VCadCalcListSelectedRows(CalcListDlg* dlg) { return SelectedRows(dlg); }

VCadMailRunner VCadCalcListSetMailRunner(VCadMailRunner runner)
{
    VCadMailRunner old = std::move(MailRunner());
    MailRunner() = std::move(runner);
    return old;
}

// One selected row is written to path itself. With several, path is kept for the index and the
// pages get numbered names beside it: "plan.html" with three rows gives plan001n.html to
// plan003n.html. An empty result does not mean failure, as a single page has no index; callers
// look at the array, which is added to and not cleared.
CString VCadCalcListWriteHtmlFiles(CalcListDlg* dlg, const CString& path, CStringArray* files)
{
    CString result;
    VDocMgr* man = dlg ? dlg->GetDocMgr() : nullptr;
    if (!man || !man->GetCalcWork() || !man->GetGrp(-1)) return result;
    const std::vector<int> rows = SelectedRows(dlg);
    if (rows.empty()) return result;
    const VCadJkn* jkn = man->GetCadJkn();
    const bool images = jkn && (jkn->flag & 0x08);
    const CString folder = VFileGetPathFromFolderName(path);
    const CString stem = VFileGetFileNameFromName(VFileGetPathFromFileName(path));

    if (rows.size() == 1) {
        std::unique_ptr<VSurvCompElm> elm = MakeElm(man, dlg->RowRec(rows[0]), dlg->GetCmnList());
        if (!elm) return result;
        CString image;
        if (images) {
            image = Numbered(folder, stem, 1, "jpeg");
            // A failed image does not stop the page; it is written without one.
            if (!elm->OutputImage(image, 0, 0, 0)) image.Empty();
        }
        if (elm->OutputHtml(path, image, 1)) {
            files->Add(path);
            files->Add(image);
        }
        return result;
    }

    std::vector<Written> written;
    int k = 0;
    for (int row : rows) {
        // Counts rows, not pages, so a row without an element leaves a gap: if the second of three
        // fails, the pages are 001 and 003.
        ++k;
        std::unique_ptr<VSurvCompElm> elm = MakeElm(man, dlg->RowRec(row), dlg->GetCmnList());
        if (!elm) continue;
        CString image;
        if (images) {
            image = Numbered(folder, stem, k, "jpeg");
            if (!elm->OutputImage(image, 0, 0, 0)) image.Empty();
        }
        const CString page = Numbered(folder, stem, k, "html");
        // A page that cannot be written ends the loop, but those before it stay in the array and
        // still get an index if there are two or more.
        if (!elm->OutputHtml(page, image, 1)) break;
        files->Add(page);
        files->Add(image);
        written.push_back({row, page});
    }
    if (written.size() < 2) return result;

    CString title = VFileGetPathFromFileName(folder);
    const int dot = title.ReverseFind('.');
    // Only the last extension goes: a folder named "plan.v2" gives the title "plan".
    if (dot >= 0) title = title.Left(dot);
    VCmdCalcOutputHtml html;
    html.SetHEAD(title);
    html.StartBODY("#ffffff", "#000000", "#0000ff", "#000099", "#ff0000");
    html.AddText(title, "", "center", "#000000", 2);
    html.StartTable("95%", "1", "2", "2", "#ffffcc", "");
    html.StartTBODY();
    html.StartTableHeader();
    const char* const heads[5][2] = {{"№", "50"}, {"計算", ""}, {"名称", ""}, {"作成日", "150"}, {"更新日", "150"}};
    for (const auto& h : heads) html.AddTableHeader(h[0], "center", h[1], "#00cccc", "#000000", "bottom", 1);
    html.EndTableHeader();
    for (const Written& w : written) {
        html.StartTableRow();
        // The link is the bare file name, so the index still finds its pages after the whole
        // folder is moved or mailed.
        const CString link = VFileGetPathFromFileName(w.page);
        for (int c = 0; c < 5; ++c) {
            CString text;
            // The cells are read from the grid by its row number, which is why Written keeps the
            // row: skipped rows make the position in written differ from it. The column order must
            // match heads.
            dlg->GetList()->GetItemText(w.row, c, text);
            html.AddTableLinkRow(text, link, c == 0 ? "right" : "left", "", "#ffffff", "#000000", "middle", 0);
        }
        html.EndTableRow();
    }
    html.EndTBODY();
    html.EndTable();
    html.EndBODY();

    // The index is written beside its place and put there only when complete.
    if (!VSurvCompWriteKeptFile(path, [&html](CFile* f) { return html.Write(f); })) {
        CString caption;
        caption.Format("Html出力(%s)", path.GetString());
        VMessageBox(dlg, "ファイルのオープンに失敗しました。", caption, MB_OK | MB_ICONSTOP);
        // The pages are already on disk and in the array, so the caller carries on with them and
        // treats the empty result as no index.
        return result;
    }
    return path;
}

// An empty path on entry starts from the last one used, which is stored again after a choice. On
// cancel it returns 0 and leaves both path and the stored value alone.
int GetHtmlFilePath(CString& path, CWnd* parent)
{
    CString start = path;
    if (start.IsEmpty()) VSysGetUserReg("計算共通", "HTMLFILEW", "PATH", &start);
    VFileChooserRequest req;
    req.parent = parent;
    req.open = 0;
    req.filter = "html (*.html)|*.html||";
    req.defExt = "html";
    req.initialName = start;
    req.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    CString chosen;
    if (!VFileChooser(req, &chosen)) return 0;
    path = chosen;
    VSysSetUserReg("計算共通", "HTMLFILEW", "PATH", path);
    return 1;
}

void VCadCalcListOutputHtml(CalcListDlg* dlg)
{
    VDocMgr* man = dlg ? dlg->GetDocMgr() : nullptr;
    if (!man || !man->GetCalcWork()) return;
    // Tested before the file dialog, so the user is not asked for a name when nothing is selected.
    if (SelectedRows(dlg).empty()) {
        VMessageBox(dlg, "出力できるデータがありません。", "Html出力", MB_OK | MB_ICONSTOP);
        return;
    }
    CString path;
    if (!GetHtmlFilePath(path, dlg)) return;
    CStringArray files;
    const CString index = VCadCalcListWriteHtmlFiles(dlg, path, &files);
    // Rows can be selected and still yield no page, so the result is tested again.
    if (files.GetSize() == 0) {
        VMessageBox(dlg, "出力できるデータがありません。", "Html出力", MB_OK | MB_ICONSTOP);
        return;
    }
    const VCadJkn* jkn = man->GetCadJkn();
    if (!jkn || !(jkn->flag & 0x10)) return;
    // The page that was written: the index, else the one page.
    const CString shown = index.IsEmpty() ? files.GetAt(0) : index;
    // The pages are written either way; the user learns where when no program shows them.
    if (!VCadFrameOpenUrl(QUrl::fromLocalFile(NativeName(shown)))) {
        CString text;
        text.Format("HTMLファイルを開くプログラムが見つかりません。ファイルは次の場所に出力しました。\n%s",
                    shown.GetString());
        VMessageBox(dlg, text, "Html出力", MB_OK | MB_ICONINFORMATION);
    }
}

// Returns 0 if it stops before the mail step, otherwise the code from VCadCalcListMailTo.
int VCadCalcListTransferHtml(CalcListDlg* dlg)
{
    VDocMgr* man = dlg ? dlg->GetDocMgr() : nullptr;
    if (!man || !man->GetCalcWork()) return 0;
    if (SelectedRows(dlg).empty()) {
        VMessageBox(dlg, "転送できるデータがありません。", "HTML転送", MB_OK | MB_ICONSTOP);
        return 0;
    }
    CString base = VSysGetLocalPath(3);
    VFileAddName(base, "HTMLTEMP");
    VFileCreate(base, 1);
    const CString folder = NewTransferFolder(base);
    if (folder.IsEmpty()) {
        VMessageBox(dlg, "転送用の一時フォルダーを作成できません。", "HTML転送", MB_OK | MB_ICONSTOP);
        return 0;
    }
    CString path = folder;
    VFileAddName(path, "vhtmfile.html");
    CStringArray files;
    const CString index = VCadCalcListWriteHtmlFiles(dlg, path, &files);
    if (files.GetSize() == 0) {
        VMessageBox(dlg, "転送できるデータがありません。", "HTML転送", MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Joins the paths with newlines, the index first and empty image entries left out. The
    // separator is added only after text, so a missing index leaves no blank first line.
    CString list = index;
    for (int i = 0; i < files.GetSize(); ++i) {
        const CString& f = files.GetAt(i);
        if (f.IsEmpty()) continue;
        if (!list.IsEmpty()) list += "\n";
        list += f;
    }
    return VCadCalcListMailTo(list);
}

int VCadCalcListMailTo(const CString& files)
{
    // Text that does not read back as the same Shift-JIS bytes is no list of paths.
    QStringList paths;
    const QString text = VToQString(files);
    // If the text fails this test the list stays empty and the mail program is still started,
    // without attachments.
    if (VFromQString(text) == files) {
        int start = 0;
        // The test is <= so that the last path, which has no newline after it, is handled like the
        // others; empty text takes one turn and adds nothing. Searching by byte is sound because
        // the second byte of a Shift-JIS character is never a newline.
        while (start <= files.GetLength()) {
            int end = files.Find('\n', start);
            if (end < 0) end = files.GetLength();
            const CString one = files.Mid(start, end - start);
            if (!one.IsEmpty()) paths << NativeName(one);
            start = end + 1;
        }
    }
    return MailToRecipient(paths);
}

int MailToRecipient(const QStringList& files)
{
    QStringList args;
    // Each file gets its own option, and the arguments go as a list without a shell, so paths with
    // spaces need no quoting.
    for (const QString& f : files) args << QString::fromLatin1("--attach") << f;
    const QString program = QString::fromLatin1("xdg-email");
    const VCadMailRunner& run = MailRunner();
    // A set runner is used before the search for the program, so it works where xdg-email is not
    // installed.
    if (run) return run(program, args) ? VCADMAIL_DONE : VCADMAIL_NORECIPIENT;
    if (QStandardPaths::findExecutable(program).isEmpty()) return VCADMAIL_NOSYSTEM;
    // Success means only that the program was started; whether a mail is sent is not known here.
    return QProcess::startDetached(program, args) ? VCADMAIL_DONE : VCADMAIL_NORECIPIENT;
}
