/*
 * Writes the selected records with one or two reference points as a parts file. Begin locks undo,
 * lists the selection in m_parts and opens the dialog by running id 90. The dialog either leads to
 * Write or asks for a point; OnMouseEvent then stores the clicked point and reopens the dialog
 * through id 91. m_pick holds the state between these calls: 0 for no pick, 1 or 2 for the point
 * being picked.
 */
#include "VCadCreateParts.h"

#include "CadPartsDlg.h"
#include "VCBuff.h"
#include "VCMat.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VLastError.h"
#include "VMessageBox.h"

VCadCreateParts::VCadCreateParts(VDocMgr* manager)
    : VSetupCmd(manager, "パーツ作成",
                {{4, VSETUP_ID_BACK, "戻る"}, {5, VSETUP_ID_QUIT, "終了"}, {6, VSETUP_ID_TYPED, "Edit点入力"}})
{}

// The selected records belong to the drawing: the part only lists them.
VCadCreateParts::~VCadCreateParts() { m_parts.ClearData(0); }

void VCadCreateParts::Begin()
{
    VSetupCmd::Begin();
    VDocMgr* man = GetCmdMan();
    man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_ADD);
    VCBuff* sel = man->GetSelBuff();
    if (!sel || sel->GetNum() == 0) {
        VMessageBox(GetView(), "選択データがありません、選択後に処理してください。", GetTitle(), MB_OK);
        Quit();
        return;
    }
    // The current matrix is listed as the part's base, which PaperToBase later looks up to convert
    // points.
    if (VCMat* mat = man->GetMat(-1, -2)) {
        m_parts.AddUPMat(man->GetNowMatNo(), mat->GetVGMat());
        m_parts.baseMatno() = man->GetNowMatNo();
    }
    if (!m_parts.SetData(sel, 0)) {
        VMessageBox(GetView(), "選択したデータをパーツ作成できません。", GetTitle(), MB_OK);
        Quit();
        return;
    }
    sel->GetRect(&m_box);
    m_box.Sort();
    m_pick = 0;
    PickPrompt();
    ButtonMouseMoveRun(90);
}

void VCadCreateParts::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    VSetupCmd::End();
}

void VCadCreateParts::PickPrompt()
{
    const char* const texts[3] = {"[パーツ作成] 登録してください。", "[パーツ作成] 基準点１を入力してください。",
                                  "[パーツ作成] 基準点２を入力してください。"};
    Prompt(texts[m_pick]);
}

// Goes through the inverse of the base's user-to-paper matrix. If the part has no base matrix, the
// paper point comes back unchanged.
VPt VCadCreateParts::PaperToBase(const VPt& paper)
{
    VPt p = paper;
    const int idx = m_parts.MatnoToIdx(m_parts.BaseMatno());
    if (const VGMatrix* m = idx >= 0 ? m_parts.UPMat(idx) : nullptr) (~*m).ConvXYPU(&p.x, &p.y);
    return p;
}

VPt VCadCreateParts::GetPartsRefPt(int code)
{
    const double l = m_box.GetLeft(), r = m_box.GetRight(), b = m_box.GetBottom(), t = m_box.GetTop();
    const double mx = (l + r) / 2.0, my = (b + t) / 2.0;
    // Code 0 is the centre; 1 to 8 run round the box from the left bottom corner by way of the
    // left top. For a box from (0, 0) to (10, 4), code 4 gives (5, 4), and a code outside 0 to 8
    // gives the centre (5, 2).
    const VPt pts[9] = {{mx, my}, {l, b}, {l, my}, {l, t}, {mx, t}, {r, t}, {r, my}, {r, b}, {mx, b}};
    return PaperToBase(pts[code >= 0 && code <= 8 ? code : 0]);
}

void VCadCreateParts::Write()
{
    CString path;
    if (!VCadPartsSelWindow(&path, 0, GetView())) return;
    // A position above 8 means a freely picked point, which OnMouseEvent has already converted to
    // base coordinates.
    const VPt p1 = m_prm.pos1 <= 8 ? GetPartsRefPt(m_prm.pos1) : VPt{m_prm.x1, m_prm.y1};
    const VPt p2 = m_prm.pos2 <= 8 ? GetPartsRefPt(m_prm.pos2) : VPt{m_prm.x2, m_prm.y2};
    m_parts.ClearPt();
    m_parts.AddPt(p1);
    if (p2 != p1) m_parts.AddPt(p2);
    // Clears an earlier error, so that the box below reports on this write.
    VSetLastErrorID(0);
    if (m_parts.Write(path, GetCmdMan()->GetAttr(-1))) return;
    if (VLastErrorMessageBox(GetTitle(), GetView()) == 1)
        VMessageBox(GetView(), "書き込みに失敗しました。", GetTitle(), MB_OK | MB_ICONERROR);
}

void VCadCreateParts::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT: Quit(); return;
    case VSETUP_ID_BACK:
    case 90:
    case 91: {
        m_pick = 0;
        const int result = RunCreatePartsDlg(&m_prm, id == 90 ? 0 : 1, GetView());
        if (result == CREATEPARTS_OK) {
            Write();
            Quit();
        } else if (result == CREATEPARTS_PICK1 || result == CREATEPARTS_PICK2) {
            m_pick = result == CREATEPARTS_PICK1 ? 1 : 2;
            PickPrompt();
        } else {
            Quit();
        }
        return;
    }
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadCreateParts::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (IsLClick(msg) && m_pick != 0) {
        const VPt p = PaperToBase(paper);
        if (m_pick == 1) {
            m_prm.x1 = p.x;
            m_prm.y1 = p.y;
        } else {
            m_prm.x2 = p.x;
            m_prm.y2 = p.y;
        }
        ButtonMouseMoveRun(91);
    } else if (IsRClick(msg)) {
        // A right click during a pick goes back to the dialog and leaves the stored point as it
        // was.
        if (m_pick == 0)
            Quit();
        else
            ButtonMouseMoveRun(91);
    }
}
