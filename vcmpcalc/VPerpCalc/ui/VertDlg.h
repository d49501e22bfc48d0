#pragma once
// The dialogs of the perpendicular-foot commands on the calculation frame's panel: the frame does
// the buttons, 確定, CSV, HTML and printing; this dialog adds the three grids, the turn side of the
// curves, 計算, the picks into the fixed points and the point rows, the nearest computed row for a
// plain click, and the points 確定 enters. The three commands differ only in their element,
// template and layout key.

#include "VertAlignDlg.h"
#include "VertData.h"
#include "VertList.h"

#include <memory>

// Control ids of the templates.
enum : int {
    VERTDLG_ID_PARAM = 3000,
    VERTDLG_ID_BASE = 3001,
    VERTDLG_ID_POINTS = 3002,
    VERTDLG_ID_RIGHT = VERTALIGN_ID_RIGHT,
    VERTDLG_ID_LEFT = VERTALIGN_ID_LEFT,
};

class VVertDlg : public VVertAlignDlg {
    Q_OBJECT
public:
    VVertDlg(const VDlgTemplate& t, std::unique_ptr<VVertData> elm);
    ~VVertDlg() override;

    VVertData& Elm() const { return static_cast<VVertData&>(CalcElm()); }
    VVertAlign& Align() const override { return Elm(); }
    VVertList* List(int kind) const;

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    int OnCompute() override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    VVertList* m_Lists[3] = {nullptr, nullptr, nullptr};
};

// The panel template and the layout key of the calculation type id.
struct VVertKind {
    const VDlgTemplate* tpl;
    const char* layout;
};
const VVertKind& VVertKindOf(unsigned id);
