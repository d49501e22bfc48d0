#include "VCadAddPartsBuff.h"

#include "VCEx.h"
#include "VCMat.h"
#include "VCadOpsAddRec.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGdbRect.h"
#include "VGeom.h"
#include "VRect.h"

#include <QCursor>
#include <cmath>
#include <memory>

namespace {
AddPartsDlgPrm BuffDefaults()
{
    AddPartsDlgPrm p;
    p.xMode = 1;
    p.yMode = 0;
    return p;
}
} // namespace

VCadAddPartsBuff::VCadAddPartsBuff(VDocMgr* manager, AddPartsBuffData* data)
    : VSetupCmd(manager, data ? data->title : CString(),
                {{3, 3, "パラメータ設定"},
                 {4, VSETUP_ID_BACK, "戻る"},
                 {5, VSETUP_ID_QUIT, "終了"},
                 {6, VSETUP_ID_TYPED, "Edit点入力"}}),
      m_prm(BuffDefaults()), m_data(data)
{}

// What was not placed goes with the command; the block itself stays with its producer.
VCadAddPartsBuff::~VCadAddPartsBuff()
{
    if (m_data) m_data->records.Clear(1);
}

void VCadAddPartsBuff::Begin()
{
    VSetupCmd::Begin();
    if (!SetNextData()) {
        Quit();
        return;
    }
    m_ready = 1;
    CString prompt;
    prompt.Format("[%s] 配置位置を入力してください。", GetTitle().GetString());
    Prompt(prompt);
}

void VCadAddPartsBuff::End()
{
    m_ready = 0;
    VSetupCmd::End();
}

int VCadAddPartsBuff::SetNextData()
{
    VGdbRec* rec = m_data ? m_data->records.Get(m_index) : nullptr;
    if (!rec) return 0;
    VRect box;
    if (rec->GetRect().Get(&box)) {
        box.Sort();
        m_prm.width = box.GetDx();
        m_prm.height = box.GetDy();
    }
    if (m_data->flags & ADDPARTSBUFF_CENTER) {
        const VPt c = box.GetCenter();
        m_baseX = c.x;
        m_baseY = c.y;
    } else {
        m_baseX = m_data->base.x;
        m_baseY = m_data->base.y;
    }
    return 1;
}

VMatrix VCadAddPartsBuff::GetPlaceMatrix(const VPt& cursor) const
{
    const double sx = VIsZero(m_prm.xFactor) ? 1.0 : m_prm.xFactor;
    const double sy = VIsZero(m_prm.yFactor) ? 1.0 : m_prm.yFactor;
    VMatrix m;
    m.Move(-m_baseX, -m_baseY);
    m.Scale(sx, m_prm.yMode != 0 ? sy : sx);
    m.Move(cursor.x, cursor.y);
    return m;
}

void VCadAddPartsBuff::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT:
    case VSETUP_ID_BACK: Quit(); return;
    case 3: Paused([this] { RunAddPartsDlg(AddPartsDlgKind::Buff, &m_prm, 1.0, GetView()); }); return;
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadAddPartsBuff::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (IsRClick(msg)) {
        Quit();
        return;
    }
    if (!IsLClick(msg)) return;
    MonitorOff();
    m_ready = 0;
    m_next = paper;
    VDocMgr* man = GetCmdMan();
    VGdbRec* rec = m_data ? m_data->records.Get(m_index) : nullptr;
    if (man->GetGrp(-1) && rec) {
        VRect box;
        if (rec->GetRect().Get(&box)) {
            box.Sort();
            m_next.y -= std::fabs(box.GetBottom());
        }
        const VMatrix m = GetPlaceMatrix(paper);
        VCExMovePtr(rec, nullptr, &m, nullptr);
        rec->InitRect(0);
        m_data->records.Put(m_index, nullptr);
        std::unique_ptr<VGdbRec> owned(rec);
        if (VCMat* mat = CoordMat()) {
            const VGMatrix pu = ~mat->GetVGMat();
            VCExMovePUPtr(rec, &pu);
            VCExSetMatNo(rec, man->GetNowMatNo());
            rec->InitRect(0);
        }
        VCadOpsAddTree(man, GetTitle(), std::move(owned));
    }
    ++m_index;
    if (!SetNextData()) {
        Quit();
        return;
    }
    m_ready = 1;
    MonitorOn();
    if (VCanvas* view = GetView()) {
        const VPt c = m_next * view->PCMat();
        const QPoint client(static_cast<int>(c.x), static_cast<int>(c.y));
        QCursor::setPos(view->viewport()->mapToGlobal(client));
    }
}

void VCadAddPartsBuff::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (!m_ready) return;
    if (!erase) m_previewMat = GetPlaceMatrix(paper);
    if (VGdbRec* rec = m_data ? m_data->records.Get(m_index) : nullptr) DrawRecRubber(dc, rec, nullptr, m_previewMat);
}
