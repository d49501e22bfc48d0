// Files opened by their extension: drawings, SIMA survey files, point files, images and DXF.

#include "MainFrm.h"

#include "VCadView.h"

#include "MainFrmPanes.h"
#include "SDistData.h"
#include "SMenData.h"
#include "TRIPolyData.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCImageTag.h"
#include "VCadCalcGrp.h"
#include "VCadCalcWork.h"
#include "VCadData.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCadSIMA.h"
#include "VCadSIMAImport.h"
#include "VCalcKeiPrm.h"
#include "VCmdIds.h"
#include "VGBuff.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VString.h"
#include "VStringPrm.h"
#include "VSurvCompElm.h"
#include "VSysError.h"
#include "VTRIPOLYData.h"
#include "VUndoJob.h"
#include "VVBLDataBuff.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <ctime>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Routes a path by its extension and carries out the imports that add to the open drawing.
// OpenByExtension hands pictures and DXF to a view command, SIMA and point files to their import
// methods, and other extensions to ReadDocumentFile, which replaces the drawing. Both importers
// need the current page's calculation block; they gather shapes in a buffer that AddImportShapes
// turns into elements under one undo job. m_imageCmdId carries a picture's command from
// PrepareImageOpen to OpenByExtension, which resets it on every call.
CString ExtensionOf(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot inside a folder name is no extension: "dir.v1/plan" has its dot at 3 and its separator
    // at 6 and gives an empty string, while "plan.VCD" gives "VCD" with its case kept.
    if (dot < 0 || dot < sep) return CString();
    return path.Mid(dot + 1);
}

bool IsImageExtension(const CString& ext)
{
    // The whole extension must match, in either case: "JPG" passes, an empty extension does not.
    for (const char* e : {"bmp", "tif", "jpg", "jpeg", "gif", "png"})
        if (ext.CompareNoCase(e) == 0) return true;
    return false;
}

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Lines the reader passed over, told once after the import so nothing is dropped unseen.
void ShowSkippedLines(CWnd* parent)
{
    const std::vector<VSimaSkippedLine>& skipped = VCadGetSIMASkippedLines();
    if (skipped.empty()) return;
    constexpr size_t kShown = 20;
    CString text("次の行は読み込みませんでした。");
    for (size_t i = 0; i < skipped.size() && i < kShown; ++i) {
        CString line;
        line.Format("\n%d行目: %s", skipped[i].line, skipped[i].reason.GetString());
        text += line;
    }
    // The list is capped to keep the message box readable: 23 skipped lines show 20 and then a
    // count of 3 more.
    if (skipped.size() > kShown) {
        CString more;
        more.Format("\nほか%d行", static_cast<int>(skipped.size() - kShown));
        text += more;
    }
    VMessageBox(parent, text, "SIMA読み込み", MB_OK | MB_ICONWARNING);
}

// Parcels registered without an area, told once after the import with the area command's reason,
// so that none passes for a parcel of area 0.
void ShowUncomputedParcels(CWnd* parent, const std::vector<VCadSIMAUncomputed>& parcels)
{
    if (parcels.empty()) return;
    constexpr size_t kShown = 20;
    CString text("次の区画は辺が交差しているため面積を計算できず、面積 0 のまま登録しました。");
    for (size_t i = 0; i < parcels.size() && i < kShown; ++i) {
        CString line;
        line.Format("\n区画「%s」: %s", parcels[i].title.GetString(), parcels[i].reason.GetString());
        text += line;
    }
    if (parcels.size() > kShown) {
        CString more;
        more.Format("\nほか%d区画", static_cast<int>(parcels.size() - kShown));
        text += more;
    }
    VMessageBox(parent, text, "SIMA読み込み", MB_OK | MB_ICONWARNING);
}

// The calculation block of the view's current page, which every import needs; null without one.
VCBlk* CalcBlockOf(CVCadView* view, VCadPage** page)
{
    *page = view ? view->GetCurrentPage() : nullptr;
    // A null at one step carries through to the result. *page may be set even when the block is
    // missing, so callers have to test the returned block, not the page.
    VCCdb* cdb = *page ? (*page)->cdb.get() : nullptr;
    VCGrp* grp = cdb ? VCadGetCalcGrp(cdb) : nullptr;
    return grp ? VCadGetCalcBlk(grp) : nullptr;
}

// A slope record from a point-file block whose rows are first put in the document's plane system.
template <class Record, class ToPlane>
std::unique_ptr<VSurvCompElm> SlopeRecord(VDocMgr* man, VBLXYData* rows, const ToPlane& toPlane)
{
    toPlane(rows);
    auto e = std::make_unique<Record>();
    e->Init(man, nullptr);
    e->Name = rows->Name;
    e->SetVBLXYRows(rows->XYRows());
    // The result is computed from the rows just set, so this has to follow SetVBLXYRows. SDistData
    // gets its distance, the other record type its area.
    if constexpr (std::is_same_v<Record, SDistData>)
        e->ReCalcDist();
    else
        e->ReCalcMen();
    return e;
}

} // namespace

void CMainFrame::PrepareImageOpen(const CString& path)
{
    if (!IsImageExtension(ExtensionOf(path))) return;
    // A command remembered for this path wins over the GeoTIFF test; 0 means none is remembered.
    // When neither applies, m_imageCmdId keeps its value.
    if (const int used = RecentImageCmd(path))
        m_imageCmdId = used;
    else if (VCImageIsGeoTiff(path))
        m_imageCmdId = 20099;
}

int CMainFrame::OpenByExtension(const CString& path, int asked)
{
    // Copied and reset before any return, so a command chosen for one picture cannot carry over to
    // the next file opened.
    const int imageCmd = m_imageCmdId;
    m_imageCmdId = 20030;
    if (path.IsEmpty()) {
        // An empty path means a new drawing, made without asking about changes; that question is
        // left to the caller.
        CreateNewDocument();
        return 1;
    }
    const CString ext = ExtensionOf(path);
    if (ext.CompareNoCase("sim") == 0) return ImportSimaFile(path);
    if (!m_view) return 0;
    if (IsImageExtension(ext) || ext.CompareNoCase("dxf") == 0) {
        // The command receives the address of this string, so it is kept in a member that outlives
        // the call rather than in a local or the caller's path.
        m_handOverPath = path;
        const UINT id = IsImageExtension(ext) ? static_cast<UINT>(imageCmd) : VCMD_DXF_READ;
        // The list keeps the way a picture was first used, which every later open repeats.
        if (IsImageExtension(ext)) AddToRecentFileList(path, imageCmd);
        m_view->SetNextCmdPos(0);
        m_view->CmdRun(id, 0, reinterpret_cast<LPARAM>(&m_handOverPath), 0);
        // Says that the command was started, not that the picture or DXF was read.
        return 1;
    }
    if (ext.CompareNoCase("vbl") == 0 || ext.CompareNoCase("qlf") == 0) return ReadPointFile(path);
    // Asked on this route alone because the ones above add to the open drawing, while
    // ReadDocumentFile replaces it. asked is nonzero when the caller has already put the question.
    if (!asked && m_doc && m_doc->modified &&
        VMessageBox(this, "データ更新されています。処理してよろしいですか。", "開く",
                    MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES)
        return 0;
    return ReadDocumentFile(path);
}

// Uses the view, its page, the calculation group and m_doc without testing them. Both importers
// have checked these through CalcBlockOf and their own m_doc test before they call.
void CMainFrame::AddImportShapes(VGBuff* buffer, const char* title)
{
    VGBuff& shapes = *buffer;
    VCadPage* page = m_view->GetCurrentPage();
    VCCdb* cdb = page->cdb.get();
    VCGrp* grp = VCadGetCalcGrp(cdb);
    VDocMgr* man = &m_view->m_docMgr;
    if (shapes.GetNum() > 0) {
        VStringPrm* sprm = man->GetSPrm(-1);
        const int layer = man->GetNowLayerNo();
        const int matNo = VCadGetCalcMatNo(cdb);
        // One job spans the whole loop, so the imported shapes are undone together. It is opened
        // only for a non-empty buffer, which leaves no empty step in the undo list.
        VUndoJob job(&m_doc->undo, title, shapes.GetNum());
        for (int i = 0; i < shapes.GetNum(); ++i) {
            VShape* shape = shapes.Get(i);
            if (!shape) continue;
            if (shape->GetID() == VShapeIDString && sprm) {
                auto* text = static_cast<VString*>(shape);
                // Imported text takes the view's current text settings as a whole; the position
                // mode is set afterwards because this copy would overwrite it.
                text->prm = *sprm;
                VGSetVStrPosMode(8, &text->prm);
            }
            VCElm* elm = VCElmClone(shape, man->GetEAttr(-1));
            if (!elm) continue;
            // Emptied as soon as an element exists for the shape, so Clear(1) below no longer
            // reaches it. Shapes that gave no element stay in the buffer until then.
            shapes.Set(i, nullptr, 0);
            elm->SetMatNo(matNo);
            elm->SetLayerNo(layer);
            grp->AddData(elm);
        }
        job.End();
        shapes.Clear(1);
    }
}

int CMainFrame::ImportSimaFile(const CString& path)
{
    VCadPage* page = nullptr;
    VCBlk* blk = CalcBlockOf(m_view, &page);
    if (!blk || !m_doc) return 0;
    VDocMgr* man = &m_view->m_docMgr;

    VCadSIMAImportPrm prm;
    // Single bits of flag2 steer the import: 5 has both 0x01 and 0x04 set and turns on areas and
    // numbering, 4 turns on numbering alone.
    prm.asAreas = (m_jkn.flag2 & 0x01) != 0;
    prm.numbering = (m_jkn.flag2 & 0x04) ? 1 : 0;
    prm.viewMat = &m_view->CPMat();
    prm.parent = m_view;
    VGBuff shapes;
    VCadSIMAImported got;
    // An error left by an earlier file call would be shown as this read's cause.
    SetLastError(0);
    VSetLastErrorID(0);
    if (!VCadImportSIMA(path, man, page->cdb.get(), blk, &m_calcWork, prm, &shapes, &got)) {
        if (VLastErrorMessageBox("SIMA読み込み", this))
            VMessageBox(this,
                        "読み込みに失敗しました。SIMAのデータ（A01、D00 などの行）がないか、正しくありません。"
                        "ファイルの内容を確認して下さい。",
                        "SIMA読み込み", MB_OK | MB_ICONERROR);
        return 0;
    }
    // May be null, as the choice of display area below allows for.
    VGdbRec* listRec = got.listRec;
    // The list's extent goes to the calc-work list's cursor as well.
    CalcListDlg* calcList = m_paneParts ? m_paneParts->GetCalcListDlg() : nullptr;
    if (calcList) calcList->KnowRect(listRec, got.hasBox ? &got.listBox : nullptr, &m_view->CPMat());
    man->ResetCalcWorkList();
    man->SetSelCalcWork(listRec);
    // The extent is offered just for the selection above. It is withdrawn here because it points
    // into got, which ends with this method.
    if (calcList) calcList->KnowRect(nullptr, nullptr, nullptr);
    // The rows' focus and selection marks leave the list's extents as the import walked them:
    // the preview fits the list from that walk rather than walking a million points again.
    if (got.listWalk) VCadDocRectWalk::KeepAsOfNow(got.listWalk);

    AddImportShapes(&shapes, "SIMA読み込み");
    // Without a box there is no known area to redraw, so the call is left out.
    if (got.hasBox) man->InvalidateEdit(got.listBox);
    if (listRec)
        VCadDocSetDispArea(m_view, page, listRec, got.hasDrawn ? &got.listDrawn : nullptr);
    else
        VCadDocSetDispArea(m_view, page);
    // Both reports wait until the import is complete and on view. A failed import has returned
    // earlier and shows neither.
    ShowSkippedLines(this);
    ShowUncomputedParcels(this, got.uncomputed);
    return 1;
}

// Turns each known block of the file into a calculation record. Returns 0 when there is no
// calculation block, no document or the read fails, and 1 once the file was read, even if no block
// gave a record.
int CMainFrame::ReadPointFile(const CString& path)
{
    VCadPage* page = nullptr;
    VCBlk* blk = CalcBlockOf(m_view, &page);
    if (!blk || !m_doc) return 0;
    VDocMgr* man = &m_view->m_docMgr;

    VVBLDataBuff file;
    SetLastError(0);
    VSetLastErrorID(0);
    if (!file.ReadFile(path)) {
        if (VLastErrorMessageBox("VBL/QLF読み込み", this))
            VMessageBox(this, "読み込みに失敗しました。", "VBL/QLF読み込み", MB_OK | MB_ICONERROR);
        return 0;
    }
    // Taken once, so all records from one file carry the same time.
    const std::int64_t t = Now();
    VGBuff shapes;
    // Plane coordinates of the rows from their latitude and longitude under the document's system.
    auto toPlane = [this](VBLXYData* block) {
        for (int i = 0; i < block->getElmNum(); ++i) {
            VBLXYElm* e = block->getElm(i);
            if (!e) continue;
            // Degrees become radians in the row itself, 180 becoming about 3.14159, so a block
            // must pass through here once only; a second pass would convert the radians again. The
            // conversion to X and Y below works from these radians.
            e->B = VDegToRad(e->B);
            e->L = VDegToRad(e->L);
            VCalcBLtoXY(m_doc->keiPrm, e->B, e->L, &e->X, &e->Y, nullptr, nullptr);
        }
    };
    for (int i = 0; i < file.GetNum(); ++i) {
        VVBLData* block = file.Get(i);
        if (!block) continue;
        std::unique_ptr<VSurvCompElm> elm;
        switch (block->GetID()) {
        case VVBLID_BLXY: {
            auto e = std::make_unique<ZBLXYData>();
            e->Init(man, nullptr);
            e->SetVBLXYData(static_cast<VBLXYData*>(block));
            // Shapes are collected from this block type and the XYBL one; the remaining types give
            // a record alone.
            block->createGElm(&shapes);
            elm = std::move(e);
            break;
        }
        case VVBLID_XYBL: {
            auto e = std::make_unique<ZXYBLData>();
            e->Init(man, nullptr);
            e->SetVXYBLData(static_cast<VXYBLData*>(block));
            block->createGElm(&shapes);
            elm = std::move(e);
            break;
        }
        // Distance and area blocks go through toPlane inside SlopeRecord, which changes the rows
        // held by file. The other types are passed on as read.
        case VVBLID_DIST: elm = SlopeRecord<SDistData>(man, static_cast<VBLXYData*>(block), toPlane); break;
        case VVBLID_MEN: elm = SlopeRecord<SMenData>(man, static_cast<VBLXYData*>(block), toPlane); break;
        case VVBLID_TRIPOLY: {
            auto* tri = static_cast<VTRIPOLYData*>(block);
            auto e = std::make_unique<TRIPolyData>();
            e->Init(man, nullptr);
            e->SetTRIPOLYData(tri->Pos1X, tri->Pos1Y, tri->Pos2X, tri->Pos2Y, tri->TriRows());
            elm = std::move(e);
            break;
        }
        // This continue belongs to the for loop: an unknown block is passed over, and elm is never
        // null at the registration below.
        default: continue;
        }
        VGdbRec* rec = VCadRegisterCalcRec(elm->CreateVGdbRec(), blk, &m_calcWork, t);
        elm.reset();
        // A block that could not be registered is skipped without ending the import of the rest.
        if (!rec) continue;
        man->ResetCalcWorkList();
        // Runs for every registered record, so the last one in the file is the one left selected.
        man->SetSelCalcWork(rec);
        VRect box;
        if (VCadDocGetRect(rec, &box, page->attr.get(), &m_view->CPMat())) man->InvalidateEdit(box);
    }
    // Called after the loop, so the shapes of all blocks share one undo job.
    AddImportShapes(&shapes, "VBL/QLF読み込み");
    VCadDocSetDispArea(m_view, page);
    return 1;
}
