/*
 * Runs an interactive correction over a queue of images, the front one being worked on. Take puts
 * the working copy in its place and reads its pixels once into m_src; each preview and the final
 * run compute from m_src again, so corrections do not pile up. Dialog messages and mouse clicks
 * become command ids for ButtonMouseMoveRun, which calls the private steps. Run commits the copy
 * and goes on to the next image, while Release gives the front one up. Both stop the timer first,
 * so no late preview meets a copy that is gone.
 */
#include "VImgPreviewCmd.h"

#include "CPoint.h"
#include "VCImage.h"
#include "VCadDocRect.h"
#include "VCadOpsPickImages.h"
#include "VDocMgr.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgPixelRun.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VWidgetMonitor.h"
#include "VWinMsg.h"

#include <QCursor>
#include <QTimer>

namespace {

VRect RecBox(VGdbRec* rec)
{
    VRect r;
    if (rec) rec->GetRect().Get(&r);
    return r;
}

} // namespace

VImgPreviewCmd::VImgPreviewCmd(VDocMgr* manager, const CString& title, const CString& job)
    : VImgCmd(manager, title), m_job(job)
{
    // A dragged bar sends a change per step; the preview runs once they have settled, so the work
    // never queues up behind the bar.
    m_previewTimer = std::make_unique<QTimer>();
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(0);
    QObject::connect(m_previewTimer.get(), &QTimer::timeout, [this] { ButtonMouseMoveRun(VIMGPREVIEW_ID_PREVIEW); });
}

VImgPreviewCmd::~VImgPreviewCmd() { m_previewTimer.reset(); }

CString VImgPreviewCmd::GetPrompt()
{
    CString s;
    s.Format("[%s] ", GetTitle().GetString());
    return s + (m_images.empty() ? CString("画像を指定してください。") : m_job + "を実行してください。");
}

// Only a queue that was empty starts an image. Otherwise the new ones wait behind the front one
// until Run reaches them, and the image being worked on is not disturbed.
void VImgPreviewCmd::Queue(const std::vector<VCImage*>& images)
{
    const bool was = !m_images.empty();
    m_images.insert(m_images.end(), images.begin(), images.end());
    if (!was && !m_images.empty()) {
        ButtonMouseMoveRun(VIMGPREVIEW_ID_TAKE);
        LockUndo(1);
    }
}

void VImgPreviewCmd::TakeSelection()
{
    if (VCImage* first = TakeSelectedImage()) Queue({first});
}

void VImgPreviewCmd::Begin()
{
    VImgCmd::Begin();
    TakeSelection();
    ShowPrompt();
}

void VImgPreviewCmd::End()
{
    m_previewTimer->stop();
    LockUndo(0);
    if (!m_images.empty()) {
        ButtonMouseMoveRun(VIMGPREVIEW_ID_RELEASE);
        m_images.clear();
    }
    VImgCmd::End();
}

void VImgPreviewCmd::Take()
{
    VDocMgr* man = GetCmdMan();
    if (m_images.empty() || !man) return;
    VCImage* held = m_images.front();
    // Taken before the copy is shown, so the area redrawn below is that of the stored image.
    const VRect box = RecBox(held);
    m_copy.Show(held);
    // The pixels pass a JPEG encoding on their way, as they always have.
    if (!VImgRunPixels(GetView(), GetTitle(), m_job, [this, held] { m_src = VImgToMat(held, 0, 1); })) {
        // Release takes out only the front image, so the ones waiting behind it are dropped
        // separately.
        Release();
        m_images.clear();
        ShowPrompt();
        return;
    }
    man->InvalidateEdit(box);
    ShowDialog();
    // Run unlocks undo before it takes the next image, so each image taken has to lock it again.
    LockUndo(1);
    ButtonMouseMoveRun(VIMGPREVIEW_ID_PREVIEW);
}

void VImgPreviewCmd::Preview()
{
    if (!IsPreviewOn() || !m_copy.Get() || m_src.empty()) return;
    std::unique_ptr<VImageBitmap> bmp;
    const int bits = m_copy.Get()->GetBitsPixel();
    if (!VImgRunPixels(GetView(), GetTitle(), m_job, [&] { bmp = Compute(m_src, bits); })) return;
    if (m_copy.Adopt(std::move(bmp))) Redraw();
}

void VImgPreviewCmd::Redraw()
{
    VDocMgr* man = GetCmdMan();
    if (!m_copy.Get() || !man) return;
    VRect r;
    if (VCadDocGetRect(m_copy.Get(), &r, man->GetAttr(-1), nullptr)) man->InvalidateEdit(r);
}

// Gives up the front image only: its copy is discarded and its pixels are freed, but the next
// image is not taken. The box is read before the erase, while the pointer is still in the queue.
void VImgPreviewCmd::Release()
{
    m_previewTimer->stop();
    if (m_images.empty()) return;
    const VRect box = RecBox(m_images.front());
    m_copy.Discard();
    m_images.erase(m_images.begin());
    m_src.release();
    HideDialog();
    if (VDocMgr* man = GetCmdMan()) man->InvalidateEdit(box);
}

// With an image in work, one step back gives up the whole queue and returns to picking; with none,
// it ends the command.
void VImgPreviewCmd::Back()
{
    if (m_images.empty()) {
        Quit();
        return;
    }
    ButtonMouseMoveRun(VIMGPREVIEW_ID_RELEASE);
    m_images.clear();
    LockUndo(0);
    ShowPrompt();
}

// Computes once more instead of keeping the last preview, because the preview may be switched off
// or a change may still be waiting on the timer just stopped. With images A and B queued, OK on A
// commits it, erases it from the queue and takes B, which shows the dialog again. When CanRun
// refuses, the copy and the dialog stay as they are.
void VImgPreviewCmd::Run()
{
    m_previewTimer->stop();
    m_result = nullptr;
    if (m_images.empty() || !m_copy.Get() || !CanRun()) return;
    ShowPrompt();
    std::unique_ptr<VImageBitmap> bmp;
    const int bits = m_copy.Get()->GetBitsPixel();
    const int ran = VImgRunPixels(GetView(), GetTitle(), m_job, [&] { bmp = Compute(m_src, bits); });
    if (ran && m_copy.Adopt(std::move(bmp))) m_result = m_copy.Commit(GetCmdMan(), m_job);
    // When the computation itself failed, VImgRunPixels has already shown its box, so this one is
    // only for a result that was not adopted or committed.
    if (ran && !m_result) VMessageBox(GetView(), m_job + "に失敗しました。", GetTitle(), MB_OK | MB_ICONERROR);
    LockUndo(0);
    // A copy still held means nothing was committed, so the image is released like a cancelled
    // one. After a commit the copy is gone, and the front pointer is only erased, not looked into,
    // since its record has been replaced.
    if (m_copy.Get()) {
        ButtonMouseMoveRun(VIMGPREVIEW_ID_RELEASE);
    } else {
        m_images.erase(m_images.begin());
        m_src.release();
    }
    HideDialog();
    if (!m_images.empty()) ButtonMouseMoveRun(VIMGPREVIEW_ID_TAKE);
    ShowPrompt();
}

void VImgPreviewCmd::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT: Quit(); return;
    case VIMGCMD_ID_BACK: Back(); return;
    case VIMGPREVIEW_ID_TAKE: Take(); return;
    case VIMGPREVIEW_ID_RELEASE: Release(); return;
    case VIMGPREVIEW_ID_REDRAW: Redraw(); return;
    case VIMGPREVIEW_ID_PREVIEW: Preview(); return;
    case VIMGPREVIEW_ID_RUN: Run(); return;
    default: return;
    }
}

UINT VImgPreviewCmd::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VIMGCMD_ITEM_BACK) return VIMGCMD_ID_BACK;
    if (item == VIMGCMD_ITEM_QUIT) return VIMGCMD_ID_QUIT;
    return 0;
}

void VImgPreviewCmd::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    if (code == VIMGPREVIEW_MSG_OK)
        ButtonMouseMoveRun(VIMGPREVIEW_ID_RUN);
    else if (code == VIMGPREVIEW_MSG_CANCEL)
        ButtonMouseMoveRun(VIMGPREVIEW_ID_RELEASE);
    else if (code == VIMGPREVIEW_MSG_CHANGED)
        m_previewTimer->start();
    VImgCmd::OnCmdMessage(code, w, l);
}

void VImgPreviewCmd::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_RBUTTONDOWN) {
        ButtonMouseMoveRun(VIMGCMD_ID_BACK);
        return;
    }
    // Picking is open only while the queue is empty; a left click during a correction picks
    // nothing.
    if (msg != WM_LBUTTONDOWN || !m_images.empty()) return;
    Queue(VCadOpsPickImages(GetCmdMan(), p));
    ShowPrompt();
}

void VImgPreviewCmd::MoveToCursor(CWnd* dlg)
{
    const QPoint at = QCursor::pos();
    VWndToAutoPos(2, CPoint(at.x(), at.y()), dlg);
}
