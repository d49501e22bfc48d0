/*
 * Lends the command panes and the drawing attributes to a running calculation and puts both back
 * afterwards. Begin saves the layout, attaches the windows the command asks for, keeps the
 * ordinary attributes in the shared data block and loads the calculation's own from the user
 * registry; End undoes this from the same block. BeginOnCalcMat and EndOnCalcMat wrap that pair
 * with the selection, the matrix and the calculation's layout, and RestoreMat follows last. The
 * monitor functions find a pane by its index and count its invalidations, so that a command can
 * tell whether a fit it kept still holds.
 */
#include "VCmdCalcEventBase.h"

#include "CRect.h"
#include "DispDlg.h"
#include "VCElmAttr.h"
#include "VCadCalcGrp.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VStringPrm.h"
#include "VSysReg.h"
#include "VWinMsg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The position in this table is the index into every per-pane array of VCmdCalcEventBaseData.
constexpr UINT kCmdPanes[4] = {VDOCMGR_PANEL_CMD1, VDOCMGR_PANEL_CMD2, VDOCMGR_PANEL_CMD3, VDOCMGR_PANEL_CMD4};
// The ordinary side panes a calculation closes: calc list, calc works, calc display, then the
// overview, loupe and attribute panes.
constexpr int kClosedPanes[] = {300, 301, 313, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312};

#define VCMDCALC_REG_ENTRY "図形属性"

// Gives -1 for a pane that is no command pane; callers must test for it before indexing.
int PaneIndex(UINT pane)
{
    for (int i = 0; i < 4; ++i)
        if (kCmdPanes[i] == pane) return i;
    return -1;
}

// The element attribute default of a calculation's first run.
VCElmAttr DefaultAttr() { return VCElmAttr(); }

VCElmFace DefaultFace() { return VCElmFace{10, 1, 1, 0, 100, 0}; }

VCElmFace DefaultHatch() { return VCElmFace{2, 0, 0, 0, 0, 0}; }

// Reads a binary value into a buffer preset with its default; a missing value leaves the default.
void ReadValue(const CString& section, const char* name, void* buffer, DWORD size)
{
    VSysGetUserReg(section, VCMDCALC_REG_ENTRY, name, buffer, size);
}

} // namespace

// What Begin leaves for End. The types are kept as Begin got them, so End releases the panes that
// were taken even if GetCmdPanelType would answer differently by then. prev holds the window each
// pane had before, and faceType to prm hold the ordinary attributes, not the calculation's.
struct VCmdCalcEventBaseData {
    int types[4] = {};
    std::unique_ptr<DispDlg> moni[4];
    int invalidations[4] = {};
    CWnd* prev[4] = {};
    BYTE faceType = 0;
    VCElmAttr attr;
    VCElmFace face{};
    VCElmFace hatch{};
    VStringPrm prm;
};

VCmdCalcEventBase::VCmdCalcEventBase(VDocMgr* manager)
    : VCadOpsEvent(manager), m_pCalc(std::make_unique<VCmdCalcEventBaseData>())
{}

VCmdCalcEventBase::~VCmdCalcEventBase() = default;

void VCmdCalcEventBase::Begin()
{
    VDocMgr* man = GetCmdMan();
    // The layout is saved before any pane is closed or shown; saved later, it would bring back the
    // calculation's screen instead of the user's.
    if (man) man->SaveRegLayout(VCMDCALC_PREV_LAYOUT);
    VCadOpsEvent::Begin();
    if (!man) return;
    for (int id : kClosedPanes) man->ClosePanel(id);
    VCmdCalcEventBaseData& d = *m_pCalc;
    for (int i = 0; i < 4; ++i) {
        const UINT p = kCmdPanes[i];
        const int t = GetCmdPanelType(p);
        d.types[i] = t;
        // Type 0 leaves the pane alone here and in End. An unlisted non-zero type is shown and
        // unlocked, but gets no window attached.
        if (t == 0) continue;
        man->ShowPanel(static_cast<int>(p));
        man->UnLockPanel(static_cast<int>(p));
        CWnd* w = nullptr;
        if (t == VCMDCALC_PANEL_USER) {
            w = GetCmdPanelAttachUserWnd(p);
        } else if (t == VCMDCALC_PANEL_MONI) {
            CWnd* frame = man->GetFrameWnd();
            d.moni[i] = std::make_unique<DispDlg>(frame ? frame->GetWidget() : nullptr, p, this);
            if (VCanvas* view = man->GetView()) {
                d.moni[i]->paperCol = view->GetPaperCol();
                d.moni[i]->rulerCol = view->GetRulerCol();
            }
            w = d.moni[i].get();
        }
        if (w) d.prev[i] = man->AttachPanel(static_cast<int>(p), w);
    }

    const CString n = GetCalcName();
    // The ordinary attributes are copied out before the calculation's values are written through
    // the same manager pointers below.
    d.faceType = static_cast<BYTE>(man->GetFaceType(-1));
    if (const VCElmAttr* a = man->GetEAttr(-1)) d.attr = *a;
    if (const VCElmFace* f = man->GetFAttr(-1)) d.face = *f;
    if (const VCElmFace* h = man->GetHAttr(-1)) d.hatch = *h;
    if (const VStringPrm* s = man->GetSPrm(-1)) d.prm = *s;

    // These presets are what a first run uses: a value missing from the registry leaves its
    // variable as set here. The structures are stored as raw bytes, so a change to their layout
    // changes what stored values mean.
    BYTE faceType = 0;
    VCElmAttr attr = DefaultAttr();
    VCElmFace face = DefaultFace();
    VCElmFace hatch = DefaultHatch();
    VStringPrm prm;
    ReadValue(n, "FaceType", &faceType, 1);
    ReadValue(n, "EAttr", &attr, sizeof attr);
    ReadValue(n, "FAttr2", &face, sizeof face);
    ReadValue(n, "HAttr2", &hatch, sizeof hatch);
    ReadValue(n, "SPrm", &prm, sizeof prm);
    if (VCElmAttr* a = man->GetEAttr(-1)) *a = attr;
    if (VCElmFace* f = man->GetFAttr(-1)) *f = face;
    if (VCElmFace* h = man->GetHAttr(-1)) *h = hatch;
    if (VStringPrm* s = man->GetSPrm(-1)) *s = prm;
    man->SetNowFaceType(faceType);
    for (int k = 7; k <= 10; ++k) man->ResetData(k);
}

void VCmdCalcEventBase::End()
{
    VDocMgr* man = GetCmdMan();
    VCmdCalcEventBaseData& d = *m_pCalc;
    if (man) {
        for (int i = 0; i < 4; ++i) {
            if (d.types[i] == 0) continue;
            const int p = static_cast<int>(kCmdPanes[i]);
            man->LockPanel(p);
            // The earlier window goes back into the pane before the monitor window is destroyed,
            // so the pane is not left with a deleted window.
            man->AttachPanel(p, d.prev[i]);
            man->SetPanelText(p, CString());
            d.moni[i].reset();
            d.prev[i] = nullptr;
        }
        // The manager still holds the calculation's attributes here, including changes made during
        // the run. They must be stored before the ordinary ones are written back below, or the
        // next run would start with the ordinary ones.
        const CString n = GetCalcName();
        const BYTE faceType = static_cast<BYTE>(man->GetFaceType(-1));
        const VSysRegBatch batch;
        VSysSetUserReg(n, VCMDCALC_REG_ENTRY, "FaceType", &faceType, 1);
        if (const VCElmAttr* a = man->GetEAttr(-1)) VSysSetUserReg(n, VCMDCALC_REG_ENTRY, "EAttr", a, sizeof *a);
        if (const VCElmFace* f = man->GetFAttr(-1)) VSysSetUserReg(n, VCMDCALC_REG_ENTRY, "FAttr2", f, sizeof *f);
        if (const VCElmFace* h = man->GetHAttr(-1)) VSysSetUserReg(n, VCMDCALC_REG_ENTRY, "HAttr2", h, sizeof *h);
        if (const VStringPrm* s = man->GetSPrm(-1)) VSysSetUserReg(n, VCMDCALC_REG_ENTRY, "SPrm", s, sizeof *s);
        if (VCElmAttr* a = man->GetEAttr(-1)) *a = d.attr;
        if (VCElmFace* f = man->GetFAttr(-1)) *f = d.face;
        if (VCElmFace* h = man->GetHAttr(-1)) *h = d.hatch;
        if (VStringPrm* s = man->GetSPrm(-1)) *s = d.prm;
        man->SetNowFaceType(d.faceType);
        for (int k = 7; k <= 10; ++k) man->ResetData(k);
    }
    VCadOpsEvent::End();
    // The layout comes back last, after the panes are released and the event base has ended.
    if (man) man->LoadRegLayout(VCMDCALC_PREV_LAYOUT, CString());
}

// Without a manager nothing happens and m_Begun stays false, so a later EndOnCalcMat returns 0.
void VCmdCalcEventBase::BeginOnCalcMat(const CString& layoutKey)
{
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    VCanvas* view = man->GetView();
    man->DelSelBuff(nullptr, 1, man->GetAttr(-1), view ? &view->CPMat() : nullptr);
    // Must be read before the calculation matrix is made current, as RestoreMat goes back to this
    // number.
    m_SavedMatNo = man->GetNowMatNo();
    man->SetNowMatNo(VCadGetCalcMatNo(man->GetCdb(-1)));
    // The qualified call runs the base's version directly; a virtual call would reenter a derived
    // Begin that calls this method.
    VCmdCalcEventBase::Begin();
    m_Begun = true;
    // Loaded after Begin, which closes and shows panes itself and would otherwise disturb the
    // calculation's layout.
    man->LoadRegLayout(layoutKey, CString());
}

int VCmdCalcEventBase::EndOnCalcMat(const CString& layoutKey)
{
    if (!m_Begun) return 0;
    // Cleared first, so a second call finds nothing to end.
    m_Begun = false;
    VDocMgr* man = GetCmdMan();
    if (man) {
        VCanvas* view = man->GetView();
        man->DelSelBuff(nullptr, 1, man->GetAttr(-1), view ? &view->CPMat() : nullptr);
        // Saved while the calculation's panes are still up, because End loads the previous layout
        // over them.
        man->SaveRegLayout(layoutKey);
    }
    VCmdCalcEventBase::End();
    return 1;
}

void VCmdCalcEventBase::RestoreMat()
{
    VDocMgr* man = GetCmdMan();
    if (man && m_SavedMatNo != -2) man->SetNowMatNo(m_SavedMatNo);
}

// The key state and the flags of the snapped pick are both consulted; the flags count only when
// the pick found something. CTRL is tested first, so CTRL and SHIFT together give CLICK_CTRL.
VCmdCalcEventBase::ClickKind VCmdCalcEventBase::GetClickKind() const
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = man ? man->GetView() : nullptr;
    const VDOCMGR_EXEMSGID_GetLBDInfoDef* lbd = man ? man->GetLBDInfo() : nullptr;
    const bool snapped = lbd && lbd->found;
    if ((view && view->IsKeyDown(VK_CONTROL)) || (snapped && (lbd->flags & VDOCMGR_LBD_CTRL))) return CLICK_CTRL;
    if ((view && view->IsKeyDown(VK_SHIFT)) || (snapped && (lbd->flags & VDOCMGR_LBD_SHIFT))) return CLICK_SHIFT;
    return CLICK_PLAIN;
}

int VCmdCalcEventBase::GetRButtonWndType() { return 0; }
CString VCmdCalcEventBase::GetCalcName() { return "計算"; }
int VCmdCalcEventBase::GetCmdPanelType(UINT) { return 0; }
CWnd* VCmdCalcEventBase::GetCmdPanelAttachUserWnd(UINT) { return nullptr; }
void VCmdCalcEventBase::OnMoniWndPaint(UINT, CDC*, const CRect&) {}
void VCmdCalcEventBase::OnMoniWndMouseEvent(UINT, UINT, UINT, const CPoint&) {}

void VCmdCalcEventBase::OnMoniWndInvalidate(UINT pane)
{
    const int i = PaneIndex(pane);
    if (i < 0) return;
    // Counted even when the pane has no monitor window, so a fit kept under the old count is out
    // of date in either case.
    ++m_pCalc->invalidations[i];
    if (!m_pCalc->moni[i]) return;
    if (DispStatic* s = m_pCalc->moni[i]->GetStatic()) s->update();
}

void VCmdCalcEventBase::OnMoniWndMarksChanged(UINT pane, const std::vector<const VGdbRec*>&)
{
    OnMoniWndInvalidate(pane);
}

int VCmdCalcEventBase::GetMoniWndInvalidations(UINT pane) const
{
    const int i = PaneIndex(pane);
    return i < 0 ? 0 : m_pCalc->invalidations[i];
}

CWnd* VCmdCalcEventBase::OnMoniWndGetDrawWnd(UINT pane)
{
    const int i = PaneIndex(pane);
    if (i < 0 || !m_pCalc->moni[i]) return nullptr;
    return m_pCalc->moni[i]->GetStatic();
}

// Moves the content's centre to the origin, scales, then moves to the client's centre. Content 100
// by 50 from the origin in a 400 by 300 client gives min(3.2, 4.8) = 3.2, so the corner (100, 50)
// lands at (360, 70). A single point counts as 30 by 30 and gets scale 8 there.
void VCmdCalcEventBaseCreatePCMat(const VRect& content, const VRect& client, VMatrix* out)
{
    if (!out) return;
    const double cw = std::max(std::fabs(content.x2 - content.x1), kVCmdCalcPreviewLeastExtent);
    const double ch = std::max(std::fabs(content.y2 - content.y1), kVCmdCalcPreviewLeastExtent);
    const double s = std::min(std::fabs(client.x2 - client.x1) * 0.8 / cw, std::fabs(client.y2 - client.y1) * 0.8 / ch);
    const double c1x = (content.x1 + content.x2) / 2, c1y = (content.y1 + content.y2) / 2;
    const double c2x = (client.x1 + client.x2) / 2, c2y = (client.y1 + client.y2) / 2;
    out->Init();
    out->Move(-c1x, -c1y);
    // The negative y factor turns the content's upward axis into the device's downward one; both
    // axes share one scale, so shapes keep their proportions.
    out->Scale(s, -s);
    out->Move(c2x, c2y);
}
