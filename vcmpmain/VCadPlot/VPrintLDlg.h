#pragma once
// The calculation-report print: the report pages that a calculation element lays out itself,
// inside the printer's paper at the user's scale or fitted to the paper's width, each with its
// page number and date where the user puts them. Placement, scales and overlay texts persist per
// user; each copy is one print job holding every page of the chosen range.

#include "VCBuff.h"
#include "VCadPlotJkn.h"
#include "VPrintDlgBase.h"

class VCadDraw;
class VGdbRec;
struct VCadPlotCalcListPrm;

class VPrintLDlg : public VPrintDlgBase {
    Q_OBJECT
public:
    // Reads the kept settings; the destructor writes them back however the dialog ended.
    VPrintLDlg(const CString& name, VCadPlotCalcListPrm* prm, CWnd* parent);
    ~VPrintLDlg() override;

    BYTE m_Center = 0;
    BYTE m_AutoScale = 0;
    int m_TooWide = 0; // the last layout's tables were wider than the sheet
    VCadPlotListPlace m_Place;
    VCadPlotListJkn m_Jkn;

    int GetPageNum() const { return m_Pages.GetNum(); }
    VGdbRec* GetPage(int i) const { return m_Pages.Get(i); }
    const VCBuff& GetOverlay() const { return m_Overlay; }
    int LayoutReport();
    void Relayout();
    void BuildOverlay(int n);
    int GetPagePlacement(int i, VMatrix* m, VRect* box) const;
    void ShowSettings();
    void EnablePageGroup();
    void UpdatePrinterPaper(int newLayout);
    bool PrintReport();
    void EnableNavigation();
    void DrawPreview(CDC* dc, const VMatrix& v) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    VPrintView* NewView() override { return new VPrintLView; }
    int IsNumberEdit(int id) const override;
    void OnEditKillFocus(int id) override;
    void OnComboChange(int id, int index) override;
    bool Print() override { return PrintReport(); }
    void OnPrinterChanged(int ok) override
    {
        if (ok) Relayout();
    }

private:
    void DrawPage(int i, CDC* dc, const VMatrix& m, const VMatrix& overlay, WORD flags);
    void SetDateNow();

    VCadPlotCalcListPrm* m_pPrm;
    VCBuff m_Pages;   // owned
    VCBuff m_Overlay; // owned
    VCadDraw* m_pDraw = nullptr;
};

// The local time as the report prints it ("%Y/%m/%d %H:%M:%S"); empty when it cannot be formed.
CString VPrintDateNow();
