/*
 * Reads names and remarks from text files the user picks and writes each remark into the stored
 * area calculation of that name. The records that qualify are gathered first, then the files are
 * chosen, and each line is matched by name and stored through PutRemark. Troubles do not stop the
 * run: they collect in a Summary shown at the end. The changed figures' rectangles are united
 * along the way so that the view can be redrawn.
 */
#include "AreaRemarkImport.h"

#include "AreaRemarkFile.h"
#include "CFile.h"
#include "MenZData.h"
#include "MenZRData.h"
#include "VCadData.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VFilePath.h"
#include "VFilesChooser.h"
#include "VGdbRec.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr const char* kTitle = "座標系面積情報インポート";
constexpr const char* kSection = "CmdMenZ";
// The summary stops taking lines once it is this long.
constexpr int kSummaryLimit = 300;

// The summary of what could not be done, one line per trouble.
class Summary {
public:
    void Add(const CString& line)
    {
        // The limit is tested before adding, so a line is never cut: at length 299 one more goes
        // in whole, and later ones are dropped.
        if (m_Text.GetLength() >= kSummaryLimit) return;
        if (!m_Text.IsEmpty()) m_Text += "\r\n";
        m_Text += line;
    }
    bool IsEmpty() const { return m_Text.IsEmpty(); }
    CString Text() const
    {
        CString t = m_Text;
        // The dots tell the user that the list was closed and further troubles may have been left
        // out.
        if (t.GetLength() >= kSummaryLimit) t += "\r\n...........";
        return t;
    }

private:
    CString m_Text;
};

CString Quoted(const CString& s) { return CString("\"") + s + "\""; }

// The whole file; 0 when it cannot be opened or read.
int ReadFile(const CString& path, std::vector<BYTE>* bytes)
{
    CFile f;
    if (!f.Open(path.GetString(), CFile::modeRead)) return 0;
    return VFileReadBlock(&f, bytes, f.GetLength());
}

// A stored area with its new remark: loaded, changed, stored back with its figure; 0 when the
// record cannot be loaded (it is left as it was).
template <class Elm> int PutRemark(VDocMgr* m, VGdbRec* rec, const CString& remark)
{
    // A fresh element for each record, so nothing loaded from one area can reach the next.
    Elm e;
    if (!e.Init(m, nullptr) || !e.GetVGdbRecCalcData(rec)) return 0;
    // Info alone is changed; the rest goes back as it was loaded.
    e.Info = remark;
    if (!e.SetVGdbRecCalcData(rec)) return 0;
    // The figure and the time stamp follow only when the data were stored, so a failed store
    // leaves both alone.
    e.SetVGdbRecCalcVShape(rec);
    VCDataSetUpTime(rec, static_cast<std::int64_t>(std::time(nullptr)));
    return 1;
}

} // namespace

void CmdMenZInfoImport(VDocMgr* m)
{
    if (!m) return;
    CWnd* parent = m->GetFrameWnd();
    // Borrowed pointers: the records belong to the document, and the list is used only during this
    // call.
    std::vector<VGdbRec*> candidates;
    if (VSurvCompWork* work = m->GetCalcWork()) {
        for (int i = 0; i < work->GetNum(); ++i) {
            // The list holds the document's own records; the import changes them in place.
            auto* rec = const_cast<VGdbRec*>(work->GetRec(i));
            if (rec && (rec->TypeNo() == 252 || rec->TypeNo() == 293)) candidates.push_back(rec);
        }
    }
    // Tested before the file chooser opens, so the user does not pick files that could not be
    // used.
    if (candidates.empty()) {
        VMessageBox(parent,
                    "登録できるデータがありません。情報は確定した座標法面積計算に登録します。"
                    "先に座標法面積計算または座標法面積計算(R)を確定して下さい。",
                    kTitle, MB_OK | MB_ICONERROR);
        return;
    }

    DWORD filterIndex = 0;
    CString folder;
    VSysGetUserReg(kSection, CString(), "ImageFIdx", &filterIndex, sizeof(filterIndex));
    VSysGetUserReg(kSection, CString(), "folder", &folder);
    // The chooser takes a pointer to an int while the setting is a DWORD, hence the copy here and
    // the copy back after the choice. index must live until the chooser returns.
    int index = static_cast<int>(filterIndex);
    VFileChooserRequest request;
    request.parent = parent;
    request.open = 1;
    request.filter = "csv (*.csv)|*.csv|txt (*.txt)|*.txt|すべて (*.*)|*.*||";
    request.initialFolder = folder;
    request.flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST;
    request.filterIndex = &index;
    std::vector<CString> files;
    // Cancelling leaves here, before the folder and filter settings are written.
    if (!VFilesChooser(request, &files)) return;
    VSysSetUserReg(kSection, CString(), "folder", VFileGetPathFromPathName(files.back()));
    filterIndex = static_cast<DWORD>(index);
    VSysSetUserReg(kSection, CString(), "ImageFIdx", &filterIndex, sizeof(filterIndex));

    Summary summary;
    VCmdProgressDlg progress;
    progress.Begin(kTitle, 0, parent);
    VCanvas* view = m->GetView();
    // Without a view there is no matrix, and null is passed on to VCadDocGetRect.
    const VMatrix* pc = view ? &view->PCMat() : nullptr;
    VRect dirty;
    int found = 0;
    bool updated = false;
    for (const CString& path : files) {
        std::vector<BYTE> bytes;
        // One unreadable file is reported and the remaining files are still imported.
        if (!ReadFile(path, &bytes)) {
            summary.Add(Quoted(path) + "の読み込みに失敗しました。");
            continue;
        }
        const std::vector<VAreaRemarkLine> lines =
            VAreaRemarkLines(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (lines.empty()) continue;
        const int n = static_cast<int>(lines.size());
        progress.SetMessageText(Quoted(VFileGetPathFromFileName(path)) + "読み込み中");
        // The bar is scaled anew for each file, to its number of lines.
        progress.SetProcessMax(n);
        for (int k = 0; k < n; ++k) {
            if (k % 5 == 0 || k == n - 2) progress.SetProcessPos(k);
            const VAreaRemarkLine& line = lines[static_cast<size_t>(k)];
            VGdbRec* rec = nullptr;
            // The first record with exactly this name wins, so a second one of the same name is
            // not reached. If a name comes twice in the files, the later remark replaces the
            // earlier.
            for (VGdbRec* c : candidates) {
                if (c->GetName() == line.name) {
                    rec = c;
                    break;
                }
            }
            if (!rec) {
                summary.Add(Quoted(line.name) + "は、存在していません。");
                continue;
            }
            // Anything but 252 is taken as MenZRData, which holds because the candidates were
            // limited to 252 and 293. Another type admitted there needs its own branch here.
            const int done = rec->TypeNo() == 252 ? PutRemark<MenZData>(m, rec, line.remark)
                                                  : PutRemark<MenZRData>(m, rec, line.remark);
            if (VCadDoc* doc = m->GetCadData()) doc->modified = 1;
            // A record that cannot be read keeps what it holds, and the user hears which.
            if (!done) {
                summary.Add(Quoted(line.name) + "のデータを読み込めないため、登録できませんでした。");
                continue;
            }
            updated = true;
            VRect r;
            if (VCadDocGetRect(rec, &r, m->GetAttr(-1), pc)) {
                // The first rectangle is taken as it is; uniting it with the default dirty would
                // bring that initial value into the area.
                dirty = found ? (dirty | r) : r;
                found = 1;
            }
        }
        // dirty keeps growing over the files, so each call covers the figures changed so far, not
        // just this file's.
        if (updated && found) m->InvalidateEdit(dirty);
    }
    progress.End();
    // A single trouble is enough for the error box, even when other lines were stored; the summary
    // names what failed, not what succeeded.
    if (!summary.IsEmpty())
        VMessageBox(parent, summary.Text(), kTitle, MB_OK | MB_ICONERROR);
    else
        VMessageBox(parent, "正常に登録されました。", kTitle, MB_OK);
}
