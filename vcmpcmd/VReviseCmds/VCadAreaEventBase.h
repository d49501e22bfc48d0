#pragma once
// The base of the edit commands that act on an area the user draws: a rectangle, a polygon or a
// circle chosen in the plug-in's own mode dialog. Areas follow one another until the command ends.

#include "VCadOpsEventBase.h"

class VCadAreaEventBase : public VCadOpsEventBase {
public:
    VCadAreaEventBase(VDocMgr* manager, int cmdId);

    int ChooseMode(int atCursor) override;
    int OnCmdMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnAreaEnd() override;
    void OnAreaStart() override;

    // The completed area of the current mode, in paper coordinates; null without a mode.
    const VShape* GetArea() const;

protected:
    CString GetCirclePromptFormat(int step) override;
    // Input starts again in the area mode, the polygon emptied.
    void NextArea() { RestartArea(); }
};

namespace VRevise {

// The area-mode dialog of the edit commands: "四角形", "多角形", "円形" and "キャンセル".
class ModeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit ModeDlg(CWnd* parent);
    // The chosen mode (the area modes of the base), 0 when cancelled.
    static int Choose(const CString& title, int atCursor, CWnd* parent);

    CString m_title;
    int m_result = 0;
    int m_atCursor = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
};

constexpr int MODEDLG_RECT = 27015;
constexpr int MODEDLG_POLYGON = 27019;
constexpr int MODEDLG_CIRCLE = 27020;

} // namespace VRevise
