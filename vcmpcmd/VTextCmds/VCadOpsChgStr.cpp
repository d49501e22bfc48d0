#include "VCadOpsChgStr.h"

#include "StrChgDlg.h"
#include "StrTextDlg.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VRect.h"
#include "VString.h"
#include "VTextPick.h"
#include "VUndoJob.h"

#include <functional>

namespace {

constexpr UINT kIdProcess = 4;
constexpr UINT kIdProcessAtCursor = 5;

// Gives each listed text a copy of its element with the new text; the count changed.
int Rewrite(VDocMgr* man, const VCBuff& list, const CString& title, const std::function<bool(CString*)>& rewrite)
{
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    if (!doc) return 0;
    int changed = 0;
    VUndoJob job(&doc->undo, title);
    for (int i = 0; i < list.GetNum(); ++i) {
        auto* rec = dynamic_cast<VCElm*>(list.Get(i));
        const VString* str = VTextOf(rec);
        if (!str) continue;
        CString text = str->text;
        if (!rewrite(&text)) continue;
        auto* copy = new VString(*str);
        copy->text = text;
        rec->SetVShape(copy);
        ++changed;
    }
    return changed;
}

} // namespace

VCadOpsChgStr::VCadOpsChgStr(VDocMgr* manager, UINT subId)
    : VCadOpsPtCmd(manager, subId == 3 ? "文字列変更" : "文字列変換"), m_convert(subId != 3 ? 1 : 0)
{
}

CString VCadOpsChgStr::Title() const { return m_convert ? "[文字列変換]" : "[文字列変更]"; }

CString VCadOpsChgStr::GetPrompt()
{
    if (m_processing) return Title() + (m_convert ? " 変換してください。" : " 変更してください。");
    return Title() + " 文字を選択してください。";
}

void VCadOpsChgStr::Begin()
{
    VCadOpsEvent::Begin();
    m_preselected = VTextSelTexts(GetCmdMan(), &m_list) > 0 ? 1 : 0;
    if (m_preselected) {
        m_processing = true;
        ShowPrompt();
        ButtonMouseMoveRun(kIdProcess);
        Quit();
        return;
    }
    ShowPrompt();
}

void VCadOpsChgStr::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
}

void VCadOpsChgStr::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        // A text already listed is not listed again, so no rule applies twice to one text.
        if (VGdbRec* rec = VTextPickText(GetCmdMan(), p)) m_list.Add(rec, 1);
        if (m_list.GetNum() > 0) {
            m_processing = true;
            ShowPrompt();
            ButtonMouseMoveRun(kIdProcessAtCursor);
            m_processing = false;
            ShowPrompt();
        }
    } else if (IsRClick(msg)) {
        Quit();
    }
}

UINT VCadOpsChgStr::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VCADOPS_PT_ITEM_BACK) return VCADOPS_PT_ID_BACK;
    if (item == VCADOPS_PT_ITEM_QUIT) return VCADOPS_PT_ID_QUIT;
    return 0;
}

CString VCadOpsChgStr::GetRButtonMouseMoveCmdTitle(int item)
{
    return GetRButtonMouseMoveCmdID(item) ? VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item) : CString();
}

void VCadOpsChgStr::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kIdProcess: Process(0); break;
    case kIdProcessAtCursor: Process(1); break;
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); break;
    }
}

void VCadOpsChgStr::Process(int nearCursor)
{
    VTextLock lock(GetCmdMan());
    if (m_convert)
        Convert(nearCursor);
    else
        Change(nearCursor);
}

void VCadOpsChgStr::Convert(int nearCursor)
{
    if (!StrChgDlg::Show(&m_rule, nearCursor, GetView())) return;
    VDocMgr* man = GetCmdMan();
    VRect before;
    const bool hasBefore = VTextListRect(man, m_list, &before);
    const VCadStrChgPrm rule = m_rule;
    if (Rewrite(man, m_list, GetUndoTitle(), [&rule](CString* t) { return rule.Apply(t); }) > 0) {
        man->GetCadData()->modified = 1;
        VRect after;
        const bool hasAfter = VTextListRect(man, m_list, &after);
        VTextRedraw(man, hasBefore, before, hasAfter, after);
    }
    m_list.Clear(0);
}

void VCadOpsChgStr::Change(int nearCursor)
{
    CString text;
    if (m_list.GetNum() == 1)
        if (const VString* s = VTextOf(m_list.Get(0))) text = s->text;
    VDocMgr* man = GetCmdMan();
    if (!StrTextDlg::Show(&text, man, nearCursor, GetView())) return;
    VRect before;
    const bool hasBefore = VTextListRect(man, m_list, &before);
    Rewrite(man, m_list, GetUndoTitle(), [&text](CString* t) {
        *t = text;
        return true;
    });
    if (VCadDoc* doc = man->GetCadData()) doc->modified = 1;
    VRect after;
    const bool hasAfter = VTextListRect(man, m_list, &after);
    VTextRedraw(man, hasBefore, before, hasAfter, after);
    m_list.Clear(0);
}
