#pragma once
// The frame's exchange commands: the imports and saves of 外部データ, the map position of an
// image, the KML output for an earth viewer, and the image commands the menus start by id.

#include "CString.h"
#include "VCadOpsWebMap.h"
#include "VTypes.h"

class CCmdUI;
class CMainFrame;
class CStringArray;
struct VCadActionCall;

class CMainFrameExchange {
public:
    explicit CMainFrameExchange(CMainFrame* frame);

    // The imports by their command id (SIMA, DXF, VBL/QLF, image), the SIMA save (of the chosen
    // parcels only when selected is 1), the KML output and the map of the selected photograph.
    void Import(UINT id);
    void OutputSima(int selected);
    void OutputKml();
    void ShowImageMap();
    // The command the running command is offered in place of the frame's own; 1 when one runs.
    int PassOn(UINT id);

private:
    CMainFrame* m_frame;
};

// The handlers and rules of the exchange actions: each acts with a view while no command runs,
// and a running command is offered the record's pass-on id instead; the map check starts in any
// case. The rules need the record's plug-in command when it names one.
void VCadExchangeImport(const VCadActionCall& c);
void VCadExchangeSima(const VCadActionCall& c);
void VCadExchangeKml(const VCadActionCall& c);
void VCadExchangeImageMap(const VCadActionCall& c);
void VCadExchangeStart(const VCadActionCall& c);
void VCadExchangeMapCheck(const VCadActionCall& c);
int VCadExchangeRule(const VCadActionCall& c, CCmdUI* ui);
int VCadExchangeMapRule(const VCadActionCall& c, CCmdUI* ui);

// Degrees from the three texts of a GPS latitude or longitude tag (degrees, minutes, seconds):
// "n/d" is a quotient (0 when either is 0), any other text a decimal number; degrees and minutes
// count whole, seconds without "/" are tenths. 0 with fewer than three texts.
int VCadGpsDegrees(const CStringArray& values, double* degrees);
