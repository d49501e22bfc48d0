#pragma once
// モード設定: which part of the drawing the DXF export writes.

#include "VCadDlgBase.h"

constexpr int MODEDLG_PAPER = 27015;
constexpr int MODEDLG_RECT = 27019;
constexpr int MODEDLG_POLY = 27020;
constexpr int MODEDLG_ALL = 27021;

// In a namespace of its own: the program's area commands have a mode dialog of the same name, and
// both reach one process (and one test binary).
namespace VDxf {

class ModeDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit ModeDlg(CWnd* parent);

    int noToolTips = 0;
    // 0 paper area, 1 rectangle, 2 polygon, 3 all data; -1 cancelled.
    int result = -1;
    int autoPos = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
};

} // namespace VDxf
