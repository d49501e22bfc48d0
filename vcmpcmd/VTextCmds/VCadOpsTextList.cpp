/*
 * Drives commands that work on a list of texts, leaving the work itself to the derived Process.
 * Begin runs a selection straight away and quits; otherwise each left click adds to m_list and
 * runs it. Both ways go through RunList, which holds the lock and switches the prompt. The list is
 * not emptied here, so a Process that wants a fresh list for the next click must clear it.
 */
#include "VCadOpsTextList.h"

#include "VTextPick.h"

VCadOpsTextList::VCadOpsTextList(VDocMgr* manager, const CString& undoTitle, const CString& title)
    : VCadOpsPtCmd(manager, undoTitle), m_title(title)
{}

CString VCadOpsTextList::GetPrompt()
{
    return m_title + (m_processing ? ProcessingPrompt() : CString(" 文字を選択してください。"));
}

void VCadOpsTextList::RunList(int nearCursor)
{
    VTextLock lock(GetCmdMan());
    // Set before ShowPrompt, because GetPrompt chooses its wording by this flag. Clearing it later
    // does not show the pick prompt; the click handler does that with its own ShowPrompt.
    m_processing = true;
    ShowPrompt();
    Process(nearCursor);
    m_processing = false;
}

void VCadOpsTextList::Begin()
{
    VCadOpsEvent::Begin();
    m_preselected = VTextSelTexts(GetCmdMan(), &m_list) > 0 ? 1 : 0;
    if (m_preselected) {
        RunList(0);
        Quit();
        return;
    }
    ShowPrompt();
}

void VCadOpsTextList::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
}

void VCadOpsTextList::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        // A text already listed is not listed again, so no rule applies twice to one text.
        if (VGdbRec* rec = VTextPickText(GetCmdMan(), p)) m_list.Add(rec, 1);
        // The test is on the list, not on this pick: if Process left entries in it, a click that
        // hits no text processes them again.
        if (m_list.GetNum() > 0) {
            RunList(1);
            ShowPrompt();
        }
    } else if (IsRClick(msg)) {
        Quit();
    }
}

UINT VCadOpsTextList::GetRButtonMouseMoveCmdID(int item)
{
    if (item == VCADOPS_PT_ITEM_BACK) return VCADOPS_PT_ID_BACK;
    if (item == VCADOPS_PT_ITEM_QUIT) return VCADOPS_PT_ID_QUIT;
    return 0;
}

CString VCadOpsTextList::GetRButtonMouseMoveCmdTitle(int item)
{
    return GetRButtonMouseMoveCmdID(item) ? VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item) : CString();
}

void VCadOpsTextList::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    case VCADOPS_PT_ID_BACK: Quit(); break;
    default: VCadOpsEvent::ButtonMouseMoveRun(cmdId); break;
    }
}
