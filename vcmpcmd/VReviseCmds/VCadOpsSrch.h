#pragma once
// Selects records by polygons: each completed polygon is handed to the main frame, which runs the
// view's ordinary selection with the polygon as the pick area.

#include "VCadAreaEventBase.h"

class VCadOpsSrch : public VCadAreaEventBase {
public:
    VCadOpsSrch(VDocMgr* manager, int cmdId);

    CString GetCmdTitle() override { return "検索(多角指定)"; }
    int ChooseMode(int atCursor) override;
    void RunCmd() override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
};
