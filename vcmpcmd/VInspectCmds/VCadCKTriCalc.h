#pragma once
// 円弧三角計算: the command lives only for the calculator window, which it opens modally at its
// start; the command ends when the window closes.

#include "VCadOpsEvent.h"

class VCadCKTriCalc : public VCadOpsEvent {
public:
    explicit VCadCKTriCalc(VDocMgr* manager);
    ~VCadCKTriCalc() override;

    void Begin() override;
    void RunTriCalcDlg();
};
