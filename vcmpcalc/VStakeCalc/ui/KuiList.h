#pragma once
// The grids of the stake dialogs: the parameters (intervals, widths, the circle's radius), the
// clothoid's curve, the fixed points, the computed stakes (read only) and, in the command's second
// window, the user's extra stations. One grid class serves the five: the cells are the dialog's
// element's fields.

#include "KuiData.h"
#include "KuiRec.h"
#include "VCalcGrid.h"
#include "VertFixNames.h"

class VKuiDlg;

enum VKuiListKind : int {
    KUILIST_PARAM = 0,
    KUILIST_BASE = 1,
    KUILIST_STAKES = 2,
    KUILIST_EXTRA = 3,
    KUILIST_CURVE = 4, // the clothoid's deflection and parameters
};

class VKuiList : public VCalcGrid {
    Q_OBJECT
public:
    VKuiList(VKuiDlg* dlg, int kind, QWidget* parent = nullptr);
    ~VKuiList() override;

    int Kind() const { return m_Kind; }
    void InitList();

private:
    VKuiDlg* m_pDlg;
    int m_Kind;

    VKuiData& Elm() const;
    // Rows the calculation fills (the clothoid's key points), shown but not typed.
    bool Computed(int row) const { return row > KUI_FIX_END - 1 && Elm().fix.size() > 3; }
    CString ComputedText(int row, int column) const;
    // The settings of group (VKuiData::Setting) as columns.
    std::vector<VCalcGridCol> SettingColumns(int group);
    std::vector<VCalcGridCol> BaseColumns();
};
