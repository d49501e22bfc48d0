/*
 * Collects four source and target point pairs for the image at the front of a queue and replaces
 * that image by a perspective-warped copy. Clicks add points, two per pair, and a finished pair
 * becomes an arrow in m_arrows; the fourth arrow starts Correct, which shows the pairs in a list
 * and passes them to CorrectImage. Even point indexes are sources and odd ones targets, so
 * m_arrows holds half as many entries as there are complete points. The front image carries the
 * mark flag while it is worked on, and Back undoes one point or gives up the front image.
 */
#include "VCadOpsImageChg4.h"

#include "CDC.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCadOpsPickImages.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgCorrect.h"
#include "VImgPixelRun.h"
#include "VImgWorkCopy.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VWinMsg.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr DWORD kMarkFlag = 0x400000;
constexpr int kPairs = 4;
const char* const kTitle = "４点補正";

VRect RecBox(VGdbRec* rec)
{
    VRect r;
    if (rec) rec->GetRect().Get(&r);
    return r;
}

std::unique_ptr<VGdbRec> Arrow(const VPt& from, const VPt& to)
{
    VCElmAttr attr;
    attr.arrowE = 1;
    std::unique_ptr<VGdbRec> rec(VCElmClone(new VLine(from, to), &attr));
    rec->SetMatNo(-1);
    return rec;
}

} // namespace

VCadOpsImageChg4::VCadOpsImageChg4(VDocMgr* manager) : VImgCmd(manager, "画像４点補正") {}

VCadOpsImageChg4::~VCadOpsImageChg4() = default;

// An even point count asks for a source and an odd one for a target. With 5 points entered the
// prompt asks for the target of pair 5 / 2 + 1 = 3.
CString VCadOpsImageChg4::GetPrompt()
{
    if (m_images.empty()) return "[画像４点補正] 画像を指定してください。";
    if (m_correcting) return "[画像４点補正] 補正処理を実行してください。";
    const int n = GetPtNum();
    CString s;
    s.Format("%s %s%d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ::戻る)", "[画像４点補正] ",
             n % 2 ? "移動先" : "移動元", n / 2 + 1);
    return s;
}

// Marking and the undo lock belong to the step from an empty queue to a filled one. Images added
// to a filled queue wait unmarked behind the front one.
void VCadOpsImageChg4::Grab(const std::vector<VCImage*>& images)
{
    const bool was = !m_images.empty();
    m_images.insert(m_images.end(), images.begin(), images.end());
    if (!was && !m_images.empty()) {
        ButtonMouseMoveRun(VIMGCHG4_ID_MARK);
        LockUndo(1);
    }
}

void VCadOpsImageChg4::Begin()
{
    VImgCmd::Begin();
    const std::vector<VCImage*> sel = VImgSelectedImages(GetCmdMan());
    VImgClearSelection(GetCmdMan());
    Grab(sel);
    ShowPrompt();
}

// The arrows are still in m_arrows here, so switching them off and then invalidating their area
// makes the next paint leave them out.
void VCadOpsImageChg4::End()
{
    LockUndo(0);
    m_arrowsVisible = 0;
    ButtonMouseMoveRun(VIMGCHG4_ID_UNMARK);
    ButtonMouseMoveRun(VIMGCHG4_ID_ARROWS);
    VImgCmd::End();
}

void VCadOpsImageChg4::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        ButtonMouseMoveRun(VIMGCMD_ID_BACK);
        return;
    }
    if (!IsLClick(msg) || m_correcting) return;
    if (m_images.empty()) {
        Grab(VCadOpsPickImages(GetCmdMan(), p));
        ShowPrompt();
        return;
    }
    MonitorOff();
    AddPt(&p, &u);
    const int n = GetPtNum();
    // An even count means the click just gave a target: the arrow runs from the point before it to
    // the new one.
    if (n % 2 == 0) {
        m_arrows.push_back(Arrow(*GetPPt(n - 2), *GetPPt(n - 1)));
        ButtonMouseMoveRun(VIMGCHG4_ID_ARROWS);
    }
    m_rubberArrow.reset();
    MonitorOn();
    ShowPrompt();
    if (static_cast<int>(m_arrows.size()) == kPairs) ButtonMouseMoveRun(VIMGCHG4_ID_CORRECT);
}

void VCadOpsImageChg4::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VImgCmd::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    const int n = GetPtNum();
    if (!dc || !view || !IsMonitorActive() || n == 0) return;
    // The erasing pass draws the arrow kept from the pass before instead of building a new one, so
    // it covers the same place even though the cursor has moved. An arrow exists while a source
    // waits for its target.
    if (!erase) {
        m_rubberArrow.reset();
        if (n % 2) m_rubberArrow = Arrow(*GetPPt(n - 1), paper);
    }
    if (!m_rubberArrow) return;
    VCadOpsRubberPen pen(dc);
    DrawShape(static_cast<VCElm*>(m_rubberArrow.get())->GetVShape(), dc, view->PCMat());
}

void VCadOpsImageChg4::OnPaint(CDC* dc)
{
    VImgCmd::OnPaint(dc);
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    VCadDraw* draw = man ? man->GetDraw(-1) : nullptr;
    if (!m_arrowsVisible || m_arrows.empty() || !dc || !view || !draw) return;
    const int saved = dc->SaveDC();
    // The drawing object belongs to the manager, so its colour mode and its black are noted here
    // and put back after the arrows are drawn. As a COLORREF 0xFF0000 is blue.
    const VCD_COLOR_MODE mode = draw->GetColorMode();
    const COLORREF colour = draw->GetColor(VCD_COLID_BLACK);
    draw->SetColorMode(VCD_COLOR_BLACK);
    draw->SetColor(VCD_COLID_BLACK, 0xFF0000);
    draw->Begin(dc, view->PCMat());
    for (const auto& a : m_arrows) draw->Draw(a.get());
    draw->End();
    draw->SetColorMode(mode);
    draw->SetColor(VCD_COLID_BLACK, colour);
    dc->RestoreDC(saved);
}

UINT VCadOpsImageChg4::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    case VIMGCMD_ITEM_BACK: return VIMGCMD_ID_BACK;
    case VIMGCMD_ITEM_QUIT: return VIMGCMD_ID_QUIT;
    case VCADOPS_PT_ITEM_TYPED: return static_cast<UINT>(208 - GetPtNum());
    default: return 0;
    }
}

CString VCadOpsImageChg4::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == VCADOPS_PT_ITEM_TYPED) return "Edit点入力";
    return VImgCmd::GetRButtonMouseMoveCmdTitle(item);
}

// Works on the front image alone, so it has to run before DropCurrent removes that image. SetFlag
// takes 1 to set the flag and 3 to clear it.
void VCadOpsImageChg4::Mark(int on)
{
    VDocMgr* man = GetCmdMan();
    if (m_images.empty() || !man) return;
    m_images.front()->SetFlag(kMarkFlag, on ? 1 : 3);
    man->InvalidateEdit(RecBox(m_images.front()));
}

// Invalidates the area the arrows cover; whether they are then painted depends on m_arrowsVisible.
// The found flag keeps an empty starting rectangle from being joined into the area. Arrows must
// still be in m_arrows when their old place is to be cleared.
void VCadOpsImageChg4::RedrawArrows()
{
    VDocMgr* man = GetCmdMan();
    if (m_arrows.empty() || !man) return;
    VRect area;
    bool found = false;
    for (const auto& a : m_arrows) {
        VRect box;
        if (!VCadDocGetRect(a.get(), &box, man->GetAttr(-1), nullptr)) continue;
        area = found ? (area | box) : box;
        found = true;
    }
    if (found) man->InvalidateRect(area);
}

void VCadOpsImageChg4::DropCurrent()
{
    if (!m_images.empty()) m_images.erase(m_images.begin());
}

void VCadOpsImageChg4::Back()
{
    const int n = GetPtNum();
    if (m_images.empty()) {
        Quit();
        return;
    }
    // A complete pair loses its target and its arrow but keeps its source: from 4 points, point 3
    // goes and the rubber arrow starts at point 2 again. The area is invalidated before the arrow
    // is removed, as its box is unknown afterwards.
    if (n > 0 && n % 2 == 0) {
        m_arrowsVisible = 0;
        RedrawArrows();
        MonitorOff();
        m_arrows.pop_back();
        DelPt(n - 1);
        MonitorOn();
        m_arrowsVisible = 1;
        RedrawArrows();
    } else if (n > 0) {
        MonitorOff();
        DelPt(n - 1);
        m_rubberArrow.reset();
        MonitorOn();
    } else {
        // Without points, going back gives up the front image, and the next in the queue takes the
        // mark. Undo is released once the queue is empty.
        ButtonMouseMoveRun(VIMGCHG4_ID_UNMARK);
        DropCurrent();
        if (!m_images.empty())
            ButtonMouseMoveRun(VIMGCHG4_ID_MARK);
        else
            LockUndo(0);
    }
    ShowPrompt();
}

void VCadOpsImageChg4::Correct()
{
    if (m_images.empty() || GetPtNum() < 2 * kPairs) return;
    // Set before the dialog opens: it changes the prompt and makes OnMouseEvent ignore left clicks
    // until the queue has moved on.
    m_correcting = 1;
    ShowPrompt();
    XYListData data;
    data.count = static_cast<int>(m_arrows.size());
    for (int i = 0; i < data.count; ++i) {
        data.src.push_back(*GetUPt(2 * i));
        data.dst.push_back(*GetUPt(2 * i + 1));
    }
    VDocMgr* man = GetCmdMan();
    MonitorOff();
    const int ok = RunXYListDlg(man, kTitle, &data, GetView());
    MonitorOn();
    if (ok) {
        // The list shows and edits user coordinates, while CorrectImage works in paper
        // coordinates, so both ends of each pair are converted after the dialog closes.
        if (VCMat* mat = man ? man->GetMat(-1, -2) : nullptr)
            for (int i = 0; i < data.count; ++i) {
                VMatrixUP(data.src[static_cast<size_t>(i)], mat->GetVGMat());
                VMatrixUP(data.dst[static_cast<size_t>(i)], mat->GetVGMat());
            }
        if (CorrectImage(m_images.front(), data) == 0)
            VMessageBox(GetView(), "４点補正に失敗しました。", kTitle, MB_OK | MB_ICONERROR);
    }
    // Runs alike after success, failure and a cancelled dialog: the image leaves the queue in each
    // case. The arrows are hidden and their area invalidated before they are cleared, then
    // visibility is restored for the next image.
    LockUndo(0);
    m_arrowsVisible = 0;
    RedrawArrows();
    ClearPoints();
    m_arrows.clear();
    m_rubberArrow.reset();
    m_arrowsVisible = 1;
    ButtonMouseMoveRun(VIMGCHG4_ID_UNMARK);
    DropCurrent();
    m_correcting = 0;
    if (!m_images.empty()) ButtonMouseMoveRun(VIMGCHG4_ID_MARK);
    ShowPrompt();
}

// Points and image corners are taken into pixels, the perspective is applied to the corners to
// learn the size of the result, the pixels are warped into a bitmap of that size, and a working
// copy with the new placement is committed in place of the image.
int VCadOpsImageChg4::CorrectImage(VCImage* image, const XYListData& pairs)
{
    VDocMgr* man = GetCmdMan();
    const auto* place = image ? dynamic_cast<const VRectAng*>(image->GetVShape()) : nullptr;
    if (!man || !place || pairs.count != kPairs || pairs.src.size() < 4 || pairs.dst.size() < 4) return 0;
    const VCMat* mat = image->GetMat();
    VRectAng a(*place);
    if (mat) a.MatrixUP(mat->GetVGMat());
    // The angle is read after the conversion to paper, since the placement matrix below is built
    // in paper coordinates.
    const double theta = a.angle;
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return 0;
    const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
    VPt s[4], t[4];
    VPoint ps[4], pt[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = pairs.src[static_cast<size_t>(i)] * toPixel;
        t[i] = pairs.dst[static_cast<size_t>(i)] * toPixel;
        ps[i] = VPoint(s[i]);
        pt[i] = VPoint(t[i]);
    }
    VPoint corners[4] = {VPoint(0, 0), VPoint(w, 0), VPoint(w, h), VPoint(0, h)};
    if (!VImgPerspectivePoints(ps, pt, corners, 4)) return 0;
    // The box around the moved corners gives the extent of the result; it can start at negative
    // pixels.
    double x1 = corners[0].pt.x, y1 = corners[0].pt.y, x2 = x1, y2 = y1;
    for (const VPoint& c : corners) {
        x1 = std::min(x1, c.pt.x);
        y1 = std::min(y1, c.pt.y);
        x2 = std::max(x2, c.pt.x);
        y2 = std::max(y2, c.pt.y);
    }
    // Growth of the box against the original: 1000 columns whose corners end up between -100 and
    // 1100 give sx = 1200 / 1000 = 1.2 and a new width of 1200.
    const double sx = (x2 - x1) / w, sy = (y2 - y1) / h;
    // Points that send part of the image towards its horizon make a result too large to hold,
    // which is refused with the limit before anything is allocated.
    if (!std::isfinite(sx) || !std::isfinite(sy)) return 0;
    // The sizes stay floating point until the limit and the INT_MAX test have passed, because
    // converting a value too large for an int is undefined.
    const double fw = std::floor(w * sx), fh = std::floor(h * sy);
    if (fw < 1 || fh < 1) return 0;
    const int bits = image->GetBitsPixel();
    if (!VImgResultFits(GetView(), kTitle, kTitle, fw, fh, bits)) return -1;
    if (fw > INT_MAX || fh > INT_MAX) return 0;
    const int nw = static_cast<int>(fw), nh = static_cast<int>(fh);
    // The targets are shifted so that the box starts at pixel (0, 0): with x1 = -100 a target at
    // column 50 moves to 150.
    VPt t2[4];
    for (int i = 0; i < 4; ++i) t2[i] = VPt{t[i].x - x1, t[i].y - y1};
    // The pixels pass a JPEG encoding on their way, as they always have.
    std::unique_ptr<VImageBitmap> bmp;
    if (!VImgRunPixels(GetView(), kTitle, kTitle,
                       [&] { bmp = VImgWarpPerspective4(s, t2, nw, nh, bits, VImgToMat(image, 0, 1)); }))
        return -1;
    if (!bmp) return 0;

    const VRect box0 = RecBox(image);
    const VPt& src0 = pairs.src[0];
    const VPt& dst0 = pairs.dst[0];
    // Scaling has to follow the image's own axes, so the first source is moved to the origin, the
    // rotation taken out, the scale applied and the rotation put back before the move to the first
    // target.
    VMatrix m;
    m.Move(-src0.x, -src0.y);
    m.Turn(-theta);
    m.Scale(sx, sy);
    m.Turn(theta);
    m.Move(dst0.x, dst0.y);
    VImgWorkCopy copy;
    if (!copy.Show(image)) return 0;
    VCImage* work = copy.Get();
    work->SetFlag(kMarkFlag, 3);
    work->SetVShape(new VRectAng(a * m));
    copy.Adopt(std::move(bmp));
    // Exact placement: the pixel where the first source went lands on the first target.
    VMatrix toPixel2;
    // The copy's shape is in paper coordinates at this stage, so an explicit default matrix is
    // passed where the other calls pass null.
    const VGMatrix paperIsPaper;
    if (work->GetPToImageMat(&paperIsPaper, &toPixel2)) {
        // The inverse matrix tells where the first target pixel lies on paper. If that is (98, 50)
        // and the target is (100, 50), the copy is shifted by (2, 0).
        const VPt at = t2[0] * ~toPixel2;
        VMatrix shift;
        shift.Move(dst0.x - at.x, dst0.y - at.y);
        work->SetVShape(new VRectAng(*static_cast<const VRectAng*>(work->GetVShape()) * shift));
    }
    // An image with a material stores its placement in user coordinates, so the paper placement is
    // converted back before the commit.
    if (mat) {
        VRectAng back(*static_cast<const VRectAng*>(work->GetVShape()));
        back.MatrixPU(mat->GetVGMat());
        work->SetVShape(new VRectAng(back));
    }
    // The image goes into the undo history unmarked, so that undo shows it as it was.
    image->SetFlag(kMarkFlag, 3);
    if (!copy.Commit(man, kTitle)) {
        copy.Discard();
        return 0;
    }
    // The old box was taken before the exchange. It needs repainting too, as the copy may cover a
    // different area.
    man->InvalidateEdit(box0);
    return 1;
}

void VCadOpsImageChg4::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT: Quit(); return;
    case VIMGCMD_ID_BACK: Back(); return;
    case VIMGCHG4_ID_MARK: Mark(1); return;
    case VIMGCHG4_ID_UNMARK: Mark(0); return;
    case VIMGCHG4_ID_ARROWS: RedrawArrows(); return;
    case VIMGCHG4_ID_CORRECT: Correct(); return;
    default:
        // Ids of typed point input belong to the base class; other unknown ids are ignored.
        if (cmdId >= VCADOPS_INPUTPOS_FIRST && cmdId <= VCADOPS_INPUTPOS_LAST) VCadOpsEvent::ButtonMouseMoveRun(cmdId);
        return;
    }
}
