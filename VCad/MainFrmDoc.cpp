// The frame's drawing files: new, open, save, save as, a dropped file, and the document they
// install in the view.

#include "MainFrm.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadDocApp.h"
#include "VCadDocReach.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCadOpsFarNotice.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintListJkn.h"
#include "VDroppedFile.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VImageBitmap.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VSysEnv.h"
#include "VSysError.h"
#include <QDropEvent>
#include <QMimeData>

namespace {

// Runs the life of the frame's drawing: builds a blank one, reads one from disk, writes it back
// and swaps the document the view works on. A new or freshly read document is completed in a local
// object before InstallDocument puts it in place, so a failed read leaves the current drawing as
// it was. Opening runs PrepareImageOpen and then OpenByExtension, in that order, because the first
// picks the picture command that the second consumes. A successful read also stores its rounding
// and zone, which CreateNewDocument reads back.
CString FolderSetting(unsigned int number)
{
    CString name, folder;
    name.Format("folder%u", number);
    VSysGetUserReg(kFrameRegApp, kFrameRegSection, name, &folder);
    return folder;
}

// A failure message then names only the reason the read or write itself left.
void ForgetLastError()
{
    SetLastError(0);
    VSetLastErrorID(0);
}

// Returns nonzero when the caller may go on: there is no drawing, it has no changes, or the user
// answered yes. The second button, No, is the default, so a stray Enter keeps the changes.
int AskModified(CWnd* parent, const VCadDoc* doc, const char* caption)
{
    return !doc || !doc->modified ||
           VMessageBox(parent, "データ更新されています。処理してよろしいですか。", caption,
                       MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) == IDYES;
}

CString DrawingFilter()
{
    CString filter;
    // The extension fills both the label and the pattern: with "vcd" the tail reads
    // "(*.vcd)|*.vcd||".
    filter.Format("ｵﾘｼﾞﾅﾙ (*.%s)|*.%s||", GetVCadDocEXEC().GetString(), GetVCadDocEXEC().GetString());
    return filter;
}

} // namespace

void CMainFrame::OnFileNew()
{
    if (!m_view || !AskModified(this, m_doc.get(), "新規作成")) return;
    CreateNewDocument();
}

void CMainFrame::OnFileOpen()
{
    // The busy test stands before the question, so the user is not asked about changes while a
    // running command blocks the opening anyway.
    if (!m_view || m_view->IsCmdBusy() || !AskModified(this, m_doc.get(), "開く")) return;
    VFileChooserRequest req;
    req.parent = this;
    req.open = 1;
    req.filter = DrawingFilter();
    req.defExt = GetVCadDocEXEC();
    req.initialFolder = FolderSetting(1);
    req.flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
    CString path;
    if (!VFileChooser(req, &path)) return;
    PrepareImageOpen(path);
    // The question came before the file dialog; a drawing chosen in it is not asked about twice.
    OpenByExtension(path, 1);
    SaveFolderSetting(path, 1);
}

int CMainFrame::CanSave(int needPath) const
{
    // Saving is refused while an undo job is open or the view's undo lock bit is set. The null
    // tests come first because the later terms dereference both pointers. needPath adds the demand
    // for a file name, which Save needs and Save As obtains itself.
    return m_view && m_doc && !m_doc->undo.IsBegin() && (!needPath || !m_doc->path.IsEmpty()) &&
           !(*m_view->m_docMgr.GetLock() & VDOCMGR_LOCK_UNDO);
}

int CMainFrame::OnFileSave()
{
    if (!CanSave(1)) return 0;
    ForgetLastError();
    if (!m_doc->Write(m_doc->path)) {
        if (VLastErrorMessageBox("上書き保存", this))
            VMessageBox(this, "書き込みに失敗しました。", "上書き保存", MB_OK | MB_ICONERROR);
        return 0;
    }
    AddToRecentFileList(m_doc->path);
    return 1;
}

int CMainFrame::OnFileSaveAs()
{
    if (!CanSave(0)) return 0;
    VFileChooserRequest req;
    req.parent = this;
    req.open = 0;
    req.filter = DrawingFilter();
    req.defExt = GetVCadDocEXEC();
    if (m_doc->path.IsEmpty()) {
        // A drawing without a file starts from the folder stored under number 1, the same number
        // the open dialog starts from.
        req.initialName = FolderSetting(1);
        VFileAddName(req.initialName, "*.vcd");
    } else {
        req.initialName = m_doc->path;
    }
    req.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    CString path;
    if (!VFileChooser(req, &path)) return 0;
    SaveFolderSetting(path, 1);
    const int dot = path.ReverseFind('.');
    const int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot counts as the start of an extension only after the last separator. "plan.old" becomes
    // "plan.vcd", while "a.b/plan" has its dot at 1 and its separator at 3, stays whole and
    // becomes "a.b/plan.vcd".
    if (dot > sep) path = path.Left(dot);
    path += ".vcd";
    ForgetLastError();
    if (!m_doc->Write(path)) {
        if (VLastErrorMessageBox("名前を付けて保存", this))
            VMessageBox(this, "書き込みに失敗しました。", "名前を付けて保存", MB_OK | MB_ICONERROR);
        return 0;
    }
    // Taken over after the write succeeded, so a failed save leaves the drawing tied to its former
    // file.
    m_doc->path = path;
    ResetPageView();
    AddToRecentFileList(path);
    return 1;
}

void CMainFrame::OpenDropped(const CString& path)
{
    raise();
    activateWindow();
    // An empty path has to stop here, since OpenByExtension answers one with a new blank drawing.
    if (path.IsEmpty() || !m_view) return;
    if (m_view->IsCmdBusy()) {
        CString text;
        text.Format("コマンド起動中です。%sを開くことができません。", path.GetString());
        VMessageBox(this, text, "開く", MB_OK | MB_ICONERROR);
        return;
    }
    PrepareImageOpen(path);
    OpenByExtension(path);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Only the first file of a drop is opened.
    bool unnamed = false;
    const CString path = VDroppedFile(*event->mimeData(), &unnamed);
    if (unnamed) {
        event->acceptProposedAction();
        VMessageBox(this, "ファイル名にこのシステムで扱えない文字が含まれているため、開くことができません。", "開く",
                    MB_OK | MB_ICONERROR);
        return;
    }
    // No usable file was in the drop, so the event is left unaccepted.
    if (path.IsEmpty()) return;
    event->acceptProposedAction();
    OpenDropped(path);
}

void CMainFrame::CreateNewDocument()
{
    // Emptied while the old document still exists; InstallDocument destroys that one as its last
    // step.
    if (m_view) m_view->m_docMgr.GetSelBuff()->Clear();
    auto doc = std::make_unique<VCadDoc>();
    // The order of these rounding steps sets their priority: the frame's stored values, then the
    // fixed rule for one entry, then whatever ReadDocumentFile stored after the last drawing it
    // opened.
    VCadRndGetUserReg(kFrameRegApp, &doc->rnd);
    // The cadastral rule: 2 decimals cut off, unless the last drawing opened had its own.
    doc->rnd.disp[VCADRND_CHISEKI].SetRound(2, 0, 1);
    VCadRndGetUserReg("ALVANECAD2", &doc->rnd);
    VCadZKeiGetUserReg(kFrameRegApp, &doc->keiNo, &doc->keiPrm);
    ReadNewConditions(doc.get());

    auto page = std::make_unique<VCadPage>();
    page->name = "計算";
    page->cdb = std::make_unique<VCCdb>();
    // The address of doc->undo stays good after doc is moved into InstallDocument, because moving
    // the unique_ptr does not move the document itself.
    page->cdb->SetUndo(&doc->undo, 1);
    page->attr = std::make_unique<VGdbAttr>();
    if (m_jkn.attrFile.IsEmpty() || page->attr->ReadT(m_jkn.attrFile) != 1) {
        CString file = VSysGetProgPath(3);
        VFileAddName(file, "図形属性.vea");
        // Read into a second object and swapped in on success, so page->attr stays non-null even
        // when neither file can be read.
        auto fallback = std::make_unique<VGdbAttr>();
        if (fallback->ReadT(file) == 1) page->attr = std::move(fallback);
    }
    page->draw = std::make_unique<VCadDraw>();
    page->srch = std::make_unique<VCadSrch>();
    page->sw = std::make_unique<VCadSw>();
    page->paper = std::make_unique<VPaper>();
    page->Link();
    page->curLayerNo = 0;
    page->curFaceType = VCADFACE_NONE;
    // A two-colour-ready gradient at full gauge, and a plain hatch record.
    page->curFace = VCElmFace{10, 1, 1, 0, 100, 0};
    page->curHatch = VCElmFace{2, 0, 0, 0, 0, 0};
    VCadGridRead(CString("CADGRID"), &page->gridColPrm);

    VCGrp* paperGrp = VCGrpClone();
    paperGrp->SetName("用紙");
    paperGrp->SetTypeNo(10);
    page->cdb->AddData(paperGrp);
    VCGrp* calcGrp = VCadCreateCalcGrp();
    page->cdb->AddData(calcGrp);
    calcGrp->AddData(VCadCreateZahyoBlk());
    calcGrp->AddData(VCadCreateCalcBlk());
    const int matNo = page->cdb->CreateVCMat();
    // A negative number means no material was made; curMatNo then keeps its initial value.
    if (matNo >= 0) {
        page->curMatNo = matNo;
        VCadSetCalcMatInfo(page->cdb->GetVCMat(matNo));
    }
    // Building the page is no change the user made.
    doc->undo.Clear();
    // release() gives up the local ownership, so page is null from here on and must not be used
    // below.
    doc->AddPage(page.release());
    doc->curPage = 0;
    doc->modified = 0;
    InstallDocument(std::move(doc));
}

// Fills the two print condition blocks independently. The configured file is tried first, and the
// user's stored settings step in when no file is named or its read fails. A document without one
// of the blocks skips that part.
void CMainFrame::ReadNewConditions(VCadDoc* doc) const
{
    VCmdCalcPrintElmJkn* elm = doc->elmJkn.get();
    if (elm && (m_jkn.elmJknFile.IsEmpty() || !VCmdCalcPrintElmJknRead(elm, m_jkn.elmJknFile))) {
        // Without a stored block of the right size the defaults stand.
        VCmdCalcPrintElmJknGetUserReg(elm);
        VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALL, 1, elm);
    }
    VCmdCalcPrintListJkn* list = doc->listJkn.get();
    if (list && (m_jkn.listJknFile.IsEmpty() || !VCmdCalcPrintListJknRead(list, m_jkn.listJknFile)))
        VCmdCalcPrintListJknGetUserReg(list);
}

// Returns 1 once the drawing is installed and 0 when the read failed. Callers ask about unsaved
// changes beforehand, since a successful read replaces the document without a question.
int CMainFrame::ReadDocumentFile(const CString& path)
{
    auto doc = std::make_unique<VCadDoc>();
    ForgetLastError();
    if (!doc->Read(path)) {
        switch (VCadDocReadError()) {
        case VCADDOC_ERR_VERSION:
            VMessageBox(this, "読み込みに失敗しました。ファイルバージョンが違います。", "開く", MB_OK | MB_ICONERROR);
            break;
        case VCADDOC_ERR_HEADER:
            VMessageBox(this, "読み込みに失敗しました。AlvaneCADファイルではありません。", "開く",
                        MB_OK | MB_ICONERROR);
            break;
        // The reader gave no reason of its own, so the system's last error is shown.
        // ForgetLastError ran just before Read, which keeps an older error out of this message.
        case 0:
            if (VLastErrorMessageBox("開く", this))
                VMessageBox(this, "読み込みに失敗しました。", "開く", MB_OK | MB_ICONERROR);
            break;
        default: break;
        }
        return 0;
    }
    // Fetched right after the read but reported once the new drawing is in the view.
    const int overBudget = VCadDocImagesOverBudget();
    if (m_view) m_view->m_docMgr.GetSelBuff()->Clear();
    doc->path = path;
    CString far;
    for (int i = 0; i < doc->GetPageNum(); ++i) {
        VCadPage* page = doc->GetPage(i);
        if (!page) continue;
        VCadDocMendFarDispArea(page);
        VCadDocReach reach;
        // Pages are mended one by one, but the notice is kept from the first page that yields one;
        // the IsEmpty test skips the measuring after that.
        if (far.IsEmpty() && VCadDocPageReach(*page, &reach)) far = VCadOpsFarNotice(reach, false, 0);
    }
    // doc is null after this move, which is why the settings below are stored from m_doc.
    InstallDocument(std::move(doc));
    ShowFarDrawing();
    if (overBudget > 0) {
        CString text;
        // The limits are byte counts divided down to whole megabytes: 268435456 would print as
        // 256.
        text.Format("画像が大きすぎるため、%d 個の画像を枠だけで表示します。\n"
                    "展開できる画像は一つの図面で合わせて %lld MB、一つの画像で %lld MB までです。\n"
                    "画像のデータはそのまま保存されます。",
                    overBudget, static_cast<long long>(kVImageDrawingBudget / (1024 * 1024)),
                    static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
        VMessageBox(this, text, "開く", MB_OK | MB_ICONWARNING);
    }
    if (!far.IsEmpty()) VMessageBox(this, far, "開く", MB_OK | MB_ICONWARNING);
    AddToRecentFileList(path);
    // The next new drawing starts with this one's rounding and zone.
    VCadRndSetUserReg("ALVANECAD2", &m_doc->rnd);
    VCadZKeiSetUserReg(kFrameRegApp, &m_doc->keiNo, &m_doc->keiPrm);
    return 1;
}

void CMainFrame::ShowFarDrawing()
{
    // A drawing so far from its sheet that the whole view shows neither (a DXF plan at its UTM
    // coordinates) is shown as the import showed it: zoomed to the drawing.
    VCadPage* page = m_view ? m_view->GetCurrentPage() : nullptr;
    VRect ext;
    CRect client;
    // Without a page, a database or a measurable extent the view stays as it is. This works on the
    // view's current page, so the document must be installed before the call.
    if (!page || !page->cdb || !VCadDocGetCalcDrawDataRect(page->cdb.get(), &ext, nullptr)) return;
    m_view->GetClientRect(&client);
    if (VCadDocLostInWholeView(*page, ext, client.Width(), client.Height())) VCadDocZoomTo(m_view, ext);
}

// Takes ownership of doc. The old document is held in a local until the view and the bars have
// turned to the new one; assigning straight to m_doc would destroy it while the view's manager
// still had it set.
void CMainFrame::InstallDocument(std::unique_ptr<VCadDoc> doc)
{
    std::unique_ptr<VCadDoc> old = std::move(m_doc);
    m_doc = std::move(doc);
    if (m_view) m_view->m_docMgr.SetCadData(m_doc.get());
    ResetPageView();
    UpdateAttrBars();
    UpdateStatusInfo();
    UpdateSnapButtons();
    old.reset();
}
