/*
 * Runs a loop of dialog and measuring that ends in one scaling of the selected records. Begin
 * collects the records and opens the dialog, whose mode either applies the factor and quits or
 * turns point input on. OnMouseEvent then fills m_inputPt click by click, and the last click
 * starts Measure2 or Measure4, which put a new factor into m_prm.scl and reopen the dialog with
 * it. The steps hand over to one another through ButtonMouseMoveRun.
 */
#include "VCadOpsImageSize.h"

#include "VCBuff.h"
#include "VCEx.h"
#include "VCImage.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VSysReg.h"
#include "VUndoJob.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kTitle = "画像サイズ調整";

double Dist(const VPt& a, const VPt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace

VCadOpsImageSize::VCadOpsImageSize(VDocMgr* manager) : VImgCmd(manager, kTitle)
{
    double v = 0;
    // Only a finite value reaches the clamp: a NaN compares false with both limits and would pass
    // through it into the factor.
    if (VSysGetUserReg("VCAD", "VCadOpsImageSize", "Scl", &v, sizeof(v)) && std::isfinite(v))
        m_prm.scl = std::clamp(v, IMGSIZE_MIN, IMGSIZE_MAX);
}

// The factor is stored whichever way the command ended, so one that was measured but never applied
// is loaded again next time.
VCadOpsImageSize::~VCadOpsImageSize() { VSysSetUserReg("VCAD", "VCadOpsImageSize", "Scl", &m_prm.scl, sizeof(double)); }

void VCadOpsImageSize::Begin()
{
    VImgCmd::Begin();
    MonitorOff();
    // Paired with LockUndo(0) in End. The records are held as plain pointers from here on, and
    // each round of dialog and measuring works on this one list.
    LockUndo(1);
    for (VCImage* image : VImgSelectedImages(GetCmdMan())) m_recs.push_back(image);
    ButtonMouseMoveRun(VIMGSIZE_ID_DIALOG);
}

void VCadOpsImageSize::End()
{
    LockUndo(0);
    VImgCmd::End();
}

void VCadOpsImageSize::Prompt()
{
    static const char* const two[] = {"１点目を入力してください。", "２点目を入力してください。"};
    static const char* const four[] = {"元の１点目を入力してください。", "元の２点目を入力してください。",
                                       "先の１点目を入力してください。", "先の２点目を入力してください。"};
    const int n = GetPtNum();
    if (m_prm.mode == IMGSIZE_MODE_TWOPOINTS && n < 2) SetPrompt(two[n]);
    if (m_prm.mode == IMGSIZE_MODE_FOURPOINTS && n < 4) SetPrompt(four[n]);
}

void VCadOpsImageSize::RunDialog()
{
    SetPrompt("縮尺を設定してください。");
    MonitorOff();
    ImgSizeDlg::Run(&m_prm, GetView());
    switch (m_prm.mode) {
    case IMGSIZE_MODE_APPLY:
        if (m_recs.empty())
            VMessageBox(GetView(), "選択データがありません、選択後に処理してください。", kTitle, MB_OK | MB_ICONERROR);
        else
            Apply();
        Quit();
        return;
    case IMGSIZE_MODE_TWOPOINTS:
    case IMGSIZE_MODE_FOURPOINTS:
        MonitorOn();
        Prompt();
        return;
    default: Quit(); return;
    }
}

// Two points on one spot measure nothing: the factor stays and the dialog comes back.
void VCadOpsImageSize::Measure2()
{
    // Measured in user coordinates, the ones kept in slots 2 and 3. Points 50 apart and a typed
    // distance of 100 give a factor of 2; a typed 0 leaves the old factor.
    const double d = Dist(m_inputPt[2], m_inputPt[3]);
    double v = d;
    MonitorOff();
    if (ImgDistDlg::Run(&v, GetView()) && !VIsZero(d)) {
        const double f = v / d;
        if (!VIsZero(f) && std::isfinite(f)) m_prm.scl = std::clamp(f, IMGSIZE_MIN, IMGSIZE_MAX);
    }
    ButtonMouseMoveRun(VIMGSIZE_ID_DIALOG_AGAIN);
}

void VCadOpsImageSize::Measure4()
{
    // Only the ratio counts: a source pair 40 apart and a target pair 60 apart give 1.5. If either
    // pair falls on one spot, the factor stays as it was.
    const double source = Dist(m_inputPt[0], m_inputPt[1]);
    if (!VIsZero(source)) {
        const double f = Dist(m_inputPt[2], m_inputPt[3]) / source;
        if (!VIsZero(f) && std::isfinite(f)) m_prm.scl = std::clamp(f, IMGSIZE_MIN, IMGSIZE_MAX);
    }
    ButtonMouseMoveRun(VIMGSIZE_ID_DIALOG_AGAIN);
}

void VCadOpsImageSize::Apply()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!doc) return;
    VCBuff list;
    for (VGdbRec* r : m_recs) list.Add(r);
    // Taken before the records move, so that the area they leave is redrawn together with the one
    // they reach.
    VRect before;
    const bool had = list.GetRect(&before) != 0;
    {
        VUndoJob job(&doc->undo, kTitle);
        for (VGdbRec* r : m_recs) {
            VRect b;
            if (!VCExGetRectRealP(r, nullptr, nullptr, &b)) continue;
            const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
            VMatrix m;
            // The centre is moved to the origin so that scaling leaves it in place. With factor 2,
            // a box from 10 to 30 has its centre at 20: its ends go to -10 and 10, then -20 and
            // 20, then 0 and 40.
            m.Move(-cx, -cy);
            m.Scale(m_prm.scl);
            m.Move(cx, cy);
            VCExMove(r, nullptr, &m, nullptr);
        }
    }
    doc->modified = 1;
    VRect after;
    if (list.GetRect(&after)) {
        man->InvalidateEdit(had ? (after | before) : after);
        if (VCanvas* view = GetView()) VCadDocSetDispArea(view, man->GetCadPage(-1));
    }
}

void VCadOpsImageSize::Back()
{
    // A right click takes back one point at a time; with no point left it ends the command.
    if (GetPtNum() == 0) {
        Quit();
        return;
    }
    MonitorOff();
    DelPt(GetPtNum() - 1);
    MonitorOn();
    Prompt();
}

void VCadOpsImageSize::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_RBUTTONDOWN) {
        ButtonMouseMoveRun(VIMGCMD_ID_BACK);
        return;
    }
    if (msg != WM_LBUTTONDOWN || !IsMonitorActive()) return;
    const int n = GetPtNum();
    if (m_prm.mode == IMGSIZE_MODE_TWOPOINTS) {
        MonitorOff();
        if (n == 0) {
            m_inputPt[0] = p;
            m_inputPt[2] = u;
            AddPt(&p, &u);
            SetCurPt(p);
            MonitorOn();
            Prompt();
        } else {
            // The closing point goes into m_inputPt alone, not into the point list, because
            // nothing more is drawn from it.
            m_inputPt[1] = p;
            m_inputPt[3] = u;
            DelPt(-1);
            MonitorOn();
            ButtonMouseMoveRun(VIMGSIZE_ID_MEASURE2);
        }
    } else if (m_prm.mode == IMGSIZE_MODE_FOURPOINTS) {
        MonitorOff();
        m_inputPt[std::min(n, 3)] = p;
        if (n < 3) {
            AddPt(&p, &u);
            SetCurPt(p);
            MonitorOn();
            Prompt();
        } else {
            DelPt(-1);
            MonitorOn();
            ButtonMouseMoveRun(VIMGSIZE_ID_MEASURE4);
        }
    }
}

void VCadOpsImageSize::DrawRubber(CDC* dc, const VMatrix& toClient)
{
    // With one point the line follows the cursor; with two it stands fixed between them; with
    // three a second line runs from the third point to the cursor.
    const int n = GetPtNum();
    if (!IsMonitorActive() || n == 0) return;
    const VPt p0 = *GetPPt(0);
    const VPt p1 = n == 1 ? GetCurPt() : *GetPPt(1);
    const VLine first(p0.x, p0.y, p1.x, p1.y);
    DrawShape(&first, dc, toClient);
    VPtDraw(p0 * toClient, dc, 6, 4);
    if (n >= 2) VPtDraw(*GetPPt(1) * toClient, dc, 6, 4);
    if (n == 3) {
        const VPt p2 = *GetPPt(2);
        const VPt c = GetCurPt();
        const VLine second(p2.x, p2.y, c.x, c.y);
        DrawShape(&second, dc, toClient);
        VPtDraw(p2 * toClient, dc, 6, 4);
    }
}

void VCadOpsImageSize::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT: Quit(); return;
    case VIMGCMD_ID_BACK: Back(); return;
    case VIMGSIZE_ID_DIALOG:
    case VIMGSIZE_ID_DIALOG_AGAIN: RunDialog(); return;
    case VIMGSIZE_ID_MEASURE2: Measure2(); return;
    case VIMGSIZE_ID_MEASURE4: Measure4(); return;
    default: return;
    }
}
