#pragma once
// The editor of a figure-condition block: per item its layer, pen, colour and line style or
// font as sample buttons, the sizes, the point-mark kind and which items are drawn. It works on
// its own copy and writes into the block only when closed with OK.

#include "CString.h"
#include "VCadAttrButtonTheme.h"
#include "VCadDlgBase.h"
#include "VCmdCalcPrintJkn.h"

#include <array>
#include <memory>

class VEdit;
class VGdbAttr;

struct VCmdCalcPrintElmJknDlg2Prm {
    int reserved1 = 0; // not read by the dialog
    CString caption;
    CString path;      // not read by the dialog
    int reserved2 = 0; // not read by the dialog
};

class ElmJknDlg : public VCadDlgBase {
public:
    static constexpr int kAttrNum = 40;
    static constexpr int kSizeNum = 8;

    ElmJknDlg(VCmdCalcPrintElmJkn* jkn, const VGdbAttr* attr, CWnd* parent);
    ~ElmJknDlg() override;

    CString m_Caption; // replaces the template's caption when not empty
    VCmdCalcPrintElmJkn* m_pJkn;
    const VGdbAttr* m_pAttr;
    std::array<int, kAttrNum> m_Value{};
    std::array<std::unique_ptr<VCadAttrButtonTheme>, kAttrNum> m_Theme;

    // The control ids of the attribute buttons and of the size boxes, in the order of the values.
    static int AttrId(int index);
    static int SizeId(int index);
    VEdit* SizeBox(int index) const;

    // Block to dialog, and dialog to block (the fields the dialog shows; the rest keeps its value).
    void SetData(const VCmdCalcPrintElmJkn& jkn);
    void GetData(VCmdCalcPrintElmJkn* jkn);

    void OnAttrButton(int index);
    void OnOpen();
    void OnSave();

protected:
    BOOL OnInitDialog() override;
    // Widens the drop-downs whose entries would run into their arrows, moving what lies to their
    // right along and growing the dialog by as much.
    void FitDropDowns();
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};

// Modal editors of a figure-condition block; 1 when closed with OK (the block then holds the
// dialog's values), 0 with the block untouched. The second takes its caption from prm.
int VCmdCalcPrintElmJknDlg(VCmdCalcPrintElmJkn* jkn, const VGdbAttr* attr, CWnd* parent);
int VCmdCalcPrintElmJknDlg2(VCmdCalcPrintElmJknDlg2Prm* prm, VCmdCalcPrintElmJkn* jkn, const VGdbAttr* attr,
                            CWnd* parent);
