#pragma once
// The command objects of the main/sub and two-point transforms.

#include "ZCoordCmd.h"
#include "ZMatDlgs.h"

class VCadOpsZMat1 : public VCadOpsZPair {
public:
    VCadOpsZMat1(VDocMgr* manager, VGdbRec* rec);
    CmdZMat1Dlg& Dlg() const { return static_cast<CmdZMat1Dlg&>(GetPanel()); }
};

class VCadOpsZMat2 : public VCadOpsZPair {
public:
    VCadOpsZMat2(VDocMgr* manager, VGdbRec* rec);
    CmdZMat2Dlg& Dlg() const { return static_cast<CmdZMat2Dlg&>(GetPanel()); }
};

class VCadOpsZMat3 : public VCadOpsZPair {
public:
    VCadOpsZMat3(VDocMgr* manager, VGdbRec* rec);
    CmdZMat3Dlg& Dlg() const { return static_cast<CmdZMat3Dlg&>(GetPanel()); }
};
