/*
 * Two commands that work with a rectangle given by two clicks: one paints the rectangle white
 * inside a held image, the other reduces the selected images to the part within it. In both, the
 * first click is stored as a point, so the point count tells which click is due, and the rubber
 * band keeps the far corner at the cursor. Clipping holds the front of m_list with its pixels in
 * m_src and can blank repeatedly; cutting runs once and quits. Results are exchanged for the old
 * images through VImgReplaceImages.
 */
#include "VCadOpsImageClip.h"

#include "VCBuff.h"
#include "VCExImageFile.h"
#include "VCImage.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCadOpsPickImages.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgPixelRun.h"
#include "VImgReplace.h"
#include "VImgWarp.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VRectAng.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The held image carries the selection highlight while it is worked on.
constexpr DWORD kHiliteFlag = 0x100000;

const char* const kClipTitle = "画像クリッピング";
const char* const kCutTitle = "画像切り抜き";

VRect RecRect(VGdbRec* rec)
{
    VRect r;
    if (rec) rec->GetRect().Get(&r);
    return r;
}

// A drag to the left or downwards gives a rectangle with swapped edges, which comparisons and
// intersections need in order.
VRect Sorted(VRect r)
{
    r.Sort();
    return r;
}

// The area of the rectangle in the image's pixels: its left column and top row, and its size.
void ToPixels(VCImage* image, const VRect& area, double* x0, double* y0, double* w, double* h)
{
    // All corners are mapped and their extremes taken, because the mapping may flip or turn the
    // rectangle, so no fixed corner can be relied on as the top left. The first corner seeds the
    // minimum and maximum.
    VMatrix toPixel;
    image->GetPToImageMat(nullptr, &toPixel);
    VPoly corners;
    VShapeToVPoly(&area, &corners);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < corners.GetPtNum(); ++i) {
        const VPt p = *corners.Pt(i) * toPixel;
        minX = i ? std::min(minX, p.x) : p.x;
        minY = i ? std::min(minY, p.y) : p.y;
        maxX = i ? std::max(maxX, p.x) : p.x;
        maxY = i ? std::max(maxY, p.y) : p.y;
    }
    *x0 = minX;
    *y0 = minY;
    *w = maxX - minX;
    *h = maxY - minY;
}

} // namespace

// The matrix maps (x0, y0) to (0, 0), so x0 = 10.5 becomes a shift of -10.5 columns without being
// rounded to a whole pixel. Places the source does not reach are filled white. Empty input or a
// size of zero or less gives null.
std::unique_ptr<VImageBitmap> VImageShiftCrop(const cv::Mat& img, int width, int height, const double& x0,
                                              const double& y0, int bitsPixel)
{
    if (img.empty() || width <= 0 || height <= 0) return nullptr;
    cv::Mat colour = img;
    // The output has three channels, so a grey source is expanded first.
    if (img.channels() == 1) cv::cvtColor(img, colour, cv::COLOR_GRAY2BGR);
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, -x0, 0, 1, -y0);
    cv::Mat out(height, width, CV_8UC3);
    VImgWarpAffine(colour, shift, out, cv::Scalar::all(255));
    return VImgColourToBitmap(out, bitsPixel);
}

// ---- clipping

VCadOpsImageClip::VCadOpsImageClip(VDocMgr* manager) : VImgCmd(manager, kClipTitle) {}

VCadOpsImageClip::~VCadOpsImageClip() = default;

void VCadOpsImageClip::Begin()
{
    VImgCmd::Begin();
    // The monitor stays off until an image is held, as there is no rubber band to draw before
    // that; Hold turns it on.
    MonitorOff();
    if (VCImage* image = TakeSelectedImage()) {
        m_list.push_back(image);
        ButtonMouseMoveRun(VIMGCLIP_ID_HOLD);
    }
    SetPrompt(m_held ? "四角形領域の始点を指定してください。" : "画像を指定してください。");
}

// The release comes first, while the command still has its image, to take the highlight off and
// free the pixels.
void VCadOpsImageClip::End()
{
    ButtonMouseMoveRun(VIMGCLIP_ID_RELEASE);
    LockUndo(0);
    VImgCmd::End();
}

// Makes the front of the list the held image and loads its pixels once, so that the rectangles
// that follow work on m_src without reading the image again. Undo is locked because m_held is a
// plain pointer to a record of the drawing. If the pixels cannot be loaded the image is given up.
void VCadOpsImageClip::Hold()
{
    if (m_list.empty()) return;
    MonitorOn();
    m_held = m_list.front();
    m_held->SetFlag(kHiliteFlag, 1);
    LockUndo(1);
    VCImage* held = m_held;
    if (!VImgRunPixels(GetView(), kClipTitle, kClipTitle, [this, held] { m_src = VImgToMat(held, 0, 1); })) {
        GiveUp();
        return;
    }
    Redraw();
}

// The box is read while the image pointer is in hand, and the area is invalidated after the flag
// is cleared, so the repaint shows the image without its highlight. On an empty list nothing
// happens, which is why Blank refills the list before it calls GiveUp.
void VCadOpsImageClip::Release()
{
    if (m_list.empty()) return;
    VCImage* image = m_list.front();
    image->SetFlag(kHiliteFlag, 3);
    const VRect r = RecRect(image);
    m_list.erase(m_list.begin());
    m_held = nullptr;
    m_src.release();
    if (VDocMgr* man = GetCmdMan()) man->InvalidateEdit(r);
}

void VCadOpsImageClip::Redraw()
{
    if (VDocMgr* man = GetCmdMan(); man && m_held) man->InvalidateEdit(RecRect(m_held));
}

// Steps back one stage: with a held image it returns to picking and drops the images queued behind
// it, without one it ends the command.
void VCadOpsImageClip::GiveUp()
{
    if (!m_held) {
        Quit();
        return;
    }
    ButtonMouseMoveRun(VIMGCLIP_ID_RELEASE);
    m_list.clear();
    LockUndo(0);
    SetPrompt("画像を指定してください。");
}

// Paints the rectangle white in m_src, wraps the pixels in a clone of the held image and exchanges
// the two. The clone then becomes the held image, ready for the next rectangle.
void VCadOpsImageClip::Blank()
{
    VDocMgr* man = GetCmdMan();
    VCImage* held = m_held;
    if (!man || !held || m_src.empty()) return;
    const VRectAng place = VImgPaperPlace(man, held);
    const VRect box = Sorted(VShapeToVRect(&place));
    const VRect cut = Sorted(m_clipRect);
    const VRect inter = box & cut;
    // A rectangle that misses the image, or touches it only along an edge, blanks nothing.
    if (inter.x2 - inter.x1 <= 0 || inter.y2 - inter.y1 <= 0) return;
    // The list is emptied for the exchange, and each way out below puts one image back: the copy
    // on success, the held image otherwise. Release depends on finding it at the front.
    m_list.clear();
    // The highlight is taken off before cloning and exchanging, so that it does not go along with
    // the image.
    held->SetFlag(kHiliteFlag, 3);
    VMatrix toPixel;
    held->GetPToImageMat(nullptr, &toPixel);
    VPoly corners;
    VShapeToVPoly(&m_clipRect, &corners);
    // The corners are mapped one by one, so on a turned image the rectangle becomes a turned
    // quadrilateral in pixels. It stays convex, as fillConvexPoly needs. The conversion to int
    // cuts off the fraction.
    std::vector<cv::Point> pts;
    for (int i = 0; i < corners.GetPtNum(); ++i) {
        const VPt p = *corners.Pt(i) * toPixel;
        pts.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    std::unique_ptr<VImageBitmap> bmp;
    if (!VImgRunPixels(GetView(), kClipTitle, kClipTitle, [&] {
            // The fill changes m_src in place, so the next rectangle adds to this one. A one-bit
            // image stays one-bit; other depths come out as 24-bit.
            cv::fillConvexPoly(m_src, pts, cv::Scalar(255, 255, 255, 0), cv::LINE_8, 0);
            bmp = held->GetBitsPixel() == 1 ? VImgIplToBitmap1(m_src) : VImgIplToBitmap24(m_src);
        })) {
        // The pixels in hand may be half blanked: the image is given up as it stands.
        m_list.push_back(held);
        GiveUp();
        return;
    }
    std::vector<std::unique_ptr<VCImage>> news;
    news.push_back(VImgCloneWith(held, std::move(bmp)));
    // The plain pointer is taken before the exchange, which receives the owning list.
    VCImage* copy = news.back().get();
    if (!copy || !VImgReplaceImages(man, kClipTitle, {held}, &news, nullptr)) {
        m_list.push_back(held);
        held->SetFlag(kHiliteFlag, 1);
        return;
    }
    m_list.push_back(copy);
    m_held = copy;
    copy->SetFlag(kHiliteFlag, 1);
    LockUndo(1);
    Redraw();
    SetPrompt("四角形領域の始点を指定してください。");
}

void VCadOpsImageClip::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_RBUTTONDOWN) {
        // A right click goes back one stage: it drops the first corner if there is one, otherwise
        // gives up the held image, and quits when none is held.
        if (!m_held) {
            Quit();
        } else if (GetPtNum() > 0) {
            MonitorOff();
            DelPt(-1);
            MonitorOn();
            SetPrompt("四角形領域の始点を指定してください。");
        } else {
            ButtonMouseMoveRun(VIMGCMD_ID_BACK);
        }
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    if (!m_held) {
        // A click may hit several images; they are all queued, and the first of them is held.
        for (VCImage* hit : VCadOpsPickImages(GetCmdMan(), p)) m_list.push_back(hit);
        if (!m_list.empty()) ButtonMouseMoveRun(VIMGCLIP_ID_HOLD);
        SetPrompt(m_held ? "四角形領域の始点を指定してください。" : "画像を指定してください。");
        return;
    }
    if (GetPtNum() == 0) {
        MonitorOff();
        AddPt(&p, &u);
        m_clipRect = VRect(p.x, p.y, p.x, p.y);
        SetCurPt(p);
        MonitorOn();
        SetPrompt("四角形領域の終点を指定してください。");
    } else {
        MonitorOff();
        m_clipRect.x2 = p.x;
        m_clipRect.y2 = p.y;
        // The stored corner is removed before blanking, so the next click starts a new rectangle
        // whatever the outcome.
        DelPt(-1);
        MonitorOn();
        ButtonMouseMoveRun(VIMGCLIP_ID_BLANK);
    }
}

void VCadOpsImageClip::DrawRubber(CDC* dc, const VMatrix& toClient)
{
    if (!IsMonitorActive() || !m_held || GetPtNum() == 0) return;
    // The far corner is written into m_clipRect itself; the second click overwrites it with the
    // clicked point, so the last cursor position does not count.
    m_clipRect.x2 = GetCurPt().x;
    m_clipRect.y2 = GetCurPt().y;
    VPoly box;
    box.closed = 1;
    VShapeToVPoly(&m_clipRect, &box);
    DrawShape(&box, dc, toClient);
}

UINT VCadOpsImageClip::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VIMGCMD_ITEM_BACK) return VIMGCMD_ID_BACK;
    if (item == VIMGCMD_ITEM_QUIT) return VIMGCMD_ID_QUIT;
    return 0;
}

void VCadOpsImageClip::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT: Quit(); return;
    case VIMGCMD_ID_BACK: GiveUp(); return;
    case VIMGCLIP_ID_HOLD: Hold(); return;
    case VIMGCLIP_ID_RELEASE: Release(); return;
    case VIMGCLIP_ID_REDRAW: Redraw(); return;
    case VIMGCLIP_ID_BLANK: Blank(); return;
    default: return;
    }
}

// ---- cut-out

VCadOpsImageCut::VCadOpsImageCut(VDocMgr* manager) : VImgCmd(manager, kCutTitle) {}

// Works on images selected beforehand and has no picking stage: without a selection it warns and
// quits. The undo lock set here is released in End.
void VCadOpsImageCut::Begin()
{
    VImgCmd::Begin();
    m_list = VImgSelectedImages(GetCmdMan());
    if (m_list.empty()) {
        MonitorOff();
        VMessageBox(GetView(), "画像を選択してから実行してください。", kCutTitle, MB_OK | MB_ICONWARNING);
        Quit();
        return;
    }
    LockUndo(1);
    SetPrompt("四角形領域の始点を指定してください。");
}

void VCadOpsImageCut::End()
{
    LockUndo(0);
    VImgCmd::End();
}

void VCadOpsImageCut::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (m_list.empty()) return;
    if (msg == WM_RBUTTONDOWN) {
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        MonitorOff();
        DelPt(-1);
        MonitorOn();
        SetPrompt("四角形領域の始点を指定してください。");
        return;
    }
    if (msg != WM_LBUTTONDOWN) return;
    MonitorOff();
    if (GetPtNum() == 0) {
        AddPt(&p, &u);
        m_cutRect = VRect(p.x, p.y, p.x, p.y);
        SetCurPt(p);
        MonitorOn();
        SetPrompt("四角形領域の終点を指定してください。");
        return;
    }
    // The monitor stays off after the second click, because the cut is followed by the end of the
    // command.
    m_cutRect.x2 = p.x;
    m_cutRect.y2 = p.y;
    DelPt(-1);
    ButtonMouseMoveRun(VIMGCUT_ID_CUT);
}

void VCadOpsImageCut::DrawRubber(CDC* dc, const VMatrix& toClient)
{
    if (!IsMonitorActive() || GetPtNum() == 0) return;
    m_cutRect.x2 = GetCurPt().x;
    m_cutRect.y2 = GetCurPt().y;
    VPoly box;
    box.closed = 1;
    VShapeToVPoly(&m_cutRect, &box);
    DrawShape(&box, dc, toClient);
}

UINT VCadOpsImageCut::GetRButtonMouseMoveCmdID(int item)
{
    return item == VIMGCMD_ITEM_BACK || item == VIMGCMD_ITEM_QUIT ? VIMGCMD_ID_QUIT : 0;
}

void VCadOpsImageCut::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT:
    case VIMGCMD_ID_BACK: Quit(); return;
    case VIMGCUT_ID_CUT:
        Cut();
        Quit();
        return;
    default: return;
    }
}

// Returns 1 with a partial overlap. It returns 0 both for an image wholly inside the rectangle,
// then with kept set, and for one that misses it or touches it along an edge, then with kept null.
// An image from 0 to 100 in x against a cut from 50 to 200 overlaps from 50 to 100.
int VCadOpsImageCut::Overlap(VCImage* image, VRect* overlap, VCImage** kept)
{
    const VRectAng place = VImgPaperPlace(GetCmdMan(), image);
    const VRect box = Sorted(VShapeToVRect(&place));
    const VRect cut = Sorted(m_cutRect);
    *kept = nullptr;
    if (box.x1 >= cut.x1 && box.x2 <= cut.x2 && box.y1 >= cut.y1 && box.y2 <= cut.y2) {
        *kept = image;
        return 0;
    }
    *overlap = box & cut;
    return overlap->x2 - overlap->x1 > 0 && overlap->y2 - overlap->y1 > 0 ? 1 : 0;
}

std::unique_ptr<VCImage> VCadOpsImageCut::CopyAt(VCImage* image, const VRect& overlap)
{
    std::unique_ptr<VCImage> copy = VImgCloneAt(GetCmdMan(), image, overlap);
    if (copy) copy->SetFlag(kHiliteFlag, 3);
    return copy;
}

// Copies the overlapping pixels straight out of an unturned image. The result is 1 when the image
// has been dealt with, 0 for a failure still to be told and -1 for one already told. When there is
// no partial overlap it returns 1 without a result.
int VCadOpsImageCut::CutByPixels(VCImage* image, std::unique_ptr<VCImage>* result, VCImage** kept)
{
    VRect inter;
    if (!Overlap(image, &inter, kept)) return 1;
    double x0, y0, w, h;
    ToPixels(image, inter, &x0, &y0, &w, &h);
    // An overlap thinner than a pixel keeps the one pixel row or column it lies in.
    const int pw = std::max(1, static_cast<int>(w)), ph = std::max(1, static_cast<int>(h));
    if (!VImgResultFits(GetView(), kCutTitle, kCutTitle, pw, ph, image->GetBitsPixel())) return -1;
    std::unique_ptr<VImageBitmap> bmp;
    if (!VImgRunPixels(GetView(), kCutTitle, kCutTitle,
                       [&] { bmp = VImageShiftCrop(VImgToMat(image, 0, 1), pw, ph, x0, y0, image->GetBitsPixel()); }))
        return -1;
    if (!bmp) return 0;
    std::unique_ptr<VCImage> copy = CopyAt(image, inter);
    if (!copy) return 0;
    VImgAdopt(image, copy.get(), std::move(bmp));
    *result = std::move(copy);
    return 1;
}

// The overlap of a turned image is not an upright block of its pixels, so that area is drawn into
// an image file and the file's picture is taken over by the copy. The return values are read as
// for CutByPixels.
int VCadOpsImageCut::CutByRendering(VCImage* image, std::unique_ptr<VCImage>* result, VCImage** kept)
{
    VRect inter;
    if (!Overlap(image, &inter, kept)) return 1;
    VDocMgr* man = GetCmdMan();
    VCadDraw* draw = man ? man->GetDraw(-1) : nullptr;
    // Has to stay alive until VImgTakeRendering has used its path.
    VImgRenderFile file("alvane_cut");
    if (!draw || !file.Ok()) return 0;
    const bool mono = image->GetBitsPixel() == 1;
    // The drawing object is shared through the manager, so its flags are put back right after the
    // attempts, before a failure can return.
    const WORD saved = draw->GetFlag();
    draw->SetFlag(mono ? 0x639 : 0x239, 1);
    VCBuff scratch;
    scratch.Add(image);
    CSize first(300, 300);
    // The first attempt uses at least 300 dpi: 200 stays at 300, while 400 by 200 asks for 400 by
    // 400, as the vertical value is not allowed below the horizontal one.
    if (image->GetDpiX() > 300) first = CSize(image->GetDpiX(), std::max(image->GetDpiX(), image->GetDpiY()));
    // Coarser resolutions follow for areas that cannot be rendered at the first one; the first
    // file that succeeds ends the loop.
    const CSize attempts[] = {first, CSize(200, 200), CSize(150, 150), CSize(72, 72), CSize(32, 32), CSize(16, 16)};
    bool made = false;
    for (CSize res : attempts) {
        CSize size;
        VCExGetPRectToScreenDotSize(inter, &size, &res, VCEX_IMAGE_MAX_DOT);
        if (VCExCreateImageFile(file.Path(), inter, draw, &scratch, &size, &res)) {
            made = true;
            break;
        }
    }
    draw->SetFlag(saved, 0);
    if (!made) return 0;
    std::unique_ptr<VCImage> copy = CopyAt(image, inter);
    if (!copy || !VImgTakeRendering(image, copy.get(), file.Path(), mono)) return 0;
    *result = std::move(copy);
    return 1;
}

// Works out a result for each image and exchanges the whole list in one call, so the cut is a
// single step. Entry i of results belongs to entry i of m_list, and an image that lies wholly
// inside the rectangle stands in results as itself.
void VCadOpsImageCut::Cut()
{
    VDocMgr* man = GetCmdMan();
    if (!man || m_list.empty()) return;
    VImgClearSelection(man);
    std::vector<std::unique_ptr<VCImage>> results;
    for (VCImage* image : m_list) {
        std::unique_ptr<VCImage> result;
        VCImage* kept = nullptr;
        // Just an angle of zero takes the pixel route; a picture given a quarter turn is rendered
        // as well.
        const bool axis = VIsZero(VImgPaperPlace(man, image).angle) != 0;
        const int ok = axis ? CutByPixels(image, &result, &kept) : CutByRendering(image, &result, &kept);
        if (ok <= 0) {
            // Below 0 the cause has been told.
            if (ok == 0) VMessageBox(GetView(), "画像切り抜きに失敗しました。", kCutTitle, MB_OK | MB_ICONERROR);
            m_list.clear();
            return;
        }
        results.push_back(kept ? std::unique_ptr<VCImage>(kept) : std::move(result));
    }
    // The area covered by the old images is measured before the exchange, while they are still in
    // place.
    VCBuff list;
    for (VCImage* image : m_list) list.Add(image);
    VRect area;
    const bool hasArea = list.GetRect(&area) != 0;
    const int done = VImgReplaceImages(man, kCutTitle, m_list, &results, hasArea ? &area : nullptr);
    // The kept images are the drawing's own, whatever the exchange did.
    for (size_t i = 0; !done && i < results.size(); ++i)
        if (results[i].get() == m_list[i]) results[i].release();
    m_list.clear();
}
