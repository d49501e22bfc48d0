/*
 * Lets a scale bar follow the cursor and stores it in the drawing with one click. Begin runs the
 * settings dialog and sets m_ready, after which OnRubber has CreateScaleRec build a new bar for
 * the cursor position on each draw call. A left click builds the bar once more, now in the
 * coordinates it is stored in, and the command ends. The settings are read in the constructor and
 * written back in the destructor.
 */
#include "VCadAddScale.h"

#include "VCElm.h"
#include "VCadOpsAddRec.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VSetupSizeDlgs.h"

namespace {
const char* const kSection = "VCadAddScale";
const char* const kValue = "AddScaleDlgPrm";
constexpr int kScaleBarType = 321;
} // namespace

VCadAddScale::VCadAddScale(VDocMgr* manager)
    : VSetupCmd(manager, "スケール配置",
                {{3, 3, "スケール設定"},
                 {4, VSETUP_ID_BACK, "戻る"},
                 {5, VSETUP_ID_QUIT, "終了"},
                 {6, VSETUP_ID_TYPED, "Edit点入力"}})
{
    // Read into a copy first, so settings that VCadScalePrmError rejects leave the defaults in
    // m_prm.
    AddScaleDlgPrm stored = m_prm;
    VSetupReadReg(kSection, kValue, &stored);
    if (VCadScalePrmError(stored).IsEmpty()) m_prm = stored;
}

VCadAddScale::~VCadAddScale() { VSetupWriteReg(kSection, kValue, m_prm); }

void VCadAddScale::Begin()
{
    VSetupCmd::Begin();
    if (RunAddScaleDlg(&m_prm, 0, GetView()))
        m_ready = 1;
    else
        Quit();
}

void VCadAddScale::End()
{
    m_ready = 0;
    VSetupCmd::End();
}

std::unique_ptr<VCPartsElm> VCadAddScale::CreateScaleRec(const VPt& point, int commit)
{
    VDocMgr* man = GetCmdMan();
    VCadPage* page = man ? man->GetCadPage(-1) : nullptr;
    if (!page || !VCadScalePrmError(m_prm).IsEmpty()) return nullptr;
    const VGMatrix* up = CoordMatrix();
    const VGMatrix pu = up ? ~*up : VGMatrix();
    VMatrix t;
    t.Move(point.x, point.y);
    std::unique_ptr<VCPartsElm> rec(VCPartsElmClone());
    rec->SetTypeNo(kScaleBarType);
    for (std::unique_ptr<VShape>& s : VCadScaleShapes(m_prm, up ? up->GetScaleX() : 1.0)) {
        s->Matrix(t);
        // The shapes are laid out and moved on the paper, which is what the preview draws; a bar
        // to be stored goes back through the inverse matrix into user coordinates.
        if (commit) s->MatrixPU(pu);
        VCElm* e = VCElmClone(s.release(), &page->curAttr);
        e->SetMatNo(man->GetNowMatNo());
        e->SetLayerNo(man->GetNowLayerNo());
        rec->AddData(e);
    }
    return rec;
}

void VCadAddScale::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT:
    case VSETUP_ID_BACK: Quit(); return;
    case 3: Paused([this] { RunAddScaleDlg(&m_prm, 1, GetView()); }); return;
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadAddScale::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (IsLClick(msg)) {
        MonitorOff();
        // Keeps OnRubber from drawing while the error box is up or the record is being stored.
        m_ready = 0;
        const CString error = VCadScalePrmError(m_prm);
        if (!error.IsEmpty()) {
            Error(error, GetTitle());
        } else if (GetCmdMan()->GetGrp(-1)) {
            if (std::unique_ptr<VCPartsElm> rec = CreateScaleRec(paper, 1))
                VCadOpsAddTree(GetCmdMan(), GetTitle(), std::move(rec));
        }
        Quit();
    } else if (IsRClick(msg)) {
        Quit();
    }
}

void VCadAddScale::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (!m_ready) return;
    // An erase call keeps the bar of the last draw, so the same lines are drawn again.
    if (!erase) m_preview = CreateScaleRec(paper, 0);
    if (m_preview) DrawRecRubber(dc, m_preview.get(), nullptr, VMatrix());
}
