#include "VCadOpsHiki.h"

#include "HikiDlg.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VSysReg.h"
#include "VTextPick.h"
#include "VUndoJob.h"

#include <vector>

namespace {

const char* const kSection = "VCAD";
const char* const kEntry = "CmdHiki";
const char* const kValue = "VCadStrHikiPrm";

constexpr UINT kIdParam = 4;
constexpr UINT kIdPreview = 11;
constexpr UINT kIdMake = 12;
constexpr UINT kIdParamFirst = 14;
constexpr UINT kIdRelease = 20;

bool RecRect(VDocMgr* man, const VGdbRec* rec, VRect* out)
{
    VCanvas* view = man->GetView();
    return VCadDocGetRect(rec, out, man->GetAttr(-1), view ? &view->CPMat() : nullptr) != 0;
}

} // namespace

VCadOpsHiki::VCadOpsHiki(VDocMgr* manager) : VCadOpsPtCmd(manager, "文字引き出し")
{
    BYTE block[sizeof(VCadStrHikiPrm)] = {};
    if (VSysSizeUserReg(kSection, kEntry, kValue) == sizeof block &&
        VSysGetUserReg(kSection, kEntry, kValue, block, sizeof block))
        VCadStrHikiPrmFromBytes(block, sizeof block, &m_prm);
}

VCadOpsHiki::~VCadOpsHiki()
{
    VSysSetUserReg(kSection, kEntry, kValue, &m_prm, sizeof m_prm);
    m_preview.Clear(1);
}

CString VCadOpsHiki::GetPrompt()
{
    CString title;
    switch (m_mode) {
    case 0: title = "[文字引き出し(２点)]"; break;
    case 1: title = "[文字引き出し(３点)]"; break;
    case 2: title = "[文字引き出し(複数点)]"; break;
    default: title = "[文字引き出し]"; break;
    }
    CString rest;
    if (GetPtNum() > 0)
        rest.Format(" %d点目を入力してください。", GetPtNum());
    else
        rest = " 文字を選択してください。";
    return title + rest;
}

void VCadOpsHiki::Begin()
{
    VCadOpsPtCmd::Begin();
    ButtonMouseMoveRun(kIdParamFirst);
    m_rubber = 1;
}

void VCadOpsHiki::End()
{
    m_rubber = 0;
    VCadOpsPtCmd::End();
}

void VCadOpsHiki::DropBeyond(int keep)
{
    while (GetPtNum() > keep) DelPt(GetPtNum() - 1);
}

void VCadOpsHiki::ParamDialog(int nearCursor)
{
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_rubber = 0;
    const int result = HikiDlg::Show(&m_prm, nearCursor, view);
    switch (result) {
    case 1:
        DropBeyond(1);
        m_mode = 0;
        break;
    case 2:
        DropBeyond(2);
        m_mode = 1;
        break;
    case 3: m_mode = 2; break;
    default:
        if (!nearCursor) {
            Quit();
            return;
        }
        break;
    }
    RebuildPreview();
    ShowPrompt();
    m_rubber = 1;
    if (view) view->MoveMonitorON();
}

void VCadOpsHiki::RebuildPreview()
{
    m_preview.Clear(1);
    VDocMgr* man = GetCmdMan();
    if (GetPtNum() == 0 || !m_text || !man) return;
    std::vector<VPt> pts;
    for (int i = 1; i < GetPtNum(); ++i) pts.push_back(*GetPPt(i));
    pts.push_back(GetCurPt());
    VCadStrCreateHiki(m_text, -1, man->GetNowLayerNo(), man->GetEAttr(-1), &m_prm, static_cast<int>(pts.size()),
                      pts.data(), nullptr, &m_preview);
}

void VCadOpsHiki::MakeLeader()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (GetPtNum() < 3 || !m_text || !doc) return;
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_rubber = 0;
    m_preview.Clear(1);
    if (man->GetGrp(-1)) {
        VTextLock lock(man);
        const VCMat* m = man->GetMat(-1, -2);
        const VGMatrix pu = m ? ~m->GetVGMat() : VGMatrix();
        std::vector<VPt> pts;
        for (int i = 1; i < GetPtNum(); ++i) pts.push_back(*GetPPt(i));
        VCBuff made;
        if (VCadStrCreateHiki(m_text, man->GetNowMatNo(), man->GetNowLayerNo(), man->GetEAttr(-1), &m_prm,
                              static_cast<int>(pts.size()), pts.data(), m ? &pu : nullptr, &made)) {
            VRect before;
            const VGdbTbl* parent = m_text->GetParent(-1);
            const bool hasBefore = parent && parent->TypeNo() == VCADSTR_TYPE_PARTS && RecRect(man, parent, &before);
            VCParts* parts = nullptr;
            {
                // Wrapping the text belongs to the same job, so that undo takes the whole leader off.
                VUndoJob job(&doc->undo, GetUndoTitle());
                parts = VCadStrCreateParts(m_text);
                if (parts && !VCadStrSetHiki(parts, &made)) parts = nullptr;
            }
            if (!parts) {
                made.Clear(1);
            } else {
                doc->modified = 1;
                VRect after;
                const bool hasAfter = RecRect(man, parts, &after);
                VTextRedraw(man, hasBefore, before, hasAfter, after);
            }
        }
    }
    DelPt(-1);
    m_text = nullptr;
    m_rubber = 1;
    if (view) view->MoveMonitorON();
    ShowPrompt();
}

void VCadOpsHiki::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!m_rubber || GetPtNum() == 0 || !dc || !view) return;
    if (!erase) {
        SetCurPt(paper);
        RebuildPreview();
    }
    if (m_preview.GetNum() == 0) return;
    VCadOpsRubberPen pen(dc);
    VCExDrawVGdbRec(dc, &m_preview, nullptr, &view->PCMat(), GetCmdMan()->GetAttr(-1));
}

void VCadOpsHiki::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    VCanvas* view = GetView();
    if (IsLClick(msg)) {
        if (GetPtNum() == 0) {
            auto* text = dynamic_cast<VCElm*>(VTextPickText(GetCmdMan(), p));
            if (!text) return;
            m_text = text;
        }
        if (view) view->MoveMonitorOFF();
        AddPt(&p, &u);
        SetCurPt(p);
        if ((GetPtNum() == 3 && m_mode == 0) || (GetPtNum() == 4 && m_mode == 1)) MakeLeader();
        RebuildPreview();
        if (view) view->MoveMonitorON();
        ShowPrompt();
    } else if (IsRClick(msg)) {
        if (GetPtNum() > 2 && m_mode == 2) {
            MakeLeader();
        } else if (GetPtNum() == 0) {
            Quit();
            return;
        } else {
            BackPoint();
            if (GetPtNum() == 0) m_text = nullptr;
        }
        ShowPrompt();
    }
}

UINT VCadOpsHiki::GetRButtonMouseMoveCmdID(int item)
{
    if (item == 2) return kIdMake;
    if (item == 3) return kIdParam;
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsHiki::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == 2) return "確定";
    if (item == 3) return "パラメータ変更";
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsHiki::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_BACK:
        if (GetPtNum() == 0) {
            Quit();
            return;
        }
        BackPoint();
        if (GetPtNum() == 0) m_text = nullptr;
        ShowPrompt();
        break;
    case kIdParam: ParamDialog(1); break;
    case kIdParamFirst: ParamDialog(0); break;
    case kIdPreview: RebuildPreview(); break;
    case kIdMake: MakeLeader(); break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}

VCadOpsHikiDel::VCadOpsHikiDel(VDocMgr* manager) : VCadOpsPtCmd(manager, "文字引き出し解除") {}

void VCadOpsHikiDel::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        m_click = p;
        ButtonMouseMoveRun(kIdRelease);
    } else if (IsRClick(msg)) {
        Quit();
    }
}

int VCadOpsHikiDel::GetLButtonMouseMoveMode(int) { return 1; }

UINT VCadOpsHikiDel::GetLButtonMouseMoveCmdID(int) { return kIdRelease; }

void VCadOpsHikiDel::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kIdRelease: Release(); break;
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); break;
    }
}

void VCadOpsHikiDel::Release()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    const VCadSrch* pageSrch = man ? man->GetSrch(-1) : nullptr;
    if (!doc || !view || !pageSrch) return;
    VCadSrch srch(*pageSrch);
    const VCadSw* pageSw = man->GetCadSw(-1);
    VCadSw sw = pageSw ? VCadSw(*pageSw) : VCadSw();
    srch.SetVCadSw(&sw);
    VCBuff found;
    const bool boxed = view->IsLButtonMouseMoveModeOk() != 0;
    if (boxed) {
        srch.SetSrchFlag(VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE, 1);
        VPt a;
        VPt b;
        view->GetLButtonMouseMoveModePos(&a, &b);
        const VRect area(a, b);
        srch.Srch(view->PCMat(), man->GetCdb(-1), &area, &found);
    } else {
        srch.Srch(view->PCMat(), man->GetCdb(-1), &m_click, &found);
    }
    VCBuff release;
    for (int i = 0; i < found.GetNum(); ++i) {
        VGdbRec* r = found.Get(i);
        VGdbTbl* parent = r && r->GetID() == VGDBID_ELM ? r->GetParent(-1) : nullptr;
        if (!parent || parent->GetID() != VGDBID_PARTS || parent->TypeNo() != VCADSTR_TYPE_PARTS) continue;
        release.Add(parent);
        if (boxed) break;
    }
    if (release.GetNum() == 0) return;
    VTextLock lock(man);
    VRect before;
    const bool hasBefore = VTextListRect(man, release, &before);
    int changed = 0;
    {
        VUndoJob job(&doc->undo, GetUndoTitle());
        for (int i = 0; i < release.GetNum(); ++i) changed += VCadStrDeleteHiki(static_cast<VCParts*>(release.Get(i)));
    }
    if (changed) doc->modified = 1;
    VRect after;
    const bool hasAfter = VTextListRect(man, release, &after);
    VTextRedraw(man, hasBefore, before, hasAfter, after);
}
