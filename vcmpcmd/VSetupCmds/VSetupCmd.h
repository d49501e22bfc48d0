#pragma once
// What the setup commands share: their right-button items as a table, the prompt, quitting,
// the live rubber band switched off around a change, the page's coordinate system, a record tree
// drawn as the blue rubber band, and the settings kept raw per user.

#include "CString.h"
#include "VCadOpsEvent.h"
#include "VGMatrix.h"
#include "VTypes.h"
#include "VWinMsg.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CDC;
class VCMat;
class VGdbRec;
class VMatrix;
class VRect;

// One item of the right-button window: its position, the id it runs and its title.
struct VSetupRBtnItem {
    int item;
    UINT id;
    const char* title;
};

// The ids every setup command answers alike.
constexpr UINT VSETUP_ID_QUIT = 1;
constexpr UINT VSETUP_ID_BACK = 2;
constexpr UINT VSETUP_ID_TYPED = 201;

class VSetupCmd : public VCadOpsEvent {
public:
    VSetupCmd(VDocMgr* manager, const CString& title, std::initializer_list<VSetupRBtnItem> items);

    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;

    const CString& GetTitle() const { return m_title; }

protected:
    static bool IsLClick(UINT msg) { return msg == WM_LBUTTONDOWN; }
    static bool IsRClick(UINT msg) { return msg == WM_RBUTTONDOWN; }

    void Quit();
    void Prompt(const CString& text);
    void MonitorOff();
    void MonitorOn();
    // The current page's coordinate system and its user-to-paper matrix; null when there is none.
    VCMat* CoordMat();
    const VGMatrix* CoordMatrix();
    // Shows the error box titled caption over the view.
    void Error(const CString& text, const CString& caption);
    // A record tree (paper coordinates unless up is given) as the rubber band, through place and
    // then the view's paper-to-device matrix.
    void DrawRecRubber(CDC* dc, const VGdbRec* rec, const VGMatrix* up, const VMatrix& place);
    // Runs a dialog (or anything that must not meet the live preview) with the rubber band and the
    // preview off, and both back on afterwards.
    void Paused(const std::function<void()>& f);
    // A rectangle's outline as four rubber-band lines through toDevice.
    static void DrawOutline(CDC* dc, const VRect& r, const VMatrix& toDevice);
    // Replaces an item's id (right-button items that follow the command's state).
    void SetItemId(int item, UINT id);

private:
    CString m_title;
    std::vector<VSetupRBtnItem> m_items;

protected:
    // 1 while the preview may be drawn.
    int m_ready = 0;
};

// Settings kept as one raw per-user value of application "VCAD"; a value of another size leaves
// the defaults.
template <typename T> void VSetupReadReg(const char* section, const char* name, T* prm);
template <typename T> void VSetupWriteReg(const char* section, const char* name, const T& prm);

int VSetupReadRegRaw(const char* section, const char* name, void* data, DWORD size);
void VSetupWriteRegRaw(const char* section, const char* name, const void* data, DWORD size);

template <typename T> void VSetupReadReg(const char* section, const char* name, T* prm)
{
    T stored = *prm;
    if (VSetupReadRegRaw(section, name, &stored, sizeof(T))) *prm = stored;
}
template <typename T> void VSetupWriteReg(const char* section, const char* name, const T& prm)
{
    VSetupWriteRegRaw(section, name, &prm, sizeof(T));
}
