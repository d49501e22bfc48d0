/*
 * Settles what MenZBase leaves open for straight sides: radii are neither stored nor shown, and
 * blocks are written as version 2, while version 1, which lacks the info text, still loads.
 */
#pragma once
// The coordinate-method area of boundaries with straight sides.

#include "MenZBase.h"

class MenZData : public MenZBase {
public:
    unsigned int GetID() override { return 252; }
    CString GetCalcName() override { return "座標法面積計算"; }
    CString GetPrintListTitle() override { return "座標求積表"; }

protected:
    bool HasArcs() const override { return false; }
    std::int32_t StoreVersion() const override { return 2; }
    std::int32_t OldestVersion() const override { return 1; }
};
