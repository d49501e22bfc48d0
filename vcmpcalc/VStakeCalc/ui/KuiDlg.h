#pragma once
// The panels of the stake commands: the dialog on the calculation frame's panel (the frame does
// the buttons, 確定, CSV, HTML and printing; this dialog adds the grids, a curve's turn side, 計算,
// 転送, the picks into the fixed points, the nearest stake for a plain click and the points 確定
// enters), and the window of extra stations beside it. The clothoid adds its curve's grid.

#include "KuiData.h"
#include "KuiList.h"
#include "VCmdCalcSideDlg.h"
#include "VertAlignDlg.h"

#include <memory>
#include <vector>

enum : int {
    KUIDLG_ID_PARAM = 3000,
    KUIDLG_ID_RIGHT = VERTALIGN_ID_RIGHT,
    KUIDLG_ID_LEFT = VERTALIGN_ID_LEFT,
};
enum : UINT {
    KUIDLG_BTN_TRANS = 4028, // 転送
};

class VKuiDlg;
// The extra stations (panel 342): the side panel of one grid over the dialog's element.
using CmdKuiAPDlg = VCmdCalcGridSide<VKuiList, VKuiDlg, KUILIST_EXTRA>;

class VKuiDlg : public VVertAlignDlg {
    Q_OBJECT
public:
    // id: the calculation type, which says the panel's template and grids.
    VKuiDlg(unsigned id, std::unique_ptr<VKuiData> elm);
    ~VKuiDlg() override;
    // The key the command of the calculation type id saves its pane layout under.
    static const char* LayoutKey(unsigned id);

    VKuiData& Kui() const { return static_cast<VKuiData&>(CalcElm()); }
    VVertAlign& Align() const override { return Kui(); }
    VKuiList* List(int kind) const;
    void SetExtraDlg(CmdKuiAPDlg* dlg) { m_Extra = dlg; }

    // The stake grid follows the number of stakes; the grids are repainted.
    void RefreshGrids() override;
    // 転送 to one of the inverse calculations (20207 to 20209), then 確定. Stale stakes are
    // computed first; nothing is handed over when they cannot be.
    void TransferTo(UINT id);
    CString GetBtnHintText(UINT id) override;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    int OnCompute() override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    VKuiList* m_Lists[5] = {nullptr, nullptr, nullptr, nullptr, nullptr}; // by grid kind
    const std::vector<int>& m_Kinds; // the grid kind of the list controls 3000, 3001, ... in order
    CmdKuiAPDlg* m_Extra = nullptr;
};

// The dialog of the stake kind E.
template <class E> class VKuiDlgOf : public VKuiDlg {
public:
    VKuiDlgOf() : VKuiDlg(E::kId, std::make_unique<E>()) {}
    E& Elm() const { return static_cast<E&>(CalcElm()); }
};
using CmdKuiADlg = VKuiDlgOf<KuiAData>;
using CmdKuiCDlg = VKuiDlgOf<KuiCData>;
using CmdKuiLDlg = VKuiDlgOf<KuiLData>;
