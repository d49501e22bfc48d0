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
    : VCadOpsTextList(manager, subId == 3 ? "文字列変更" : "文字列変換", subId == 3 ? "[文字列変更]" : "[文字列変換]"),
      m_convert(subId != 3 ? 1 : 0)
{}

void VCadOpsChgStr::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case kIdProcess: RunList(0); break;
    case kIdProcessAtCursor: RunList(1); break;
    default: VCadOpsTextList::ButtonMouseMoveRun(cmdId); break;
    }
}

void VCadOpsChgStr::Process(int nearCursor)
{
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
