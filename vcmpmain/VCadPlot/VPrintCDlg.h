#pragma once
// The calculation-figure print: the figure of one calculation on one sheet at the scale 1/d and a
// rotation, centred on the printable area and shifted by dragging, with the frame and its title
// block (名称, 縮尺, 年月日) and the north arrow; the figure's kinds of content switched on and off.

#include "VPrintDlgBase.h"

#include <memory>

class QScrollBar;
class VGdbRec;
struct VCadPlotCalcPrm;

class VPrintCDlg : public VPrintDlgBase {
    Q_OBJECT
public:
    VPrintCDlg(VCadPlotJkn* jkn, VCadPlotCalcPrm* prm, CWnd* parent);
    ~VPrintCDlg() override;

    VCadPlotCalcPrm* GetPrm() const { return m_pPrm; }
    const VRect& GetBounds() const { return m_Bounds; }
    VGdbRec* GetFigureBlock() const { return m_pFigure.get(); }
    VGdbRec* GetFrameParts() const { return m_pParts.get(); }
    QScrollBar* ScaleBar() const;
    QScrollBar* TurnBar() const;

    void BuildFigureBlock();
    void BuildFrameParts();
    void UpdatePrinterPaper();
    bool PrintFigure();
    void DrawPreview(CDC* dc, const VMatrix& v) override;
    void DragRubber(CDC* dc, const VMatrix& pc, const VPt& press, const VPt& current) override;
    void DragDone(const VPt& press, const VPt& current) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    VPrintView* NewView() override { return new VPrintCView; }
    int IsNumberEdit(int id) const override;
    void OnEditKillFocus(int id) override;
    bool Print() override { return PrintFigure(); }
    void OnPrinterChanged(int) override { UpdatePrinterPaper(); }

private:
    // The figure's box and the matrix that puts its centre on the printable area's centre.
    VRect FigureBox() const;
    VMatrix CentreMatrix() const;
    void SetScale(double d, int fromBar);
    void SetRotation(double radians, int fromBar);
    void OnBar(int id, int value);
    void Rebuild();

    std::unique_ptr<VGdbRec> m_pFigure;
    std::unique_ptr<VGdbRec> m_pParts;
    VCadPlotCalcPrm* m_pPrm;
    VRect m_Bounds;
    int m_Updating = 0;
};
