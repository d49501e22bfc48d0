#pragma once
// The arc and triangle calculator of the check commands: two of the eight quantities of an arc
// and the right triangle under it, each confirmed with Enter, give all eight. It works on numbers
// only and never touches the drawing.

#include "ArcTriCalcDlg.h"

namespace VInspect {

class TriCalcDlg : public ArcTriCalcDlg {
public:
    explicit TriCalcDlg(CWnd* parent);

protected:
    // The window opens where the dialog places it, without the frame calculator's remembered place.
    BOOL OnInitDialog() override;
    void OnDestroy() override;
};

} // namespace VInspect
