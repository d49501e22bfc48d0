/*
 * Turns a command number into a newly allocated command object; nothrow new makes a failed
 * allocation come back as null, the same answer an unknown number gets, so callers test for one
 * case.
 */
#include "VImgCorrectCmds.h"

#include "VCadOpsImageChg4.h"
#include "VCadOpsImageChg4Hosei.h"
#include "VCadOpsImageHosei.h"
#include "VCadOpsImageHoseiCamera.h"
#include "VRasterCmds.h"

#include <new>

VCadOpsEvent* VImgCorrectCmdCreate(VDocMgr* manager, UINT cmdNo)
{
    switch (cmdNo) {
    case VRASTERCMD_CHG4: return new (std::nothrow) VCadOpsImageChg4(manager);
    case VRASTERCMD_CHG4HOSEI: return new (std::nothrow) VCadOpsImageChg4Hosei(manager);
    case VRASTERCMD_HOSEI: return new (std::nothrow) VCadOpsImageHosei(manager);
    case VRASTERCMD_HOSEICAMERA: return new (std::nothrow) VCadOpsImageHoseiCamera(manager);
    default: return nullptr;
    }
}
