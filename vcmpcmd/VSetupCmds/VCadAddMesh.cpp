#include "VCadAddMesh.h"

#include "AddMeshDlg.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsPtCmd.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VPaper.h"
#include "VRectAng.h"
#include "VSetupFigures.h"
#include "VUndoJob.h"

namespace {
const char* const kPrefix = "AddMeshCmd";
constexpr int kMeshType = 322;
const char* const kFirstCorner = "[メッシュ配置] 四角形領域の始点を指定してください。";
} // namespace

VCadAddMesh::VCadAddMesh(VDocMgr* manager)
    : VSetupCmd(manager, "メッシュ配置",
                {{3, 3, "メッシュ設定"},
                 {4, VSETUP_ID_BACK, "戻る"},
                 {5, VSETUP_ID_QUIT, "終了"},
                 {6, VSETUP_ID_TYPED, "Edit点入力"}})
{
    ReadMeshPrmReg(kPrefix, &m_prm);
}

VCadAddMesh::~VCadAddMesh() { WriteMeshPrmReg(kPrefix, &m_prm); }

void VCadAddMesh::Begin()
{
    VSetupCmd::Begin();
    ButtonMouseMoveRun(3);
}

void VCadAddMesh::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    VSetupCmd::End();
}

std::unique_ptr<VCParts> VCadAddMesh::CreateMeshRec(const VRect& area)
{
    VDocMgr* man = GetCmdMan();
    VCadPage* page = man ? man->GetCadPage(-1) : nullptr;
    if (!page) return nullptr;
    VCadMeshSheet sheet = VCadMeshBuild(m_prm, area, CoordMatrix());
    if (sheet.Empty()) {
        m_error = sheet.error;
        return nullptr;
    }
    const int matNo = man->GetNowMatNo();
    auto element = [&](VCadMeshItem& item) {
        VCElm* e = VCElmClone(item.shape.release(), &page->curAttr);
        e->SetMatNo(matNo);
        e->SetLayerNo(item.layer);
        return e;
    };
    std::unique_ptr<VCParts> parts(VCPartsClone());
    parts->SetTypeNo(kMeshType);
    for (auto* list : {&sheet.frames, &sheet.ticks, &sheet.texts})
        for (VCadMeshItem& item : *list) parts->AddData(element(item));
    if (!sheet.marks.empty()) {
        std::unique_ptr<VCPartsElm> marks(VCPartsElmClone());
        marks->SetTypeNo(kMeshType);
        for (VCadMeshItem& item : sheet.marks) marks->AddData(element(item));
        if (parts->AddData(marks.get())) marks.release();
    }
    return parts;
}

void VCadAddMesh::Store()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man->GetCadData();
    VCGrp* grp = man->GetGrp(-1);
    if (grp && doc) {
        if (std::unique_ptr<VCParts> parts = CreateMeshRec(m_target)) {
            VGdbRec* first = grp->GetData(0);
            VGdbRec* rec = parts.get();
            {
                VUndoJob job(&doc->undo, "メッシュ作成");
                if (grp->AddData(rec)) {
                    parts.release();
                    // The sheet goes right after the group's first record, under what is drawn later.
                    if (first && first != rec) rec->ChgParent(grp, grp->NextData(first));
                }
            }
            if (!parts) {
                doc->modified = 1;
                VRect box;
                VCanvas* view = GetView();
                if (VCadDocGetRect(rec, &box, man->GetAttr(-1), view ? &view->CPMat() : nullptr))
                    man->InvalidateEdit(box);
                if (view) VCadDocSetDispArea(view, man->GetCadPage(-1));
            }
        }
        if (!m_error.IsEmpty()) Error(m_error, "メッシュ作成");
    }
    Quit();
}

void VCadAddMesh::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT: Quit(); return;
    case VSETUP_ID_BACK:
        if (m_mode == 1 && GetPtNum() > 0) {
            MonitorOff();
            DelPt(-1);
            MonitorOn();
            Prompt(kFirstCorner);
        } else {
            Quit();
        }
        return;
    case 3: {
        MonitorOff();
        m_armed = 0;
        VDocMgr* man = GetCmdMan();
        const int result = RunAddMeshDlg(man->GetAttr(-1), &m_prm, GetView());
        DelPt(-1);
        m_armed = 1;
        MonitorOn();
        if (result == ADDMESH_RECT) {
            m_mode = 1;
            Prompt(kFirstCorner);
        } else if (result == ADDMESH_PAPER) {
            m_mode = 0;
            VPaper* paper = man->GetPaper(-1);
            if (!paper) {
                Quit();
                return;
            }
            VRect r = paper->GetOutRect(0);
            r.Sort();
            m_target = VRect(r.GetLeft() + m_prm.Waku_D, r.GetBottom() + m_prm.Waku_D, r.GetRight() - m_prm.Waku_D,
                             r.GetTop() - m_prm.Waku_D);
            ButtonMouseMoveRun(10);
        } else {
            Quit();
        }
        return;
    }
    case 10: Store(); return;
    case VSETUP_ID_TYPED: VSetupCmd::ButtonMouseMoveRun(id); return;
    default: return;
    }
}

void VCadAddMesh::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (IsRClick(msg)) {
        ButtonMouseMoveRun(VSETUP_ID_BACK);
        return;
    }
    if (!IsLClick(msg) || m_mode != 1) return;
    MonitorOff();
    if (GetPtNum() == 0) {
        AddPt(&paper, &user);
        m_rubber = VRect(paper, paper);
        MonitorOn();
        Prompt("[メッシュ配置] 四角形領域の終点を指定してください。");
        return;
    }
    m_rubber = VRect(*GetPPt(0), paper);
    m_target = m_rubber;
    DelPt(-1);
    MonitorOn();
    ButtonMouseMoveRun(10);
}

void VCadAddMesh::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (!m_armed || m_mode != 1 || GetPtNum() == 0) return;
    if (!erase) m_rubber = VRect(*GetPPt(0), paper);
    if (VCanvas* view = GetView()) DrawOutline(dc, m_rubber, view->PCMat());
}
