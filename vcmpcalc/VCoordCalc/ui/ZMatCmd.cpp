#include "ZMatCmd.h"

VCadOpsZMat1::VCadOpsZMat1(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsZPair(manager, std::make_unique<CmdZMat1Dlg>(), rec, "CmdZMat11")
{
}

VCadOpsZMat2::VCadOpsZMat2(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsZPair(manager, std::make_unique<CmdZMat2Dlg>(), rec, "CmdZMat21")
{
}

VCadOpsZMat3::VCadOpsZMat3(VDocMgr* manager, VGdbRec* rec)
    : VCadOpsZPair(manager, std::make_unique<CmdZMat3Dlg>(), rec, "CmdZMat31")
{
}
