#include "MainFrmPanes.h"

#include "MainFrm.h"

CMainFramePanes::~CMainFramePanes() = default;

void CMainFramePanes::Create() {}

void CMainFramePanes::OnResetPage() {}

void CMainFramePanes::OnSelectionChanged() {}

int CMainFramePanes::OnCommand(UINT)
{
    return 0;
}
