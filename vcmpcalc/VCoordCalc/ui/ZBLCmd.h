#pragma once
// The command of either latitude/longitude conversion: the calculation frame's command with the
// conversion's panel and layout key. A point-file block handed over at the start becomes the
// conversion's settings and rows, converted at once.

#include "VCmdCalcCmd.h"
#include "ZBLDlg.h"

class VCadOpsZBL : public VCmdCalcCmd {
public:
    VCadOpsZBL(VDocMgr* manager, VGdbRec* rec, const ZBLDesc& desc, const VBLXYData* block = nullptr);
    CmdZBLDlg& GetDlg() const { return static_cast<CmdZBLDlg&>(GetPanel()); }
    // Latitudes and longitudes take no point on CTRL+click.
    CString GetStatusText() override;
};
