#pragma once
// The arc-triangle calculator window: two of radius, central angle, chord, arc length, height,
// the two bases and the arc height typed in turn give the other six.

#include "ArcTriCalc2Th.h"
#include "VCadDialog.h"

class ArcTriCalcDlg : public VCadDialog {
public:
    explicit ArcTriCalcDlg(CWnd* parent);
    ~ArcTriCalcDlg() override;

    ArcTriCalcValues v;
    int state = 0; // 0 nothing taken, 1 the first value taken
    int first = 0;
    int second = 0;

    void OnOK() override;
    void Calculate();

protected:
    // A window of another layout with the same fields; a layout without the degree field has none.
    ArcTriCalcDlg(const VDlgTemplate& t, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnDestroy() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    double* Value(int id);
    void EmptyAll();
    void ShowAll();
};
