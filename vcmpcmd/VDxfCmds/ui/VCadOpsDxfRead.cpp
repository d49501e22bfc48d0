#include "VCadOpsDxfRead.h"

#include "VDxfCmdProgress.h"
#include "VDxfCmds.h"
#include "VDxfImportNotice.h"
#include "VDxfLayerState.h"
#include "VDxfReadConv.h"
#include "VDxfSubstitute.h"

#include "VCCdb.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocReach.h"
#include "VCadDocRect.h"
#include "VCadOpsFarNotice.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VDxfObject.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VSysError.h"
#include "VUndoJob.h"

#include <memory>

namespace {

constexpr const char* kTitle = "DXF読み込み";

} // namespace

VCadOpsDxfRead::VCadOpsDxfRead(VDocMgr* man, CString* path) : VCadOpsEvent(man), givenPath(path) {}

VCadOpsDxfRead::~VCadOpsDxfRead() = default;

void VCadOpsDxfRead::Begin()
{
    VCadOpsEvent::Begin();
    ButtonMouseMoveRun(10);
}

UINT VCadOpsDxfRead::GetRButtonMouseMoveCmdID(int item) { return item == 4 || item == 5 ? 1 : 0; }

CString VCadOpsDxfRead::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == 4) return "戻る";
    if (item == 5) return "終了";
    return CString();
}

void VCadOpsDxfRead::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case 1:
    case 2: Quit(); break;
    case 10:
        Import();
        Quit();
        break;
    default: break;
    }
}

void VCadOpsDxfRead::Quit()
{
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VCadOpsDxfRead::FitView(VCanvas* view, const VRect& extent)
{
    // An element's box does not change with the scale shown, and no record the import makes is a
    // survey point whose name label grows its box there: one zoom fits what came in.
    VCadDocZoomTo(view, extent);
}

void VCadOpsDxfRead::Import()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    if (!man || !view) return;
    const CString path = givenPath ? *givenPath : VDxfChooseFile(view, kTitle, 1);
    if (path.IsEmpty()) return;

    attr = man->GetAttr(-1);
    // Pens and layers the file adds go back to what they were when the import adds nothing.
    std::unique_ptr<VGdbAttr> attrBefore(attr ? new VGdbAttr(*attr) : nullptr);
    progressDlg.Begin("ＤＸＦ読み込み", 1, view);
    auto doc = std::make_unique<VDxfObject>();
    progressDlg.SetMessageText("ＤＸＦファイル解析中");
    // Only what goes wrong in this read may be reported as its cause.
    SetLastError(0);
    VSetLastErrorID(0);
    VDxfRegisterRead(&progressDlg);
    const int ok = doc->Read(path, VDxfCmdEntryR);
    VDxfRegisterRead(nullptr);

    VDxfCmdProgress progress(&progressDlg);
    VDxfReadConv conv(attr, &progress);
    bool added = false;
    VGdbRec* group = nullptr;
    bool importedAny = false;
    // Said at the end when what came in reaches past the coordinate range.
    CString far;
    if (ok && !progressDlg.m_Abort) conv.ConvertBlocks(*doc);
    if (ok && !progressDlg.m_Abort && !conv.IsRefused()) {
        dxfFolder = VFileGetPathFromFolderName(path);
        conv.dxfFolder = dxfFolder;
        std::unique_ptr<VCGrp> grp(VCGrpClone());
        VCCdb* root = man->GetCdb(-1);
        // A drawing that shows nothing yet is fitted to what the file brings; a drawing the user
        // already works on keeps the view the user chose.
        VRect shown;
        const bool wasEmpty = !root || !VCadDocGetCalcDrawDataRect(root, &shown, attr);
        if (grp) {
            const int matNo = man->GetNowMatNo();
            VGMatrix sheet;
            if (VCMat* mat = man->GetMat(-1, -2)) sheet = ~mat->GetVGMat();
            conv.ConvertEntities(grp.get(), matNo, &sheet, *doc);
            // Whether anything came in, which the first live record tells: a count walks them all.
            for (const VGdbRec* c = grp->TopData(); c && !importedAny; c = grp->NextData(c))
                importedAny = c->IsOwnOKRec() != 0;
            VCadDoc* cad = man->GetCadData();
            if (!progressDlg.m_Abort && !conv.IsRefused() && root && cad) {
                VUndoJob job(&cad->undo, kTitle);
                if (root->AddData(grp.get())) {
                    group = grp.release();
                    added = true;
                    cad->modified = 1;
                    VCadPage* page = man->GetCadPage(-1);
                    if (attr && page)
                        VDxfApplyLayerStates(*doc, *attr, attrBefore ? attrBefore->GetLayerNum() : 0, page->sw.get());
                }
            }
        }
        view->UpdataDrawDataBmp(1);
        view->Invalidate(TRUE);
        // One walk of what came in gives its box for the fit and its drawn extent, which the walk
        // of the page for the display area takes in place of entering it again.
        VRect box, drawn;
        int hasBox = 0, hasDrawn = 0;
        if (group) VCadDocGetRectAndDrawn(group, nullptr, &box, &hasBox, &drawn, &hasDrawn);
        VCadDocSetDispArea(view, man->GetCadPage(-1), group, hasDrawn ? &drawn : nullptr);
        if (group && wasEmpty && hasBox) FitView(view, box);
        // The boxes stop at their limit: a file's coordinates of 1e300 are told as they are.
        VRect extent = box;
        if (group && hasDrawn && VCadDocTrueExtent(group, &extent, &drawn)) {
            const VCMat* mat = man->GetMat(-1, -2);
            const VGMatrix up = mat ? mat->GetVGMat() : VGMatrix();
            const VCadDocReach reach = VCadDocReachOf(extent, up);
            if (reach.past) {
                far = VCadOpsFarNotice(reach, true, VCadDocFitScale(extent, up));
                conv.CountPastRange(static_cast<const VGdbTbl*>(group), up);
                if (!conv.PastRange().IsEmpty()) far += "\n範囲を超える図形: " + conv.PastRange().Text();
            }
        }
    }
    if (!added && attr && attrBefore) *attr = *attrBefore;
    progressDlg.End();
    man->ResetData(1);
    conv.FreeBlocks(*doc);

    if (!ok) {
        if (VLastErrorMessageBox(kTitle, view)) {
            CString text("読み込みに失敗しました。");
            if (!doc->ErrorText.IsEmpty()) {
                CString where;
                if (doc->ErrorLine)
                    where.Format("\n%u行目: %s", doc->ErrorLine, doc->ErrorText.GetString());
                else
                    where.Format("\n%s", doc->ErrorText.GetString());
                text += where;
            }
            VMessageBox(view, text, kTitle, MB_OK | MB_ICONERROR);
        }
    } else if (conv.IsRefused()) {
        VMessageBox(view, conv.Refusal(), kTitle, MB_OK | MB_ICONERROR);
    } else if (added) {
        VDxfLeftOut leftOut = doc->Skipped;
        leftOut.Add(conv.LeftOut());
        const CString text = VDxfImportNotice(leftOut, conv.Damaged(), conv.MissingImages(), !importedAny);
        if (!text.IsEmpty()) VMessageBox(view, text, kTitle, MB_OK | MB_ICONWARNING);
        if (!far.IsEmpty()) VMessageBox(view, far, kTitle, MB_OK | MB_ICONWARNING);
    }
    if (ok && added && doc->Substituted.AnyToTell())
        VMessageBox(view, VDxfSubstitutedNotice(doc->Substituted), kTitle, MB_OK | MB_ICONINFORMATION);
}
