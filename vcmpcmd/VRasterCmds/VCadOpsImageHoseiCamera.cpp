/*
 * Corrects images with the calibration file named in m_prm, by one of two routes chosen in
 * TakeSelection. Several selected images go through RunBatch, which replaces each record itself
 * and quits the command; otherwise the modeless dialog opens and a single selected image is queued
 * for the base's preview. The path and the preview switch are shared by both routes and kept in
 * the registry between runs.
 */
#include "VCadOpsImageHoseiCamera.h"

#include "VCBuff.h"
#include "VCImage.h"
#include "VCadDoc.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VFileOps.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VImgCalib.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSysReg.h"
#include "VUndoJob.h"

#include <QEventLoop>
#include <QTimer>

namespace {

const char* const kEntry = "VCadOpsImageHoseiC";

// The wait after each image of a batch, with the events let through.
void Pause(int ms)
{
    // A nested loop rather than a sleep, so windows repaint while the batch waits; the timer ends
    // it after ms.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

VCadOpsImageHoseiCamera::VCadOpsImageHoseiCamera(VDocMgr* manager)
    : VImgPreviewCmd(manager, "画像レンズ歪補正(自動)", "画像レンズ歪補正")
{
    m_prm.man = manager;
    VSysGetUserReg("VCAD", kEntry, "FilePath", &m_prm.filePath);
    std::int32_t v = 1;
    if (VSysGetUserReg("VCAD", kEntry, "IsDispSw", &v, sizeof v)) m_prm.isDispSw = v ? 1 : 0;
}

VCadOpsImageHoseiCamera::~VCadOpsImageHoseiCamera()
{
    if (m_dlg) m_dlg->DestroyWindow();
    m_dlg.reset();
    VSysSetUserReg("VCAD", kEntry, "FilePath", m_prm.filePath);
    const std::int32_t v = m_prm.isDispSw;
    VSysSetUserReg("VCAD", kEntry, "IsDispSw", &v, sizeof v);
}

std::unique_ptr<VImageBitmap> VCadOpsImageHoseiCamera::Compute(const cv::Mat& src, int bitsPixel)
{
    return VImageHoseiCalib(src, m_prm.filePath, bitsPixel);
}

int VCadOpsImageHoseiCamera::IsPreviewOn() const
{
    // The conditional binds last: 1 needs the switch on, a path set and the file present.
    return m_prm.isDispSw && !m_prm.filePath.IsEmpty() && VFileIsFile(m_prm.filePath) ? 1 : 0;
}

void VCadOpsImageHoseiCamera::ShowDialog()
{
    if (m_dlg) m_dlg->EnableRun(1);
}

void VCadOpsImageHoseiCamera::HideDialog()
{
    // Unlike the hand-set correction, the dialog stays on screen and only its run state changes.
    if (m_dlg) m_dlg->EnableRun(0);
}

int VCadOpsImageHoseiCamera::CanRun()
{
    const char* text = nullptr;
    if (m_prm.filePath.IsEmpty())
        text = "画像レンズ歪補正ができません。補正ファイルが選択されていません。";
    else if (!VFileIsFile(m_prm.filePath))
        text = "画像レンズ歪補正ができません。補正ファイルが存在しませ。";
    if (!text) return 1;
    VMessageBox(GetView(), text, GetTitle(), MB_OK | MB_ICONERROR);
    return 0;
}

void VCadOpsImageHoseiCamera::TakeSelection()
{
    VDocMgr* man = GetCmdMan();
    const std::vector<VCImage*> sel = VImgSelectedImages(man);
    // A batch that returns 0, such as a cancelled dialog, falls through to the modeless dialog;
    // with several images selected nothing is queued.
    if (sel.size() > 1 && RunBatch(sel)) return;
    if (!m_dlg) {
        m_dlg = MakeModeless<HHoseiCDlg>(&m_prm);
        m_dlg->show();
    }
    if (sel.size() == 1) Queue(sel);
    VImgClearSelection(man);
}

int VCadOpsImageHoseiCamera::RunBatch(const std::vector<VCImage*>& images)
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    {
        // The block destroys the modal dialog before any message box appears.
        HHoseiCDlg dlg(&m_prm, view, 1);
        if (dlg.DoModal() != IDOK) return 0;
    }
    const char* missing = m_prm.filePath.IsEmpty()       ? "補正ファイルが選択されていません。"
                          : !VFileIsFile(m_prm.filePath) ? "補正ファイルが存在しません。"
                                                         : nullptr;
    if (missing) {
        VMessageBox(view, missing, GetTitle(), MB_OK | MB_ICONERROR);
        return 0;
    }
    VImgClearSelection(man);
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!doc || !man->GetGrp(-1)) return 0;
    VRect area;
    bool found = false;
    CString errors;
    const int n = static_cast<int>(images.size());
    {
        // One undo job spans the whole loop, and its block closes before the result is shown.
        VUndoJob job(&doc->undo, GetJob());
        VCmdProgressDlg progress;
        const int shown = progress.Begin(GetTitle(), 0, view);
        if (shown) progress.SetProcessMax(n);
        for (int i = 0; i < n; ++i) {
            VCImage* old = images[static_cast<size_t>(i)];
            VGdbTbl* parent = old->GetParent(-1);
            if (shown) {
                CString text;
                text.Format("レンズ歪補正中 (%d / %d)", i + 1, n);
                progress.SetMessageText(text);
                progress.SetProcessPos(i + 1);
            }
            if (!parent) continue;
            VRect box;
            if (old->GetRect().Get(&box)) {
                // The first box starts the area and later ones widen it, so one redraw covers all
                // the images.
                area = found ? (area | box) : box;
                found = true;
            }
            auto* copy = static_cast<VCImage*>(old->Clone());
            if (!VImgUndistortRecord(copy, m_prm.filePath))
                errors += "画像レンズ歪補正に失敗しました。確認お願いします。";
            // A copy the table does not take is still owned here; it is deleted and the old image
            // stays.
            if (!parent->AddData(copy)) {
                delete copy;
                continue;
            }
            // Taking the added copy out and inserting it after the old record gives it the same
            // place in the order. The old record marks that place, so it is deleted last.
            parent->DelRec(copy);
            parent->_InsAfter(old, copy);
            old->DelData();
            Pause(100);
        }
        progress.End();
    }
    doc->modified = 1;
    if (found) man->InvalidateEdit(area);
    if (!errors.IsEmpty()) VMessageBox(view, errors, GetTitle(), MB_OK | MB_ICONERROR);
    Quit();
    // 1 makes TakeSelection return at once, without opening the modeless dialog on a command that
    // has quit.
    return 1;
}
