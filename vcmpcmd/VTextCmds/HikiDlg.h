#pragma once
// The leader dialog: how many points the leader takes (two, three or any number), where the text
// sits against its last segment, the gap, and whether a text beyond the end stays horizontal.

#include "VCadDlgBase.h"
#include "VCadStrHiki.h"

class CWnd;

constexpr int HIKIDLG_THREE = 3;
constexpr int HIKIDLG_MANY = 4;
constexpr int HIKIDLG_PLACE0 = 16004;
constexpr int HIKIDLG_GAP = 16014;
constexpr int HIKIDLG_HORZ = 16015;

class HikiDlg : public VCadDlgBase {
    Q_OBJECT
public:
    HikiDlg(VCadStrHikiPrm* prm, int nearCursor, CWnd* parent);
    // 1 two points, 2 three points, 3 any number, 0 cancelled (the parameters then stay).
    static int Show(VCadStrHikiPrm* prm, int nearCursor, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void Store();

    VCadStrHikiPrm* m_prm;
    int m_nearCursor;
    int m_result = 0;
};
