#pragma once
// The coordinate-method area of boundaries whose sides may be circular arcs given by a radius.

#include "MenZBase.h"

class MenZRData : public MenZBase {
public:
    unsigned int GetID() override { return 293; }
    CString GetCalcName() override { return "座標法面積計算(R)"; }
    CString GetPrintListTitle() override { return "座標求積表(R)"; }

protected:
    bool HasArcs() const override { return true; }
    std::int32_t StoreVersion() const override { return 1; }
    std::int32_t OldestVersion() const override { return 1; }
};
