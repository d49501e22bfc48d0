#pragma once
// The drawing print: the pages of a drawing on the current printer, each page's output range
// placed, scaled or fitted on the printer's paper as the live preview shows it; one print job per
// copy and page.

#include "VPrintDlgBase.h"

class VPrintDlg : public VPrintDlgBase {
    Q_OBJECT
public:
    VPrintDlg(CWnd* parent);
    ~VPrintDlg() override;

    // Set by the entry before the dialog runs; none is owned.
    VCadPlotJkn* m_pSettings = nullptr;
    int m_PageNum = 0;
    VPrintPageRec* m_pPageRec = nullptr;
    int m_IsDrawPage = 1;  // 0: the preview shows only its two rectangles
    int m_IsAllPage = 1;   // edits and checks act on every page
    int m_IsCursorOrg = 0; // the next click in the preview sets the range's origin

    VPrintPageRec* GetPageRec(int index) const;
    int GetPageMatrix(int index, VMatrix* m, VRect* range) const;
    void ShowJkn();
    void ShowPageRec();
    void UpdatePrinterPaper();
    bool PrintPages();
    void SetCursorOrigin(const VPt& p) override;
    int IsCursorOrigin() const override { return m_IsCursorOrg; }
    void DrawPreview(CDC* dc, const VMatrix& v) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    int IsNumberEdit(int id) const override;
    void OnEditKillFocus(int id) override;
    void OnComboChange(int id, int index) override;
    bool Print() override { return PrintPages(); }
    void OnPrinterChanged(int) override { UpdatePrinterPaper(); }

private:
    void DrawPage(int index, CDC* dc, const VMatrix& job);
    void ForPages(const std::function<void(VPrintPageRec&)>& f);
    void EnableFlags();
};
