#include "MainFrmAttr.h"

#include "MainFrm.h"

CMainFrameAttr::~CMainFrameAttr() = default;

void CMainFrameAttr::Create() {}

void CMainFrameAttr::OnResetPage() {}

void CMainFrameAttr::OnSelectionChanged() {}

int CMainFrameAttr::OnCommand(UINT)
{
    return 0;
}
