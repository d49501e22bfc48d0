#include "VCadAddHoui.h"

#include "VCElm.h"
#include "VCMat.h"
#include "VCadOpsAddRec.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VSetupSizeDlgs.h"

namespace {
const char* const kSection = "VCadAddHoui";
const char* const kValue = "AddHouiDlgPrm";
} // namespace

VCadAddHoui::VCadAddHoui(VDocMgr* manager)
    : VSetupCmd(manager, "方位配置",
                {{3, 3, "方位設定"},
                 {4, VSETUP_ID_BACK, "戻る"},
                 {5, VSETUP_ID_QUIT, "終了"},
                 {6, VSETUP_ID_TYPED, "Edit点入力"}})
{
    AddHouiDlgPrm stored = m_prm;
    VSetupReadReg(kSection, kValue, &stored);
    // A stored size that cannot be drawn would place nothing; the defaults stand in for it.
    if (VCadHouiPrmOk(stored)) m_prm = stored;
}

VCadAddHoui::~VCadAddHoui() { VSetupWriteReg(kSection, kValue, m_prm); }

void VCadAddHoui::Begin()
{
    VSetupCmd::Begin();
    m_ready = 1;
}

void VCadAddHoui::End()
{
    m_ready = 0;
    VSetupCmd::End();
}

std::unique_ptr<VCPartsElm> VCadAddHoui::CreateHouiRec(const VPt& point, int commit)
{
    VDocMgr* man = GetCmdMan();
    VCadPage* page = man ? man->GetCadPage(-1) : nullptr;
    if (!page || !VCadHouiPrmOk(m_prm)) return nullptr;
    const VGMatrix* up = CoordMatrix();
    const double angle = up ? up->GetAngle() : 0.0;
    const VGMatrix pu = up ? ~*up : VGMatrix();
    std::unique_ptr<VCPartsElm> rec(VCPartsElmClone());
    for (VLine l : VCadHouiLines(m_prm, angle, point)) {
        if (commit && up) l.MatrixPU(pu);
        VCElm* e = VCElmClone(new VLine(l), &page->curAttr);
        e->SetMatNo(man->GetNowMatNo());
        e->SetLayerNo(man->GetNowLayerNo());
        rec->AddData(e);
    }
    return rec;
}

void VCadAddHoui::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT:
    case VSETUP_ID_BACK: Quit(); return;
    case 3: Paused([this] { RunAddHouiDlg(&m_prm, GetView()); }); return;
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadAddHoui::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (IsLClick(msg)) {
        MonitorOff();
        m_ready = 0;
        if (!VCadHouiPrmOk(m_prm)) {
            Error("方位の横と縦には0より大きい値を入力してください。", GetTitle());
        } else if (GetCmdMan()->GetGrp(-1)) {
            if (std::unique_ptr<VCPartsElm> rec = CreateHouiRec(paper, 1))
                VCadOpsAddTree(GetCmdMan(), GetTitle(), std::move(rec));
        }
        Quit();
    } else if (IsRClick(msg)) {
        Quit();
    }
}

void VCadAddHoui::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (!m_ready) return;
    if (!erase) m_preview = CreateHouiRec(paper, 0);
    if (m_preview) DrawRecRubber(dc, m_preview.get(), nullptr, VMatrix());
}
