/*
 * Drives a pixel filter from the picked image to the committed result, with most steps sent
 * through ButtonMouseMoveRun so that mouse, dialog and timer share one dispatcher. Take loads the
 * pixels into m_full, Fixed maps the drawn region to pixels and cuts m_sub, and Result filters the
 * cut-out or the whole image for Preview and ApplyStep, which hand the bitmap to the working copy.
 * Filtering starts from the loaded pixels each time, so previews do not add up. Between events the
 * state lives in m_held, m_mode and the two region polygons.
 */
#include "VImgFilterCmd.h"

#include "CDC.h"
#include "CPoint.h"
#include "ModeDlg.h"
#include "VCImage.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOps.h"
#include "VCadOpsPickImages.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgMask.h"
#include "VImgPixelRun.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VSysReg.h"
#include "VUndoJob.h"
#include "VWidgetMonitor.h"
#include "VWinMsg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace {

// The held record itself is marked as a working record by the commands that change no pixels.
constexpr DWORD kWorkFlag = 0x100000;

// The wait cursor, and the value dialog kept from sending, while a filter computes.
class VImgFilterBusy {
public:
    // The flags are not counted: the destructor sets them straight back to 0, so two of these must
    // not overlap. Preview and the apply case of ButtonMouseMoveRun test m_busy before one is
    // made. The dialog may be null.
    VImgFilterBusy(int* busy, NoiseDlg* dlg) : m_busy(busy), m_dlg(dlg)
    {
        *m_busy = 1;
        if (m_dlg) m_dlg->m_block = 1;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~VImgFilterBusy()
    {
        QGuiApplication::restoreOverrideCursor();
        if (m_dlg) m_dlg->m_block = 0;
        *m_busy = 0;
    }
    // Qt stacks override cursors, so a copy would restore once too often and clear the busy flag
    // early.
    VImgFilterBusy(const VImgFilterBusy&) = delete;
    VImgFilterBusy& operator=(const VImgFilterBusy&) = delete;

private:
    int* m_busy;
    NoiseDlg* m_dlg;
};

// A null record gives a default VRect, so callers need no check of their own.
VRect RecRect(VGdbRec* rec)
{
    VRect r;
    if (rec) rec->GetRect().Get(&r);
    return r;
}

} // namespace

// The settings come in layers: the definition's defaults, then the stored user values, then a
// clamp. m_prm stays the live set from here on, because the dialog is given a pointer to it.
VImgFilterCmd::VImgFilterCmd(VDocMgr* manager, const VImgFilterDef& def) : VImgCmd(manager, def.title), m_def(def)
{
    m_prm.title = def.title;
    m_prm.manager = manager;
    m_prm.minimum = def.minimum;
    m_prm.maximum = def.maximum;
    m_prm.value = def.value;
    m_prm.preview = def.preview;
    m_prm.flags = def.dlgFlags;
    DWORD v = 0;
    if (VSysGetUserReg("VCAD", def.regEntry, def.regValue, &v)) m_prm.value = static_cast<int>(v);
    if (!(def.dlgFlags & NOISEDLG_NOPREVIEW) && VSysGetUserReg("VCAD", def.regEntry, "IsDispSw", &v))
        m_prm.preview = v ? 1 : 0;
    // A stored value may lie outside this definition's range, so the clamp has to follow the
    // registry read: with a range of 1 to 10, a stored 50 becomes 10 and a stored 0 becomes 1.
    m_prm.value = std::min(std::max(m_prm.value, m_prm.minimum), m_prm.maximum);
    m_poly.closed = 1;
    m_pixPoly.closed = 1;
    // Each change of the value asks for a preview; one runs when the events have settled, so a
    // dragged bar never queues work behind itself.
    m_previewTimer = std::make_unique<QTimer>();
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(0);
    QObject::connect(m_previewTimer.get(), &QTimer::timeout, [this] { ButtonMouseMoveRun(VIMGFILTER_ID_PREVIEW); });
}

VImgFilterCmd::~VImgFilterCmd()
{
    VSysSetUserReg("VCAD", m_def.regEntry, m_def.regValue, static_cast<DWORD>(m_prm.value));
    if (!(m_def.dlgFlags & NOISEDLG_NOPREVIEW))
        VSysSetUserReg("VCAD", m_def.regEntry, "IsDispSw", static_cast<DWORD>(m_prm.preview));
    // The timer's callback captures this, so the timer goes before the dialog window is torn down
    // and no preview can start from a command that is being destroyed.
    m_previewTimer.reset();
    if (m_dlg) m_dlg->DestroyWindow();
}

CString VImgFilterCmd::GetPrompt()
{
    CString s;
    s.Format("[%s] ", m_def.title);
    if (!m_held) return s + "画像を指定してください。";
    switch (m_mode) {
    case VIMGFILTER_AREA_RECT:
        return s + (GetPtNum() == 0 ? "四角形領域の始点を指定してください。" : "四角形領域の終点を指定してください。");
    case VIMGFILTER_AREA_POLY: {
        CString t;
        // The number is that of the vertex to come: with two entered, the prompt asks for point 3.
        t.Format("%d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)", m_poly.GetPtNum() + 1);
        return s + t;
    }
    default: return s + m_def.title + "を実行してください。";
    }
}

// Pairs with Release around the time an image is in work. Release frees the undo lock but leaves
// m_held alone, so clearing the pointer is up to Reset or the caller.
void VImgFilterCmd::Hold(VCImage* image)
{
    m_held = image;
    LockUndo(1);
}

void VImgFilterCmd::Release() { LockUndo(0); }

void VImgFilterCmd::Begin()
{
    VImgCmd::Begin();
    // An image that is already selected saves the picking click. If Take fails it clears m_held
    // and ChooseMode then returns at once, so the two calls can follow each other unchecked.
    if (VCImage* selected = TakeSelectedImage()) {
        Hold(selected);
        ButtonMouseMoveRun(VIMGFILTER_ID_TAKE);
        ButtonMouseMoveRun(VIMGFILTER_ID_MODE);
    }
    ShowPrompt();
}

void VImgFilterCmd::End()
{
    // Reset drops the image, the working copy and the pixels but not the undo lock, so Release has
    // to follow it.
    ButtonMouseMoveRun(VIMGFILTER_ID_RESET);
    Release();
    VImgCmd::End();
}

cv::Mat VImgFilterCmd::Load(VCImage* held)
{
    // The pixels pass a JPEG encoding on their way, as they always have.
    return held->GetBitsPixel() == 1 ? VImgToBinary(held, 1) : VImgToMat(held, 0, 1);
}

std::unique_ptr<VImageBitmap> VImgFilterCmd::ToBitmap(const cv::Mat& img)
{
    return VImgIplToBitmap(img, m_held ? m_held->GetBitsPixel() : 24);
}

// A failed load undoes the whole step, undo lock included, and returns to picking. Callers get no
// return value; they can tell a failure by m_held being null afterwards.
void VImgFilterCmd::Take()
{
    if (!m_held) return;
    VDocMgr* man = GetCmdMan();
    const VRect r = RecRect(m_held);
    // Without a working copy the held record itself carries the mark, and Reset makes the matching
    // SetFlag call before it lets the record go.
    if (!UsesWorkCopy())
        m_held->SetFlag(kWorkFlag, 1);
    else if (!m_copy.Get())
        m_copy.Show(m_held);
    if (!VImgRunPixels(GetView(), m_def.title, m_def.title, [this] { m_full = Load(m_held); })) {
        Reset();
        Release();
        m_mode = VIMGFILTER_AREA_NONE;
        ShowPrompt();
        return;
    }
    if (man) man->InvalidateEdit(r);
}

// Goes back to holding no image but leaves m_mode, m_savedMode and the undo lock as they are, for
// the caller to settle. The region is hidden before its polygon is cleared, because SetRegionShown
// needs the vertices to know what to repaint.
void VImgFilterCmd::Reset()
{
    VDocMgr* man = GetCmdMan();
    SetRegionShown(0);
    m_poly.Clear();
    m_pixPoly.Clear();
    VRect r;
    // The rectangle and this flag are taken before m_held is cleared, since the repaint at the end
    // depends on both.
    const bool had = m_held != nullptr;
    if (m_held) {
        r = RecRect(m_held);
        if (!UsesWorkCopy()) m_held->SetFlag(kWorkFlag, 3);
        m_held = nullptr;
    }
    m_copy.Discard();
    m_full.release();
    m_sub.release();
    if (m_dlg) m_dlg->hide();
    if (man && had) man->InvalidateEdit(r);
}

// Sets the flag and invalidates the outline's area; the drawing itself happens in OnPaint. Code
// that edits m_poly calls this with 0 before the change and 1 after it, so that both the old and
// the new outline are repainted.
void VImgFilterCmd::SetRegionShown(int on)
{
    m_shown = on;
    VDocMgr* man = GetCmdMan();
    if (!man || m_poly.GetPtNum() == 0) return;
    man->InvalidateRect(VShapeToVRect(&m_poly));
}

void VImgFilterCmd::ChooseMode(int atCursor)
{
    if (!m_held) return;
    MonitorOff();
    const int result = ShowModeDlg(MODEDLG_FORM_FILTER, atCursor, GetView());
    // Cancel, a negative result, has two meanings. Asked at the cursor, it leaves the image held
    // and the mode as it was; asked without the cursor, it quits the command.
    if (atCursor && result < 0) {
        MonitorOn();
        return;
    }
    DelPt(-1);
    MonitorOn();
    if (result < 0) {
        Quit();
        return;
    }
    m_mode = result;
    m_poly.Clear();
    ShowPrompt();
    // The whole image needs no region, so this goes straight on to the dialog.
    if (m_mode == VIMGFILTER_AREA_ALL) ButtonMouseMoveRun(VIMGFILTER_ID_FIXED);
}

cv::Mat VImgFilterCmd::Cut(const cv::Mat& full, const VPoly& pixelPolygon)
{
    return VImageCutRect(full, &pixelPolygon);
}

// Unlike Reset, this keeps m_held and m_full, so the next region can be cut without loading the
// pixels again.
void VImgFilterCmd::ForgetRegion()
{
    SetRegionShown(0);
    m_poly.Clear();
    m_pixPoly.Clear();
    m_sub.release();
    if (m_dlg) m_dlg->hide();
}

void VImgFilterCmd::KeepOrDrop()
{
    // The test is on m_savedMode because Fixed has already set m_mode to none when the dialog
    // opens. After a whole-image run there is no next region to ask for, so the image is dropped.
    if (m_held && (m_savedMode == VIMGFILTER_AREA_RECT || m_savedMode == VIMGFILTER_AREA_POLY)) {
        ForgetRegion();
        m_mode = m_savedMode;
    } else {
        Reset();
        Release();
        m_mode = VIMGFILTER_AREA_NONE;
    }
    ShowPrompt();
}

void VImgFilterCmd::Fixed()
{
    VCImage* shown = m_copy.Get() ? m_copy.Get() : m_held;
    if (!m_held || (UsesWorkCopy() && !m_copy.Get())) return;
    m_sub.release();
    m_pixPoly.Clear();
    if (m_mode == VIMGFILTER_AREA_RECT || m_mode == VIMGFILTER_AREA_POLY) {
        // m_poly is in paper coordinates while the filter works on pixels, so the polygon goes
        // through the matrix of the record as drawn. m_poly stays in use for painting, m_pixPoly
        // for cutting and pasting.
        VMatrix toPixel;
        shown->GetPToImageMat(nullptr, &toPixel);
        m_pixPoly = m_poly * toPixel;
        m_pixPoly.closed = 1;
        m_sub = Cut(m_full, m_pixPoly);
        // An empty cut-out has to stop here, because Result takes an empty m_sub to mean the whole
        // image. m_mode is left unchanged so that the user can draw the region again.
        if (m_sub.empty()) {
            SetRegionShown(0);
            m_poly.Clear();
            DelPt(-1);
            ShowPrompt();
            VMessageBox(GetView(), "領域が処理範囲外です。再度指定してください。", m_def.title, MB_OK | MB_ICONERROR);
            return;
        }
    }
    // With the mode at none, left clicks on the held image do nothing while the dialog is up;
    // m_savedMode remembers which kind of region to ask for next.
    m_savedMode = m_mode;
    m_mode = VIMGFILTER_AREA_NONE;
    SetRegionShown(0);
    {
        VSetInstance module(VCadOpsGetInstance());
        // The dialog is created once and reused; for a later region it is moved near the cursor
        // and shown again.
        if (!m_dlg) {
            m_dlg = std::make_unique<NoiseDlg>(&m_prm, GetView());
            m_dlg->Create();
        } else {
            const QPoint at = QCursor::pos();
            VWndToAutoPos(2, CPoint(at.x(), at.y()), m_dlg.get());
        }
        m_dlg->show();
    }
    SetRegionShown(1);
    ShowPrompt();
    ButtonMouseMoveRun(VIMGFILTER_ID_PREVIEW);
}

// Null stands for every failure: no pixels loaded, a filter that yields nothing or an empty paste.
std::unique_ptr<VImageBitmap> VImgFilterCmd::Result()
{
    if (m_full.empty()) return nullptr;
    if (m_sub.empty()) {
        const cv::Mat out = Filter(m_full, m_prm.value);
        return out.empty() ? nullptr : ToBitmap(out);
    }
    const cv::Mat processed = Filter(m_sub, m_prm.value);
    if (processed.empty()) return nullptr;
    // The default cut-out is a bounding rectangle, so for a triangle it also holds pixels outside
    // the region. Pasting through the polygon leaves those as they were in m_full.
    const cv::Mat pasted = VImagePastePoly(m_full, processed, &m_pixPoly);
    return pasted.empty() ? nullptr : ToBitmap(pasted);
}

void VImgFilterCmd::Preview()
{
    if (!UsesWorkCopy()) {
        Redraw();
        return;
    }
    // A request that arrives during a computation is dropped, not queued.
    if (!m_prm.preview || !m_copy.Get() || !m_held || m_busy) return;
    std::unique_ptr<VImageBitmap> bmp;
    {
        VImgFilterBusy busy(&m_busy, m_dlg.get());
        if (!VImgRunPixels(GetView(), m_def.title, m_def.title, [this, &bmp] { bmp = Result(); })) return;
    }
    // bmp is null when the filter yielded nothing; the view is redrawn just when the copy accepts
    // the bitmap.
    if (m_copy.Adopt(std::move(bmp))) Redraw();
}

void VImgFilterCmd::Redraw()
{
    VDocMgr* man = GetCmdMan();
    VCImage* shown = m_copy.Get() ? m_copy.Get() : m_held;
    if (!shown || !man) return;
    VRect r;
    VCadDocGetRect(shown, &r, man->GetAttr(-1), nullptr);
    // The outline may reach beyond the image, so its bounds are joined to the repaint area.
    if (m_poly.GetPtNum() > 0) r = r | VShapeToVRect(&m_poly);
    man->InvalidateEdit(r);
}

int VImgFilterCmd::ApplyStep()
{
    // Cleared first, so that an early return cannot leave Apply with the record of an earlier run.
    m_result = nullptr;
    if (!m_held || !m_copy.Get()) return 0;
    std::unique_ptr<VImageBitmap> bmp;
    {
        VCmdProgressDlg progress;
        // Handed to the filter for the time of the work only, whatever way the work ends.
        struct Lend {
            // lend is declared after progress and therefore destroyed before it, so m_progress is
            // null again by the time the window goes.
            VCmdProgressDlg*& to;
            ~Lend() { to = nullptr; }
        } lend{m_progress};
        if (m_def.progressText && progress.Begin(m_def.title, 1, GetView())) {
            progress.SetMessageText(m_def.progressText);
            m_progress = &progress;
        }
        bmp = Result();
    }
    if (!m_copy.Adopt(std::move(bmp))) return 0;
    m_result = m_copy.Commit(GetCmdMan(), m_def.title);
    if (!m_result) return 0;
    // The result has taken the held record's place, so the old pointer is dropped at once and
    // Apply continues with m_result.
    m_held = nullptr;
    return 1;
}

void VImgFilterCmd::Apply()
{
    ShowPrompt();
    int ok = 0, told = 0;
    {
        VImgFilterBusy busy(&m_busy, m_dlg.get());
        // A false return counts as a failure already reported, so the message below is left for a
        // step that ran and gave 0.
        told = !VImgRunPixels(GetView(), m_def.title, m_def.title, [this, &ok] { ok = ApplyStep(); });
    }
    if (!ok && !told) {
        CString text = m_def.title;
        VMessageBox(GetView(), text + "に失敗しました。", m_def.title, MB_OK | MB_ICONERROR);
    }
    if (!UsesWorkCopy()) {
        KeepOrDrop();
        return;
    }
    Release();
    SetRegionShown(0);
    m_poly.Clear();
    m_pixPoly.Clear();
    // A working copy still present after the step is discarded through Reset.
    if (m_copy.Get()) ButtonMouseMoveRun(VIMGFILTER_ID_RESET);
    if (m_dlg) m_dlg->hide();
    m_held = nullptr;
    m_full.release();
    m_sub.release();
    // After a rectangle or polygon the new record is taken up at once, so the next region builds
    // on this result. A whole-image run, or one without a result, goes back to picking.
    if (m_result && (m_savedMode == VIMGFILTER_AREA_RECT || m_savedMode == VIMGFILTER_AREA_POLY)) {
        Hold(m_result);
        ButtonMouseMoveRun(VIMGFILTER_ID_TAKE);
        m_mode = m_savedMode;
    } else {
        m_mode = VIMGFILTER_AREA_NONE;
    }
    ShowPrompt();
}

// Goes back one level at a time: with no image held it quits, a started region loses a point, and
// otherwise the image is given up. For a polygon the point list and m_poly must shrink together,
// because OnRubber reads the first and the prompt and OnPaint read the second.
void VImgFilterCmd::BackStep()
{
    if (!m_held) {
        Quit();
        return;
    }
    if (m_mode == VIMGFILTER_AREA_RECT && GetPtNum() > 0) {
        MonitorOff();
        DelPt(-1);
        MonitorOn();
    } else if (m_mode == VIMGFILTER_AREA_POLY && GetPtNum() > 0) {
        SetRegionShown(0);
        DelPt(GetPtNum() - 1);
        if (m_poly.GetPtNum() > 0) m_poly.DelPt(m_poly.GetPtNum() - 1);
        SetRegionShown(1);
    } else {
        ButtonMouseMoveRun(VIMGFILTER_ID_RESET);
        Release();
        m_mode = VIMGFILTER_AREA_NONE;
    }
    ShowPrompt();
}

void VImgFilterCmd::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT: Quit(); return;
    case VIMGCMD_ID_BACK: BackStep(); return;
    case VIMGFILTER_ID_MODE: ChooseMode(0); return;
    case VIMGFILTER_ID_MODE_CURSOR: ChooseMode(1); return;
    case VIMGFILTER_ID_TAKE: Take(); return;
    case VIMGFILTER_ID_FIXED: Fixed(); return;
    case VIMGFILTER_ID_RESET: Reset(); return;
    case VIMGFILTER_ID_REDRAW: Redraw(); return;
    case VIMGFILTER_ID_FORGET: ForgetRegion(); return;
    case VIMGFILTER_ID_PREVIEW: Preview(); return;
    case VIMGFILTER_ID_APPLY:
        if (!m_busy) Apply();
        return;
    default: return;
    }
}

UINT VImgFilterCmd::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VIMGCMD_ITEM_BACK) return VIMGCMD_ID_BACK;
    if (item == VIMGCMD_ITEM_QUIT) return VIMGCMD_ID_QUIT;
    return 0;
}

void VImgFilterCmd::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    if (code == NOISEDLG_MSG_OK) {
        // A preview still waiting on the timer must not run once OK is being handled; Cancel stops
        // it for the same reason.
        m_previewTimer->stop();
        ButtonMouseMoveRun(VIMGFILTER_ID_APPLY);
    } else if (code == NOISEDLG_MSG_CHANGED) {
        m_previewTimer->start();
    } else if (code == NOISEDLG_MSG_CANCEL) {
        m_previewTimer->stop();
        if (!UsesWorkCopy()) {
            KeepOrDrop();
            VImgCmd::OnCmdMessage(code, w, l);
            return;
        }
        // Reset clears m_held, so the pointer is kept aside to take the same record up again for
        // another region.
        VCImage* again = m_held;
        ButtonMouseMoveRun(VIMGFILTER_ID_RESET);
        if (again && (m_savedMode == VIMGFILTER_AREA_RECT || m_savedMode == VIMGFILTER_AREA_POLY)) {
            Hold(again);
            ButtonMouseMoveRun(VIMGFILTER_ID_TAKE);
            m_mode = m_savedMode;
        } else {
            Release();
            m_mode = VIMGFILTER_AREA_NONE;
        }
        ShowPrompt();
    }
    VImgCmd::OnCmdMessage(code, w, l);
}

void VImgFilterCmd::OnPaint(CDC* dc)
{
    VImgCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_shown || !dc || !view || m_poly.GetPtNum() == 0) return;
    VCadOpsRubberPen pen(dc);
    // Two vertices closed would draw the one segment twice, which the XOR pen cancels.
    VPoly p = m_poly;
    if (p.GetPtNum() == 2) p.closed = 0;
    DrawShape(&p, dc, view->PCMat());
}

void VImgFilterCmd::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VImgCmd::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !IsMonitorActive() || GetPtNum() == 0) return;
    VCadOpsRubberPen pen(dc);
    if (m_mode == VIMGFILTER_AREA_RECT) {
        // Drawing the same shape twice with an XOR pen removes it, so an erase pass must leave the
        // stored corner alone and repeat the coordinates of the pass before.
        if (!erase) {
            m_rect.x2 = paper.x;
            m_rect.y2 = paper.y;
        }
        VPoly box;
        box.closed = 1;
        VShapeToVPoly(&m_rect, &box);
        DrawShape(&box, dc, view->PCMat());
    } else if (m_mode == VIMGFILTER_AREA_POLY) {
        if (!erase) m_lastRubber = paper;
        const VLine line(*GetPPt(GetPtNum() - 1), m_lastRubber);
        DrawShape(&line, dc, view->PCMat());
        DrawMark(m_lastRubber, dc, view->PCMat());
    }
}

void VImgFilterCmd::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_RBUTTONDOWN) {
        // GetKeyState is negative while the key is down, so a plain right click finishes the
        // polygon and Shift turns it into a step back. The point list is reduced, but m_poly keeps
        // the vertices that Fixed converts.
        if (m_held && m_mode == VIMGFILTER_AREA_POLY && GetKeyState(VK_SHIFT) >= 0 && GetPtNum() > 0) {
            SetRegionShown(0);
            DelPt(-1);
            SetRegionShown(1);
            ButtonMouseMoveRun(VIMGFILTER_ID_FIXED);
        } else {
            ButtonMouseMoveRun(VIMGCMD_ID_BACK);
        }
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    if (!m_held) {
        std::vector<VCImage*> hits = VCadOpsPickImages(GetCmdMan(), p);
        if (hits.empty()) return;
        Hold(hits.front());
        ButtonMouseMoveRun(VIMGFILTER_ID_TAKE);
        ButtonMouseMoveRun(VIMGFILTER_ID_MODE_CURSOR);
        ShowPrompt();
        return;
    }
    switch (m_mode) {
    case VIMGFILTER_AREA_RECT:
        if (GetPtNum() == 0) {
            // OnRubber reads both the point list and m_rect, so monitoring is off while they
            // change.
            MonitorOff();
            AddPt(&p, &u);
            m_rect = VRect(p.x, p.y, p.x, p.y);
            MonitorOn();
            ShowPrompt();
        } else {
            MonitorOff();
            m_rect.x2 = p.x;
            m_rect.y2 = p.y;
            DelPt(-1);
            MonitorOn();
            m_poly.Clear();
            // The rectangle becomes a polygon as well, so Fixed and everything after it handle a
            // single kind of region.
            VShapeToVPoly(&m_rect, &m_poly);
            m_poly.closed = 1;
            ButtonMouseMoveRun(VIMGFILTER_ID_FIXED);
        }
        return;
    case VIMGFILTER_AREA_POLY:
        SetRegionShown(0);
        AddPt(&p, &u);
        m_poly.AddPt(p);
        m_lastRubber = p;
        SetRegionShown(1);
        ShowPrompt();
        return;
    default: return;
    }
}
