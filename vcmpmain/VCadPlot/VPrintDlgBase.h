#pragma once
// What the three print dialogs share: the preview frame in the grey static 3001, the printer of
// the print and its paper, the copies box, the printer setup, the rule that only the print button
// prints (Enter elsewhere moves the focus on, which takes the box's value), redrawing, and the
// print jobs with the message when one cannot start.

#include "VCadDlgBase.h"
#include "VCadPlotJkn.h"
#include "VMessageBox.h"
#include "VPlotDevice.h"
#include "VPrintView.h"
#include "VRect.h"

#include <functional>
#include <memory>

class QComboBox;
class VCadDraw;
class VEdit;

// Control ids every print dialog has.
enum : int {
    VPRINT_ID_SETUP = 3000,
    VPRINT_ID_PREVIEW = 3001,
    VPRINT_ID_COLOR = 3004,
    VPRINT_ID_BLACK = 3005,
    VPRINT_ID_COPIES = 3006,
};

class VPrintDlgBase : public VCadDlgBase, public VPrintPreview {
    Q_OBJECT
public:
    VPrintDlgBase(const VDlgTemplate& t, CWnd* parent);
    ~VPrintDlgBase() override;

    VPrintView* GetView() const { return m_pView; }
    const VRect& GetPaperRect() const { return m_PaperRect; }
    const VRect& GetPrintRect() const { return m_PrintRect; }
    int HasPrinter() const { return m_HasDC; }
    VEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;
    void Redraw();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The dialog's own parts.
    virtual VPrintView* NewView() { return new VPrintView; }
    virtual int IsNumberEdit(int id) const = 0;
    virtual void OnEditKillFocus(int id) {}
    virtual void OnComboChange(int id, int index) {}
    // Prints; true when every job went out, so the dialog closes.
    virtual bool Print() = 0;
    // After the printer setup closed: 1 with OK.
    virtual void OnPrinterChanged(int ok) = 0;

    void CreatePreview();
    void AddTips(const char* const (*tips)[2], int n);
    // The print button's look, and each further themed button with its tool tip.
    void ThemeButton(int id, const char* tip);
    // Makes the printer's device afresh; 1 when there is one and it tells its paper, which then
    // becomes the view's.
    int RenewPrinter();
    // The renderer of a preview or a print: the settings of from, its switch and attribute tables,
    // the paper white and the print's colour mode and percentages.
    void SetupRenderer(VCadDraw* draw, const VCadDraw& from, WORD flags) const;

    // One print job: pages drawn by draw (index, context in 0.01 mm units, the job's matrix from
    // printer paper). Counts the jobs that could not start.
    struct Jobs {
        int made = 0;
        int failed = 0;
        int noPrinter = 0;
    };
    void RunJob(const CString& doc, int pages, const std::function<void(int, CDC*, const VMatrix&)>& draw, Jobs* jobs);
    // Brackets the jobs of one press of 印刷; false when the user cancelled the file to print to.
    bool BeginJobs();
    // Ends them; false (with the message) when a job could not start.
    bool EndJobs(const Jobs& jobs);

    VCadPlotJkn* m_pJkn = nullptr;
    VPrintWnd* m_pFrame = nullptr;
    VPrintView* m_pView = nullptr;
    std::unique_ptr<VPlotDevice> m_pDC;
    VPlotDeviceInfo m_Info;
    int m_HasDC = 0;
    VRect m_PaperRect;
    VRect m_PrintRect;
};

// The clip of a job or a preview: the rectangle r through m, widened by grow units.
void VPrintClipTo(CDC* dc, const VRect& r, const VMatrix& m, double grow);
// The renderer's area from the context's clip box, widened by one unit, back through m.
void VPrintSetArea(VCadDraw* draw, CDC* dc, const VMatrix& m);
// The rectangle r through m as a dotted outline in colour.
void VPrintDrawFrame(CDC* dc, const VRect& r, const VMatrix& m, COLORREF colour);
