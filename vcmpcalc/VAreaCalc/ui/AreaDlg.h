#pragma once
// The panel of the list-shaped area commands on the calculation frame: the frame does the
// buttons, 確定, CSV, HTML and printing; this dialog adds the one grid, the totals and 計算.
// What differs between the commands is in their table row (title, template, layout key, status
// text, print menu) and in their element's column table.

#include "AreaList.h"
#include "VCmdCalcPanelDlg.h"
#include "VDialogTemplate.h"

#include <memory>
#include <utility>

// One area command: its plug-in command number, its calculation name, its panel, the key its
// pane layout is saved under, its status text and the print menu it offers.
struct VAreaCmdDef {
    UINT command;
    const char* title;
    const VDlgTemplate* tmpl;
    const char* layoutKey;
    const char* prompt; // null: the frame's pick text
    int menuMode;
};

// Control ids of the templates.
enum : int {
    AREADLG_ID_GRID = 2001,
    AREADLG_ID_TOTAL = 5001,
    AREADLG_ID_CUT = 7000,
    AREADLG_ID_FILL = 5002,
};

// A panel's own controls as most have them: one total under its label, then the grid.
struct VAreaOneTotal {
    VDlgItem items[3];
};
constexpr VAreaOneTotal VAreaOneTotalItems(const char* label)
{
    return {{{VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, label, 0},
             {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr,
              VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
             {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT}}};
}

// The templates.
extern const VDlgTemplate kAreaMenHTemplate;
extern const VDlgTemplate kAreaDanTemplate;
extern const VDlgTemplate kAreaRokuTemplate;
extern const VDlgTemplate kAreaDoryoTemplate;

// The totals into their edits.
void VAreaShowTotals(QWidget* dlg, VDanBase& e);
void VAreaShowTotals(QWidget* dlg, MenHData& e);
void VAreaShowTotals(QWidget* dlg, RokuData& e);

// The panel of one area command: its table row and print menu, and 確定 computing first, so that
// the stored results always match the rows as they stand.
class VAreaPanelDlg : public VCmdCalcPanelDlg {
public:
    VAreaPanelDlg(const VAreaCmdDef& def, std::unique_ptr<VSurvCompElm> elm)
        : VCmdCalcPanelDlg(*def.tmpl, std::move(elm)), m_Def(def)
    {}
    const VAreaCmdDef& Def() const { return m_Def; }

protected:
    int PrintMenuMode() const override { return m_Def.menuMode; }

private:
    const VAreaCmdDef& m_Def;
};

// The panel of an area command over one grid of element E, made at the template's grid control
// over the panel Dlg: the cursor starts at the first row's name, and the total is shown once the
// grid is set up and again after every change of the rounding rules.
template <class Dlg, class Grid, class E> class VAreaGridDlg : public VAreaPanelDlg {
public:
    explicit VAreaGridDlg(const VAreaCmdDef& def) : VAreaPanelDlg(def, std::make_unique<E>()) {}
    VAreaGridDlg(const VAreaCmdDef& def, std::unique_ptr<VSurvCompElm> elm) : VAreaPanelDlg(def, std::move(elm)) {}

    E& Elm() const { return static_cast<E&>(CalcElm()); }
    Grid* List() const { return m_pList; }
    // The totals into their edits.
    virtual void ShowTotal() = 0;
    void OnRoundingChanged() override
    {
        Rounded();
        ShowTotal();
        VCmdCalcPanelDlg::OnRoundingChanged();
    }

protected:
    // What follows the new rounding rules before the total is shown (totals of rounded values).
    virtual void Rounded() {}
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        if (item.id != AREADLG_ID_GRID) return nullptr;
        m_pList = AddGrid(new Grid(static_cast<Dlg*>(this), parent));
        return m_pList;
    }
    void InitGrids() override
    {
        m_pList->InitList();
        m_pList->SetCurPos(0, 1);
        ShowTotal();
    }

private:
    Grid* m_pList = nullptr;
};

template <class E> class VAreaDlg : public VAreaGridDlg<VAreaDlg<E>, VAreaList<E>, E> {
public:
    using Base = VAreaGridDlg<VAreaDlg<E>, VAreaList<E>, E>;
    using Base::Base;
    using Base::Elm;
    using Base::List;

    void ShowTotal() override { VAreaShowTotals(this, Elm()); }

protected:
    void Rounded() override {}
    int OnCompute() override
    {
        Elm().Compute();
        List()->viewport()->update();
        ShowTotal();
        return 1;
    }
    int HasInput() const override { return !Elm().rows.empty() || !Elm().name.IsEmpty() || this->GetRec(); }
};

// Heron's subtotals and total are sums of rounded areas: they follow the new rule.
template <> void VAreaDlg<MenHData>::Rounded();

using CmdDanDlg = VAreaDlg<DanData>;
using CmdDoryoDlg = VAreaDlg<DoryoData>;
using CmdMenHDlg = VAreaDlg<MenHData>;
using CmdRokuDlg = VAreaDlg<RokuData>;
