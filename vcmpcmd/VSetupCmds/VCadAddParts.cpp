#include "VCadAddParts.h"

#include "CadPartsDlg.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadOpsAddRec.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGdbRect.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSysReg.h"

VCadAddPartsBase::VCadAddPartsBase(VDocMgr* manager, const CString& title, const char* section, const CString* handed,
                                   AddPartsDlgKind kind)
    : VSetupCmd(manager, title,
                {{2, 4, "パーツ選択"},
                 {3, 3, "パラメータ設定"},
                 {4, VSETUP_ID_BACK, "戻る"},
                 {5, VSETUP_ID_QUIT, "終了"},
                 {6, VSETUP_ID_TYPED, "Edit点入力"}}),
      m_handed(handed), m_section(section), m_kind(kind)
{
    VSysGetUserReg("VCAD", m_section, "m_PartsPath", &m_PartsPath);
    std::int32_t sw = 0;
    if (VSetupReadRegRaw(m_section, "LayerSw", &sw, sizeof sw)) m_prm.layerSw = sw;
}

VCadAddPartsBase::~VCadAddPartsBase()
{
    VSysSetUserReg("VCAD", m_section, "m_PartsPath", m_PartsPath);
    VSetupWriteRegRaw(m_section, "LayerSw", &m_prm.layerSw, sizeof m_prm.layerSw);
}

void VCadAddPartsBase::Begin()
{
    VSetupCmd::Begin();
    LoadParts(0);
    if (!m_preview) {
        Quit();
        return;
    }
    m_ready = 1;
    Prompt(PlacePrompt());
}

void VCadAddPartsBase::End()
{
    m_ready = 0;
    VSetupCmd::End();
}

VPt VCadAddPartsBase::RefPt(int i) const
{
    VPt p = *m_parts->Pt(i);
    const int idx = m_parts->MatnoToIdx(m_parts->BaseMatno());
    if (const VGMatrix* m = idx >= 0 ? m_parts->UPMat(idx) : nullptr) VMatrixUP(p, *m);
    return p;
}

void VCadAddPartsBase::RebuildPreview() { m_preview = CreatePartsRec(nullptr, nullptr, -1); }

void VCadAddPartsBase::LoadParts(UINT code)
{
    if (code == 4) {
        MonitorOff();
        m_ready = 0;
    }
    if (code == 90) m_preview.reset();
    bool chosen = false;
    if (code == 0 && m_handed) {
        m_PartsPath = *m_handed;
        chosen = true;
    } else {
        chosen = VCadPartsSelWindow(&m_PartsPath, 1, GetView()) != 0;
    }
    if (chosen) {
        auto read = std::make_unique<VCadParts>();
        VSetLastErrorID(0);
        if (read->Read(m_PartsPath)) {
            // A file that fails to read leaves the part in use as it was.
            m_parts = std::move(read);
            m_prm.angle = 0.0;
            m_prm.xFactor = 1.0;
            m_prm.yFactor = 1.0;
            RebuildPreview();
            VRect box;
            if (m_preview && m_preview->GetRect().Get(&box)) {
                box.Sort();
                m_prm.width = box.GetDx();
                m_prm.height = box.GetDy();
            }
        } else if (VLastErrorMessageBox("パーツ配置", GetView()) == 1) {
            VMessageBox(GetView(), "読み込みに失敗しました。", "パーツ配置", MB_OK | MB_ICONERROR);
        }
    }
    if (code == 4) {
        m_ready = 1;
        MonitorOn();
    }
}

void VCadAddPartsBase::FinishRec(VGdbTbl* rec, int matNo)
{
    VDocMgr* man = GetCmdMan();
    VCExSetMatNo(rec, matNo);
    if (m_prm.layerSw) VCExSetLayerNo(rec, man->GetNowLayerNo());
    VCExSetNoLayerAngNoElmAttr(man->GetAttr(-1), rec, man->GetNowLayerNo(), man->GetEAttr(-1));
}

void VCadAddPartsBase::Place(const VMatrix& place)
{
    VDocMgr* man = GetCmdMan();
    if (!man->GetGrp(-1)) return;
    const VGMatrix* up = CoordMatrix();
    const VGMatrix pu = up ? ~*up : VGMatrix();
    if (std::unique_ptr<VGdbTbl> rec = CreatePartsRec(&place, up ? &pu : nullptr, man->GetNowMatNo()))
        VCadOpsAddTree(man, GetTitle(), std::move(rec));
}

void VCadAddPartsBase::RunPrmDlg()
{
    MonitorOff();
    m_ready = 0;
    AddPartsDlgPrm copy = m_prm;
    VCMat* mat = CoordMat();
    if (mat) {
        const VGMatrix inv = ~mat->GetVGMat();
        copy.width *= inv.GetScaleX();
        copy.height *= inv.GetScaleY();
        copy.xSize = copy.xFactor * copy.width;
        copy.ySize = copy.yFactor * copy.height;
    }
    if (RunAddPartsDlg(m_kind, &copy, VSetupPartsUnitK(mat ? mat->GetUnit() : nullptr), GetView())) {
        const double width = m_prm.width, height = m_prm.height;
        m_prm = copy;
        m_prm.width = width;
        m_prm.height = height;
        if (mat) {
            m_prm.xSize = width * m_prm.xFactor;
            m_prm.ySize = height * m_prm.yFactor;
        }
        RebuildPreview();
    }
    m_ready = 1;
    MonitorOn();
}

void VCadAddPartsBase::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT: Quit(); return;
    case VSETUP_ID_BACK:
        MonitorOff();
        DelPt(-1);
        LoadParts(90);
        MonitorOn();
        Prompt(PlacePrompt());
        if (!m_preview) Quit();
        return;
    case 3: RunPrmDlg(); return;
    case 4: LoadParts(4); return;
    case 90: LoadParts(90); return;
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadAddPartsBase::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (!m_ready) return;
    if (!erase) UpdatePreviewMatrix(paper);
    if (m_preview) DrawRecRubber(dc, m_preview.get(), nullptr, m_previewMat);
}

// ---------------------------------------------------------------- one point

VCadAddPartsPt1::VCadAddPartsPt1(VDocMgr* manager, const CString* handed)
    : VCadAddPartsBase(manager, "パーツ１点配置", "VCadAddParts1", handed, AddPartsDlgKind::OnePoint)
{}

std::unique_ptr<VGdbTbl> VCadAddPartsPt1::CreatePartsRec(const VMatrix* place, const VGMatrix* pu, int matNo)
{
    const double sx = VIsZero(m_prm.xFactor) ? 1.0 : m_prm.xFactor;
    const double sy = VIsZero(m_prm.yFactor) ? 1.0 : m_prm.yFactor;
    const VGMatrix* up = CoordMatrix();
    double theta = m_prm.angle;
    if (m_prm.angleMode == 1) {
        if (pu)
            theta = (~*pu).ConvAngle(m_prm.angle);
        else if (up)
            theta = up->ConvAngle(m_prm.angle);
    } else {
        const VGMatrix* coord = pu ? pu : up;
        if (coord && coord->swapXY) theta = -m_prm.angle;
    }
    VMatrix m;
    m.Scale(sx, m_prm.yMode != 0 ? sy : sx);
    if (m_prm.angleMode == 0 && m_parts->GetPtNum() >= 2) m.Turn(VGGetAngle(RefPt(0), RefPt(1)));
    m.Turn(theta);
    if (place) m *= *place;
    std::unique_ptr<VGdbTbl> rec(m_parts->CreateParts(&m, pu));
    if (rec) FinishRec(rec.get(), matNo);
    return rec;
}

void VCadAddPartsPt1::UpdatePreviewMatrix(const VPt& cursor)
{
    m_previewMat.Init();
    m_previewMat.Move(cursor.x, cursor.y);
}

void VCadAddPartsPt1::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCadAddPartsBase::OnMouseEvent(msg, keys, paper, user);
    if (IsLClick(msg)) {
        MonitorOff();
        m_ready = 0;
        VMatrix p;
        p.Move(paper.x, paper.y);
        Place(p);
        m_ready = 1;
        MonitorOn();
    } else if (IsRClick(msg)) {
        Quit();
    }
}

// ---------------------------------------------------------------- two points

VCadAddPartsPt2::VCadAddPartsPt2(VDocMgr* manager, const CString* handed)
    : VCadAddPartsBase(manager, "パーツ２点配置", "VCadAddParts2", handed, AddPartsDlgKind::TwoPoint)
{
    m_prm.xMode = 4;
}

CString VCadAddPartsPt2::PlacePrompt()
{
    return GetPtNum() == 0 ? "[パーツ２点配置] 始点を入力してください。" : "[パーツ２点配置] 終点を入力してください。";
}

std::unique_ptr<VGdbTbl> VCadAddPartsPt2::CreatePartsRec(const VMatrix* place, const VGMatrix* pu, int matNo)
{
    auto factor = [](int mode, double f) { return mode >= 1 && mode <= 3 && !VIsZero(f) ? f : 1.0; };
    const double sx = factor(m_prm.xMode, m_prm.xFactor);
    const double sy = factor(m_prm.yMode, m_prm.yFactor);
    VMatrix m;
    m.Scale(sx, m_prm.yMode != 0 ? sy : sx);
    if (place) m *= *place;
    std::unique_ptr<VGdbTbl> rec(m_parts->CreateParts(&m, pu));
    if (rec) FinishRec(rec.get(), matNo);
    return rec;
}

VMatrix VCadAddPartsPt2::GetPlaceMatrix(const VPt& a, const VPt* b) const
{
    VMatrix m;
    if (b && *b != a) {
        if (m_parts->GetPtNum() < 2) {
            m.Turn(VGGetAngle(a, *b));
        } else {
            const double d0 = VGGetDist(RefPt(0), RefPt(1));
            const double d = VGGetDist(a, *b);
            const bool ok = !VIsZero(d0) && !VIsZero(d);
            const double fx = m_prm.xMode == 4 && ok ? d / d0 : 1.0;
            const double fy = m_prm.yMode == 4 && ok ? d / d0 : 1.0;
            m.Scale(fx, m_prm.yMode != 0 ? fy : fx);
            m.Turn(VGGetAngle(a, *b));
        }
    }
    m.Move(a.x, a.y);
    return m;
}

void VCadAddPartsPt2::UpdatePreviewMatrix(const VPt& cursor)
{
    m_previewMat = GetPtNum() == 1 ? GetPlaceMatrix(*GetPPt(0), &cursor) : GetPlaceMatrix(cursor, nullptr);
}

void VCadAddPartsPt2::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCadAddPartsBase::OnMouseEvent(msg, keys, paper, user);
    if (IsLClick(msg)) {
        MonitorOff();
        if (GetPtNum() == 0) {
            AddPt(&paper, &user);
        } else {
            m_ready = 0;
            Place(GetPlaceMatrix(*GetPPt(0), &paper));
            DelPt(-1);
            m_ready = 1;
        }
        MonitorOn();
        Prompt(PlacePrompt());
    } else if (IsRClick(msg)) {
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        MonitorOff();
        m_ready = 0;
        DelPt(-1);
        m_ready = 1;
        MonitorOn();
        Prompt(PlacePrompt());
    }
}
