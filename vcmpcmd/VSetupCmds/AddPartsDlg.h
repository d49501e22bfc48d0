#pragma once
// The scale and rotation of placed parts: by factor, by scale denominator or by size per axis,
// with the rotation or direction angle for one-point placement and the automatic stretch for
// two-point placement; and the scale of handed-over records.

#include "VSetupDlg.h"
#include "VTypes.h"

#include <cstdint>

// One block for the three commands; each uses the fields and modes it names.
struct AddPartsDlgPrm {
    BYTE xMode = 2; // 1 factor, 2 scale 1/, 3 size, 4 automatic (two points)
    double xFactor = 1.0;
    double width = 10.0; // paper width at factor 1
    double xSize = 10.0;
    BYTE yMode = 0; // 0 like x, then as xMode
    double yFactor = 1.0;
    double height = 10.0;
    double ySize = 10.0;
    BYTE angleMode = 0; // 0 rotation angle, 1 direction angle (one point only)
    double angle = 0.0;
    std::int32_t layerSw = 0; // 1: placed records go to the current layer
};

// Which dialog: the one-point and two-point parts placement, and the handed-over records'.
enum class AddPartsDlgKind { OnePoint, TwoPoint, Buff };

class AddPartsDlg : public VSetupDlg {
    Q_OBJECT
public:
    // k is the numerator of "縮尺1/" (the coordinate system's unit factor).
    AddPartsDlg(AddPartsDlgKind kind, AddPartsDlgPrm* prm, double k, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    bool Accept() override;

private:
    void PrmToCtrl();
    void CtrlToPrm();
    void Enables();
    // The mode as stored from a list index, and back.
    int XModeOf(int index) const;
    int XIndexOf(int mode) const;
    int YModeOf(int index) const;
    int YIndexOf(int mode) const;

    AddPartsDlgKind m_kind;
    AddPartsDlgPrm* m_prm;
    double m_k;
};

// The "縮尺1/" numerator for a coordinate system's unit code: 1 ×10, 2 ×1000, 3 ×10,000,000; 1
// for none and other codes.
double VSetupPartsUnitK(const int* unit);
// 1 when the dialog closed with OK (the block then holds the dialog's values).
int RunAddPartsDlg(AddPartsDlgKind kind, AddPartsDlgPrm* prm, double k, CWnd* parent);
