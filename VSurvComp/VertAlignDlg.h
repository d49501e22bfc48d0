#pragma once
// The panel of a calculation along an alignment of fixed points (the perpendicular feet, the
// stakes): a curve's turn side buttons set the curve direction, and a changed input marks the
// results stale, repainting the grids and the figure.

#include "VCmdCalcPanelDlg.h"
#include "VertAlign.h"

// The turn side buttons of a curve's panel.
enum : int {
    VERTALIGN_ID_RIGHT = 5002,
    VERTALIGN_ID_LEFT = 5003,
};
// A curve's turn side at the top of its panel: the caption and the two buttons.
constexpr VDlgItem kVertAlignSideCaption = {VDLG_NOID, VDlgKind::Static, 11, 43, 35, 8, "曲線の向き", 0};
constexpr VDlgItem kVertAlignRight = {VERTALIGN_ID_RIGHT,     VDlgKind::RadioButton, 51, 42, 18, 10, "右",
                                      VDS_GROUP | VDS_TABSTOP};
constexpr VDlgItem kVertAlignLeft = {VERTALIGN_ID_LEFT, VDlgKind::RadioButton, 75, 42, 18, 10, "左", 0};

class VVertAlignDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    using VCmdCalcPanelDlg::VCmdCalcPanelDlg;
    ~VVertAlignDlg() override;

    // The alignment of the panel's element.
    virtual VVertAlign& Align() const = 0;
    // An input changed: the results no longer match; the grids and the figure show it.
    void Changed();
    void SetLeft(bool left);
    // The grids repainted, with whatever follows their rows; also for new rounding rules.
    virtual void RefreshGrids() { RedrawGrids(); }
    void OnRoundingChanged() override { RefreshGrids(); }

protected:
    BOOL OnCommand(UINT id) override;
};
