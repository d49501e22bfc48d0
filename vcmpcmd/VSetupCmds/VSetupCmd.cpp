/*
 * Gives the setup commands their common base on top of VCadOpsEvent. The right-button items are
 * looked up in a table passed to the constructor, and the other methods wrap calls to the view and
 * the document manager. Most of these do nothing when the view or manager is null. The raw
 * settings functions at the end serve the typed templates of the header.
 */
#include "VSetupCmd.h"

#include "VCMat.h"
#include "VCadOpsPtCmd.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VSysReg.h"

#include "VCEx.h"

VSetupCmd::VSetupCmd(VDocMgr* manager, const CString& title, std::initializer_list<VSetupRBtnItem> items)
    : VCadOpsEvent(manager), m_title(title), m_items(items)
{}

UINT VSetupCmd::GetRButtonMouseMoveCmdID(int item)
{
    for (const VSetupRBtnItem& i : m_items)
        if (i.item == item) return i.id;
    return 0;
}

CString VSetupCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    for (const VSetupRBtnItem& i : m_items)
        if (i.item == item) return i.title;
    return CString();
}

void VSetupCmd::SetItemId(int item, UINT id)
{
    for (VSetupRBtnItem& i : m_items)
        if (i.item == item) i.id = id;
}

// The preview is off before f runs, so f may change the settings it is built from. Afterwards
// m_ready is 1 whatever it was before, so this suits a command whose preview is already running.
void VSetupCmd::Paused(const std::function<void()>& f)
{
    MonitorOff();
    m_ready = 0;
    f();
    m_ready = 1;
    MonitorOn();
}

void VSetupCmd::Quit()
{
    // Quits the last event of the view: with three events the index is 2.
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VSetupCmd::Prompt(const CString& text)
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText(text);
}

void VSetupCmd::MonitorOff()
{
    if (VCanvas* view = GetView()) view->MoveMonitorOFF();
}

void VSetupCmd::MonitorOn()
{
    if (VCanvas* view = GetView()) view->MoveMonitorON();
}

VCMat* VSetupCmd::CoordMat()
{
    VDocMgr* man = GetCmdMan();
    return man ? man->GetMat(-1, -2) : nullptr;
}

const VGMatrix* VSetupCmd::CoordMatrix()
{
    VCMat* mat = CoordMat();
    // Points at the coordinate system's own matrix, not at a copy.
    return mat ? &mat->GetVGMat() : nullptr;
}

void VSetupCmd::Error(const CString& text, const CString& caption)
{
    VMessageBox(GetView(), text, caption, MB_OK | MB_ICONERROR);
}

void VSetupCmd::DrawRecRubber(CDC* dc, const VGdbRec* rec, const VGMatrix* up, const VMatrix& place)
{
    VCanvas* view = GetView();
    if (!dc || !rec || !view) return;
    VCadOpsRubberPen pen(dc);
    // place works on paper coordinates, so it has to come before the paper-to-device matrix.
    const VMatrix toDevice = place * view->PCMat();
    VCExDrawVGdbRec(dc, rec, up, &toDevice, GetCmdMan()->GetAttr(-1));
}

void VSetupCmd::DrawOutline(CDC* dc, const VRect& r, const VMatrix& toDevice)
{
    if (!dc) return;
    VCadOpsRubberPen pen(dc);
    const VPt c[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}};
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the outline: the last edge runs from corner 3 back to corner 0.
        const VLine edge(c[i], c[(i + 1) % 4]);
        VCadOpsPtCmd::DrawShape(&edge, dc, toDevice);
    }
}

int VSetupReadRegRaw(const char* section, const char* name, void* data, DWORD size)
{
    // A result of 0 makes VSetupReadReg leave the caller's values alone.
    return VSysGetUserReg("VCAD", section, name, data, size);
}

void VSetupWriteRegRaw(const char* section, const char* name, const void* data, DWORD size)
{
    VSysSetUserReg("VCAD", section, name, data, size);
}
