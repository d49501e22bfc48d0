#pragma once
// The triangle calculator window: sides, angles and heights typed by the user, the triangle solved
// as soon as enough of them are given, both triangles shown where there are two.

#include "VCadDialog.h"

class TriCalcDlg : public VCadDialog {
public:
    explicit TriCalcDlg(CWnd* parent);
    ~TriCalcDlg() override;

    // First solution, second solution, area: angles in radians.
    double a = 0, A = 0, ha = 0, b = 0, B = 0, hb = 0, c = 0, C = 0, hc = 0;
    double a2 = 0, A2 = 0, ha2 = 0, b2 = 0, B2 = 0, hb2 = 0, c2 = 0, C2 = 0, hc2 = 0;
    double area = 0;
    int given = 0;
    int flags = 0;
    int isDeg = 1;

    void OnOK() override;
    void OnClear();

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    BOOL OnCommand(UINT id) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    double* Value(int field);
    double* Value2(int field);
    void ShowValues();
    void SetLocks();
};
