#pragma once
// GoogleMaps位置確認: each clicked point's latitude and longitude by the document's plane
// rectangular zone go to the clipboard as text, and the web map opens at that position.

#include "VCadOpsPtCmd.h"

struct VCalcKeiPrm;

class VCadCKPtBL : public VCadOpsPtCmd {
public:
    explicit VCadCKPtBL(VDocMgr* manager);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;

    // Converts, copies and opens the map for one point in user coordinates; false when the point
    // has no position on the earth.
    bool ShowPosition(const VPt& user);

protected:
    CString GetPrompt() override;
    // It keeps no points, so there is never a band.
    void DrawRubber(CDC*, const VMatrix&) override {}
};

// Latitude and longitude in degrees of a point of the zone; false when there is none.
bool VCadCKPtToDeg(const VCalcKeiPrm& zone, const VPt& user, double* latDeg, double* lonDeg);
// The clipboard text: latitude, TAB, longitude, nine decimals each, one CR LF.
CString VCadCKPtBLText(const double& latDeg, const double& lonDeg);
