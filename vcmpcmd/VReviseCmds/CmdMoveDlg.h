#pragma once
// The scale and rotation of a move, copy or paste: "倍率" and "回転" with OK and キャンセル.

#include "VCadDlgBase.h"

class VEdit;

constexpr int CMDMOVEDLG_SCALE = 16000;
constexpr int CMDMOVEDLG_ROTATE = 16001;

class CmdMoveDlg : public VCadDlgBase {
    Q_OBJECT
public:
    CmdMoveDlg(double* scale, double* rotate, int atCursor, CWnd* parent);
    // Opens the dialog modally; the values change only on OK.
    static int Run(double* scale, double* rotate, int atCursor, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void OnOK() override;

private:
    VEdit* Edit(int id) const;

    double* m_scale;
    double* m_rotate;
    int m_atCursor;
};
