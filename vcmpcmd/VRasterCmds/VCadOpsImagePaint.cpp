#include "VCadOpsImagePaint.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "CPoint.h"
#include "VCImage.h"
#include "VCadDocRect.h"
#include "VCadOps.h"
#include "VCadOpsPickImages.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgPixelRun.h"
#include "VIplDraw.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VSysReg.h"
#include "VWidgetMonitor.h"
#include "VWinMsg.h"

#include <QCursor>

#include <cmath>
#include <vector>

namespace {

const char* const kTitle = "画像ペイント";
const char* const kRegEntry = "VCadOpsImagePaint";
constexpr COLORREF kRubberColour = 0xFF0000;

VRect RecRect(VGdbRec* rec)
{
    VRect r;
    if (rec) rec->GetRect().Get(&r);
    return r;
}

// Image coordinates are cut toward zero to whole pixels.
int Pix(double v) { return static_cast<int>(v); }

std::vector<cv::Point> Pixels(const VPoly& poly)
{
    std::vector<cv::Point> out;
    out.reserve(static_cast<size_t>(poly.GetPtNum()));
    for (int i = 0; i < poly.GetPtNum(); ++i) out.emplace_back(Pix(poly.Pt(i)->x), Pix(poly.Pt(i)->y));
    return out;
}

// The rubber band's pens in NOT-XOR mode, so that drawing a figure twice restores the screen: a
// wide one as thick on screen as the stroke in the image, a thin one and a brush for filled
// shapes. The device context is saved on construction and restored on destruction.
class PaintRubber {
public:
    PaintRubber(CDC* dc, int width)
        : m_dc(dc), m_saved(dc->SaveDC()), m_wide(PS_SOLID, width, kRubberColour), m_thin(PS_SOLID, 1, kRubberColour),
          m_brush(kRubberColour)
    {
        m_dc->SetROP2(R2_NOTXORPEN);
    }
    PaintRubber(const PaintRubber&) = delete;
    PaintRubber& operator=(const PaintRubber&) = delete;
    ~PaintRubber() { m_dc->RestoreDC(m_saved); }

    void Draw(const VShape& shape, const VMatrix& toClient, bool filled)
    {
        VShapeDrawPrm prm;
        if (filled) {
            m_dc->SelectObject(&m_thin);
            m_dc->SelectObject(&m_brush);
            prm.flags = VSHAPEDRAW_POLYGON;
        } else {
            m_dc->SelectObject(&m_wide);
        }
        VShapeDraw(&shape, m_dc, &toClient, &prm);
    }

private:
    CDC* m_dc;
    int m_saved;
    CPen m_wide;
    CPen m_thin;
    CBrush m_brush;
};

} // namespace

VCadOpsImagePaint::VCadOpsImagePaint(VDocMgr* manager) : VImgCmd(manager, kTitle)
{
    m_prm.title = "ペイント";
    m_prm.manager = manager;
    int mode = m_prm.mode, dot = m_prm.dot;
    if (VSysGetUserReg("VCAD", kRegEntry, "Mode", &mode, sizeof mode)) m_prm.mode = mode;
    // A width the dialog cannot offer (a damaged value) would make the drawing calls refuse or
    // paint the whole image; it falls back to the default.
    if (VSysGetUserReg("VCAD", kRegEntry, "Dot", &dot, sizeof dot) && dot >= 1 && dot <= PAINTDLG_DOT_MAX)
        m_prm.dot = dot;
    VSysGetUserReg("VCAD", kRegEntry, "Flag", &m_prm.option, 1);
    VSysGetUserReg("VCAD", kRegEntry, "R", &m_prm.r, 1);
    VSysGetUserReg("VCAD", kRegEntry, "G", &m_prm.g, 1);
    VSysGetUserReg("VCAD", kRegEntry, "B", &m_prm.b, 1);
    m_poly.closed = m_prm.mode == VIMGPAINT_POLYGON ? 1 : 0;
}

VCadOpsImagePaint::~VCadOpsImagePaint()
{
    TakeColour();
    if (m_dlg) m_dlg->DestroyWindow();
    m_dlg.reset();
    const int mode = m_prm.mode, dot = m_prm.dot;
    VSysSetUserReg("VCAD", kRegEntry, "Mode", &mode, sizeof mode);
    VSysSetUserReg("VCAD", kRegEntry, "Dot", &dot, sizeof dot);
    VSysSetUserReg("VCAD", kRegEntry, "Flag", &m_prm.option, 1);
    VSysSetUserReg("VCAD", kRegEntry, "R", &m_prm.r, 1);
    VSysSetUserReg("VCAD", kRegEntry, "G", &m_prm.g, 1);
    VSysSetUserReg("VCAD", kRegEntry, "B", &m_prm.b, 1);
}

CString VCadOpsImagePaint::GetPrompt()
{
    if (!m_held) return "[画像ペイント] 画像を指定してください。";
    const int n = GetPtNum();
    switch (m_prm.mode) {
    case VIMGPAINT_POINT: return "[画像ペイント(点)] 点を入力してください。";
    case VIMGPAINT_LINE:
        return n == 0 ? "[画像ペイント(線)] 始点を入力してください。" : "[画像ペイント(線)] 終点を入力してください。";
    case VIMGPAINT_CIRCLE:
        return n == 0 ? "[画像ペイント(円)] 中心点を入力してください。"
                      : "[画像ペイント(円)] 円周上の点を入力してください。";
    case VIMGPAINT_ARC:
        return n == 0   ? "[画像ペイント(円弧)] 始点を入力してください。"
               : n == 1 ? "[画像ペイント(円弧)] 終点を入力してください。"
                        : "[画像ペイント(円弧)] 円周上の点を入力してください。";
    case VIMGPAINT_RECT:
        return n == 0 ? "[画像ペイント(四角形)] 始点を入力してください。"
                      : "[画像ペイント(四角形)] 終点を入力してください。";
    case VIMGPAINT_POLYLINE:
    case VIMGPAINT_POLYGON: {
        CString s;
        s.Format("%s %d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)",
                 m_prm.mode == VIMGPAINT_POLYLINE ? "[画像ペイント(連続線)]" : "[画像ペイント(多角形)]", n + 1);
        return s;
    }
    default: return "[画像ペイント]";
    }
}

void VCadOpsImagePaint::Hold(VCImage* image)
{
    m_held = image;
    LockUndo(1);
}

void VCadOpsImagePaint::Unlock() { LockUndo(0); }

void VCadOpsImagePaint::Begin()
{
    VImgCmd::Begin();
    if (VCImage* selected = TakeSelectedImage()) {
        Hold(selected);
        ButtonMouseMoveRun(VIMGPAINT_ID_TAKE);
    }
    ShowPrompt();
}

void VCadOpsImagePaint::End()
{
    if (m_painted) {
        if (!Commit()) VMessageBox(GetView(), "画像ペイントに失敗しました。", kTitle, MB_OK | MB_ICONERROR);
    }
    // Also after a failed commit, so the record is shown again unchanged.
    ButtonMouseMoveRun(VIMGPAINT_ID_RELEASE);
    Unlock();
    VImgCmd::End();
}

VMatrix VCadOpsImagePaint::ToPixel() const
{
    VMatrix m;
    if (m_held) m_held->GetPToImageMat(nullptr, &m);
    return m;
}

void VCadOpsImagePaint::TakeColour()
{
    if (!m_dlg || !m_dlg->IsCreated()) return;
    const COLORREF c = m_dlg->GetColor();
    m_prm.r = GetRValue(c);
    m_prm.g = GetGValue(c);
    m_prm.b = GetBValue(c);
}

void VCadOpsImagePaint::Take()
{
    if (!m_held) return;
    VDocMgr* man = GetCmdMan();
    const VRect r = RecRect(m_held);
    m_copy.Show(m_held);
    // Rectangles are drawn square to the image: their angle is that of the image's x axis on paper.
    const VMatrix toPaper = ~ToPixel();
    const VPt o = VPt{0.0, 0.0} * toPaper, ex = VPt{1.0, 0.0} * toPaper;
    m_rect.angle = std::atan2(ex.y - o.y, ex.x - o.x);
    // The pixels pass a JPEG encoding on their way in, as they always have; a 1-bit record is
    // painted on its two-valued grey form.
    m_img.release();
    VCImage* held = m_held;
    if (!VImgRunPixels(GetView(), kTitle, kTitle, [this, held] {
            m_img = held->GetBitsPixel() == 1 ? VImgToBinary(held, 1) : VImgToMat(held, 0, 1);
        })) {
        Release();
        Unlock();
        ShowPrompt();
        return;
    }
    m_painted = 0;
    if (man) man->InvalidateEdit(r);
    {
        VSetInstance module(VCadOpsGetInstance());
        if (!m_dlg) {
            m_dlg = std::make_unique<PaintDlg>(&m_prm, GetView());
            m_dlg->Create();
        } else {
            const QPoint at = QCursor::pos();
            VWndToAutoPos(2, CPoint(at.x(), at.y()), m_dlg.get());
        }
        m_dlg->show();
    }
    Hold(m_held);
}

void VCadOpsImagePaint::Release()
{
    VDocMgr* man = GetCmdMan();
    const bool had = m_held != nullptr;
    const VRect r = RecRect(m_held);
    m_copy.Discard();
    m_held = nullptr;
    m_painted = 0;
    m_img.release();
    if (m_dlg && m_dlg->IsCreated()) m_dlg->hide();
    if (man && had) man->InvalidateEdit(r);
}

void VCadOpsImagePaint::Redraw()
{
    VDocMgr* man = GetCmdMan();
    if (!m_copy.Get() || !man) return;
    VRect r;
    if (VCadDocGetRect(m_copy.Get(), &r, man->GetAttr(-1), nullptr)) man->InvalidateEdit(r);
}

VRectAng VCadOpsImagePaint::DotSquare(const VMatrix& toPixel) const
{
    const VMatrix toPaper = ~toPixel;
    const double hx = m_prm.dot * toPaper.GetScaleX() / 2.0, hy = m_prm.dot * toPaper.GetScaleY() / 2.0;
    VRectAng sq = m_rect;
    sq.corner1 = VPt{m_pt.x - hx, m_pt.y - hy};
    sq.corner2 = VPt{m_pt.x + hx, m_pt.y + hy};
    return sq;
}

void VCadOpsImagePaint::Paint()
{
    TakeColour();
    if (m_img.empty() || !m_copy.Get()) return;
    int drawn = 0;
    if (!VImgRunPixels(GetView(), kTitle, kTitle, [this, &drawn] { drawn = PaintPixels(); }) || !drawn) return;
    ButtonMouseMoveRun(VIMGPAINT_ID_REDRAW);
    m_painted = 1;
}

int VCadOpsImagePaint::PaintPixels()
{
    const VMatrix m = ToPixel();
    const int r = m_prm.r, g = m_prm.g, b = m_prm.b, dot = m_prm.dot;
    bool drawn = true;
    switch (m_prm.mode) {
    case VIMGPAINT_POINT: {
        m_rect = DotSquare(m);
        VRectAng px = m_rect;
        px *= m;
        VIplFillRect(m_img, Pix(px.corner1.x), Pix(px.corner1.y), Pix(px.corner2.x), Pix(px.corner2.y), r, g, b);
        break;
    }
    case VIMGPAINT_LINE: {
        VLine px = m_line;
        px *= m;
        VIplLine(m_img, Pix(px.start.x), Pix(px.start.y), Pix(px.end.x), Pix(px.end.y), dot, r, g, b);
        break;
    }
    case VIMGPAINT_CIRCLE: {
        VCircle px(m_line.start, VGetDist(m_line.start.x, m_line.start.y, m_line.end.x, m_line.end.y));
        px *= m;
        if (Filled())
            VIplFillCircle(m_img, Pix(px.center.x), Pix(px.center.y), Pix(px.radius), r, g, b);
        else
            VIplCircle(m_img, Pix(px.center.x), Pix(px.center.y), Pix(px.radius), dot, r, g, b);
        break;
    }
    case VIMGPAINT_ARC: {
        VArc px = m_arc;
        px *= m;
        VPoly poly;
        drawn = VShapeToVPoly(&px, &poly) && poly.ArcToLine(1.0) && poly.GetPtNum() > 1;
        if (drawn) {
            const std::vector<cv::Point> pts = Pixels(poly);
            VIplPolyLine(m_img, static_cast<int>(pts.size()), pts.data(), 0, dot, r, g, b);
        }
        break;
    }
    case VIMGPAINT_RECT: {
        m_rect.corner1 = m_line.start;
        m_rect.corner2 = m_line.end;
        VRectAng px = m_rect;
        px *= m;
        if (Filled())
            VIplFillRect(m_img, Pix(px.corner1.x), Pix(px.corner1.y), Pix(px.corner2.x), Pix(px.corner2.y), r, g, b);
        else
            VIplRect(m_img, Pix(px.corner1.x), Pix(px.corner1.y), Pix(px.corner2.x), Pix(px.corner2.y), dot, r, g, b);
        break;
    }
    case VIMGPAINT_POLYLINE:
    case VIMGPAINT_POLYGON: {
        drawn = m_poly.GetPtNum() > 1;
        if (drawn) {
            const std::vector<cv::Point> pts = Pixels(m_poly * m);
            const int n = static_cast<int>(pts.size());
            if (m_prm.mode == VIMGPAINT_POLYGON && Filled())
                VIplFillPoly(m_img, n, pts.data(), r, g, b);
            else
                VIplPolyLine(m_img, n, pts.data(), m_poly.closed, dot, r, g, b);
        }
        m_poly.Clear();
        break;
    }
    default: drawn = false; break;
    }
    // A polyline of one vertex or an arc of one point paints nothing, so nothing waits to be stored.
    if (!drawn) return 0;
    return m_copy.Adopt(VImgIplToBitmap(m_img, m_copy.Get()->GetBitsPixel()));
}

int VCadOpsImagePaint::Commit()
{
    if (!m_copy.Get() || !m_copy.Get()->GetBitmap()) return 0;
    if (!m_copy.Commit(GetCmdMan(), kTitle)) return 0;
    // The held record is in the undo job now; the working copy stands in its place.
    m_held = nullptr;
    m_painted = 0;
    m_img.release();
    return 1;
}

void VCadOpsImagePaint::CommitByOK()
{
    if (!Commit()) VMessageBox(GetView(), "画像ペイントに失敗しました。", kTitle, MB_OK | MB_ICONERROR);
    Unlock();
    ButtonMouseMoveRun(VIMGPAINT_ID_RELEASE);
    DelPt(-1);
    m_poly.Clear();
    ShowPrompt();
}

void VCadOpsImagePaint::BackStep()
{
    if (!m_held) {
        Quit();
        return;
    }
    if (GetPtNum() > 0) {
        MonitorOff();
        DelPt(GetPtNum() - 1);
        if ((m_prm.mode == VIMGPAINT_POLYLINE || m_prm.mode == VIMGPAINT_POLYGON) && m_poly.GetPtNum() > 0)
            m_poly.DelPt(m_poly.GetPtNum() - 1);
        MonitorOn();
    } else {
        if (m_painted && !Commit())
            VMessageBox(GetView(), "画像ペイントに失敗しました。", kTitle, MB_OK | MB_ICONERROR);
        ButtonMouseMoveRun(VIMGPAINT_ID_RELEASE);
        Unlock();
    }
    ShowPrompt();
}

void VCadOpsImagePaint::ChangeMode(int mode)
{
    if (mode == m_prm.mode) return;
    MonitorOff();
    m_prm.mode = mode;
    m_poly.Clear();
    m_poly.closed = mode == VIMGPAINT_POLYGON ? 1 : 0;
    DelPt(-1);
    MonitorOn();
    ShowPrompt();
}

void VCadOpsImagePaint::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT: Quit(); return;
    case VIMGCMD_ID_BACK: BackStep(); return;
    case VIMGPAINT_ID_TAKE: Take(); return;
    case VIMGPAINT_ID_RELEASE: Release(); return;
    case VIMGPAINT_ID_REDRAW: Redraw(); return;
    case VIMGPAINT_ID_PAINT: Paint(); return;
    case VIMGPAINT_ID_COMMIT: CommitByOK(); return;
    default: return;
    }
}

UINT VCadOpsImagePaint::GetRButtonMouseMoveCmdID(int item)
{
    const int mode = m_prm.mode;
    if (m_held && (mode < VIMGPAINT_POINT || mode > VIMGPAINT_POLYGON)) return 0;
    if (item == VIMGPAINT_ITEM_FIX && m_held && (mode == VIMGPAINT_POLYLINE || mode == VIMGPAINT_POLYGON))
        return VIMGPAINT_ID_PAINT;
    if (item == VIMGCMD_ITEM_BACK) return VIMGCMD_ID_BACK;
    if (item == VIMGCMD_ITEM_QUIT) return VIMGCMD_ID_QUIT;
    return 0;
}

CString VCadOpsImagePaint::GetRButtonMouseMoveCmdTitle(int item)
{
    if (GetRButtonMouseMoveCmdID(item) == 0) return CString();
    if (item == VIMGPAINT_ITEM_FIX) return "確定";
    return VImgCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsImagePaint::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    switch (code) {
    case PAINTDLG_MSG_OK: ButtonMouseMoveRun(VIMGPAINT_ID_COMMIT); break;
    case PAINTDLG_MSG_CANCEL:
        ButtonMouseMoveRun(VIMGPAINT_ID_RELEASE);
        Unlock();
        DelPt(-1);
        m_poly.Clear();
        ShowPrompt();
        break;
    case PAINTDLG_MSG_PAINT: ButtonMouseMoveRun(VIMGPAINT_ID_PAINT); break;
    case PAINTDLG_MSG_MODE: ChangeMode(static_cast<int>(w)); break;
    default: break;
    }
    VImgCmd::OnCmdMessage(code, w, l);
}

void VCadOpsImagePaint::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    const int mode = m_prm.mode;
    if (IsRClick(msg)) {
        if (!m_held || (mode >= VIMGPAINT_POINT && mode <= VIMGPAINT_RECT)) {
            ButtonMouseMoveRun(VIMGCMD_ID_BACK);
        } else if (mode == VIMGPAINT_POLYLINE || mode == VIMGPAINT_POLYGON) {
            if (IsShift(keys) || GetKeyState(VK_SHIFT) < 0) {
                ButtonMouseMoveRun(VIMGCMD_ID_BACK);
            } else {
                MonitorOff();
                DelPt(-1);
                MonitorOn();
                ButtonMouseMoveRun(VIMGPAINT_ID_PAINT);
            }
        }
        ShowPrompt();
        return;
    }
    if (!IsLClick(msg)) return;
    if (!m_held) {
        std::vector<VCImage*> hits = VCadOpsPickImages(GetCmdMan(), p);
        if (hits.empty()) return;
        Hold(hits.front());
        ButtonMouseMoveRun(VIMGPAINT_ID_TAKE);
        ShowPrompt();
        return;
    }
    switch (mode) {
    case VIMGPAINT_POINT:
        m_pt = p;
        ButtonMouseMoveRun(VIMGPAINT_ID_PAINT);
        break;
    case VIMGPAINT_LINE:
    case VIMGPAINT_CIRCLE:
    case VIMGPAINT_RECT:
        MonitorOff();
        if (GetPtNum() == 0) {
            AddPt(&p, &u);
            m_line = VLine(p, p);
            MonitorOn();
        } else {
            m_line.end = p;
            DelPt(-1);
            MonitorOn();
            ButtonMouseMoveRun(VIMGPAINT_ID_PAINT);
        }
        break;
    case VIMGPAINT_ARC:
        MonitorOff();
        if (GetPtNum() == 0) {
            AddPt(&p, &u);
            m_arc = VArc(p, p, p);
            MonitorOn();
        } else if (GetPtNum() == 1) {
            AddPt(&p, &u);
            m_arc.end = p;
            m_arc.mid = p;
            MonitorOn();
        } else {
            // The band comes back at the next move of the cursor.
            m_arc.mid = p;
            DelPt(-1);
            ButtonMouseMoveRun(VIMGPAINT_ID_PAINT);
        }
        break;
    case VIMGPAINT_POLYLINE:
    case VIMGPAINT_POLYGON:
        MonitorOff();
        m_pt = p;
        AddPt(&p, &u);
        m_poly.AddPt(p);
        MonitorOn();
        break;
    default: return;
    }
    ShowPrompt();
}

void VCadOpsImagePaint::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VImgCmd::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !m_held || !IsMonitorActive()) return;
    const VMatrix toPixel = ToPixel();
    if (!erase) {
        const double width = m_prm.dot * (~toPixel).GetScaleX() * view->PCMat().GetScaleX();
        m_rubberWidth = std::isfinite(width) && width >= 1.0 ? static_cast<int>(width) : 1;
        TakeColour();
    }
    const VMatrix& toClient = view->PCMat();
    PaintRubber band(dc, m_rubberWidth);
    const int n = GetPtNum();
    switch (m_prm.mode) {
    case VIMGPAINT_POINT:
        if (!erase) m_pt = paper;
        band.Draw(DotSquare(toPixel), toClient, true);
        return;
    case VIMGPAINT_LINE:
        if (n == 0) return;
        if (!erase) m_line.end = paper;
        band.Draw(m_line, toClient, false);
        return;
    case VIMGPAINT_CIRCLE:
        if (n == 0) return;
        if (!erase) m_line.end = paper;
        band.Draw(VCircle(m_line.start, VGetDist(m_line.start.x, m_line.start.y, m_line.end.x, m_line.end.y)), toClient,
                  Filled());
        return;
    case VIMGPAINT_ARC:
        if (n == 1) {
            if (!erase) m_arc.end = paper;
            band.Draw(VLine(m_arc.start, m_arc.end), toClient, false);
        } else if (n == 2) {
            if (!erase) m_arc.mid = paper;
            band.Draw(m_arc, toClient, false);
        }
        return;
    case VIMGPAINT_RECT: {
        if (n == 0) return;
        if (!erase) m_line.end = paper;
        VRectAng box = m_rect;
        box.corner1 = m_line.start;
        box.corner2 = m_line.end;
        band.Draw(box, toClient, Filled());
        return;
    }
    case VIMGPAINT_POLYLINE:
    case VIMGPAINT_POLYGON: {
        if (n == 0 || m_poly.GetPtNum() == 0) return;
        if (!erase) m_pt = paper;
        const bool filled = m_prm.mode == VIMGPAINT_POLYGON && Filled();
        band.Draw(VLine(*m_poly.Pt(m_poly.GetPtNum() - 1), m_pt), toClient, false);
        // Two vertices closed would draw the one segment twice, which the NOT-XOR pen cancels.
        VPoly shown = m_poly;
        if (shown.GetPtNum() == 2) shown.closed = 0;
        if (shown.GetPtNum() > 1) band.Draw(shown, toClient, filled && shown.GetPtNum() > 2);
        return;
    }
    default: return;
    }
}
