#pragma once
// The panel of the list-shaped area commands on the calculation frame: the frame does the
// buttons, 確定, CSV, HTML and printing; this dialog adds the one grid, the totals and 計算.
// What differs between the commands is in their table row (title, template, layout key, status
// text, print menu) and in their element's column table.

#include "AreaList.h"
#include "VCmdCalcPanelDlg.h"
#include "VDialogTemplate.h"

#include <memory>

// One area command: its plug-in command number, its calculation name, its panel, the key its
// pane layout is saved under, its status text and the print menu it offers.
struct VAreaCmdDef {
    UINT command;
    const char* title;
    const VDlgTemplate* tmpl;
    const char* layoutKey;
    const char* prompt;
    int menuMode;
};

// Control ids of the templates.
enum : int {
    AREADLG_ID_GRID = 2001,
    AREADLG_ID_TOTAL = 5001,
    AREADLG_ID_CUT = 7000,
    AREADLG_ID_FILL = 5002,
};

// The templates.
extern const VDlgTemplate kAreaMenHTemplate;
extern const VDlgTemplate kAreaDanTemplate;
extern const VDlgTemplate kAreaRokuTemplate;
extern const VDlgTemplate kAreaDoryoTemplate;

// The totals into their edits.
void VAreaShowTotals(QWidget* dlg, VDanBase& e);
void VAreaShowTotals(QWidget* dlg, MenHData& e);
void VAreaShowTotals(QWidget* dlg, RokuData& e);

template <class E> class VAreaDlg : public VCmdCalcPanelDlg {
public:
    explicit VAreaDlg(const VAreaCmdDef& def) : VCmdCalcPanelDlg(*def.tmpl, std::make_unique<E>()), m_Def(def) {}

    E& Elm() const { return static_cast<E&>(CalcElm()); }
    VAreaList<E>* List() const { return m_pList; }
    const VAreaCmdDef& Def() const { return m_Def; }

    void OnRoundingChanged() override;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        if (item.id != AREADLG_ID_GRID) return nullptr;
        m_pList = AddGrid(new VAreaList<E>(this, parent));
        return m_pList;
    }
    void InitGrids() override
    {
        m_pList->InitList();
        m_pList->SetCurPos(0, 1);
        VAreaShowTotals(this, Elm());
    }
    void OnCompute() override
    {
        Elm().Compute();
        m_pList->viewport()->update();
        VAreaShowTotals(this, Elm());
    }
    // The stored totals always match the stored rows: 確定 computes them from the rows as they are.
    int CanCommit() override
    {
        OnCompute();
        return 1;
    }
    int HasInput() const override { return !Elm().rows.empty() || !Elm().name.IsEmpty() || GetRec(); }
    int PrintMenuMode() const override { return m_Def.menuMode; }

private:
    const VAreaCmdDef& m_Def;
    VAreaList<E>* m_pList = nullptr;
};

template <class E> void VAreaDlg<E>::OnRoundingChanged()
{
    VAreaShowTotals(this, Elm());
    VCmdCalcPanelDlg::OnRoundingChanged();
}
// Heron's subtotals and total are sums of rounded areas: they follow the new rule.
template <> void VAreaDlg<MenHData>::OnRoundingChanged();

using CmdDanDlg = VAreaDlg<DanData>;
using CmdDoryoDlg = VAreaDlg<DoryoData>;
using CmdMenHDlg = VAreaDlg<MenHData>;
using CmdRokuDlg = VAreaDlg<RokuData>;
