#pragma once
// The detail dialogs of the figure and report prints: the attributes of what the prints add to the
// sheet themselves, each chosen with the attribute pickers and shown as a sample on its button.
// The caller's block changes only with OK. DetailDlg edits the frame lines, the frame texts and the
// north arrow of a figure print; DetailLDlg the page number and date texts of a report print.

#include "VCadAttrButtonTheme.h"
#include "VCadDlgBase.h"
#include "VMessageBox.h"

#include <memory>
#include <vector>

class VCadDraw;
class VEdit;
class VGdbAttr;
struct VCadPlotCalcPrm;
struct VCadPlotListJkn;
struct VCElmAttr;

// What both share: one int per attribute button, the sample themes and the picker on a click.
class VPrintDetailBase : public VCadDlgBase {
    Q_OBJECT
public:
    struct Attr {
        int id;
        unsigned char kind; // 0 pen, 1 colour, 2 line type, 3 font
        VCElmAttr* field;
        // A text's colour goes into both colour bytes; shown from the third (1) or the first (2).
        int text;
    };
    VPrintDetailBase(const VDlgTemplate& t, const VGdbAttr* tables, std::vector<Attr> attrs, CWnd* parent);
    ~VPrintDetailBase() override;

    int Value(int id) const;
    void SetValue(int id, int value);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    // The number boxes' values into the caller's block, after the attributes.
    virtual void TakeNumbers() {}

    const VGdbAttr* m_pTables;
    std::vector<Attr> m_Attrs;
    std::vector<int> m_Value;
    std::vector<std::unique_ptr<VCadAttrButtonTheme>> m_Theme;
};

class DetailDlg : public VPrintDetailBase {
    Q_OBJECT
public:
    DetailDlg(VCadPlotCalcPrm* prm, CWnd* parent);
    VCadPlotCalcPrm* m_pPrm;
};

class DetailLDlg : public VPrintDetailBase {
    Q_OBJECT
public:
    DetailLDlg(VCadPlotListJkn* jkn, VCadDraw* draw, CWnd* parent);
    VCadPlotListJkn* m_pJkn;
    VCadDraw* m_pDraw;

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void TakeNumbers() override;
};
