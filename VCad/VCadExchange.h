#pragma once
// The frame's exchange commands: the imports and saves of 外部データ, the map position of an
// image, the KML output for an earth viewer, and the image commands the menus start by id.

#include "CString.h"
#include "VCadOpsWebMap.h"
#include "VTypes.h"

class CCmdUI;
class CMainFrame;
class CStringArray;

class CMainFrameExchange {
public:
    explicit CMainFrameExchange(CMainFrame* frame);

    // 1 when the id is one of these commands (handled or passed on to the running command).
    int OnCommand(UINT id);
    // 1 when the id is one of these commands; ui then says whether it may be chosen.
    int OnUpdateCommand(CCmdUI* ui);

private:
    void Import(UINT id);
    void OutputSima(int selected);
    void OutputKml();
    void ShowImageMap();
    // The command the running command is offered in place of the frame's own; 1 when one runs.
    int PassOn(UINT id);

    CMainFrame* m_frame;
};

// Degrees from the three texts of a GPS latitude or longitude tag (degrees, minutes, seconds):
// "n/d" is a quotient (0 when either is 0), any other text a decimal number; degrees and minutes
// count whole, seconds without "/" are tenths. 0 with fewer than three texts.
int VCadGpsDegrees(const CStringArray& values, double* degrees);
