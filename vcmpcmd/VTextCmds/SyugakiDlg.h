#pragma once
// The red-ink annotation dialog: the wording (several lines, with its history), a front and an
// end text, the side of the source text, the strike-through, the colour, the layer and the gap.

#include "VCadResizeDlgBase.h"
#include "VCadStrSyugakiPrm.h"
#include "VCadTextRec.h"

#include <memory>

class CWnd;
class VCadAttrButtonTheme;
class VDocMgr;

constexpr int SYUGAKIDLG_EDIT = 16000;
constexpr int SYUGAKIDLG_HISTORY = 16002;
constexpr int SYUGAKIDLG_FRONT = 16003;
constexpr int SYUGAKIDLG_END = 16005;
constexpr int SYUGAKIDLG_ABOVE = 16018;
constexpr int SYUGAKIDLG_STRIKE = 16015;
constexpr int SYUGAKIDLG_COLOR = 15013;
constexpr int SYUGAKIDLG_LAYER = 15014;
constexpr int SYUGAKIDLG_DIST = 16014;

class SyugakiDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    SyugakiDlg(VCadStrSyugakiPrm* prm, VDocMgr* manager, CWnd* parent);
    ~SyugakiDlg() override;
    static bool Show(VCadStrSyugakiPrm* prm, VDocMgr* manager, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void Pick(int id);

    VCadStrSyugakiPrm* m_prm;
    VDocMgr* m_manager;
    VCadTextRec m_text{20};
    VCadTextRec m_front{20};
    VCadTextRec m_end{20};
    int m_color = 0;
    int m_layer = 0;
    std::unique_ptr<VCadAttrButtonTheme> m_colorTheme;
    std::unique_ptr<VCadAttrButtonTheme> m_layerTheme;
};
