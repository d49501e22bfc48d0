/*
 * Brings a series of image files into the drawing in steps the caller runs in order: choose the
 * paths, load them, place the records, store them, report. VImgSeriesLoad carries the records
 * between the steps and owns them until VImgStoreSeries hands them to the group, so a cancel
 * before that leaves the drawing untouched. Files that fail to load or to be corrected do not stop
 * the series; their paths are gathered, one to a line, for the report.
 */
#include "VImgSeries.h"

#include "AutoPosDlg.h"
#include "VCBuff.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VChooser.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VFileList.h"
#include "VFilePath.h"
#include "VFilesChooser.h"
#include "VGdbTbl.h"
#include "VImgCalib.h"
#include "VImgCmd.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSysReg.h"
#include "VUndoJob.h"

#include <utility>

namespace {

const char* const kPatterns = "*.bmp|*.tif|*.jpg|*.jpeg|*.gif|*.png";

} // namespace

int VImgSeriesUndistort(VCImage* image, const CString& path, const CString& calibFile)
{
    return image ? VImgLoadUndistorted(image, path, calibFile) : 0;
}

// An empty list stands for a cancelled chooser, a folder without images and an unknown choice
// alike; sayEmpty adds a box for the folder case only. The folder and file choosers remember their
// folders under separate names, so one does not move the other's starting point.
std::vector<CString> VImgChooseSeries(CWnd* parent, const char* entry, int choice, const char* title, int sayEmpty)
{
    std::vector<CString> paths;
    if (choice == AUTOPOS_BY_FOLDER) {
        CString start;
        VSysGetUserReg("ALVANECAD", entry, "folder2", &start);
        const CString folder = VImgBrowseFolder(parent, "フォルダを選択して下さい", start);
        if (folder.IsEmpty()) return paths;
        VFileList list;
        list.SetFolder(folder);
        list.ReadFile(kPatterns);
        for (int i = 0; i < list.GetNum(); ++i) paths.push_back(list.GetPath(i));
        // Remembered even when the folder held no images, so the next choice starts from there.
        VSysSetUserReg("ALVANECAD", entry, "folder2", folder);
        if (paths.empty() && sayEmpty)
            VMessageBox(parent, "読み込める画像が存在しませんでした。", title, MB_OK | MB_ICONERROR);
    } else if (choice == AUTOPOS_BY_FILES) {
        VFileChooserRequest req;
        req.parent = parent;
        req.open = 1;
        req.filter = "すべてのｲﾒｰｼﾞ (*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png|"
                     "すべて (*.*)|*.*||";
        req.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
        VSysGetUserReg("ALVANECAD", entry, "folder", &req.initialFolder);
        DWORD stored = 1;
        VSysGetUserReg("ALVANECAD", entry, "ImageFIdx", &stored);
        // The setting counts filters from 1 and the request from 0: a stored 2 becomes 1, while 0
        // or 3, outside the two filters above, falls back to the first.
        int index = stored >= 1 && stored <= 2 ? static_cast<int>(stored) - 1 : 0;
        // The request keeps a pointer to index, which must therefore outlive the VFilesChooser
        // call; its value after the call is what gets stored.
        req.filterIndex = &index;
        if (VFilesChooser(req, &paths) && !paths.empty()) {
            // The chosen paths share the settings entry; the last one decides the folder
            // remembered.
            VSysSetUserReg("ALVANECAD", entry, "folder", VFileGetPathFromPathName(paths.back()));
            VSysSetUserReg("ALVANECAD", entry, "ImageFIdx", static_cast<DWORD>(index + 1));
        }
    }
    return paths;
}

VImgSeriesLoad VImgLoadSeries(VDocMgr* manager, const char* title, const std::vector<CString>& paths,
                              const std::function<bool(VCImage*)>& accept)
{
    VImgSeriesLoad out;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    if (!page) return out;
    VCmdProgressDlg progress;
    progress.Begin(title, 1, manager->GetView());
    progress.SetProcessMax(static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        CString msg;
        msg.Format("画像読み込み中 (%d / %d)", static_cast<int>(i + 1), static_cast<int>(paths.size()));
        progress.SetMessageText(msg);
        progress.SetProcessPos(static_cast<int>(i + 1));
        // Tested before the file is read, so a cancel at the third file leaves the first two in
        // out.images, with cancelled telling the caller that the series is incomplete.
        if (progress.m_Abort) {
            out.cancelled = 1;
            break;
        }
        std::unique_ptr<VCImage> rec = VImgReadNew(page, paths[i]);
        // An image that accept turns down is listed like an unreadable one, and its record is
        // freed here.
        if (!rec || !accept(rec.get())) {
            out.failed += paths[i] + "\r\n";
            continue;
        }
        out.images.push_back(std::move(rec));
    }
    progress.End();
    return out;
}

// Works on records that are not yet in the drawing. The format must take two integers, the current
// number from 1 and the total, whereas place receives the index from 0. correctionFailed must not
// be null when correct is set. 0 means cancelled, with the records still owned by load.
int VImgPlaceSeries(VDocMgr* manager, const char* title, const char* format, VImgSeriesLoad* load, int correct,
                    const CString& calibFile, const std::function<void(int j, VCImage*)>& place,
                    CString* correctionFailed)
{
    const int n = static_cast<int>(load->images.size());
    const int matNo = manager->GetNowMatNo(), layerNo = manager->GetNowLayerNo();
    VCMat* mat = manager->GetMat(-1, -2);
    VCmdProgressDlg progress;
    progress.Begin(title, 1, manager->GetView());
    progress.SetProcessMax(n);
    for (int j = 0; j < n; ++j) {
        CString msg;
        msg.Format(format, j + 1, n);
        progress.SetMessageText(msg);
        progress.SetProcessPos(j + 1);
        if (progress.m_Abort) {
            progress.End();
            return 0;
        }
        VCImage* rec = load->images[j].get();
        place(j, rec);
        // The place callback sets the shape in paper coordinates; the inverse of the current
        // matrix takes it into the system of the matrix number given to the record next. It has to
        // follow place, which would otherwise overwrite the converted shape.
        if (mat && rec->GetVShape()) rec->GetVShape()->MatrixPU(~mat->GetVGMat());
        rec->SetMatNo(matNo);
        rec->SetLayerNo(layerNo);
        rec->ResetImagePrm(1);
        // A failed correction is only noted; the record stays in the series and is stored with the
        // others.
        if (correct && !VImgSeriesUndistort(rec, rec->GetLink(), calibFile))
            *correctionFailed += rec->GetLink() + "\r\n";
    }
    progress.End();
    return 1;
}

int VImgStoreSeries(VDocMgr* manager, VImgSeriesLoad* load, std::unique_ptr<VCElm> track)
{
    VCadDoc* doc = manager->GetCadData();
    VCGrp* grp = manager->GetGrp(-1);
    // Checked before the undo job is opened, so a missing document or group leaves no job behind.
    if (!doc || !grp) return 0;
    VCBuff added;
    {
        VUndoJob job(&doc->undo, "画像配置");
        for (auto& rec : load->images)
            if (grp->AddData(rec.get())) added.Add(rec.release());
        if (track && grp->AddData(track.get())) added.Add(track.release());
    }
    VRect area;
    // With nothing added there is no rectangle, and so nothing to redraw.
    if (added.GetRect(&area)) {
        manager->InvalidateEdit(area);
        if (VCanvas* view = manager->GetView()) VCadDocSetDispArea(view, manager->GetCadPage(-1));
    }
    return 1;
}

// Reading and correction failures each get a box of their own, and the success box appears only
// when both lists are empty. Each list ends in a line break, so the sentence added to it starts on
// a new line below the paths.
void VImgSeriesReport(CWnd* parent, VCadDoc* doc, const char* title, const CString& readFailed,
                      const CString& correctionFailed)
{
    if (!readFailed.IsEmpty())
        VMessageBox(parent, readFailed + "の読み込みに失敗しました。", title, MB_OK | MB_ICONERROR);
    if (!correctionFailed.IsEmpty())
        VMessageBox(parent, correctionFailed + "の歪補正に失敗しました。", title, MB_OK | MB_ICONERROR);
    if (readFailed.IsEmpty() && correctionFailed.IsEmpty()) {
        VMessageBox(parent, "正常に配置されました。", title, MB_OK);
        if (doc) doc->modified = 1;
    }
}
