#pragma once
// The editor of a report-condition block: the title, item and line groups as sample buttons, row
// height, margins and sizes, what is printed and how angles are written. It works on its own copy
// and writes into the block only when closed with OK.

#include "VCadAttrButtonTheme.h"
#include "VCadDlgBase.h"
#include "VCmdCalcPrintJkn.h"

#include <array>
#include <memory>

class VEdit;
class VGdbAttr;

class ListJknDlg : public VCadDlgBase {
public:
    static constexpr int kAttrNum = 24;
    static constexpr int kNumberNum = 8;

    ListJknDlg(VCmdCalcPrintListJkn* jkn, const VGdbAttr* attr, CWnd* parent);
    ~ListJknDlg() override;

    VCmdCalcPrintListJkn* m_pJkn;
    const VGdbAttr* m_pAttr;
    std::array<int, kAttrNum> m_Value{};
    std::array<int, kAttrNum> m_AttrId{}; // the control ids of the attribute buttons, in value order
    std::array<std::unique_ptr<VCadAttrButtonTheme>, kAttrNum> m_Theme;

    static int NumberId(int index);
    VEdit* NumberBox(int index) const;

    // Block to dialog, and dialog to block (the fields the dialog shows; the rest keeps its value).
    void SetData(const VCmdCalcPrintListJkn& jkn);
    void GetData(VCmdCalcPrintListJkn* jkn);

    void OnAttrButton(int index);
    void OnOpen();
    void OnSave();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};

// Modal; 1 when closed with OK (the block then holds the dialog's values), 0 with it untouched.
int VCmdCalcPrintListJknDlg(VCmdCalcPrintListJkn* jkn, const VGdbAttr* attr, CWnd* parent);
